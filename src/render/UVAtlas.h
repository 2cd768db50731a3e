#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/containers/Map.h"
#include "core/math/Vec2d.h"
#include "core/string/String8.h"
#include "render/UVdata.h"

#include <cstdint>

namespace TYG
{
    class ArchiveMemory;
    class Path;

    /// Extra data of one atlas entry, for the components that build a small mesh from its points.
    class UVparameters
    {
    public:
        struct Parameters
        {
            float first = 0.0f;
            float second = 0.0f;
        };
        /// Indices into the entry's UV points; the reader accepts only indices inside the entry.
        struct Triangle
        {
            int32_t index0 = 0;
            int32_t index1 = 0;
            int32_t index2 = 0;
        };

        const vector<Parameters>& getParams() const { return m_params; }
        /// Null past the end: the count comes from the file, not from the entry's points.
        const Parameters* getParamAt(uint32_t index) const { return index < m_params.size() ? &m_params[index] : nullptr; }
        const vector<Triangle>& getTriangles() const { return m_triangles; }
        float getValue() const { return m_value; }
        const String8& getName() const { return m_name; }

        vector<Parameters> m_params;
        vector<Triangle> m_triangles;
        float m_value = 0.0f;
        String8 m_name;
    };

    /// The numbered UV regions of one texture.
    class UVAtlas
    {
    public:
        using UVDataMap = map<int32_t, UVdata>;
        using ParameterMap = map<int32_t, UVparameters>;

        UVAtlas();

        uint32_t getNumberUV() const { return static_cast<uint32_t>(m_uvData.size()); }
        /// The entry of index, or the one of the smallest index when it is missing; the whole
        /// texture when the atlas is empty.
        const UVdata& getUVData(int32_t index) const;
        /// The entry of index, which should be present (hasUVData); else as getUVData.
        const UVdata& getUVDataAt(int32_t index) const;
        bool hasUVData(int32_t index) const { return m_uvData.find(index) != m_uvData.end(); }
        /// Null when the entry has none.
        const UVparameters* getUVParameters(int32_t index) const;
        /// The entry's four corners in drawing order: a four-point entry as points 0, 3, 2, 1;
        /// anything else as the rectangle of its first two points, from uv0 round to (uv1.x, uv0.y).
        void get4UVAt(int32_t index, Vec2d out[4]) const;

        void setName(const String8& name) { m_name = name; }
        const String8& getName() const { return m_name; }
        const UVDataMap& getUVDataMap() const { return m_uvData; }
        const ParameterMap& getParameterMap() const { return m_uvParameters; }
        void setUVData(int32_t index, const UVdata& data) { m_uvData[index] = data; }
        void setUVParameters(int32_t index, const UVparameters& parameters) { m_uvParameters[index] = parameters; }

        /// One atlas record, big-endian. Reading checks every count and index against the bytes
        /// left and the entries read; on failure it answers false, sets the archive's error and
        /// leaves the atlas as it was. Entries of fewer than two points are refused: every
        /// reader of an entry takes its first two.
        bool serialize(ArchiveMemory& archive);
        /// Reads a cooked atlas file through the file manager; the name becomes the file name
        /// without its extension. False, atlas unchanged, when the file is missing or malformed.
        bool load(const Path& cookedPath);

    private:
        String8 m_name;
        UVDataMap m_uvData;
        ParameterMap m_uvParameters;
    };
}
