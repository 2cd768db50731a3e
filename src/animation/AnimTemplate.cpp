#include "animation/AnimTemplate.h"

#include "animation/AnimGlobalData.h"
#include "animation/AnimPatchPointDyn.h"
#include "animation/AnimSkeleton.h"
#include "core/math/Scalar.h"
#include "core/serialize/ArchiveLinkTable.h"

namespace TYG
{
    namespace
    {
        // Smallest stored records, to refuse a count the bytes left cannot hold before allocating.
        constexpr uint64_t kPointRecordSize = 48; // link, index, uv, uvNormal, name, bone link, localPos, localNormal
        constexpr uint64_t kPatchRecordSize = 9;  // bank link, templateIndex, pointCount

        // Below this a bone has no direction to hang points on.
        constexpr float kMinBoneLength = 1e-5f;

        bool fits(const ArchiveMemory& archive, uint32_t count, uint64_t recordSize)
        {
            return uint64_t(count) * recordSize <= archive.getRemaining();
        }

        /// Reads a list count and sizes list for it at once: its elements register their
        /// addresses as link targets, so the storage must not move while they are read.
        template <class List>
        bool readCount(ArchiveMemory& archive, List& list, uint64_t recordSize, uint32_t& count)
        {
            count = 0;
            archive.serialize(count);
            return !archive.hasError() && fits(archive, count, recordSize) && list.resize(count);
        }

        /// Position of the element at address in list, or -1 when address is not one of its elements.
        template <class List>
        int64_t indexIn(const List& list, const void* address)
        {
            if (address == nullptr || list.empty())
                return -1;
            using T = typename List::value_type;
            const uintptr_t first = reinterpret_cast<uintptr_t>(list.data());
            const uintptr_t at = reinterpret_cast<uintptr_t>(address);
            if (at < first)
                return -1;
            const uintptr_t offset = at - first;
            if (offset % sizeof(T) != 0 || offset / sizeof(T) >= list.size())
                return -1;
            return static_cast<int64_t>(offset / sizeof(T));
        }

        /// The element of list registered under id, or null (id 0 is always none).
        template <class List>
        typename List::value_type* resolveIn(List& list, const ArchiveMemory::LinkTable& table, uint32_t id)
        {
            if (id == 0)
                return nullptr;
            const int64_t index = indexIn(list, table.find(id));
            return index < 0 ? nullptr : &list[static_cast<uint64_t>(index)];
        }
    }

    AnimTemplate::~AnimTemplate()
    {
        m_patches.clear();
    }

    bool AnimTemplate::serialize(ArchiveMemory& archive)
    {
        if (!archive.isReading())
        {
            write(archive);
            return true;
        }
        if (read(archive))
            return true;
        archive.setError();
        return false;
    }

    void AnimTemplate::write(ArchiveMemory& archive)
    {
        m_nameToIndex.serialize(archive);
        uint32_t count = static_cast<uint32_t>(m_bones.size());
        archive.serialize(count);
        for (AnimBone& bone : m_bones)
            bone.serialize(archive);
        count = static_cast<uint32_t>(m_defaultPose.size());
        archive.serialize(count);
        for (AnimBoneDyn& pose : m_defaultPose)
            pose.serialize(archive);
        count = static_cast<uint32_t>(m_patchPoints.size());
        archive.serialize(count);
        for (AnimPatchPoint& point : m_patchPoints)
            point.serialize(archive);
        count = static_cast<uint32_t>(m_patches.size());
        archive.serialize(count);
        for (AnimPatch& patch : m_patches)
            patch.serialize(archive);
    }

    bool AnimTemplate::read(ArchiveMemory& archive)
    {
        m_nameToIndex.serialize(archive);
        uint32_t count = 0;
        if (!readCount(archive, m_bones, AnimBone::kMinRecordSize, count))
            return false;
        for (AnimBone& bone : m_bones)
            bone.serialize(archive);
        if (archive.hasError() || archive.getLinker() == nullptr || !resolveParents(*archive.getLinker()))
            return false;

        // Posing and binding index the pose by bone index.
        uint32_t poseCount = 0;
        if (!readCount(archive, m_defaultPose, kAnimBoneDynRecordSize, poseCount) || poseCount != count)
            return false;
        for (AnimBoneDyn& pose : m_defaultPose)
            pose.serialize(archive);

        if (!readCount(archive, m_patchPoints, kPointRecordSize, count))
            return false;
        for (uint64_t i = 0; i < m_patchPoints.size(); ++i)
        {
            AnimPatchPoint& point = m_patchPoints[i];
            point.serialize(archive);
            // The posed records are indexed by a point's index; its bone is read at every pose.
            if (archive.hasError() || point.m_index != i || indexIn(m_bones, point.m_bone) < 0)
                return false;
        }

        if (!readCount(archive, m_patches, kPatchRecordSize, count))
            return false;
        for (AnimPatch& patch : m_patches)
            patch.serialize(archive);
        return !archive.hasError();
    }

    bool AnimTemplate::resolveParents(const ArchiveMemory::LinkTable& table)
    {
        for (AnimBone& bone : m_bones)
        {
            AnimBone* parent = resolveIn(m_bones, table, bone.getParentLink());
            if (bone.getParentLink() != 0 && parent == nullptr)
                return false;
            bone.setParent(parent);
        }
        // A parent chain longer than the bone count goes round in a circle.
        for (const AnimBone& bone : m_bones)
        {
            const AnimBone* up = bone.getParent();
            for (uint64_t steps = 0; up != nullptr; up = up->getParent())
                if (++steps > m_bones.size())
                    return false;
        }
        return true;
    }

    bool AnimTemplate::resolveLinks(AnimPatchBank& bank, uint32_t index, const ArchiveMemory::LinkTable& table)
    {
        for (AnimBone& bone : m_bones)
        {
            if (!bone.resolvePatchPointLinks(table))
                return false;
            for (AnimPatchPoint* point : bone.getPatchPoints())
                if (indexIn(m_patchPoints, point) < 0)
                    return false;
        }
        for (AnimPatch& patch : m_patches)
        {
            if (patch.m_pointCount > AnimPatch::kMaxPointCount || patch.m_templateIndex != index)
                return false;
            for (uint32_t i = 0; i < patch.m_pointCount; ++i)
            {
                patch.m_points[i] = resolveIn(m_patchPoints, table, patch.m_pointLinks[i]);
                if (patch.m_points[i] == nullptr)
                    return false;
            }
            if (patch.m_bankLink == 0 || table.find(patch.m_bankLink) != static_cast<void*>(&bank))
                return false;
            patch.m_bank = &bank;
        }
        return true;
    }

    bool AnimTemplate::resetBoneIndices()
    {
        for (uint64_t i = 0; i < m_bones.size(); ++i)
        {
            m_bones[i].setIndex(static_cast<int32_t>(i));
            m_bones[i].setOrderIndex(-1);
        }
        return true;
    }

    void AnimTemplate::bindToSkeleton(const AnimSkeleton& skeleton)
    {
        const AnimSkeleton::PoseList& skeletonPose = skeleton.getDefaultPose();
        bool ok = true;
        m_boneComputedOK = false;
        for (uint64_t i = 0; i < m_bones.size() && i < m_defaultPose.size(); ++i)
        {
            AnimBone& bone = m_bones[i];
            int32_t orderIndex = skeleton.getBoneIndex(bone.getName());
            // The working pose is the skeleton's size: an index past its pose would be read out of it.
            if (orderIndex >= 0 && uint64_t(orderIndex) >= skeletonPose.size())
                orderIndex = -1;
            bone.setOrderIndex(orderIndex);
            ok = ok && orderIndex != -1;
            if (ok)
                bone.setSkeletonLengthRatio(skeletonPose[static_cast<uint64_t>(orderIndex)].m_scale.x() /
                                            m_defaultPose[i].m_scale.x());
        }
        m_boneComputedOK = ok;
    }

    bool AnimTemplate::computePatchPoints(const WorkingBones& bones, AnimPatchPointDyn* out,
                                          const AnimGlobalData& globals) const
    {
        return pose<true>(bones, out, globals);
    }

    bool AnimTemplate::computePatchPointsNonUniform(const WorkingBones& bones, AnimPatchPointDyn* out,
                                                    const AnimGlobalData& globals) const
    {
        return pose<false>(bones, out, globals);
    }

    template <bool Uniform>
    bool AnimTemplate::pose(const WorkingBones& bones, AnimPatchPointDyn* out, const AnimGlobalData& globals) const
    {
        const float flip = globals.m_flip ? -1.0f : 1.0f;
        bool allPosed = true;
        for (uint64_t i = 0; i < m_patchPoints.size(); ++i)
        {
            const AnimPatchPoint& point = m_patchPoints[i];
            const int32_t boneIndex = point.m_bone != nullptr ? point.m_bone->getOrderIndex() : -1;
            if (boneIndex < 0 || uint32_t(boneIndex) >= bones.size())
            {
                allPosed = false;
                continue;
            }
            const AnimBoneDyn& b = bones[static_cast<uint32_t>(boneIndex)];
            AnimPatchPointDyn& posed = out[i];
            posed.m_depth = b.m_z;
            posed.m_alpha = b.m_alpha;
            if (b.m_length < kMinBoneLength)
            {
                posed.m_position = b.m_pos;
                posed.m_normal = Vec2d(1.0f, 1.0f);
                posed.m_mirrored = false;
                continue;
            }
            const Vec2d direction = Uniform ? b.m_direction : globals.squashDir(b.m_direction);
            // Still divided by the bone's own length in the squashed frame.
            const Vec2d unit = direction * (1.0f / b.m_length);
            const float sign = f32_Sign(b.m_scale.x() * b.m_scale.y());
            // The unit direction turned by +90 degrees, reversed by the flip and by a mirroring scale.
            const Vec2d across(-unit.y() * flip * sign, unit.x() * flip * sign);
            const float ratio = point.m_bone->getSkeletonLengthRatio();
            const float k = f32_Abs(b.m_scale.y() * ratio * (b.m_length / b.m_scale.x()));
            const Vec2d origin = Uniform ? b.m_pos : globals.squash(b.m_pos);
            const Vec2d position = origin + direction * point.m_localPos.x() + across * (point.m_localPos.y() * k);
            Vec2d normal = unit * point.m_localNormal.x() + across * point.m_localNormal.y();
            normal.normalize();
            if (Uniform)
            {
                posed.m_position = position;
            }
            else
            {
                posed.m_position = globals.unsquash(position);
                normal = globals.squashDir(normal);
                normal.normalize();
            }
            posed.m_normal = normal;
            posed.m_mirrored = sign < 0.0f;
        }
        return allPosed;
    }
}
