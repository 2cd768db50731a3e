#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/memory/MemoryId.h"
#include "files/resource/ResourceID.h"

#include <cstdint>

namespace TYG
{
    class Path;

    /// An owner's group of resources and child containers, loaded and unloaded together by
    /// count. Not locked: one thread at a time uses a container. Other containers are named
    /// by id and resolved through the resource manager; an id the manager no longer knows is
    /// skipped. The container owns only its lists: owners clear it, leave their parents and
    /// unregister it before destroying it.
    class ResourceContainer
    {
    public:
        static constexpr uint32_t kInvalidId = 0xFFFFFFFFu;
        using IdList = vector<uint32_t, MemoryId::ID_VECTOR>;

        ResourceContainer() = default;
        ~ResourceContainer();
        ResourceContainer(const ResourceContainer&) = delete;
        ResourceContainer& operator=(const ResourceContainer&) = delete;

        /// The resource of that type and path from the manager (one logic client), kept once
        /// more in the container; the invalid id, container unchanged, for a type without a class.
        ResourceID addResource(uint32_t type, const Path& path);
        /// One more logic client of a valid id, kept in the container; an invalid id is ignored.
        void addResourceID(const ResourceID& id);
        /// Drops the first entry equal to id with the clients it held; nothing when absent.
        void removeResource(const ResourceID& id);

        /// One more load: a physic client of every resource and a load of every child.
        void load();
        /// Undoes one load; ignored at a load count of 0.
        void unload();
        /// Every resource and child is loaded (see updateLoadedState).
        bool isLoaded() const { return m_loaded; }
        /// Recomputes the loaded flag while loads are outstanding; a failed resource counts as ready.
        void updateLoadedState();

        void addChild(ResourceContainer* child);
        void removeChild(ResourceContainer* child);
        bool hasChild(const ResourceContainer* child) const;
        void removeFromParents();
        void removeAllChildren();

        /// Gives back everything the resources and children hold and empties both lists; the
        /// load count and the parent list stay.
        void clear();

        /// Appends every valid id of this container, then of its children depth first.
        void getAllResources(ResourceIDList& out) const;

        /// Capacity of the child and parent lists; 0 leaves that list alone.
        void reserveLinks(uint32_t children, uint32_t parents);
        /// Room for count resources before the list grows.
        void reserve(uint32_t count);

        /// kInvalidId while not registered with the resource manager.
        uint32_t getId() const { return m_id; }
        /// Only the resource manager's registration sets it.
        void setId(uint32_t id) { m_id = id; }
        uint32_t getReservedCount() const { return static_cast<uint32_t>(m_resources.capacity()); }
        uint32_t getLoadCount() const { return m_loadCount; }
        const ResourceIDList& getResources() const { return m_resources; }
        const IdList& getParents() const { return m_parents; }
        const IdList& getChildren() const { return m_children; }

    private:
        void insertResource(const ResourceID& id);
        /// Clears the loaded flag of every ancestor.
        void invalidateParents();

        uint32_t m_id = kInvalidId;
        ResourceIDList m_resources; // duplicates allowed
        IdList m_parents;           // containers that hold this one as a child
        IdList m_children;
        uint32_t m_loadCount = 0;   // loads outstanding
        bool m_loaded = false;
    };
}
