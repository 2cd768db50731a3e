#include "animation/AnimBone.h"

#include "core/memory/Memory.h"
#include "core/serialize/ArchiveLinkTable.h"

#include <cstring>

namespace TYG
{
    void AnimBone::serialize(ArchiveMemory& ar)
    {
        ArchiveMemory::registerLinkTarget(ar, this);
        uint32_t name = m_name.GetValue();
        ar.serialize(name);
        ar.serialize(m_flags);
        if (ar.isReading())
        {
            m_name = StringID(name);
            m_patchPoints.clear();
            m_patchPointLinks.serialize(ar);
            m_parent = nullptr;
            ar.serialize(m_parentLink);
            return;
        }
        if (!m_patchPoints.empty())
        {
            uint32_t count = static_cast<uint32_t>(m_patchPoints.size());
            ar.serialize(count);
            for (AnimPatchPoint*& point : m_patchPoints)
                ArchiveMemory::serializeLink(ar, point, false);
        }
        else
        {
            m_patchPointLinks.serialize(ar);
        }
        uint32_t parentLink = m_parent != nullptr ? ArchiveMemory::LinkTable::computeLinkId(m_parent) : m_parentLink;
        ar.serialize(parentLink);
    }

    bool AnimBone::resolvePatchPointLinks(const ArchiveMemory::LinkTable& table)
    {
        bool isResolved = true;
        m_patchPoints.clear();
        if (!m_patchPoints.resize(m_patchPointLinks.size()))
            return false;
        for (uint64_t i = 0; i < m_patchPointLinks.size(); ++i)
        {
            m_patchPoints[i] = static_cast<AnimPatchPoint*>(table.find(m_patchPointLinks[i]));
            isResolved = isResolved && m_patchPoints[i] != nullptr;
        }
        return isResolved;
    }

    bool AnimBone::resolveParentLinks(AnimBone* bones, uint64_t count, const ArchiveMemory::LinkTable* table)
    {
        const uintptr_t first = reinterpret_cast<uintptr_t>(bones);
        for (uint64_t i = 0; i < count; ++i)
        {
            AnimBone& bone = bones[i];
            bone.m_parent = nullptr;
            if (bone.m_parentLink == 0)
                continue;
            // The id must name one of these bones: anything else is a broken file.
            const uintptr_t target = reinterpret_cast<uintptr_t>(table != nullptr ? table->find(bone.m_parentLink) : nullptr);
            if (target < first)
                return false;
            const uintptr_t offset = target - first;
            if (offset % sizeof(AnimBone) != 0 || offset / sizeof(AnimBone) >= count)
                return false;
            bone.m_parent = &bones[offset / sizeof(AnimBone)];
        }
        if (count == 0)
            return true;
        // 0: not seen, 1: on the chain being walked, 2: known to reach a top bone.
        uint8_t* state = static_cast<uint8_t*>(Memory::mallocCategory(count, MemoryId::ID_ANIMATION));
        if (state == nullptr)
            return false;
        std::memset(state, 0, count);
        bool isAcyclic = true;
        for (uint64_t i = 0; i < count && isAcyclic; ++i)
        {
            const AnimBone* bone = &bones[i];
            while (bone != nullptr && state[bone - bones] == 0)
            {
                state[bone - bones] = 1;
                bone = bone->m_parent;
            }
            isAcyclic = bone == nullptr || state[bone - bones] == 2;
            for (const AnimBone* b = &bones[i]; b != nullptr && state[b - bones] == 1; b = b->m_parent)
                state[b - bones] = 2;
        }
        Memory::free(state);
        return isAcyclic;
    }
}
