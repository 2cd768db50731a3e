#include "registration/GameInterface.h"

#include "frieze/config/FriseConfig.h"
#include "render/GFXMaterialShader_Template.h"
#include "world/Actor_Template.h"

namespace TYG
{
    // The data templates of the engine managers and configurations, into "classTemplate", each
    // under the class id of its name, in their fixed order.
    void GameInterface::registerTemplateClasses()
    {
        ObjectFactory& factory = *getFactory(kClassTemplate);
        factory.RegisterObject<Actor_Template>(Actor_Template::GetClassCRCStatic());
        factory.RegisterObject<FriseConfig>(FriseConfig::GetClassCRCStatic());
        factory.RegisterObject<GFXMaterialShader_Template>(GFXMaterialShader_Template::GetClassCRCStatic());
    }
}
