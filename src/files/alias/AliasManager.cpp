#include "files/alias/AliasManager.h"

#include "core/memory/Memory.h"
#include "core/serialize/ArchiveMemory.h"
#include "files/file/File.h"
#include "files/file/FileManager.h"


namespace TYG
{
    namespace
    {
        // Smallest stored entry: key length, text length, path (two lengths, id, flags).
        constexpr uint32_t kMinEntryBytes = 4 + 4 + 16;
    }

    AliasManager::~AliasManager()
    {
        m_aliasFile.clear();
        m_aliases.clear();
    }

    const Path& AliasManager::getPath(const String8& alias) const
    {
        return findAliasPath(m_aliases, alias);
    }

    bool loadAliases(AliasManager& manager)
    {
        manager.m_aliasFile = Path("enginedata/common.alias8", 0);
        return loadAliasFile(manager.m_aliases, manager.m_aliasFile);
    }

    bool loadAliasFile(AliasMap& aliases, const Path& file)
    {
        aliases.clear();
        ArchiveMemory archive(true);
        if (!readWholeFile(file, archive))
            return false;
        serializeAliasTable(aliases, archive);
        return !archive.hasError();
    }

    void serializeAliasTable(AliasMap& aliases, ArchiveMemory& archive)
    {
        s_aliasFileVersion = 1;
        archive.serialize(s_aliasFileVersion);
        if (archive.isReading())
        {
            // Peek at the count: each entry takes at least kMinEntryBytes, so a count the
            // bytes cannot hold is refused before the map grows.
            uint32_t count = 0;
            const uint32_t countPos = archive.getSeekPos();
            archive.serialize(count);
            if (archive.hasError() || count > archive.getRemaining() / kMinEntryBytes)
            {
                archive.setError();
                aliases.clear();
                return;
            }
            archive.seek(countPos);
        }
        aliases.serialize(archive);
        // A table cut anywhere is dropped whole: no entry made of zero-filled fields survives.
        if (archive.isReading() && archive.hasError())
            aliases.clear();
    }

    const Path& findAliasPath(const AliasMap& aliases, const String8& alias)
    {
        String8 key(alias);
        key.toLower();
        AliasMap::const_iterator it = aliases.find(key);
        if (it == aliases.end())
            return Path::EmptyPath;
        return it->second.path;
    }
}
