#include "world/ActorComponent.h"

#include "core/object/ActorRef.h"
#include "core/serialize/CSerializerObject.h"
#include "events/Event.h"
#include "world/Actor.h"
#include "world/ObjectPath.h"
#include "world/Scene.h"
#include "world/World.h"
#include "world/WorldManager.h"

namespace TYG
{
    namespace
    {
        IEventForwarder* g_eventForwarder = nullptr; // not owned; installed by the application
    }

    void ActorComponent::onEvent(Event* event)
    {
        if (event != nullptr && event->isForwardable() && g_eventForwarder != nullptr)
            g_eventForwarder->forward(this, event);
    }

    World* ActorComponent::getWorld() const
    {
        return m_actor != nullptr ? m_actor->getWorld() : nullptr;
    }

    BaseObject* ActorComponent::getObjectFromPath(const ObjectPath& path) const
    {
        return SceneObjectPathUtils::getObjectFromPath(m_actor, path);
    }

    void DefaultEventForwarder::forward(ActorComponent* component, Event* event)
    {
        if (component != nullptr)
            component->onForwardedEvent(event, false);
    }

    IEventForwarder* getEventForwarder()
    {
        return g_eventForwarder;
    }

    void setEventForwarder(IEventForwarder* forwarder)
    {
        g_eventForwarder = forwarder;
    }

    void serializeActorRefById(CSerializerObject* serializer, uint32_t flags, ActorRef& ref)
    {
        if (flags & CSerializerObject::kFlagLoad)
        {
            uint32_t identityId = 0;
            serializer->serializeU32(nullptr, identityId);
            if (identityId == 0)
            {
                ref.invalidate();
                return;
            }
            WorldManager* manager = WorldManager::getptr();
            if (manager == nullptr)
                return;
            // The loader may not walk the live worlds: the main thread looks up when it
            // finishes the load.
            if (WorldManager::isOffMainThread())
                manager->deferActorRefById(&ref, identityId);
            else if (Actor* actor = manager->findActorByIdentity(identityId))
                ref = actor->getRef();
            return;
        }
        BaseObject* object = ref.getObject();
        uint32_t identityId = 0;
        if (object != nullptr && object->getObjectType() == BaseObject::eActor)
            identityId = static_cast<Pickable*>(object)->getIdentityId();
        serializer->serializeU32(nullptr, identityId);
    }
}
