#include "files/resource/ResourceID.h"

#include "files/resource/Resource.h"

namespace TYG
{
    const ResourceID ResourceID::Invalid;

    bool ResourceID::operator<(const ResourceID& other) const
    {
        if (m_resource == nullptr || other.m_resource == nullptr)
            return m_resource == nullptr && other.m_resource != nullptr;
        return m_resource->getPath() < other.m_resource->getPath();
    }
}
