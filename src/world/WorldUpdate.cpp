#include "world/WorldUpdate.h"

#include "core/math/AABB.h"
#include "core/memory/Memory.h"
#include "core/thread/ThreadInfo.h"
#include "world/ObjectPath.h"
#include "world/Pickable.h"
#include "world/Scene.h"
#include "world/SubSceneActor.h"
#include "world/World.h"
#include "world/WorldManager.h"

#include <new>

namespace TYG
{
    namespace
    {
        WorldUpdateElement* elementOf(const Pickable* object)
        {
            return object != nullptr ? object->getWorldUpdateElement() : nullptr;
        }
    }

    // ---------------------------------------------------------------- construction

    WorldUpdate::WorldUpdate()
        : m_tree(N3dTree::getWorldUpdateBounds(), N3dTree::getWorldUpdateSplitRegion(),
                 N3dTree::kWorldUpdateSplitCount, N3dTree::kWorldUpdateSplitCount, N3dTree::kWorldUpdateSplitCount,
                 nullptr, 0, N3dTree::kWorldUpdateDepth)
    {
        m_mutex.init();
        m_mainThreadId = getCurrentThreadId();
        makePool();
        for (uint32_t layer = 0; layer < kWorldUpdateLayerCount; ++layer)
        {
            m_layerLists.push_back(UpdateLayerElementList());
            m_layerLists[layer].m_active = true;
            for (uint32_t job = 0; job < kProcessJobCount; ++job)
                m_jobLayerLists[job].push_back(UpdateLayerElementList());
        }
    }

    WorldUpdate::~WorldUpdate()
    {
        {
            csAutoLock lock(m_mutex);
            // Links first: an element's destructor must not reach into one already destroyed.
            for (uint32_t p = 0; p < m_elementPools.size(); ++p)
            {
                WorldUpdateElement* elements = m_elementPools[p].m_elements;
                for (uint32_t i = 0; i < kElementsPerPool; ++i)
                {
                    elements[i].m_parent = nullptr;
                    elements[i].m_children.clear();
                }
            }
            for (uint32_t p = 0; p < m_elementPools.size(); ++p)
            {
                WorldUpdateElement* elements = m_elementPools[p].m_elements;
                for (uint32_t i = kElementsPerPool; i-- > 0;)
                    elements[i].~WorldUpdateElement();
                Memory::alignedFree(elements);
                m_elementPools[p].m_elements = nullptr;
            }
            m_elementPools.clear();
            m_deferredOps.clear();
        }
        m_mutex.destroy();
    }

    bool WorldUpdate::isMainThread() const
    {
        return getCurrentThreadId() == m_mainThreadId;
    }

    bool WorldUpdate::makePool()
    {
        void* block = Memory::alignedMallocCategory(sizeof(WorldUpdateElement) * kElementsPerPool,
                                                    alignof(WorldUpdateElement), MemoryId::ID_WORLD, 0);
        if (block == nullptr)
            return false;
        ElementPool pool;
        pool.m_elements = static_cast<WorldUpdateElement*>(block);
        pool.m_index = static_cast<uint32_t>(m_elementPools.size());
        for (uint32_t i = 0; i < kElementsPerPool; ++i)
            new (&pool.m_elements[i]) WorldUpdateElement();
        for (uint32_t i = 0; i < kElementsPerPool; ++i)
        {
            WorldUpdateElement& e = pool.m_elements[i];
            e.m_poolPrevious = i > 0 ? &pool.m_elements[i - 1] : nullptr;
            e.m_poolNext = i + 1 < kElementsPerPool ? &pool.m_elements[i + 1] : nullptr;
            e.m_object = nullptr;
            e.m_poolIndex = pool.m_index;
            e.m_flags = WorldUpdateElement::kFlagAllowUpdate | WorldUpdateElement::kFlagFree;
            e.setUpdateGroup(None);
            e.m_viewMask = 0;
        }
        pool.m_freeHead = &pool.m_elements[0];
        pool.m_freeTail = &pool.m_elements[kElementsPerPool - 1];
        if (!m_elementPools.push_back(pool))
        {
            for (uint32_t i = kElementsPerPool; i-- > 0;)
                pool.m_elements[i].~WorldUpdateElement();
            Memory::alignedFree(block);
            return false;
        }
        return true;
    }

    // ---------------------------------------------------------------- elements

    void WorldUpdate::createElement(Pickable* object)
    {
        if (object == nullptr || object->getWorldUpdateElement() != nullptr)
            return;
        WorldUpdateElement* element = nullptr;
        {
            csAutoLock lock(m_mutex);
            ElementPool* pool = nullptr;
            for (uint32_t p = 0; p < m_elementPools.size() && pool == nullptr; ++p)
                if (m_elementPools[p].m_freeHead != nullptr)
                    pool = &m_elementPools[p];
            if (pool == nullptr && makePool())
                pool = &m_elementPools[m_elementPools.size() - 1];
            if (pool == nullptr)
                return; // out of memory: the object goes without an element
            element = pool->m_freeHead;
            pool->m_freeHead = element->m_poolNext;
            if (pool->m_freeHead != nullptr)
                pool->m_freeHead->m_poolPrevious = nullptr;
            if (pool->m_freeTail == element)
                pool->m_freeTail = nullptr;
            element->m_poolNext = nullptr;
            element->m_poolPrevious = nullptr;
        }

        // Only the taken element is touched from here: safe on a loading thread.
        element->setIs2D(false);
        element->m_object = object;
        element->m_box = object->getAABB3d();
        element->setUpdateGroup(Default);
        element->m_flags &= ~WorldUpdateElement::kLayerMask;
        element->initialize(element);
        element->setIsSubSceneActor(object->IsClassCRC(SubSceneActor::GetClassCRCStatic()));
        element->m_fetchStamp = 0;
        element->m_updateStamp = 0;
        element->m_flags &= ~(WorldUpdateElement::kFlagThroughHolder | WorldUpdateElement::kFlagLowUpdate |
                              WorldUpdateElement::kFlagFree | WorldUpdateElement::kFlagUpdateOnlyOnChange |
                              WorldUpdateElement::kFlagChangedForUpdate);
        element->m_parent = nullptr;
        element->m_views.clear();
        element->m_dependencies.clear();
        element->m_dependents.clear();
        element->m_viewMask = WorldUpdateElement::kAllViews;
        const World* world = object->getWorld();
        element->setAllowUpdate(world != nullptr && world->getAllowUpdate());
        object->setWorldUpdateElement(element);
    }

    void WorldUpdate::destroyElement(Pickable* object)
    {
        WorldUpdateElement* element = elementOf(object);
        if (element == nullptr)
            return;
        // Other elements' lists belong to the main thread, which may be walking them now: off
        // it, the element stays out of the pools, untouched, until the main thread releases it.
        if (deferOffMainThread(element, kDropAndRelease))
        {
            object->setWorldUpdateElement(nullptr);
            return;
        }
        releaseDeferredElements();
        // The object stays valid during this call: drop it from the lists that name it.
        const uint32_t pending = m_pendingUnregistrations.find(object);
        if (pending != PickableList::kNotFound)
            m_pendingUnregistrations.removeAtUnordered(pending);
        const uint32_t drawIndex = element->getIs2D() ? m_drawList2d.find(object) : m_drawList3d.find(object);
        if (drawIndex != PickableList::kNotFound)
            (element->getIs2D() ? m_drawList2d : m_drawList3d).removeAtUnordered(drawIndex);
        releaseElementNow(element);
        object->setWorldUpdateElement(nullptr);
    }

    void WorldUpdate::releaseElementNow(WorldUpdateElement* element)
    {
        // A caller that skipped the unregistration must not leave a freed element in a list.
        if (element->isRegistered())
        {
            removeFromGroupList(element);
            removePlacement(element);
            element->m_poolPrevious = nullptr;
            element->m_poolNext = nullptr;
            element->setRegistered(false);
            element->setCurrentRangeState(WorldUpdateElement::kRangeNone);
        }
        if (element->m_parent != nullptr)
            detachChildElement(element->m_parent, element);
        detachAllChildren(element);
        unlinkDependents(element);
        unlinkDependencies(element);

        element->m_object = nullptr;
        element->setUpdateGroup(None);
        element->setAppliedRangeState(WorldUpdateElement::kRangeNone);
        element->setAlwaysActiveFlag(false);
        element->m_viewMask = WorldUpdateElement::kAllViews;
        element->setFree(true);

        csAutoLock lock(m_mutex);
        ElementPool& pool = m_elementPools[element->m_poolIndex];
        element->m_poolPrevious = pool.m_freeTail;
        element->m_poolNext = nullptr;
        if (pool.m_freeTail != nullptr)
            pool.m_freeTail->m_poolNext = element;
        else
            pool.m_freeHead = element;
        pool.m_freeTail = element;
    }

    bool WorldUpdate::deferOffMainThread(WorldUpdateElement* element, uint32_t ops)
    {
        if (isMainThread())
            return false;
        csAutoLock lock(m_mutex);
        m_deferredOps.push_back(DeferredOp{element, ops});
        return true;
    }

    void WorldUpdate::releaseDeferredElements()
    {
        if (!isMainThread())
            return;
        vector<DeferredOp, MemoryId::ID_VECTOR> work;
        {
            csAutoLock lock(m_mutex);
            if (m_deferredOps.empty())
                return;
            work.swap(m_deferredOps);
        }
        for (uint32_t i = 0; i < work.size(); ++i)
        {
            WorldUpdateElement* element = work[i].element;
            const uint32_t ops = work[i].ops;
            if (ops == kDropAndRelease)
            {
                // The object may be gone: only its address is compared.
                const uint32_t pending = m_pendingUnregistrations.find(element->m_object);
                if (pending != PickableList::kNotFound)
                    m_pendingUnregistrations.removeAtUnordered(pending);
                PickableList& drawList = element->getIs2D() ? m_drawList2d : m_drawList3d;
                const uint32_t drawIndex = drawList.find(element->m_object);
                if (drawIndex != PickableList::kNotFound)
                    drawList.removeAtUnordered(drawIndex);
                releaseElementNow(element);
                continue;
            }
            if (ops & kDropDependents)
                unlinkDependents(element);
            if (ops & kDropDependencies)
                unlinkDependencies(element);
            if (ops & kDropParent)
                detachFromParent(element);
            if (ops & kDropChildren)
                detachAllChildren(element);
        }
    }

    uint32_t WorldUpdate::getDeferredOpCount()
    {
        csAutoLock lock(m_mutex);
        return static_cast<uint32_t>(m_deferredOps.size());
    }

    // ---------------------------------------------------------------- registration

    WorldUpdate::Placement WorldUpdate::placementOf(const WorldUpdateElement* element)
    {
        if (element->isRegisteredThroughHolder())
            return element->isAlwaysActive() ? Placement::AlwaysActiveList : Placement::Nowhere;
        if (element->getIs2D())
            return Placement::List2D;
        return element->isAlwaysActive() ? Placement::AlwaysActiveList : Placement::Tree;
    }

    void WorldUpdate::addPlacement(WorldUpdateElement* element)
    {
        switch (placementOf(element))
        {
        case Placement::List2D:
            element->m_poolPrevious = m_2dListTail;
            element->m_poolNext = nullptr;
            if (m_2dListTail != nullptr)
                m_2dListTail->m_poolNext = element;
            else
                m_2dListHead = element;
            m_2dListTail = element;
            break;
        case Placement::AlwaysActiveList:
            m_alwaysActiveList.push_back(element);
            break;
        case Placement::Tree:
            m_tree.insertItem(element, element->m_box);
            break;
        case Placement::Nowhere:
            break;
        }
    }

    void WorldUpdate::removePlacement(WorldUpdateElement* element)
    {
        switch (placementOf(element))
        {
        case Placement::List2D:
            if (element->m_poolPrevious != nullptr)
                element->m_poolPrevious->m_poolNext = element->m_poolNext;
            else if (m_2dListHead == element)
                m_2dListHead = element->m_poolNext;
            if (element->m_poolNext != nullptr)
                element->m_poolNext->m_poolPrevious = element->m_poolPrevious;
            else if (m_2dListTail == element)
                m_2dListTail = element->m_poolPrevious;
            element->m_poolPrevious = nullptr;
            element->m_poolNext = nullptr;
            break;
        case Placement::AlwaysActiveList:
            removeOrdered(m_alwaysActiveList, element);
            break;
        case Placement::Tree:
            m_tree.removeItem(element);
            break;
        case Placement::Nowhere:
            break;
        }
    }

    void WorldUpdate::registerElement(Pickable* object, bool throughHolder)
    {
        WorldUpdateElement* element = elementOf(object);
        if (element == nullptr)
            return;
        releaseDeferredElements();
        const uint32_t pending = m_pendingUnregistrations.find(object);
        if (pending != PickableList::kNotFound)
        {
            m_pendingUnregistrations.removeAtUnordered(pending);
            const uint32_t current = element->getCurrentRangeState();
            if (!object->isRequestedLoading() && current != WorldUpdateElement::kRangeNone &&
                current == element->getAppliedRangeState())
            {
                object->requestLoading();
                if (!object->isActive() && current == WorldUpdateElement::kRangeUpdate)
                    object->onBecomeActive();
            }
        }
        // Still placed (a cancelled unregistration, or a second call): the placement and the
        // holder bit it was made with stay as they are.
        if (element->isRegistered())
            return;

        element->setRegisteredThroughHolder(throughHolder);
        element->m_box = object->getAABB3d();
        element->m_poolPrevious = nullptr;
        element->m_poolNext = nullptr;
        addPlacement(element);
        element->setRegistered(true);
        element->m_fetchStamp = 0;
        element->m_updateStamp = 0;
    }

    void WorldUpdate::unregisterElement(Pickable* object)
    {
        if (elementOf(object) == nullptr)
            return;
        if (m_updating)
        {
            if (m_pendingUnregistrations.find(object) == PickableList::kNotFound)
                m_pendingUnregistrations.push_back(object);
            return;
        }
        unregisterElementNow(object);
    }

    void WorldUpdate::unregisterElementNow(Pickable* object)
    {
        WorldUpdateElement* element = elementOf(object);
        if (element == nullptr)
            return;
        removeFromGroupList(element);
        if (object->isActive())
            object->onBecomeInactive();
        if (object->isRequestedLoading())
            object->releaseLoading();
        if (element->isRegistered())
            removePlacement(element);
        element->m_poolPrevious = nullptr;
        element->m_poolNext = nullptr;
        element->setRegistered(false);
        element->setAppliedRangeState(WorldUpdateElement::kRangeNone);
        element->setCurrentRangeState(WorldUpdateElement::kRangeNone);
    }

    void WorldUpdate::removeFromGroupList(WorldUpdateElement* element)
    {
        settleKeptGroupLists();
        WorldUpdateElement* previous = element->m_groupPrevious;
        WorldUpdateElement* next = element->m_groupNext;
        // The element's layer or group may have changed since it was linked: look at every
        // list's ends, not only those its flags name now.
        for (uint32_t layer = 0; layer < m_layerLists.size(); ++layer)
        {
            UpdateLayerElementList& list = m_layerLists[layer];
            for (uint32_t group = 0; group < 2; ++group)
            {
                if (list.m_groupHead[group] == element)
                    list.m_groupHead[group] = next;
                if (list.m_groupTail[group] == element)
                    list.m_groupTail[group] = previous;
            }
        }
        if (previous != nullptr)
            previous->m_groupNext = next;
        if (next != nullptr)
            next->m_groupPrevious = previous;
        element->m_groupPrevious = nullptr;
        element->m_groupNext = nullptr;
    }

    bool WorldUpdate::removeOrdered(ElementList& list, WorldUpdateElement* element)
    {
        const uint32_t index = list.find(element);
        if (index == ElementList::kNotFound)
            return false;
        list.removeAt(index);
        return true;
    }

    void WorldUpdate::setAlwaysActive(Pickable* object, bool alwaysActive)
    {
        WorldUpdateElement* element = elementOf(object);
        if (element == nullptr || element->isAlwaysActive() == alwaysActive)
            return;
        if (!element->isRegistered())
        {
            element->setAlwaysActiveFlag(alwaysActive);
            return;
        }
        // Moves by placement, so a 2D element (always in the 2D list) is left where it is.
        removePlacement(element);
        element->setAlwaysActiveFlag(alwaysActive);
        if (!alwaysActive)
            element->m_box = object->getAABB3d();
        addPlacement(element);
    }

    bool WorldUpdate::isAlwaysActive(const Pickable* object) const
    {
        const WorldUpdateElement* element = elementOf(object);
        return element != nullptr && element->isAlwaysActive();
    }

    void WorldUpdate::setPickableAlwaysActive(Pickable* object, bool alwaysActive)
    {
        if (object == nullptr || object->getIs2D())
            return;
        if (WorldManager* manager = WorldManager::getptr())
            manager->getWorldUpdate().setAlwaysActive(object, alwaysActive);
    }

    void WorldUpdate::setIs2D(Pickable* object, bool is2D)
    {
        WorldUpdateElement* element = elementOf(object);
        if (element == nullptr || element->getIs2D() == is2D)
            return;
        if (!element->isRegistered())
        {
            element->setIs2D(is2D);
            return;
        }
        removePlacement(element);
        element->setIs2D(is2D);
        addPlacement(element);
    }

    void WorldUpdate::refreshElement(WorldUpdateElement* element)
    {
        if (element != nullptr)
            refreshElement(element->m_object);
    }

    void WorldUpdate::refreshElement(Pickable* object)
    {
        WorldUpdateElement* element = elementOf(object);
        if (element == nullptr)
            return;
        const AABB3d& box = object->getAABB3d();
        if (element->isRegistered() && !element->isRegisteredThroughHolder())
        {
            if (box != element->m_box)
            {
                if (placementOf(element) == Placement::Tree)
                    m_tree.updateItem(element, box);
                element->m_box = box;
            }
            return;
        }
        element->m_box = box;
        Scene* scene = object->getScene();
        SubSceneActor* holder = scene != nullptr ? scene->getSubSceneActorHolder() : nullptr;
        if (holder == nullptr || holder == object || holder->getAABB().contains(object->getAABB()))
            return;
        holder->growAABB(object->getAABB());
        if (holder->isActive())
            refreshElement(static_cast<Pickable*>(holder));
    }

    // ---------------------------------------------------------------- update parents

    void WorldUpdate::attachChildElement(WorldUpdateElement* parent, WorldUpdateElement* child)
    {
        if (parent == nullptr || child == nullptr || parent == child || hasDescendant(child, parent))
            return;
        if (parent->getUpdateLayer() != child->getUpdateLayer() || child->m_parent == parent)
            return;
        if (child->m_parent != nullptr)
            detachChildElement(child->m_parent, child);
        child->m_parent = parent;
        parent->m_children.push_back(child);
    }

    void WorldUpdate::detachChildElement(WorldUpdateElement* parent, WorldUpdateElement* child)
    {
        if (parent == nullptr || child == nullptr || child->m_parent != parent)
            return;
        child->m_parent = nullptr;
        const uint32_t index = parent->m_children.find(child);
        if (index != ElementList::kNotFound)
            parent->m_children.removeAtUnordered(index);
    }

    void WorldUpdate::detachFromParent(WorldUpdateElement* child)
    {
        if (child == nullptr || deferOffMainThread(child, kDropParent))
            return;
        if (child->m_parent != nullptr)
            detachChildElement(child->m_parent, child);
    }

    void WorldUpdate::detachAllChildren(WorldUpdateElement* parent)
    {
        if (parent == nullptr || deferOffMainThread(parent, kDropChildren) || parent->m_children.empty())
            return;
        const ElementList children = parent->m_children;
        for (uint32_t i = 0; i < children.size(); ++i)
            detachChildElement(parent, children[i]);
    }

    bool WorldUpdate::hasDescendant(WorldUpdateElement* element, const WorldUpdateElement* candidate) const
    {
        if (element == nullptr || candidate == nullptr)
            return false;
        for (uint32_t i = 0; i < element->m_children.size(); ++i)
            if (element->m_children[i] == candidate)
                return true;
        for (uint32_t i = 0; i < element->m_children.size(); ++i)
            if (hasDescendant(element->m_children[i], candidate))
                return true;
        return false;
    }

    void WorldUpdate::getChildObjects(WorldUpdateElement* parent, PickableList& out) const
    {
        if (parent == nullptr)
            return;
        for (uint32_t i = 0; i < parent->m_children.size(); ++i)
            out.push_back(parent->m_children[i]->m_object);
    }

    // ---------------------------------------------------------------- update dependencies

    void WorldUpdate::linkUpdateDependencies(Pickable* object)
    {
        WorldUpdateElement* element = elementOf(object);
        if (element == nullptr)
            return;
        const Pickable::ObjectPathList& paths = object->getUpdateDependencyList();
        for (uint32_t i = 0; i < paths.size(); ++i)
        {
            BaseObject* found = resolveRelativeObjectPath(object, paths[i]);
            Pickable* target = found != nullptr ? found->DynamicCast<Pickable>(Pickable::GetClassCRCStatic()) : nullptr;
            WorldUpdateElement* dependency = elementOf(target);
            if (dependency == nullptr)
                continue;
            element->m_dependencies.push_back(dependency);
            dependency->m_dependents.push_back(element);
        }
    }

    void WorldUpdate::unlinkDependencies(WorldUpdateElement* element)
    {
        for (uint32_t i = 0; i < element->m_dependencies.size(); ++i)
            removeOrdered(element->m_dependencies[i]->m_dependents, element);
        element->m_dependencies.clear();
    }

    void WorldUpdate::unlinkDependents(WorldUpdateElement* element)
    {
        for (uint32_t i = 0; i < element->m_dependents.size(); ++i)
            removeOrdered(element->m_dependents[i]->m_dependencies, element);
        element->m_dependents.clear();
    }

    void WorldUpdate::unlinkUpdateDependencies(Pickable* object)
    {
        WorldUpdateElement* element = elementOf(object);
        if (element != nullptr && !deferOffMainThread(element, kDropDependencies))
            unlinkDependencies(element);
    }

    void WorldUpdate::unlinkUpdateDependents(Pickable* object)
    {
        WorldUpdateElement* element = elementOf(object);
        if (element != nullptr && !deferOffMainThread(element, kDropDependents))
            unlinkDependents(element);
    }

    void WorldUpdate::addUpdateDependency(Pickable* parent, Pickable* dependent)
    {
        WorldUpdateElement* a = elementOf(parent);
        WorldUpdateElement* b = elementOf(dependent);
        if (a == nullptr || b == nullptr || a->m_dependents.find(b) != ElementList::kNotFound)
            return;
        a->m_dependents.push_back(b);
        b->m_dependencies.push_back(a);
    }

    void WorldUpdate::removeUpdateDependency(Pickable* parent, Pickable* dependent)
    {
        WorldUpdateElement* a = elementOf(parent);
        WorldUpdateElement* b = elementOf(dependent);
        if (a == nullptr || b == nullptr || !removeOrdered(a->m_dependents, b))
            return;
        removeOrdered(b->m_dependencies, a);
    }

    // ---------------------------------------------------------------- layers

    void WorldUpdate::setAllLayersActive(bool active)
    {
        for (uint32_t layer = 0; layer < m_layerLists.size(); ++layer)
            m_layerLists[layer].m_active = active;
    }

    void WorldUpdate::setLayersActive(uint32_t lastLayer, bool active)
    {
        for (uint32_t layer = 0; layer <= lastLayer && layer < m_layerLists.size(); ++layer)
            m_layerLists[layer].m_active = active;
    }

    bool WorldUpdate::isLayerActive(WorldUpdateLayer layer) const
    {
        return layer < m_layerLists.size() && m_layerLists[layer].m_active;
    }
}
