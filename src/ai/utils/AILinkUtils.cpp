#include "ai/utils/AILinkUtils.h"

#include "animation/AnimGameplayEvent.h"
#include "animation/AnimatedComponent.h"
#include "camera/CameraControllerManager.h"
#include "core/math/AABB.h"
#include "core/memory/Memory.h"
#include "core/object/LinkManager.h"
#include "core/string/String8.h"
#include "events/Event.h"
#include "events/EventGeneric.h"
#include "events/EventShow.h"
#include "events/EventStickOnPolyline.h"
#include "events/EventTrigger.h"
#include "frieze/Frise.h"
#include "gameplay/GenericDetectorComponent.h"
#include "gameplay/LinkComponent.h"
#include "gameplay/PrefetchTargetComponent.h"
#include "render/GraphicComponent.h"
#include "world/Bind.h"
#include "world/ObjectPath.h"
#include "world/Pickable.h"
#include "world/Scene.h"
#include "world/SubSceneActor.h"
#include "world/WorldManager.h"
#include "world/WorldUpdate.h"
#include "world/WorldUpdateElement.h"

namespace TYG
{
    namespace
    {
        Pickable* asPickable(BaseObject* object)
        {
            return object != nullptr ? object->DynamicCast<Pickable>(Pickable::GetClassCRCStatic()) : nullptr;
        }

        Actor* asActor(BaseObject* object)
        {
            return object != nullptr ? object->DynamicCast<Actor>(Actor::GetClassCRCStatic()) : nullptr;
        }

        template <class T>
        const T* asEvent(const Event* event)
        {
            return event->DynamicCast<T>(T::GetClassCRCStatic());
        }
    }

    Actor* getActorFromObjectRef(const ObjectRef& ref) { return asActor(ref.getObject()); }

    namespace AIUtils
    {
        // ---- LinkIterator

        LinkIterator::LinkIterator(LinkComponent* component, bool) : linkComponent(component)
        {
            childCount = component != nullptr ? component->getChildren().size() : 0;
        }

        void LinkIterator::reset()
        {
            index = 0;
            if (linkComponent != nullptr)
                childCount = linkComponent->getChildren().size();
        }

        uint32_t LinkIterator::liveCount() const
        {
            if (linkComponent == nullptr)
                return 0;
            const uint32_t live = linkComponent->getChildren().size();
            return live < childCount ? live : childCount;
        }

        BaseObject* LinkIterator::next(const StringID* tag, bool actorsOnly)
        {
            // The list is indexed afresh at every step: the caller may hand each object an
            // event whose receiver drops or adds links, which can reallocate the list.
            while (index < liveCount())
            {
                const ChildEntry& entry = linkComponent->getChildren()[index];
                ++index;
                if (tag != nullptr && !entry.hasTag(*tag))
                    continue;
                BaseObject* object = linkComponent->resolveChild(entry.getPath());
                if (object == nullptr)
                    continue;
                if (actorsOnly && object->getObjectType() != BaseObject::eActor)
                    continue;
                return object;
            }
            return nullptr;
        }

        BaseObject* LinkIterator::getNextActor() { return next(nullptr, true); }
        BaseObject* LinkIterator::getNextActorWithTag(const StringID& tag) { return next(&tag, true); }
        BaseObject* LinkIterator::getNextObjectWithTag(const StringID& tag) { return next(&tag, false); }
        BaseObject* LinkIterator::getNextObject() { return next(nullptr, false); }

        ChildEntry* LinkIterator::getCurrentChildEntry() const
        {
            if (linkComponent == nullptr || index == 0 || index > linkComponent->getChildren().size())
                return nullptr;
            // The list is only handed out const; the entry belongs to a component the caller holds.
            return const_cast<ChildEntry*>(&linkComponent->getChildren()[index - 1]);
        }

        // ---- ActorBindIterator

        ActorBindIterator::ActorBindIterator(Actor* parent, bool) : actor(parent)
        {
            childrenCount = parent != nullptr ? parent->getChildrenBindHandler().getChildren().size() : 0;
        }

        Actor* ActorBindIterator::getNext()
        {
            if (actor == nullptr)
                return nullptr;
            // A child that unbinds while it is handled shrinks the list (the last child takes its
            // place), so the end is read at every step rather than trusted from the start.
            const BindHandler::ChildList& children = actor->getChildrenBindHandler().getChildren();
            while (index < childrenCount && index < children.size())
            {
                const ObjectRef ref = children[index];
                ++index;
                if (Actor* child = getActorFromObjectRef(ref))
                    return child;
            }
            return nullptr;
        }

        // ---- links and binds

        Actor* getLinkedChildActor(Actor* actor, uint32_t index)
        {
            LinkComponent* link = actor != nullptr ? actor->GetComponent<LinkComponent>() : nullptr;
            if (link == nullptr || index >= link->getChildren().size())
                return nullptr;
            return asActor(SceneObjectPathUtils::getObjectFromPath(actor, link->getChildren()[index].getPath()));
        }

        void sendEventToBoundChildren(Actor* actor, Event* event)
        {
            if (event == nullptr)
                return;
            ActorBindIterator it(actor, false);
            while (Actor* child = it.getNext())
                child->onEvent(event);
        }

        void bindActor(Actor* child, BaseObject* parent, int32_t bindType, uint32_t bindTypeData, bool flagA,
                       bool flagB, bool flagC)
        {
            if (child == nullptr || parent == nullptr)
                return;
            Bind* bind = new (MemoryId::ID_STIMS) Bind(); // small run-time records share id 18
            bind->m_isRuntime = true;
            bind->m_type = static_cast<Bind::Type>(bindType);
            bind->m_typeData = bindTypeData;
            bind->m_useParentScale = flagA;
            bind->m_useParentFlip = flagB;
            bind->m_removeWithParent = flagC;
            buildRelativeObjectPath(child, parent, bind->m_parentPath);
            child->bindToParent(bind, false);
        }

        // ---- world update

        namespace
        {
            WorldUpdate* worldUpdate()
            {
                WorldManager* manager = WorldManager::getptr();
                return manager != nullptr ? &manager->getWorldUpdate() : nullptr;
            }

            WorldUpdateElement* elementOf(const Pickable* pickable)
            {
                return pickable != nullptr ? pickable->getWorldUpdateElement() : nullptr;
            }
        }

        void bindUpdate(Pickable* parent, Pickable* child)
        {
            WorldUpdateElement* parentElement = elementOf(parent);
            WorldUpdateElement* childElement = elementOf(child);
            WorldUpdate* update = worldUpdate();
            if (parentElement != nullptr && childElement != nullptr && update != nullptr)
                update->attachChildElement(parentElement, childElement);
        }

        void bindUpdateToRef(Pickable* parent, const ObjectRef& childRef)
        {
            bindUpdate(parent, asPickable(childRef.getObject()));
        }

        void unbindUpdate(Pickable* parent, Pickable* child)
        {
            WorldUpdateElement* parentElement = elementOf(parent);
            WorldUpdateElement* childElement = elementOf(child);
            WorldUpdate* update = worldUpdate();
            if (parentElement != nullptr && childElement != nullptr && update != nullptr)
                update->detachChildElement(parentElement, childElement);
        }

        void unbindUpdateFromRef(Pickable* parent, const ObjectRef& childRef)
        {
            unbindUpdate(parent, asPickable(childRef.getObject()));
        }

        bool isUpdateBound(Pickable* parent, Pickable* child)
        {
            WorldUpdateElement* parentElement = elementOf(parent);
            WorldUpdateElement* childElement = elementOf(child);
            WorldUpdate* update = worldUpdate();
            return parentElement != nullptr && childElement != nullptr && update != nullptr &&
                   update->hasDescendant(parentElement, childElement);
        }

        void setAlwaysActive(Pickable* pickable, bool alwaysActive)
        {
            WorldUpdate::setPickableAlwaysActive(pickable, alwaysActive);
        }

        bool isAlwaysActive(Pickable* pickable)
        {
            const WorldUpdateElement* element = elementOf(pickable);
            return element != nullptr && element->isAlwaysActive();
        }

        // ---- objects

        void disableOrDestroy(Pickable* pickable)
        {
            if (pickable == nullptr)
                return;
            if (pickable->isSerializable())
                pickable->disable();
            else
                pickable->requestDestruction();
        }

        Pickable* findPickableByName(Scene* scene, const String8& name)
        {
            if (scene == nullptr)
                return nullptr;
            if (Pickable* found = scene->getObjectByUserFriendly(name))
                return found;
            for (Pickable* pickable : scene->getPickableList())
            {
                SubSceneActor* holder =
                    pickable != nullptr ? pickable->DynamicCast<SubSceneActor>(SubSceneActor::GetClassCRCStatic()) : nullptr;
                if (holder == nullptr)
                    continue;
                if (Pickable* found = findPickableInSubScene(holder, name))
                    return found;
            }
            return nullptr;
        }

        Pickable* findPickableInSubScene(SubSceneActor* holder, const String8& name)
        {
            return holder != nullptr ? findPickableByName(holder->getSubScene(), name) : nullptr;
        }

        float getSubSceneHolderDepth(Pickable* pickable)
        {
            Scene* scene = pickable != nullptr ? pickable->getScene() : nullptr;
            SubSceneActor* holder = scene != nullptr ? scene->getSubSceneActorHolder() : nullptr;
            return holder != nullptr ? holder->getPos().z() : 0.0f;
        }

        void growAABBWithLinkedChildren(LinkComponent* component)
        {
            Actor* actor = component != nullptr ? component->GetActor() : nullptr;
            if (actor == nullptr)
                return;
            AABB box(actor->get2DPos());
            const LinkComponent::ChildList& children = component->getChildren();
            for (uint32_t i = 0; i < children.size(); ++i)
            {
                if (Pickable* child = asPickable(component->resolveChild(children[i].getPath())))
                    box.grow(child->getAABB());
            }
            actor->growAABB(box);
        }

        // ---- events and display

        bool matchEvent(const Event* reference, const Event* received)
        {
            if (reference == nullptr || received == nullptr)
                return false;
            if (!received->IsClassCRC(reference->GetObjectClassCRC()))
                return false;
            if (const EventTrigger* trigger = asEvent<EventTrigger>(reference))
            {
                const EventTrigger* other = asEvent<EventTrigger>(received);
                return other != nullptr && other->getActivated() == trigger->getActivated();
            }
            if (const EventGeneric* generic = asEvent<EventGeneric>(reference))
            {
                const EventGeneric* other = asEvent<EventGeneric>(received);
                return other != nullptr && other->getId() == generic->getId();
            }
            if (const EventStickOnPolyline* stick = asEvent<EventStickOnPolyline>(reference))
            {
                const EventStickOnPolyline* other = asEvent<EventStickOnPolyline>(received);
                return other != nullptr && other->isSticked() == stick->isSticked();
            }
            if (const AnimGameplayEvent* marker = asEvent<AnimGameplayEvent>(reference))
            {
                const AnimGameplayEvent* other = asEvent<AnimGameplayEvent>(received);
                return other != nullptr && other->getName() == marker->getName();
            }
            return true;
        }

        void sendShowEvent(BaseObject* object, float alpha)
        {
            Pickable* pickable = asPickable(object);
            if (pickable == nullptr)
                return;
            EventShow show(alpha, 0.0f);
            pickable->onEvent(&show);
        }

        float getDistanceFadeAlpha(bool fadeIn, float distance, float speed, float time, float fadeTime)
        {
            // A still front reaches only the centre; a zero fade time makes the fade a step.
            float arrival = 0.0f;
            if (speed > 0.0f)
                arrival = distance / speed;
            else if (distance > 0.0f)
                return fadeIn ? 0.0f : 1.0f;
            const float sinceArrival = time - arrival;
            float ratio = 0.0f;
            if (fadeTime > 0.0f)
                ratio = sinceArrival / fadeTime;
            else
                ratio = sinceArrival >= 0.0f ? 1.0f : 0.0f;
            ratio = ratio < 0.0f ? 0.0f : (ratio > 1.0f ? 1.0f : ratio);
            return fadeIn ? ratio : 1.0f - ratio;
        }

        bool transferDetectLinks(BaseObject* from, BaseObject* to)
        {
            bool transferred = false;
            LinkManager* links = LinkManager::get();
            if (from == nullptr || links == nullptr)
                return false;
            const ObjectRefLinkTable::RefList* parents = links->getParents(from->getRef());
            if (parents == nullptr)
                return false;
            const StringID detect("Detect");
            for (const ObjectRef& parentRef : *parents)
            {
                Actor* parent = getActorFromObjectRef(parentRef);
                GenericDetectorComponent* detector =
                    parent != nullptr ? parent->GetComponent<GenericDetectorComponent>() : nullptr;
                LinkComponent* link = parent != nullptr ? parent->GetComponent<LinkComponent>() : nullptr;
                if (detector == nullptr || link == nullptr)
                    continue;
                const LinkComponent::ChildList& children = link->getChildren();
                for (uint32_t i = 0; i < children.size(); ++i)
                {
                    if (link->resolveChild(children[i].getPath()) != from || !children[i].hasTag(detect))
                        continue;
                    transferred = true;
                    // The old entry stays: the object it names may come back.
                    ObjectPath path;
                    if (to != nullptr && buildRelativeObjectPath(parent, to, path))
                    {
                        if (ChildEntry* entry = link->addChild(path))
                            entry->addTagValue(TagValue{detect, String8("0")});
                        detector->refreshDetectedActors();
                    }
                    break;
                }
            }
            return transferred;
        }

        void getCameraFrameData(Pickable* pickable, AABB3d& outBox, float& outDistance, float& outFov)
        {
            if (pickable == nullptr)
                return;
            Actor* actor = asActor(pickable);
            if (PrefetchTargetComponent* prefetch = actor != nullptr ? actor->GetComponent<PrefetchTargetComponent>()
                                                                     : nullptr)
            {
                outBox = prefetch->getAABB3d();
                outDistance = 0.0f;
                outFov = 0.7853982f;
                return;
            }
            outBox = pickable->getAABB3d();
            CameraControllerManager* manager = CameraControllerManager::getManagerFromId(1);
            if (manager == nullptr)
                return;
            CamData data = manager->getCamData();
            data.pos = pickable->getPos();
            manager->applyModifierToPosition(data.pos, true);
            outDistance = data.distance;
            outFov = data.fov;
        }

        bool isAnimFinished(AnimLightComponent* light, AnimatedComponent* animated)
        {
            if (animated != nullptr)
                return animated->isMainNodeFinished();
            return light != nullptr && light->isAnimFinished();
        }

        bool changeSubAnimBank(AnimLightComponent* light, const StringID& bankId)
        {
            if (light == nullptr || !bankId.isValid())
                return false;
            SubAnimSet* set = light->getSubAnimSet();
            set->clearBankIdChange();
            set->addBankIdChange(bankId);
            return set->bankChanged();
        }

        bool fadeByDistance(BaseObject* object, bool fadeIn, const Vec2d& center, float speed, float time,
                            float fadeTime)
        {
            if (object == nullptr)
                return true;
            const float finalAlpha = fadeIn ? 1.0f : 0.0f;
            auto alphaAt = [&](const Vec2d& pos) {
                return getDistanceFadeAlpha(fadeIn, (pos - center).norm(), speed, time, fadeTime);
            };
            if (SubSceneActor* holder = object->DynamicCast<SubSceneActor>(SubSceneActor::GetClassCRCStatic()))
            {
                // The holder's own graphics stay as they are; its scene's content carries the fade.
                Scene* scene = holder->getSubScene();
                if (scene == nullptr)
                    return true;
                bool allDone = true;
                for (Pickable* pickable : scene->getPickableList())
                {
                    if (!fadeByDistance(pickable, fadeIn, center, speed, time, fadeTime))
                        allDone = false;
                }
                return allDone;
            }
            if (Actor* actor = asActor(object))
            {
                GraphicComponent* graphic = actor->GetComponent<GraphicComponent>();
                if (graphic == nullptr)
                    return true;
                const float alpha = alphaAt(actor->get2DPos());
                graphic->setAlpha(alpha);
                return alpha == finalAlpha;
            }
            if (Frise* frieze = object->DynamicCast<Frise>(Frise::GetClassCRCStatic()))
            {
                const float alpha = alphaAt(frieze->get2DPos());
                frieze->setAlpha(alpha);
                return alpha == finalAlpha;
            }
            return true;
        }
    }
}
