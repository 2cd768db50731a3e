#pragma once

#include <string>

namespace TYG::Sdk
{
    /// Stand-in for the address and file-resource calls the download classes use.
    class NSURL
    {
    public:
        /// The last path component of an address: the path without query or fragment, trailing
        /// slashes dropped, percent escapes decoded. "" when the path is empty or "/".
        static std::string lastPathComponent(const std::string& address);

        /// True when a name may be used as a file name inside a folder: not empty, not "." or
        /// "..", no '/', '\\' or NUL. Download names come from outside and must not leave it.
        static bool isSafeFileName(const std::string& name);

        /// Marks an existing item as excluded from backup (this host has no backup: the mark is
        /// kept for the process). False with the reason in error when the item does not exist.
        static bool setExcludedFromBackup(const std::string& path, std::string& error);
        static bool isExcludedFromBackup(const std::string& path);
        /// Tests: forgets every mark.
        static void resetBackupMarks();
    };
}
