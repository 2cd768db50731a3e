#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/object/ActorRef.h"
#include "core/string/StringID.h"
#include "game_management/PlayerIDInfo.h"

#include <cstdint>

namespace TYG
{
    class Event;

    /// One seat at the game. Least form: the index, the active flag, the current mode, the
    /// registered actors and the mode-actor search; the spawning and the events its actors get
    /// are counted, not done.
    class Player
    {
    public:
        struct RegisteredActor
        {
            vector<uint32_t> gameModes; // the modes in which the actor stands for the player
            ActorRef actor;
            bool alwaysActive = false;
            bool playable = false;
            bool dynamicallyLoaded = false;
            StringID gameScreen;
            int32_t mainGameMode = -1; // -1, or the only mode the actor may be chosen for
        };

        Player() = default;
        Player(const Player&) = delete;
        Player& operator=(const Player&) = delete;
        virtual ~Player() = default;

        int32_t getIndex() const { return m_index; }
        void setIndex(int32_t index) { m_index = index; }
        bool getActive() const { return m_active; }
        /// Least form: only the flag.
        void setActiveForScreen(bool active, const StringID& screen);
        /// -1 for no mode.
        int32_t getCurrentMode() const { return m_currentMode; }
        /// Nothing when mode is the current one; otherwise stores it and tells every game-mode
        /// controller.
        void setCurrentMode(int32_t mode, const StringID& screen);

        /// The game manager's changePlayerMode into mode. Least form: no actor refresh.
        void enterMode(const StringID& screen, int32_t mode);

        /// Adds mode to the actor's entry, or appends a new entry.
        void registerActor(const ObjectRef& actor, uint32_t mode, const StringID& screen, bool alwaysActive,
                           bool playable, bool dynamicallyLoaded, int32_t mainGameMode);
        /// The actor of the first entry of screen with that playable flag, listing mode, whose
        /// main mode is -1 or mode; invalid when none.
        ObjectRef findModeActorRef(int32_t mode, const StringID& screen, bool playable) const;
        /// Least form: the actor set by setCurrentActorFromRef.
        ActorRef getCurrentActorRef() const { return m_currentActor; }
        void setCurrentActorFromRef(const ObjectRef& actor) { m_currentActor = actor; }

        /// Least form: counts the events.
        void sendEventToActors(Event* event, int32_t skipMode);
        /// Least form: counts the requests.
        void spawnDynamicActorsOfMode(int32_t mode, const ObjectRef& scene, const StringID& screen,
                                      const PlayerIDInfo::GameScreenInfo* info, bool enable);

        uint32_t getSentEventCount() const { return m_sentEventCount; }
        uint32_t getDynamicSpawnCount() const { return m_dynamicSpawnCount; }

    private:
        int32_t m_index = -1;
        bool m_active = false;
        int32_t m_currentMode = -1;
        vector<RegisteredActor> m_registeredActors;
        ActorRef m_currentActor;
        uint32_t m_sentEventCount = 0;
        uint32_t m_dynamicSpawnCount = 0;
    };
}
