#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/thread/Mutex.h"
#include "core/thread/ThreadEvent.h"
#include "world/Fwd.h"
#include "world/LoadWorldInfo.h"
#include "world/SpawnActorInfo.h"

#include <atomic>
#include <cstdint>

namespace TYG
{
    class Thread;
    class TemplateObj;

    /// A request to load one template on the loader thread. The requester creates it; the
    /// world manager deletes it when it releases it.
    class TemplateLoadRequestBase
    {
    public:
        // load is declared first: it is the first virtual operation, ahead of the destructor.
        /// Runs on the loader thread.
        virtual void load() = 0;

        TemplateLoadRequestBase() = default;
        TemplateLoadRequestBase(const TemplateLoadRequestBase&) = delete;
        TemplateLoadRequestBase& operator=(const TemplateLoadRequestBase&) = delete;
        virtual ~TemplateLoadRequestBase() = default;

        TemplateObj* getTemplate() const { return m_template; }
        void setTemplate(TemplateObj* templateObj) { m_template = templateObj; }
        bool isAsyncLoading() const { return m_asyncLoading.load(); }
        void setAsyncLoading(bool loading) { m_asyncLoading.store(loading); }

    private:
        TemplateObj* m_template = nullptr; // not owned
        std::atomic<bool> m_asyncLoading{false};
    };

    /// One frame's batch of requests for the loader thread.
    class WorldLogicLoaderRequests
    {
    public:
        WorldLogicLoaderRequests() = default;
        WorldLogicLoaderRequests(const WorldLogicLoaderRequests& other);
        /// Copies the five lists and both flags.
        WorldLogicLoaderRequests& operator=(const WorldLogicLoaderRequests& other);
        ~WorldLogicLoaderRequests() = default;

        void addLoadWorld(const LoadWorldInfo& info);
        /// Appends unless already listed; has-requests is set only when it appended.
        void addDeleteWorld(World* world);
        void addLoadActor(const SpawnActorInfo& info);
        /// Appends unless already listed; has-requests is set only when it appended.
        void addDeletePickable(Pickable* pickable);
        /// No operation of the world fills this list; requesters append here.
        void addLoadTemplate(TemplateLoadRequestBase* request);
        void requestTemplateFlush();
        void clear();
        /// Appends every entry of the other's lists in order; no de-duplication here.
        void append(const WorldLogicLoaderRequests& other);

        const vector<LoadWorldInfo>& getLoadWorld() const { return m_loadWorld; }
        const vector<World*>& getDeleteWorld() const { return m_deleteWorld; }
        vector<World*>& getDeleteWorld() { return m_deleteWorld; }
        const vector<SpawnActorInfo>& getLoadActor() const { return m_loadActor; }
        const vector<Pickable*>& getDeletePickable() const { return m_deletePickable; }
        const vector<TemplateLoadRequestBase*>& getLoadTemplate() const { return m_loadTemplate; }
        vector<LoadWorldInfo>& getLoadWorld() { return m_loadWorld; }
        vector<SpawnActorInfo>& getLoadActor() { return m_loadActor; }
        bool hasTemplateFlush() const { return m_templateFlush.load(); }
        /// Read by the other thread: atomic.
        bool hasRequests() const { return m_hasRequests.load(); }

    private:
        vector<LoadWorldInfo> m_loadWorld;
        vector<World*> m_deleteWorld;
        vector<SpawnActorInfo> m_loadActor;
        vector<Pickable*> m_deletePickable;
        vector<TemplateLoadRequestBase*> m_loadTemplate;
        std::atomic<bool> m_templateFlush{false};
        std::atomic<bool> m_hasRequests{false};
    };

    /// What the loader hands its results to (the world manager in the game). The three
    /// hand-back calls come from the loader thread and must take the receiver's own lock.
    class WorldLogicLoaderClient
    {
    public:
        virtual ~WorldLogicLoaderClient() = default;
        virtual void addLoadedWorld(World* world) = 0;
        virtual void addSpawnedActor(const SpawnActorInfo& info) = 0;
        virtual void addLoadedTemplate(TemplateLoadRequestBase* request) = 0;
        /// Loads a spawned actor's data on the loader thread; true hands it back.
        virtual bool loadSpawnedActor(SpawnActorInfo& info) = 0;
        /// Whether the main thread's not-yet-handed-over record has requests (an atomic flag).
        virtual bool hasPendingRequests() const = 0;
    };

    /// The "runWorldLogicLoader" thread: reads scenes and actors and deletes worlds and
    /// pickables for the world manager, one batch per hand-over.
    class WorldLogicLoader
    {
    public:
        /// The client may be null (results are then dropped) and set later, before startThread.
        explicit WorldLogicLoader(WorldLogicLoaderClient* client = nullptr);
        WorldLogicLoader(const WorldLogicLoader&) = delete;
        WorldLogicLoader& operator=(const WorldLogicLoader&) = delete;
        /// Does not stop the thread: stop it first.
        ~WorldLogicLoader();

        void setClient(WorldLogicLoaderClient* client) { m_client = client; }
        /// False when the thread could not be created (no thread manager).
        bool startThread();
        bool isRunning() const { return m_thread != nullptr; }
        /// True once stop has asked the thread to leave; phases stop at their next entry.
        bool isStopping() const { return m_exit.load(); }
        /// Main thread: appends the pending record to the incoming one and wakes the thread;
        /// the pending record is cleared when it was handed over.
        void pushRequests(WorldLogicLoaderRequests& pending);
        /// True while a batch is queued or in progress.
        bool isBusy();
        /// Returns once every request handed over before the call has been worked through.
        void waitIdle();
        /// Not immediate: finishes all queued work first. Immediate: finishes the phase entry
        /// in progress only, and never takes what is still incoming.
        void stop(bool immediate);

        /// The thread body; the argument is the loader.
        static uint32_t runWorldLogicLoader(void* loader);

    private:
        uint32_t run();
        void runPhases(WorldLogicLoaderRequests& batch);

        WorldLogicLoaderClient* m_client = nullptr; // not owned
        Thread* m_thread = nullptr;                 // owned by the thread manager; null when none runs
        Mutex m_mutex;                              // guards m_incoming
        ThreadEvent m_wakeEvent;                    // "Event_AsyncScene", auto-reset
        ThreadEvent m_loopEndEvent;                 // "EndLoop_AsyncScene", signalled while idle
        ThreadEvent m_exitEvent;                    // "Exit_AsyncScene", signalled when the body returns
        std::atomic<bool> m_exit{false};
        bool m_fileLockHeld = false;                // loader thread only
        WorldLogicLoaderRequests m_incoming;
        WorldLogicLoaderRequests m_current;         // loader thread only, but for its has-requests flag
    };
}
