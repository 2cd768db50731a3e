#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/object/IRTTIObject.h"
#include "core/string/String8.h"
#include "core/string/StringID.h"
#include "files/path/Path.h"

#include <cstdint>

namespace TYG
{
    /// One playable identity: its id, its family and, per game screen, the actors that stand
    /// for it there. Read from data with the game configuration, read-only afterwards; created
    /// through the game interface's PlayerIDInfo factory so that data may name a derived class.
    class PlayerIDInfo : public IRTTIObject
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(PlayerIDInfo, IRTTIObject)

    public:
        /// One actor of a screen entry. Serialized in another order than declared (see Serialize).
        class ActorInfo
        {
        public:
            const Path& getFile() const { return m_file; }
            bool isAlwaysActive() const { return m_alwaysActive; }
            bool isPlayable() const { return m_playable; }
            /// Spawned later, when its main game mode is applied, not with the screen's actors.
            bool isDynamicallyLoaded() const { return m_dynamicallyLoaded; }
            uint32_t getNumGameModes() const { return static_cast<uint32_t>(m_gameModes.size()); }
            uint32_t getGameMode(uint32_t i) const { return m_gameModes[i]; }
            /// -1: the actor may be chosen in any of its modes.
            int32_t getMainGameMode() const { return m_mainGameMode; }

            void Serialize(CSerializerObject* serializer, uint32_t flags);

            Path m_file;
            bool m_alwaysActive = false;
            bool m_playable = false;
            bool m_dynamicallyLoaded = false;
            vector<uint32_t> m_gameModes;
            int32_t m_mainGameMode = -1;
        };

        /// The actors of the identity for one game screen.
        class GameScreenInfo
        {
        public:
            /// The StringID of the screen class's class id; invalid for the default entry.
            const StringID& getGameScreen() const { return m_gameScreen; }
            uint32_t getNumActors() const { return static_cast<uint32_t>(m_actors.size()); }
            const ActorInfo& getActorInfo(uint32_t i) const { return m_actors[i]; }

            void Serialize(CSerializerObject* serializer, uint32_t flags);

            StringID m_gameScreen;
            vector<ActorInfo> m_actors;
        };

        PlayerIDInfo() = default;
        ~PlayerIDInfo() override = default;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

        const String8& getId() const { return m_id; }
        const String8& getFamily() const { return m_family; }
        /// The first entry for the screen, else the default entry; never null.
        const GameScreenInfo* getGameScreenInfo(const StringID& screen) const;

        // Filled by the serializer; public so that tools and tests can build identities.
        String8 m_id;
        String8 m_family; // compared with the DRC player family ignoring case
        vector<GameScreenInfo> m_gameScreens;
        GameScreenInfo m_defaultGameScreen;
    };
}
