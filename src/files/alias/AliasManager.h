#pragma once

#include "core/containers/Map.h"
#include "core/string/String8.h"
#include "core/template/TemplateSingleton.h"
#include "files/alias/aliasSlot.h"
#include "files/path/Path.h"

namespace TYG
{
    class ArchiveMemory;

    /// Alias (lower case) to slot, in String8 order.
    using AliasMap = map<String8, aliasSlot>;

    /// Maps short role names ("gameconfig", "menuconfig" ...) to the data files that
    /// the alias file names for them. Loaded once at start-up, read-only afterwards:
    /// lookups may then come from any thread.
    class AliasManager : public TemplateSingleton<AliasManager>
    {
    public:
        AliasManager() = default;
        virtual ~AliasManager();

        /// The path of the alias, matched case-insensitively (A-Z), or Path::EmptyPath.
        /// Valid until the table is emptied or destroyed: callers copy it.
        const Path& getPath(const String8& alias) const;

        AliasMap m_aliases;
        Path m_aliasFile; // the alias file last loaded; empty until loadAliases
    };

    /// Loads "enginedata/common.alias8" into the manager. False when the file is
    /// missing, unreadable or malformed; the table is then empty.
    bool loadAliases(AliasManager& manager);

    /// Empties the map, then fills it from the file through the file manager. A file
    /// that is missing, cut short or malformed leaves the map empty and answers false.
    bool loadAliasFile(AliasMap& aliases, const Path& file);

    /// The version word, then the map. Reading takes the file's version; writing stores 1.
    /// A malformed stream empties the map and leaves the archive's error set.
    void serializeAliasTable(AliasMap& aliases, ArchiveMemory& archive);

    /// Lower-cases a copy of the alias and looks it up; Path::EmptyPath when absent.
    const Path& findAliasPath(const AliasMap& aliases, const String8& alias);
}
