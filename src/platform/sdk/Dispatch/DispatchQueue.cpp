#include "platform/sdk/Dispatch/DispatchQueue.h"

#include <deque>
#include <mutex>
#include <utility>

namespace TYG::Sdk
{
    namespace
    {
        std::mutex& queueMutex()
        {
            static std::mutex mutex;
            return mutex;
        }

        std::deque<std::function<void()>>& mainQueue()
        {
            static std::deque<std::function<void()>> queue;
            return queue;
        }
    }

    void DispatchQueue::asyncMain(std::function<void()> work)
    {
        if (!work)
            return;
        std::lock_guard<std::mutex> lock(queueMutex());
        mainQueue().push_back(std::move(work));
    }

    uint32_t DispatchQueue::drainMain()
    {
        std::deque<std::function<void()>> batch;
        {
            std::lock_guard<std::mutex> lock(queueMutex());
            batch.swap(mainQueue());
        }
        // Run outside the lock: work may queue more.
        for (std::function<void()>& work : batch)
            work();
        return static_cast<uint32_t>(batch.size());
    }

    size_t DispatchQueue::pendingMain()
    {
        std::lock_guard<std::mutex> lock(queueMutex());
        return mainQueue().size();
    }

    void DispatchQueue::reset()
    {
        std::deque<std::function<void()>> dropped;
        std::lock_guard<std::mutex> lock(queueMutex());
        dropped.swap(mainQueue());
    }
}
