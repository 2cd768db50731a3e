#include "registration/GameInterface.h"

#include "render/AFXPostProcessComponent.h"
#include "render/AfterFxComponent.h"

namespace TYG
{
    void GameInterface::registerGraphicComponentClasses()
    {
        // The graphic components, then the audio components, join "ActorComponents" here, in their order.
        ObjectFactory& factory = *getActorComponentsFactory();
        factory.RegisterObject<AfterFxComponent>(AfterFxComponent::GetClassCRCStatic());
        factory.RegisterObject<AFXPostProcessComponent>(AFXPostProcessComponent::GetClassCRCStatic());
    }
}
