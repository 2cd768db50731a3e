#include "files/bundle/BundleHeaderStore.h"

#include "core/debug/Assert.h"
#include "files/bundle/SharableBundleHeader.h"

namespace TYG
{
    BundleHeaderStore::BundleHeaderStore()
    {
        m_mutex.init();
    }

    BundleHeaderStore::~BundleHeaderStore()
    {
        {
            csAutoLock lock(m_mutex);
            for (HeaderMap::iterator it = m_headers.begin(); it != m_headers.end(); ++it)
                delete it->second;
            m_headers.clear();
        }
        m_mutex.destroy();
    }

    SharableBundleHeader* BundleHeaderStore::acquire(const Path& bundlePath)
    {
        csAutoLock lock(m_mutex);
        HeaderMap::iterator it = m_headers.find(bundlePath);
        if (it == m_headers.end() || it->second == nullptr)
            return nullptr;
        it->second->addRef();
        return it->second;
    }

    bool BundleHeaderStore::add(const Path& bundlePath, SharableBundleHeader*& header)
    {
        TYG_ASSERT(header != nullptr, "BundleHeaderStore::add needs a header");
        if (header == nullptr)
            return false;
        csAutoLock lock(m_mutex);
        HeaderMap::iterator it = m_headers.find(bundlePath);
        if (it != m_headers.end() && it->second != nullptr)
        {
            if (it->second != header)
                delete header;
            header = it->second;
            header->addRef();
            return false;
        }
        header->addRef();
        m_headers[bundlePath] = header;
        return true;
    }

    void BundleHeaderStore::release(const Path& bundlePath)
    {
        csAutoLock lock(m_mutex);
        HeaderMap::iterator it = m_headers.find(bundlePath);
        if (it == m_headers.end() || it->second == nullptr)
            return;
        SharableBundleHeader* header = it->second;
        header->removeRef();
        if (header->needDestroy() && !header->isPersistent())
        {
            delete header;
            m_headers.erase(it);
        }
    }

    void BundleHeaderStore::unregister(const Path& bundlePath)
    {
        csAutoLock lock(m_mutex);
        HeaderMap::iterator it = m_headers.find(bundlePath);
        if (it == m_headers.end() || it->second == nullptr || it->second->isPersistent())
            return;
        SharableBundleHeader* header = it->second;
        header->markForDestroy();
        if (header->safeToDestroy())
        {
            delete header;
            m_headers.erase(it);
        }
    }

    Path BundleHeaderStore::findBundleContaining(const Path& filePath) const
    {
        const StringID id = filePath.getStringID();
        csAutoLock lock(m_mutex);
        for (int pass = 0; pass < 2; ++pass)
        {
            const bool skipDeletePending = pass == 0;
            for (int32_t prio = 3; prio >= 0; --prio)
            {
                for (HeaderMap::reverse_iterator it = m_headers.rbegin(); it != m_headers.rend(); ++it)
                {
                    const SharableBundleHeader* header = it->second;
                    if (header == nullptr || header->getPrio() != prio)
                        continue;
                    if (skipDeletePending && header->isDeletePending())
                        continue;
                    if (header->hasFile(id))
                        return it->first;
                }
            }
        }
        return Path::EmptyPath;
    }

    bool BundleHeaderStore::findPatchBundleContaining(const Path& filePath, Path& bundlePath,
                                                      SharableBundleHeader*& header) const
    {
        const StringID id = filePath.getStringID();
        csAutoLock lock(m_mutex);
        for (HeaderMap::reverse_iterator it = m_headers.rbegin(); it != m_headers.rend(); ++it)
        {
            SharableBundleHeader* candidate = it->second;
            if (candidate != nullptr && candidate->getPrio() == 4 && candidate->hasFile(id))
            {
                bundlePath = it->first;
                header = candidate;
                return true;
            }
        }
        return false;
    }

    SharableBundleHeader* BundleHeaderStore::find(const Path& bundlePath) const
    {
        csAutoLock lock(m_mutex);
        HeaderMap::iterator it = m_headers.find(bundlePath);
        return it != m_headers.end() ? it->second : nullptr;
    }

    uint32_t BundleHeaderStore::getCount() const
    {
        csAutoLock lock(m_mutex);
        return static_cast<uint32_t>(m_headers.size());
    }
}
