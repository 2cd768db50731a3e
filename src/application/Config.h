#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/math/Color.h"
#include "core/string/String8.h"

#include <cstdint>

namespace TYG
{
    /// A folder that actor templates are also looked up in.
    struct ActorLoadPath
    {
        String8 m_path;
    };

    /// Another name under which an actor template is known.
    struct ActorAlias
    {
        String8 m_alias;
        String8 m_target;
    };

    /// Folders handed to the scene loading; created and destroyed with the configuration.
    struct ConfigFolderSettings
    {
        vector<String8> m_folders;
    };

    /// Debug colours of the scene layers.
    struct ConfigColorSettings
    {
        static constexpr uint32_t kColorCount = 4;
        Color m_colors[kColorCount];
    };

    /// Scene drawing switches.
    struct ConfigSceneSettings
    {
        uint32_t m_flags = 0;
        float m_nearDistance = 0.0f;
        float m_farDistance = 0.0f;
    };

    /// The engine configuration: the start-up settings that the start-up options change and
    /// the engine and the game read. One instance lives in the Singletons record.
    class Config
    {
    public:
        static constexpr uint32_t kNoLanguage = 18;

        bool m_cheatsEnabled = false;
        bool m_demoMode = false; // turns the rewards off
        uint32_t m_requiredEngineVersion = 0;
        float m_frameRate = 0.0f;        // frames per second; 0 means the graphics adapter's refresh rate
        float m_nominalFrameRate = 0.0f; // frames per second; 0 means the graphics adapter's refresh rate
        bool m_fixedTimeStep = false;
        uint32_t m_defaultLanguage = kNoLanguage; // the start language when no option names one
        bool m_recordAudioOutput = false;
        bool m_waitVBL = true;
        bool m_skipSceneDraw = false;
        int32_t m_windowWidth = 2048; // pixels; -1 lets the window creation choose
        int32_t m_windowHeight = 1536;
        bool m_fullScreen = false;
        int32_t m_windowX = 0;
        int32_t m_windowY = 0;
        bool m_startupFlag = false;
        ConfigFolderSettings m_folderSettings;
        ConfigColorSettings m_colorSettings;
        ConfigSceneSettings m_sceneSettings;
        String8 m_windowTitle;
        bool m_systemMessagesEnabled = true;
        bool m_savingEnabled = true;
        bool m_rewardsEnabled = true;
        bool m_showLogos = true; // the first game screen plays the logo movie
        bool m_loadStartMap = true;
        String8 m_startMap; // the map the start-up options named, kept only when its cooked file exists
        String8 m_kvarrName; // when not empty, reported as the online account's user name
        bool m_networkServicesEnabled = true;
        bool m_playtestMode = false; // turns the rewards off
        bool m_autoSkipCinematics = false;
        bool m_saveCurrentCheckpoint = true;
        bool m_windowFlag = false;
        vector<ActorLoadPath> m_actorLoadPaths;
        vector<ActorAlias> m_actorAliases;

        /// The localisation lookup shows the English text in place of an empty one.
        bool m_useEnglishForEmptyText = false;

        Config();
        ~Config();
        Config(const Config&) = delete;
        Config& operator=(const Config&) = delete;
    };
}
