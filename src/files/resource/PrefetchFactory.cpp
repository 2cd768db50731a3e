#include "files/resource/PrefetchFactory.h"

#include "core/containers/Map.h"
#include "core/string/String8.h"

namespace TYG
{
    namespace
    {
        using PrefetcherMap = map<String8, PrefetchFactory::Handler>;

        // Filled once at start-up on the framework's thread; nothing locks.
        PrefetcherMap s_prefetchers;
    }

    bool PrefetchFactory::registerPrefetcher(const String8& extension, Handler handler)
    {
        return s_prefetchers.insert(PrefetcherMap::value_type(extension, handler)).second;
    }

    PrefetchFactory::Handler PrefetchFactory::findPrefetcher(const String8& extension)
    {
        const PrefetcherMap::iterator it = s_prefetchers.find(extension);
        return it != s_prefetchers.end() ? it->second : nullptr;
    }

    uint32_t PrefetchFactory::getPrefetcherCount()
    {
        return s_prefetchers.size();
    }

    void PrefetchFactory::reset()
    {
        s_prefetchers.clear();
    }
}
