#include "core/localisation/LocText.h"

#include "core/serialize/ArchiveMemory.h"

namespace TYG
{
    void LocText::serialize(ArchiveMemory& archive)
    {
        m_text.serialize(archive);
    }
}
