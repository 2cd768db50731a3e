#pragma once

#include "core/string/String8.h"

#include <cstdint>

namespace TYG
{
    /// One downloadable file of an episode, as its manifest lists it.
    class DlcContent
    {
    public:
        /// Longest accepted "file_name", in bytes.
        static constexpr uint32_t kMaxFileNameLength = 64;
        static constexpr uint32_t kMd5TextLength = 32;

        DlcContent() = default;
        DlcContent(const DlcContent& other) = default;
        DlcContent& operator=(const DlcContent& other) = default;

        /// A size above 0, a plain file name (isPlainFileName) and an MD5 of 32 hex digits:
        /// a record that cannot be checked once downloaded is no record.
        bool isValid() const;

        /// Non-empty, at most kMaxFileNameLength bytes, only 'a'-'z', '0'-'9', '.', '_', '-',
        /// and no "..": the name can only ever denote a file directly in the content folder.
        static bool isPlainFileName(const char* name);
        /// 32 hex digits, either case.
        static bool isMd5Text(const char* text);

        String8 fileName; // manifest "file_name": last part of the URL and name in the content folder
        uint32_t fileSize = 0;
        String8 md5;      // manifest "md5", hex
        int32_t episode = 0;
        int32_t downloadIndex = -1; // in the download service; -1 when none is known
        int32_t stallCount = 0;     // update passes that saw the download without progress
    };
}
