#include "animation/AnimPolylineBank.h"

#include "animation/AnimSkeleton.h"
#include "core/serialize/ArchiveMemory.h"

namespace TYG
{
    bool AnimPolylineBank::serialize(ArchiveMemory& ar)
    {
        uint32_t count = static_cast<uint32_t>(m_polylines.size());
        ar.serialize(count);
        if (ar.isReading())
        {
            m_polylines.clear();
            m_nameToIndex.clear();
            if (ar.hasError() || count > ar.getRemaining() / AnimPolyline::kMinRecordSize || !m_polylines.resize(count))
            {
                ar.setError();
                return false;
            }
        }
        for (AnimPolyline& polyline : m_polylines)
        {
            polyline.serialize(ar);
            if (ar.hasError())
                return false;
        }
        m_nameToIndex.serialize(ar);
        if (!ar.isReading())
            return true;
        for (uint32_t i = 0; i < m_nameToIndex.size(); ++i)
        {
            const int32_t index = m_nameToIndex.getAt(i);
            if (index < 0 || uint64_t(index) >= m_polylines.size())
                ar.setError();
        }
        return !ar.hasError();
    }

    bool AnimPolylineBank::bindSkeleton(AnimSkeleton& skeleton)
    {
        bool isBound = true;
        for (AnimPolyline& polyline : m_polylines)
            isBound = polyline.bindSkeleton(skeleton) && isBound;
        return isBound;
    }
}
