#pragma once

#include "core/string/String8.h"

#include <cstdint>

namespace TYG
{
    class CommandArgs;
    class Config;

    /// What the start-up options ask of the framework's initialisation beyond the
    /// configuration record: read once, applied by the initialisation at its own steps.
    struct StartupOptions
    {
        /// The key that an option entry without '=' is stored under.
        static constexpr const char* kDefaultKey = "map";

        String8 m_graphicName;        // platform name handed to the adapter creation
        bool m_templateLoadFlag = false; // "lip" at least 1: bit 1 of the template database's load flags
        bool m_remote = false;        // false: the data root is set a second time
        bool m_silent = false;        // the system adapter's message boxes answer their default unseen
        bool m_hasRoot = false;
        String8 m_root;               // ends in '\\' or '/'
        bool m_hasMap = false;
        String8 m_map;                // start map, checked against its cooked file by the initialisation
        bool m_hasLanguage = false;
        String8 m_language;           // a language name or a number below 18
        bool m_simulateCrash = false; // the initialisation ends the process abnormally
        bool m_hasPort = false;
        uint16_t m_remotePort = 0;    // shown in the window title
        String8 m_shadersFolder;
        bool m_hiddenAtBoot = false;
        bool m_hasFps = false;
        float m_fps = 0.0f;           // frames per second, in place of the configured rate
        bool m_playerNoDamage = false; // the cheat manager's no-damage flag

        /// Reads every key the initialisation asks for, in its order: the configuration's own
        /// fields go straight into config, the rest into this record. An absent key changes nothing.
        void read(const CommandArgs& args, Config& config, const String8& platformName);
    };
}
