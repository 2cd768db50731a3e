#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/containers/FixedArray.h"
#include "core/containers/Map.h"
#include "core/containers/SafeArray.h"
#include "core/string/StringID.h"
#include "core/template/TemplateSingleton.h"
#include "core/thread/Mutex.h"
#include "core/thread/ThreadEvent.h"
#include "files/path/Path.h"
#include "files/resource/Resource.h"
#include "files/resource/ResourceID.h"
#include "files/resource/ResourceLoader.h"

#include <atomic>
#include <cstdint>

namespace TYG
{
    class ResourceContainer;
    class Thread;

    /// One job of a loading pass.
    struct ResourceLoadInfo
    {
        Resource* resource = nullptr;
        bool compressed = false; // read through the decompression thread
    };

    /// Selects the unload delay; see ResourceManager::getModeRelationTimer.
    enum StateMode : uint32_t
    {
        StateMode_Default = 0,
        StateMode_RestoreDeath = 1,
        StateMode_Unused = 2,
        StateMode_WorldDeletion = 3,
        StateMode_Count = 4,
    };

    /// Per-thread value that tells the engine's threads apart.
    enum LocalThreadId : uint32_t
    {
        LocalThreadId_Main = 0,
        LocalThreadId_ResourceLoading = 1,
        LocalThreadId_WorldLogicLoader = 2,
        LocalThreadId_None = 0xFFFFFFFFu, // the thread never registered
    };

    /// Owns every managed resource: finds or creates it by type and path, counts its
    /// clients, queues its data for loading or release on the "ResourceManager_Run" thread
    /// and, once per frame on the main thread (update), applies what that thread finished.
    ///
    /// Locks: m_tableLock before m_operationsLock and m_queueLock, never after. The loading
    /// thread never takes m_tableLock; it reads state only of resources it got through the
    /// load queue. All engine mutexes are recursive.
    class ResourceManager : public TemplateSingleton<ResourceManager>
    {
    public:
        static constexpr uint32_t kTypeCount = ResourceType_Count;
        static constexpr float kDefaultUnloadDelay = 10.0f; // seconds
        static constexpr float kDefaultFramePeriod = 1.0f / 30.0f;

        /// A finished job of the loading thread, applied by update.
        struct Operation
        {
            Resource* resource = nullptr;
            uint32_t success = 0; // 1 success, 0 failure
        };

        /// Replaces the loader's creation, for tools and tests; null when it cannot create
        /// the type. The manager calls onCreated on the result.
        using CreateHook = Resource* (*)(const Path& path, uint32_t type);

        ResourceManager();
        /// Stops the loading thread if it still runs (and waits for its end), then releases
        /// and destroys the resources on the pending list.
        virtual ~ResourceManager();
        ResourceManager(const ResourceManager&) = delete;
        ResourceManager& operator=(const ResourceManager&) = delete;

        // Resources; any thread.
        /// Created on first request; counts one logic client. Invalid for a type without a class.
        ResourceID newResource(uint32_t type, const Path& path);
        /// Look-up only, no count; invalid when absent.
        ResourceID getResource(const Path& path, uint32_t type);
        /// The first hit in the tables of types 0 to 13; no count.
        ResourceID getResourceByPath(const Path& path);
        void addLogicClient(const ResourceID& id);
        void releaseLogicClient(const ResourceID& id);
        void addPhysicClient(const ResourceID& id);
        void releasePhysicClient(const ResourceID& id);
        /// releasePhysicClient of each id in order under one hold of the table lock.
        void releasePhysicClients(const ResourceIDList& ids);

        /// Main thread, once per frame: applies finished jobs, then walks the pending list.
        void update();

        // Containers; any thread. Ids are never given twice.
        void registerResourceContainer(ResourceContainer* container, const char* owner);
        void unregisterResourceContainer(ResourceContainer* container);
        /// Null when the id is not registered.
        ResourceContainer* getContainer(uint32_t id);

        // Unmanaged resources; main thread.
        /// An unmanaged empty texture for type 0; null for any other type.
        Resource* newEmptyResource(uint32_t type);
        void deleteUnmanagedResource(Resource* resource);

        StateMode getCurrentStateMode() const { return m_currentStateMode; }
        void setCurrentStateMode(StateMode mode);
        /// Seconds a resource keeps its data after its last physic client left, in that mode.
        float getModeRelationTimer(StateMode mode) const;
        /// Start-up only; a mode out of range is ignored.
        void setModeRelationTimer(StateMode mode, float seconds)
        {
            if (mode < StateMode_Count)
                m_unloadDelays[mode] = seconds;
        }
        float getCurrentModeRelationTimer() const { return getModeRelationTimer(m_currentStateMode); }

        /// Stores the value in the calling thread's slot.
        static void registerLocalThreadId(LocalThreadId id);
        /// LocalThreadId_None when the calling thread never registered.
        static LocalThreadId getLocalThreadId();

        /// Loading thread: bundles were registered at the start of the current pass.
        bool isLinearMode() const { return m_linearMode; }

        // The loading thread; main thread.
        /// False when the thread could not be created (queued work then waits).
        bool startThread();
        /// Asks the thread to end; unless noWait, returns once it has ended. Nothing when
        /// no thread was started.
        void stopThread(bool noWait);
        /// Closes (true) or opens (false) the loading thread's pause gate.
        void setPause(bool pause);

        /// Seconds per frame that update counts down unload delays with; the frame loop's
        /// target period.
        void setFramePeriod(float seconds) { m_framePeriod = seconds; }
        float getFramePeriod() const { return m_framePeriod; }
        /// Null restores the loader.
        void setCreateHook(CreateHook hook) { m_createHook = hook; }

        // For tests and debugging.
        uint32_t getPendingCount();
        bool isOnPendingList(const Resource* resource);
        uint32_t getResourceCount();
        bool isThreadRunning() const { return m_thread != nullptr && !m_threadExited.load(); }

        static uint32_t threadEntry(void* manager);

    private:
        using ResourceTable = map<StringID, Resource*>;
        using ResourceList = SafeArray<Resource*, 8, MemoryId::ID_SAFE_ARRAY>;
        using OperationList = SafeArray<Operation, 8, MemoryId::ID_SAFE_ARRAY>;
        using LoadInfoList = SafeArray<ResourceLoadInfo, 8, MemoryId::ID_SAFE_ARRAY>;
        using AwaitingList = vector<Resource*, MemoryId::ID_VECTOR>;

        // Table lock held.
        void addToPendingList(Resource* resource);
        void removeFromPendingList(Resource* resource);
        void deleteResource(Resource* resource);
        void processOperations();
        void processPendingList();
        void requestLoad(Resource* resource);
        void requestUnload(Resource* resource);
        void releasePhysicClientLocked(Resource* resource);
        Resource* createResource(const Path& path, uint32_t type);

        // Loading thread.
        void threadLoop();
        void loadPass();
        void sortByFilePosition(LoadInfoList& jobs);
        void loadResource(Resource* resource);
        void pushOperation(Resource* resource, bool success);
        void collectUncompressed();
        /// Waits for the thread's end and frees its handle.
        void joinThread();

        std::atomic<bool> m_exitRequested{false};
        std::atomic<bool> m_threadExited{false};
        bool m_paused = false;
        ResourceTable m_tables[kTypeCount];
        Resource* m_pendingHead = nullptr;
        Resource* m_pendingTail = nullptr;
        ResourceList m_loadQueue;
        ResourceList m_workingList;
        OperationList m_operations;
        std::atomic<uint32_t> m_operationCount{0}; // mirrors m_operations.size() for update's lock-free test
        ResourceLoader m_loader;
        Thread* m_thread = nullptr; // owned and joined here; null while no thread runs
        Mutex m_tableLock;
        Mutex m_queueLock;
        Mutex m_operationsLock;
        Mutex m_containerLock;
        ThreadEvent m_exitEvent;       // "ResourceManagerExit": the thread has ended
        ThreadEvent m_activeLoadEvent; // "ResourceManagerActiveLoad": work is queued
        ThreadEvent m_pauseEvent;      // "ResourceManagerPause": set means open
        // Cooked paths whose decompression this pass requested, each with every resource
        // waiting for it: several resources may share one cooked path.
        map<Path, AwaitingList> m_awaitingDecompression;
        bool m_linearMode = false;
        FixedArray<float, StateMode_Count> m_unloadDelays;
        StateMode m_currentStateMode = StateMode_Default;
        map<uint32_t, ResourceContainer*> m_containers;
        uint32_t m_nextContainerId = 0;
        float m_framePeriod = kDefaultFramePeriod;
        CreateHook m_createHook = nullptr;
    };

    /// Sets a state mode for a scope and puts the previous one back.
    class ScopedStateMode
    {
    public:
        explicit ScopedStateMode(StateMode mode);
        ~ScopedStateMode();
        ScopedStateMode(const ScopedStateMode&) = delete;
        ScopedStateMode& operator=(const ScopedStateMode&) = delete;

    private:
        StateMode m_saved;
    };
}
