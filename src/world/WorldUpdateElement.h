#pragma once

#include "core/containers/BaseSacVector.h"
#include "world/AABB3d.h"
#include "world/Fwd.h"
#include "world/N3dTree.h"

#include <atomic>
#include <cstdint>

namespace TYG
{
    class View;

    /// Update layers 0 to 4, updated in ascending order.
    using WorldUpdateLayer = uint32_t;
    static constexpr WorldUpdateLayer kWorldUpdateLayerCount = 5;

    /// The world update's record of one placed object. Pool elements begin with the tree
    /// handle so that the handle and the element share one address. Each starts a cache line,
    /// so the fields a frame pass reads span as few lines as their offsets say.
    class alignas(64) WorldUpdateElement : public N3dTreeElement
    {
    public:
        using ElementList = vector<WorldUpdateElement*, MemoryId::ID_VECTOR>;
        using ViewList = vector<View*, MemoryId::ID_VECTOR>;

        static constexpr uint32_t kAllViews = 0xFFFFFFFFu;

        // Flag bits.
        static constexpr uint32_t kFlag2D = 1u << 0;
        static constexpr uint32_t kFlagAllowUpdate = 1u << 1;
        static constexpr uint32_t kFlagAlwaysActive = 1u << 2;
        static constexpr uint32_t kFlagSubSceneActor = 1u << 3;
        static constexpr uint32_t kFlagRegistered = 1u << 4;
        static constexpr uint32_t kFlagThroughHolder = 1u << 5;
        static constexpr uint32_t kFlagLowUpdate = 1u << 6;
        static constexpr uint32_t kFlagFree = 1u << 7;
        static constexpr uint32_t kFlagUpdateOnlyOnChange = 1u << 8;
        static constexpr uint32_t kFlagChangedForUpdate = 1u << 9;
        static constexpr uint32_t kGroupShift = 10;
        static constexpr uint32_t kGroupMask = 0xFu << kGroupShift;
        static constexpr uint32_t kLayerShift = 14;
        static constexpr uint32_t kLayerMask = 0xFu << kLayerShift;
        static constexpr uint32_t kAppliedRangeShift = 18;
        static constexpr uint32_t kAppliedRangeMask = 0x3u << kAppliedRangeShift;
        static constexpr uint32_t kCurrentRangeShift = 20;
        static constexpr uint32_t kCurrentRangeMask = 0x3u << kCurrentRangeShift;

        /// Range states: 0 none, 1 loading range, 2 update range.
        static constexpr uint32_t kRangeNone = 0;
        static constexpr uint32_t kRangeLoading = 1;
        static constexpr uint32_t kRangeUpdate = 2;

        /// Pool elements are made with a null object; a stand-alone element (tests, tools)
        /// may name its object. Either way it sees every view, group Default, layer 0.
        explicit WorldUpdateElement(Pickable* object = nullptr);
        WorldUpdateElement(const WorldUpdateElement&) = delete;
        WorldUpdateElement& operator=(const WorldUpdateElement&) = delete;
        /// A stand-alone element leaves its parent and children; pool elements are unlinked first.
        ~WorldUpdateElement();

        N3dTreeElement& getTreeElement() { return *this; }

        /// How much of an element, from its start, the gathering and the walk read (up to the
        /// views and the copies of the object's flags), and the list build (up to the dependencies).
        static constexpr uint32_t kGatherBytes = 128;
        static constexpr uint32_t kBuildBytes = 192;

        /// A hint for passes that walk many elements: starts loading their first bytes.
        void prefetch(uint32_t bytes) const
        {
            const char* at = reinterpret_cast<const char*>(this);
            for (uint32_t offset = 0; offset < bytes; offset += 64)
                __builtin_prefetch(at + offset);
            __builtin_prefetch(at + bytes - 1);
        }

        Pickable* getObject() const { return m_object; }
        Pickable* getOwner() const { return m_object; }
        void setObject(Pickable* object) { m_object = object; }

        /// A view sees the element only when its mask id shares a bit with this.
        uint32_t getViewMask() const { return m_viewMask; }
        void setViewMask(uint32_t mask) { m_viewMask = mask; }

        /// Frame number of the last fetch by a view.
        uint32_t getFetchStamp() const { return m_fetchStamp; }
        void setFetchStamp(uint32_t stamp) { m_fetchStamp = stamp; }
        /// Frame number of the last placement in a group list.
        uint32_t getUpdateStamp() const { return m_updateStamp; }
        void setUpdateStamp(uint32_t stamp) { m_updateStamp = stamp; }

        uint32_t getFlags() const { return m_flags; }
        bool getIs2D() const { return hasFlag(kFlag2D); }
        void setIs2D(bool is2D) { setFlag(kFlag2D, is2D); }
        bool getAllowUpdate() const { return hasFlag(kFlagAllowUpdate); }
        void setAllowUpdate(bool allow) { setFlag(kFlagAllowUpdate, allow); }
        bool isAlwaysActive() const { return hasFlag(kFlagAlwaysActive); }
        /// The bit alone; WorldUpdate::setAlwaysActive also moves the element.
        void setAlwaysActiveFlag(bool alwaysActive) { setFlag(kFlagAlwaysActive, alwaysActive); }
        bool isSubSceneActor() const { return hasFlag(kFlagSubSceneActor); }
        void setIsSubSceneActor(bool value) { setFlag(kFlagSubSceneActor, value); }
        bool isRegistered() const { return hasFlag(kFlagRegistered); }
        void setRegistered(bool value) { setFlag(kFlagRegistered, value); }
        /// Registered through a single-piece sub-scene holder, which speaks for it.
        bool isRegisteredThroughHolder() const { return hasFlag(kFlagThroughHolder); }
        void setRegisteredThroughHolder(bool value) { setFlag(kFlagThroughHolder, value); }
        /// Updated only while some view sees it.
        bool getLowUpdate() const { return hasFlag(kFlagLowUpdate); }
        void setLowUpdate(bool low) { setFlag(kFlagLowUpdate, low); }
        bool isLowUpdate() const { return getLowUpdate(); }
        void setIsLowUpdate(bool low) { setLowUpdate(low); }
        /// In a pool's free list.
        bool isFree() const { return hasFlag(kFlagFree); }
        void setFree(bool value) { setFlag(kFlagFree, value); }
        bool getUpdateOnlyOnChange() const { return hasFlag(kFlagUpdateOnlyOnChange); }
        void setUpdateOnlyOnChange(bool value) { setFlag(kFlagUpdateOnlyOnChange, value); }
        bool hasChangedForUpdate() const { return hasFlag(kFlagChangedForUpdate); }
        void setHasChangedForUpdate() { setFlag(kFlagChangedForUpdate, true); }
        void clearHasChangedForUpdate() { setFlag(kFlagChangedForUpdate, false); }

        /// 0 Environment, 1 Default, 2 None; stored in 4 bits.
        uint32_t getUpdateGroup() const { return (m_flags & kGroupMask) >> kGroupShift; }
        void setUpdateGroup(uint32_t group) { m_flags = (m_flags & ~kGroupMask) | ((group & 0xFu) << kGroupShift); }
        WorldUpdateLayer getUpdateLayer() const { return (m_flags & kLayerMask) >> kLayerShift; }
        /// A layer of 5 or more is ignored. Moving an element that has an update parent or
        /// children to another layer leaves the links as they are; the frame pass copes.
        void setUpdateLayer(WorldUpdateLayer layer)
        {
            if (layer < kWorldUpdateLayerCount)
                m_flags = (m_flags & ~kLayerMask) | (layer << kLayerShift);
        }
        uint32_t getAppliedRangeState() const { return (m_flags & kAppliedRangeMask) >> kAppliedRangeShift; }
        void setAppliedRangeState(uint32_t state)
        {
            m_flags = (m_flags & ~kAppliedRangeMask) | ((state & 0x3u) << kAppliedRangeShift);
        }
        uint32_t getCurrentRangeState() const { return (m_flags & kCurrentRangeMask) >> kCurrentRangeShift; }
        void setCurrentRangeState(uint32_t state)
        {
            m_flags = (m_flags & ~kCurrentRangeMask) | ((state & 0x3u) << kCurrentRangeShift);
        }

        // Links of the update-group list.
        WorldUpdateElement* getGroupPrevious() const { return m_groupPrevious; }
        WorldUpdateElement* getGroupNext() const { return m_groupNext; }
        void setGroupPrevious(WorldUpdateElement* element) { m_groupPrevious = element; }
        void setGroupNext(WorldUpdateElement* element) { m_groupNext = element; }

        /// Copies of the object's enabled and physically-ready flags, which the object keeps
        /// up to date, so that the frame's gathering and list build need not reach into it.
        bool isObjectEnabled() const { return m_objectEnabled.load(std::memory_order_relaxed); }
        bool isObjectPhysicalReady() const { return m_objectPhysicalReady.load(std::memory_order_relaxed); }
        void setObjectState(bool enabled, bool physicalReady)
        {
            m_objectEnabled.store(enabled, std::memory_order_relaxed);
            m_objectPhysicalReady.store(physicalReady, std::memory_order_relaxed);
        }

        /// Update parent: the element is updated right behind it.
        WorldUpdateElement* getParent() const { return m_parent; }
        bool hasChildren() const { return !m_children.empty(); }
        const ElementList& getChildren() const { return m_children; }
        /// Raw links without the layer and cycle checks of WorldUpdate::attachChildElement.
        void attachTo(WorldUpdateElement* parent);
        void detachFromParent();
        void detachAllChildren();

        /// The views that see the element this frame.
        ViewList& getViews() { return m_views; }
        const ViewList& getViews() const { return m_views; }
        bool hasViews() const { return !m_views.empty(); }

        /// Copy of the object's 3D box.
        const AABB3d& getAABB() const { return m_box; }
        void setAABB(const AABB3d& box) { m_box = box; }

        uint32_t getPoolIndex() const { return m_poolIndex; }
        void setPoolIndex(uint32_t index) { m_poolIndex = index; }
        /// Free-list links in a pool; 2D-list links while registered as 2D.
        WorldUpdateElement* getPoolPrevious() const { return m_poolPrevious; }
        WorldUpdateElement* getPoolNext() const { return m_poolNext; }
        void setPoolPrevious(WorldUpdateElement* element) { m_poolPrevious = element; }
        void setPoolNext(WorldUpdateElement* element) { m_poolNext = element; }

        /// Elements whose applied range state this element's update waits for.
        ElementList& getUpdateDependentElementParentList() { return m_dependencies; }
        const ElementList& getUpdateDependentElementParentList() const { return m_dependencies; }
        ElementList& getUpdateDependencies() { return m_dependencies; }
        const ElementList& getUpdateDependencies() const { return m_dependencies; }
        /// Elements that depend on this one: always the mirror of their dependencies.
        ElementList& getUpdateDependents() { return m_dependents; }
        const ElementList& getUpdateDependents() const { return m_dependents; }

    private:
        friend class WorldUpdate;

        bool hasFlag(uint32_t bit) const { return (m_flags & bit) != 0; }
        void setFlag(uint32_t bit, bool value) { m_flags = value ? (m_flags | bit) : (m_flags & ~bit); }

        // Ordered by use: what every pass of the frame reads comes first, so that an element
        // costs the frame two cache lines, and the lists rarely looked at come last.
        uint32_t m_viewMask = kAllViews;
        uint32_t m_fetchStamp = 0;
        uint32_t m_flags = kFlagAllowUpdate | (1u << kGroupShift);
        uint32_t m_updateStamp = 0;
        WorldUpdateElement* m_groupPrevious = nullptr;
        WorldUpdateElement* m_groupNext = nullptr;
        Pickable* m_object = nullptr; // not owned
        WorldUpdateElement* m_parent = nullptr;
        AABB3d m_box;
        ViewList m_views;
        uint32_t m_poolIndex = 0;
        // Atomic: an object that loads on another thread may write them while it is not registered.
        std::atomic<bool> m_objectEnabled{false};
        std::atomic<bool> m_objectPhysicalReady{false};
        ElementList m_children;
        ElementList m_dependencies;
        WorldUpdateElement* m_poolPrevious = nullptr;
        WorldUpdateElement* m_poolNext = nullptr;
        ElementList m_dependents;
    };
}
