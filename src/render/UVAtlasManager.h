#pragma once

#include "core/containers/Map.h"
#include "core/string/StringID.h"
#include "core/template/TemplateSingleton.h"
#include "render/UVAtlas.h"

#include <cstdint>

namespace TYG
{
    class ArchiveMemory;
    class Path;

    /// Every texture atlas of the game, keyed by the string id of the texture's path. Filled at
    /// start-up from the cooked "atlascontainer" and merged with each downloaded episode's; when
    /// the file manager ignores cooked containers, one ".atl" file per texture is read on demand.
    /// Takes no lock: a merge must not run while another thread reads atlases.
    class UVAtlasManager : public TemplateSingleton<UVAtlasManager>
    {
    public:
        using AtlasMap = map<StringID, UVAtlas>;

        UVAtlasManager();
        virtual ~UVAtlasManager();

        /// Start-up: decides between containers and per-texture files, then reads "atlascontainer".
        void loadAtlasContainer();
        /// Reads a container file (its cooked form). merge false replaces every atlas; merge true
        /// replaces the atlases of the keys it holds and adds the others. False, manager
        /// unchanged, when containers are not in use or the file is missing or malformed.
        bool loadContainerFile(const Path& file, bool merge);
        /// The texture's atlas, read from its ".atl" file on first request when containers are
        /// not in use; null when it has none.
        UVAtlas* getAtlas(const Path& texturePath);
        /// The atlas already held for a texture path's id; never reads a file.
        const UVAtlas* findAtlas(StringID textureId) const;

        /// The container format: a leading word (0, ignored), the atlas count, then per atlas its
        /// key and its record. Reading fills out only when the whole container reads; a key met
        /// twice keeps its last atlas.
        static bool serializeContainer(ArchiveMemory& archive, AtlasMap& atlases);
        /// The texture's file name cut before its last '.', plus ".atl", in the same directory;
        /// empty when that name would not fit in a path.
        static Path getAtlasPath(const Path& texturePath);

        bool isUsingContainer() const { return m_useContainer; }
        const AtlasMap& getAtlases() const { return m_atlases; }
        /// Counts loadContainerFile calls, read or not.
        uint32_t getLoadCount() const { return m_loadCount; }

    private:
        AtlasMap m_atlases;
        bool m_useContainer = false;
        uint32_t m_loadCount = 0;
    };
}
