#include "animation/AnimBone.h"

#include "core/serialize/ArchiveLinkTable.h"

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
}
