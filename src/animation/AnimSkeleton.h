#pragma once

#include "animation/AnimBone.h"
#include "animation/AnimBoneDyn.h"
#include "animation/AnimationSerialize.h"
#include "animation/Fwd.h"
#include "core/containers/BaseSacVector.h"
#include "core/containers/KeyArray.h"
#include "core/containers/SafeArray.h"
#include "core/string/StringID.h"

#include <cstdint>

namespace TYG
{
    /// A 2D skeleton ("skl"): its bones, their default pose, sub-skeleton masks and the
    /// polylines hanging on the bones. Read once, then shared read-only.
    class AnimSkeleton : public AnimationSerialize
    {
    public:
        using BoneList = vector<AnimBone, MemoryId::ID_ANIM_DATA>;
        using PoseList = vector<AnimBoneDyn, MemoryId::ID_ANIM_DATA>;
        using BoneMask = SafeArray<uint8_t>; // one byte per bone, nonzero: in the sub-skeleton
        using MaskList = vector<BoneMask, MemoryId::ID_ANIM_DATA>;
        using BoneOrder = SafeArray<AnimBone*>;
        /// The working pose of one animated object, indexed like the bones.
        using WorkingPose = SafeArray<AnimBoneDyn>;

        AnimSkeleton() = default;
        ~AnimSkeleton() override;

        /// Reading checks every count against the bytes left and, once read, that the key
        /// tables, pose, masks and parent links fit the bones (no parent cycle); false and
        /// the skeleton cleared otherwise.
        bool serialize(ArchiveMemory& ar) override;
        /// Empties the bones and the tables, deletes the polyline bank.
        void clear() override;
        /// Builds the bone order, binds the polylines, builds the polyline bone order.
        void onLoaded(const Path& sourcePath, const Platform& platform, bool flag) override;

        /// Null when index is outside the bones.
        AnimBone* getBone(int32_t index);
        const AnimBone* getBone(int32_t index) const;
        /// -1 when the name is not a bone's.
        int32_t getBoneIndex(StringID name) const;
        /// The index of the first bone of the bone order; -1 without bones.
        int32_t getRootIndex();
        /// False (out untouched) without a polyline bank or a polyline of that name.
        bool getPolyline(StringID name, const AnimPolyline*& out) const;

        /// Copies the default pose into the first pose.size() records (at most the bone count).
        void copyDefaultPose(WorkingPose& pose) const;
        /// Local to global, parents first; polylineOnly walks the polyline bone order only.
        /// A pose smaller than the bone count is left untouched.
        void computeGlobals(WorkingPose& pose, bool polylineOnly);
        /// Global to local, parents' records read as they are.
        void computeLocals(WorkingPose& pose);
        /// ComputeXAxe on each record; flipY mirrors pos.y about 0.5 and turns direction.y.
        void computeXAxes(WorkingPose& pose, bool flipY, bool polylineOnly) const;
        /// Moves the frame's origin and axis points and each record's pos by offset; nothing for (0, 0).
        void translate(WorkingPose& pose, const Vec2d& offset, AnimGlobalData& globals, bool polylineOnly) const;

        /// Every bone once, parents before children, the bone named "root" (any case) first.
        void computeBoneOrder();
        /// Binds the polyline points to the bones by key; false when a key names no bone.
        bool bindPolylineBank();
        /// The first bone of the order, then the polyline points' bones with their ancestors.
        void computePolylineBones();

        uint64_t getStamp() const { return m_stamp; }
        void setStamp(uint64_t stamp) { m_stamp = stamp; }
        // Built-in-code data (tools, tests) fill these, then call onLoaded.
        BoneList& getBones() { return m_bones; }
        const BoneList& getBones() const { return m_bones; }
        uint32_t getBoneCount() const { return static_cast<uint32_t>(m_bones.size()); }
        PoseList& getDefaultPose() { return m_defaultPose; }
        const PoseList& getDefaultPose() const { return m_defaultPose; }
        MaskList& getSubSkeletonMasks() { return m_subSkeletonMasks; }
        const MaskList& getSubSkeletonMasks() const { return m_subSkeletonMasks; }
        const BoneOrder& getBoneOrder() const { return m_boneOrder; }
        const BoneOrder& getPolylineBoneOrder() const { return m_polylineBoneOrder; }
        KeyArray<int32_t>& getBoneNameToIndex() { return m_boneNameToIndex; }
        const KeyArray<int32_t>& getBoneNameToIndex() const { return m_boneNameToIndex; }
        KeyArray<int32_t>& getBoneKeyToIndex() { return m_boneKeyToIndex; }
        const KeyArray<int32_t>& getBoneKeyToIndex() const { return m_boneKeyToIndex; }
        KeyArray<int32_t>& getSubSkeletonToIndex() { return m_subSkeletonToIndex; }
        const KeyArray<int32_t>& getSubSkeletonToIndex() const { return m_subSkeletonToIndex; }
        /// Null when the skeleton has no polylines.
        AnimPolylineBank* getPolylineBank() const { return m_polylineBank; }
        /// Takes ownership (memory id 7); deletes the bank held before.
        void setPolylineBank(AnimPolylineBank* bank);

    private:
        bool read(ArchiveMemory& ar);
        void write(ArchiveMemory& ar);
        bool isValid() const;
        bool fitsPose(const WorkingPose& pose) const;

        uint64_t m_stamp = 0; // carried through; nothing interprets it
        BoneList m_bones;     // never reallocated after load: bone pointers stay valid
        PoseList m_defaultPose;
        MaskList m_subSkeletonMasks;
        BoneOrder m_boneOrder;
        BoneOrder m_polylineBoneOrder;
        KeyArray<int32_t> m_boneNameToIndex;
        KeyArray<int32_t> m_boneKeyToIndex;
        KeyArray<int32_t> m_subSkeletonToIndex;
        AnimPolylineBank* m_polylineBank = nullptr; // owned, memory id 7
    };
}
