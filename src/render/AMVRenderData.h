#pragma once

#include "core/math/AABB.h"
#include "core/math/Color.h"
#include "render/GFXPrimitiveParam.h"

#include <cstdint>

namespace TYG
{
    /// How one anim-mesh-vertex draw is rendered: its parameters, registered material, depth
    /// and views. Also the animation manager's batch key: draws whose keys compare equal share
    /// one batch.
    class AMVRenderData
    {
    public:
        static constexpr uint32_t kInvalidMaterialId = 0xFFFFFFFFu;

        /// Bounds start invalidated, so the first growAABB takes its box as it is.
        AMVRenderData();
        AMVRenderData(uint32_t materialId, float z, uint64_t viewMask, const GFXPrimitiveParam& param,
                      bool sortElements);
        AMVRenderData(const AMVRenderData& other) = default;
        AMVRenderData& operator=(const AMVRenderData& other);
        /// A copy: the source keeps its lighting block.
        AMVRenderData& operator=(AMVRenderData&& other) { return *this = static_cast<const AMVRenderData&>(other); }

        /// The batch key: same material, depth within 1e-5, views, reflection and fog modes, and
        /// with static fog the same fog colour.
        bool operator==(const AMVRenderData& other) const;
        bool operator!=(const AMVRenderData& other) const { return !(*this == other); }

        const GFXPrimitiveParam& getGfxPrimitiveParam() const { return m_param; }
        GFXPrimitiveParam& getGfxPrimitiveParam() { return m_param; }
        /// The animation manager's material registry id.
        uint32_t getID() const { return m_materialId; }
        float getZ() const { return m_z; }
        void setZ(float z) { m_z = z; }
        /// Bit i: drawn in view i of the global list.
        uint64_t getViewMask() const { return m_viewMask; }
        const AABB& getAABB() const { return m_bounds; }
        bool getSortElements() const { return m_sortElements; }

        void setColor(const Color& color) { m_param.m_colorFactor = color; }
        void setAlpha(float alpha) { m_param.m_colorFactor.a = alpha; }
        float getAlpha() const { return m_param.m_colorFactor.a; }

        /// Grows valid bounds to hold box; invalid ones become box.
        void growAABB(const AABB& box);

    private:
        GFXPrimitiveParam m_param;
        uint32_t m_materialId = kInvalidMaterialId;
        float m_z = 0.0f;
        uint64_t m_viewMask = 0;
        AABB m_bounds;
        bool m_sortElements = true;
    };
}
