#pragma once

namespace TYG
{
    /// Called by every engine thread in its loop: takes back the per-thread pool
    /// entries that other threads released on its behalf.
    void flushThreadPendingReleases();
}
