#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/containers/FixedArray.h"
#include "core/containers/SafeArray.h"
#include "core/math/AABB.h"
#include "core/math/ColorInteger.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "frieze/fluid/EdgeProcessData.h"
#include "render/GFXMaterial.h"

#include <cstdint>

namespace TYG
{
    class CSerializerObject;
    class PolyPointList;

    /// One fluid surface quad of a fluid frieze, with the height tables its surface simulation
    /// runs on.
    class EdgeFluid
    {
    public:
        static constexpr uint32_t kCornerCount = 4;
        static constexpr uint32_t kColorCount = 12; // four corners for each of three layers
        static constexpr uint32_t kCushionProcessCount = 2;
        static constexpr uint32_t kMaxDivisionCount = 128;
        static constexpr uint32_t kHeightTableCapacity = kMaxDivisionCount + 1;
        static constexpr uint32_t kHeightLevelCount = 3;

        using HeightTable = SafeArray<Vec2d, kHeightTableCapacity, MemoryId::ID_SAFE_ARRAY>;
        using LayerIndexTable = SafeArray<uint8_t, kHeightTableCapacity, MemoryId::ID_SAFE_ARRAY>;

        /// Four corners, four UVs and twelve colours, two inactive cushion processes.
        EdgeFluid();

        /// Object group of the serialized fields. A read whose corner, UV, colour or cushion
        /// counts, or whose division count or table size, break the record's shape sets the
        /// serializer's error and puts the shape back (counts to capacity, two cushion records).
        void Serialize(CSerializerObject* serializer, uint32_t flags);

        /// Process selectors of appendProcessPoints.
        static constexpr uint32_t kSurfaceProcess = 2;
        static constexpr uint32_t kCushionProcess = 4;
        /// Appends the points of the surface process, or of cushion process processIndex (its
        /// end included); nothing for another selector or a cushion index out of range.
        void appendProcessPoints(PolyPointList& list, uint32_t flags, uint32_t processIndex) const;

        /// t times the level shift.
        Vec3d getShift(float t) const { return m_shift * t; }

        /// Table i (below 3, not checked) of the simulated cells; a cell is (velocity, height).
        HeightTable& getHeightLevelSet(uint32_t i) { return m_heightLevelSets[i]; }
        const HeightTable& getHeightLevelSet(uint32_t i) const { return m_heightLevelSets[i]; }
        /// Table i (below 3, not checked) of the displayed cells: the blended set when it is in use.
        HeightTable& getHeightLevelBlended(uint32_t i)
        {
            return m_useBlended ? m_heightLevelsBlended[i] : m_heightLevelSets[i];
        }
        const HeightTable& getHeightLevelBlended(uint32_t i) const
        {
            return m_useBlended ? m_heightLevelsBlended[i] : m_heightLevelSets[i];
        }

        /// Whether the counts and sizes that index fixed storage are within it.
        bool hasValidShape() const;

        // ---- Serialized, in stream order.
        // Frieze-local corners: [0] start down, [1] start up, [2] end down, [3] end up.
        FixedArray<Vec2d, kCornerCount> m_points;
        FixedArray<Vec2d, kCornerCount> m_uvs; // same order as m_points
        // Corner colours of layer 0 in 0-3, of fluid layer i in 4 i .. 4 i + 3.
        FixedArray<ColorInteger, kColorCount> m_colors;
        Vec2d m_uvSpeed; // UV scroll per second
        // Smallest power of two >= divisionCount, never below 8.
        uint32_t m_heightTableSize = 8;
        float m_depth = 0.0f;
        uint32_t m_divisionCount = kMaxDivisionCount; // 1..128
        float m_length = 0.0f;      // local, points[0] to points[2]
        float m_worldLength = 0.0f; // after the frieze's transform
        float m_thickness = 0.0f;
        float m_angle = 0.0f; // radians, of the transformed surface line
        Vec3d m_shift;        // level shift per unit of a level's offset
        Vec2d m_uvShift;      // UV shift per unit of a level's offset
        // [0] from the start side to the end side, [1] the other way.
        vector<EdgeProcessData, MemoryId::ID_VECTOR> m_cushionProcesses;
        EdgeProcessData m_surfaceProcess;
        AABB m_localAABB; // of the four points; empty until computed
        AABB m_worldAABB;

        // ---- Runtime, not serialized.
        GFX_MATERIAL m_material;
        HeightTable m_heightLevelSets[kHeightLevelCount];
        HeightTable m_heightLevelsBlended[kHeightLevelCount];
        LayerIndexTable m_drawLayerIndices;
        LayerIndexTable m_collisionLayerIndices;
        bool m_useBlended = false; // the displayed tables are m_heightLevelsBlended
    };
}
