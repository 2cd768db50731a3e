#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/string/String8.h"
#include "core/thread/Mutex.h"
#include "files/file/FileManager_TYG.h"

namespace TYG
{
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

    private:
        /// The host text of a path inside the library cache folder, with the folder's own
        /// case restored; false when the path does not lie in it.
        static bool getDlcDiskText(const Path& path, String8& diskText);

        Mutex m_rememberedMutex; // the "Dlc Manager" thread and the main thread both ask
        vector<String8> m_rememberedFiles; // only grows
    };
}
