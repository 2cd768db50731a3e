#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/math/AABB.h"
#include "core/math/Vec3d.h"
#include "frieze/Frise.h"
#include "frieze/fluid/DataFluid.h"
#include "physics/PolyPointList.h"
#include "render/TYG_Mesh.h"
#include "render/VertexFormats.h"

#include <cstdint>

namespace TYG
{
    class CSerializerObject;
    class PolyLine;

    // The frieze's cooked build records. Every member is value-initialised by its own
    // constructor: nothing is ever zero-filled over the vectors or meshes they hold.

    /// The indices of one mesh element, drawn with one texture configuration's material.
    struct Frise::IndexList
    {
        /// Indices are 16-bit: a vertex list longer than this cannot be drawn through them.
        static constexpr uint32_t kMaxVertexCount = 0x10000;

        /// Index the vertex list the list belongs to; a read stream is checked against it.
        vector<uint16_t, MemoryId::ID_VECTOR> m_indices;
        /// Which of the configuration's texture configurations draws the element.
        uint32_t m_textureConfigIndex = 0;

        void Serialize(CSerializerObject* serializer, uint32_t flags);
        /// True when every index is below vertexCount.
        bool indicesBelow(uint64_t vertexCount) const;
        void reserve(const unsigned int& count) { m_indices.reserve(count); }
        uint32_t capacity() const { return static_cast<uint32_t>(m_indices.capacity()); }
    };

    /// Cooked vertices and indices the meshes are made from; deleted once they are made.
    struct Frise::MeshBuildData
    {
        vector<IndexList, MemoryId::ID_VECTOR> m_staticIndexLists;
        vector<VertexPCT, MemoryId::ID_VECTOR> m_staticVertices;
        vector<Vec3d, MemoryId::ID_VECTOR> m_workPoints; // scratch of the build; never stored
        vector<IndexList, MemoryId::ID_VECTOR> m_animIndexLists;
        vector<VertexPNC3T, MemoryId::ID_VECTOR> m_animVertices;
        IndexList m_overlayIndexList;
        vector<VertexPCBT, MemoryId::ID_VECTOR> m_overlayVertices;

        /// The stored order differs from the member order: animated, static, then overlay.
        void Serialize(CSerializerObject* serializer, uint32_t flags);
        /// True when every index list stays inside its vertex list.
        bool hasValidIndices() const;
    };

    /// A mesh made at load or by the build (never stored) and its bounds.
    struct Frise::MeshStaticData
    {
        MeshStaticData() = default;
        MeshStaticData(const MeshStaticData&) = delete; // a mesh copy would share its buffers
        MeshStaticData& operator=(const MeshStaticData&) = delete;

        TYG_Mesh m_mesh;
        AABB m_worldAABB;
        AABB m_localAABB;

        /// World box first.
        void Serialize(CSerializerObject* serializer, uint32_t flags);
    };

    /// The vertex-animated mesh: the same shape as the static one.
    struct Frise::MeshAnimData
    {
        MeshAnimData() = default;
        MeshAnimData(const MeshAnimData&) = delete;
        MeshAnimData& operator=(const MeshAnimData&) = delete;

        TYG_Mesh m_mesh;
        AABB m_worldAABB;
        AABB m_localAABB;

        void Serialize(CSerializerObject* serializer, uint32_t flags);
    };

    struct Frise::MeshOverlayData
    {
        MeshOverlayData() = default;
        MeshOverlayData(const MeshOverlayData&) = delete;
        MeshOverlayData& operator=(const MeshOverlayData&) = delete;

        TYG_Mesh m_mesh;
        // Cosine and sine of the configuration's vertex-animation rotation, set by the build;
        // 0 until then.
        float m_overlayParam0 = 0.0f;
        float m_overlayParam1 = 0.0f;
        AABB m_worldAABB;
        AABB m_localAABB;

        /// The boxes (world first), then the two parameters.
        void Serialize(CSerializerObject* serializer, uint32_t flags);
    };

    struct Frise::MeshFluidData
    {
        MeshFluidData() = default;
        MeshFluidData(const MeshFluidData&) = delete;
        MeshFluidData& operator=(const MeshFluidData&) = delete;

        DataFluid m_dataFluid;
        AABB m_localAABB;
        AABB m_worldAABB;

        /// The fluid, then the world box, then the local one.
        void Serialize(CSerializerObject* serializer, uint32_t flags);
    };

    /// The collision point lists in local space and the polylines holding them in world space.
    struct Frise::CollisionData
    {
        CollisionData() = default;
        CollisionData(const CollisionData&) = delete;
        CollisionData& operator=(const CollisionData&) = delete;
        /// Frees the two vectors only: the frieze destroys the polylines before it deletes the
        /// record.
        ~CollisionData() = default;

        vector<PolyPointList, MemoryId::ID_VECTOR> m_localCollisionLists;
        /// One per local list, same index; not owned by the record.
        vector<PolyLine*, MemoryId::ID_VECTOR> m_worldPolylines;

        /// Reading reuses the held polylines, deletes the surplus and makes the missing ones
        /// through the serializer's allocator.
        void Serialize(CSerializerObject* serializer, uint32_t flags);
    };
}
