#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/string/String8.h"
#include "core/thread/Mutex.h"
#include "files/file/FileManager_TYG.h"

#include <memory>

namespace TYG
{
    class DownloadManager_iOS;

    /// The file manager that runs on the device: FileManager_TYG plus the platform's
    /// folders. Downloaded content lives in the library cache folder
    /// (DeviceInfo::getAppLibraryCacheDir of the system adapter); this class finds the
    /// ".ipk" bundles there and recognises and removes files in it.
    ///
    /// Paths are lower-cased by Path while the folder on disk keeps its case ("Library/
    /// Application Support"): folder tests compare both lower-cased, and a path inside the
    /// folder is turned back into its disk text before the host is asked.
    class FileManager_TYG_iOS : public FileManager_TYG
    {
    public:
        FileManager_TYG_iOS();
        ~FileManager_TYG_iOS() override;

        /// Appends every ".ipk" below the library cache folder (relative paths, found is not
        /// cleared) and logs each entry met; true when one was appended.
        bool scanDlcFolder(vector<Path>& found) override;
        /// Removes the item when the path lies in the library cache folder (true even when
        /// the removal fails, which is logged); false for any other path.
        bool removeDlcFile(const Path& path) override;
        bool resolvePlatformPath(const Path& path, String8& out) override;
        /// The path's text contains the library cache folder's text, wherever it stands.
        bool isDlcPath(const Path& path) override;

        /// folder joined with name exists; UTF-8 texts.
        bool fileExistsInFolder(const char* folder, const char* name) override;
        /// A remembered path containing path answers at once; else a path found to exist
        /// is remembered for the rest of the run.
        bool fileExistsRemembered(const char* path) override;
        /// folder/from moves to folder/to; an error is ignored.
        void moveFileInFolder(const char* folder, const char* from, const char* to) override;

        /// The library cache folder's text; empty without a system adapter.
        static String8 getLibraryCacheDir();

        // Downloads, through the download manager made at construction. Main thread.
        /// Sets the destination name (empty when null) and starts; the answer is the current id.
        void startDownload(const char* url, const char* destName) override;
        int32_t getDownloadId() override { return m_downloadId; }
        /// A direct download handed over its bytes or failed (length not 0).
        bool isDownloadFinished(int32_t id) override;
        bool isDownloadComplete(const char* name) override;
        const unsigned char* getDownloadedData(int32_t id, int32_t* length) override;
        bool isDownloadCompleteByIndex(uint32_t index) override;
        void releaseDownloadedData() override;
        /// Percent; a direct download without a progress entry answers -1 (as unsigned).
        uint32_t getDownloadProgress(const char* name) override;
        uint32_t getDownloadProgressByIndex(uint32_t index) override;
        bool hasDownloadError(const char* name) override;
        bool hasDownloadErrorByIndex(uint32_t index) override;
        bool isDiskErrorByIndex(uint32_t index) override;
        int32_t getDownloadIndex(const char* name) override;
        bool isFreeSpaceIncreased() override;
        void resetSession() override;
        void cleanDownloads() override;
        bool isResetSessionComplete() override;

        /// The download manager's hand-over: length -1 with no bytes marks the download failed;
        /// above 0 the bytes are copied and held until releaseDownloadedData.
        void setDownloadedData(int32_t length, const unsigned char* bytes);
        DownloadManager_iOS* getDownloadManager() { return m_downloadManager.get(); }

    private:
        /// The host text of a path inside the library cache folder, with the folder's own
        /// case restored; false when the path does not lie in it.
        static bool getDlcDiskText(const Path& path, String8& diskText);

        Mutex m_rememberedMutex; // the "Dlc Manager" thread and the main thread both ask
        vector<String8> m_rememberedFiles; // only grows

        std::unique_ptr<DownloadManager_iOS> m_downloadManager;
        int32_t m_downloadId = -1;          // the current download's id
        int32_t m_downloadedLength = 0;     // -1: the current download failed
        unsigned char* m_downloadedData = nullptr; // owned, ID_TABLES; null unless length > 0
    };
}
