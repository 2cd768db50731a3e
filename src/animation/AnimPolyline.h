#pragma once

#include "animation/AnimPolylinePoint.h"
#include "animation/Fwd.h"
#include "core/containers/BaseSacVector.h"
#include "core/containers/KeyArray.h"
#include "core/string/StringID.h"

#include <cstdint>

namespace TYG
{
    /// A named shape of points hanging on a skeleton's bones.
    class AnimPolyline
    {
    public:
        using PointList = vector<AnimPolylinePoint, MemoryId::ID_ANIM_DATA>;
        /// Smallest stored record: no points, empty name table, name, loop, flags.
        static constexpr unsigned int kMinRecordSize = 24;

        /// Attaches every point to the skeleton's bone of its key; a key naming no bone
        /// attaches the point to the first bone of the bone order (null without bones) and
        /// makes the answer false.
        bool bindSkeleton(AnimSkeleton& skeleton);
        /// out receives one position per point, in point order.
        void computePoints(const SafeArray<AnimBoneDyn>& bones, Vec2d* out, const AnimGlobalData& globals) const;

        /// Archive record: points, point-name table, name, loop, flags. Reading checks counts
        /// against the bytes left and the name table against the points (error set on the archive).
        void serialize(ArchiveMemory& ar);

        PointList& getPoints() { return m_points; }
        const PointList& getPoints() const { return m_points; }
        KeyArray<int32_t>& getPointNameToIndex() { return m_pointNameToIndex; }
        const KeyArray<int32_t>& getPointNameToIndex() const { return m_pointNameToIndex; }
        StringID getName() const { return m_name; }
        void setName(StringID name) { m_name = name; }
        bool isLoop() const { return m_loop; }
        void setLoop(bool loop) { m_loop = loop; }
        uint32_t getFlags() const { return m_flags; }
        void setFlags(uint32_t flags) { m_flags = flags; }

    private:
        PointList m_points;
        KeyArray<int32_t> m_pointNameToIndex; // point name -> index in m_points
        StringID m_name;
        bool m_loop = false;  // closed shape
        uint32_t m_flags = 1; // handed out with the points; not interpreted here
    };
}
