#pragma once

// Writes texture atlases: one ".atl" record per texture, or the "atlascontainer" that holds
// every atlas of a data set under the string id of its texture's path.

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace TYG::DataKit
{
    struct AtlasEntryDesc
    {
        int32_t index = 0;
        std::vector<std::pair<float, float>> points; // two: a rectangle's corners; more: a polygon's outline
    };

    struct AtlasParameterDesc
    {
        int32_t index = 0;
        float value = 0.0f;
        std::string name;
        std::vector<std::pair<float, float>> pairs;
        std::vector<std::array<int32_t, 3>> triangles; // indices into the entry's points
    };

    /// Entries and parameters are written in the given order, repeats included.
    struct AtlasDesc
    {
        uint32_t version = 16;
        std::vector<AtlasEntryDesc> entries;
        std::vector<AtlasParameterDesc> parameters;
    };

    class AtlasWriter
    {
    public:
        /// Appends one atlas record (the content of a ".atl" file), every number big-endian.
        static void writeRecord(const AtlasDesc& atlas, std::vector<uint8_t>& out);
        static std::vector<uint8_t> writeAtl(const AtlasDesc& atlas);
        /// A leading 0, the count, then per atlas its key and its record, in the given order.
        static std::vector<uint8_t> writeContainer(const std::vector<std::pair<uint32_t, AtlasDesc>>& atlases);
    };
}
