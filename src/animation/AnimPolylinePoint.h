#pragma once

#include "animation/Fwd.h"
#include "core/containers/Fwd.h"
#include "core/math/Vec2d.h"
#include "core/string/StringID.h"

namespace TYG
{
    class ArchiveMemory;

    /// One point of a skeleton's polyline, fixed in the frame of one bone.
    class AnimPolylinePoint
    {
    public:
        /// Smallest stored record: localPos, boneKey.
        static constexpr unsigned int kRecordSize = 12;

        /// The point's position for the working pose, in the frame of the global data.
        /// A point without a bone, or whose bone is outside the pose, answers the frame's origin;
        /// a bone shorter than 0.00001 answers the bone's position.
        Vec2d computePosition(const SafeArray<AnimBoneDyn>& bones, const AnimGlobalData& globals) const;

        /// Archive record: localPos, then boneKey. The bone is not stored.
        void serialize(ArchiveMemory& ar);

        const Vec2d& getLocalPos() const { return m_localPos; }
        void setLocalPos(const Vec2d& pos) { m_localPos = pos; }
        StringID getBoneKey() const { return m_boneKey; }
        void setBoneKey(StringID key) { m_boneKey = key; }
        const AnimBone* getBone() const { return m_bone; }
        void setBone(const AnimBone* bone) { m_bone = bone; }

    private:
        Vec2d m_localPos;                // x in units of the bone's direction, y across it
        StringID m_boneKey;              // key in the skeleton's boneKeyToIndex
        const AnimBone* m_bone = nullptr; // set by binding; a bone of the owning skeleton
    };
}
