#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/memory/MemoryId.h"

namespace TYG
{
    class Resource;

    /// Handle of one resource; null is the invalid id. The handle counts nothing: whoever
    /// receives an id from the resource manager owns one logic client and gives it back
    /// through the manager or a container.
    class ResourceID
    {
    public:
        /// What every failed look-up answers.
        static const ResourceID Invalid;

        constexpr ResourceID() = default;
        constexpr explicit ResourceID(Resource* resource) : m_resource(resource) {}

        bool isValid() const { return m_resource != nullptr; }
        Resource* getResource() const { return m_resource; }
        void setResource(Resource* resource) { m_resource = resource; }
        void invalidate() { m_resource = nullptr; }

        /// Same resource.
        bool operator==(const ResourceID& other) const { return m_resource == other.m_resource; }
        bool operator!=(const ResourceID& other) const { return m_resource != other.m_resource; }
        /// Orders by the resources' paths (Path::operator<); the invalid id comes first.
        bool operator<(const ResourceID& other) const;

    private:
        Resource* m_resource = nullptr;
    };

    using ResourceIDList = vector<ResourceID, MemoryId::ID_VECTOR>;
}
