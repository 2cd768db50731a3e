#include "platform/sdk/Foundation/NSNotificationCenter.h"

#include <algorithm>

namespace TYG::Sdk
{
    NSNotificationCenter& NSNotificationCenter::defaultCenter()
    {
        static NSNotificationCenter center;
        return center;
    }

    void NSNotificationCenter::addObserver(const void* observer, const std::string& name, const void* sender,
                                           std::function<void()> selector)
    {
        if (observer == nullptr || !selector)
            return;
        m_entries.push_back(Entry{observer, name, sender, std::move(selector), m_nextSerial++});
    }

    void NSNotificationCenter::removeObserver(const void* observer)
    {
        std::erase_if(m_entries, [observer](const Entry& entry) { return entry.observer == observer; });
    }

    void NSNotificationCenter::removeObserver(const void* observer, const std::string& name, const void* sender)
    {
        std::erase_if(m_entries, [&](const Entry& entry) {
            return entry.observer == observer && entry.name == name && (sender == nullptr || entry.sender == sender);
        });
    }

    void NSNotificationCenter::postNotificationName(const std::string& name, const void* sender)
    {
        // Observers may add or remove registrations from their selector: walk by serial and
        // look each one up again, so a removed one is skipped and the vector may move.
        std::vector<uint64_t> serials;
        for (const Entry& entry : m_entries)
            if (entry.name == name && (entry.sender == nullptr || entry.sender == sender))
                serials.push_back(entry.serial);
        for (uint64_t serial : serials)
        {
            auto it = std::find_if(m_entries.begin(), m_entries.end(),
                                   [serial](const Entry& entry) { return entry.serial == serial; });
            if (it == m_entries.end())
                continue;
            std::function<void()> selector = it->selector;
            selector();
        }
    }

    size_t NSNotificationCenter::observerCount() const { return m_entries.size(); }

    void NSNotificationCenter::reset() { m_entries.clear(); }
}
