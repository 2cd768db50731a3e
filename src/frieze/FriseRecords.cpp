#include "frieze/FriseRecords.h"

#include "core/serialize/CSerializerObject.h"
#include "physics/PolyLine.h"

namespace TYG
{
    void Frise::IndexList::Serialize(CSerializerObject* serializer, uint32_t flags)
    {
        if (!serializer->OpenObjectGroup(nullptr, this, 0))
            return;
        serializer->Serialize(nullptr, m_indices, flags);
        serializer->serializeU32(nullptr, m_textureConfigIndex);
        serializer->CloseObjectGroup<IndexList>();
    }

    bool Frise::IndexList::indicesBelow(uint64_t vertexCount) const
    {
        for (uint64_t i = 0; i < m_indices.size(); ++i)
        {
            if (m_indices[i] >= vertexCount)
                return false;
        }
        return true;
    }

    void Frise::MeshBuildData::Serialize(CSerializerObject* serializer, uint32_t flags)
    {
        if (!serializer->OpenObjectGroup(nullptr, this, 0))
            return;
        serializer->Serialize(nullptr, m_animIndexLists, flags);
        serializer->Serialize(nullptr, m_animVertices, flags);
        serializer->Serialize(nullptr, m_staticIndexLists, flags);
        serializer->Serialize(nullptr, m_staticVertices, flags);
        serializer->SerializeField(nullptr, m_overlayIndexList, flags);
        serializer->Serialize(nullptr, m_overlayVertices, flags);
        serializer->CloseObjectGroup<MeshBuildData>();
    }

    bool Frise::MeshBuildData::hasValidIndices() const
    {
        for (uint64_t i = 0; i < m_staticIndexLists.size(); ++i)
        {
            if (!m_staticIndexLists[i].indicesBelow(m_staticVertices.size()))
                return false;
        }
        for (uint64_t i = 0; i < m_animIndexLists.size(); ++i)
        {
            if (!m_animIndexLists[i].indicesBelow(m_animVertices.size()))
                return false;
        }
        return m_overlayIndexList.indicesBelow(m_overlayVertices.size());
    }

    void Frise::MeshStaticData::Serialize(CSerializerObject* serializer, uint32_t flags)
    {
        if (!serializer->OpenObjectGroup(nullptr, this, 0))
            return;
        serializer->SerializeField(nullptr, m_worldAABB, flags);
        serializer->SerializeField(nullptr, m_localAABB, flags);
        serializer->CloseObjectGroup<MeshStaticData>();
    }

    void Frise::MeshAnimData::Serialize(CSerializerObject* serializer, uint32_t flags)
    {
        if (!serializer->OpenObjectGroup(nullptr, this, 0))
            return;
        serializer->SerializeField(nullptr, m_worldAABB, flags);
        serializer->SerializeField(nullptr, m_localAABB, flags);
        serializer->CloseObjectGroup<MeshAnimData>();
    }

    void Frise::MeshOverlayData::Serialize(CSerializerObject* serializer, uint32_t flags)
    {
        if (!serializer->OpenObjectGroup(nullptr, this, 0))
            return;
        serializer->SerializeField(nullptr, m_worldAABB, flags);
        serializer->SerializeField(nullptr, m_localAABB, flags);
        serializer->serializeF32(nullptr, m_overlayParam0);
        serializer->serializeF32(nullptr, m_overlayParam1);
        serializer->CloseObjectGroup<MeshOverlayData>();
    }

    void Frise::MeshFluidData::Serialize(CSerializerObject* serializer, uint32_t flags)
    {
        if (!serializer->OpenObjectGroup(nullptr, this, 0))
            return;
        serializer->SerializeField(nullptr, m_dataFluid, flags);
        serializer->SerializeField(nullptr, m_worldAABB, flags);
        serializer->SerializeField(nullptr, m_localAABB, flags);
        serializer->CloseObjectGroup<MeshFluidData>();
    }

    void Frise::CollisionData::Serialize(CSerializerObject* serializer, uint32_t flags)
    {
        if (!serializer->OpenObjectGroup(nullptr, this, 0))
            return;
        serializer->Serialize(nullptr, m_localCollisionLists, flags);
        serializer->Serialize(nullptr, m_worldPolylines, flags);
        serializer->CloseObjectGroup<CollisionData>();
    }
}
