#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/containers/FixedArray.h"
#include "core/template/TemplateSingleton.h"
#include "core/thread/Mutex.h"
#include "world/Fwd.h"
#include "world/Job.h"
#include "world/N3dTree.h"
#include "world/WorldUpdateElement.h"

#include <cstdint>

namespace TYG
{
    class FrustumDesc;
    class View;
    class AddToInRangeJobTempFunctor;

    /// Decides every frame which placed objects are loaded, active, updated and drawn. Owns
    /// the element pools, the spatial tree of registered 3D elements, the 2D list and the
    /// always-active list. Main thread, except createElement / destroyElement.
    class WorldUpdate : public TemplateSingleton<WorldUpdate>
    {
    public:
        enum UpdateGroup : uint32_t
        {
            Environment = 0,
            Default = 1,
            None = 2,
        };

        static constexpr uint32_t kElementsPerPool = 512;
        static constexpr uint32_t kProcessJobCount = 3;

        using ElementList = vector<WorldUpdateElement*, MemoryId::ID_VECTOR>;
        using PickableList = vector<Pickable*, MemoryId::ID_VECTOR>;

        /// One layer's elements of this frame and its two persistent update-group lists.
        class UpdateLayerElementList
        {
        public:
            ElementList m_elements; // placement order
            WorldUpdateElement* m_groupHead[2] = {nullptr, nullptr};
            WorldUpdateElement* m_groupTail[2] = {nullptr, nullptr};
            bool m_active = false;
        };
        using LayerLists = FixedArray<UpdateLayerElementList, kWorldUpdateLayerCount>;

        /// 512 elements constructed in place (memory id 6) and their free list.
        class ElementPool
        {
        public:
            WorldUpdateElement* m_elements = nullptr; // owned; freed by the world update's destructor
            WorldUpdateElement* m_freeHead = nullptr;
            WorldUpdateElement* m_freeTail = nullptr;
            uint32_t m_index = 0;
        };

        /// Collects from the tree what one view's loading frustum reaches.
        class JobFetchWorldUpdateElt : public Job
        {
        public:
            static constexpr uint32_t kTag = 0x46455443u;

            JobFetchWorldUpdateElt();
            void set(WorldUpdate* worldUpdate, View* view, ElementList* result);
            virtual uint32_t getJobGroupTag() const { return kTag; }
            uint32_t getTag() const override { return kTag; }
            void execute(bool immediate) override;

            WorldUpdate* getWorldUpdate() const { return m_worldUpdate; }
            View* getView() const { return m_view; }
            ElementList* getVecWorldUpdateElt() const { return m_result; }

        private:
            WorldUpdate* m_worldUpdate;
            View* m_view;
            ElementList* m_result; // not owned
        };

        /// Classifies one slice of a view's fetch result into its own layer lists.
        class JobProcessWorldUpdateElt : public Job
        {
        public:
            static constexpr uint32_t kTag = 0x50524f43u;

            JobProcessWorldUpdateElt();
            void set(WorldUpdate* worldUpdate, View* view, ElementList* result, uint32_t first, uint32_t end,
                     LayerLists* layers);
            virtual uint32_t getJobGroupTag() const { return kTag; }
            uint32_t getTag() const override { return kTag; }
            void execute(bool immediate) override;

            WorldUpdate* getWorldUpdate() const { return m_worldUpdate; }
            View* getView() const { return m_view; }
            uint32_t getFirst() const { return m_first; }
            uint32_t getEnd() const { return m_end; }
            LayerLists* getLayerLists() const { return m_layers; }

        private:
            WorldUpdate* m_worldUpdate;
            View* m_view;
            ElementList* m_result; // the sliced fetch result; not owned
            uint32_t m_first;
            uint32_t m_end;
            LayerLists* m_layers; // one of the world update's job layer lists
        };

        WorldUpdate();
        WorldUpdate(const WorldUpdate&) = delete;
        WorldUpdate& operator=(const WorldUpdate&) = delete;
        virtual ~WorldUpdate();

        // ---- Objects
        /// Gives the object its element; any thread (the pools are locked).
        void createElement(Pickable* object);
        /// Returns the object's element. On the main thread it leaves its dependency and
        /// parent links at once; on any other thread it is only queued and the object lets go
        /// of it: the main thread unlinks and frees it in releaseDeferredElements. The same
        /// holds for the unlink and detach operations below.
        void destroyElement(Pickable* object);
        /// throughHolder: a single-piece sub-scene holder (at any depth) speaks for the object.
        void registerElement(Pickable* object, bool throughHolder);
        /// Deferred to flushPendingUnregistrations while update runs.
        void unregisterElement(Pickable* object);
        void unregisterElementNow(Pickable* object);
        /// For objects that are not 2D; nothing for an object without an element.
        void setAlwaysActive(Pickable* object, bool alwaysActive);
        bool isAlwaysActive(const Pickable* object) const;
        /// The form most callers use: nothing for a null or 2D object, else setAlwaysActive on
        /// the world manager's world update.
        static void setPickableAlwaysActive(Pickable* object, bool alwaysActive);
        /// Keeps a registered element's placement in step with its 2D flag.
        void setIs2D(Pickable* object, bool is2D);
        /// After the object's 3D box changed.
        void refreshElement(Pickable* object);
        /// Same, by element (its object is used).
        void refreshElement(WorldUpdateElement* element);
        /// Does the link work that other threads asked for (dropping dependencies, parent and
        /// children links, releasing destroyed elements). Main thread; called by the main-thread
        /// operations here, and to be called at the start of update and by
        /// flushPendingUnregistrations. Nothing on another thread.
        void releaseDeferredElements();
        /// Link work queued by other threads and not done yet.
        uint32_t getDeferredOpCount();

        // ---- Update parents (same layer only, never a cycle)
        void attachChildElement(WorldUpdateElement* parent, WorldUpdateElement* child);
        void detachChildElement(WorldUpdateElement* parent, WorldUpdateElement* child);
        void detachFromParent(WorldUpdateElement* child);
        void detachAllChildren(WorldUpdateElement* parent);
        bool hasDescendant(WorldUpdateElement* element, const WorldUpdateElement* candidate) const;
        /// Appends the object of each child, in children order.
        void getChildObjects(WorldUpdateElement* parent, PickableList& out) const;

        // ---- Update dependencies (kept mirrored)
        void linkUpdateDependencies(Pickable* object);
        void unlinkUpdateDependencies(Pickable* object);
        void unlinkUpdateDependents(Pickable* object);
        void addUpdateDependency(Pickable* parent, Pickable* dependent);
        void removeUpdateDependency(Pickable* parent, Pickable* dependent);

        // ---- Layers
        void setAllLayersActive(bool active);
        /// Layers 0 to lastLayer inclusive.
        void setLayersActive(uint32_t lastLayer, bool active);
        bool isLayerActive(WorldUpdateLayer layer) const;

        // ---- Per frame
        void update(float dt);
        void draw();
        void flushPendingUnregistrations();
        bool isFrustumPhysicalReady(const FrustumDesc& frustum, uint32_t viewMask);
        void gatherInRangeElements3d_fetchWorldUpdateEltList(View& view, ElementList& result);
        void gatherInRangeElements3d_processWorldUpdateEltList(View& view, const ElementList& result, uint32_t first,
                                                               uint32_t end, AddToInRangeJobTempFunctor& functor);

        bool isUpdating() const { return m_updating; }
        bool isDrawingActive() const { return m_drawingActive; }

        // ---- Inspection
        uint32_t getPoolCount() const { return static_cast<uint32_t>(m_elementPools.size()); }
        const ElementPool& getPool(uint32_t index) const { return m_elementPools[index]; }
        WorldUpdateElement* get2DListHead() const { return m_2dListHead; }
        WorldUpdateElement* get2DListTail() const { return m_2dListTail; }
        const ElementList& getAlwaysActiveList() const { return m_alwaysActiveList; }
        const PickableList& getPendingUnregistrations() const { return m_pendingUnregistrations; }
        const LayerLists& getLayerLists() const { return m_layerLists; }
        const PickableList& get3DDrawList() const { return m_drawList3d; }
        const PickableList& get2DDrawList() const { return m_drawList2d; }
        N3dTree& getTree() { return m_tree; }
        const N3dTree& getTree() const { return m_tree; }

    private:
        friend class JobFetchWorldUpdateElt;
        friend class JobProcessWorldUpdateElt;
        friend struct WorldUpdateTestAccess; // tests drive the updating flag without a frame

        /// Where a registered element sits; derived from its flags so that removal always
        /// undoes the insertion that was made.
        enum class Placement
        {
            List2D,
            AlwaysActiveList,
            Tree,
            Nowhere,
        };
        static Placement placementOf(const WorldUpdateElement* element);
        void addPlacement(WorldUpdateElement* element);
        void removePlacement(WorldUpdateElement* element);

        bool isMainThread() const;
        bool makePool();
        void releaseElementNow(WorldUpdateElement* element);
        void unlinkDependencies(WorldUpdateElement* element);
        void unlinkDependents(WorldUpdateElement* element);
        void remove2D(WorldUpdateElement* element);
        void removeFromAlwaysActiveList(WorldUpdateElement* element);
        void removeFromGroupList(WorldUpdateElement* element);
        static bool removeOrdered(ElementList& list, WorldUpdateElement* element);

        // Frame pass helpers.
        void gatherAlwaysActive();
        void gatherViews3d();
        void gatherElements2d();
        void processViewResult(View& view, ElementList& result);
        void buildUpdateLists();
        bool canBeUpdated(WorldUpdateElement* element);
        void placeElement(WorldUpdateElement* element);
        void settleKeptGroupLists();
        void singlePieceStep(SubSceneActor* holder, WorldUpdateElement* holderElement);
        void updateLayerGroup(uint32_t layer, uint32_t group, float dt);
        void updateObject(WorldUpdateElement* element, float dt);
        void refreshHolderBoxes();

        vector<JobFetchWorldUpdateElt, MemoryId::ID_VECTOR> m_fetchJobs;
        vector<JobProcessWorldUpdateElt, MemoryId::ID_VECTOR> m_processJobs;
        WorldUpdateElement* m_2dListHead = nullptr; // chained through the pool links
        WorldUpdateElement* m_2dListTail = nullptr;
        LayerLists m_jobLayerLists[kProcessJobCount];
        LayerLists m_layerLists;
        vector<ElementList, MemoryId::ID_VECTOR> m_fetchResults; // one per view; never shrinks
        ElementList m_alwaysActiveList;
        bool m_updating = false;
        PickableList m_drawList3d;
        PickableList m_drawList2d;
        bool m_drawingActive = true;
        ElementList m_readinessScratch;
        PickableList m_pendingUnregistrations;
        vector<ElementPool, MemoryId::ID_VECTOR> m_elementPools;
        N3dTree m_tree;
        vector<SubSceneActor*, MemoryId::ID_VECTOR> m_subSceneWorkList;
        PickableList m_pieceWorkList;
        // While the update lists are built, a group list whose elements come back in the same
        // order is left as it is: m_keptNext[layer][group] is the next element it expects, and
        // the elements before it are those placed so far. The same list, written the long way,
        // is the rest followed by those placed, which settleKeptGroupLists makes it, before any
        // other change to a group list and at the end of the build.
        WorldUpdateElement* m_keptNext[kWorldUpdateLayerCount][2] = {};
        bool m_keepingGroupLists = false;
        // Each layer's objects in placement order, written by the list build: the walk reads
        // what to prefetch from here instead of from the scattered elements.
        PickableList m_walkObjects[kWorldUpdateLayerCount];
        Mutex m_mutex; // guards the pools and m_deferredOps

        /// Link work asked for off the main thread, done by the main thread in order.
        struct DeferredOp
        {
            WorldUpdateElement* element;
            uint32_t ops; // kDrop* bits
        };
        static constexpr uint32_t kDropDependencies = 1u << 0;
        static constexpr uint32_t kDropDependents = 1u << 1;
        static constexpr uint32_t kDropParent = 1u << 2;
        static constexpr uint32_t kDropChildren = 1u << 3;
        static constexpr uint32_t kDropAndRelease = 0xFu | (1u << 4);
        /// False on the main thread (do the work now); else queues it and answers true.
        bool deferOffMainThread(WorldUpdateElement* element, uint32_t ops);
        vector<DeferredOp, MemoryId::ID_VECTOR> m_deferredOps; // a released element stays out of the pools until then
        uint32_t m_mainThreadId = 0;    // the thread that built the world update
    };

    /// Appends an element to the element vector of its layer in a job's five layer lists.
    class AddToInRangeJobTempFunctor
    {
    public:
        explicit AddToInRangeJobTempFunctor(WorldUpdate::LayerLists* layers) : m_layers(layers) {}
        void operator()(WorldUpdateElement* element) const;

    private:
        WorldUpdate::LayerLists* m_layers;
    };
}
