#include "render/ZListManager.h"

namespace TYG
{
    int32_t ZListManager::takeFreeZList()
    {
        if (m_usedCount == m_lists.size())
        {
            if (!m_lists.push_back(NodeList()))
                return -1;
        }
        return static_cast<int32_t>(m_usedCount++);
    }

    void ZListManager::releaseAllZLists()
    {
        m_usedCount = 0;
    }

    void ZListManager::deleteAllNodes()
    {
        for (NodeList& list : m_lists)
            list.clear();
    }

    bool ZListManager::addNode(int32_t zList, const void* primitive)
    {
        if (zList < 0 || static_cast<uint32_t>(zList) >= m_usedCount)
            return false;
        return m_lists[static_cast<uint32_t>(zList)].push_back(primitive);
    }

    uint32_t ZListManager::getNodeCount(int32_t zList) const
    {
        if (zList < 0 || static_cast<uint64_t>(zList) >= m_lists.size())
            return 0;
        return static_cast<uint32_t>(m_lists[static_cast<uint32_t>(zList)].size());
    }
}
