#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/math/Vec3d.h"
#include "core/object/ActorRef.h"
#include "core/object/ObjectRef.h"
#include "core/string/String8.h"
#include "core/string/StringID.h"
#include "game_management/PlayerIDInfo.h"

#include <cstdint>

namespace TYG
{
    class Actor;
    class Event;
    class PlayerInGameInfo;

    /// One seat at the game: an identity, an optional controller, an active flag, a current game
    /// mode and the actors that stand for the player per game screen and mode. Exactly the
    /// actors matching the current screen and mode are enabled; one of them is the current actor.
    class Player
    {
    public:
        /// One actor that represents the player in a game screen, for some modes.
        struct RegisteredActor
        {
            vector<uint32_t> gameModes; // a mode may appear more than once
            ActorRef actor;
            bool alwaysActive = false;     // never disabled by mode changes
            bool playable = false;         // may become the current actor
            bool dynamicallyLoaded = false; // spawned on demand; kept when the screen's actors are replaced
            StringID gameScreen;
            int32_t mainGameMode = -1; // -1, or the only mode in which the actor may be chosen

            bool hasMode(int32_t mode) const
            {
                for (uint32_t i = 0; i < gameModes.size(); ++i)
                {
                    if (static_cast<int32_t>(gameModes[i]) == mode)
                        return true;
                }
                return false;
            }
        };

        /// Player types; the iterator type is 0x1000 shifted left by the type.
        enum : uint32_t
        {
            kTypePlayable = 0,
            kTypeGhostWithoutInteraction = 2,
            kTypeTouchScreen = 4,
        };

        /// Calls reset.
        Player();
        /// Requests the destruction of every registered actor that still exists.
        virtual ~Player();
        Player(const Player&) = delete;
        Player& operator=(const Player&) = delete;

        virtual bool hasJoinedBefore() const { return m_hasJoinedBefore; }
        /// Called at construction and by the game manager at each activation.
        virtual void reset() {}
        /// Read by the iterator's filter bits 0x80 and 0x100.
        virtual bool isFiltered() const { return false; }
        virtual void setControllerId(int32_t controllerId) { m_controllerId = controllerId; }
        /// Asks the current actor for its in-game information.
        virtual void updatePlayerInGameInfo();
        /// Replaces the screen's actors (keeping the dynamically loaded ones) by the entry's
        /// other actors, spawned into the scene.
        virtual void spawnActorsForGameScreen(const ObjectRef& scene, const StringID& screen,
                                              const PlayerIDInfo::GameScreenInfo* info, bool enable);

        void setIndex(int32_t index) { m_index = index; }
        int32_t getIndex() const { return m_index; }
        void setOriginalPlayerIDInfoIndex(int32_t index) { m_originalPlayerIDInfoIndex = index; }
        int32_t getOriginalPlayerIDInfoIndex() const { return m_originalPlayerIDInfoIndex; }
        void setID(const char* id) { m_id = StringID(id); }
        const StringID& getID() const { return m_id; }
        const StringID& getCurrentPlayerIDInfo() const { return m_currentPlayerIDInfo; }
        /// Null invalidates the current identity.
        void setCurrentPlayerIDInfo(const PlayerIDInfo* info);
        bool getActive() const { return m_active; }
        void setHasJoinedBefore(bool joined) { m_hasJoinedBefore = joined; }
        bool getIsReviving() const { return m_isReviving; }
        void setDRCPlayer(bool drc) { m_drcPlayer = drc; }
        bool isDRCPlayer() const { return m_drcPlayer; }
        int32_t getControllerId() const { return m_controllerId; }
        void setIsAvailable(bool available) { m_isAvailable = available; }
        bool getIsAvailable() const { return m_isAvailable; }
        const vector<RegisteredActor>& getRegisteredActors() const { return m_registeredActors; }
        int32_t getCurrentMode() const { return m_currentMode; }
        /// Types above 4 leave the iterator type as it was.
        void setType(uint32_t type);
        uint32_t getType() const { return m_type; }
        const uint32_t& getPlayerIteratorType() const { return m_playerIteratorType; }
        void setSpawnedStartPos(const Vec3d& pos) { m_spawnedStartPos = pos; }
        const Vec3d& getSpawnedStartPos() const { return m_spawnedStartPos; }
        void setUserFlags(uint32_t flags) { m_userFlags = flags; }
        uint32_t getUserFlags() const { return m_userFlags; }
        bool hasUserFlags(uint32_t mask) const { return (m_userFlags & mask) != 0; }

        /// A player with a controller persists across screens.
        bool getIsPersistent() const { return m_controllerId != -1; }
        bool getIsPlayablePlayer() const { return m_type == kTypePlayable; }
        bool getIsGhostWithoutInteraction() const { return m_type == kTypeGhostWithoutInteraction; }
        bool getIsTouchScreenPlayer() const { return m_type == kTypeTouchScreen; }

        /// Invalid without a current entry, even when an override actor is set.
        ActorRef getCurrentActorRef() const;
        /// The current actor, or null when it is gone or still loading.
        Actor* getLoadedActor() const;
        /// Refreshed first when null or when the current actor is gone.
        PlayerInGameInfo* getActorIngameInfo();
        bool ownsActor(const ObjectRef& actor) const;
        void setOverrideActor(const ActorRef& actor, PlayerInGameInfo* info);
        void clearOverrideActor();
        void setCurrentActorFromRef(const ObjectRef& actor);

        /// A known actor only gains the mode; the other values stay as first registered.
        void registerActor(const ObjectRef& actor, uint32_t mode, const StringID& screen, bool alwaysActive,
                           bool playable, bool dynamicallyLoaded, int32_t mainGameMode);
        void unregisterActor(const ObjectRef& actor);
        ObjectRef findModeActorRef(int32_t mode, const StringID& screen, bool playable) const;
        /// An invalid screen checks every screen's entries.
        bool areModeActorsReady(int32_t mode, const StringID& screen) const;
        /// An invalid screen stands for every screen.
        void setActiveForScreen(bool active, const StringID& screen);
        void setCurrentMode(int32_t mode, const StringID& screen);
        void enterMode(const StringID& screen, int32_t mode);
        void refreshActorsForMode(const StringID& screen, bool resetCurrent);
        /// An invalid screen destroys the actors of every screen.
        void destroyActorsForGameScreen(const StringID& screen, bool keepDynamicallyLoaded);
        void spawnDynamicActorsOfMode(int32_t mode, const ObjectRef& scene, const StringID& screen,
                                      const PlayerIDInfo::GameScreenInfo* info, bool enable);
        /// Null when the world manager refused the spawn.
        Actor* spawnActor(const ObjectRef& scene, const StringID& screen, const PlayerIDInfo::ActorInfo& description,
                          bool enable, bool keepDepth, bool flip);
        /// Skips actors gone or loading, and entries whose only mode is skipMode.
        void sendEventToActors(Event* event, int32_t skipMode);

    protected:
        /// Kept in step by updatePlayerInGameInfo; not owned.
        PlayerInGameInfo* m_actorIngameInfo = nullptr;

    private:
        /// The actor of the reference when it exists and is an actor.
        static Actor* resolveActor(const ObjectRef& ref);

        int32_t m_index = -1; // the seat in the game manager's table
        int32_t m_originalPlayerIDInfoIndex = -1;
        StringID m_id;                  // of the identity given at creation
        StringID m_currentPlayerIDInfo; // of the identity played now
        bool m_active = false;
        bool m_hasJoinedBefore = false;
        bool m_isReviving = false; // nothing here sets it
        bool m_drcPlayer = false;
        int32_t m_controllerId = -1; // -1: none
        bool m_isAvailable = false;
        vector<RegisteredActor> m_registeredActors;
        int32_t m_currentMode = -1;       // -1: no mode
        int32_t m_currentActorIndex = -1; // into m_registeredActors; -1: none
        ActorRef m_overrideActor;         // replaces the current entry's actor while valid
        uint32_t m_type = kTypePlayable;
        uint32_t m_playerIteratorType = 0x1000;
        Vec3d m_spawnedStartPos;
        uint32_t m_userFlags = 0; // the game's bits
    };
}
