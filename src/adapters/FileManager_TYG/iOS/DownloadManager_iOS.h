#pragma once

#include "platform/sdk/Foundation/NSURLConnection.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace TYG
{
    class BackgroundTransfertSessionController;
    class FileManager_TYG_iOS;

    /// The iOS file manager's download object. Content files go through the background sessions
    /// (BackgroundTransfertSessionController); the manifest "dlc_manifest.json", and every download
    /// on a platform without sessions, goes through one direct connection at a time, into memory
    /// or into a file, and its bytes are handed to the file manager. Main thread.
    ///
    /// Addresses outside DownloadSettings' content server are not fetched. A download into memory
    /// fails as soon as its body outgrows the size its response announced (any byte, when it
    /// announced none).
    class DownloadManager_iOS : public Sdk::NSURLConnectionDelegate
    {
    public:
        static constexpr const char* kManifestName = "dlc_manifest.json";

        /// receiver gets the direct downloads' bytes (may be null: they are dropped).
        explicit DownloadManager_iOS(FileManager_TYG_iOS* receiver);
        ~DownloadManager_iOS() override;
        DownloadManager_iOS(const DownloadManager_iOS&) = delete;
        DownloadManager_iOS& operator=(const DownloadManager_iOS&) = delete;

        /// The next direct download's file name; empty: it stays in memory.
        void setDestFilename(const char* name);
        /// A direct download's id (from 0), or a background index (from 100000) or -1.
        int32_t downloadFileAsynchronously(const char* url);

        int32_t getDownLoadCompletion(const char* key);
        int32_t getDownLoadCompletionwithIdx(int32_t index);
        std::optional<std::string> checkErrorFor(const char* key);
        std::optional<std::string> checkErrorForIdx(int32_t index);
        int32_t getDownloadingIdxFromFileName(const char* name);
        bool isFreeSpaceIncreased();
        void resetSession();
        void clean();
        bool isResetSessionComplete();
        /// Tells the file manager that the direct download failed (length -1).
        void errorNotification();

        /// Null on a platform without URL sessions.
        BackgroundTransfertSessionController* getBackSession() { return m_backSession.get(); }
        bool hasConnection() const { return m_currentConnection != nullptr; }
        bool hasConnectionFailed() const { return m_connectionFailed; }

        void didReceiveResponse(Sdk::NSURLConnection& connection, const Sdk::NSURLResponse& response) override;
        void didReceiveData(Sdk::NSURLConnection& connection, const uint8_t* bytes, size_t length) override;
        void didFailWithError(Sdk::NSURLConnection& connection, const Sdk::NSError& error) override;
        void connectionDidFinishLoading(Sdk::NSURLConnection& connection) override;

    private:
        void handToReceiver(int64_t length, const uint8_t* bytes);
        void closeTmpFile();
        void dropProgress(const std::string& key);

        FileManager_TYG_iOS* m_receiver;
        std::map<std::string, std::vector<uint8_t>> m_receivedDataDictionary;
        std::map<std::string, int64_t> m_sizeOfDataDictionary;
        std::map<std::string, int64_t> m_totalSizeOfDataDictionary;
        std::string m_destFilename;
        int32_t m_dlIdCounter = 0;
        int64_t m_totalDataReceived = 0; // 64-bit: a large file download must not wrap
        std::string m_currentfname;
        std::string m_currentURL;
        std::unique_ptr<Sdk::NSURLConnection> m_currentConnection;
        bool m_connectionFailed = false;
        int32_t m_useDiskCaching = 0;
        std::string m_tmpFilePath;
        std::string m_destFullPath;
        int m_tmpFileHandle = -1; // open temporary file of a file download; -1 none
        std::unique_ptr<BackgroundTransfertSessionController> m_backSession;
    };
}
