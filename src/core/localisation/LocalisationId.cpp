#include "core/localisation/LocalisationId.h"

#include "core/serialize/ArchiveMemory.h"

namespace TYG
{
    void LocalisationId::serialize(ArchiveMemory& archive)
    {
        uint32_t word = static_cast<uint32_t>(m_id);
        archive.serialize(word);
        if (archive.isReading())
            m_id = static_cast<int32_t>(word);
    }
}
