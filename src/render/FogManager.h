#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/containers/SafeArray.h"
#include "core/math/FogParam.h"

#include <cstdint>

namespace TYG
{
    struct ShaderFogParamPS;
    struct ShaderFogParamVS;

    /// The frame's fog boxes and, for the object being drawn, the ones that touch it.
    class FogManager
    {
    public:
        /// At most this many fog boxes reach the shaders for one draw call.
        static constexpr uint32_t kMaxShaderFogBoxes = 2;

        FogManager();
        FogManager(const FogManager&) = delete;
        FogManager& operator=(const FogManager&) = delete;

        /// At the start of each frame's drawing; the list keeps its storage.
        void clearFogBoxes() { m_fogBoxes.clear(); }
        /// A copy, its derived values recomputed.
        void addFogBox(const FogParam& fog);
        const SafeArray<FogParam, 8, MemoryId::ID_SAFE_ARRAY>& getFogBoxes() const { return m_fogBoxes; }
        const FogParam& getGlobalFog() const { return m_globalFog; }

        bool isUseFog() const { return m_useFog; }
        void setUseFog(bool use) { m_useFog = use; }
        /// Whether the last visibility test found any fog box.
        bool isUseFogBox() const { return !m_visibleFogBoxes.empty(); }

        /// Rebuilds the visible list: the fog boxes the object's box overlaps (touching counts), in
        /// filing order, each with whether the object lies wholly in its full-strength area.
        void computeFogBoxObjectVisibility(const AABB& objectBox);
        /// Indices into getFogBoxes().
        const SafeArray<uint32_t, 8, MemoryId::ID_SAFE_ARRAY>& getVisibleFogBoxes() const { return m_visibleFogBoxes; }
        /// One entry per visible fog box.
        const BaseSacVector<bool>& getFullyInside() const { return m_fullyInside; }

        /// The near colour at or before the near distance, the far colour at or beyond the far
        /// distance, blended in between. Equal distances give the far colour.
        static Color computeFogColor(const FogParam& fog, float distance);

        /// Refills the three vectors from the first visible fog boxes, at most two: one record pair
        /// and the slot it came from per box used. A depth-limited box is skipped for a primitive
        /// whose depth is smaller in size than its threshold, and no later box takes its slot.
        /// intensity: the primitive's fog factor; distance: |primitive depth - camera depth|;
        /// fogZ: the current camera's z minus its delta fog z.
        void computeShaderFogParams(BaseSacVector<ShaderFogParamVS>& vertexParams,
                                    BaseSacVector<ShaderFogParamPS>& pixelParams, BaseSacVector<uint32_t>& slots,
                                    float intensity, float primitiveDepth, float primitiveDistance, float fogZ) const;

    private:
        bool m_useFog = true;
        FogParam m_globalFog;
        SafeArray<FogParam, 8, MemoryId::ID_SAFE_ARRAY> m_fogBoxes; // refilled every frame
        SafeArray<uint32_t, 8, MemoryId::ID_SAFE_ARRAY> m_visibleFogBoxes;
        BaseSacVector<bool> m_fullyInside;
    };
}
