#pragma once

#include "frieze/Frise.h"
#include "frieze/FriseBuildTypes.h"
#include "frieze/FriseRecords.h"
#include "frieze/config/FriseConfig.h"
#include "../FriseBuildFixture.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace TYG::frise_strip_rig
{
    /// A build rig with one drawable texture (height 1, width 2) and mesh build data holding one
    /// static and one animated index list per texture, as the main build prepares them.
    struct StripRig : frise_build_fixture::BuildRig
    {
        Frise::EdgeRunList runs;

        StripRig()
        {
            config.height = 1.0f;
            config.width = 2.0f;
            config.textureConfigs.resize(1);
            config.textureConfigs[0].material.getTexturePathSet().setTexturePath(0, Path("tex/ground.tga"));
        }

        void beginMesh()
        {
            beginBuild();
            auto* data = new Frise::MeshBuildData;
            data->m_staticIndexLists.resize(config.textureConfigs.size());
            data->m_animIndexLists.resize(config.textureConfigs.size());
            frieze.setMeshBuildData(data);
        }

        /// Build method 1 from the points, as the main build drives it.
        void buildSingleStrip(std::initializer_list<Vec2d> points, bool looping = false)
        {
            setPoints(points, looping);
            beginMesh();
            runs.clear();
            frieze.buildFrieze_SingleStrip(edges, runs);
        }

        Frise::MeshBuildData& data() { return *frieze.getMeshBuildData(); }
        uint32_t staticVertexCount() { return static_cast<uint32_t>(data().m_staticVertices.size()); }
        uint32_t staticTriangleCount() { return static_cast<uint32_t>(data().m_staticIndexLists[0].m_indices.size() / 3); }
    };

    /// FNV-1a, 32 bits.
    inline uint32_t fnv1a(const void* bytes, size_t size, uint32_t hash = 2166136261u)
    {
        const auto* p = static_cast<const uint8_t*>(bytes);
        for (size_t i = 0; i < size; ++i)
            hash = (hash ^ p[i]) * 16777619u;
        return hash;
    }
}
