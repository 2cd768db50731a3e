#include "render/UVdata.h"

#include "core/serialize/ArchiveMemory.h"

namespace TYG
{
    namespace
    {
        constexpr uint64_t kPointBytes = 8;
        constexpr uint32_t kCornerCount = 2;
    }

    void UVdata::serialize(ArchiveMemory& archive)
    {
        uint32_t count = m_uvs.size();
        archive.serialize(count);
        if (!archive.isReading())
        {
            for (Vec2d& uv : m_uvs)
                uv.serialize(archive);
            return;
        }
        // Every reader takes the two corners for granted.
        if (archive.hasError() || count < kCornerCount || uint64_t(count) * kPointBytes > archive.getRemaining())
        {
            archive.setError();
            return;
        }
        vector<Vec2d> read;
        if (!read.resize(count))
        {
            archive.setError();
            return;
        }
        for (Vec2d& uv : read)
            uv.serialize(archive);
        if (!archive.hasError())
            m_uvs = read;
    }
}
