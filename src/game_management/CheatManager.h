#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/string/String8.h"
#include "files/path/Path.h"
#include "input/IInputListener.h"
#include "input/Interface_InputListener.h"

#include <cstdint>

namespace TYG
{
    /// The engine's debug switchboard: time scale, pause with single step, debug flags read by
    /// gameplay, the trajectory-reset key chord, checkpoint shortcuts and the map list of
    /// "mapfile.txt". Lives for the whole run in the Singletons record.
    class CheatManager : public Interface_InputListener, public IInputListener
    {
    public:
        /// Two values per local player; nothing reads them yet.
        struct ActionListener
        {
            uint32_t first = 0;
            uint32_t second = 0;
        };

        struct MapListItem
        {
            Path path;
            String8 displayName; // the file name without extension, then ": label" when labelled
        };

        using ActionListenerList = vector<ActionListener, MemoryId::ID_MANAGERS>;
        using MapList = vector<MapListItem, MemoryId::ID_MANAGERS>;

        static constexpr const char* kMapFileName = "mapfile.txt";
        // The map file is outside data: a hand-edited list of a few hundred lines at most.
        static constexpr uint64_t kMaxMapFileSize = 256u << 10;
        static constexpr uint32_t kMaxLabelLength = 255;
        /// The chord: 'D' pressed while these two keys are held.
        static constexpr uint32_t kChordKey = 0x44;
        static constexpr uint32_t kChordHeldKeyA = 279;
        static constexpr uint32_t kChordHeldKeyB = 277;

        /// Loads the map list.
        CheatManager();
        /// Leaves the input manager (and the input adapter) when registered there.
        virtual ~CheatManager();
        CheatManager(const CheatManager&) = delete;
        CheatManager& operator=(const CheatManager&) = delete;

        // Interface_InputListener: every event passes on.
        bool onInputEvent1(uint32_t, uint32_t) override { return true; }
        bool onInputEvent2(uint32_t, uint32_t) override { return true; }
        bool acceptsInputEvent3(void*) override { return false; }
        bool onInputEvent3(uint32_t, uint32_t) override { return false; }
        /// The chord sets the trajectory reset; always true so that other listeners get the key.
        bool onKey(uint32_t key, uint32_t action) override;

        /// The configuration's cheats switch; one action-listener entry per local player.
        virtual void init();
        /// Once: joins the input manager's category 1.
        virtual void registerInputListener();
        virtual void onCheatAction(uint32_t player, const StringID* action, float value);
        virtual void onCheatActionAlt(uint32_t player, const StringID* action, float value);
        /// 1 next checkpoint, 2 previous, 3 the checkpoint scene's first, 4 restore and go back
        /// to the current one; nothing without a current checkpoint or for another type.
        virtual void cheatCheckpoint(uint32_t type);

        // IInputListener
        void onAction(uint32_t player, const StringID& action, float value) override;

        /// Called with each frame's game step.
        void update(float step);

        /// The pause holds the game: on, and no step this frame.
        bool getPause() const { return m_pause && !m_pauseStep; }
        bool getPauseStep() const { return m_pauseStep; }
        /// The pause switch itself, whatever the step.
        bool isPauseOn() const { return m_pause; }
        void setPause(bool pause) { m_pause = pause; }
        /// With the pause on, lets one frame run; the framework clears it after the frame.
        void setPauseStep(bool step) { m_pauseStep = step; }
        float getTimeScale() const { return m_timeScale; }
        void setTimeScale(float scale) { m_timeScale = scale; }
        bool getDebugCharacters() const { return m_debugCharacters; }
        void setDebugCharacters(bool on) { m_debugCharacters = on; }
        bool getEnableInvincibleEnemies() const { return m_invincibleEnemies; }
        void setEnableInvincibleEnemies(bool on) { m_invincibleEnemies = on; }
        bool isResetCharacterDebugTrajectories() const { return m_resetCharacterDebugTrajectories != 0; }
        /// The configuration's cheats switch, as init read it.
        bool isEnabled() const { return m_configDebugFlag; }
        /// The start-up option "player_nodamage".
        bool isNoDamage() const { return m_noDamage; }
        void setNoDamage(bool noDamage) { m_noDamage = noDamage; }
        /// Set by the framework once it added the manager to the input adapter.
        void setInputAdapterListener(bool listening) { m_inputAdapterListener = listening; }
        bool isInputAdapterListener() const { return m_inputAdapterListener; }
        bool isRegisteredWithInputManager() const { return m_registeredWithInputManager; }

        const ActionListenerList& getActionListeners() const { return m_actionListeners; }
        const MapList& getMapList() const { return m_mapList; }
        /// Map-file lines left out: too long, with a control byte, or naming no file.
        uint32_t getRefusedMapLineCount() const { return m_refusedMapLineCount; }
        /// The map file was found but was too big or could not be read; the list is empty.
        bool isMapFileRefused() const { return m_mapFileRefused; }

    private:
        void loadMapList();
        void parseMapList(const char* text, uint32_t length);
        void addMapEntry(const char* entry, uint32_t length);

        float m_timeScale = 1.0f;
        bool m_pause = false;
        bool m_pauseStep = false;
        bool m_debugCharacters = false;
        bool m_configDebugFlag = false;
        bool m_invincibleEnemies = false;
        uint32_t m_resetCharacterDebugTrajectories = 0; // the chord sets 2
        bool m_inputAdapterListener = false;
        ActionListenerList m_actionListeners;
        bool m_registeredWithInputManager = false;
        bool m_noDamage = false;
        uint32_t m_refusedMapLineCount = 0;
        bool m_mapFileRefused = false;
        MapList m_mapList;
    };
}
