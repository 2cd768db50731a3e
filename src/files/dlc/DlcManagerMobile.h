#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/string/String8.h"
#include "files/dlc/DlcContent.h"
#include "files/dlc/DlcFileChecker.h"
#include "files/dlc/DlcManager.h"
#include "files/dlc/DlcSettings.h"

#include <cstdint>

namespace TYG
{
    class FileManager_TYG;

    /// The downloadable-content manager of mobile devices: fetches the manifests and files of
    /// episodes 2 to 4 into the Application Support folder and registers their bundles.
    class DlcManagerMobile : public DlcManager
    {
    public:
        enum State : int32_t
        {
            eState_none = 0,
            eState_idle = 1,
            eState_downloadingManifest = 3,
            eState_downloadingManifestChain = 4,
            eState_startDownloads = 5,
            eState_downloading = 6,
            eState_waitingForNetwork = 8,
            eState_waitingToRegister = 9,
            eState_waitingForDiskSpace = 10,
        };

        /// Answers of downloadContent.
        enum DownloadResult : uint32_t
        {
            eDownload_notDownloadable = 0,
            eDownload_started = 1,
            eDownload_queued = 2,
            eDownload_noNetwork = 3,
        };

        static constexpr int32_t kFirstDownloadableEpisode = 2;
        static constexpr int32_t kLastDownloadableEpisode = 4;
        static constexpr uint32_t kBaseUrlCount = 5;

        explicit DlcManagerMobile(const DlcSettings& settings = DlcSettings());
        ~DlcManagerMobile() override;

        /// Rebuilds m_baseUrls from the content server's address.
        void setSettings(const DlcSettings& settings);
        const DlcSettings& getSettings() const { return m_settings; }

        void refresh() override;
        uint32_t downloadContent(int32_t episode) override;
        uint32_t getContentState(int32_t episode) override;
        int32_t getDownloadProgress(int32_t episode) override;
        void setProductionServer(bool production) override;
        void setup(const char* gameVersion, const char* product) override;
        void update() override;
        const char* getVersionCheckUrl() override;
        void checkEpisodeSignatures() override;

        void checkPendingDownloads();
        void registerBundles();
        void buildVersionCheckUrl();

        static bool isEpisodeInRange(int32_t episode);
        /// State of a downloadable episode (2 to 4): a ContentState value.
        uint32_t getEpisodeState(int32_t episode);
        /// State of one file: a ContentState value.
        uint32_t getFileState(const char* fileName);
        /// In the content folder with the size and MD5 its manifest record gives. A file with no
        /// known record (a stored manifest) counts by its presence alone. The check runs on the
        /// file checker's thread: until a frame step has taken its verdict the file does not
        /// count, and isFileChecking says so.
        bool isFileDownloaded(const char* fileName);
        /// Its size and MD5 check is posted and the verdict not taken yet.
        bool isFileChecking(const char* fileName) const;
        /// Takes the verdicts of finished checks; the frame step does this first.
        void collectFileChecks();
        /// Checks posted whose verdict is not taken yet.
        uint32_t getFileChecksWaiting() const { return uint32_t(m_checking.size()); }
        /// Checks posted whose verdict is not ready yet; any thread.
        uint32_t getFileChecksRunning() { return m_fileChecker.getUnfinishedCount(); }
        /// Replaces the size and MD5 check; before the first check only.
        void setFileCheck(DlcFileChecker::CheckFunction check) { m_fileChecker.setCheckFunction(check); }
        /// Reads exactly length bytes of a manifest; appends its valid records for episode with
        /// downloadIndex -1. False when the bytes are not a JSON array.
        bool parseManifest(const void* bytes, int32_t length, vector<DlcContent>& out, int32_t episode);
        /// Reads the stored "ep%d_manifest.json": full records into m_contents, else the names
        /// into m_episodeFileNames.
        void readLocalManifest(int32_t episode, bool fullRecords);

        /// The content folder: DeviceInfo::getAppLibraryCacheDir, ending with '/'; empty when
        /// there is no system adapter.
        static String8 getContentFolder();
        /// The file manager as the download side needs it; null when it is not one.
        FileManager_TYG* getDownloadFileManager() const;

        int32_t getCurrentState() const { return m_currentState; }
        int32_t getTargetEpisode() const { return m_targetEpisode; }
        int32_t getCurrentEpisode() const { return m_currentEpisode; }
        const vector<String8>& getBaseUrls() const { return m_baseUrls; }
        const vector<DlcContent>& getContents() const { return m_contents; }
        const vector<String8>& getEpisodeFileNames() const { return m_episodeFileNames; }

    protected:
        /// The record whose fileName is exactly name, in m_contents then m_episodeRecords.
        const DlcContent* findRecord(const char* name) const;
        /// Size and MD5 of the file in the content folder against the record; reads the whole
        /// file, so it runs on the file checker's thread.
        static bool checkFile(const String8& path, const DlcContent& record);

        /// Fetches "dlc_manifest.json" of the episode into "ep%d_manifest.json".
        void requestManifest(int32_t episode);
        /// Fetches the record's file and takes the service's index for it.
        void requestFile(DlcContent& record);
        /// Some episode has a base URL: a content server address is set.
        bool hasContentServer() const;
        /// False (logged once) when the base URL is empty: no content server is set.
        bool hasBaseUrl(int32_t episode);
        /// m_currentEpisode = m_targetEpisode = the highest episode among failed records.
        void retargetOnFailedRecords();
        /// Records whose download completed but whose file failed its size or MD5 check: the
        /// bad files are removed and the download ends. False when there is none.
        bool dropRejectedFiles();
        void endDownload();
        static uint32_t getNetworkConnectionType();
        static double getTime();
        void showDiskFullMessage();

        /// Empties the content folder (links and non-empty folders are not followed).
        static void removeContentFolderEntries();

        bool m_noServerLogged = false;
        struct RejectedFile
        {
            String8 fileName;
            double since; // seconds of the platform clock at the first failed check
        };
        vector<RejectedFile> m_rejectSince;

        int32_t m_currentState = eState_none;
        bool m_useProductionServer = false;
        String8 m_portal;
        String8 m_gameVersion;
        String8 m_product;
        String8 m_versionCheckUrl;
        vector<String8> m_baseUrls; // by episode; empty text = nothing is requested for it
        double m_waitStart = 0.0;   // seconds
        bool m_monotonicProgress = false;
        int32_t m_maxProgress = 0;
        int32_t m_currentEpisode = 0;
        int32_t m_targetEpisode = 0;
        uint32_t m_engineSignatureEP1 = 0;
        vector<DlcContent> m_contents;
        vector<String8> m_episodeFileNames;
        vector<ContentId> m_pendingRequests;

        DlcSettings m_settings;
        // Records of the last names-only read: what the files named there must match.
        vector<DlcContent> m_episodeRecords;
        // File names whose size and MD5 matched; checked once, then trusted for the run.
        vector<String8> m_verifiedFiles;
        struct FileStamp
        {
            String8 fileName;
            uint64_t size;
            int64_t modified; // so that a replaced file is checked again
        };
        vector<FileStamp> m_failedChecks;
        vector<FileStamp> m_checking; // posted to m_fileChecker, verdict not taken yet
        // A start-up resume that waits for verdicts: the frame step runs refresh again.
        bool m_refreshPending = false;
        DlcFileChecker m_fileChecker;
    };
}
