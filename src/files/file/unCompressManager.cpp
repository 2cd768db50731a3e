#include "files/file/unCompressManager.h"

#include "core/object/IdServer.h"
#include "core/thread/Thread.h"
#include "core/thread/ThreadManager.h"
#include "core/thread/ThreadSettings.h"
#include "files/bundle/BundleManager.h"
#include "files/bundle/Filepack.h"
#include "files/file/FileManager_TYG.h"

#include <zlib.h>

#include <cstring>

namespace TYG
{
    namespace
    {
        const char* const kThreadName = "Uncompression";

        FileManager_TYG* getFileManager() { return dynamic_cast<FileManager_TYG*>(FileManager::getptr()); }

        // Packed files go back the way they were opened.
        void closeFile(Filepack* file)
        {
            if (file == nullptr)
                return;
            if (FileManager* files = FileManager::getptr())
                files->closeFile(file);
            else
                delete file;
        }

    }

    unCompressManager::unCompressManager()
    {
        // Made here rather than in start: a manager that never starts, or that is used
        // after stop, still locks and signals valid objects.
        m_requestMutex.init();
        m_doneMutex.init();
        createEvent(&m_runEventExit, "m_runEventExit", false);
        createEvent(&m_allDoneEvent, "m_allDoneEvent", false);
        createEvent(&m_exitEvent, "m_exitEvent", false);
    }

    unCompressManager::~unCompressManager()
    {
        if (m_thread != nullptr)
        {
            m_exit = true;
            m_runEventExit.set();
            joinThread();
        }
        // The thread is gone: nobody else touches the lists now.
        closeRequests(m_pending);
        closeRequests(m_working);
        closeRequests(m_done);
        m_requestMutex.destroy();
        m_doneMutex.destroy();
        destroyEvent(&m_runEventExit);
        destroyEvent(&m_allDoneEvent);
        destroyEvent(&m_exitEvent);
    }

    bool unCompressManager::start()
    {
        if (m_started)
            return m_thread != nullptr;
        resetEvent(&m_runEventExit);
        resetEvent(&m_allDoneEvent);
        resetEvent(&m_exitEvent);
        m_batchActive = false;
        m_exit = false;
        m_busy = false;
        m_started = true;

        ThreadManager* threads = ThreadManager::getptr();
        const ThreadSettings* found = findThreadSettings(kThreadName);
        if (threads == nullptr || found == nullptr)
            return false;
        // Not kept by the thread manager: the manager joins its own thread, so that
        // stopping and deleting can wait for the real end of the thread.
        ThreadSettings settings = *found;
        settings.m_keep = false;
        m_running = true;
        m_thread = threads->createThread(&unCompressManager::threadEntry, this, settings);
        if (m_thread == nullptr)
            m_running = false;
        return m_thread != nullptr;
    }

    void unCompressManager::stop(bool immediate)
    {
        if (!m_started)
            return;
        m_exit = true;
        m_runEventExit.set();
        if (immediate || m_thread == nullptr)
            return;
        waitEvent(&m_exitEvent);
        // The exit event is set just before run returns; the join waits for the rest.
        joinThread();
    }

    void unCompressManager::joinThread()
    {
        m_thread->join();
        delete m_thread;
        m_thread = nullptr;
    }

    void unCompressManager::addRequest(const Path& path)
    {
        FileUnCompressRequest request;
        request.path = path;
        if (FileManager_TYG* files = getFileManager())
        {
            if (BundleManager* bundles = files->getBundleManager())
                request.filepack = bundles->openFile(path, 1);
        }
        bool queued = false;
        {
            csAutoLock lock(m_requestMutex);
            queued = m_pending.push_back(request);
        }
        if (!queued)
        {
            // No room to queue it: the caller will find it unfinished and open it itself.
            closeFile(request.filepack);
            return;
        }
        m_runEventExit.set();
    }

    void unCompressManager::getFinishedRequests(RequestList& out)
    {
        out.clear();
        csAutoLock lock(m_doneMutex);
        m_done.swap(out);
        m_done.clear();
    }

    void unCompressManager::beginBatch()
    {
        {
            // Under the request mutex so that an all-done test of an earlier batch,
            // running late on the thread, cannot signal this batch.
            csAutoLock lock(m_requestMutex);
            m_waitAllDone = false;
            m_allDoneEvent.reset();
        }
        m_batchActive = true;
    }

    void unCompressManager::waitAllDone()
    {
        if (m_batchActive)
        {
            bool wait = false;
            {
                csAutoLock lock(m_requestMutex);
                m_waitAllDone = true;
                // A thread that has ended (or never ran) would never answer.
                wait = m_running.load();
            }
            if (wait)
            {
                m_runEventExit.set();
                m_allDoneEvent.wait();
            }
        }
        m_batchActive = false;
    }

    uint32_t unCompressManager::getPendingCount()
    {
        csAutoLock lock(m_requestMutex);
        return static_cast<uint32_t>(m_pending.size());
    }

    uint32_t unCompressManager::threadEntry(void* manager)
    {
        static_cast<unCompressManager*>(manager)->run();
        return 0;
    }

    void unCompressManager::run()
    {
        for (;;)
        {
            m_runEventExit.wait();
            m_runEventExit.reset();
            processRequests();
            flushThreadPendingReleases();
            {
                csAutoLock lock(m_requestMutex);
                if (m_waitAllDone && !m_busy && m_pending.size() == 0)
                    m_allDoneEvent.set();
            }
            if (m_exit)
                break;
        }
        {
            csAutoLock lock(m_requestMutex);
            m_running = false;
        }
        // A loading thread waiting for its batch would otherwise wait for ever.
        m_allDoneEvent.set();
        m_exitEvent.set();
    }

    void unCompressManager::processRequests()
    {
        while (!m_exit)
        {
            {
                csAutoLock lock(m_requestMutex);
                if (m_pending.size() == 0)
                    return;
                // m_working is empty here: a swap takes the whole list without copying.
                m_working.swap(m_pending);
                m_busy = true;
            }
            uint64_t processed = 0;
            for (; processed < m_working.size() && !m_exit; ++processed)
            {
                FileUnCompressRequest& request = m_working[processed];
                storeInCache(request);
                csAutoLock lock(m_doneMutex);
                if (!m_done.push_back(request))
                {
                    // Dropped from the finished list: the caller opens the path itself.
                }
            }
            csAutoLock lock(m_requestMutex);
            // Requests left by an exit keep their files: the destructor closes them.
            if (processed == m_working.size())
                m_working.clear();
            else
                m_working.erase(m_working.begin(), processed);
            m_busy = false;
        }
    }

    void unCompressManager::storeInCache(FileUnCompressRequest& request)
    {
        Filepack* file = request.filepack;
        request.filepack = nullptr;
        if (file == nullptr)
            return;
        // A failed inflate keeps the file compressed; cached all the same, the next
        // open inflates it on the opening thread.
        file->uncompress();
        FileManager_TYG* files = getFileManager();
        // Once cached, the next open owns the file and may delete it at any time: the
        // finished request keeps no pointer to it.
        if (files == nullptr || !files->addFileToCache(FileManager_TYG::Cache_Uncompressed, request.path, file))
            closeFile(file);
    }

    void unCompressManager::closeRequests(RequestList& requests)
    {
        for (FileUnCompressRequest& request : requests)
        {
            closeFile(request.filepack);
            request.filepack = nullptr;
        }
        requests.clear();
    }

    uint32_t uncompressBuffer(void* destination, uint32_t destinationSize, const void* source, uint32_t sourceSize)
    {
        if (destination == nullptr || source == nullptr)
            return 0;
        uLongf written = destinationSize;
        const int result = ::uncompress(static_cast<Bytef*>(destination), &written, static_cast<const Bytef*>(source),
                                        sourceSize);
        return result == Z_OK ? static_cast<uint32_t>(written) : 0u;
    }
}
