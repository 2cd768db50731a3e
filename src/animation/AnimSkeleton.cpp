#include "animation/AnimSkeleton.h"

#include "animation/AnimGlobalData.h"
#include "animation/AnimPolylineBank.h"
#include "core/memory/Memory.h"
#include "core/serialize/ArchiveLinkTable.h"
#include "core/serialize/ArchiveMemory.h"
#include "core/serialize/Versioning.h"

#include <cstdint>
#include <cstring>

namespace TYG
{
    namespace
    {
        // Every value of a name table is an index below count.
        bool indicesBelow(const KeyArray<int32_t>& table, uint64_t count)
        {
            for (uint32_t i = 0; i < table.size(); ++i)
            {
                const int32_t value = table.getAt(i);
                if (value < 0 || uint64_t(value) >= count)
                    return false;
            }
            return true;
        }
    }

    AnimSkeleton::~AnimSkeleton()
    {
        clear();
    }

    void AnimSkeleton::clear()
    {
        // The orders point into the bones: they go with them.
        m_boneOrder.clear();
        m_polylineBoneOrder.clear();
        m_bones.clear();
        m_defaultPose.clear();
        m_subSkeletonMasks.clear();
        m_boneNameToIndex.clear();
        m_boneKeyToIndex.clear();
        m_subSkeletonToIndex.clear();
        m_stamp = 0;
        setPolylineBank(nullptr);
    }

    void AnimSkeleton::setPolylineBank(AnimPolylineBank* bank)
    {
        if (m_polylineBank == bank)
            return;
        delete m_polylineBank;
        m_polylineBank = bank;
    }

    // ---- Cooked form ----

    bool AnimSkeleton::serialize(ArchiveMemory& ar)
    {
        if (!ar.isReading())
        {
            write(ar);
            return true;
        }
        if (!read(ar))
        {
            clear();
            return false;
        }
        // An unknown polyline bone key is not a fault: the point hangs on the root.
        bindPolylineBank();
        return true;
    }

    void AnimSkeleton::write(ArchiveMemory& ar)
    {
        ArchiveMemory::serializeAndCheck(ar, Versioning::animSkeletonVer);
        m_boneNameToIndex.serialize(ar);
        m_boneKeyToIndex.serialize(ar);
        m_subSkeletonToIndex.serialize(ar);
        uint32_t count = getBoneCount();
        ar.serialize(count);
        for (AnimBone& bone : m_bones)
            bone.serialize(ar);
        m_defaultPose.serialize(ar);
        m_subSkeletonMasks.serialize(ar);
        ar.serialize(m_stamp);
        bool hasBank = m_polylineBank != nullptr;
        ar.serialize(hasBank);
        if (hasBank)
            m_polylineBank->serialize(ar);
    }

    bool AnimSkeleton::read(ArchiveMemory& ar)
    {
        clear();
        // A different version is read as this one: only the checks below decide.
        ArchiveMemory::serializeAndCheck(ar, Versioning::animSkeletonVer);
        m_boneNameToIndex.serialize(ar);
        m_boneKeyToIndex.serialize(ar);
        m_subSkeletonToIndex.serialize(ar);

        uint32_t count = 0;
        ar.serialize(count);
        if (ar.hasError() || count > ar.getRemaining() / AnimBone::kMinRecordSize)
            return false;
        // Sized once before reading: each bone registers its address as a link target.
        if (!m_bones.resize(count))
            return false;
        for (AnimBone& bone : m_bones)
        {
            bone.serialize(ar);
            if (ar.hasError())
                return false;
        }
        if (!resolveParents(ar))
            return false;

        m_defaultPose.serialize(ar);
        m_subSkeletonMasks.serialize(ar);
        ar.serialize(m_stamp);
        bool hasBank = false;
        ar.serialize(hasBank);
        if (ar.hasError())
            return false;
        if (hasBank)
        {
            AnimPolylineBank* bank = new (MemoryId::ID_ANIMATION) AnimPolylineBank();
            if (bank == nullptr)
                return false;
            setPolylineBank(bank);
            if (!bank->serialize(ar))
                return false;
        }
        return !ar.hasError() && isValid();
    }

    bool AnimSkeleton::resolveParents(const ArchiveMemory& ar)
    {
        const ArchiveMemory::LinkTable* table = ar.getLinker();
        const uint64_t count = m_bones.size();
        const uintptr_t first = reinterpret_cast<uintptr_t>(m_bones.data());
        for (AnimBone& bone : m_bones)
        {
            bone.setParent(nullptr);
            const uint32_t link = bone.getParentLink();
            if (link == 0)
                continue;
            // The id must name one of these bones: anything else is a broken file.
            const uintptr_t target = reinterpret_cast<uintptr_t>(table != nullptr ? table->find(link) : nullptr);
            if (target < first)
                return false;
            const uintptr_t offset = target - first;
            if (offset % sizeof(AnimBone) != 0 || offset / sizeof(AnimBone) >= count)
                return false;
            bone.setParent(&m_bones[offset / sizeof(AnimBone)]);
        }
        return hasNoParentCycle();
    }

    bool AnimSkeleton::hasNoParentCycle() const
    {
        // 0: not seen, 1: on the chain being walked, 2: known to reach a top bone.
        const uint64_t count = m_bones.size();
        if (count == 0)
            return true;
        uint8_t* state = static_cast<uint8_t*>(Memory::mallocCategory(count, MemoryId::ID_ANIMATION));
        if (state == nullptr)
            return false;
        std::memset(state, 0, count);
        const AnimBone* first = m_bones.data();
        bool isAcyclic = true;
        for (uint64_t i = 0; i < count && isAcyclic; ++i)
        {
            const AnimBone* bone = &m_bones[i];
            while (bone != nullptr && state[bone - first] == 0)
            {
                state[bone - first] = 1;
                bone = bone->getParent();
            }
            isAcyclic = bone == nullptr || state[bone - first] == 2;
            for (const AnimBone* b = &m_bones[i]; b != nullptr && state[b - first] == 1; b = b->getParent())
                state[b - first] = 2;
        }
        Memory::free(state);
        return isAcyclic;
    }

    bool AnimSkeleton::isValid() const
    {
        const uint64_t count = m_bones.size();
        if (m_defaultPose.size() != count)
            return false;
        for (const BoneMask& mask : m_subSkeletonMasks)
        {
            if (mask.size() != count)
                return false;
        }
        return indicesBelow(m_boneNameToIndex, count) && indicesBelow(m_boneKeyToIndex, count) &&
               indicesBelow(m_subSkeletonToIndex, m_subSkeletonMasks.size());
    }

    void AnimSkeleton::onLoaded(const Path&, const Platform&, bool)
    {
        computeBoneOrder();
        bindPolylineBank();
        computePolylineBones();
    }

    // ---- Lookups ----

    AnimBone* AnimSkeleton::getBone(int32_t index)
    {
        return index >= 0 && uint64_t(index) < m_bones.size() ? &m_bones[uint64_t(index)] : nullptr;
    }

    const AnimBone* AnimSkeleton::getBone(int32_t index) const
    {
        return index >= 0 && uint64_t(index) < m_bones.size() ? &m_bones[uint64_t(index)] : nullptr;
    }

    int32_t AnimSkeleton::getBoneIndex(StringID name) const
    {
        const int32_t at = m_boneNameToIndex.find(name.GetValue());
        return at < 0 ? -1 : m_boneNameToIndex.getAt(uint32_t(at));
    }

    int32_t AnimSkeleton::getRootIndex()
    {
        if (m_boneOrder.empty())
            computeBoneOrder();
        return m_boneOrder.empty() ? -1 : m_boneOrder[0]->getIndex();
    }

    bool AnimSkeleton::getPolyline(StringID name, const AnimPolyline*& out) const
    {
        if (m_polylineBank == nullptr)
            return false;
        const KeyArray<int32_t>& names = m_polylineBank->getNameToIndex();
        const int32_t at = names.find(name.GetValue());
        if (at < 0)
            return false;
        const int32_t index = names.getAt(uint32_t(at));
        if (index < 0 || uint64_t(index) >= m_polylineBank->getPolylines().size())
            return false;
        out = &m_polylineBank->getPolylines()[uint64_t(index)];
        return true;
    }

    // ---- Orders ----

    void AnimSkeleton::computeBoneOrder()
    {
        const uint64_t count = m_bones.size();
        for (uint64_t i = 0; i < count; ++i)
            m_bones[i].setIndex(int32_t(i));
        m_boneOrder.clear();
        if (count == 0)
            return;
        uint8_t* visited = static_cast<uint8_t*>(Memory::mallocCategory(count, MemoryId::ID_ANIMATION));
        if (visited == nullptr || !m_boneOrder.reserve(uint32_t(count)))
        {
            Memory::free(visited);
            return;
        }
        std::memset(visited, 0, count);
        for (uint64_t i = 0; i < count; ++i)
        {
            AnimBone* bone = &m_bones[i];
            if (visited[i])
                continue;
            visited[i] = 1;
            const uint32_t at = m_boneOrder.size();
            m_boneOrder.push_back(bone);
            // Each newly found ancestor goes before the chain already placed.
            for (AnimBone* parent = bone->getParent(); parent != nullptr && !visited[parent->getIndex()];
                 parent = parent->getParent())
            {
                visited[parent->getIndex()] = 1;
                m_boneOrder.insert(parent, at);
            }
        }
        Memory::free(visited);

        // Names are hashed upper-cased: "Root" and "ROOT" are the same id.
        const int32_t root = getBoneIndex(StringID("root"));
        for (uint32_t k = 0; root >= 0 && k < m_boneOrder.size(); ++k)
        {
            if (m_boneOrder[k]->getIndex() == root)
            {
                AnimBone* first = m_boneOrder[0];
                m_boneOrder[0] = m_boneOrder[k];
                m_boneOrder[k] = first;
                break;
            }
        }
        for (uint32_t k = 0; k < m_boneOrder.size(); ++k)
            m_boneOrder[k]->setOrderIndex(int32_t(k));
    }

    bool AnimSkeleton::bindPolylineBank()
    {
        return m_polylineBank == nullptr || m_polylineBank->bindSkeleton(*this);
    }

    void AnimSkeleton::computePolylineBones()
    {
        m_polylineBoneOrder.clear();
        // The flag says "in the order built here": recomputed, whatever a file carried.
        for (AnimBone& bone : m_bones)
            bone.setFlags(uint8_t(bone.getFlags() & ~AnimBone::kFlagPolyline));
        if (m_boneOrder.empty())
            computeBoneOrder();
        if (m_boneOrder.empty())
            return;
        AnimBone* first = m_boneOrder[0];
        m_polylineBoneOrder.push_back(first);
        first->setFlags(uint8_t(first->getFlags() | AnimBone::kFlagPolyline));
        if (m_polylineBank == nullptr)
            return;
        for (const AnimPolyline& polyline : m_polylineBank->getPolylines())
        {
            for (const AnimPolylinePoint& point : polyline.getPoints())
            {
                const uint32_t at = m_polylineBoneOrder.size();
                // Points are bound to this skeleton's bones; only their flags change here.
                for (AnimBone* bone = const_cast<AnimBone*>(point.getBone()); bone != nullptr && !bone->isInPolylineOrder();
                     bone = bone->getParent())
                {
                    m_polylineBoneOrder.insert(bone, at);
                    bone->setFlags(uint8_t(bone->getFlags() | AnimBone::kFlagPolyline));
                }
            }
        }
    }

    // ---- Poses ----

    bool AnimSkeleton::fitsPose(const WorkingPose& pose) const
    {
        return uint64_t(pose.size()) >= m_bones.size();
    }

    void AnimSkeleton::copyDefaultPose(WorkingPose& pose) const
    {
        const uint64_t count = pose.size() < m_defaultPose.size() ? pose.size() : m_defaultPose.size();
        if (count != 0)
            TYG_Memcpy(pose.data(), m_defaultPose.data(), count * sizeof(AnimBoneDyn));
    }

    void AnimSkeleton::computeGlobals(WorkingPose& pose, bool polylineOnly)
    {
        if (m_boneOrder.empty())
            computeBoneOrder();
        if (!fitsPose(pose))
            return;
        const BoneOrder& order = polylineOnly ? m_polylineBoneOrder : m_boneOrder;
        for (const AnimBone* bone : order)
        {
            AnimBoneDyn& dyn = pose[uint32_t(bone->getIndex())];
            if (bone->getParent() != nullptr)
                dyn.ComputeGlobal(pose[uint32_t(bone->getParent()->getIndex())]);
            else
                dyn.ComputeGlobal();
        }
    }

    void AnimSkeleton::computeLocals(WorkingPose& pose)
    {
        if (m_boneOrder.empty())
            computeBoneOrder();
        if (!fitsPose(pose))
            return;
        for (const AnimBone* bone : m_boneOrder)
        {
            const AnimBone* parent = bone->getParent();
            pose[uint32_t(bone->getIndex())].ComputeLocal(parent != nullptr ? &pose[uint32_t(parent->getIndex())] : nullptr);
        }
    }

    void AnimSkeleton::computeXAxes(WorkingPose& pose, bool flipY, bool polylineOnly) const
    {
        const auto axe = [flipY](AnimBoneDyn& dyn) {
            dyn.ComputeXAxe();
            if (flipY)
            {
                dyn.m_pos.y() = 1.0f - dyn.m_pos.y();
                dyn.m_direction.y() = -dyn.m_direction.y();
            }
        };
        if (!polylineOnly)
        {
            for (AnimBoneDyn& dyn : pose)
                axe(dyn);
            return;
        }
        if (!fitsPose(pose))
            return;
        for (const AnimBone* bone : m_polylineBoneOrder)
            axe(pose[uint32_t(bone->getIndex())]);
    }

    void AnimSkeleton::translate(WorkingPose& pose, const Vec2d& offset, AnimGlobalData& globals, bool polylineOnly) const
    {
        if (offset.x() == 0.0f && offset.y() == 0.0f)
            return;
        globals.m_origin += offset;
        globals.m_xAxis += offset;
        globals.m_yAxis += offset;
        if (!polylineOnly)
        {
            for (AnimBoneDyn& dyn : pose)
                dyn.m_pos += offset;
            return;
        }
        if (!fitsPose(pose))
            return;
        for (const AnimBone* bone : m_polylineBoneOrder)
            pose[uint32_t(bone->getIndex())].m_pos += offset;
    }
}
