#include "files/resource/ResourceContainer.h"

namespace TYG
{
    ResourceContainer::~ResourceContainer() = default;

    void ResourceContainer::reserve(uint32_t count)
    {
        if (count > m_reserved)
            m_reserved = count;
    }

    void ResourceContainer::clear()
    {
        m_loadCount = 0;
        m_isLoaded = false;
    }
}
