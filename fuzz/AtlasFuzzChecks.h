#pragma once

// Checks shared by the atlas reader targets: what any atlas that was read must hold, and that
// it writes back to bytes that read into the same atlas.

#include "FuzzSupport.h"

#include "core/serialize/ArchiveMemory.h"
#include "render/UVAtlas.h"

#include <cstring>

namespace TYG::Fuzz
{
    /// Every entry has the two points its readers take; every triangle indexes its entry's points.
    inline void checkAtlas(const UVAtlas& atlas)
    {
        const UVAtlas::UVDataMap& entries = atlas.getUVDataMap();
        for (UVAtlas::UVDataMap::const_iterator it = entries.begin(); it != entries.end(); ++it)
            check(it->second.getUVs().size() >= 2, "an entry of fewer than two points was kept");
        const UVAtlas::ParameterMap& parameters = atlas.getParameterMap();
        for (UVAtlas::ParameterMap::const_iterator it = parameters.begin(); it != parameters.end(); ++it)
        {
            const vector<UVparameters::Triangle>& triangles = it->second.getTriangles();
            if (triangles.empty())
                continue;
            check(atlas.hasUVData(it->first), "triangles of a missing entry were kept");
            const int64_t points = int64_t(atlas.getUVDataAt(it->first).getUVs().size());
            for (uint64_t t = 0; t < triangles.size(); ++t)
                for (const int32_t corner : {triangles[t].index0, triangles[t].index1, triangles[t].index2})
                    check(corner >= 0 && corner < points, "a triangle index outside its entry was kept");
        }
    }

    /// Written, read again and written again, the atlas gives the same bytes both times.
    inline void checkRoundTrip(UVAtlas& atlas)
    {
        ArchiveMemory first(false);
        check(atlas.serialize(first), "an atlas that read could not be written");
        UVAtlas again;
        ArchiveMemory reread(first.getData(), first.getSize());
        check(again.serialize(reread), "written bytes did not read back");
        ArchiveMemory second(false);
        again.serialize(second);
        check(first.getSize() == second.getSize() && std::memcmp(first.getData(), second.getData(), first.getSize()) == 0,
              "a second round trip wrote other bytes");
    }
}
