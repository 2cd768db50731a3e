#pragma once

#include "core/string/String8.h"

namespace TYG
{
    /// Version-check server addresses of the downloadable-content manager, scheme included and
    /// without a trailing '/'; empty by default. The content server's address is the download
    /// service's own setting (DownloadSettings): one address for both.
    struct DlcSettings
    {
        String8 productionVersionServerAddress;
        String8 developmentVersionServerAddress;
    };
}
