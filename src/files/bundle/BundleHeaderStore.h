#pragma once

#include "core/containers/Map.h"
#include "core/thread/Mutex.h"
#include "files/path/Path.h"

namespace TYG
{
    class SharableBundleHeader;

    /// The shared headers of the bundles, keyed by bundle file path, with their life cycle:
    /// a header lives while its bundle is registered or a file of it is open (persistent
    /// headers until shut-down). Owns the headers it holds. Every operation holds the
    /// store's mutex for its whole length; the bundle manager's list mutex, when needed,
    /// is taken before it.
    class BundleHeaderStore
    {
    public:
        BundleHeaderStore();
        BundleHeaderStore(const BundleHeaderStore&) = delete;
        BundleHeaderStore& operator=(const BundleHeaderStore&) = delete;
        /// Destroys every header still held, persistent or not.
        ~BundleHeaderStore();

        /// The stored header with one more reference, or null.
        SharableBundleHeader* acquire(const Path& bundlePath);
        /// Stores a freshly filled header (taking ownership) with one reference and answers true.
        /// When another thread stored one first: deletes the given header, hands back the stored
        /// one through header with one more reference, and answers false. A null header is refused.
        bool add(const Path& bundlePath, SharableBundleHeader*& header);
        /// One reference less (never below 0); destroys a delete-pending, unreferenced, non-persistent header.
        void release(const Path& bundlePath);
        /// The bundle's last registration ended: a non-persistent header is marked delete-pending
        /// and destroyed now when nothing holds it, else by the last release.
        void unregister(const Path& bundlePath);
        /// Bundle path of the best header (priorities 3 down to 0, greatest path first, live
        /// headers before delete-pending ones) holding the file; an empty path when none.
        Path findBundleContaining(const Path& filePath) const;
        /// The first header of priority 4, greatest bundle path first, that holds the file.
        bool findPatchBundleContaining(const Path& filePath, Path& bundlePath, SharableBundleHeader*& header) const;

        /// The stored header without touching its count, or null; for shut-down and tests.
        SharableBundleHeader* find(const Path& bundlePath) const;
        uint32_t getCount() const;

    private:
        typedef map<Path, SharableBundleHeader*> HeaderMap;

        mutable Mutex m_mutex;
        HeaderMap m_headers;
    };
}
