#pragma once

#include "animation/AnimPolyline.h"
#include "animation/AnimationSerialize.h"
#include "animation/Fwd.h"
#include "core/containers/BaseSacVector.h"
#include "core/containers/KeyArray.h"

namespace TYG
{
    /// The polylines of one skeleton, stored inside the skeleton's record (no version word).
    class AnimPolylineBank : public AnimationSerialize
    {
    public:
        using PolylineList = vector<AnimPolyline, MemoryId::ID_ANIM_DATA>;

        AnimPolylineBank() = default;
        ~AnimPolylineBank() override = default;

        /// Bank record: the polylines, then the name table. Reading answers false when a
        /// count runs past the bytes or the name table does not fit the polylines.
        bool serialize(ArchiveMemory& ar) override;
        /// Nothing: the skeleton owns the bank's life.
        void clear() override {}

        /// Binds every polyline (also after a failure); true when every point found its bone.
        bool bindSkeleton(AnimSkeleton& skeleton);

        PolylineList& getPolylines() { return m_polylines; }
        const PolylineList& getPolylines() const { return m_polylines; }
        KeyArray<int32_t>& getNameToIndex() { return m_nameToIndex; }
        const KeyArray<int32_t>& getNameToIndex() const { return m_nameToIndex; }

    private:
        PolylineList m_polylines;
        KeyArray<int32_t> m_nameToIndex; // polyline name -> index in m_polylines
    };
}
