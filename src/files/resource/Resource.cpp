#include "files/resource/Resource.h"

#include "files/path/FileServer.h"

namespace TYG
{
    Resource::Resource(const Path& path) : m_path(path), m_cookedPath(FileServer::getCooked(path))
    {
    }

    Resource::~Resource() = default;

    void Resource::removeLogicClient()
    {
        if (m_logicClients > 0)
            --m_logicClients;
    }

    void Resource::removePhysicClient(float delay)
    {
        if (m_physicClients == 0)
            return;
        if (--m_physicClients == 0)
            m_unloadDelay = delay;
    }

    void Resource::resetClients()
    {
        m_logicClients = 0;
        m_physicClients = 0;
    }

    void Resource::setState(uint32_t state)
    {
        uint32_t old = m_loadState.load(std::memory_order_relaxed);
        while (!m_loadState.compare_exchange_weak(old, (old & kLoadedBit) | (state & kStateMask),
                                                  std::memory_order_acq_rel, std::memory_order_relaxed))
        {
        }
    }

    void Resource::setPhysicallyLoaded(bool loaded)
    {
        if (loaded)
            m_loadState.fetch_or(kLoadedBit, std::memory_order_acq_rel);
        else
            m_loadState.fetch_and(kStateMask, std::memory_order_acq_rel);
    }

    void Resource::setStateAndLoaded(uint32_t state, bool loaded)
    {
        m_loadState.store((state & kStateMask) | (loaded ? kLoadedBit : 0u), std::memory_order_release);
    }

    void Resource::releasePhysicalData()
    {
        flushPhysicalData();
        if (isPhysicallyLoaded())
            setPhysicallyLoaded(false);
    }
}
