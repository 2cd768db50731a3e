#include "registration/GameInterface.h"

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
#include "ui/UIComponent.h"
#include "world/SpawnManagerComponent.h"

namespace TYG
{
    // The engine's runtime components, into "ActorComponents" after the graphic ones, each
    // under the class id of its name, in their fixed order.
    void GameInterface::registerActorComponentObjects()
    {
        ObjectFactory& factory = *getActorComponentsFactory();
        factory.RegisterObject<RenderSimpleAnimComponent>(RenderSimpleAnimComponent::GetClassCRCStatic());
        factory.RegisterObject<WaypointComponent>(WaypointComponent::GetClassCRCStatic());
        factory.RegisterObject<colorComputerComponent>(colorComputerComponent::GetClassCRCStatic());
        factory.RegisterObject<LinkComponent>(LinkComponent::GetClassCRCStatic());
        factory.RegisterObject<VirtualLinkComponent>(VirtualLinkComponent::GetClassCRCStatic());
        factory.RegisterObject<BezierCurveComponent>(BezierCurveComponent::GetClassCRCStatic());
        factory.RegisterObject<BezierCurveRendererComponent>(BezierCurveRendererComponent::GetClassCRCStatic());
        factory.RegisterObject<SpawnManagerComponent>(SpawnManagerComponent::GetClassCRCStatic());
        factory.RegisterObject<UIComponent>(UIComponent::GetClassCRCStatic());
        factory.RegisterObject<CameraSubjectComponent>(CameraSubjectComponent::GetClassCRCStatic());
        factory.RegisterObject<CustomCameraRangeComponent>(CustomCameraRangeComponent::GetClassCRCStatic());
    }
}
