#include "animation/AnimPolyline.h"

#include "animation/AnimSkeleton.h"
#include "core/serialize/ArchiveMemory.h"

namespace TYG
{
    bool AnimPolyline::bindSkeleton(AnimSkeleton& skeleton)
    {
        bool isBound = true;
        const KeyArray<int32_t>& keys = skeleton.getBoneKeyToIndex();
        for (AnimPolylinePoint& point : m_points)
        {
            const int32_t at = keys.find(point.getBoneKey().GetValue());
            const int32_t index = at < 0 ? -1 : keys.getAt(uint32_t(at));
            if (const AnimBone* bone = skeleton.getBone(index))
            {
                point.setBone(bone);
                continue;
            }
            isBound = false;
            if (skeleton.getBoneOrder().empty())
                skeleton.computeBoneOrder();
            point.setBone(skeleton.getBoneOrder().empty() ? nullptr : skeleton.getBoneOrder()[0]);
        }
        return isBound;
    }

    void AnimPolyline::computePoints(const SafeArray<AnimBoneDyn>& bones, Vec2d* out, const AnimGlobalData& globals) const
    {
        for (uint64_t i = 0; i < m_points.size(); ++i)
            out[i] = m_points[i].computePosition(bones, globals);
    }

    void AnimPolyline::serialize(ArchiveMemory& ar)
    {
        uint32_t count = static_cast<uint32_t>(m_points.size());
        ar.serialize(count);
        if (ar.isReading())
        {
            m_points.clear();
            if (ar.hasError() || count > ar.getRemaining() / AnimPolylinePoint::kRecordSize || !m_points.resize(count))
            {
                ar.setError();
                return;
            }
        }
        for (AnimPolylinePoint& point : m_points)
            point.serialize(ar);
        m_pointNameToIndex.serialize(ar);
        uint32_t name = m_name.GetValue();
        ar.serialize(name);
        ar.serialize(m_loop);
        ar.serialize(m_flags);
        if (!ar.isReading())
            return;
        m_name = StringID(name);
        for (uint32_t i = 0; i < m_pointNameToIndex.size(); ++i)
        {
            const int32_t index = m_pointNameToIndex.getAt(i);
            if (index < 0 || uint64_t(index) >= m_points.size())
                ar.setError();
        }
    }
}
