#include "game_management/SceneConfig.h"

#include "application/Singletons.h"
#include "core/serialize/CSerializerObject.h"
#include "game_management/GameModeParameters.h"
#include "registration/GameInterface.h"

namespace TYG
{
    namespace
    {
        const ObjectFactory* gameModeParametersFactory()
        {
            Singletons* singletons = Singletons::get();
            GameInterface* game = singletons != nullptr ? singletons->getGameInterface() : nullptr;
            return game != nullptr ? game->getGameModeParametersFactory() : nullptr;
        }
    }

    SceneConfig::~SceneConfig()
    {
        for (uint32_t i = 0; i < m_gameModeParameters.size(); ++i)
        {
            delete m_gameModeParameters[i];
            m_gameModeParameters[i] = nullptr;
        }
    }

    void SceneConfig::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        const ObjectFactory* factory = gameModeParametersFactory();
        // Without a factory nothing could be created: reading any element fails the load.
        serializer->Serialize(nullptr, m_gameModeParameters, factory, flags);
    }

    void DefaultSceneConfig::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->openBaseClass(SceneConfig::GetClassNameStatic());
        SceneConfig::SerializeImpl(serializer, flags);
        serializer->closeBaseClass(SceneConfig::GetClassNameStatic());
    }
}
