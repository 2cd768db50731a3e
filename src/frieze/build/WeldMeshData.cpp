#include "frieze/build/WeldMeshData.h"

#include "core/containers/Pair.h"
#include "frieze/FriseRecords.h"
#include "render/VertexFormats.h"

#include <algorithm>

namespace TYG
{
    namespace
    {
        constexpr float kWeldTolerance = 0.00001f; // compared with squared distances
        constexpr uint32_t kMaxVertexCount = Frise::IndexList::kMaxVertexCount;
    }

    template <class Vertex>
    bool VertexPtrPosLower(const Vertex* a, const Vertex* b)
    {
        return a->m_pos.sqrnorm() < b->m_pos.sqrnorm();
    }

    template <class Vertex>
    bool VertexPtrPosEqual(const Vertex* a, const Vertex* b)
    {
        return (a->m_pos - b->m_pos).sqrnorm() < kWeldTolerance;
    }

    template <class Vertex>
    bool VertexPtrEqual(const Vertex* a, const Vertex* b)
    {
        return VertexPtrPosEqual(a, b) && (a->m_uv - b->m_uv).sqrnorm() < kWeldTolerance;
    }

    template <class Vertex>
    void WeldMeshData(Frise::IndexList& list, vector<Vertex, MemoryId::ID_VECTOR>& vertices)
    {
        // Past the u16 range an index could not name its reference: leave such a list alone.
        if (vertices.size() == 0 || vertices.size() > kMaxVertexCount)
            return;

        // Keys computed once: the sort compares them as VertexPtrPosLower does, without the call.
        BaseSacVector<float, MemoryId::ID_VECTOR> keys;
        BaseSacVector<Vertex*, MemoryId::ID_VECTOR> sorted;
        if (!keys.reserve(vertices.size()) || !sorted.reserve(vertices.size()))
            return;
        for (Vertex& vertex : vertices)
        {
            keys.push_back(vertex.m_pos.sqrnorm());
            sorted.push_back(&vertex);
        }
        // Stable: equal keys keep vertex order, so a rebuild welds to the same references.
        const Vertex* const first = vertices.begin();
        std::stable_sort(sorted.begin(), sorted.end(), [&keys, first](const Vertex* a, const Vertex* b) {
            return keys[static_cast<uint64_t>(a - first)] < keys[static_cast<uint64_t>(b - first)];
        });

        Vertex* const base = vertices.begin();
        BaseSacVector<pair<uint16_t, uint16_t>, MemoryId::ID_VECTOR> remap;
        Vertex* ref = sorted[0];
        for (uint64_t i = 1; i < sorted.size(); ++i)
        {
            Vertex* cur = sorted[i];
            if (VertexPtrEqual(cur, ref))
            {
                remap.push_back(pair<uint16_t, uint16_t>(static_cast<uint16_t>(ref - base),
                                                         static_cast<uint16_t>(cur - base)));
            }
            else if (VertexPtrPosEqual(cur, ref))
            {
                const Vec2d uv = cur->m_uv;
                *cur = *ref;
                cur->m_uv = uv;
            }
            else
            {
                ref = cur;
            }
        }
        if (remap.size() == 0)
            return;

        // Each vertex is welded away at most once: a table gives every index its reference.
        BaseSacVector<uint16_t, MemoryId::ID_VECTOR> target;
        if (!target.reserve(vertices.size()))
            return;
        for (uint64_t i = 0; i < vertices.size(); ++i)
            target.push_back(static_cast<uint16_t>(i));
        for (const pair<uint16_t, uint16_t>& entry : remap)
            target[entry.second] = entry.first;
        for (uint16_t& index : list.m_indices)
        {
            if (index < target.size())
                index = target[index];
        }
    }

    template bool VertexPtrPosLower<VertexPCT>(const VertexPCT*, const VertexPCT*);
    template bool VertexPtrPosLower<VertexPNC3T>(const VertexPNC3T*, const VertexPNC3T*);
    template bool VertexPtrPosEqual<VertexPCT>(const VertexPCT*, const VertexPCT*);
    template bool VertexPtrPosEqual<VertexPNC3T>(const VertexPNC3T*, const VertexPNC3T*);
    template bool VertexPtrEqual<VertexPCT>(const VertexPCT*, const VertexPCT*);
    template bool VertexPtrEqual<VertexPNC3T>(const VertexPNC3T*, const VertexPNC3T*);
    template void WeldMeshData<VertexPCT>(Frise::IndexList&, vector<VertexPCT, MemoryId::ID_VECTOR>&);
    template void WeldMeshData<VertexPNC3T>(Frise::IndexList&, vector<VertexPNC3T, MemoryId::ID_VECTOR>&);

    void Frise::weldStaticMesh(IndexList& list)
    {
        if (m_meshBuildData != nullptr)
            WeldMeshData(list, m_meshBuildData->m_staticVertices);
    }

    void Frise::weldAnimMesh(IndexList& list)
    {
        if (m_meshBuildData != nullptr)
            WeldMeshData(list, m_meshBuildData->m_animVertices);
    }
}
