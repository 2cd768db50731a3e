#include "core/localisation/LocAudio.h"

#include "core/serialize/ArchiveMemory.h"

namespace TYG
{
    void LocAudio::serialize(ArchiveMemory& archive)
    {
        archive.serialize(m_pathIndex);
        m_basename.serialize(archive);
        archive.serialize(m_param);
    }
}
