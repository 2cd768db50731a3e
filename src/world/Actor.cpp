#include "world/Actor.h"

#include "application/Singletons.h"
#include "core/memory/Memory.h"
#include "core/serialize/ArchiveMemory.h"
#include "core/serialize/CSerializerObject.h"
#include "core/serialize/CSerializerObjectBinary.h"
#include "core/template/TemplateDatabase.h"
#include "core/thread/ThreadInfo.h"
#include "events/Event.h"
#include "events/EventDestroySpawned.h"
#include "events/EventPause.h"
#include "events/EventQueryPosition.h"
#include "events/EventTeleport.h"
#include "events/EventTimeFactor.h"
#include "gameplay/LinkComponent.h"
#include "world/ActorComponent.h"
#include "world/ActorsManager.h"
#include "world/Scene.h"
#include "world/World.h"
#include "world/SubSceneActor.h"
#include "world/WorldManager.h"
#include "world/WorldUpdate.h"
#include "world/WorldUpdateElement.h"

#include <cmath>

namespace TYG
{
    namespace
    {
        constexpr MemoryId::TYG_ALLOCATOR_IDS kActorMemoryId = static_cast<MemoryId::TYG_ALLOCATOR_IDS>(53);
        constexpr uint32_t kSerializeCheckpointWrite = 0x08;
        constexpr uint32_t kSerializeCheckpointRead = 0x04;
        constexpr float kMinEventTimeFactor = 0.00001f;

        Actor* asActor(BaseObject* object)
        {
            return object != nullptr ? object->DynamicCast<Actor>(Actor::GetClassCRCStatic()) : nullptr;
        }

        ActorsManager* actorsManager()
        {
            Singletons* singletons = Singletons::get();
            return singletons != nullptr ? singletons->getActorsManager() : nullptr;
        }

        BaseObject* resolveBindPath(const Actor* from, const ObjectPath& path)
        {
            return path.getIsAbsolute() ? resolveAbsoluteObjectPath(path) : resolveRelativeObjectPath(from, path);
        }

        template <class F>
        void forEach(const Actor::ComponentList& list, F&& call)
        {
            for (uint64_t i = 0; i < list.size(); ++i)
                if (ActorComponent* component = list[i])
                    call(component);
        }
    }

    Actor::Actor()
        : m_childrenBindHandler(this)
    {
        setObjectType(eActor);
    }

    Actor::~Actor()
    {
        for (uint64_t i = 0; i < m_components.size(); ++i)
            destroyComponent(m_components[i]);
        m_components.clear();
        if (m_parentBind != m_dataBind)
            destroyBind(m_parentBind);
        destroyBind(m_dataBind);
        m_parentBind = nullptr;
        m_dataBind = nullptr;
    }

    void* Actor::operator new(std::size_t size, MemoryId::TYG_ALLOCATOR_IDS) noexcept
    {
        return Memory::mallocCategory(size, kActorMemoryId);
    }

    void Actor::operator delete(void* block, MemoryId::TYG_ALLOCATOR_IDS) noexcept { Memory::free(block); }
    void Actor::operator delete(void* block) noexcept { Memory::free(block); }
    void* Actor::operator new(std::size_t, void* buffer) noexcept { return buffer; }
    void Actor::operator delete(void*, void*) noexcept {}

    void Actor::destroyComponent(ActorComponent* component)
    {
        if (component == nullptr)
            return;
        // Components read with an actor loaded in place live in the load buffer; only those
        // this actor created itself were allocated.
        bool allocated = !isLoadedInPlace();
        for (uint64_t i = 0; !allocated && i < m_createdComponents.size(); ++i)
        {
            if (m_createdComponents[i] == component)
            {
                allocated = true;
                m_createdComponents.removeAtUnordered(i);
            }
        }
        if (allocated)
            delete component;
        else
            component->~ActorComponent();
    }

    void Actor::destroyBind(Bind* bind)
    {
        if (bind == nullptr)
            return;
        if (isLoadedInPlace() && !bind->m_isRuntime)
            bind->~Bind();
        else
            delete bind;
    }

    // ---------------------------------------------------------------- serialization

    void Actor::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->openBaseClass(Pickable::GetClassNameStatic());
        Pickable::SerializeImpl(serializer, flags);
        serializer->closeBaseClass(Pickable::GetClassNameStatic());

        if ((flags & CSerializerObject::kFlagSave) != 0 && m_parentBind != nullptr && m_parentBind->m_isRuntime)
            unbindFromParent();

        if (serializer->isFlagged(flags, 0xC3u))
        {
            Path templatePath = getTemplatePath();
            serializer->serializePath(nullptr, templatePath);
            if (serializer->isReading())
                setTemplatePath(templatePath);
            if ((flags & 0x1800u) == 0)
            {
                // The bind read replaces the one in force: leave the parent first, so that
                // neither the parent's list nor the parent pointer outlives it.
                if (serializer->isReading() && m_parentBind != nullptr)
                    unbindFromParent();
                serializer->SerializeObject(nullptr, m_dataBind, flags);
            }
        }

        if (serializer->isFlagged(flags, 0x60CFu))
        {
            const bool reading = serializer->isReading();
            const uint64_t countBefore = m_components.size();
            vector<ActorComponent*, MemoryId::ID_VECTOR> before;
            if (reading)
                for (uint64_t i = 0; i < countBefore; ++i)
                    before.push_back(m_components[i]);
            serializer->Serialize(nullptr, m_components, getActorComponentsFactory(), flags);
            if (reading)
            {
                bool changed = before.size() != m_components.size();
                for (uint64_t i = 0; !changed && i < before.size(); ++i)
                    changed = before[i] != m_components[i];
                // A replaced component must not stay in the sub-lists.
                if (changed && hasActorBit(kComponentsLoaded))
                {
                    forEach(m_components, [this](ActorComponent* c) { c->SetActor(this); });
                    rebuildComponentLists();
                }
            }
        }
    }

    void Actor::SerializePersistent(CSerializerObject* serializer, uint32_t flags)
    {
        Pickable::SerializePersistent(serializer, flags);
        forEach(m_components, [&](ActorComponent* c) { c->SerializePersistent(serializer, flags); });
    }

    // ---------------------------------------------------------------- components

    void Actor::addComponent(ActorComponent* component)
    {
        if (component != nullptr)
            m_components.push_back(component);
    }

    ActorComponent* Actor::getComponentByClassCRC(uint32_t classCRC) const
    {
        const uint32_t index = getComponentOrderByClassCRC(classCRC);
        return index == kNoComponent ? nullptr : m_components[index];
    }

    uint32_t Actor::getComponentOrderByClassCRC(uint32_t classCRC) const
    {
        for (uint64_t i = 0; i < m_components.size(); ++i)
            if (m_components[i] != nullptr && m_components[i]->IsClassCRC(classCRC))
                return static_cast<uint32_t>(i);
        return kNoComponent;
    }

    void Actor::matchComponentsToTemplate(const Actor_Template& actorTemplate)
    {
        const Actor_Template::ComponentList& templates = actorTemplate.getComponents();

        for (uint64_t i = m_components.size(); i-- > 0;)
            if (m_components[i] == nullptr)
                m_components.removeAt(i);

        // One component per template class: the first stays.
        for (uint64_t t = 0; t < templates.size(); ++t)
        {
            if (templates[t] == nullptr)
                continue;
            const uint32_t classCRC = templates[t]->getComponentClassCRC();
            bool kept = false;
            for (uint64_t i = 0; i < m_components.size();)
            {
                if (m_components[i]->GetObjectClassCRC() != classCRC)
                {
                    ++i;
                    continue;
                }
                if (!kept)
                {
                    kept = true;
                    ++i;
                    continue;
                }
                destroyComponent(m_components[i]);
                m_components.removeAt(i);
            }
        }

        // Components the template no longer lists.
        for (uint64_t i = 0; i < m_components.size();)
        {
            const uint32_t classCRC = m_components[i]->GetObjectClassCRC();
            bool listed = false;
            for (uint64_t t = 0; t < templates.size() && !listed; ++t)
                listed = templates[t] != nullptr && templates[t]->getComponentClassCRC() == classCRC;
            if (listed)
            {
                ++i;
                continue;
            }
            destroyComponent(m_components[i]);
            m_components.removeAt(i);
        }

        // Template order. A null template, or a creation that fails, holds its index with a
        // null component, which loading then drops: the two lists stay aligned.
        for (uint64_t l = 0; l < templates.size(); ++l)
        {
            const ActorComponent_Template* componentTemplate = templates[l];
            ActorComponent* found = nullptr;
            if (componentTemplate != nullptr)
            {
                const uint32_t classCRC = componentTemplate->getComponentClassCRC();
                for (uint64_t m = l; m < m_components.size(); ++m)
                {
                    if (m_components[m] != nullptr && m_components[m]->GetObjectClassCRC() == classCRC)
                    {
                        found = m_components[m];
                        if (m != l)
                        {
                            m_components[m] = m_components[l];
                            m_components[l] = found;
                        }
                        break;
                    }
                }
            }
            if (found != nullptr)
                continue;
            ActorComponent* created = componentTemplate != nullptr ? componentTemplate->createComponent() : nullptr;
            if (created != nullptr && isLoadedInPlace())
                m_createdComponents.push_back(created);
            if (l < m_components.size())
                m_components.insert(m_components.begin() + l, created);
            else
                m_components.push_back(created);
        }
    }

    void Actor::attachComponents()
    {
        Actor_Template* actorTemplate = getTemplate();
        const uint64_t templateCount = actorTemplate != nullptr ? actorTemplate->getComponents().size() : 0;
        for (uint64_t i = 0; i < m_components.size(); ++i)
        {
            ActorComponent* component = m_components[i];
            if (component == nullptr)
                continue;
            if (actorTemplate != nullptr)
            {
                ActorComponent_Template* componentTemplate =
                    i < templateCount ? actorTemplate->getComponents()[i] : nullptr;
                if (componentTemplate == nullptr)
                    continue;
                component->setTemplate(componentTemplate);
            }
            component->SetActor(this);
            if (component->is2D())
                setIs2D(true);
            if (component->is2DNoScreenRatio())
                setIs2DNoScreenRatio(true);
        }
    }

    void Actor::loadComponents(uint32_t hotReloadKind)
    {
        Actor_Template* actorTemplate = getTemplate();
        const uint64_t templateCount = actorTemplate != nullptr ? actorTemplate->getComponents().size() : 0;
        uint64_t t = 0;
        for (uint64_t i = 0; i < m_components.size(); ++t)
        {
            ActorComponent* component = m_components[i];
            const ActorComponent_Template* componentTemplate =
                actorTemplate == nullptr ? component != nullptr ? component->getTemplate() : nullptr
                : t < templateCount       ? actorTemplate->getComponents()[t]
                                          : nullptr;
            const bool paired = component != nullptr && (actorTemplate == nullptr || componentTemplate != nullptr);
            if (!paired)
            {
                m_components.removeAt(i);
                destroyComponent(component);
                continue;
            }
            component->onActorLoaded(hotReloadKind);
            if (!hasActorBit(kTransferEventsToChildren) && component->IsClassCRC(LinkComponent::GetClassCRCStatic()) &&
                componentTemplate != nullptr &&
                componentTemplate->IsClassCRC(LinkComponent_Template::GetClassCRCStatic()) &&
                static_cast<const LinkComponent_Template*>(componentTemplate)->isTransferEventsToChildren())
                setActorBit(kTransferEventsToChildren, true);
            ++i;
        }
    }

    void Actor::rebuildComponentLists()
    {
        m_drawComponents.clear();
        m_draw2DComponents.clear();
        m_updateComponents.clear();
        forEach(m_components, [this](ActorComponent* c) {
            if (c->needsDraw())
                m_drawComponents.push_back(c);
            else if (c->needsDraw2D())
                m_draw2DComponents.push_back(c);
            if (c->needsUpdate())
                m_updateComponents.push_back(c);
        });
    }

    void Actor::removeListenerEverywhere(IEventListener* listener)
    {
        m_eventRegistry.removeListenerFromAll(listener);
    }

    void Actor::clearComponents()
    {
        if (hasActorBit(kComponentsLoaded))
            forEach(m_components, [](ActorComponent* c) { c->onActorClearComponents(); });
        for (uint64_t i = 0; i < m_components.size(); ++i)
        {
            ActorComponent* component = m_components[i];
            if (component == nullptr)
                continue;
            removeListenerEverywhere(component);
            destroyComponent(component);
        }
        m_components.clear();
        m_drawComponents.clear();
        m_draw2DComponents.clear();
        m_updateComponents.clear();
        setActorBit(kComponentsLoaded, false);
    }

    void Actor::resetComponents()
    {
        forEach(m_components, [](ActorComponent* c) { c->reset(); });
    }

    void Actor::teleportTo(const Vec3d& pos, float angle, ActorComponent* excluded)
    {
        setPos(pos);
        setAngle(angle);
        forEach(m_components, [excluded](ActorComponent* c) {
            if (c != excluded)
                c->reset();
        });
    }

    Vec3d Actor::getRadiusOffsetPos() const
    {
        if (m_radius == 0.0f)
            return getPos();
        const float angle = getAngle();
        const Vec2d across = Vec2d(std::cos(angle), std::sin(angle)).getPerpendicular();
        const Vec2d p = get2DPos() - across * m_radius;
        return Vec3d(p.x(), p.y(), getDepth());
    }

    // ---------------------------------------------------------------- lifecycle

    void Actor::onLoaded(uint32_t hotReloadKind)
    {
        // A second call would hand the components onActorLoaded (and their registrations) twice.
        if (isOnLoadedDone())
        {
            Pickable::onLoaded(hotReloadKind);
            return;
        }
        Pickable::onLoaded(hotReloadKind);

        Actor_Template* actorTemplate = getTemplate();
        if (actorTemplate != nullptr)
            matchComponentsToTemplate(*actorTemplate);
        else
            forEach(m_components, [this](ActorComponent* c) { c->SetActor(this); });

        if (actorTemplate != nullptr)
        {
            if (actorTemplate->getForceEnvironment())
                setUpdateGroup(0);
            WorldManager* manager = WorldManager::getptr();
            if (manager != nullptr && actorTemplate->getForceAlwaysActive())
                manager->getWorldUpdate().setAlwaysActive(this, true);
            else if (manager != nullptr && !getIs2D())
                manager->getWorldUpdate().setAlwaysActive(this, false);
        }

        const bool hasComponents = !m_components.empty();
        if (hasComponents)
            attachComponents();
        bindOnLoad(hotReloadKind);
        if (!hasComponents)
            return;
        loadComponents(hotReloadKind);
        setActorBit(kComponentsLoaded, true);
        rebuildComponentLists();
    }

    void Actor::onFinalizeLoad(bool hotReload)
    {
        Pickable::onFinalizeLoad(hotReload);
        if (getTemplate() != nullptr)
        {
            forEach(m_components, [](ActorComponent* c) { c->onFinalizeLoad(); });
            setActorBit(kComponentsFinalized, true);
        }
        if (m_parentAddPending)
        {
            // Finalizing runs on the main thread: the parent's list may be changed now.
            m_parentAddPending = false;
            Actor* parent = m_parentBind != nullptr ? asActor(resolveBindPath(this, m_parentBind->m_parentPath)) : nullptr;
            if (parent != nullptr && parent != this)
                parent->getChildrenBindHandler().addChild(this, true);
        }
        if (Actor* parent = resolveParent())
            parent->growAABB3d(getAABB3d());
    }

    void Actor::unloadResources(bool hotReload)
    {
        if (getTemplate() != nullptr && hasActorBit(kComponentsFinalized))
        {
            forEach(m_components, [hotReload](ActorComponent* c) { c->onUnloadResources(hotReload); });
            setActorBit(kComponentsFinalized, false);
        }
        Pickable::unloadResources(hotReload);
        unbindFromParent();
        if (!hotReload)
            unbindChildren(false);
    }

    void Actor::onDestroy(bool hotReload)
    {
        clearComponents();
        m_eventRegistry.clear();
        if (hotReload)
            setActorBit(kTransferEventsToChildren, false);
        Pickable::onDestroy(hotReload);
        unbindFromParent();
        if (!hotReload)
            unbindChildren(false);
    }

    void Actor::requestDestruction()
    {
        if (isDestructionRequested())
            return;
        if (isAsyncLoading() || getScene() == nullptr)
        {
            setDestructionRequested(true);
            if (WorldManager* manager = WorldManager::getptr())
                manager->deletePickable(this);
            return;
        }
        m_childrenBindHandler.destroyChildrenWithParent();
        unbindFromParent();
        unbindChildren(false);
        Pickable::requestDestruction();
    }

    void Actor::update(float dt)
    {
        setAABB(AABB(get2DPos()));
        const float scaled = dt * m_timeFactor;
        for (uint64_t i = 0; i < m_updateComponents.size(); ++i)
        {
            ActorComponent* component = m_updateComponents[i];
            if (component != nullptr && !component->getUpdateDisabled())
                component->Update(scaled);
        }
        m_childrenBindHandler.updateChildren();
    }

    void Actor::prefetchForUpdate(uint32_t stage) const
    {
        switch (stage)
        {
        case 1:
            Pickable::prefetchForUpdate(stage);
            // From the update list to the time factor: one run of fields.
            __builtin_prefetch(&m_updateComponents);
            __builtin_prefetch(&m_childrenBindHandler);
            __builtin_prefetch(reinterpret_cast<const char*>(&m_timeFactor + 1) - 1);
            break;
        case 2:
            __builtin_prefetch(m_updateComponents.data());
            break;
        case 3:
            for (uint64_t i = 0; i < m_updateComponents.size(); ++i)
            {
                const char* component = reinterpret_cast<const char*>(m_updateComponents[i]);
                __builtin_prefetch(component);
                __builtin_prefetch(component + 63);
            }
            break;
        default:
            break;
        }
    }

    void Actor::postUpdate()
    {
        forEach(m_updateComponents, [](ActorComponent* c) { c->onActorPostUpdate(); });
    }

    void Actor::batchPrimitives(const ViewVector& views)
    {
        forEach(m_drawComponents, [&views](ActorComponent* c) { c->batchPrimitives(views); });
    }

    void Actor::batchPrimitives2D(const ViewVector& views)
    {
        forEach(m_draw2DComponents, [&views](ActorComponent* c) { c->batchPrimitives2D(views); });
    }

    void Actor::onSceneActive()
    {
        // Scene activation is not counted: a second call must not reach the components again.
        if (getIsSceneActive())
            return;
        Pickable::onSceneActive();
        forEach(m_components, [](ActorComponent* c) { c->onSceneActive(); });
        setActorBit(kComponentsSceneActive, true);
        m_childrenBindHandler.onOwnerSceneActive();
    }

    void Actor::onSceneInactive()
    {
        if (!getIsSceneActive())
        {
            Pickable::onSceneInactive();
            return;
        }
        m_childrenBindHandler.onOwnerSceneInactive();
        forEach(m_components, [](ActorComponent* c) { c->onSceneInactive(); });
        setActorBit(kComponentsSceneActive, false);
        Pickable::onSceneInactive();
    }

    void Actor::onBecomeActive()
    {
        Pickable::onBecomeActive();
        forEach(m_components, [](ActorComponent* c) { c->onBecomeActive(); });
        setActorBit(kComponentsActive, true);
    }

    void Actor::onBecomeInactive()
    {
        Pickable::onBecomeInactive();
        forEach(m_components, [](ActorComponent* c) { c->onBecomeInactive(); });
        setActorBit(kComponentsActive, false);
    }

    bool Actor::startsPaused() const
    {
        const Actor_Template* actorTemplate = getTemplate();
        if (actorTemplate == nullptr)
            return false;
        if (actorTemplate->getStartPaused())
            return true;
        return Pickable::startsPaused();
    }

    Actor_Template* Actor::requestTemplate(const Path& path)
    {
        Singletons* singletons = Singletons::get();
        TemplateDatabase* database = singletons != nullptr ? singletons->getTemplateDatabase() : nullptr;
        if (database == nullptr)
            return nullptr;
        // The database hands out shared templates; the pickable keeps a plain pointer to it.
        return const_cast<Actor_Template*>(database->requestTemplate<Actor_Template>(path, getRef()));
    }

    void Actor::acquireTemplate()
    {
        setTemplate(requestTemplate(getTemplatePath()));
    }

    void Actor::onResourceLoaded()
    {
        forEach(m_components, [](ActorComponent* c) { c->onResourceLoaded(); });
        forEach(m_components, [](ActorComponent* c) { c->onPostResourceLoaded(); });
        Pickable::onResourceLoaded();
    }

    void Actor::onResourceUnloaded()
    {
        forEach(m_components, [](ActorComponent* c) { c->onResourceUnloaded(); });
    }

    void Actor::onPosChanged(const Vec3d& oldPos)
    {
        if (getTemplate() == nullptr)
            return;
        const Vec3d pos = getPos();
        forEach(m_components, [&](ActorComponent* c) { c->onPosChanged(oldPos, pos); });
    }

    void Actor::onDepthChanged(float oldZ)
    {
        if (getTemplate() == nullptr)
            return;
        const float z = getDepth();
        forEach(m_components, [&](ActorComponent* c) { c->onDepthChanged(oldZ, z); });
    }

    void Actor::onPosAngleChanged(const Vec3d& oldPos, float oldAngle)
    {
        Pickable::onPosAngleChanged(oldPos, oldAngle);
        if (getTemplate() == nullptr)
            return;
        const Vec3d pos = getPos();
        forEach(m_components, [&](ActorComponent* c) { c->onPosChanged(oldPos, pos); });
    }

    void Actor::onScaleChanged(const Vec2d& oldScale)
    {
        const Vec2d scale = getScale();
        forEach(m_components, [&](ActorComponent* c) { c->onScaleChanged(oldScale, scale); });
    }

    void Actor::onFlipChanged()
    {
        forEach(m_components, [](ActorComponent* c) { c->onFlipChanged(); });
    }

    void Actor::onCheckpointLoaded()
    {
        forEach(m_components, [](ActorComponent* c) { c->onCheckpointLoaded(); });
    }

    void Actor::onCheckpointReload()
    {
        forEach(m_components, [](ActorComponent* c) { c->onCheckpointReload(); });
    }

    void Actor::notifyComponentsValue(uint64_t value)
    {
        forEach(m_components, [value](ActorComponent* c) { c->onActorCustomValue(value); });
    }

    void Actor::queryComponents(ActorQueryRecord* record)
    {
        if (record == nullptr)
            return;
        record->m_pos = getPos();
        forEach(m_components, [record](ActorComponent* c) { c->onActorQuery(record); });
    }

    void Actor::notifyComponents(void* argument)
    {
        forEach(m_components, [argument](ActorComponent* c) { c->onActorCustomNotify(argument); });
    }

    // ---------------------------------------------------------------- snapshots

    void Actor::storeSnapshot()
    {
        ActorsManager* manager = actorsManager();
        ActorsManager::ActorDataContainer* container = manager != nullptr ? manager->getActorDataContainer(this) : nullptr;
        if (container == nullptr)
            return;
        if (container->m_checkpointArchive != nullptr)
            container->m_checkpointArchive->rewindForWriting();
        else
            container->m_checkpointArchive = new (MemoryId::ID_ACTOR_OBJECTS) ArchiveMemory(false);
        if (container->m_checkpointArchive == nullptr)
            return;
        CSerializerObjectBinary serializer;
        serializer.Init(container->m_checkpointArchive, false);
        Serialize(&serializer, kSerializeCheckpointWrite);
    }

    void Actor::restoreSnapshot()
    {
        ActorsManager* manager = actorsManager();
        ActorsManager::ActorDataContainer* container = manager != nullptr ? manager->getActorDataContainer(this) : nullptr;
        ArchiveMemory* archive = container != nullptr ? container->m_checkpointArchive : nullptr;
        if (archive != nullptr && archive->getSize() > 0)
        {
            archive->rewindForReading();
            CSerializerObjectBinary serializer;
            serializer.Init(archive, false);
            Serialize(&serializer, kSerializeCheckpointRead);
        }
        m_childrenBindHandler.growOwnerAABB();
        onCheckpointLoaded();
    }

    void Actor::onReload(ActorHotReload& record, uint32_t hotReloadKind)
    {
        shutdown(false);
        record.m_children.clear();
        const BindHandler::ChildList& children = m_childrenBindHandler.getChildren();
        for (uint64_t i = 0; i < children.size(); ++i)
            record.m_children.push_back(children[i]);
        if (isSerializable())
        {
            ActorsManager* manager = actorsManager();
            ActorsManager::ActorDataContainer* container =
                manager != nullptr ? manager->getActorDataContainer(this) : nullptr;
            if (container != nullptr && container->m_initialArchive != nullptr)
            {
                container->m_initialArchive->rewindForReading();
                CSerializerObjectBinary serializer;
                serializer.Init(container->m_initialArchive, false);
                Serialize(&serializer, CSerializerObject::kFlagLoad);
            }
        }
        if ((record.m_flags & ActorHotReload::kSkipLoadReset) == 0)
            onLoadReset((record.m_flags & ActorHotReload::kWasEnabled) != 0, hotReloadKind);
    }

    void Actor::fillReloadRecord(Actor* actor, ActorHotReload& record, bool skipLoadReset, bool callerBit1)
    {
        record.m_actor = actor;
        record.m_flags = 0;
        if (actor != nullptr && actor->isEnabled())
            record.m_flags |= ActorHotReload::kWasEnabled;
        if (callerBit1)
            record.m_flags |= ActorHotReload::kCallerBit1;
        if (skipLoadReset)
            record.m_flags |= ActorHotReload::kSkipLoadReset;
    }

    void Actor::reregisterInActorsManager()
    {
        if (!isSerializable())
            return;
        if (ActorsManager* manager = actorsManager())
        {
            if (manager->getActorDataContainer(this) != nullptr)
            {
                manager->unregisterActor(this);
                manager->registerActor(this);
            }
        }
        // Copies: a child's re-registration may change the live lists.
        BindHandler::ChildList children;
        const BindHandler::ChildList& live = m_childrenBindHandler.getChildren();
        for (uint64_t i = 0; i < live.size(); ++i)
            children.push_back(live[i]);
        for (uint64_t i = 0; i < children.size(); ++i)
        {
            if (!m_childrenBindHandler.hasChild(children[i]))
                continue;
            if (Actor* child = asActor(children[i].getObject()))
                if (child != this)
                    child->reregisterInActorsManager();
        }
        const SubSceneActor* holder = DynamicCast<SubSceneActor>(SubSceneActor::GetClassCRCStatic());
        if (holder == nullptr || holder->getSubScene() == nullptr)
            return;
        vector<Pickable*, MemoryId::ID_VECTOR> pickables;
        const auto& list = holder->getSubScene()->getPickableList();
        for (uint64_t i = 0; i < list.size(); ++i)
            pickables.push_back(list[i]);
        for (uint64_t i = 0; i < pickables.size(); ++i)
            if (pickables[i] != nullptr)
                pickables[i]->reregisterInActorsManager();
    }

    // ---------------------------------------------------------------- binds

    namespace
    {
        // The world-logic loader and other workers register an engine index other than the
        // main thread's 0; a thread that never registered is taken for the main thread.
        bool isOffMainThread()
        {
            const uint32_t index = ThreadInfo::getThreadEngineIndex();
            return index != ThreadInfo::kInvalidEngineIndex && index != 0;
        }

        // Whether the main thread may be walking the parent's children list right now: the
        // parent runs, or it belongs to another world than the one being loaded.
        bool isLiveFor(const Actor* parent, const Actor* child)
        {
            if (parent->getIsSceneActive())
                return true;
            const World* world = parent->getWorld();
            return world != child->getWorld() || (world != nullptr && world->isActive());
        }
    }

    void Actor::setDataBind(Bind* bind)
    {
        if (m_parentBind != nullptr || m_dataBind != nullptr)
            unbindFromParent();
        m_dataBind = bind;
    }

    Actor* Actor::resolveParent() const
    {
        if (m_parentBind == nullptr || !m_parentBind->m_parentRef.isValid())
            return nullptr;
        return asActor(m_parentBind->m_parentRef.getObject());
    }

    ActorRef Actor::getParent() const
    {
        return m_parentBind != nullptr ? ActorRef(m_parentBind->m_parentRef) : ActorRef();
    }

    void Actor::bindOnLoad(uint32_t /*hotReloadKind*/)
    {
        // A run-time bind still in force gives way to the data bind.
        if (m_parentBind != nullptr && m_parentBind != m_dataBind)
            unbindFromParent();
        m_parentBind = m_dataBind;
        m_parentAddPending = false;
        if (m_parentBind != nullptr)
        {
            const bool offMain = isOffMainThread();
            // An absolute path resolves through the world list, which only the main thread reads.
            if (offMain && m_parentBind->m_parentPath.getIsAbsolute())
                m_parentAddPending = true;
            else if (Actor* parent = asActor(resolveBindPath(this, m_parentBind->m_parentPath)); parent != nullptr && parent != this)
            {
                // A running parent's list belongs to the main thread: the add waits for
                // onFinalizeLoad, which runs there.
                if (offMain && isLiveFor(parent, this))
                    m_parentAddPending = true;
                else
                    parent->getChildrenBindHandler().addChild(this, true);
            }
        }
        const BindHandler::ChildList& children = m_childrenBindHandler.getChildren();
        for (uint64_t i = 0; i < children.size(); ++i)
        {
            Actor* child = asActor(children[i].getObject());
            if (child == nullptr || child == this)
                continue;
            child->resetTransformToInitial();
            m_childrenBindHandler.updateChildTransform(child, child->getParentBind(), false);
            m_childrenBindHandler.computeChildInitialTransform(child);
        }
    }

    void Actor::bindToParent(Bind* bind, bool asData)
    {
        // The bind handed in may be the one in force: keep it alive through the unbind.
        if (bind != nullptr && (bind == m_parentBind || bind == m_dataBind))
        {
            if (Actor* parent = resolveParent())
                parent->getChildrenBindHandler().removeChild(this);
            if (m_dataBind != bind)
                destroyBind(m_dataBind);
            if (m_parentBind != bind)
                destroyBind(m_parentBind);
            m_parentBind = nullptr;
            m_dataBind = nullptr;
            m_parentAddPending = false;
        }
        else
            unbindFromParent();
        if (bind == nullptr)
            return;
        m_parentBind = bind;
        if (asData)
            m_dataBind = bind;
        Actor* parent = asActor(resolveBindPath(this, bind->m_parentPath));
        if (parent != nullptr && parent != this)
            parent->getChildrenBindHandler().addChild(this, false);
    }

    void Actor::unbindFromParent()
    {
        if (Actor* parent = resolveParent())
            parent->getChildrenBindHandler().removeChild(this);
        if (m_parentBind != nullptr && m_parentBind != m_dataBind)
            destroyBind(m_parentBind);
        destroyBind(m_dataBind);
        m_parentBind = nullptr;
        m_dataBind = nullptr;
        m_parentAddPending = false;
    }

    void Actor::unbindChildren(bool onlyRuntime)
    {
        if (!onlyRuntime)
        {
            m_childrenBindHandler.removeAllChildren();
            return;
        }
        BindHandler::ChildList children;
        const BindHandler::ChildList& live = m_childrenBindHandler.getChildren();
        for (uint64_t i = 0; i < live.size(); ++i)
            children.push_back(live[i]);
        for (uint64_t i = 0; i < children.size(); ++i)
        {
            Actor* child = asActor(children[i].getObject());
            if (child != nullptr && child->getParentBind() != nullptr && child->getParentBind()->m_isRuntime)
                m_childrenBindHandler.removeChild(child);
        }
    }

    void Actor::createParentBind(bool runtime, Actor* parent, uint32_t type, uint32_t typeData, bool useParentFlip,
                                 bool useParentScale, bool removeWithParent)
    {
        if (parent == nullptr || parent == this)
            return;
        Bind* bind = new (static_cast<MemoryId::TYG_ALLOCATOR_IDS>(18)) Bind();
        if (bind == nullptr)
            return;
        bind->m_isRuntime = runtime;
        bind->m_type = type <= Bind::ProceduralBone ? static_cast<Bind::Type>(type) : Bind::Root;
        bind->m_typeData = typeData;
        bind->m_useParentFlip = useParentFlip;
        bind->m_useParentScale = useParentScale;
        bind->m_removeWithParent = removeWithParent;
        Vec3d posOffset;
        float angleOffset = 0.0f;
        if (!parent->getChildrenBindHandler().computeOffsetsFromWorld(*bind, getPos(), getAngle(), posOffset, angleOffset))
        {
            delete bind;
            return;
        }
        bind->setInitialAngleOffset(angleOffset);
        bind->setAngleOffset(angleOffset);
        bind->setInitialPositionOffset(posOffset);
        bind->setPosOffset(posOffset);
        if (!buildRelativeObjectPath(this, parent, bind->m_parentPath) || !bind->m_parentPath.isValid())
            buildAbsoluteObjectPath(parent, bind->m_parentPath);
        bindToParent(bind, false);
        // The path may not lead back (a parent outside any scene): bind to the given parent.
        if (!bind->m_parentRef.isValid())
            parent->getChildrenBindHandler().addChild(this, false);
        parent->getChildrenBindHandler().updateChildTransform(this, bind, false);
        storeTransformAsInitial();
    }

    void Actor::updateFromParent()
    {
        if (Actor* parent = resolveParent())
            parent->getChildrenBindHandler().updateChildTransform(this, m_parentBind, false);
    }

    void Actor::updateChildren(bool storeInitial)
    {
        const BindHandler::ChildList& children = m_childrenBindHandler.getChildren();
        for (uint64_t i = 0; i < children.size(); ++i)
        {
            Actor* child = asActor(children[i].getObject());
            if (child == nullptr || child == this)
                continue;
            m_childrenBindHandler.updateChildTransform(child, child->getParentBind(), false);
            if (storeInitial)
            {
                child->setWorldInitialPos(child->getPos(), true, nullptr, false);
                child->setWorldInitialRot(true, nullptr, child->getAngle());
            }
        }
    }

    bool Actor::getInitialParentFrame(Vec3d& pos, float& angle, bool& flip, Vec2d& scale) const
    {
        const Scene* scene = getScene();
        if (const SubSceneActor* holder = scene != nullptr ? scene->getSubSceneActorHolder() : nullptr)
        {
            pos = holder->getPos();
            angle = holder->getAngle();
            flip = holder->getIsFlipped();
            scale = holder->getScale();
            return true;
        }
        const World* world = getWorld();
        if (world == nullptr || getIs2D())
            return false;
        pos = world->getPos();
        angle = world->getAngle();
        flip = world->getIsFlipped();
        scale = world->getScale();
        return true;
    }

    bool Actor::computeBoundInitialTransform(bool current, Vec3d& pos, float& angle) const
    {
        Actor* parent = resolveParent();
        if (parent == nullptr)
            return false;
        const BindHandler& handler = parent->getChildrenBindHandler();
        const Vec3d& offset = m_parentBind->getInitialPosOffset();
        const float angleOffset = m_parentBind->getInitialAngleOffset();
        return current ? handler.computeBoundTransform(*m_parentBind, offset, angleOffset, pos, angle)
                       : handler.computeInitialBoundTransform(*m_parentBind, offset, angleOffset, pos, angle);
    }

    Vec3d Actor::computeWorldInitialPos(bool current) const
    {
        Vec3d pos;
        float angle = 0.0f;
        if (computeBoundInitialTransform(current, pos, angle))
            return pos;
        if (!current)
            return Pickable::getWorldInitialPos();
        const Vec2d local = getLocalInitialPos2D();
        Vec3d framePos;
        bool flip = false;
        Vec2d scale(1.0f, 1.0f);
        if (!getInitialParentFrame(framePos, angle, flip, scale))
            return Vec3d(local.x(), local.y(), getLocalInitialZ());
        Vec2d xy(flip ? -local.x() : local.x(), local.y());
        xy = Vec2d(xy.x() * scale.x(), xy.y() * scale.y()).Rotate(angle);
        return Vec3d(xy.x() + framePos.x(), xy.y() + framePos.y(), getLocalInitialZ() + framePos.z());
    }

    float Actor::computeWorldInitialAngle(bool current) const
    {
        Vec3d pos;
        float angle = 0.0f;
        if (computeBoundInitialTransform(current, pos, angle))
            return angle;
        if (!current)
            return getWorldInitialRot();
        const float local = getLocalInitialRot();
        const Scene* scene = getScene();
        if (const SubSceneActor* holder = scene != nullptr ? scene->getSubSceneActorHolder() : nullptr)
            return (holder->getIsFlipped() ? -local : local) + holder->getAngle();
        if (const World* world = getWorld())
            return (world->getIsFlipped() ? -local : local) + world->getAngle();
        return local;
    }

    void Actor::setWorldInitialPosBound(const Vec3d& pos, bool current)
    {
        if (m_parentBind == nullptr)
        {
            Pickable::setWorldInitialPos(pos, current, nullptr, false);
            return;
        }
        Actor* parent = resolveParent();
        if (parent == nullptr)
            return;
        const BindHandler& handler = parent->getChildrenBindHandler();
        Vec3d posOffset;
        float angleOffset = 0.0f;
        const bool found = current ? handler.computeOffsetsFromWorld(*m_parentBind, pos, 0.0f, posOffset, angleOffset)
                                   : handler.computeInitialOffsetsFromWorld(*m_parentBind, pos, 0.0f, posOffset, angleOffset);
        if (found)
            m_parentBind->setInitialPositionOffset(posOffset);
    }

    void Actor::setPosUpdatingBind(const Vec3d& pos)
    {
        Vec3d posOffset;
        float angleOffset = 0.0f;
        if (Actor* parent = resolveParent())
            if (parent->getChildrenBindHandler().computeOffsetsFromWorld(*m_parentBind, pos, getAngle(), posOffset, angleOffset))
                m_parentBind->setPosOffset(posOffset);
        setPos(pos);
    }

    void Actor::setAngleUpdatingBind(float angle)
    {
        Vec3d posOffset;
        float angleOffset = 0.0f;
        if (Actor* parent = resolveParent())
            if (parent->getChildrenBindHandler().computeOffsetsFromWorld(*m_parentBind, getPos(), angle, posOffset, angleOffset))
                m_parentBind->setAngleOffset(angleOffset);
        setAngle(angle);
    }

    void Actor::setLocalPos(const Vec3d& pos)
    {
        if (m_parentBind == nullptr)
        {
            Pickable::setLocalPos(pos);
            return;
        }
        m_parentBind->setPosOffset(pos);
        updateFromParent();
    }

    void Actor::setLocal2DPos(const Vec2d& pos)
    {
        if (m_parentBind == nullptr)
        {
            Pickable::setLocal2DPos(pos);
            return;
        }
        m_parentBind->set2DPosOffset(pos.x(), pos.y());
        updateFromParent();
    }

    void Actor::setLocalAngle(float angle)
    {
        if (m_parentBind == nullptr)
            Pickable::setLocalAngle(angle);
        else
            m_parentBind->setAngleOffset(angle);
    }

    Vec3d Actor::getLocalInitialPos() const
    {
        return m_parentBind != nullptr ? m_parentBind->getInitialPosOffset() : Pickable::getLocalInitialPos();
    }

    float Actor::getLocalInitialAngle() const
    {
        return m_parentBind != nullptr ? m_parentBind->getInitialAngleOffset() : getLocalInitialRot();
    }

    void Actor::getWorldInitialTransform(Vec3d& pos, float& angle, bool& flip, Vec2d& scale) const
    {
        Actor* parent = resolveParent();
        if (parent == nullptr ||
            !parent->getChildrenBindHandler().computeBoundTransform(*m_parentBind, m_parentBind->getInitialPosOffset(),
                                                                    m_parentBind->getInitialAngleOffset(), pos, angle))
        {
            Pickable::getWorldInitialTransform(pos, angle, flip, scale);
            return;
        }
        scale = getLocalInitialScale();
        flip = getLocalInitialFlip();
        const Scene* scene = getScene();
        if (const SubSceneActor* holder = scene != nullptr ? scene->getSubSceneActorHolder() : nullptr)
        {
            if (holder->getWorldInitialFlip())
                flip = !flip;
            scale = scale * holder->getWorldInitialScale();
        }
        else if (const World* world = getWorld())
        {
            if (world->getIsFlipped())
                flip = !flip;
            scale = scale * world->getScale();
        }
    }

    void Actor::getParentTransform(Vec3d& pos, float& angle, bool& flip, Vec2d& scale) const
    {
        Actor* parent = resolveParent();
        Vec3d anchorPos;
        float anchorAngle = 0.0f;
        if (parent != nullptr && parent->getChildrenBindHandler().getAnchorTransform(*m_parentBind, anchorPos, anchorAngle))
        {
            pos = anchorPos;
            angle = anchorAngle;
            return;
        }
        Pickable::getParentTransform(pos, angle, flip, scale);
    }

    // ---------------------------------------------------------------- events

    void Actor::registerEvent(uint32_t eventClassId, IEventListener* listener)
    {
        m_eventRegistry.registerEvent(eventClassId, listener);
    }

    void Actor::unregisterEvent(uint32_t eventClassId, IEventListener* listener)
    {
        m_eventRegistry.unregisterEvent(eventClassId, listener);
    }

    bool Actor::isEventRegistered(uint32_t eventClassId, IEventListener* listener) const
    {
        return m_eventRegistry.isEventRegistered(eventClassId, listener);
    }

    void Actor::onEvent(Event* event)
    {
        if (event == nullptr)
            return;
        Pickable::onEvent(event);
        if (isDestructionRequested())
            return;

        if (event->IsClassCRC(EventTeleport::GetClassCRCStatic()))
        {
            const EventTeleport* teleport = static_cast<const EventTeleport*>(event);
            if (teleport->getApplyPosAndAngle())
            {
                setPos(teleport->getPos());
                setAngle(teleport->getAngle());
            }
            if (teleport->getReset())
                resetComponents();
        }
        else if (event->IsClassCRC(EventPause::GetClassCRCStatic()))
        {
            if (static_cast<const EventPause*>(event)->getPause())
                disable();
            else
                enable();
        }
        else if (event->IsClassCRC(EventTimeFactor::GetClassCRCStatic()))
        {
            const float factor = static_cast<const EventTimeFactor*>(event)->getActorTimeFactor();
            if (factor > kMinEventTimeFactor)
                setTimeFactor(factor);
        }
        else if (event->IsClassCRC(EventDestroySpawned::GetClassCRCStatic()))
        {
            if (isSerializable())
                disable();
            else
                requestDestruction();
        }

        LinkComponent* link = hasActorBit(kTransferEventsToChildren) ? GetComponent<LinkComponent>() : nullptr;
        const bool linkReceived = m_eventRegistry.dispatch(event, link);

        if (event->IsClassCRC(EventQueryPosition::GetClassCRCStatic()))
        {
            EventQueryPosition* query = static_cast<EventQueryPosition*>(event);
            if (query->getRequestData() && !query->isSet())
            {
                query->setPos(getPos());
                query->setAngle(getAngle());
                query->setScale(getScale());
            }
        }

        if (link != nullptr && !linkReceived)
            link->sendEventToChildren(event, false);
    }
}
