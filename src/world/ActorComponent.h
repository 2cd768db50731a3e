#pragma once

#include "core/object/IRTTIObject.h"
#include "events/IEventListener.h"
#include "render/Fwd.h"
#include "world/Fwd.h"

#include <cstdint>

namespace TYG
{
    class ActorComponent_Template;
    class ActorRef;
    class Event;
    class Vec2d;
    class Vec3d;
    struct ActorQueryRecord;

    /// Base of every behaviour an actor carries. The actor sends it, in component order, every
    /// lifecycle notification, the update, the draw batching and the events it registered for.
    /// Listener lists hold the IEventListener part's address, not the component's.
    class ActorComponent : public IRTTIObject, public IEventListener
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI_ABSTRACT(ActorComponent, IRTTIObject)

        ActorComponent() = default;
        ~ActorComponent() override = default;
        ActorComponent(const ActorComponent&) = delete;
        ActorComponent& operator=(const ActorComponent&) = delete;

        // The base holds no data: concrete components write their fields in SerializeImpl.
        void SerializeImpl(CSerializerObject* /*serializer*/, uint32_t /*flags*/) override {}

        virtual bool needsUpdate() const = 0;
        virtual bool needsDraw() const = 0;
        virtual bool needsDraw2D() const = 0;
        virtual bool is2D() const { return needsDraw2D(); }
        virtual bool is2DNoScreenRatio() const = 0;
        /// True while an effect or sound instance still plays.
        virtual bool isEffectActive() const { return false; }
        virtual void onActorCustomNotify(void* /*arg*/) {}
        /// dt is already scaled by the actor's time factor.
        virtual void Update(float /*dt*/) {}
        virtual void onActorPostUpdate() {}
        virtual void batchPrimitives(const ViewVector& /*views*/) {}
        virtual void batchPrimitives2D(const ViewVector& /*views*/) {}
        virtual void reset() {}
        virtual void onSceneActive() {}
        virtual void onSceneInactive() {}
        /// Components register their events here.
        virtual void onActorLoaded(uint32_t /*hotReload*/) {}
        virtual void onFinalizeLoad() {}
        virtual void onUnloadResources(bool /*value*/) {}
        /// Restore or reset the state after a checkpoint load.
        virtual void onCheckpointLoaded() {}
        virtual void SerializePersistent(CSerializerObject* /*serializer*/, uint32_t /*flags*/) {}
        virtual void onCheckpointReload() { onCheckpointLoaded(); }
        virtual void onBecomeActive() {}
        virtual void onBecomeInactive() {}
        virtual void onDepthChanged(float /*oldZ*/, float /*newZ*/) {}
        virtual void onScaleChanged(const Vec2d& /*oldScale*/, const Vec2d& /*newScale*/) {}
        virtual void onFlipChanged() {}
        virtual void onPosChanged(const Vec3d& /*oldPos*/, const Vec3d& /*newPos*/) {}
        /// Sent before the actor deletes its components.
        virtual void onActorClearComponents() {}
        virtual bool isReadyForActor() const { return true; }
        virtual void onActorCustomValue(uint64_t /*value*/) {}
        /// The actor has written its position into the record already.
        virtual void onActorQuery(ActorQueryRecord* /*record*/) {}
        /// May move the world position computed for a bound actor before it is applied.
        virtual void adjustBoundPos(Vec3d* /*pos*/) {}
        /// Hands a forwardable event to the installed event forwarder. Overriders call this first.
        void onEvent(Event* event) override;
        virtual bool onForwardedEvent(Event* /*event*/, bool /*value*/) { return true; }
        virtual bool onForwardedQuery(void* /*query*/, bool /*value*/) { return true; }
        virtual void onResourceUnloaded() {}
        virtual void onResourceLoaded() {}
        virtual void onPostResourceLoaded() {}
        /// Overriders call the base first, then correct out-of-range data of their own.
        virtual void checkValidity(bool* valid) const
        {
            if (valid != nullptr)
                *valid = true;
        }
        virtual void setUpdateDisabled(bool disabled) { m_updateDisabled = disabled; }

        bool getUpdateDisabled() const { return m_updateDisabled; }
        Actor* GetActor() const { return m_actor; }
        void SetActor(Actor* actor) { m_actor = actor; }
        ActorComponent_Template* getTemplate() const { return m_template; }
        /// The template as T, or null when there is none or it is of another class. (Base only
        /// defers the lookup to where the template class is complete.)
        template <class T, class Base = ActorComponent_Template>
        const T* getTemplateAs() const
        {
            const Base* base = m_template;
            return base != nullptr ? base->template DynamicCast<T>(T::GetClassCRCStatic()) : nullptr;
        }
        void setTemplate(ActorComponent_Template* componentTemplate) { m_template = componentTemplate; }
        /// The world of the owner's scene; null without an owner or a scene.
        World* getWorld() const;
        /// The object the path names as seen from the owner (absolute paths from the loaded
        /// worlds); the found object's handle is cached in the path. Null when none.
        BaseObject* getObjectFromPath(const ObjectPath& path) const;

    private:
        Actor* m_actor = nullptr;                       // not owned: the owner
        ActorComponent_Template* m_template = nullptr;  // not owned: the actor template owns it
        bool m_updateDisabled = false;
    };

    /// Passes events on to components; one is installed by the application framework.
    class IEventForwarder
    {
    public:
        virtual ~IEventForwarder() = default;
        virtual void forward(ActorComponent* component, Event* event) = 0;
    };

    /// Hands the event to the component's onForwardedEvent.
    class DefaultEventForwarder : public IEventForwarder
    {
    public:
        void forward(ActorComponent* component, Event* event) override;
    };

    /// The installed forwarder, or null; not owned.
    IEventForwarder* getEventForwarder();
    void setEventForwarder(IEventForwarder* forwarder);

    /// Moves a link to an actor as the actor's identity id. Reading 0 invalidates the reference;
    /// an id no loaded actor carries leaves it as it was. Writing stores 0 for a dead link.
    void serializeActorRefById(CSerializerObject* serializer, uint32_t flags, ActorRef& ref);
}
