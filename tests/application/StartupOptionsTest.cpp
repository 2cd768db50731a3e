#include "application/StartupOptions.h"

#include "application/Config.h"
#include "core/string/CommandArgs.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
    using TYG::CommandArgs;
    using TYG::Config;
    using TYG::StartupOptions;
    using TYG::String8;

    struct Read
    {
        Config config;
        StartupOptions options;
    };

    void readInto(Read& read, const char* text)
    {
        const CommandArgs args(StartupOptions::kDefaultKey, text);
        read.options.read(args, read.config, "iOS");
    }

    TEST(StartupOptionsTest, EmptyOptionsKeepEveryDefault)
    {
        Read read;
        readInto(read, "");
        const Config defaults;
        const Config& c = read.config;
        EXPECT_EQ(c.m_playtestMode, defaults.m_playtestMode);
        EXPECT_EQ(c.m_demoMode, defaults.m_demoMode);
        EXPECT_STREQ(c.m_kvarrName.cStr(), "");
        EXPECT_TRUE(c.m_loadStartMap);
        EXPECT_TRUE(c.m_saveCurrentCheckpoint);
        EXPECT_TRUE(c.m_savingEnabled);
        EXPECT_TRUE(c.m_systemMessagesEnabled);
        EXPECT_TRUE(c.m_rewardsEnabled);
        EXPECT_TRUE(c.m_showLogos);
        EXPECT_FALSE(c.m_autoSkipCinematics);
        EXPECT_TRUE(c.m_waitVBL);

        const StartupOptions& o = read.options;
        EXPECT_STREQ(o.m_graphicName.cStr(), "iOS");
        EXPECT_FALSE(o.m_templateLoadFlag || o.m_remote || o.m_silent || o.m_hasRoot || o.m_hasMap ||
                     o.m_hasLanguage || o.m_simulateCrash || o.m_hasPort || o.m_hiddenAtBoot || o.m_hasFps ||
                     o.m_playerNoDamage);
        EXPECT_STREQ(o.m_shadersFolder.cStr(), "");
    }

    // Each key reaches its own field. Where the default already is the target, prepare sets the
    // opposite first, so the case proves that the key did the work.
    TEST(StartupOptionsTest, EveryKeyFillsItsField)
    {
        struct Case
        {
            const char* text;
            void (*prepare)(Config&);
            bool (*holds)(const Config&, const StartupOptions&);
        };
        const Case cases[] = {
            {"playtestFlag=1", nullptr, [](const Config& c, const StartupOptions&) { return c.m_playtestMode && !c.m_rewardsEnabled; }},
            {"playtestFlag=0", [](Config& c) { c.m_playtestMode = true; }, [](const Config& c, const StartupOptions&) { return !c.m_playtestMode; }},
            {"demoFlag=2", nullptr, [](const Config& c, const StartupOptions&) { return c.m_demoMode && !c.m_rewardsEnabled; }},
            {"kvarrName=Player One", nullptr, [](const Config& c, const StartupOptions&) { return std::string(c.m_kvarrName.cStr()) == "Player One"; }},
            {"nomap=1", nullptr, [](const Config& c, const StartupOptions&) { return !c.m_loadStartMap; }},
            {"savCurrentCheckPoint=0", nullptr, [](const Config& c, const StartupOptions&) { return !c.m_saveCurrentCheckpoint; }},
            {"savCurrentCheckPoint=1", [](Config& c) { c.m_saveCurrentCheckpoint = false; }, [](const Config& c, const StartupOptions&) { return c.m_saveCurrentCheckpoint; }},
            {"nosave=1", nullptr, [](const Config& c, const StartupOptions&) { return !c.m_savingEnabled; }},
            {"notrc=1", nullptr, [](const Config& c, const StartupOptions&) { return !c.m_systemMessagesEnabled; }},
            {"notrc=0", [](Config& c) { c.m_systemMessagesEnabled = false; }, [](const Config& c, const StartupOptions&) { return c.m_systemMessagesEnabled; }},
            {"norewards=1", nullptr, [](const Config& c, const StartupOptions&) { return !c.m_rewardsEnabled; }},
            {"bundle=1", [](Config& c) { c.m_showLogos = false; }, [](const Config& c, const StartupOptions&) { return c.m_showLogos; }},
            {"nologos=1", nullptr, [](const Config& c, const StartupOptions&) { return !c.m_showLogos; }},
            {"nologos=0", [](Config& c) { c.m_showLogos = false; }, [](const Config& c, const StartupOptions&) { return c.m_showLogos; }},
            {"nologo=1", nullptr, [](const Config& c, const StartupOptions&) { return !c.m_showLogos; }},
            {"graphic=GLES", nullptr, [](const Config&, const StartupOptions& o) { return std::string(o.m_graphicName.cStr()) == "GLES"; }},
            {"lip=1", nullptr, [](const Config&, const StartupOptions& o) { return o.m_templateLoadFlag; }},
            {"remote=1", nullptr, [](const Config&, const StartupOptions& o) { return o.m_remote; }},
            {"silent=yes", nullptr, [](const Config&, const StartupOptions& o) { return o.m_silent; }},
            {"autoskipcine=1", nullptr, [](const Config& c, const StartupOptions&) { return c.m_autoSkipCinematics; }},
            {"root=data", nullptr, [](const Config&, const StartupOptions& o) { return o.m_hasRoot && std::string(o.m_root.cStr()) == "data\\"; }},
            {"map=level_1", nullptr, [](const Config&, const StartupOptions& o) { return o.m_hasMap && std::string(o.m_map.cStr()) == "level_1"; }},
            {"language=French", nullptr, [](const Config&, const StartupOptions& o) { return o.m_hasLanguage && std::string(o.m_language.cStr()) == "French"; }},
            {"simulatecrash=1", nullptr, [](const Config&, const StartupOptions& o) { return o.m_simulateCrash; }},
            {"port=4242", nullptr, [](const Config&, const StartupOptions& o) { return o.m_hasPort && o.m_remotePort == 4242; }},
            {"port=65537", nullptr, [](const Config&, const StartupOptions& o) { return o.m_remotePort == 1; }},
            {"waitvbl=0", nullptr, [](const Config& c, const StartupOptions&) { return !c.m_waitVBL; }},
            {"shadersFolder=shaders/gl", nullptr, [](const Config&, const StartupOptions& o) { return std::string(o.m_shadersFolder.cStr()) == "shaders/gl"; }},
            {"hiddenatboot=1", nullptr, [](const Config&, const StartupOptions& o) { return o.m_hiddenAtBoot; }},
            {"fps=29.5", nullptr, [](const Config&, const StartupOptions& o) { return o.m_hasFps && o.m_fps == 29.5f; }},
            {"player_nodamage=3", nullptr, [](const Config&, const StartupOptions& o) { return o.m_playerNoDamage; }},
        };
        for (const Case& c : cases)
        {
            Read read;
            if (c.prepare)
                c.prepare(read.config);
            readInto(read, c.text);
            EXPECT_TRUE(c.holds(read.config, read.options)) << c.text;
        }
    }

    // Only the listed values change a field; everything else leaves the state as it was.
    TEST(StartupOptionsTest, ValuesOutsideTheirRangeChangeNothing)
    {
        struct Case
        {
            const char* text;
            bool startValue;
            bool expected;
            bool Config::*field;
        };
        const Case cases[] = {
            {"notrc=2", true, true, &Config::m_systemMessagesEnabled},
            {"notrc=2", false, false, &Config::m_systemMessagesEnabled},
            {"nologos=5", true, true, &Config::m_showLogos},
            {"nologos=5", false, false, &Config::m_showLogos},
            {"nologos=5;nologo=1", true, true, &Config::m_showLogos}, // "nologo" is only a fallback
            {"nologos=0;nologo=1", false, true, &Config::m_showLogos},
            {"nomap=0", true, true, &Config::m_loadStartMap},
            {"nosave=abc", true, true, &Config::m_savingEnabled},
            {"bundle=0", false, false, &Config::m_showLogos},
            {"bundle=", false, false, &Config::m_showLogos},
            {"playtestFlag=1;norewards=0", true, false, &Config::m_rewardsEnabled},
            {"demoFlag=1;norewards=0", true, false, &Config::m_rewardsEnabled},
            {"playtestFlag=0;norewards=0", true, true, &Config::m_rewardsEnabled},
        };
        for (const Case& c : cases)
        {
            Read read;
            read.config.*c.field = c.startValue;
            readInto(read, c.text);
            EXPECT_EQ(read.config.*c.field, c.expected) << c.text << " from " << c.startValue;
        }
    }

    TEST(StartupOptionsTest, RootGetsOneTrailingSeparator)
    {
        struct Case
        {
            const char* text;
            const char* root;
        };
        const Case cases[] = {
            {"root=data", "data\\"},
            {"root=data/", "data/"},
            {"root=C:\\data\\", "C:\\data\\"},
            {"root=", "\\"},
        };
        for (const Case& c : cases)
        {
            Read read;
            readInto(read, c.text);
            EXPECT_TRUE(read.options.m_hasRoot) << c.text;
            EXPECT_STREQ(read.options.m_root.cStr(), c.root) << c.text;
        }
    }

    // The entry rules seen through real keys: a bare entry is the map, keys ignore case, quotes
    // and extra '=' vanish, blanks around key and value go.
    TEST(StartupOptionsTest, EntryRulesReachTheOptions)
    {
        Read bare;
        readInto(bare, "nosave=1;level_3");
        EXPECT_FALSE(bare.config.m_savingEnabled);
        EXPECT_STREQ(bare.options.m_map.cStr(), "level_3");

        Read lastDropped;
        readInto(lastDropped, "nosave=1;b");
        EXPECT_FALSE(lastDropped.options.m_hasMap);

        Read mixed;
        readInto(mixed, "NoSave=1;PLAYER_NODAMAGE=1;port=1=2; Fps = 24 ;kvarrName=\"John \"Doe");
        EXPECT_FALSE(mixed.config.m_savingEnabled);
        EXPECT_TRUE(mixed.options.m_playerNoDamage);
        EXPECT_EQ(mixed.options.m_remotePort, 12);
        EXPECT_EQ(mixed.options.m_fps, 24.0f);
        EXPECT_STREQ(mixed.config.m_kvarrName.cStr(), "John Doe");

        Read repeated;
        readInto(repeated, "port=1;PORT=2");
        EXPECT_EQ(repeated.options.m_remotePort, 1);
    }
}
