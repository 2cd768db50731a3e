#include "world/ActorComponent.h"

#include "core/object/ActorRef.h"
#include "core/serialize/CSerializerObject.h"
#include "events/Event.h"
#include "world/Actor.h"
#include "world/Scene.h"
#include "world/World.h"
#include "world/WorldManager.h"

namespace TYG
{
    namespace
    {
        IEventForwarder* g_eventForwarder = nullptr; // not owned; installed by the application

        Actor* findActorByIdentity(uint32_t identityId)
        {
            const WorldManager* manager = WorldManager::getptr();
            if (manager == nullptr)
                return nullptr;
            for (uint32_t w = 0; w < manager->getWorldCount(); ++w)
            {
                const World* world = manager->getWorldAt(w);
                if (world == nullptr)
                    continue;
                for (uint32_t s = 0; s < world->getSceneCount(); ++s)
                {
                    const Scene* scene = world->getSceneAt(s);
                    if (scene == nullptr)
                        continue;
                    const auto& pickables = scene->getPickableList();
                    for (uint32_t p = 0; p < pickables.size(); ++p)
                    {
                        Pickable* pickable = pickables[p];
                        if (pickable != nullptr && pickable->getObjectType() == BaseObject::eActor &&
                            pickable->getIdentityId() == identityId)
                            return static_cast<Actor*>(pickable);
                    }
                }
            }
            return nullptr;
        }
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
            if (Actor* actor = findActorByIdentity(identityId))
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
