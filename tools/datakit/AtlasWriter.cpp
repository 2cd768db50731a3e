#include "AtlasWriter.h"

#include "BigEndianBytes.h"


namespace TYG::DataKit
{
    namespace
    {
        void putPairs(std::vector<uint8_t>& out, const std::vector<std::pair<float, float>>& pairs)
        {
            putU32(out, static_cast<uint32_t>(pairs.size()));
            for (const std::pair<float, float>& pair : pairs)
            {
                putF32(out, pair.first);
                putF32(out, pair.second);
            }
        }
    }

    void AtlasWriter::writeRecord(const AtlasDesc& atlas, std::vector<uint8_t>& out)
    {
        putU32(out, atlas.version);
        putU32(out, static_cast<uint32_t>(atlas.entries.size()));
        for (const AtlasEntryDesc& entry : atlas.entries)
        {
            putI32(out, entry.index);
            putPairs(out, entry.points);
        }
        putU32(out, static_cast<uint32_t>(atlas.parameters.size()));
        for (const AtlasParameterDesc& parameter : atlas.parameters)
        {
            putI32(out, parameter.index);
            putF32(out, parameter.value);
            putU32(out, static_cast<uint32_t>(parameter.name.size()));
            out.insert(out.end(), parameter.name.begin(), parameter.name.end());
            putPairs(out, parameter.pairs);
            putU32(out, static_cast<uint32_t>(parameter.triangles.size()));
            for (const std::array<int32_t, 3>& triangle : parameter.triangles)
                for (const int32_t corner : triangle)
                    putI32(out, corner);
        }
    }

    std::vector<uint8_t> AtlasWriter::writeAtl(const AtlasDesc& atlas)
    {
        std::vector<uint8_t> out;
        writeRecord(atlas, out);
        return out;
    }

    std::vector<uint8_t> AtlasWriter::writeContainer(const std::vector<std::pair<uint32_t, AtlasDesc>>& atlases)
    {
        std::vector<uint8_t> out;
        putU32(out, 0);
        putU32(out, static_cast<uint32_t>(atlases.size()));
        for (const std::pair<uint32_t, AtlasDesc>& atlas : atlases)
        {
            putU32(out, atlas.first);
            writeRecord(atlas.second, out);
        }
        return out;
    }
}
