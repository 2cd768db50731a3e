#pragma once

#include "core/containers/Fwd.h"
#include "core/template/TemplateSingleton.h"
#include "files/Fwd.h"

#include <cstdint>

namespace TYG
{
    class ArchiveMemory;
    class File;
    class Mutex;
    class String8;

    /// The one door through which the engine reads cooked data: caches, bundles, then
    /// the plain file system. An abstract adapter; the platform's implementation is
    /// created at start-up and reached through FileManager::getptr().
    class FileManager : public TemplateSingleton<FileManager>
    {
    public:
        /// Registration priority of a bundle, 0 to 4; larger values are searched first.
        enum BundlePriority : int32_t
        {
            BundlePriority_0 = 0,
            BundlePriority_1 = 1,
            BundlePriority_2 = 2,
            BundlePriority_3 = 3,
            BundlePriority_4 = 4,
        };

        /// Registration mode of a bundle.
        static constexpr uint32_t kBundleStreamed = 0;
        static constexpr uint32_t kBundleInMemory = 1;

        FileManager() = default;
        FileManager(const FileManager&) = delete;
        FileManager& operator=(const FileManager&) = delete;
        virtual ~FileManager();

        /// Always true: the operations that test it take their bundle branch.
        bool isBundleSupported() const { return true; }

        /// Loads the global file table "secure_fat.gf"; true when it exists or was read.
        virtual bool loadFileTable() = 0;
        /// value: kBundleStreamed or kBundleInMemory; name and tag are passed to the bundle manager.
        virtual bool registerBundle(const Path& bundle, uint32_t value, BundlePriority priority, const char* name,
                                    uint32_t tag) = 0;
        virtual bool unregisterBundle(const Path& bundle) = 0;
        /// Answers false even when bundles were unregistered.
        virtual bool unregisterBundlesByName(const char* name) = 0;
        virtual bool isBundleRegistered(const Path& bundle) = 0;
        /// The bundle to register for a data file.
        virtual Path getBundlePathForFile(const Path& path) = 0;
        /// In a bundle or on disk.
        virtual bool fileExistsAnywhere(const Path& path) = 0;
        /// In a bundle once bundles are in use, else on disk.
        virtual bool fileExists(const Path& path) = 0;
        /// mode: File::kModeRead (2) for every engine reader. Null when the file cannot be
        /// opened; give the file back with closeFile.
        virtual File* openFile(const Path& path, uint32_t mode) = 0;
        /// Reads the whole file into out, ready for reading.
        virtual bool readFile(const Path& path, ArchiveMemory& out) = 0;
        /// Deletes a file returned by openFile; null is ignored.
        virtual void closeFile(File* file) = 0;
        virtual uint64_t getFileTime(const Path& path) = 0;
        /// Reserved slot.
        virtual void setFileNotifier(void* first, void* second) = 0;
        /// 0 when the file is found nowhere.
        virtual uint64_t getFileSize(const Path& path) = 0;
        virtual void deleteFile(const Path& path) = 0;
        /// Reserved slots.
        virtual uint32_t queryFileInfo(const Path& path, void* out) { (void)path; (void)out; return 0; }
        virtual uint32_t copyFile(const Path& from, const Path& to, uint32_t flags) = 0;
        virtual uint32_t moveFile(const Path& from, const Path& to, uint32_t flags)
        {
            (void)from; (void)to; (void)flags;
            return 0;
        }
        virtual uint32_t createDirectory(const char* text) { (void)text; return 0; }
        /// True: the atlas and scene-config managers read no cooked container file.
        virtual bool ignoresCookedContainers() { return false; }
        /// Called once during start-up by the framework.
        virtual void onFrameworkInit() {}
        /// Start-up hooks around the bundle set-up; nothing by default.
        virtual void preInit() {}
        virtual void postInit() {}
        /// Reads the global file table when bundles are supported.
        virtual void initBundles()
        {
            if (isBundleSupported())
                loadFileTable();
        }
        /// Appends the downloaded ".ipk" bundles found; true when one was appended.
        virtual bool scanDlcFolder(vector<Path>& found) = 0;
        virtual bool removeDlcFile(const Path& path) = 0;
        /// True when the platform substitutes its own disk text (out) for the path.
        virtual bool resolvePlatformPath(const Path& path, String8& out) = 0;
        virtual bool isDlcPath(const Path& path) = 0;
        /// The loading lock: held around the bulk loaders' passes.
        virtual void lockLoading() = 0;
        virtual void unlockLoading() = 0;
        /// The bundle-read lock: held around every read from a bundle file.
        virtual Mutex* getBundleReadMutex() = 0;
        virtual void lockBundleRead() = 0;
        virtual void unlockBundleRead() = 0;
        virtual void requestPrefetch(void* unused) { (void)unused; }
        /// Called once by the framework just before loadFileTable.
        virtual void onBeforeFileTable() {}
        /// Reserved slot.
        virtual void onUpdate() {}
        /// false when the game's loading screen starts, true when it ends.
        virtual void setLoadingScreenDone(bool done) { (void)done; }
        /// Called by the bundle manager after registering a bundle whose tag is not 0.
        virtual void onBundleRegistered(const Path& bundleFile, uint32_t tag) { (void)bundleFile; (void)tag; }
        /// Reserved slot.
        virtual void onShutdown() {}
    };

    /// Reads a whole data file through the file manager into a reading archive. False when
    /// there is no file manager, the file cannot be opened or read, or it is empty or longer
    /// than an archive can address (2^31 - 1 bytes).
    bool readWholeFile(const Path& file, ArchiveMemory& out);
}
