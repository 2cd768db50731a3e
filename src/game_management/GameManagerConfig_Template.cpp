#include "game_management/GameManagerConfig_Template.h"

#include "application/Singletons.h"
#include "core/serialize/CSerializerObject.h"
#include "game_management/PlayerIDInfo.h"
#include "registration/GameInterface.h"

namespace TYG
{
    GameManagerConfig_Template::~GameManagerConfig_Template()
    {
        // In a load-in-place block the identities are part of the block, which goes whole.
        if (isLoadedInPlace())
            return;
        for (uint32_t i = 0; i < m_playersIDInfo.size(); ++i)
        {
            delete m_playersIDInfo[i];
            m_playersIDInfo[i] = nullptr;
        }
        m_playersIDInfo.clear();
    }

    void GameManagerConfig_Template::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->beginBaseClass(TemplateObj::GetClassNameStatic(), flags);
        TemplateObj::SerializeImpl(serializer, flags);
        serializer->endBaseClass(TemplateObj::GetClassNameStatic(), flags);

        Singletons* singletons = Singletons::get();
        GameInterface* game = singletons != nullptr ? singletons->getGameInterface() : nullptr;
        const ObjectFactory* identities = game != nullptr ? game->getPlayerIDInfoFactory() : nullptr;

        serializer->Serialize(nullptr, m_pathList, flags);
        serializer->SerializeField(nullptr, m_firstPath, flags);
        serializer->SerializeField(nullptr, m_secondPath, flags);
        serializer->Serialize(nullptr, m_playersIDInfo, identities, flags);
        serializer->Serialize(nullptr, m_familyList, flags);
        serializer->SerializeField(nullptr, m_cameraShakeConfig, flags);
        serializer->SerializeField(nullptr, m_cutSceneDefaultUnskippableDurationFirstTime, flags);
        serializer->SerializeField(nullptr, m_maxLocalPlayers, flags);
        serializer->SerializeField(nullptr, m_maxOnlinePlayers, flags);
        serializer->SerializeField(nullptr, m_DRCPlayerFamilyName, flags);
        serializer->SerializeField(nullptr, m_extraValue, flags);
    }

    bool GameManagerConfig_Template::onTemplateLoaded(bool)
    {
        return true;
    }

    void GameManagerConfig_Template::onTemplateDelete(bool)
    {
    }
}
