#include "game_management/SceneConfigs.h"

#include "application/Singletons.h"
#include "core/serialize/CSerializerObject.h"
#include "game_management/SceneConfig.h"
#include "registration/GameInterface.h"

namespace TYG
{
    SceneConfigs::~SceneConfigs()
    {
        for (uint32_t i = 0; i < m_sceneConfigs.size(); ++i)
        {
            delete m_sceneConfigs[i];
            m_sceneConfigs[i] = nullptr;
        }
    }

    void SceneConfigs::Serialize(CSerializerObject* serializer, uint32_t flags)
    {
        Singletons* singletons = Singletons::get();
        GameInterface* game = singletons != nullptr ? singletons->getGameInterface() : nullptr;
        const ObjectFactory* factory = game != nullptr ? game->getSceneConfigsFactory() : nullptr;
        serializer->serializeU32(nullptr, m_header);
        serializer->Serialize(nullptr, m_sceneConfigs, factory, flags);
    }
}
