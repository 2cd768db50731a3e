#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/math/Transform2d.h"
#include "frieze/fluid/EdgeData.h"

#include <cstdint>

namespace TYG
{
    class CSerializerObject;
    class EdgeFluid;
    struct FluidFriseLayer;

    /// One drawn level of an edge fluid: a surface level or a side level.
    class EdgeFluidLevel
    {
    public:
        /// No owner, index 0, default level data, identity transform, scale 1, no layers.
        EdgeFluidLevel();
        EdgeFluidLevel(const EdgeFluidLevel& other);
        EdgeFluidLevel& operator=(const EdgeFluidLevel& other);
        ~EdgeFluidLevel();

        /// Object group of the serialized fields; the owner is linked by the DataFluid that
        /// holds the level.
        void Serialize(CSerializerObject* serializer, uint32_t flags);

        /// The owner's depth plus the level's offset (side levels) or the z of the owner's
        /// shift at that offset (surface levels).
        float getDepth() const;
        /// Side levels: the owner's depth, the level's depth offset and offset x side width x
        /// the owner's thickness. Surface levels: getDepth().
        float getTrueDepth() const;

        EdgeFluid* m_edgeFluid = nullptr; // runtime: the owner, m_edgeFluids[m_edgeFluidIndex] of the DataFluid
        uint32_t m_edgeFluidIndex = 0;
        EdgeData m_levelData;
        Transform2d m_transform; // the frieze's, refreshed at draw set-up
        float m_scaleY = 1.0f;   // the frieze's vertical scale, refreshed at draw set-up
        vector<FluidFriseLayer, MemoryId::ID_VECTOR> m_layers; // copy of the DataFluid's layers
    };
}
