#pragma once

#include "core/containers/BaseSacVector.h"

#include <cstdint>

namespace TYG
{
    /// The graphics adapter's Z-lists: per-frame lists of primitives, one per view that draws.
    /// Lists are handed out by index and kept for reuse after a release.
    class ZListManager
    {
    public:
        ZListManager() = default;
        ZListManager(const ZListManager&) = delete;
        ZListManager& operator=(const ZListManager&) = delete;
        ~ZListManager() = default;

        /// The next unused list, growing the set when every list is in use; -1 when it cannot grow.
        int32_t takeFreeZList();
        /// Every list becomes free again; their nodes stay until deleteAllNodes().
        void releaseAllZLists();
        /// Empties every list, used or not.
        void deleteAllNodes();
        uint32_t getUsedCount() const { return m_usedCount; }
        /// Lists made so far, used or free.
        uint32_t getListCount() const { return static_cast<uint32_t>(m_lists.size()); }

        /// Appends a primitive (not owned) to a list that is in use; false otherwise.
        bool addNode(int32_t zList, const void* primitive);
        /// 0 for an index that names no list.
        uint32_t getNodeCount(int32_t zList) const;

    private:
        using NodeList = vector<const void*, MemoryId::ID_GFX>;
        vector<NodeList, MemoryId::ID_GFX> m_lists;
        uint32_t m_usedCount = 0;
    };
}
