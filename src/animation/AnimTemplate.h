#pragma once

#include "animation/AnimBone.h"
#include "animation/AnimBoneDyn.h"
#include "animation/AnimPatch.h"
#include "animation/AnimPatchPoint.h"
#include "animation/Fwd.h"
#include "core/containers/BaseSacVector.h"
#include "core/containers/KeyArray.h"
#include "core/containers/SafeArray.h"
#include "core/serialize/ArchiveMemory.h"

#include <cstdint>

namespace TYG
{
    struct AnimPatchPointDyn;

    /// A patch template: its own copies of the bones that drive it (matched to a skeleton's
    /// bones by name), their pose when the template was made, the patch points hung on those
    /// bones and the patches made of the points. Bones and points are never reallocated once
    /// read: the records point at each other.
    class AnimTemplate
    {
    public:
        using BoneList = vector<AnimBone, MemoryId::ID_ANIM_DATA>;
        using PoseList = vector<AnimBoneDyn, MemoryId::ID_ANIM_DATA>;
        using PointList = vector<AnimPatchPoint, MemoryId::ID_ANIM_DATA>;
        using PatchList = vector<AnimPatch, MemoryId::ID_ANIM_DATA>;
        /// A working pose array, indexed like the bound skeleton's bones.
        using WorkingBones = SafeArray<AnimBoneDyn>;

        /// Smallest stored template: an empty name table and four empty lists.
        static constexpr uint32_t kMinRecordSize = 24;

        AnimTemplate() = default;
        AnimTemplate(const AnimTemplate&) = delete;
        AnimTemplate& operator=(const AnimTemplate&) = delete;
        virtual ~AnimTemplate();

        /// Reads or writes the template record. Reading resolves the bones' parents and the
        /// points' bones at once, keeps the other links as ids for resolveLinks, and answers
        /// false when the record is cut short, a count does not fit the bytes left, the bones
        /// and their pose differ in count, or a parent or bone link names no bone of this template.
        bool serialize(ArchiveMemory& archive);
        /// Turns the stored patch-point and patch links into pointers. False when one names no
        /// point of this template, a patch's bank link is not bank, or a patch's templateIndex
        /// is not index, the template's position in bank.
        bool resolveLinks(AnimPatchBank& bank, uint32_t index, const ArchiveMemory::LinkTable& table);
        /// Bone i gets index i and order index -1. Always true.
        bool resetBoneIndices();
        /// Matches the bones to the skeleton's by name: order index and length ratio.
        void bindToSkeleton(const AnimSkeleton& skeleton);
        /// Every bone was found in the skeleton last bound.
        bool IsBoneComputedOK() const { return m_boneComputedOK; }

        /// Poses every patch point from bones (global poses with direction and length computed)
        /// into out[position of the point], which has room for every point. False when a
        /// point's bone index lies outside bones; that point is then left as it was.
        bool computePatchPoints(const WorkingBones& bones, AnimPatchPointDyn* out, const AnimGlobalData& globals) const;
        /// The same in the squashed frame of a processed globals whose axes differ in length.
        bool computePatchPointsNonUniform(const WorkingBones& bones, AnimPatchPointDyn* out,
                                          const AnimGlobalData& globals) const;

        // Data access; the non-const forms serve code that builds a template.
        BoneList& getBones() { return m_bones; }
        const BoneList& getBones() const { return m_bones; }
        PoseList& getDefaultPose() { return m_defaultPose; }
        const PoseList& getDefaultPose() const { return m_defaultPose; }
        KeyArray<int>& getNameToIndex() { return m_nameToIndex; }
        const KeyArray<int>& getNameToIndex() const { return m_nameToIndex; }
        PointList& getPatchPoints() { return m_patchPoints; }
        const PointList& getPatchPoints() const { return m_patchPoints; }
        PatchList& getPatches() { return m_patches; }
        const PatchList& getPatches() const { return m_patches; }

    private:
        bool read(ArchiveMemory& archive);
        void write(ArchiveMemory& archive);
        bool resolveParents(const ArchiveMemory::LinkTable& table);
        template <bool Uniform>
        bool pose(const WorkingBones& bones, AnimPatchPointDyn* out, const AnimGlobalData& globals) const;

        BoneList m_bones;
        PoseList m_defaultPose;          // one per bone, same index
        KeyArray<int> m_nameToIndex;     // carried in the file; nothing consults it
        PointList m_patchPoints;         // a point's position here is its index
        PatchList m_patches;
        bool m_boneComputedOK = false;
    };
}
