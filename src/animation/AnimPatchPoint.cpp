#include "animation/AnimPatchPoint.h"

#include "core/serialize/ArchiveLinkTable.h"
#include "core/serialize/ArchiveMemory.h"

namespace TYG
{
    void AnimPatchPoint::serialize(ArchiveMemory& archive)
    {
        ArchiveMemory::registerLinkTarget(archive, this);
        archive.serialize(m_index);
        m_uv.serialize(archive);
        m_uvNormal.serialize(archive);
        m_name.serialize(archive);
        if (archive.isReading())
        {
            archive.serialize(m_boneLink);
            // Id 0 is no bone, whatever a forged file registered under it.
            const ArchiveMemory::LinkTable* table = archive.getLinker();
            m_bone = m_boneLink != 0 && table != nullptr ? static_cast<AnimBone*>(table->find(m_boneLink)) : nullptr;
        }
        else
        {
            ArchiveMemory::serializeLink(archive, m_bone, true);
        }
        m_localPos.serialize(archive);
        m_localNormal.serialize(archive);
    }
}
