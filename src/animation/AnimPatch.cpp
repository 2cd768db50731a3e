#include "animation/AnimPatch.h"

#include "core/debug/Assert.h"
#include "core/serialize/ArchiveMemory.h"

namespace TYG
{
    void AnimPatch::serialize(ArchiveMemory& archive)
    {
        if (!archive.isReading())
        {
            TYG_ASSERT(m_pointCount <= kMaxPointCount, "A patch has room for four points");
            uint8_t count = m_pointCount <= kMaxPointCount ? m_pointCount : uint8_t(kMaxPointCount);
            ArchiveMemory::serializeLink(archive, m_bank, true);
            archive.serialize(m_templateIndex);
            archive.serialize(count);
            for (uint32_t i = 0; i < count; ++i)
                ArchiveMemory::serializeLink(archive, m_points[i], true);
            return;
        }
        *this = AnimPatch();
        archive.serialize(m_bankLink);
        archive.serialize(m_templateIndex);
        archive.serialize(m_pointCount);
        // More links than the patch has room for: the rest of the stream cannot be trusted.
        if (m_pointCount > kMaxPointCount)
        {
            archive.setError();
            return;
        }
        for (uint32_t i = 0; i < m_pointCount; ++i)
            archive.serialize(m_pointLinks[i]);
    }
}
