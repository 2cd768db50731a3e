#include "game_management/PlayerIDInfo.h"

#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    void PlayerIDInfo::ActorInfo::Serialize(CSerializerObject* serializer, uint32_t flags)
    {
        // The data keeps this order: the modes come before the dynamic-load flag.
        serializer->serializePath(nullptr, m_file);
        serializer->serializeBool(nullptr, m_alwaysActive);
        serializer->serializeBool(nullptr, m_playable);
        serializer->Serialize(nullptr, m_gameModes, flags);
        serializer->serializeBool(nullptr, m_dynamicallyLoaded);
        serializer->serializeI32(nullptr, m_mainGameMode);
    }

    void PlayerIDInfo::GameScreenInfo::Serialize(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->serializeStringID(nullptr, m_gameScreen);
        serializer->Serialize(nullptr, m_actors, flags);
    }

    void PlayerIDInfo::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        ActorInfo descriptor;
        serializer->SerializeDescriptor(descriptor, flags);
        serializer->serializeString8(nullptr, m_id);
        serializer->serializeString8(nullptr, m_family);
        serializer->Serialize(nullptr, m_gameScreens, flags);
        serializer->SerializeObject(nullptr, m_defaultGameScreen, flags);
    }

    const PlayerIDInfo::GameScreenInfo* PlayerIDInfo::getGameScreenInfo(const StringID& screen) const
    {
        for (uint32_t i = 0; i < m_gameScreens.size(); ++i)
        {
            if (m_gameScreens[i].m_gameScreen == screen)
                return &m_gameScreens[i];
        }
        return &m_defaultGameScreen;
    }
}
