#include "render/UVAtlas.h"

#include "core/serialize/ArchiveMemory.h"
#include "core/serialize/Versioning.h"
#include "files/file/FileManager.h"
#include "files/path/Path.h"

namespace TYG
{
    namespace
    {
        // The smallest stored forms, used to refuse a count before anything is allocated for it.
        constexpr uint64_t kEntryMinBytes = 8;      // index, point count
        constexpr uint64_t kPointBytes = 8;         // x, y
        constexpr uint64_t kParameterMinBytes = 20; // index, value, name length, pair count, triangle count
        constexpr uint64_t kPairBytes = 8;
        constexpr uint64_t kTriangleBytes = 12;

        const UVdata& wholeTexture()
        {
            static const UVdata s_whole;
            return s_whole;
        }

        /// False, with the archive's error set, when count records of recordBytes each cannot
        /// be in the bytes left.
        bool countFits(ArchiveMemory& archive, uint32_t count, uint64_t recordBytes)
        {
            if (archive.hasError() || uint64_t(count) * recordBytes > archive.getRemaining())
            {
                archive.setError();
                return false;
            }
            return true;
        }

        bool fail(ArchiveMemory& archive)
        {
            archive.setError();
            return false;
        }

        bool readEntries(ArchiveMemory& archive, UVAtlas::UVDataMap& out)
        {
            uint32_t count = 0;
            archive.serialize(count);
            if (!countFits(archive, count, kEntryMinBytes))
                return false;
            for (uint32_t i = 0; i < count; ++i)
            {
                int32_t index = 0;
                uint32_t points = 0;
                archive.serialize(index);
                archive.serialize(points);
                if (points < 2 || !countFits(archive, points, kPointBytes))
                    return fail(archive);
                UVdata entry;
                if (!entry.m_uvs.resize(points))
                    return fail(archive);
                for (uint32_t p = 0; p < points; ++p)
                {
                    archive.serialize(entry.m_uvs[p].x());
                    archive.serialize(entry.m_uvs[p].y());
                }
                if (archive.hasError())
                    return false;
                // A repeated index keeps its last entry.
                out[index] = entry;
            }
            return !archive.hasError();
        }

        bool readParameters(ArchiveMemory& archive, const UVAtlas::UVDataMap& entries, UVAtlas::ParameterMap& out)
        {
            uint32_t count = 0;
            archive.serialize(count);
            if (!countFits(archive, count, kParameterMinBytes))
                return false;
            for (uint32_t i = 0; i < count; ++i)
            {
                int32_t index = 0;
                UVparameters parameters;
                archive.serialize(index);
                archive.serialize(parameters.m_value);
                parameters.m_name.serialize(archive);
                uint32_t pairs = 0;
                archive.serialize(pairs);
                if (!countFits(archive, pairs, kPairBytes) || !parameters.m_params.resize(pairs))
                    return fail(archive);
                for (uint32_t p = 0; p < pairs; ++p)
                {
                    archive.serialize(parameters.m_params[p].first);
                    archive.serialize(parameters.m_params[p].second);
                }
                uint32_t triangles = 0;
                archive.serialize(triangles);
                if (!countFits(archive, triangles, kTriangleBytes) || !parameters.m_triangles.resize(triangles))
                    return fail(archive);
                // Triangles index the points of the entry they describe: any other index would
                // send a mesh builder outside the point list.
                const UVAtlas::UVDataMap::const_iterator entry = entries.find(index);
                const int64_t pointCount = entry != entries.end() ? int64_t(entry->second.getUVs().size()) : 0;
                for (uint32_t t = 0; t < triangles; ++t)
                {
                    UVparameters::Triangle& triangle = parameters.m_triangles[t];
                    archive.serialize(triangle.index0);
                    archive.serialize(triangle.index1);
                    archive.serialize(triangle.index2);
                    for (const int32_t corner : {triangle.index0, triangle.index1, triangle.index2})
                        if (corner < 0 || corner >= pointCount)
                            return fail(archive);
                }
                if (archive.hasError())
                    return false;
                out[index] = parameters;
            }
            return !archive.hasError();
        }

        void writeRecord(ArchiveMemory& archive, UVAtlas::UVDataMap& entries, UVAtlas::ParameterMap& parameters)
        {
            uint32_t version = Versioning::atlasVer;
            archive.serialize(version);
            uint32_t count = static_cast<uint32_t>(entries.size());
            archive.serialize(count);
            for (UVAtlas::UVDataMap::iterator it = entries.begin(); it != entries.end(); ++it)
            {
                int32_t index = it->first;
                archive.serialize(index);
                uint32_t points = static_cast<uint32_t>(it->second.m_uvs.size());
                archive.serialize(points);
                for (uint32_t p = 0; p < points; ++p)
                {
                    archive.serialize(it->second.m_uvs[p].x());
                    archive.serialize(it->second.m_uvs[p].y());
                }
            }
            count = static_cast<uint32_t>(parameters.size());
            archive.serialize(count);
            for (UVAtlas::ParameterMap::iterator it = parameters.begin(); it != parameters.end(); ++it)
            {
                int32_t index = it->first;
                UVparameters& record = it->second;
                archive.serialize(index);
                archive.serialize(record.m_value);
                record.m_name.serialize(archive);
                uint32_t pairs = static_cast<uint32_t>(record.m_params.size());
                archive.serialize(pairs);
                for (uint32_t p = 0; p < pairs; ++p)
                {
                    archive.serialize(record.m_params[p].first);
                    archive.serialize(record.m_params[p].second);
                }
                uint32_t triangles = static_cast<uint32_t>(record.m_triangles.size());
                archive.serialize(triangles);
                for (uint32_t t = 0; t < triangles; ++t)
                {
                    archive.serialize(record.m_triangles[t].index0);
                    archive.serialize(record.m_triangles[t].index1);
                    archive.serialize(record.m_triangles[t].index2);
                }
            }
        }
    }

    UVAtlas::UVAtlas() : m_name("noname") {}

    const UVdata& UVAtlas::getUVData(int32_t index) const
    {
        const UVDataMap::const_iterator it = m_uvData.find(index);
        if (it != m_uvData.end())
            return it->second;
        return m_uvData.empty() ? wholeTexture() : m_uvData.begin()->second;
    }

    const UVdata& UVAtlas::getUVDataAt(int32_t index) const
    {
        return getUVData(index);
    }

    const UVparameters* UVAtlas::getUVParameters(int32_t index) const
    {
        const ParameterMap::const_iterator it = m_uvParameters.find(index);
        return it != m_uvParameters.end() ? &it->second : nullptr;
    }

    void UVAtlas::get4UVAt(int32_t index, Vec2d out[4]) const
    {
        const UVdata& entry = getUVData(index);
        const vector<Vec2d>& uvs = entry.getUVs();
        if (uvs.size() == 4)
        {
            out[0] = uvs[0];
            out[1] = uvs[3];
            out[2] = uvs[2];
            out[3] = uvs[1];
            return;
        }
        const Vec2d& uv0 = entry.getUV0();
        const Vec2d& uv1 = entry.getUV1();
        out[0] = uv0;
        out[1] = Vec2d(uv0.x(), uv1.y());
        out[2] = uv1;
        out[3] = Vec2d(uv1.x(), uv0.y());
    }

    bool UVAtlas::serialize(ArchiveMemory& archive)
    {
        if (!archive.isReading())
        {
            writeRecord(archive, m_uvData, m_uvParameters);
            return !archive.hasError();
        }
        // Any version is read as the current one: the format has not changed since it was set.
        uint32_t version = 0;
        archive.serialize(version);
        UVDataMap entries;
        ParameterMap parameters;
        if (!readEntries(archive, entries) || !readParameters(archive, entries, parameters))
            return false;
        m_uvData = entries;
        m_uvParameters = parameters;
        return true;
    }

    bool UVAtlas::load(const Path& cookedPath)
    {
        ArchiveMemory archive(true);
        if (!readWholeFile(cookedPath, archive))
            return false;
        UVAtlas read;
        if (!read.serialize(archive))
            return false;
        read.m_name = getFilenameWithoutExtension(cookedPath.getBasename());
        *this = read;
        return true;
    }
}
