#pragma once

#include "core/localisation/LocalisationId.h"
#include "files/path/Path.h"

namespace TYG
{
    /// A file that has a version per language: the path to use when no localised one is
    /// found, and the text id under which the localised paths are listed (-1 when none).
    class LocalizedPath
    {
    public:
        const LocalisationId& getLocId() const { return m_locId; }
        void setLocId(const LocalisationId& locId) { m_locId = locId; }
        const Path& getDefaultPath() const { return m_defaultPath; }
        void setDefaultPath(const Path& path) { m_defaultPath = path; }

    private:
        Path m_defaultPath;
        LocalisationId m_locId;
    };
}
