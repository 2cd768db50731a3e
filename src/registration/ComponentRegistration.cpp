#include "registration/ComponentRegistration.h"

#include "core/object/ObjectFactory.h"
#include "gameplay/LinkComponent.h"
#include "gameplay/VirtualLinkComponent.h"
#include "gameplay/WaypointComponent.h"
#include "world/SpawnManagerComponent.h"

namespace TYG
{
    namespace
    {
        template <class Component, class Template>
        void registerComponent(ObjectFactory& actorComponents, ObjectFactory& componentTemplates)
        {
            actorComponents.RegisterObject<Component>(Component::GetClassCRCStatic());
            componentTemplates.RegisterObject<Template>(Template::GetClassCRCStatic());
        }
    }

    void registerEngineComponents(ObjectFactory& actorComponents, ObjectFactory& componentTemplates)
    {
        registerComponent<SpawnManagerComponent, SpawnManagerComponent_Template>(actorComponents, componentTemplates);
        registerComponent<LinkComponent, LinkComponent_Template>(actorComponents, componentTemplates);
        registerComponent<WaypointComponent, WaypointComponent_Template>(actorComponents, componentTemplates);
        registerComponent<VirtualLinkComponent, VirtualLinkComponent_Template>(actorComponents, componentTemplates);
    }
}
