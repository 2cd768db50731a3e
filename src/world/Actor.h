#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/math/Vec3d.h"
#include "core/memory/MemoryId.h"
#include "core/object/ActorRef.h"
#include "world/ActorEventRegistry.h"
#include "world/Actor_Template.h"
#include "world/Bind.h"
#include "world/Fwd.h"
#include "world/Pickable.h"

#include <cstddef>
#include <cstdint>

namespace TYG
{
    class ActorComponent;

    /// What an actor's components answer to the actor's queryComponents.
    struct ActorQueryRecord
    {
        Vec3d m_pos; // the actor writes its position before the components see the record
    };

    /// One actor's record through a world reset.
    struct ActorHotReload
    {
        enum Flags : uint8_t
        {
            kWasEnabled = 0x01,
            kCallerBit1 = 0x02,
            kSkipLoadReset = 0x04, // the caller runs onLoadReset itself
        };

        Actor* m_actor = nullptr; // not owned
        uint8_t m_flags = 0;
        vector<ObjectRef, MemoryId::ID_VECTOR> m_children; // bound children before the reset
    };

    /// A pickable built from an ordered list of components and a data template. It owns its
    /// components, forwards every lifecycle call to them in list order, updates them with its
    /// own time factor, keeps the per-actor event registrations and its binds.
    class Actor : public Pickable
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(Actor, Pickable)

    public:
        using ComponentList = vector<ActorComponent*, MemoryId::ID_VECTOR>;
        using RegisteredEvent = ActorEventRegistry::RegisteredEvent;

        enum ActorStateBits : uint8_t
        {
            kTransferEventsToChildren = 0x02,
            kComponentsActive = 0x04,
            kComponentsSceneActive = 0x08,
            kComponentsLoaded = 0x10,    // their onActorLoaded ran
            kComponentsFinalized = 0x20, // their onFinalizeLoad ran
        };

        static constexpr uint32_t kNoComponent = 0xFFFFFFFFu;
        static constexpr float kMinTimeFactor = 0.01f;

        Actor();
        ~Actor() override;

        // Every actor comes from the actors' pool, whatever id the caller names.
        static void* operator new(std::size_t size, MemoryId::TYG_ALLOCATOR_IDS id) noexcept;
        static void* operator new(std::size_t size) noexcept { return operator new(size, MemoryId::ID_NEW); }
        static void operator delete(void* block, MemoryId::TYG_ALLOCATOR_IDS id) noexcept;
        static void operator delete(void* block) noexcept;
        // Placement creation into a serializer's preallocated block.
        static void* operator new(std::size_t size, void* buffer) noexcept;
        static void operator delete(void* block, void* buffer) noexcept;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
        void SerializePersistent(CSerializerObject* serializer, uint32_t flags) override;

        // ---------------------------------------------------------------- lifecycle
        void requestDestruction() override;
        void onLoaded(uint32_t hotReloadKind) override;
        void onFinalizeLoad(bool hotReload) override;
        void unloadResources(bool hotReload) override;
        void onDestroy(bool hotReload) override;
        void update(float dt) override;
        void prefetchForUpdate(uint32_t stage) const override;
        void postUpdate() override;
        void batchPrimitives(const ViewVector& views) override;
        void batchPrimitives2D(const ViewVector& views) override;
        void onSceneActive() override;
        void onSceneInactive() override;
        void onBecomeActive() override;
        void onBecomeInactive() override;
        bool startsPaused() const override;
        Actor_Template* requestTemplate(const Path& path) override;
        void acquireTemplate() override;
        void onResourceLoaded() override;
        void onResourceUnloaded() override;
        void onPosChanged(const Vec3d& oldPos) override;
        void onDepthChanged(float oldZ) override;
        void onPosAngleChanged(const Vec3d& oldPos, float oldAngle) override;
        void onScaleChanged(const Vec2d& oldScale) override;
        void onFlipChanged() override;

        virtual void onCheckpointLoaded();
        virtual void onCheckpointReload();
        virtual void notifyComponentsValue(uint64_t value);
        virtual void queryComponents(ActorQueryRecord* record);
        /// Rewinds the lifecycle, re-reads the registration-time state and reloads (unless the
        /// record says the caller does).
        virtual void onReload(ActorHotReload& record, uint32_t hotReloadKind);
        virtual void notifyComponents(void* argument);

        // ---------------------------------------------------------------- snapshots
        /// Writes the checkpoint archive (flags 8) of this actor's actors-manager entry.
        void storeSnapshot() override;
        /// Reads the checkpoint archive (flags 4) when there is one; then always grows the
        /// bounds by the children's and runs onCheckpointLoaded.
        void restoreSnapshot();
        void reregisterInActorsManager() override;
        static void fillReloadRecord(Actor* actor, ActorHotReload& record, bool skipLoadReset, bool callerBit1);

        // ---------------------------------------------------------------- components
        const ComponentList& GetAllComponents() const { return m_components; }
        /// Appends an owned component; the template match of onLoaded puts it in its place.
        void addComponent(ActorComponent* component);

        /// First component, in list order, that is a T or derives from it; null if none.
        template <class T>
        T* GetComponent() const
        {
            return static_cast<T*>(getComponentByClassCRC(T::GetClassCRCStatic()));
        }
        /// Index of the component GetComponent<T> gives; kNoComponent when none.
        template <class T>
        uint32_t GetComponentOrder() const
        {
            return getComponentOrderByClassCRC(T::GetClassCRCStatic());
        }
        ActorComponent* getComponentByClassCRC(uint32_t classCRC) const;
        uint32_t getComponentOrderByClassCRC(uint32_t classCRC) const;

        const ComponentList& getUpdateComponents() const { return m_updateComponents; }
        const ComponentList& getDrawComponents() const { return m_drawComponents; }
        const ComponentList& getDraw2DComponents() const { return m_draw2DComponents; }

        Actor_Template* getTemplate() const
        {
            TemplatePickable* actorTemplate = Pickable::getTemplate();
            return actorTemplate != nullptr ? actorTemplate->DynamicCast<Actor_Template>(Actor_Template::GetClassCRCStatic())
                                            : nullptr;
        }
        void resetComponents();
        /// Sets position then angle, then resets every component but the excluded one (may be null).
        void teleportTo(const Vec3d& pos, float angle, ActorComponent* excluded);
        /// The position moved back by the radius across the facing direction, at the actor's depth.
        Vec3d getRadiusOffsetPos() const;

        uint8_t getActorStateBits() const { return m_actorState; }
        float getRadius() const { return m_radius; }
        void setRadius(float radius) { m_radius = radius; }
        float getTimeFactor() const { return m_timeFactor; }
        /// Never below kMinTimeFactor.
        void setTimeFactor(float factor) { m_timeFactor = factor > kMinTimeFactor ? factor : kMinTimeFactor; }

        // ---------------------------------------------------------------- binds
        /// The bind in force; null when unbound.
        Bind* getParentBind() const { return m_parentBind; }
        /// The bind read with the actor's data; owned.
        Bind* getDataBind() const { return m_dataBind; }
        /// Takes ownership: the data bind this actor reads and writes with its data.
        void setDataBind(Bind* bind);
        BindHandler& getChildrenBindHandler() { return m_childrenBindHandler; }
        const BindHandler& getChildrenBindHandler() const { return m_childrenBindHandler; }
        /// Invalid when unbound or not listed by a parent.
        ActorRef getParent() const;
        /// The data bind comes into force; this actor joins the parent its path names and its
        /// children are put back at their initial transform.
        void bindOnLoad(uint32_t hotReloadKind);
        /// Unbinds first; takes ownership of the bind (as the data bind too when asData). Null
        /// leaves the actor unbound.
        void bindToParent(Bind* bind, bool asData);
        /// Leaves the parent's children and destroys the bind in force.
        void unbindFromParent();
        /// Every child, or only those bound at run time.
        void unbindChildren(bool onlyRuntime);
        /// A bind made now from the current placement (run time when runtime; never saved then).
        /// Nothing when the parent is null or gives no anchor.
        void createParentBind(bool runtime, Actor* parent, uint32_t type, uint32_t typeData, bool useParentFlip,
                              bool useParentScale, bool removeWithParent);
        /// The parent places this actor again (no recursion).
        void updateFromParent();
        /// The children follow this actor; storeInitial also keeps their placement as initial.
        void updateChildren(bool storeInitial);
        Vec3d computeWorldInitialPos(bool current) const;
        float computeWorldInitialAngle(bool current) const;
        /// Bound: the initial position offset for that world position; unbound: the pickable's.
        void setWorldInitialPosBound(const Vec3d& pos, bool current);
        /// Keeps the bind's offset consistent with the new position.
        void setPosUpdatingBind(const Vec3d& pos);
        void setAngleUpdatingBind(float angle);
        /// Bound: the bind's offsets; unbound: the pickable's local setters.
        void setLocalPos(const Vec3d& pos);
        void setLocal2DPos(const Vec2d& pos);
        void setLocalAngle(float angle);
        Vec3d getLocalInitialPos() const;
        float getLocalInitialAngle() const;
        void getWorldInitialTransform(Vec3d& pos, float& angle, bool& flip, Vec2d& scale) const override;
        void getParentTransform(Vec3d& pos, float& angle, bool& flip, Vec2d& scale) const override;
        /// A bind made on a worker thread to a parent the main thread runs waits for onFinalizeLoad.
        bool isParentAddPending() const { return m_parentAddPending; }

        // ---------------------------------------------------------------- events
        /// Registers the listener for the event class and, through it, its derived classes.
        /// Nothing happens when the "Event" factory does not know the class.
        void registerEvent(uint32_t eventClassId, IEventListener* listener);
        void unregisterEvent(uint32_t eventClassId, IEventListener* listener);
        bool isEventRegistered(uint32_t eventClassId, IEventListener* listener) const;
        /// The pickable's handling, then (unless destruction was requested) the built-in
        /// handling, the listeners and the transfer to linked children.
        void onEvent(Event* event) override;
        /// Drops every entry; called on destruction once components took their listeners out.
        void clearRegisteredEvents() { m_eventRegistry.clear(); }
        const ActorEventRegistry& getEventRegistry() const { return m_eventRegistry; }

    private:
        bool hasActorBit(uint8_t bit) const { return (m_actorState & bit) != 0; }
        void setActorBit(uint8_t bit, bool on) { m_actorState = on ? (m_actorState | bit) : (m_actorState & ~bit); }

        void destroyComponent(ActorComponent* component);
        void destroyBind(Bind* bind);
        void matchComponentsToTemplate(const Actor_Template& actorTemplate);
        void attachComponents();
        void loadComponents(uint32_t hotReloadKind);
        void rebuildComponentLists();
        void clearComponents();
        void removeListenerEverywhere(IEventListener* listener);
        /// The parent the bind in force names, when it resolves to an actor.
        Actor* resolveParent() const;
        /// Position and angle from the bind's initial offsets on the parent's current (or initial)
        /// anchor; false when unbound, the parent is gone or it has no anchor.
        bool computeBoundInitialTransform(bool current, Vec3d& pos, float& angle) const;
        /// The holder's current frame, else the world's for a 3D object; false when there is none.
        bool getInitialParentFrame(Vec3d& pos, float& angle, bool& flip, Vec2d& scale) const;

        // What update reads first, then what draw reads: next to each other so that a frame
        // loads few lines of each actor.
        ComponentList m_updateComponents; // not owning
        BindHandler m_childrenBindHandler;
        float m_timeFactor = 1.0f;
        float m_radius = 0.0f;
        ComponentList m_drawComponents;   // not owning
        ComponentList m_components;       // owned; template order after loading
        ComponentList m_draw2DComponents; // not owning: needsDraw false, needsDraw2D true
        ComponentList m_createdComponents; // loaded in place only: the components allocated outside the block
        ActorEventRegistry m_eventRegistry;
        uint8_t m_actorState = 0;
        Bind* m_dataBind = nullptr;   // owned
        Bind* m_parentBind = nullptr; // the data bind after loading, or a run-time bind (then owned here)
        bool m_parentAddPending = false; // see isParentAddPending
    };
}
