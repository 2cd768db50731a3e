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

    void Resource::releasePhysicalData()
    {
        flushPhysicalData();
        m_physicallyLoaded = false;
    }
}
