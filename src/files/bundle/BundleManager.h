#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/containers/Map.h"
#include "core/string/String8.h"
#include "core/template/TemplateSingleton.h"
#include "core/thread/Mutex.h"
#include "files/bundle/BundleHeaderStore.h"
#include "files/file/FileManager.h"
#include "files/path/Path.h"

#include <cstdint>

namespace TYG
{
    class BundleFile;
    class Filepack;
    class GlobalFileTable;
    struct FilesPosition;

    /// The engine's one registry of bundles and the lookup of packed files across them.
    ///
    /// Bundles are registered by short name ("bundle", "maps_ep2") with a priority; the
    /// registrations are counted. Streamed bundle files and their read-ahead rings belong
    /// to one thread each: every thread that looks files up opens its own bundle file per
    /// bundle (memory-mode bundle files are shared). A bundle file is deleted only once no
    /// packed file reads through it.
    ///
    /// Lookup order: the patch (priority 4), the calling thread's open bundle files by
    /// priority, registered bundles this thread has not opened yet, then the global file
    /// table, which may name bundles that nobody registered.
    ///
    /// Locks: m_bundlesMutex (registrations, the open list and the global file table) or
    /// m_fileTableBundlesMutex first, never both; then the header store's or the position
    /// bases' mutex, under which nothing else is locked.
    class BundleManager : public TemplateSingleton<BundleManager>
    {
    public:
        static constexpr uint64_t kPositionBaseStep = 0x1F400000ull; // 500 MiB per bundle file

        /// One registered bundle.
        struct BundleInfo
        {
            int32_t refCount = 0;         // registrations still standing
            Path path;                    // the bundle file: name + "_" + platform + ".ipk"
            Path name;                    // the name as registered
            String8 tag;                  // empty when none
            uint32_t mode = FileManager::kBundleStreamed;
            FileManager::BundlePriority priority = FileManager::BundlePriority_0;
        };

        /// One open bundle file and the thread that reads through it.
        struct OpenBundleRef
        {
            BundleFile* file = nullptr;   // not owned by the record: the manager deletes it
            uint32_t threadId = 0;        // getCurrentThreadId() of the opener
        };

        /// Becomes the singleton and installs the bundle files' delete handler.
        BundleManager();
        /// Releases memory-mode bundles and every bundle file still open.
        virtual ~BundleManager();
        BundleManager(const BundleManager&) = delete;
        BundleManager& operator=(const BundleManager&) = delete;

        // Registration.
        /// A name already registered only gains a registration (mode, priority and tag are
        /// ignored). A new one needs its file on disk (else false) and stays registered even
        /// when that file does not open (true; later lookups try again). extra != 0 is
        /// handed to FileManager::onBundleRegistered with the bundle file path.
        bool registerBundle(const Path& name, uint32_t mode, FileManager::BundlePriority priority, const char* tag,
                            uint32_t extra);
        /// One registration less; the last one closes the bundle's files (at once, or when
        /// their last packed file closes). False when the name is not registered.
        /// Memory-mode bundles stay registered.
        bool unregisterBundle(const Path& name);
        /// One registration less for every bundle with this tag; null matches nothing.
        void unregisterBundlesByTag(const char* tag);
        bool isBundleRegistered(const Path& name);
        uint32_t getRegistredBundleCount();
        /// Opens a bundle file for the calling thread (listed in the open list when
        /// addToOpenList); null when it does not open.
        BundleFile* openBundle(const BundleInfo& info, bool addToOpenList);
        /// One registration less for bundles[index]; always true (an index out of range does nothing).
        bool unregisterBundleAt(uint32_t index);
        /// Gives the file's header reference back and deletes the file. No lock of its own.
        void deleteBundleFile(BundleFile* file);
        /// Closes the bundle files opened through the global file table (each at once, or
        /// when its last packed file closes). Called after each loading pass.
        void releaseFileTableBundles();
        void setDataVersion(uint32_t version);
        /// The data signature of the bundle file opened last; 0 at first.
        uint32_t getDataVersion();
        /// Appends "_", the platform name and ".ipk".
        static void getBundleFileName(Path& path);

        // Lookup.
        /// The calling thread's bundle file that holds the path, opened when needed; null
        /// when no bundle holds it. The file stays valid for this thread until its bundle's
        /// last unregistration or, for a file opened through the global file table, until
        /// releaseFileTableBundles.
        BundleFile* findBundleFile(const Path& path);
        /// Always opens a new bundle file of a registered bundle for the calling thread and
        /// lists it; null when the bundle is not registered or does not open.
        BundleFile* openRegisteredBundle(const Path& bundleFilePath);
        /// A packed file out of the file manager's caches, else out of the bundle that holds
        /// the path (inflated unless deferInflate); null when none. Close it with
        /// FileManager::closeFile. No lock is held while the file is read and inflated.
        Filepack* openFile(const Path& path, bool deferInflate);
        /// With a global file table the table alone decides; else any open bundle file of
        /// any thread that holds the path.
        bool fileExists(const Path& path);
        /// 0 when no bundle holds the path.
        uint32_t getFileSize(const Path& path);
        /// 0 when no bundle holds the path or it is stored plain.
        uint32_t getCompressedSize(const Path& path);
        /// 0 when no bundle holds the path.
        uint64_t getFileTime(const Path& path);
        /// Without a global file table: false, out untouched. Else out receives the table's
        /// bundle name for the path (empty when none) and the answer is whether it has one.
        bool getBundlePathFromFileTable(const Path& path, Path& out);
        /// Loads "secure_fat.gf" once; true when the table is loaded.
        bool loadGlobalFileTable();
        /// Merges a further table file into the loaded table; false without a loaded table.
        bool addGlobalFileTable(const Path& path);
        /// The path's base, handed out (one step above the last) on first request.
        uint64_t getPositionBase(const Path& bundleFilePath);
        /// 0 when the path has no base yet.
        uint64_t findPositionBase(const Path& bundleFilePath);
        /// Fills the record from the bundle that holds the path. False with position
        /// kNoPosition for a path in no bundle or a cooked sound bank ("bnk.ckd").
        bool getFilePosition(const Path& path, FilesPosition& record);
        /// Positions every record by its cookedPath, then sorts by global position (not
        /// stable); records of files in no bundle go after those of bundles.
        void sortFilesByPosition(vector<FilesPosition*>& records);

        // For shut-down, tools and tests.
        BundleHeaderStore& getHeaderStore() { return m_headers; }
        /// Null until loaded.
        GlobalFileTable* getGlobalFileTable() { return m_fileTable; }
        /// Open bundle files of registered bundles, all threads.
        uint32_t getOpenBundleCount();
        /// Open bundle files opened through the global file table, all threads.
        uint32_t getFileTableBundleCount();
        /// The registration count of the name; 0 when not registered.
        int32_t getRegistrationCount(const Path& name);

    private:
        /// The lookup; on success the mutex guarding the list that holds the file stays
        /// locked (held is set to it), so the file cannot be closed by another thread
        /// until the caller unlocks it. Null (nothing held) when no bundle holds the path.
        BundleFile* lookupLocked(const Path& path, Mutex*& held);
        BundleFile* findPatchFileLocked(const Path& path, Mutex*& held);
        BundleFile* findOpenFileLocked(const Path& path, Mutex*& held);
        BundleFile* findFileTableFileLocked(const Path& path, Mutex*& held);
        /// openBundle; with addToOpenList, success returns with m_bundlesMutex held.
        BundleFile* openBundleKeepLocked(const BundleInfo& info, bool addToOpenList);
        /// openRegisteredBundle, returning with m_bundlesMutex held on success.
        BundleFile* openRegisteredBundleLocked(const Path& bundleFilePath, Mutex*& held);
        /// With m_bundlesMutex held: index into m_bundles, or -1.
        int32_t findBundleIndexByName(const Path& name) const;
        /// With m_bundlesMutex held: closes or marks every open file of the bundle path.
        void closeOpenFilesOf(const Path& bundleFilePath);
        static void onBundleFileUnused(BundleFile* file);

        BundleHeaderStore m_headers;
        Mutex m_bundlesMutex;             // recursive; guards m_bundles, m_openBundles, m_fileTable, m_dataVersion
        Mutex m_positionBasesMutex;       // guards m_positionBases and m_lastPositionBase
        Mutex m_fileTableBundlesMutex;    // guards m_fileTableBundles
        vector<BundleInfo> m_bundles;     // in order of first registration
        vector<OpenBundleRef> m_openBundles;      // in order of opening
        vector<OpenBundleRef> m_fileTableBundles; // opened through the global file table
        uint32_t m_dataVersion = 0;
        GlobalFileTable* m_fileTable = nullptr;   // owned, memory id 70; null until loaded
        map<Path, uint64_t> m_positionBases;
        uint64_t m_lastPositionBase = 0;
    };
}
