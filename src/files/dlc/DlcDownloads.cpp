// The download side of the mobile manager: requests, the per-frame state machine, progress,
// registration of the episode bundles and the signature check. Main thread only.

#include "files/dlc/DlcManagerMobile.h"

#include "application/LogMessage.h"
#include "application/Singletons.h"
#include "application/SystemAdapter.h"
#include "core/localisation/LocalisationManager.h"
#include "files/bundle/BundleFile.h"
#include "files/bundle/BundleManager.h"
#include "files/file/FileManager_TYG.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>

namespace TYG
{
    namespace
    {
        constexpr double kRegisterDelaySeconds = 3.0;
        constexpr int32_t kMaxStallCount = 100;
        // A completed download whose file keeps failing its check this long is given up: the
        // service may still be copying the file when it first reports 100 percent.
        constexpr double kRejectDelaySeconds = 3.0;
        constexpr int32_t kDiskFullTitleId = 2400;
        constexpr int32_t kDiskFullTextId = 2437;

        String8 formatText(const char* format, int32_t value)
        {
            String8 text;
            text.setTextFormat(format, value);
            return text;
        }

        String8 localisedText(int32_t id)
        {
            const Singletons* singletons = Singletons::get();
            const LocalisationManager* texts = singletons != nullptr ? singletons->getLocalisationManager() : nullptr;
            if (texts == nullptr)
                return formatText("<MISSING:%d>", id);
            return texts->getText(LocalisationId(id));
        }

        // The folder text without its trailing '/'.
        String8 trimmedFolder(const String8& folder)
        {
            String8 text(folder);
            while (text.getLen() > 1 && text.cStr()[text.getLen() - 1] == '/')
                text.truncate(text.getLen() - 1);
            return text;
        }
    }

    uint32_t DlcManagerMobile::getNetworkConnectionType()
    {
        SystemAdapter* system = SystemAdapter::getptr();
        return system != nullptr ? system->getNetworkConnectionType() : 0;
    }

    double DlcManagerMobile::getTime()
    {
        SystemAdapter* system = SystemAdapter::getptr();
        return system != nullptr ? system->getTime() : 0.0;
    }

    void DlcManagerMobile::showDiskFullMessage()
    {
        SystemAdapter* system = SystemAdapter::getptr();
        if (system != nullptr)
            system->showMessage(localisedText(kDiskFullTitleId), localisedText(kDiskFullTextId));
    }

    bool DlcManagerMobile::hasContentServer() const
    {
        for (const String8& url : m_baseUrls)
            if (!url.isEmpty())
                return true;
        return false;
    }

    bool DlcManagerMobile::hasBaseUrl(int32_t episode)
    {
        if (episode >= 0 && uint64_t(episode) < m_baseUrls.size() && !m_baseUrls[uint64_t(episode)].isEmpty())
            return true;
        if (!m_noServerLogged)
            logMessage("DlcManagerMobile: no content server is set, nothing is requested");
        m_noServerLogged = true;
        return false;
    }

    void DlcManagerMobile::requestManifest(int32_t episode)
    {
        FileManager_TYG* files = getDownloadFileManager();
        if (files == nullptr || !hasBaseUrl(episode))
            return;
        String8 url(m_baseUrls[uint64_t(episode)]);
        url += "dlc_manifest.json";
        files->startDownload(url.cStr(), formatText("ep%d_manifest.json", episode).cStr());
    }

    void DlcManagerMobile::requestFile(DlcContent& record)
    {
        FileManager_TYG* files = getDownloadFileManager();
        // Only plain names reach the service: its file goes into the content folder under it.
        if (files == nullptr || !DlcContent::isPlainFileName(record.fileName.cStr()) || !hasBaseUrl(record.episode))
            return;
        String8 url(m_baseUrls[uint64_t(record.episode)]);
        url += record.fileName;
        files->startDownload(url.cStr(), record.fileName.cStr());
        record.downloadIndex = files->getDownloadIndex(record.fileName.cStr());
    }

    void DlcManagerMobile::refresh()
    {
        m_refreshPending = false;
        if (!m_contents.empty())
            return;
        for (int32_t episode = kFirstDownloadableEpisode; uint64_t(episode) < m_baseUrls.size(); ++episode)
        {
            if (getFileState(formatText("ep%d_manifest.json", episode).cStr()) != eContentReady)
                break;
            if (getContentState(episode) != eContentReady)
            {
                readLocalManifest(episode, true);
                m_currentEpisode = m_targetEpisode = episode;
            }
        }
        if (!m_checking.empty())
        {
            // Files whose check has not come back may well complete their episode: decide once
            // the frame step has the verdicts, rather than resume a finished download.
            m_contents.clear();
            m_currentState = eState_idle;
            m_targetEpisode = m_currentEpisode = 0;
            m_refreshPending = true;
            return;
        }
        if (!m_contents.empty())
        {
            DlcManager::refresh();
            m_monotonicProgress = true;
            m_maxProgress = 0;
            m_currentState = eState_downloading;
        }
        else
        {
            m_currentState = eState_idle;
            m_targetEpisode = m_currentEpisode = 0;
        }
    }

    uint32_t DlcManagerMobile::downloadContent(int32_t episode)
    {
        if (!isEpisodeInRange(episode))
            return eDownload_notDownloadable;
        if (getNetworkConnectionType() == 0)
            return eDownload_noNetwork;
        logMessage("***************** DlcManagerMobile::downloadContent(%d) *****************", episode);
        if (m_currentState != eState_none && m_currentState != eState_idle)
        {
            logMessage("==> m_currentState(%d) !!!", m_currentState);
            ContentId request;
            request.episode = episode;
            m_pendingRequests.push_back(request);
            return eDownload_queued;
        }
        if (getContentState(episode) == eContentReady)
        {
            logMessage("==> already exists !!!");
            return eDownload_started;
        }
        // Nothing could ever arrive: starting would leave the manager waiting for ever, with
        // every later request queued behind it.
        if (!hasContentServer())
        {
            logMessage("==> no content server is set, episode %d is not downloaded", episode);
            return eDownload_notDownloadable;
        }
        DlcManager::refresh();
        const bool isChain = isEpisodeInRange(episode - 1) && getContentState(episode - 1) != eContentReady;
        m_currentState = isChain ? eState_downloadingManifestChain : eState_downloadingManifest;
        requestManifest(episode);
        m_currentEpisode = m_targetEpisode = episode;
        return eDownload_started;
    }

    int32_t DlcManagerMobile::getDownloadProgress(int32_t episode)
    {
        if (!isEpisodeInRange(episode) || m_currentState == eState_downloadingManifest ||
            m_currentState == eState_downloadingManifestChain || m_contents.empty())
            return 0;
        FileManager_TYG* files = getDownloadFileManager();
        int64_t sum = 0;
        for (uint64_t i = 0; i < m_contents.size(); ++i)
        {
            if (isFileDownloaded(m_contents[i].fileName.cStr()))
                sum += 100;
            else if (m_contents[i].downloadIndex != -1 && files != nullptr)
            {
                // A direct download without progress answers -1: no share at all, not a negative one.
                const int32_t percent = int32_t(files->getDownloadProgressByIndex(uint32_t(m_contents[i].downloadIndex)));
                sum += percent < 0 ? 0 : (percent > 100 ? 100 : percent);
            }
        }
        const int32_t progress = int32_t(double(sum) / double(m_contents.size()));
        if (!m_monotonicProgress)
            return progress;
        if (progress > m_maxProgress)
            m_maxProgress = progress;
        return m_maxProgress;
    }

    void DlcManagerMobile::retargetOnFailedRecords()
    {
        FileManager_TYG* files = getDownloadFileManager();
        m_currentEpisode = m_targetEpisode = 0;
        for (const DlcContent& record : m_contents)
        {
            if (record.downloadIndex == -1 || files == nullptr)
                continue;
            if (files->hasDownloadErrorByIndex(uint32_t(record.downloadIndex)) && record.episode > m_targetEpisode)
                m_currentEpisode = m_targetEpisode = record.episode;
        }
    }

    void DlcManagerMobile::endDownload()
    {
        m_currentState = eState_idle;
        m_currentEpisode = m_targetEpisode = 0;
        m_contents.clear();
        m_rejectSince.clear();
        // The resumed download is over: later downloads report their own progress from 0.
        m_monotonicProgress = false;
        m_maxProgress = 0;
        if (FileManager_TYG* files = getDownloadFileManager())
        {
            files->releaseDownloadedData();
            files->cleanDownloads();
        }
        checkPendingDownloads();
    }

    bool DlcManagerMobile::dropRejectedFiles()
    {
        FileManager_TYG* files = getDownloadFileManager();
        const String8 folder = getContentFolder();
        if (files == nullptr || folder.isEmpty())
            return false;
        const double now = getTime();
        vector<String8> rejected;
        bool isWaiting = false;
        for (const DlcContent& record : m_contents)
        {
            if (record.downloadIndex == -1 || !files->isDownloadCompleteByIndex(uint32_t(record.downloadIndex)) ||
                isFileDownloaded(record.fileName.cStr()))
                continue;
            // Not rejected before its verdict is in, however long a big file takes.
            if (isFileChecking(record.fileName.cStr()))
            {
                isWaiting = true;
                continue;
            }
            bool isKnown = false;
            for (const RejectedFile& seen : m_rejectSince)
            {
                if (seen.fileName == record.fileName)
                {
                    isKnown = true;
                    if (now - seen.since > kRejectDelaySeconds)
                        rejected.push_back(record.fileName);
                    else
                        isWaiting = true;
                }
            }
            if (!isKnown)
            {
                m_rejectSince.push_back(RejectedFile{record.fileName, now});
                isWaiting = true;
            }
        }
        if (rejected.empty())
            return isWaiting;
        for (const String8& name : rejected)
        {
            logMessage("DlcManagerMobile: %s does not match its manifest, the download ends", name.cStr());
            // Plain names only (requestFile), so the file is directly in the content folder.
            String8 path(folder);
            path += name;
            std::remove(path.cStr());
        }
        endDownload();
        return true;
    }

    void DlcManagerMobile::update()
    {
        collectFileChecks();
        if (m_refreshPending && m_checking.empty())
        {
            // A download asked for meanwhile has taken over the resume.
            if (m_currentState == eState_idle || m_currentState == eState_none)
                refresh();
            else
                m_refreshPending = false;
        }
        FileManager_TYG* files = getDownloadFileManager();
        switch (m_currentState)
        {
        case eState_downloadingManifest:
        {
            if (files == nullptr)
                return;
            const int32_t id = files->getDownloadId();
            if (!files->isDownloadFinished(id))
                return;
            m_currentState = eState_idle;
            int32_t length = 0;
            const unsigned char* bytes = files->getDownloadedData(id, &length);
            if (parseManifest(bytes, length, m_contents, m_currentEpisode))
            {
                files->releaseDownloadedData();
                m_currentState = eState_startDownloads;
            }
            else
            {
                files->releaseDownloadedData();
                downloadContent(m_currentEpisode);
            }
            return;
        }
        case eState_downloadingManifestChain:
        {
            if (files == nullptr)
                return;
            const int32_t id = files->getDownloadId();
            if (!files->isDownloadFinished(id))
                return;
            int32_t length = 0;
            const unsigned char* bytes = files->getDownloadedData(id, &length);
            if (length <= 0)
            {
                m_currentState = eState_idle;
                files->releaseDownloadedData();
                downloadContent(m_currentEpisode);
                return;
            }
            if (!parseManifest(bytes, length, m_contents, m_currentEpisode))
            {
                m_currentState = eState_idle;
                files->releaseDownloadedData();
                return;
            }
            files->releaseDownloadedData();
            --m_currentEpisode;
            if (isEpisodeInRange(m_currentEpisode) && getContentState(m_currentEpisode) != eContentReady)
                requestManifest(m_currentEpisode);
            else
                m_currentState = eState_startDownloads;
            return;
        }
        case eState_startDownloads:
        {
            // Manifests that listed no usable file: nothing to fetch, and nothing would ever end.
            if (m_contents.empty())
            {
                logMessage("DlcManagerMobile: the manifests list no file to download");
                endDownload();
                return;
            }
            // A file under its check is there already: the check decides, not a new download.
            for (uint64_t i = 0; i < m_contents.size(); ++i)
                if (!isFileDownloaded(m_contents[i].fileName.cStr()) && !isFileChecking(m_contents[i].fileName.cStr()))
                    requestFile(m_contents[i]);
            m_currentState = eState_downloading;
            return;
        }
        case eState_downloading:
        {
            if (files == nullptr)
                return;
            bool allDone = true;
            bool anyError = false;
            bool diskError = false;
            for (uint64_t i = 0; i < m_contents.size(); ++i)
            {
                DlcContent& record = m_contents[i];
                if (isFileDownloaded(record.fileName.cStr()))
                    continue;
                if (isFileChecking(record.fileName.cStr()))
                {
                    allDone = false;
                    continue;
                }
                if (record.downloadIndex == -1)
                {
                    allDone = false;
                    record.downloadIndex = files->getDownloadIndex(record.fileName.cStr());
                    if (record.downloadIndex == -1)
                        requestFile(record);
                    continue;
                }
                const uint32_t index = uint32_t(record.downloadIndex);
                if (files->isDownloadCompleteByIndex(index))
                    continue;
                if (files->hasDownloadErrorByIndex(index))
                {
                    anyError = true;
                    if (files->isDiskErrorByIndex(index))
                        diskError = true;
                    continue;
                }
                allDone = false;
                if (int32_t(files->getDownloadProgressByIndex(index)) <= 0)
                {
                    // Never reset: every later pass without progress asks again.
                    if (++record.stallCount > kMaxStallCount)
                        requestFile(record);
                }
            }
            if (!allDone && !diskError)
                return;
            if (anyError)
            {
                if (getNetworkConnectionType() == 0)
                    m_currentState = eState_waitingForNetwork;
                else if (diskError)
                {
                    showDiskFullMessage();
                    m_currentState = eState_waitingForDiskSpace;
                }
                else
                {
                    retargetOnFailedRecords();
                    m_currentState = eState_startDownloads;
                }
                return;
            }
            if (dropRejectedFiles())
                return;
            if (getContentState(m_targetEpisode) == eContentReady)
            {
                m_waitStart = getTime();
                m_currentState = eState_waitingToRegister;
            }
            else
                m_currentState = eState_startDownloads;
            return;
        }
        case eState_waitingForNetwork:
            if (getNetworkConnectionType() != 0)
                m_currentState = eState_downloading;
            return;
        case eState_waitingToRegister:
        {
            if (!(getTime() - m_waitStart > kRegisterDelaySeconds))
                return;
            registerBundles();
            endDownload();
            return;
        }
        case eState_waitingForDiskSpace:
            if (files != nullptr && files->isFreeSpaceIncreased())
            {
                retargetOnFailedRecords();
                m_currentState = eState_startDownloads;
            }
            return;
        default:
            return;
        }
    }

    void DlcManagerMobile::checkPendingDownloads()
    {
        if (m_pendingRequests.empty())
            return;
        int32_t episode = m_pendingRequests[0].episode;
        for (const ContentId& request : m_pendingRequests)
            if (request.episode > episode)
                episode = request.episode;
        logMessage("DlcManagerMobile::checkPendingDownloads() download %d", episode);
        m_pendingRequests.clear();
        downloadContent(episode);
    }

    void DlcManagerMobile::registerBundles()
    {
        logMessage("DlcManagerMobile::registerBundles() {");
        FileManager_TYG* files = getDownloadFileManager();
        BundleManager* bundles = files != nullptr ? files->getBundleManager() : BundleManager::getptr();
        for (uint64_t i = 0; i < m_contents.size(); ++i)
        {
            if (m_contents[i].episode == 0)
                continue;
            const String8 name = formatText("maps_ep%d", m_contents[i].episode);
            const Path path(name.cStr());
            if (bundles != nullptr && bundles->isBundleRegistered(path))
                continue;
            logMessage("[%d] bundle %s", int32_t(i), name.cStr());
            const bool isRegistered =
                files != nullptr && files->registerBundle(path, FileManager::kBundleStreamed,
                                                          FileManager::BundlePriority_2, nullptr, 2);
            if (!isRegistered)
                logMessage("=> failed");
        }
        logMessage("DlcManagerMobile::registerBundles() }");
    }

    void DlcManagerMobile::checkEpisodeSignatures()
    {
        FileManager_TYG* files = getDownloadFileManager();
        BundleManager* bundles = files != nullptr ? files->getBundleManager() : BundleManager::getptr();
        if (bundles == nullptr)
            return;
        if (m_engineSignatureEP1 == 0 && bundles->isBundleRegistered(Path("maps_ep1")))
        {
            Path bundlePath("maps_ep1");
            BundleManager::getBundleFileName(bundlePath);
            if (const BundleFile* bundle = bundles->openRegisteredBundle(bundlePath))
            {
                m_engineSignatureEP1 = bundle->getEngineSignature();
                logMessage("\n m_engineSignatureEP1 = %u", m_engineSignatureEP1);
            }
        }
        for (int32_t episode = kFirstDownloadableEpisode; episode <= kLastDownloadableEpisode; ++episode)
        {
            const String8 name = formatText("maps_ep%d", episode);
            if (!bundles->isBundleRegistered(Path(name.cStr())) || m_engineSignatureEP1 == 0)
                continue;
            Path bundlePath(name.cStr());
            BundleManager::getBundleFileName(bundlePath);
            const BundleFile* bundle = bundles->openRegisteredBundle(bundlePath);
            if (bundle != nullptr)
                logMessage("\nepisodebundle %s engine sgn vs bundle sgn %u : %u", name.cStr(), m_engineSignatureEP1,
                           bundle->getEngineSignature());
            else
                logMessage("\nepisodebundle bundle is null !!!");
            if (bundle != nullptr && bundle->getEngineSignature() == m_engineSignatureEP1)
                continue;

            removeContentFolderEntries();
            if (files != nullptr)
            {
                files->unregisterBundle(Path("maps_ep2"));
                files->unregisterBundle(Path("maps_ep3"));
                files->unregisterBundle(Path("maps_ep4"));
            }
            return;
        }
    }

    void DlcManagerMobile::removeContentFolderEntries()
    {
        const String8 folder = trimmedFolder(getContentFolder());
        if (folder.isEmpty() || std::strcmp(folder.cStr(), "/") == 0)
            return;
        // A content folder that is itself a link could lead anywhere: leave it alone.
        struct stat info;
        if (::lstat(folder.cStr(), &info) != 0 || !S_ISDIR(info.st_mode))
            return;
        DIR* directory = ::opendir(folder.cStr());
        if (directory == nullptr)
            return;
        vector<String8> entries;
        while (const dirent* entry = ::readdir(directory))
        {
            if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
                continue;
            String8 path;
            path.setTextFormat("%s/%s", folder.cStr(), entry->d_name);
            entries.push_back(path);
        }
        ::closedir(directory);
        for (const String8& path : entries)
        {
            // Ended by a newline: the runner's last line of standard output is the screenshot's path.
            std::printf("\n File to remove %s\n", path.cStr());
            // remove() takes a link itself, never its target, and leaves a folder with entries.
            std::remove(path.cStr());
        }
        std::fflush(stdout);
    }
}
