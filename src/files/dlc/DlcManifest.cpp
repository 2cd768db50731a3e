// Manifests and content states of the mobile downloadable-content manager.

#include "files/dlc/DlcManagerMobile.h"

#include "application/LogMessage.h"
#include "core/memory/Memory.h"
#include "files/file/FileManager_TYG.h"
#include "online/json/JsonReader.h"

#include <openssl/evp.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <strings.h>

namespace TYG
{
    namespace
    {
        // Stored manifests are a few kilobytes; anything far larger is not one.
        constexpr long kMaxManifestBytes = 1024 * 1024;

        void readElement(const online::JsonReader& element, DlcContent& record, bool namesOnly)
        {
            const vector<online::JsonReader> members = element.getChildren();
            for (const online::JsonReader& member : members)
            {
                const String8 name = member.getName();
                if (name == "file_name")
                    record.fileName = member.getString();
                else if (namesOnly)
                    continue;
                else if (name == "md5")
                    record.md5 = member.getString();
                else if (name == "filesize")
                {
                    // A negative size is no size: it must not wrap to a huge unsigned one.
                    const int32_t size = member.getInt();
                    record.fileSize = size > 0 ? uint32_t(size) : 0;
                }
            }
        }

        String8 joinFolder(const String8& folder, const char* name)
        {
            String8 path(folder);
            if (path.getLen() != 0 && path.cStr()[path.getLen() - 1] != '/')
                path += "/";
            path += name;
            return path;
        }

        String8 storedManifestName(int32_t episode)
        {
            String8 name;
            name.setTextFormat("ep%d_manifest.json", episode);
            return name;
        }

        bool isStoredManifestName(const char* name)
        {
            int episode = 0;
            int consumed = 0;
            if (std::sscanf(name, "ep%d_manifest.json%n", &episode, &consumed) != 1)
                return false;
            return consumed > 0 && name[consumed] == 0 && std::strcmp(name, storedManifestName(episode).cStr()) == 0;
        }

        bool statFile(const char* path, uint64_t& size, int64_t& modified)
        {
            struct stat info;
            if (::stat(path, &info) != 0 || !S_ISREG(info.st_mode))
                return false;
            size = uint64_t(info.st_size);
            modified = int64_t(info.st_mtim.tv_sec) * 1000000000 + int64_t(info.st_mtim.tv_nsec);
            return true;
        }
    }

    bool DlcManagerMobile::parseManifest(const void* bytes, int32_t length, vector<DlcContent>& out, int32_t episode)
    {
        if (bytes == nullptr || length <= 0)
            return false;
        const online::JsonReader root(static_cast<const char*>(bytes), uint32_t(length));
        if (!root.isValid() || !root.isArray())
            return false;
        const vector<online::JsonReader> elements = root.getArrayElements();
        for (const online::JsonReader& element : elements)
        {
            DlcContent record;
            readElement(element, record, false);
            if (!record.isValid())
                continue;
            record.episode = episode;
            record.downloadIndex = -1;
            out.push_back(record);
        }
        return true;
    }

    void DlcManagerMobile::readLocalManifest(int32_t episode, bool fullRecords)
    {
        m_episodeFileNames.clear();
        m_episodeRecords.clear();
        const String8 folder = getContentFolder();
        // No folder would make the name relative to the working folder: read nothing.
        if (folder.isEmpty())
            return;
        const String8 path = joinFolder(folder, storedManifestName(episode).cStr());
        FILE* file = std::fopen(path.cStr(), "rb");
        if (file == nullptr)
            return;
        long length = -1;
        if (std::fseek(file, 0, SEEK_END) == 0)
            length = std::ftell(file);
        if (length <= 0 || length > kMaxManifestBytes || std::fseek(file, 0, SEEK_SET) != 0)
        {
            std::fclose(file);
            return;
        }
        char* buffer = new (MemoryId::ID_TABLES) char[size_t(length)];
        if (buffer == nullptr)
        {
            std::fclose(file);
            return;
        }
        const size_t read = std::fread(buffer, 1, size_t(length), file);
        std::fclose(file);
        const online::JsonReader root(buffer, uint32_t(read));
        delete[] buffer;
        if (!root.isValid() || !root.isArray())
            return;

        FileManager_TYG* files = getDownloadFileManager();
        const vector<online::JsonReader> elements = root.getArrayElements();
        for (const online::JsonReader& element : elements)
        {
            DlcContent record;
            readElement(element, record, false);
            if (fullRecords)
            {
                if (!record.isValid())
                    continue;
                record.episode = episode;
                record.downloadIndex = files != nullptr ? files->getDownloadIndex(record.fileName.cStr()) : -1;
                m_contents.push_back(record);
            }
            else
            {
                // A name is listed only with a size and MD5 to check its file against.
                if (!record.isValid())
                    continue;
                m_episodeFileNames.push_back(record.fileName);
                record.episode = episode;
                m_episodeRecords.push_back(record);
            }
        }
    }

    const DlcContent* DlcManagerMobile::findRecord(const char* name) const
    {
        for (const DlcContent& record : m_contents)
            if (record.fileName == name)
                return &record;
        for (const DlcContent& record : m_episodeRecords)
            if (record.fileName == name)
                return &record;
        return nullptr;
    }

    bool DlcManagerMobile::checkFile(const String8& path, const DlcContent& record)
    {
        FILE* file = std::fopen(path.cStr(), "rb");
        if (file == nullptr)
            return false;
        EVP_MD_CTX* context = EVP_MD_CTX_new();
        bool ok = context != nullptr && EVP_DigestInit_ex(context, EVP_md5(), nullptr) == 1;
        uint64_t total = 0;
        unsigned char chunk[16384];
        while (ok)
        {
            const size_t read = std::fread(chunk, 1, sizeof(chunk), file);
            if (read == 0)
                break;
            total += read;
            // Longer than the manifest says: no need to hash the rest.
            if (total > record.fileSize || EVP_DigestUpdate(context, chunk, read) != 1)
                ok = false;
        }
        if (ok && std::ferror(file))
            ok = false;
        std::fclose(file);
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int digestLength = 0;
        if (ok)
            ok = EVP_DigestFinal_ex(context, digest, &digestLength) == 1 && digestLength == 16;
        EVP_MD_CTX_free(context);
        if (!ok || total != record.fileSize)
            return false;
        char text[DlcContent::kMd5TextLength + 1];
        for (unsigned int i = 0; i < 16; ++i)
            std::snprintf(text + i * 2, 3, "%02x", digest[i]);
        return strcasecmp(text, record.md5.cStr()) == 0;
    }

    bool DlcManagerMobile::isFileDownloaded(const char* fileName)
    {
        // Only plain names: anything else could point outside the content folder.
        if (!DlcContent::isPlainFileName(fileName))
            return false;
        for (const String8& verified : m_verifiedFiles)
            if (verified == fileName)
                return true;
        const String8 folder = getContentFolder();
        if (folder.isEmpty())
            return false;
        const String8 path = joinFolder(folder, fileName);
        if (FileManager_TYG* files = getDownloadFileManager())
        {
            if (!files->fileExistsRemembered(path.cStr()))
                return false;
        }
        uint64_t size = 0;
        int64_t modified = 0;
        if (!statFile(path.cStr(), size, modified))
            return false;
        const DlcContent* record = findRecord(fileName);
        // Only a stored manifest counts by being there; any other file needs its record.
        if (record == nullptr)
            return isStoredManifestName(fileName);
        for (const FileStamp& failed : m_failedChecks)
            if (failed.fileName == fileName && failed.size == size && failed.modified == modified)
                return false;
        if (isFileChecking(fileName))
            return false;
        // Hashing a whole bundle here would stall the frame: the checker's thread does it and
        // the frame step takes the verdict (collectFileChecks).
        DlcFileChecker::Job job;
        job.path = path;
        job.record = *record;
        job.size = size;
        job.modified = modified;
        m_checking.push_back(FileStamp{String8(fileName), size, modified});
        m_fileChecker.post(job);
        return false;
    }

    bool DlcManagerMobile::isFileChecking(const char* fileName) const
    {
        for (const FileStamp& checking : m_checking)
            if (checking.fileName == fileName)
                return true;
        return false;
    }

    void DlcManagerMobile::collectFileChecks()
    {
        vector<DlcFileChecker::Job> verdicts;
        m_fileChecker.takeVerdicts(verdicts);
        for (const DlcFileChecker::Job& verdict : verdicts)
        {
            const String8& name = verdict.record.fileName;
            for (uint64_t i = 0; i < m_checking.size(); ++i)
            {
                if (m_checking[i].fileName == name)
                {
                    m_checking.erase(m_checking.begin() + i);
                    break;
                }
            }
            // Replaced while it was being checked: the verdict is about other bytes, and the
            // next question posts a new check.
            uint64_t size = 0;
            int64_t modified = 0;
            if (!statFile(verdict.path.cStr(), size, modified) || size != verdict.size || modified != verdict.modified)
                continue;
            for (uint64_t i = 0; i < m_failedChecks.size(); ++i)
            {
                if (m_failedChecks[i].fileName == name)
                {
                    m_failedChecks.erase(m_failedChecks.begin() + i);
                    break;
                }
            }
            if (verdict.matches)
                m_verifiedFiles.push_back(name);
            else
                m_failedChecks.push_back(FileStamp{name, size, modified});
        }
    }

    uint32_t DlcManagerMobile::getFileState(const char* fileName)
    {
        if (isFileDownloaded(fileName))
            return eContentReady;
        if (fileName == nullptr)
            return eContentNotDownloaded;
        // There, its check not back yet.
        if (isFileChecking(fileName))
            return eContentDownloading;
        // The record of exactly this file: a name that is part of a longer one is another file.
        DlcContent* record = nullptr;
        for (DlcContent& candidate : m_contents)
        {
            if (candidate.fileName == fileName)
            {
                record = &candidate;
                break;
            }
        }
        if (record == nullptr)
            return eContentNotDownloaded;
        FileManager_TYG* files = getDownloadFileManager();
        if (record->downloadIndex == -1 && files != nullptr)
            record->downloadIndex = files->getDownloadIndex(record->fileName.cStr());
        if (record->downloadIndex == -1)
            return eContentUnknown;
        if (files != nullptr && files->hasDownloadErrorByIndex(uint32_t(record->downloadIndex)))
            return eContentError;
        return eContentDownloading;
    }

    uint32_t DlcManagerMobile::getContentState(int32_t episode)
    {
        if (episode == 1)
            return eContentReady;
        if (!isEpisodeInRange(episode))
        {
            logMessage("getContentState(%d) eContentUnknown", episode);
            return eContentUnknown;
        }
        return getEpisodeState(episode);
    }

    uint32_t DlcManagerMobile::getEpisodeState(int32_t episode)
    {
        const String8 manifest = storedManifestName(episode);
        if (!isFileDownloaded(manifest.cStr()))
        {
            const bool fetching = episode == m_targetEpisode && (m_currentState == eState_downloadingManifest ||
                                                                 m_currentState == eState_downloadingManifestChain);
            return fetching ? eContentDownloading : eContentNotDownloaded;
        }

        if (episode == m_targetEpisode)
        {
            bool allPresent = !m_contents.empty();
            for (uint64_t i = 0; allPresent && i < m_contents.size(); ++i)
                allPresent = isFileDownloaded(m_contents[i].fileName.cStr());
            if (allPresent)
                return isEpisodeInRange(episode - 1) ? getEpisodeState(episode - 1) : uint32_t(eContentReady);
            if (m_currentState == eState_waitingForDiskSpace)
                return eContentWaitingForSpace;
            // getFileState may fill a record's download index, so index, not a cached reference.
            const uint32_t sweeps[] = {eContentDownloading, eContentError, eContentUnknown};
            for (const uint32_t wanted : sweeps)
            {
                for (uint64_t i = 0; i < m_contents.size(); ++i)
                {
                    const String8 name = m_contents[i].fileName;
                    if (getFileState(name.cStr()) == wanted)
                        return wanted == eContentUnknown ? uint32_t(eContentNotDownloaded) : wanted;
                }
            }
            return eContentUnknown;
        }

        readLocalManifest(episode, false);
        if (m_episodeFileNames.empty())
            return eContentNotDownloaded;
        if (m_currentState == eState_waitingForDiskSpace)
            return eContentWaitingForSpace;
        const vector<String8> names = m_episodeFileNames;
        for (const String8& name : names)
        {
            switch (getFileState(name.cStr()))
            {
            case eContentReady:
                break;
            case eContentDownloading:
                return eContentDownloading;
            case eContentError:
                return eContentError;
            default:
                return eContentNotDownloaded;
            }
        }
        return isEpisodeInRange(episode - 1) ? getEpisodeState(episode - 1) : uint32_t(eContentReady);
    }
}
