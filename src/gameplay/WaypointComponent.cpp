#include "gameplay/WaypointComponent.h"

#include "application/Singletons.h"
#include "core/memory/Memory.h"
#include "core/serialize/CSerializerObject.h"
#include "world/Actor.h"
#include "world/DepthRange.h"
#include "world/WaypointsManager.h"

namespace TYG
{
    namespace
    {
        WaypointsManager* waypointsManager()
        {
            Singletons* singletons = Singletons::get();
            return singletons != nullptr ? singletons->getWaypointsManager() : nullptr;
        }
    }

    WaypointComponent::~WaypointComponent()
    {
        Actor* actor = GetActor();
        WaypointsManager* manager = waypointsManager();
        if (m_registered && actor != nullptr && actor->isActive() && manager != nullptr)
            manager->unregisterWaypoint(actor->getRef());
    }

    void WaypointComponent::onBecomeActive()
    {
        if (m_registered)
            return;
        Actor* actor = GetActor();
        WaypointsManager* manager = waypointsManager();
        const auto* componentTemplate = static_cast<const WaypointComponent_Template*>(getTemplate());
        if (actor == nullptr || manager == nullptr || componentTemplate == nullptr)
            return;
        manager->registerWaypoint(actor->getRef(), componentTemplate->getID(), DepthRange(actor->getDepth()));
        m_registered = true;
    }

    void WaypointComponent::onBecomeInactive()
    {
        Actor* actor = GetActor();
        WaypointsManager* manager = waypointsManager();
        if (actor != nullptr && manager != nullptr)
            manager->unregisterWaypoint(actor->getRef());
        m_registered = false;
    }

    void WaypointComponent_Template::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->openBaseClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->closeBaseClass(SuperClass::GetClassNameStatic());
        serializer->SerializeField(nullptr, m_id, flags);
    }

    ActorComponent* WaypointComponent_Template::createComponent() const
    {
        return new (MemoryId::ID_COMPONENTS) WaypointComponent;
    }
}
