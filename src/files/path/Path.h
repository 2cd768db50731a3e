#pragma once

#include "core/string/String8.h"
#include "core/string/StringID.h"
#include "files/Fwd.h"

#include <cstdint>

namespace TYG
{
    class ArchiveMemory;

    /// Flag bits of a path. 4, 8, 16, 32 and 64 are recomputed by every text assignment;
    /// the others come from the caller.
    enum PathFlag : uint32_t
    {
        PathFlag_Absolute = 1,  // not under the data root: the text is the disk path
        PathFlag_TooLong = 4,   // the text had 256 characters or more and was cut to 255
        PathFlag_NameCut = 8,   // the file name reached 64 characters; longer ones are cut to 64
        PathFlag_NonAscii = 16, // a byte of 0x80 or above
        PathFlag_HasSpace = 32,
        PathFlag_Cleared = 64,  // cleared by every text assignment; nothing else reads it
    };

    /// Name of a data file or folder. The file name lives inline; the directory text
    /// is shared through the global path dictionary. Every text is normalised on the
    /// way in (lower case, '/', collapsed separators, parent steps), so two spellings
    /// of one file give equal paths and equal ids. Copy freely; not thread-safe as
    /// one object (the id cache is written without a lock).
    class Path
    {
    public:
        static constexpr uint32_t kMaxNameLength = 64;
        static constexpr uint32_t kNameBytes = 72;
        static constexpr uint32_t kCopiedNameBytes = kMaxNameLength + 1;
        static constexpr uint32_t kMaxTextLength = 255;
        static constexpr uint32_t kTextBufferSize = kMaxTextLength + 1;

        /// Returned by operations that have no path to give.
        static const Path EmptyPath;

        constexpr Path() : m_name{}, m_entry(nullptr), m_id(), m_flags(0) {}
        Path(const char* text, unsigned int flags = 0);
        Path(const String8& text, unsigned int flags = 0);
        Path(const Path& other);
        Path& operator=(const Path& other);
        ~Path();

        void clear();
        void setString(const String8& text, uint32_t flags = 0);

        /// No entry, no name and no flags: a path carrying only flags is not empty.
        bool isEmpty() const;
        bool isDirectory() const { return m_name[0] == 0; }
        /// The file name with its extension, without the directory.
        const char* getBasename() const { return m_name; }
        /// The interned directory text ending with '/', or "" without a directory.
        const char* getDirectoryString() const;
        const MapEntry* getEntry() const { return m_entry; }
        /// Directory then name into a caller buffer of kTextBufferSize bytes, cut at 255 characters.
        void getString(char* buffer) const;
        void getString(String8& text) const;
        /// The id of the full text, computed on first call after each change; invalid for an empty path.
        StringID getStringID() const;
        uint32_t getDirectoryDepth() const;
        /// The full text, cut to the length of the prefix's full text, equals the prefix's.
        bool startsWith(const Path& prefix) const;

        uint32_t getFlags() const { return m_flags; }
        void setFlag(uint32_t bits, bool on);
        /// True when any of the bits is set.
        bool isFlagSet(uint32_t bits) const { return (m_flags & bits) != 0; }
        bool checkFlags() const { return true; }

        /// Same directory entry and same name.
        bool operator==(const Path& other) const;
        bool operator!=(const Path& other) const { return !(*this == other); }
        /// Directory entry first (by address: fixed for the run, not alphabetical), then the name.
        bool operator<(const Path& other) const;

        /// Replaces the file name (A-Z lower-cased, cut to 64); the directory stays.
        Path& operator+=(const String8& name);
        Path operator+(const String8& name) const;
        /// A copy without the file name.
        Path getDirectory() const;
        /// Replaces what follows the name's last '.'; an empty extension removes it.
        void setExtension(const String8& extension);
        Path changeExtension(const String8& extension) const;
        /// Re-assigns the full text followed by the given text, with the current flags.
        void append(const String8& text);
        void append(const Path& other);
        Path appended(const String8& text) const;
        Path appended(const Path& other) const;
        /// The whole text becomes the directory part; flags become 0.
        void makeDirectory();

        /// Directory length and bytes, name length and bytes, id, flags. Reading takes the
        /// bytes as already normalised and the id and flags as stored.
        void serialize(ArchiveMemory& archive);
        /// What a read of the archive form stores: directory and name as already normalised
        /// (name at most kMaxNameLength characters), id and flags as given.
        void assignStored(const char* directory, const char* name, uint32_t id, uint32_t flags);

    private:
        /// Caller passes a cleared path whose flags hold the caller's bits.
        void assignText(const char* text, uint32_t length);
        void releaseEntry();
        void setNameLower(const char* text, uint32_t length);

        char m_name[kNameBytes];    // zero-terminated, at most 64 characters; empty for a folder
        MapEntry* m_entry;          // interned directory, one reference counted; null without a directory
        mutable StringID m_id;      // cache of the full text's id; invalid until computed
        uint32_t m_flags;
    };

    /// One pass over text (at most 255 characters): lower case, '\' to '/', repeated '/'
    /// collapsed, ".." steps back one folder unless the text begins with "..". Fills directory
    /// (kTextBufferSize bytes, ends with '/' or is empty) and name (at least kCopiedNameBytes);
    /// answers true when the name reached 64 characters.
    bool normalizePath(const char* text, char* directory, char* name);

    /// The text before its last '.'; the whole text without one. No normalisation.
    String8 getFilenameWithoutExtension(const char* text);
    /// The text after its last '.'; empty without one. No normalisation.
    String8 getFileExtension(const char* text);
}
