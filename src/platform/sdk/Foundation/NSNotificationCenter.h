#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace TYG::Sdk
{
    /// Stand-in for the default notification centre: observers by name and optional sender,
    /// called in registration order on the posting thread (the main thread here).
    class NSNotificationCenter
    {
    public:
        static NSNotificationCenter& defaultCenter();

        /// observer identifies the registration for removal; sender null observes every sender.
        void addObserver(const void* observer, const std::string& name, const void* sender,
                         std::function<void()> selector);
        void removeObserver(const void* observer);
        void removeObserver(const void* observer, const std::string& name, const void* sender);
        /// Calls the matching observers; an observer removed during the post is not called after.
        void postNotificationName(const std::string& name, const void* sender);
        size_t observerCount() const;
        void reset();

    private:
        struct Entry
        {
            const void* observer;
            std::string name;
            const void* sender;
            std::function<void()> selector;
            uint64_t serial;
        };
        std::vector<Entry> m_entries;
        uint64_t m_nextSerial = 1;
    };
}
