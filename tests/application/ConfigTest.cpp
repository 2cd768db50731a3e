#include "application/Config.h"

#include <gtest/gtest.h>

namespace
{
    using TYG::Config;

    // The defaults are what every start-up option falls back to on the device, where no option
    // is ever given; a wrong one changes the game's first screen or its saving.
    TEST(ConfigTest, DefaultsAreTheDeviceSettings)
    {
        const Config c;
        EXPECT_FALSE(c.m_cheatsEnabled);
        EXPECT_FALSE(c.m_demoMode);
        EXPECT_EQ(c.m_requiredEngineVersion, 0u);
        EXPECT_EQ(c.m_frameRate, 0.0f);
        EXPECT_EQ(c.m_nominalFrameRate, 0.0f);
        EXPECT_FALSE(c.m_fixedTimeStep);
        EXPECT_EQ(c.m_defaultLanguage, 18u);
        EXPECT_FALSE(c.m_recordAudioOutput);
        EXPECT_TRUE(c.m_waitVBL);
        EXPECT_FALSE(c.m_skipSceneDraw);
        EXPECT_EQ(c.m_windowWidth, 2048);
        EXPECT_EQ(c.m_windowHeight, 1536);
        EXPECT_FALSE(c.m_fullScreen);
        EXPECT_EQ(c.m_windowX, 0);
        EXPECT_EQ(c.m_windowY, 0);
        EXPECT_FALSE(c.m_startupFlag);
        EXPECT_STREQ(c.m_windowTitle.cStr(), "");
        EXPECT_TRUE(c.m_systemMessagesEnabled);
        EXPECT_TRUE(c.m_savingEnabled);
        EXPECT_TRUE(c.m_rewardsEnabled);
        EXPECT_TRUE(c.m_showLogos);
        EXPECT_TRUE(c.m_loadStartMap);
        EXPECT_STREQ(c.m_kvarrName.cStr(), "");
        EXPECT_TRUE(c.m_networkServicesEnabled);
        EXPECT_FALSE(c.m_playtestMode);
        EXPECT_FALSE(c.m_autoSkipCinematics);
        EXPECT_TRUE(c.m_saveCurrentCheckpoint);
        EXPECT_FALSE(c.m_windowFlag);
        EXPECT_EQ(c.m_actorLoadPaths.size(), 0u);
        EXPECT_EQ(c.m_actorAliases.size(), 0u);
        EXPECT_FALSE(c.m_useEnglishForEmptyText);
    }
}
