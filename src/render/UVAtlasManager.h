#pragma once

#include "files/path/Path.h"
#include "core/containers/BaseSacVector.h"
#include "core/containers/Map.h"
#include "core/math/Vec2d.h"
#include "core/string/String8.h"
#include "core/string/StringID.h"
#include "core/template/TemplateSingleton.h"
#include "render/UVdata.h"

#include <cstdint>

namespace TYG
{
    /// How one atlas entry is cut into triangles.
    struct UVparameters
    {
        struct Triangle
        {
            uint32_t m_indices[3] = {};
        };
        struct Parameters
        {
            Vec2d m_position;
            Vec2d m_size;
        };

        String8 m_name;
        vector<Triangle> m_triangles;
        vector<Parameters> m_parameters;
    };

    /// One texture atlas: its entries by index.
    struct UVAtlas
    {
        map<int32_t, UVdata> m_uvData;
        map<int32_t, UVparameters> m_parameters;
    };

    /// The texture atlases, by texture name. Empty until the atlas container loads.
    class UVAtlasManager : public TemplateSingleton<UVAtlasManager>
    {
    public:
        UVAtlasManager();
        ~UVAtlasManager();

        /// Least form: there is no container to read, so the map stays empty.
        void loadAtlasContainer();
        /// Adds the atlases of a container file (a downloaded content folder's); merge keeps the
        /// atlases already loaded. Least form: counts the request, reads nothing yet.
        void loadContainer(const Path& file, bool merge);

        using AtlasMap = map<StringID, UVAtlas>;
        const AtlasMap& getAtlases() const { return m_atlases; }

        /// Bumped by each load into the map.
        uint32_t getLoadCount() const { return m_loadCount; }

    private:
        AtlasMap m_atlases;
        uint32_t m_loadCount = 0;
    };
}
