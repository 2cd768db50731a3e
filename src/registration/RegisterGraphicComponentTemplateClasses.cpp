#include "registration/GameInterface.h"

#include "render/AFXPostProcessComponent.h"
#include "render/AfterFxComponent.h"

namespace TYG
{
    void GameInterface::registerGraphicComponentTemplateClasses()
    {
        // The graphic component templates, then the audio ones, join "components" here, in their order.
        ObjectFactory& factory = *getComponentsFactory();
        factory.RegisterObject<AFXPostProcessComponent_Template>(AFXPostProcessComponent_Template::GetClassCRCStatic());
        factory.RegisterObject<AfterFxComponent_Template>(AfterFxComponent_Template::GetClassCRCStatic());
    }
}
