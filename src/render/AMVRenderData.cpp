#include "render/AMVRenderData.h"

#include <cmath>

namespace TYG
{
    namespace
    {
        constexpr float kDepthTolerance = 1e-5f;
    }

    AMVRenderData::AMVRenderData() { m_bounds.invalidate(); }

    AMVRenderData::AMVRenderData(uint32_t materialId, float z, uint64_t viewMask, const GFXPrimitiveParam& param,
                                 bool sortElements)
        : m_param(param), m_materialId(materialId), m_z(z), m_viewMask(viewMask), m_sortElements(sortElements)
    {
        m_bounds.invalidate();
    }

    AMVRenderData& AMVRenderData::operator=(const AMVRenderData& other)
    {
        m_param = other.m_param;
        m_materialId = other.m_materialId;
        m_z = other.m_z;
        m_viewMask = other.m_viewMask;
        m_bounds = other.m_bounds;
        m_sortElements = other.m_sortElements;
        return *this;
    }

    bool AMVRenderData::operator==(const AMVRenderData& other) const
    {
        if (m_materialId != other.m_materialId || !(std::fabs(m_z - other.m_z) < kDepthTolerance)
            || m_viewMask != other.m_viewMask)
            return false;
        const GFXPrimitiveParam& a = m_param;
        const GFXPrimitiveParam& b = other.m_param;
        if (a.m_useRenderInReflection != b.m_useRenderInReflection || a.m_noFog != b.m_noFog)
            return false;
        // The fog colour is drawn only with static fog; otherwise it does not split batches.
        return !a.m_noFog || a.m_fogColor == b.m_fogColor;
    }

    void AMVRenderData::growAABB(const AABB& box)
    {
        if (m_bounds.isValid())
            m_bounds.grow(box);
        else
            m_bounds = box;
    }
}
