#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/string/String8.h"

namespace TYG
{
    class Path;

    /// Base of managers that want to hear that a data file changed. Nothing watches folders on
    /// this platform, so the notifications only come from callers.
    class WatchDirectoryListener
    {
    public:
        WatchDirectoryListener() = default;
        virtual ~WatchDirectoryListener() = default;
        WatchDirectoryListener(const WatchDirectoryListener&) = delete;
        WatchDirectoryListener& operator=(const WatchDirectoryListener&) = delete;

        virtual void onDirectoryChanged(const void* /*argument*/) {}
        /// Calls reloadFile when the file manager finds the file in a bundle or on disk.
        virtual void onFileChanged(const Path& path);
        virtual void reloadFile(const Path& /*path*/) {}

    private:
        vector<String8> m_directories;
    };
}
