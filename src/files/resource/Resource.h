#pragma once

#include "core/object/IRTTIObject.h"
#include "files/path/Path.h"

#include <atomic>
#include <cstdint>

namespace TYG
{
    /// Resource type values; the resource manager keeps one table per value. 1, 5 and 10
    /// have no class: requests for them yield the invalid id.
    enum ResourceType : uint32_t
    {
        ResourceType_Texture = 0,
        ResourceType_AnimTrack = 2,
        ResourceType_AnimSkeleton = 3,
        ResourceType_AnimPatchBank = 4,
        ResourceType_Mesh3D = 6,
        ResourceType_Skeleton3D = 7,
        ResourceType_Animation3D = 8,
        ResourceType_AnimMeshVertex = 9,
        ResourceType_Video = 11,
        ResourceType_VideoStreamed = 12,
        ResourceType_SoundBank = 13,
        ResourceType_Count = 14, // number of tables; this value and above are no type
    };

    /// Place of a resource in its load cycle (the value of Resource::getState).
    namespace ResourceState
    {
        enum Value : uint32_t
        {
            Idle = 0,         // nothing pending; the data is loaded or not as isPhysicallyLoaded says
            LoadQueued = 2,   // queued for the loading thread or being loaded there
            UnloadQueued = 3, // queued for the loading thread to release the data
            LoadFailed = 4,   // final: the resource is never loaded again
        };
    }

    /// One shared asset file. Logic clients are owners that refer to it; physic clients are
    /// owners that need its data in memory. For resources in the resource manager's tables
    /// the counters and links change only under the manager's table lock; an unmanaged
    /// resource is counted by its single owner.
    class Resource : public IRTTIObject
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI_ABSTRACT(Resource, IRTTIObject)

        /// Stores the path and its cooked path (through the file server; the path itself when
        /// there is no file server).
        explicit Resource(const Path& path);
        ~Resource() override;
        Resource(const Resource&) = delete;
        Resource& operator=(const Resource&) = delete;

        /// The ResourceType value of the class, fixed for the object's life.
        virtual uint32_t getType() const = 0;
        /// Loads the data from the cooked file on the loading thread, no manager lock held;
        /// false on any failure, leaving no data behind.
        virtual bool tryLoadFile() = 0;
        /// Frees the data; safe when there is none.
        virtual void flushPhysicalData() = 0;
        /// Called once right after the manager has created the resource, under its table lock.
        virtual void onCreated() {}
        virtual bool supportsOnDemandConversion() const { return false; }
        virtual bool hasNoCookedPath() const { return m_cookedPath.isEmpty(); }

        const Path& getPath() const { return m_path; }
        const Path& getCookedPath() const { return m_cookedPath; }
        uint32_t getState() const { return m_loadState.load(std::memory_order_acquire) & kStateMask; }
        void setState(uint32_t state);
        uint32_t getLogicClients() const { return m_logicClients; }
        uint32_t getPhysicClients() const { return m_physicClients; }
        bool isLoadRequested() const { return m_physicClients > 0; }
        bool isPhysicallyLoaded() const { return (m_loadState.load(std::memory_order_acquire) & kLoadedBit) != 0; }
        void setPhysicallyLoaded(bool loaded);
        /// Both at once: no reader sees the new state with the old flag or the reverse.
        void setStateAndLoaded(uint32_t state, bool loaded);
        /// Idle with its data in memory, read as one value.
        bool isIdleAndLoaded() const
        {
            return m_loadState.load(std::memory_order_acquire) == (ResourceState::Idle | kLoadedBit);
        }

        void addLogicClient() { ++m_logicClients; }
        /// Never goes below 0.
        void removeLogicClient();
        void addPhysicClient() { ++m_physicClients; }
        /// One physic client less (never below 0); when the count reaches 0 the data is kept
        /// for `delay` seconds more.
        void removePhysicClient(float delay);
        /// Both counts to 0: for unmanaged resources about to be destroyed.
        void resetClients();
        /// flushPhysicalData, then not physically loaded. On the loading thread the flag is
        /// already clear (the manager clears it when it queues the unload), so nothing is written.
        void releasePhysicalData();

        /// Seconds left before the data is released once no physic client is left.
        float getUnloadDelay() const { return m_unloadDelay; }
        void setUnloadDelay(float seconds) { m_unloadDelay = seconds; }

        /// Links of the resource manager's pending list; both null while off the list.
        Resource* getPrev() const { return m_prev; }
        Resource* getNext() const { return m_next; }
        void setPrev(Resource* prev) { m_prev = prev; }
        void setNext(Resource* next) { m_next = next; }

    private:
        Path m_path;       // the manager's tables are keyed by its string id
        Path m_cookedPath; // what the loaders, bundles and the decompression thread know
        static constexpr uint32_t kLoadedBit = 0x80000000u;
        static constexpr uint32_t kStateMask = ~kLoadedBit;

        // The ResourceState value, with kLoadedBit when the data is in memory. Readers on any
        // thread take it without a lock. One writer at a time: for a managed resource the
        // thread holding the manager's table lock (the main thread's update, or the manager's
        // destructor once the loading thread has ended); for an unmanaged one its owner. The
        // loading thread only reads it.
        std::atomic<uint32_t> m_loadState{ResourceState::Idle};
        uint32_t m_logicClients = 0;
        uint32_t m_physicClients = 0;
        float m_unloadDelay = 0.0f;
        Resource* m_prev = nullptr;
        Resource* m_next = nullptr;
    };
}
