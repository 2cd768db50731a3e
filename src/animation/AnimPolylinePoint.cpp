#include "animation/AnimPolylinePoint.h"

#include "animation/AnimBone.h"
#include "animation/AnimBoneDyn.h"
#include "animation/AnimGlobalData.h"
#include "core/containers/SafeArray.h"
#include "core/math/Scalar.h"
#include "core/serialize/ArchiveMemory.h"

namespace TYG
{
    Vec2d AnimPolylinePoint::computePosition(const SafeArray<AnimBoneDyn>& bones, const AnimGlobalData& globals) const
    {
        if (m_bone == nullptr || m_bone->getIndex() < 0 || uint32_t(m_bone->getIndex()) >= bones.size())
            return globals.m_origin;
        const AnimBoneDyn& b = bones[uint32_t(m_bone->getIndex())];
        Vec2d a = b.m_pos;
        // A bone without length has no frame to place the point in.
        if (b.m_length < 0.00001f)
            return a;
        Vec2d d = b.m_direction;
        if (!globals.m_uniformScale)
        {
            a = globals.squash(a);
            d = globals.squashDir(d);
        }
        const Vec2d u = d * (1.0f / b.m_length);
        const float flip = globals.m_flip ? -1.0f : 1.0f;
        const float mirror = b.m_scale.x() * b.m_scale.y() < 0.0f ? -1.0f : 1.0f;
        Vec2d n;
        Vec2d::SwapXmY(n, u);
        n *= flip * mirror;
        const float across = f32_Abs(b.m_scale.y() * b.m_length / b.m_scale.x());
        Vec2d p = a + d * m_localPos.x() + n * (m_localPos.y() * across);
        if (!globals.m_uniformScale)
            p = globals.unsquash(p);
        return p;
    }

    void AnimPolylinePoint::serialize(ArchiveMemory& ar)
    {
        m_localPos.serialize(ar);
        uint32_t key = m_boneKey.GetValue();
        ar.serialize(key);
        if (ar.isReading())
        {
            m_boneKey = StringID(key);
            m_bone = nullptr;
        }
    }
}
