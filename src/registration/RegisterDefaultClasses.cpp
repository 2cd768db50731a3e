#include "registration/GameInterface.h"

#include "ai/AIReceiveHitBehavior.h"
#include "game_management/GameModeParameters.h"
#include "game_management/SceneConfig.h"

namespace TYG
{
    // Data names a plain instance of these bases by their default classes' ids; the bases
    // themselves are in no factory.
    void GameInterface::registerDefaultClasses()
    {
        getAIBehaviorsFactory()->RegisterObject<DefaultCSharpClass_AIReceiveHitBehavior_Template>(
            DefaultCSharpClass_AIReceiveHitBehavior_Template::GetClassCRCStatic());
        getGameModeParametersFactory()->RegisterObject<DefaultCSharpClass_GameModeParameters>(
            DefaultCSharpClass_GameModeParameters::GetClassCRCStatic());
        getSceneConfigsFactory()->RegisterObject<DefaultSceneConfig>(DefaultSceneConfig::GetClassCRCStatic());
    }
}
