#include "registration/GameInterface.h"

#include "render/AFXPostProcessComponent.h"
#include "render/AfterFxComponent.h"
// Texture graphic components.
#include "render/TextureGraphicComponent.h"
#include "render/TextureGraphicComponent2D.h"

namespace TYG
{
    void GameInterface::registerGraphicComponentClasses()
    {
        // The graphic components, then the audio components, join "ActorComponents" here, in their order.
        ObjectFactory& factory = *getActorComponentsFactory();
        // Texture graphic components.
        factory.RegisterObject<TextureGraphicComponent>(TextureGraphicComponent::GetClassCRCStatic());
        factory.RegisterObject<TextureGraphicComponent2D>(TextureGraphicComponent2D::GetClassCRCStatic());
        factory.RegisterObject<AfterFxComponent>(AfterFxComponent::GetClassCRCStatic());
        factory.RegisterObject<AFXPostProcessComponent>(AFXPostProcessComponent::GetClassCRCStatic());
    }
}
