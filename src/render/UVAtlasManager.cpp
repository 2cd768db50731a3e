#include "render/UVAtlasManager.h"

#include "core/serialize/ArchiveMemory.h"
#include "files/file/FileManager.h"
#include "files/path/FileServer.h"
#include "files/path/Path.h"

namespace TYG
{
    namespace
    {
        // Key, version, entry count, parameter count.
        constexpr uint64_t kAtlasMinBytes = 16;
    }

    UVAtlasManager::UVAtlasManager() = default;

    UVAtlasManager::~UVAtlasManager()
    {
        m_atlases.clear();
    }

    void UVAtlasManager::loadAtlasContainer()
    {
        FileManager* files = FileManager::getptr();
        m_useContainer = files == nullptr || !files->ignoresCookedContainers();
        if (!m_useContainer)
            return;
        loadContainerFile(Path("atlascontainer"), false);
    }

    bool UVAtlasManager::loadContainerFile(const Path& file, bool merge)
    {
        ++m_loadCount;
        if (!m_useContainer)
            return false;
        ArchiveMemory archive(true);
        if (!readWholeFile(FileServer::getCooked(file), archive))
            return false;
        // Read aside first: a malformed file must leave every atlas as it was.
        AtlasMap read;
        if (!serializeContainer(archive, read))
            return false;
        if (!merge)
        {
            m_atlases = read;
            return true;
        }
        // Assigned into existing entries, so an atlas keeps its address across merges.
        for (AtlasMap::iterator it = read.begin(); it != read.end(); ++it)
            m_atlases[it->first] = it->second;
        return true;
    }

    UVAtlas* UVAtlasManager::getAtlas(const Path& texturePath)
    {
        const StringID id = texturePath.getStringID();
        const AtlasMap::iterator held = m_atlases.find(id);
        if (m_useContainer)
            return held != m_atlases.end() ? &held->second : nullptr;

        const Path atlasPath = getAtlasPath(texturePath);
        FileManager* files = FileManager::getptr();
        if (atlasPath.isEmpty() || files == nullptr || !files->fileExistsAnywhere(atlasPath))
            return nullptr;
        // No cooking step: nothing in this system installs a cooking hook in the resource manager.
        const Path cooked = FileServer::getCooked(atlasPath);
        if (!files->fileExistsAnywhere(cooked))
            return nullptr;
        UVAtlas atlas;
        if (!atlas.load(cooked))
            return nullptr;
        UVAtlas& stored = m_atlases[id];
        stored = atlas;
        return &stored;
    }

    const UVAtlas* UVAtlasManager::findAtlas(StringID textureId) const
    {
        const AtlasMap::const_iterator it = m_atlases.find(textureId);
        return it != m_atlases.end() ? &it->second : nullptr;
    }

    bool UVAtlasManager::serializeContainer(ArchiveMemory& archive, AtlasMap& atlases)
    {
        uint32_t leading = 0;
        archive.serialize(leading);
        if (!archive.isReading())
        {
            uint32_t count = static_cast<uint32_t>(atlases.size());
            archive.serialize(count);
            for (AtlasMap::iterator it = atlases.begin(); it != atlases.end(); ++it)
            {
                uint32_t key = it->first.GetValue();
                archive.serialize(key);
                it->second.serialize(archive);
            }
            return !archive.hasError();
        }
        uint32_t count = 0;
        archive.serialize(count);
        if (archive.hasError() || uint64_t(count) * kAtlasMinBytes > archive.getRemaining())
        {
            archive.setError();
            return false;
        }
        AtlasMap read;
        for (uint32_t i = 0; i < count; ++i)
        {
            uint32_t key = 0;
            archive.serialize(key);
            UVAtlas atlas;
            if (!atlas.serialize(archive))
                return false;
            read[StringID(key)] = atlas;
        }
        if (archive.hasError())
            return false;
        atlases = read;
        return true;
    }

    Path UVAtlasManager::getAtlasPath(const Path& texturePath)
    {
        String8 name = getFilenameWithoutExtension(texturePath.getBasename());
        name += ".atl";
        if (name.getLen() > Path::kMaxNameLength || texturePath.isDirectory())
            return Path();
        Path atlasPath(texturePath);
        atlasPath += name;
        return atlasPath;
    }
}
