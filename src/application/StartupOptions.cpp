#include "application/StartupOptions.h"

#include "application/Config.h"
#include "core/string/CommandArgs.h"

namespace TYG
{
    namespace
    {
        bool readInteger(const CommandArgs& args, const char* key, int32_t& value)
        {
            String8 text;
            if (!args.get(key, text))
                return false;
            value = text.atoi32();
            return true;
        }

        // Text beyond 32 bits still yields what was read.
        bool readUnsigned(const CommandArgs& args, const char* key, uint32_t& value)
        {
            String8 text;
            if (!args.get(key, text))
                return false;
            value = text.atou32();
            return true;
        }
    }

    void StartupOptions::read(const CommandArgs& args, Config& config, const String8& platformName)
    {
        int32_t integer = 0;
        uint32_t number = 0;

        if (readInteger(args, "playtestFlag", integer))
            config.m_playtestMode = integer != 0;
        if (readInteger(args, "demoFlag", integer))
            config.m_demoMode = integer != 0;
        args.get("kvarrName", config.m_kvarrName);
        if (readUnsigned(args, "nomap", number) && number != 0)
            config.m_loadStartMap = false;
        if (readUnsigned(args, "savCurrentCheckPoint", number))
            config.m_saveCurrentCheckpoint = number != 0;
        if (readUnsigned(args, "nosave", number) && number != 0)
            config.m_savingEnabled = false;
        if (readUnsigned(args, "notrc", number) && number <= 1)
            config.m_systemMessagesEnabled = number == 0;

        // Playtests and demos never earn rewards, whatever the option says.
        if (config.m_playtestMode || config.m_demoMode)
            config.m_rewardsEnabled = false;
        else if (readUnsigned(args, "norewards", number) && number != 0)
            config.m_rewardsEnabled = false;

        if (args.getBool("bundle"))
            config.m_showLogos = true;
        if ((readUnsigned(args, "nologos", number) || readUnsigned(args, "nologo", number)) && number <= 1)
            config.m_showLogos = number == 0;

        m_graphicName = platformName;
        args.get("graphic", m_graphicName);
        m_templateLoadFlag = args.getInt("lip", -1) >= 1;
        m_remote = args.getBool("remote");
        m_silent = args.getBool("silent");
        if (readInteger(args, "autoskipcine", integer))
            config.m_autoSkipCinematics = integer != 0;

        m_hasRoot = args.get("root", m_root);
        if (m_hasRoot)
        {
            const uint32_t length = m_root.getLen();
            const char last = length > 0 ? m_root.cStr()[length - 1] : '\0';
            if (last != '\\' && last != '/')
                m_root += "\\";
        }
        m_hasMap = args.get(kDefaultKey, m_map);
        m_hasLanguage = args.get("language", m_language);
        m_simulateCrash = args.getBool("simulatecrash");
        m_hasPort = readUnsigned(args, "port", number);
        if (m_hasPort)
            m_remotePort = static_cast<uint16_t>(number & 0xFFFF);
        if (readInteger(args, "waitvbl", integer))
            config.m_waitVBL = integer != 0;
        args.get("shadersFolder", m_shadersFolder);
        m_hiddenAtBoot = args.getBool("hiddenatboot");

        String8 text;
        m_hasFps = args.get("fps", text);
        if (m_hasFps)
            m_fps = static_cast<float>(text.atof());
        if (readUnsigned(args, "player_nodamage", number) && number != 0)
            m_playerNoDamage = true;
    }
}
