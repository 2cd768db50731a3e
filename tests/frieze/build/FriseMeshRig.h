#pragma once

#include "frieze/FriseRecords.h"
#include "../FriseBuildFixture.h"

#include <cstdint>
#include <cstring>

namespace TYG::frise_mesh_rig
{
    /// A build rig whose frieze holds mesh build data with one static and one animated index
    /// list per texture configuration, as the frieze's build prepares them.
    struct MeshRig : frise_build_fixture::BuildRig
    {
        void prepareMeshData()
        {
            Frise::MeshBuildData* data = new (MemoryId::ID_FRIEZE) Frise::MeshBuildData;
            const uint64_t count = config.textureConfigs.size();
            data->m_staticIndexLists.resize(count);
            data->m_animIndexLists.resize(count);
            for (uint64_t i = 0; i < count; ++i)
            {
                data->m_staticIndexLists[i].m_textureConfigIndex = static_cast<uint32_t>(i);
                data->m_animIndexLists[i].m_textureConfigIndex = static_cast<uint32_t>(i);
            }
            frieze.setMeshBuildData(data);
        }

        Frise::MeshBuildData& mesh() { return *frieze.getMeshBuildData(); }
        Frise::BuildState& state() { return *frieze.getBuildState(); }
    };

    /// FNV-1a, 64 bits.
    struct MeshHash
    {
        uint64_t value = 0xcbf29ce484222325ull;

        void add(const void* bytes, std::size_t size)
        {
            const unsigned char* p = static_cast<const unsigned char*>(bytes);
            for (std::size_t i = 0; i < size; ++i)
            {
                value ^= p[i];
                value *= 0x100000001b3ull;
            }
        }
        void addFloat(float f) { add(&f, sizeof(f)); }
    };

    /// Static and animated vertices field by field (their padding is never hashed), then every
    /// index list.
    inline uint64_t hashMesh(const Frise::MeshBuildData& data)
    {
        MeshHash hash;
        for (uint64_t i = 0; i < data.m_staticVertices.size(); ++i)
        {
            const VertexPCT& v = data.m_staticVertices[i];
            hash.addFloat(v.m_pos.x());
            hash.addFloat(v.m_pos.y());
            hash.addFloat(v.m_pos.z());
            hash.add(&v.m_color, sizeof(v.m_color));
            hash.addFloat(v.m_uv.x());
            hash.addFloat(v.m_uv.y());
        }
        for (uint64_t i = 0; i < data.m_animVertices.size(); ++i)
        {
            const VertexPNC3T& v = data.m_animVertices[i];
            hash.addFloat(v.m_pos.x());
            hash.addFloat(v.m_pos.y());
            hash.addFloat(v.m_pos.z());
            hash.add(&v.m_color, sizeof(v.m_color));
            hash.addFloat(v.m_uv.x());
            hash.addFloat(v.m_uv.y());
            for (const GFX_Vector4* w : {&v.m_vector0, &v.m_vector1})
            {
                hash.addFloat(w->x);
                hash.addFloat(w->y);
                hash.addFloat(w->z);
                hash.addFloat(w->w);
            }
            hash.addFloat(v.m_uv2.x());
            hash.addFloat(v.m_uv2.y());
        }
        for (const auto* lists : {&data.m_staticIndexLists, &data.m_animIndexLists})
            for (uint64_t i = 0; i < lists->size(); ++i)
            {
                const Frise::IndexList& list = (*lists)[i];
                if (!list.m_indices.empty())
                    hash.add(&list.m_indices[0], list.m_indices.size() * sizeof(uint16_t));
            }
        return hash.value;
    }
}
