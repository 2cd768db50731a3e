#include "registration/GameInterface.h"

#include "animation/AnimLightComponent_Template.h"
#include "animation/RenderSimpleAnimComponent.h"
#include "gameplay/CameraSubjectComponent.h"
#include "gameplay/CustomCameraRangeComponent.h"
#include "gameplay/LinkComponent.h"
#include "gameplay/VirtualLinkComponent.h"
#include "gameplay/WaypointComponent.h"
#include "gameplay/curves/BezierCurveComponent.h"
#include "gameplay/curves/BezierCurveRendererComponent.h"
// Fog, reflection and colour data components.
#include "render/colorComputerComponent.h"
#include "world/SpawnManagerComponent.h"

namespace TYG
{
    // The engine's component templates, into "components" after the graphic ones, each under
    // the class id of its name, in their fixed order.
    void GameInterface::registerComponentTemplateObjects()
    {
        ObjectFactory& factory = *getComponentsFactory();
        // The animation component templates lead the list.
        factory.RegisterObject<AnimLightComponent_Template>(AnimLightComponent_Template::GetClassCRCStatic());
        factory.RegisterObject<RenderSimpleAnimComponent_Template>(RenderSimpleAnimComponent_Template::GetClassCRCStatic());
        factory.RegisterObject<WaypointComponent_Template>(WaypointComponent_Template::GetClassCRCStatic());
        factory.RegisterObject<LinkComponent_Template>(LinkComponent_Template::GetClassCRCStatic());
        factory.RegisterObject<SpawnManagerComponent_Template>(SpawnManagerComponent_Template::GetClassCRCStatic());
        factory.RegisterObject<VirtualLinkComponent_Template>(VirtualLinkComponent_Template::GetClassCRCStatic());
        factory.RegisterObject<colorComputerComponent_Template>(colorComputerComponent_Template::GetClassCRCStatic());
        factory.RegisterObject<CameraSubjectComponent_Template>(CameraSubjectComponent_Template::GetClassCRCStatic());
        factory.RegisterObject<BezierCurveComponent_Template>(BezierCurveComponent_Template::GetClassCRCStatic());
        factory.RegisterObject<BezierCurveRendererComponent_Template>(
            BezierCurveRendererComponent_Template::GetClassCRCStatic());
        factory.RegisterObject<CustomCameraRangeComponent_Template>(
            CustomCameraRangeComponent_Template::GetClassCRCStatic());
    }
}
