#pragma once

#include <cstdint>

namespace TYG
{
    /// A group of resources loaded and unloaded together. Least form: it keeps its id, its
    /// reserved room and its load state; the resources themselves come with the resource
    /// manager.
    class ResourceContainer
    {
    public:
        static constexpr uint32_t kInvalidId = 0xFFFFFFFFu;

        ResourceContainer() = default;
        ~ResourceContainer();
        ResourceContainer(const ResourceContainer&) = delete;
        ResourceContainer& operator=(const ResourceContainer&) = delete;

        /// Room for count resources before the list grows.
        void reserve(uint32_t count);
        /// Unloads and forgets every resource and child container.
        void clear();

        /// kInvalidId while not registered with the resource manager.
        uint32_t getId() const { return m_id; }
        void setId(uint32_t id) { m_id = id; }
        uint32_t getReservedCount() const { return m_reserved; }
        uint32_t getLoadCount() const { return m_loadCount; }
        bool isLoaded() const { return m_isLoaded; }

    private:
        uint32_t m_id = kInvalidId;
        uint32_t m_reserved = 0;
        uint32_t m_loadCount = 0;
        bool m_isLoaded = false;
    };
}
