#include "files/bundle/SharableBundleHeader.h"

#include "core/thread/Atomic.h"
#include "files/bundle/FilePackMaster.h"
#include "files/path/Path.h"

namespace TYG
{
    SharableBundleHeader::~SharableBundleHeader()
    {
        m_files.clear();
    }

    void SharableBundleHeader::addRef()
    {
        Atomic::increment(m_refCount);
        m_deletePending = false;
    }

    void SharableBundleHeader::removeRef()
    {
        int current = Atomic::get(m_refCount);
        while (current > 0)
        {
            const int seen = Atomic::exchangeIfEqual(m_refCount, current, current - 1);
            if (seen == current)
                return;
            current = seen;
        }
    }

    uint32_t SharableBundleHeader::getRefCount() const
    {
        return static_cast<uint32_t>(Atomic::get(const_cast<volatile int&>(m_refCount)));
    }

    void SharableBundleHeader::fillFrom(const FilePackMaster& master)
    {
        const FilePackMaster::FileHeaderMap& build = master.getFileHeaderBuild();
        for (FilePackMaster::FileHeaderMap::iterator it = build.begin(); it != build.end(); ++it)
            getFileHeader(it->first) = it->second;
    }

    FileHeaderRuntime& SharableBundleHeader::getFileHeader(const Path& path)
    {
        return m_files[path.getStringID()];
    }

    const FileHeaderRuntime* SharableBundleHeader::findFileHeader(StringID id) const
    {
        FileMap::iterator it = m_files.find(id);
        return it != m_files.end() ? &it->second : nullptr;
    }

    const FileHeaderRuntime* SharableBundleHeader::findFileHeader(const Path& path) const
    {
        return findFileHeader(path.getStringID());
    }

    uint64_t SharableBundleHeader::getFileOffset(const Path& path) const
    {
        const FileHeaderRuntime* header = findFileHeader(path);
        return header != nullptr ? header->getFirstOffset() : 0xFFFFFFFFull;
    }

    uint32_t SharableBundleHeader::getFileSize(const Path& path) const
    {
        const FileHeaderRuntime* header = findFileHeader(path);
        return header != nullptr ? header->size : 0u;
    }

    uint32_t SharableBundleHeader::getCompressedSize(const Path& path) const
    {
        const FileHeaderRuntime* header = findFileHeader(path);
        return header != nullptr ? header->compressedSize : 0xFFFFFFFFu;
    }

    uint64_t SharableBundleHeader::getFileTime(const Path& path) const
    {
        const FileHeaderRuntime* header = findFileHeader(path);
        return header != nullptr ? header->time : 0u;
    }

    void SharableBundleHeader::getFileIds(vector<StringID>& ids) const
    {
        ids.clear();
        ids.reserve(m_files.size());
        for (FileMap::iterator it = m_files.begin(); it != m_files.end(); ++it)
            ids.push_back(it->first);
    }
}
