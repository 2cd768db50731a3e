#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/memory/MemoryId.h"
#include "core/serialize/ArchiveMemory.h"
#include "core/string/String8.h"
#include "core/thread/Mutex.h"
#include "files/path/Path.h"
#include "files/preload/MetaPreres.h"
#include "files/resource/ResourceContainer.h"

#include <atomic>
#include <cstdint>

namespace TYG
{
    class PreLoadManagerThread;

    /// Keeps data loaded beyond the objects that asked for it: resource containers locked
    /// under a path, and the logic files of maps fetched ahead on the "runPreLoadManager"
    /// thread. The one instance lives from create() to destroy().
    class PreloadManager
    {
    public:
        /// One logic file of a map: what was requested for it and, for actor files, its bytes.
        struct LogicData
        {
            Path path;
            const void* object = nullptr; // template or game material requested; null for other kinds
            ArchiveMemory data{true};     // the file's bytes for "act" files, empty otherwise
        };

        struct LockLogicData
        {
            static constexpr uint8_t kLoading = 0x01;
            static constexpr uint8_t kUnlockRequested = 0x02;

            Path path;         // the map path given to lockLogicData
            uint8_t flags = kLoading;
            vector<LogicData, MemoryId::ID_VECTOR> logicData; // written only by the thread while loading
        };

        struct LockResourceFromFile
        {
            Path path;
            ResourceContainer container;
        };

        /// The resources read from "persistentloading.preres", until they are locked.
        struct PersistentList
        {
            MetaPreres::ResourceList resources;
            Path path;
        };

        /// Requests and releases of the template-like logic files ("msh", "gmt", "fcg", "tpl").
        /// The rendering, physics and actor layers own those classes and install these;
        /// without them such entries keep a null object.
        struct LogicObjectHooks
        {
            const void* (*request)(const char* extension, const Path& path) = nullptr;
            void (*release)(const char* extension, const Path& path, const void* object) = nullptr;
        };

        static void create();
        /// Null before create() and after destroy().
        static PreloadManager* getptr() { return s_instance; }
        static void destroy();
        /// Stops the thread and frees nothing (quick shut-down).
        static void stopThread(bool timed);

        PreloadManager(const PreloadManager&) = delete;
        PreloadManager& operator=(const PreloadManager&) = delete;

        /// Locks every resource of the containers under the path text, giving an earlier
        /// lock of the same path back first. Each container stands for one object of a
        /// world; its child containers are collected as well.
        void lockResourcesFromFile(const String8& pathText, const vector<const ResourceContainer*>& containers);
        void unlockResourcesFromFile(const String8& pathText);
        uint32_t getResourceFileLockCount() const { return static_cast<uint32_t>(m_lockedResourceFiles.size()); }

        /// Reads "persistentloading.preres".
        void loadPersistentLoading();
        void createPersistentList(const Path& file);
        /// Locks the resources of the persistent list that do not exist yet; once.
        void lockPersistentLoading();
        bool hasPersistentList() const { return m_persistentList != nullptr; }

        /// Queues the logic files of a map for the thread. Nothing without a thread object.
        void lockLogicData(const Path& mapPath);
        void unlockLogicData(const Path& mapPath);
        bool isLoadingLogicData();
        /// The preloaded bytes of a logic file, or null (the caller then reads the file).
        /// Valid until the lock that holds them is given back.
        ArchiveMemory* getLogicData(const Path& file);
        /// Called by the thread once it has processed the lock.
        void onLogicDataLoaded(LockLogicData* lock);

        bool isFullLogicBundleAllowed() const { return m_fullLogicBundleAllowed.load(); }
        /// Set once by the framework's initialisation; never cleared.
        void setFullLogicBundleAllowed(bool allowed) { m_fullLogicBundleAllowed.store(allowed); }
        bool isFullLogicBundleInit() const { return m_fullLogicBundleInit.load(); }
        void setFullLogicBundleInit(bool init) { m_fullLogicBundleInit.store(init); }

        /// Holds the map preload before its next file; the resource loader's pass calls them.
        void pauseResPreloading();
        void unpauseResPreloading();

        /// The map list that drives logic data ("MapList.metapreload"); not owned, may be null.
        /// The framework sets it once it has loaded the list.
        void setMetaPreload(MetaPreres* list) { m_metaPreload.store(list); }
        MetaPreres* getMetaPreload() const { return m_metaPreload.load(); }

        void setLogicObjectHooks(const LogicObjectHooks& hooks) { m_hooks = hooks; }
        const LogicObjectHooks& getLogicObjectHooks() const { return m_hooks; }

        /// Never null while the manager lives.
        PreLoadManagerThread* getThread() const { return m_thread; }

    private:
        PreloadManager();
        ~PreloadManager();

        void start();
        void lockResourceList(PersistentList& list);
        void releaseLogicData(LockLogicData* lock);
        /// Gives the lock at index back and moves the last lock into its place; under m_mutex.
        void eraseLogicLock(uint32_t index);
        static void releaseResourceLock(LockResourceFromFile* lock);

        Mutex m_mutex; // guards m_lockedLogicData and the flags of its records
        PreLoadManagerThread* m_thread = nullptr;                                    // owned
        vector<LockLogicData*, MemoryId::ID_VECTOR> m_lockedLogicData;              // owned, no order
        vector<LockResourceFromFile*, MemoryId::ID_VECTOR> m_lockedResourceFiles;   // owned, creation order
        PersistentList* m_persistentList = nullptr;                                 // owned
        std::atomic<bool> m_fullLogicBundleAllowed{false};
        std::atomic<bool> m_fullLogicBundleInit{false}; // written by the thread
        std::atomic<MetaPreres*> m_metaPreload{nullptr};
        LogicObjectHooks m_hooks; // set before the first request

        static PreloadManager* s_instance;
    };
}
