// The world update's per-frame pass: gathering what the views reach, ordering the update
// lists, walking the range-state transitions layer by layer, and drawing.

#include "animation/AnimManager.h"
#include "application/Singletons.h"
#include "render/Camera.h"
#include "render/FrustumDesc.h"
#include "render/GFXAdapter.h"
#include "render/View.h"
#include "world/Pickable.h"
#include "world/Scene.h"
#include "world/Scheduler.h"
#include "world/SubSceneActor.h"
#include "world/WorldUpdate.h"
#include "world/WorldUpdateElement.h"

namespace TYG
{
    namespace
    {
        // The step of the frame being updated, for objects entering the update in a paused
        // layer: the engine record's measured step, else the one update() was given.
        float s_frameDt = 0.0f;

        uint32_t currentFrame()
        {
            const Singletons* singletons = Singletons::get();
            return singletons != nullptr ? singletons->getFrameCounter() : 0;
        }

        bool seesByMask(const View& view, const WorldUpdateElement* element)
        {
            return (view.getMaskId() & element->getViewMask()) != 0;
        }

        // Without a scheduler the job still has to run, on this thread like the scheduler would.
        void endJob(Job& job)
        {
            if (Scheduler* scheduler = Scheduler::get())
                scheduler->endJob(&job);
            else
                job.execute(true);
        }

        void waitTag(uint32_t tag)
        {
            if (Scheduler* scheduler = Scheduler::get())
                scheduler->waitTag(tag, true);
        }

        // The passes below are bound by memory, not by work: while one element is handled,
        // the lines of those a few places further on are loaded. Far enough to hide a miss,
        // near enough that the lines are still cached when reached. Hints only: order and
        // results do not depend on them.
        constexpr uint64_t kPrefetchAhead = 16;

        void prefetchAhead(const WorldUpdate::ElementList& list, uint64_t i, uint32_t bytes)
        {
            if (i + 2 * kPrefetchAhead < list.size())
                list[i + 2 * kPrefetchAhead]->prefetch(bytes);
            if (i + kPrefetchAhead < list.size())
            {
                // Loaded one step earlier, so reading its fields here is cheap.
                __builtin_prefetch(list[i + kPrefetchAhead]->getViews().data(), 1);
            }
        }

        // The walk reaches further: each stage needs the lines the one before loaded. The
        // first reads the object from the list build's copy, so it waits on no element; the
        // stages ask the element, which stays right even if the object goes away meanwhile.
        void prefetchWalkAhead(const WorldUpdate::ElementList& list, const WorldUpdate::PickableList& objects,
                               uint64_t i)
        {
            const uint64_t size = list.size();
            if (i + 32 < size)
                list[i + 32]->prefetch(WorldUpdateElement::kGatherBytes);
            if (i + 24 < objects.size())
                if (const Pickable* object = objects[i + 24])
                {
                    __builtin_prefetch(object);
                    object->prefetchState();
                }
            for (uint32_t stage = 1; stage <= 3; ++stage)
            {
                const uint64_t ahead = i + 24 - 6 * stage;
                if (ahead < size)
                    if (const Pickable* object = list[ahead]->getObject())
                        object->prefetchForUpdate(stage);
            }
        }

        // Unordered: the last entry takes the freed place.
        void removeUnordered(WorldUpdate::PickableList& list, Pickable* object)
        {
            for (uint64_t i = 0; i < list.size(); ++i)
            {
                if (list[i] == object)
                {
                    list[i] = list.back();
                    list.pop_back();
                    return;
                }
            }
        }
    }

    // ------------------------------------------------------------------ jobs

    // The world update keeps its jobs in vectors and reuses them: the scheduler must not delete them.
    WorldUpdate::JobFetchWorldUpdateElt::JobFetchWorldUpdateElt()
        : m_worldUpdate(nullptr), m_view(nullptr), m_result(nullptr)
    {
        setAsManaged(true);
        setAsSynchronizable(false);
    }

    void WorldUpdate::JobFetchWorldUpdateElt::set(WorldUpdate* worldUpdate, View* view, ElementList* result)
    {
        m_worldUpdate = worldUpdate;
        m_view = view;
        m_result = result;
    }

    WorldUpdate::JobProcessWorldUpdateElt::JobProcessWorldUpdateElt()
        : m_worldUpdate(nullptr), m_view(nullptr), m_result(nullptr), m_first(0), m_end(0), m_layers(nullptr)
    {
        setAsManaged(true);
        setAsSynchronizable(false);
    }

    void WorldUpdate::JobProcessWorldUpdateElt::set(WorldUpdate* worldUpdate, View* view, ElementList* result,
                                                    uint32_t first, uint32_t end, LayerLists* layers)
    {
        m_worldUpdate = worldUpdate;
        m_view = view;
        m_result = result;
        m_first = first;
        m_end = end;
        m_layers = layers;
    }

    void WorldUpdate::JobFetchWorldUpdateElt::execute(bool)
    {
        if (m_worldUpdate != nullptr && m_view != nullptr && m_result != nullptr)
            m_worldUpdate->gatherInRangeElements3d_fetchWorldUpdateEltList(*m_view, *m_result);
    }

    void WorldUpdate::JobProcessWorldUpdateElt::execute(bool)
    {
        if (m_worldUpdate == nullptr || m_view == nullptr || m_result == nullptr || m_layers == nullptr)
            return;
        AddToInRangeJobTempFunctor functor(m_layers);
        m_worldUpdate->gatherInRangeElements3d_processWorldUpdateEltList(*m_view, *m_result, m_first, m_end, functor);
    }

    void AddToInRangeJobTempFunctor::operator()(WorldUpdateElement* element) const
    {
        const WorldUpdateLayer layer = element->getUpdateLayer();
        if (layer < kWorldUpdateLayerCount)
            (*m_layers)[layer].m_elements.push_back(element);
    }

    // ------------------------------------------------------------------ update

    void WorldUpdate::update(float dt)
    {
        releaseDeferredElements();

        m_updating = true;
        m_drawList3d.clear();
        m_drawList2d.clear();
        m_subSceneWorkList.clear();
        for (uint32_t layer = 0; layer < kWorldUpdateLayerCount; ++layer)
            m_layerLists[layer].m_elements.clear();

        gatherAlwaysActive();
        gatherViews3d();
        gatherElements2d();

        buildUpdateLists();
        const Singletons* singletons = Singletons::get();
        s_frameDt = singletons != nullptr ? singletons->getFrameTimeStep() : dt;
        for (uint32_t layer = 0; layer < kWorldUpdateLayerCount; ++layer)
        {
            const float layerDt = isLayerActive(layer) ? dt : 0.0f;
            updateLayerGroup(layer, Environment, layerDt);
            updateLayerGroup(layer, Default, layerDt);
        }
        refreshHolderBoxes();

        m_updating = false;
        for (uint32_t layer = 0; layer < kWorldUpdateLayerCount; ++layer)
        {
            m_layerLists[layer].m_elements.clear();
            m_walkObjects[layer].clear();
        }
    }

    // ------------------------------------------------------------------ gathering

    void WorldUpdate::gatherAlwaysActive()
    {
        const uint32_t frame = currentFrame();
        const View::ViewList& views = View::getViews();
        for (uint64_t i = 0; i < m_alwaysActiveList.size(); ++i)
        {
            WorldUpdateElement* element = m_alwaysActiveList[i];
            element->setCurrentRangeState(WorldUpdateElement::kRangeUpdate);
            element->getViews().clear();
            element->setFetchStamp(frame);
            for (View* view : views)
            {
                Camera* camera = view->getCamera();
                if (view->isActive() && camera != nullptr && seesByMask(*view, element) &&
                    camera->getViewFrustum().isInFrustum(element->getAABB()))
                    element->getViews().push_back(view);
            }
            const WorldUpdateLayer layer = element->getUpdateLayer();
            if (layer < kWorldUpdateLayerCount)
                m_layerLists[layer].m_elements.push_back(element);
        }
    }

    void WorldUpdate::gatherViews3d()
    {
        const View::ViewList& views = View::getViews();
        while (m_fetchResults.size() < views.size())
            if (m_fetchResults.emplace_back() == nullptr)
                break;

        // Reserved up front: the jobs are run in place and must not move while they run.
        m_fetchJobs.clear();
        m_fetchJobs.reserve(views.size());
        for (uint64_t i = 0; i < views.size() && i < m_fetchResults.size(); ++i)
        {
            View* view = views[i];
            if (!view->isActive())
                continue;
            view->setIsPhysicalReady(true);
            JobFetchWorldUpdateElt* job = m_fetchJobs.emplace_back();
            if (job == nullptr)
                break;
            job->set(this, view, &m_fetchResults[i]);
        }

        const uint64_t jobCount = m_fetchJobs.size();
        if (jobCount == 0)
            return;
        for (uint64_t i = 1; i < jobCount; ++i)
            endJob(m_fetchJobs[i]);
        m_fetchJobs[0].execute(true);
        waitTag(JobFetchWorldUpdateElt::kTag);

        for (uint64_t i = 0; i < jobCount; ++i)
            processViewResult(*m_fetchJobs[i].getView(), *m_fetchJobs[i].getVecWorldUpdateElt());
    }

    void WorldUpdate::gatherInRangeElements3d_fetchWorldUpdateEltList(View& view, ElementList& result)
    {
        result.clear();
        const Camera* camera = view.getCamera();
        m_tree.collectInFrustum(camera != nullptr ? camera->getLoadingFrustum() : view.getTargetFrustum(), result);
    }

    void WorldUpdate::processViewResult(View& view, ElementList& result)
    {
        if (result.empty())
            return;
        for (LayerLists& lists : m_jobLayerLists)
            for (uint32_t layer = 0; layer < kWorldUpdateLayerCount; ++layer)
                lists[layer].m_elements.clear();

        const uint32_t size = static_cast<uint32_t>(result.size());
        const uint32_t slice = size / kProcessJobCount;
        m_processJobs.clear();
        m_processJobs.reserve(kProcessJobCount);
        for (uint32_t k = 0; k < kProcessJobCount; ++k)
        {
            JobProcessWorldUpdateElt* job = m_processJobs.emplace_back();
            if (job == nullptr)
                return;
            const uint32_t first = k * slice;
            const uint32_t end = k + 1 == kProcessJobCount ? size : first + slice;
            job->set(this, &view, &result, first, end, &m_jobLayerLists[k]);
        }
        endJob(m_processJobs[0]);
        endJob(m_processJobs[1]);
        m_processJobs[2].execute(true);
        waitTag(JobProcessWorldUpdateElt::kTag);

        for (LayerLists& lists : m_jobLayerLists)
        {
            for (uint32_t layer = 0; layer < kWorldUpdateLayerCount; ++layer)
            {
                ElementList& merged = m_layerLists[layer].m_elements;
                for (WorldUpdateElement* element : lists[layer].m_elements)
                    merged.push_back(element);
            }
        }
    }

    void WorldUpdate::gatherInRangeElements3d_processWorldUpdateEltList(View& view, const ElementList& result,
                                                                        uint32_t first, uint32_t end,
                                                                        AddToInRangeJobTempFunctor& functor)
    {
        const uint32_t frame = currentFrame();
        const Camera* camera = view.getCamera();
        const uint32_t last = end < result.size() ? end : static_cast<uint32_t>(result.size());
        // A camera's update frustum is its view frustum enlarged: then one pass over the
        // planes answers both tests.
        const bool sharedNormals =
            camera != nullptr && camera->getUpdateFrustum().hasSameNormals(camera->getViewFrustum());
        for (uint32_t i = first; i < last; ++i)
        {
            prefetchAhead(result, i, WorldUpdateElement::kGatherBytes);
            WorldUpdateElement* element = result[i];
            const bool stamped = element->getFetchStamp() == frame;
            if (camera == nullptr)
            {
                // A camera-less view only keeps what it reaches loaded, whatever the masks say.
                if (!stamped)
                {
                    element->setCurrentRangeState(WorldUpdateElement::kRangeLoading);
                    element->getViews().clear();
                    element->setFetchStamp(frame);
                    functor(element);
                }
                continue;
            }
            if (!seesByMask(view, element))
                continue;

            // Both tests are pure: answering them together changes no outcome.
            bool inUpdateFrustum = false;
            bool inViewFrustum = false;
            if (sharedNormals)
                FrustumDesc::isInBoth(camera->getUpdateFrustum(), camera->getViewFrustum(), element->getAABB(),
                                      inUpdateFrustum, inViewFrustum);
            else
            {
                inUpdateFrustum = camera->getUpdateFrustum().isInFrustum(element->getAABB());
                inViewFrustum = camera->getViewFrustum().isInFrustum(element->getAABB());
            }

            bool inUpdateRange = false;
            if (stamped)
            {
                // An earlier view placed it: this one can only raise its state.
                if (element->getCurrentRangeState() == WorldUpdateElement::kRangeUpdate)
                    inUpdateRange = true;
                else if (inUpdateFrustum)
                {
                    element->setCurrentRangeState(WorldUpdateElement::kRangeUpdate);
                    inUpdateRange = true;
                }
            }
            else
            {
                element->getViews().clear();
                element->setFetchStamp(frame);
                functor(element);
                inUpdateRange = inUpdateFrustum;
                element->setCurrentRangeState(inUpdateRange ? WorldUpdateElement::kRangeUpdate
                                                            : WorldUpdateElement::kRangeLoading);
            }

            if (inUpdateRange && inViewFrustum)
            {
                if (view.isPhysicalReady() && element->getObject() != nullptr && !element->isObjectPhysicalReady())
                    view.setIsPhysicalReady(false);
                element->getViews().push_back(&view);
            }
        }
    }

    void WorldUpdate::gatherElements2d()
    {
        const uint32_t frame = currentFrame();
        const GFXAdapter* adapter = GFXAdapter::getptr();
        const View::ViewList& views = View::getViews();
        for (WorldUpdateElement* element = m_2dListHead; element != nullptr; element = element->getPoolNext())
        {
            for (View* view : views)
            {
                if (!view->isActive() || view->getCamera() == nullptr || !seesByMask(*view, element))
                    continue;
                if (element->getFetchStamp() != frame)
                {
                    element->setCurrentRangeState(WorldUpdateElement::kRangeUpdate);
                    element->getViews().clear();
                    element->setFetchStamp(frame);
                    const WorldUpdateLayer layer = element->getUpdateLayer();
                    if (layer < kWorldUpdateLayerCount)
                        m_layerLists[layer].m_elements.push_back(element);
                }
                // Without a graphics adapter there is no screen to be seen on.
                if (adapter != nullptr && element->getAABB().checkOverlap2d(adapter->getScreenAABB()))
                    element->getViews().push_back(view);
            }
        }
    }

    // ------------------------------------------------------------------ readiness

    bool WorldUpdate::isFrustumPhysicalReady(const FrustumDesc& frustum, uint32_t viewMask)
    {
        m_readinessScratch = m_alwaysActiveList;
        for (WorldUpdateElement* element : m_readinessScratch)
        {
            const Pickable* object = element->getObject();
            if ((element->getViewMask() & viewMask) != 0 && object != nullptr && !object->isPhysicalReady())
            {
                m_readinessScratch.clear();
                return false;
            }
        }

        m_readinessScratch.clear();
        m_tree.collectInFrustum(frustum, m_readinessScratch);
        // Walked by index: single-piece holders append their pieces while it runs.
        for (uint64_t i = 0; i < m_readinessScratch.size(); ++i)
        {
            WorldUpdateElement* element = m_readinessScratch[i];
            if ((element->getViewMask() & viewMask) == 0)
                continue;
            Pickable* object = element->getObject();
            if (object == nullptr)
                continue;
            if (!object->isPhysicalReady())
            {
                m_readinessScratch.clear();
                return false;
            }
            if (!element->isSubSceneActor())
                continue;
            const SubSceneActor* holder = static_cast<const SubSceneActor*>(object);
            const Scene* subScene = holder->getSubScene();
            if (!holder->isSinglePiece() || subScene == nullptr)
                continue;
            for (Pickable* piece : subScene->getPickableList())
                if (WorldUpdateElement* pieceElement = piece->getWorldUpdateElement())
                    m_readinessScratch.push_back(pieceElement);
        }
        m_readinessScratch.clear();
        return true;
    }

    // ------------------------------------------------------------------ update lists

    void WorldUpdate::buildUpdateLists()
    {
        const uint32_t frame = currentFrame();
        for (uint32_t layer = 0; layer < kWorldUpdateLayerCount; ++layer)
            for (uint32_t group = 0; group < 2; ++group)
                m_keptNext[layer][group] = m_layerLists[layer].m_groupHead[group];
        m_keepingGroupLists = true;

        for (uint32_t layer = 0; layer < kWorldUpdateLayerCount; ++layer)
        {
            ElementList& elements = m_layerLists[layer].m_elements;
            PickableList& objects = m_walkObjects[layer];
            objects.clear();
            for (uint64_t i = 0; i < elements.size(); ++i)
            {
                prefetchAhead(elements, i, WorldUpdateElement::kBuildBytes);
                WorldUpdateElement* element = elements[i];
                objects.push_back(element->getObject());
                if (element->getCurrentRangeState() != WorldUpdateElement::kRangeLoading)
                    element->setCurrentRangeState(canBeUpdated(element) ? WorldUpdateElement::kRangeUpdate
                                                                        : WorldUpdateElement::kRangeLoading);
                element->setUpdateStamp(frame);
                // Unlinking and appending at the tail is only a move when the list comes back
                // in a new order, or the element follows a parent or leads children.
                const uint32_t group = element->getUpdateGroup();
                const WorldUpdateLayer elementLayer = element->getUpdateLayer();
                WorldUpdateElement** kept = m_keepingGroupLists && group <= Default && elementLayer < kWorldUpdateLayerCount
                                                ? &m_keptNext[elementLayer][group]
                                                : nullptr;
                if (kept != nullptr && *kept == element && element->getParent() == nullptr && !element->hasChildren())
                    *kept = element->getGroupNext();
                else
                {
                    removeFromGroupList(element);
                    placeElement(element);
                }

                if (element->isSubSceneActor())
                {
                    SubSceneActor* holder = static_cast<SubSceneActor*>(element->getObject());
                    if (holder != nullptr && holder->isSinglePiece())
                        singlePieceStep(holder, element);
                }
            }
        }
        settleKeptGroupLists();
    }

    void WorldUpdate::settleKeptGroupLists()
    {
        if (!m_keepingGroupLists)
            return;
        m_keepingGroupLists = false;
        for (uint32_t layer = 0; layer < kWorldUpdateLayerCount; ++layer)
        {
            UpdateLayerElementList& list = m_layerLists[layer];
            for (uint32_t group = 0; group < 2; ++group)
            {
                // Placed: head up to the expected element; the rest: from it to the tail.
                WorldUpdateElement* rest = m_keptNext[layer][group];
                m_keptNext[layer][group] = nullptr;
                WorldUpdateElement* placed = list.m_groupHead[group];
                if (rest == nullptr || placed == rest)
                    continue;
                WorldUpdateElement* lastPlaced = rest->getGroupPrevious();
                WorldUpdateElement* tail = list.m_groupTail[group];
                rest->setGroupPrevious(nullptr);
                list.m_groupHead[group] = rest;
                tail->setGroupNext(placed);
                placed->setGroupPrevious(tail);
                lastPlaced->setGroupNext(nullptr);
                list.m_groupTail[group] = lastPlaced;
            }
        }
    }

    bool WorldUpdate::canBeUpdated(WorldUpdateElement* element)
    {
        if (element->getCurrentRangeState() == WorldUpdateElement::kRangeLoading)
            return false;
        if (!element->getAllowUpdate())
            return false;
        if (element->isLowUpdate() && !element->hasViews())
            return false;
        // The element's copies of the object's flags: the object itself is left alone here.
        Pickable* object = element->getObject();
        if (object == nullptr || !element->isObjectEnabled())
            return false;
        for (const WorldUpdateElement* dependency : element->getUpdateDependencies())
            if (dependency->getAppliedRangeState() != WorldUpdateElement::kRangeUpdate)
                return false;
        if (element->isObjectPhysicalReady())
            return true;
        if (object->isRequestedLoading())
            return false;
        object->requestLoading();
        object->updatePhysicalReady();
        return object->isPhysicalReady();
    }

    void WorldUpdate::placeElement(WorldUpdateElement* element)
    {
        const uint32_t group = element->getUpdateGroup();
        const WorldUpdateLayer layer = element->getUpdateLayer();
        if (group > Default || layer >= kWorldUpdateLayerCount)
            return;
        UpdateLayerElementList& list = m_layerLists[layer];
        const uint32_t stamp = element->getUpdateStamp();

        WorldUpdateElement* parent = element->getParent();
        const bool behindParent = parent != nullptr && parent->getUpdateGroup() == group &&
                                  parent->getUpdateStamp() == stamp && parent->getUpdateLayer() == layer;
        if (behindParent)
        {
            WorldUpdateElement* next = parent->getGroupNext();
            element->setGroupPrevious(parent);
            element->setGroupNext(next);
            parent->setGroupNext(element);
            if (next != nullptr)
                next->setGroupPrevious(element);
            else
                list.m_groupTail[group] = element;
        }
        else
        {
            // Also where a placed parent sits in another layer: at the tail of its own list
            // the element is still updated and still deactivated when it leaves the update.
            WorldUpdateElement* tail = list.m_groupTail[group];
            element->setGroupPrevious(tail);
            element->setGroupNext(nullptr);
            if (tail != nullptr)
                tail->setGroupNext(element);
            else
                list.m_groupHead[group] = element;
            list.m_groupTail[group] = element;
        }

        // Children placed earlier this frame move behind this element, each followed by its own.
        const ElementList& children = element->getChildren();
        for (uint64_t i = 0; i < children.size(); ++i)
        {
            WorldUpdateElement* child = children[i];
            if (child->getUpdateGroup() != group || child->getUpdateStamp() != stamp || child->getUpdateLayer() != layer)
                continue;
            removeFromGroupList(child);
            placeElement(child);
        }
    }

    void WorldUpdate::singlePieceStep(SubSceneActor* holder, WorldUpdateElement* holderElement)
    {
        const uint32_t frame = currentFrame();
        const bool holderEnabled = holder->isEnabled();
        const bool holderSteady = holderElement->getAppliedRangeState() == WorldUpdateElement::kRangeUpdate &&
                                  holderElement->getCurrentRangeState() == WorldUpdateElement::kRangeUpdate;
        bool allReady = true;

        m_subSceneWorkList.clear();
        m_pieceWorkList.clear();
        m_subSceneWorkList.push_back(holder);
        for (uint64_t i = 0; i < m_subSceneWorkList.size(); ++i)
        {
            SubSceneActor* actor = m_subSceneWorkList[i];
            const Scene* subScene = actor->getSubScene();
            if (subScene == nullptr)
                continue;
            const WorldUpdateElement* actorElement = actor->getWorldUpdateElement();
            for (Pickable* piece : subScene->getPickableList())
            {
                if (piece->isDestructionRequested())
                    continue;
                WorldUpdateElement* pieceElement = piece->getWorldUpdateElement();
                if (pieceElement == nullptr)
                    continue;

                pieceElement->getViews().clear();
                if (actorElement != nullptr)
                {
                    for (View* view : actorElement->getViews())
                    {
                        const Camera* camera = view->getCamera();
                        if (camera != nullptr && seesByMask(*view, pieceElement) &&
                            camera->getViewFrustum().isInFrustum(pieceElement->getAABB()))
                            pieceElement->getViews().push_back(view);
                    }
                }

                if (allReady && !piece->isPhysicalReady())
                {
                    const bool untouched = pieceElement->getAppliedRangeState() == WorldUpdateElement::kRangeNone &&
                                           pieceElement->getFetchStamp() == 0 && pieceElement->getUpdateStamp() == 0;
                    if (!untouched || !holderEnabled || !holderSteady)
                        allReady = false;
                    else
                    {
                        pieceElement->setCurrentRangeState(WorldUpdateElement::kRangeLoading);
                        pieceElement->setAppliedRangeState(WorldUpdateElement::kRangeLoading);
                        if (piece->isActive())
                            piece->onBecomeInactive();
                        if (!piece->isRequestedLoading())
                            piece->requestLoading();
                        piece->updatePhysicalReady();
                        if (!piece->isPhysicalReady())
                            allReady = false;
                    }
                }

                if (!pieceElement->isAlwaysActive())
                    m_pieceWorkList.push_back(piece);
            }
            for (SubSceneActor* nested : subScene->getSubSceneActors())
                m_subSceneWorkList.push_back(nested);
        }

        for (Pickable* piece : m_pieceWorkList)
        {
            WorldUpdateElement* pieceElement = piece->getWorldUpdateElement();
            const bool held = !holderEnabled || !allReady || !piece->isEnabled();
            pieceElement->setCurrentRangeState(held ? WorldUpdateElement::kRangeLoading
                                                    : holderElement->getCurrentRangeState());
            pieceElement->setUpdateStamp(frame);
            removeFromGroupList(pieceElement);
            placeElement(pieceElement);
        }
        m_subSceneWorkList.clear();
        m_pieceWorkList.clear();
    }

    // ------------------------------------------------------------------ walk

    void WorldUpdate::updateLayerGroup(uint32_t layer, uint32_t group, float dt)
    {
        const uint32_t frame = currentFrame();
        WorldUpdateElement* element = m_layerLists[layer].m_groupHead[group];
        // The list mostly follows the layer's placement order: that vector tells what comes next.
        const ElementList& hints = m_layerLists[layer].m_elements;
        const PickableList& objects = m_walkObjects[layer];
        uint64_t walked = 0;
        while (element != nullptr)
        {
            prefetchWalkAhead(hints, objects, walked++);
            // Read first: the element may leave the list below.
            WorldUpdateElement* next = element->getGroupNext();
            Pickable* object = element->getObject();
            const uint32_t current = element->getCurrentRangeState();
            const uint32_t applied = element->getAppliedRangeState();
            float step = dt;

            const bool leaving = current == WorldUpdateElement::kRangeNone ||
                                 (current == applied && element->getUpdateStamp() != frame);
            if (leaving)
            {
                removeFromGroupList(element);
                element->setAppliedRangeState(WorldUpdateElement::kRangeNone);
                if (object != nullptr)
                {
                    if (object->isActive())
                        object->onBecomeInactive();
                    if (object->isRequestedLoading())
                        object->releaseLoading();
                }
                element = next;
                continue;
            }
            if (object == nullptr)
            {
                element = next;
                continue;
            }

            if (current != applied)
            {
                if (current == WorldUpdateElement::kRangeLoading)
                {
                    if (object->isActive())
                        object->onBecomeInactive();
                    if (!object->isRequestedLoading())
                        object->requestLoading();
                }
                else
                {
                    object->onBecomeActive();
                    // Entering a paused layer still earns one update, with the frame's own step.
                    if (step == 0.0f)
                        step = s_frameDt;
                }
            }
            element->setAppliedRangeState(current);

            if (current == WorldUpdateElement::kRangeLoading)
                object->updatePhysicalReady();
            else
                updateObject(element, step);
            element = next;
        }
    }

    void WorldUpdate::updateObject(WorldUpdateElement* element, float dt)
    {
        Pickable* object = element->getObject();
        if (!object->isEnabled())
            return;
        bool ready = object->isPhysicalReady();
        if (!ready)
        {
            object->updatePhysicalReady();
            ready = object->isPhysicalReady();
        }
        if (ready)
        {
            if (dt != 0.0f && (!element->getUpdateOnlyOnChange() || element->hasChangedForUpdate()))
            {
                element->clearHasChangedForUpdate();
                object->update(dt);
            }
            refreshElement(object);
        }
        if (element->hasViews())
            (object->getIs2D() ? m_drawList2d : m_drawList3d).push_back(object);
    }

    void WorldUpdate::refreshHolderBoxes()
    {
        // Each single-piece step empties the work list behind itself, so there is nothing
        // left to refresh here; holders follow their pieces through refreshElement instead.
        m_subSceneWorkList.clear();
    }

    // ------------------------------------------------------------------ draw

    void WorldUpdate::draw()
    {
        if (!m_drawingActive)
            return;
        for (Pickable* object : m_drawList3d)
        {
            const WorldUpdateElement* element = object->getWorldUpdateElement();
            if (element != nullptr && element->hasViews())
                object->batchPrimitives(element->getViews());
        }
        for (Pickable* object : m_drawList2d)
        {
            const WorldUpdateElement* element = object->getWorldUpdateElement();
            if (element != nullptr && element->hasViews())
                object->batchPrimitives2D(element->getViews());
        }
        if (AnimManager* animManager = AnimManager::getptr())
            animManager->updateAMV();
    }

    void WorldUpdate::flushPendingUnregistrations()
    {
        const uint32_t frame = currentFrame();
        // By index: an unregistration may register or unregister other objects.
        for (uint64_t i = 0; i < m_pendingUnregistrations.size(); ++i)
        {
            Pickable* object = m_pendingUnregistrations[i];
            const WorldUpdateElement* element = object->getWorldUpdateElement();
            const bool placedThisFrame = element != nullptr && element->getUpdateStamp() == frame;
            unregisterElementNow(object);
            if (placedThisFrame)
            {
                // Both lists: the object's 2D flag may have changed since it was listed.
                removeUnordered(m_drawList2d, object);
                removeUnordered(m_drawList3d, object);
            }
        }
        m_pendingUnregistrations.clear();
        releaseDeferredElements();
    }
}
