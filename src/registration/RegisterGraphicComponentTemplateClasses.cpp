#include "registration/GameInterface.h"

#include "render/AFXPostProcessComponent.h"
#include "render/AfterFxComponent.h"
// Texture graphic components.
#include "render/TextureGraphicComponent.h"
#include "render/TextureGraphicComponent2D.h"

namespace TYG
{
    void GameInterface::registerGraphicComponentTemplateClasses()
    {
        // The graphic component templates, then the audio ones, join "components" here, in their order.
        ObjectFactory& factory = *getComponentsFactory();
        // Texture graphic components (rows 1 and 3; the rows between belong to others).
        factory.RegisterObject<TextureGraphicComponent_Template>(TextureGraphicComponent_Template::GetClassCRCStatic());
        factory.RegisterObject<TextureGraphicComponent2D_Template>(TextureGraphicComponent2D_Template::GetClassCRCStatic());
        factory.RegisterObject<AFXPostProcessComponent_Template>(AFXPostProcessComponent_Template::GetClassCRCStatic());
        factory.RegisterObject<AfterFxComponent_Template>(AfterFxComponent_Template::GetClassCRCStatic());
    }
}
