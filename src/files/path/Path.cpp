#include "files/path/Path.h"

#include "core/serialize/ArchiveMemory.h"
#include "files/path/PathDictionary.h"

#include <cstring>
#include <functional>

namespace TYG
{
    constinit const Path Path::EmptyPath;

    namespace
    {
        constexpr uint32_t kRecomputedFlags = PathFlag_TooLong | PathFlag_NameCut | PathFlag_NonAscii | PathFlag_HasSpace | PathFlag_Cleared;

        char toLowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c; }

        // Appends text to buffer[length..] without passing kMaxTextLength characters.
        uint32_t appendCapped(char* buffer, uint32_t length, const char* text)
        {
            while (*text != 0 && length < Path::kMaxTextLength)
                buffer[length++] = *text++;
            buffer[length] = 0;
            return length;
        }

        // Reads a length-prefixed text body of a stored path into buffer (capacity + 1 bytes).
        // False when the stream is malformed: the text does not fit the stream or the field.
        bool readStoredText(ArchiveMemory& archive, uint32_t length, char* buffer, uint32_t capacity)
        {
            buffer[0] = 0;
            if (length > archive.getRemaining())
            {
                archive.setError();
                return false;
            }
            const uint32_t take = length < capacity ? length : capacity;
            archive.serializeBlock8(buffer, take);
            buffer[take] = 0;
            if (take < length)
            {
                // Too long for a path: skip the rest so the position still follows the stated length.
                archive.seek(archive.getSeekPos() + (length - take));
                archive.setError();
                return false;
            }
            return true;
        }
    }

    bool normalizePath(const char* text, char* directory, char* name)
    {
        char out[Path::kTextBufferSize];
        // A text that starts with ".." climbs above its own root: its dots are kept as written.
        const bool parentSteps = !(text[0] == '.' && text[1] == '.');
        uint32_t write = 0;
        char last = 0;
        for (uint32_t read = 0;; ++read)
        {
            char c = text[read];
            if (c == '\\')
                c = '/';
            else
                c = toLowerAscii(c);
            if (c == '/' && last == '/')
                continue;
            if (c == '.' && last == '.' && parentSteps)
            {
                // Back over the first dot and the folder name to the '/' before it; the next
                // character overwrites that '/'. last stays '.', so that character is always written.
                write = write >= 3 ? write - 3 : 0;
                while (write > 0 && out[write] != '/')
                    --write;
                continue;
            }
            if (write == Path::kMaxTextLength)
                c = 0;
            out[write++] = c;
            last = c;
            if (c == 0)
                break;
        }

        const char* slash = std::strrchr(out, '/');
        const uint32_t directoryLength = slash != nullptr ? static_cast<uint32_t>(slash - out) + 1 : 0;
        std::memcpy(directory, out, directoryLength);
        directory[directoryLength] = 0;

        // Leading spaces stay; the name ends at the first space after a non-space character,
        // that space included.
        uint32_t length = 0;
        bool seenNonSpace = false;
        for (const char* c = out + directoryLength; *c != 0 && length < Path::kMaxNameLength; ++c)
        {
            name[length++] = *c;
            if (*c != ' ')
                seenNonSpace = true;
            else if (seenNonSpace)
                break;
        }
        if (!seenNonSpace)
            length = 0;
        name[length] = 0;
        return length == Path::kMaxNameLength;
    }

    String8 getFilenameWithoutExtension(const char* text)
    {
        if (text == nullptr)
            return String8();
        const char* dot = std::strrchr(text, '.');
        if (dot == nullptr)
            return String8(text);
        return String8(text, static_cast<uint32_t>(dot - text));
    }

    String8 getFileExtension(const char* text)
    {
        if (text == nullptr)
            return String8();
        const char* dot = std::strrchr(text, '.');
        if (dot == nullptr)
            return String8();
        return String8(dot + 1);
    }

    Path::Path(const char* text, unsigned int flags) : Path()
    {
        m_flags = flags;
        if (text != nullptr && text[0] != 0)
            assignText(text, static_cast<uint32_t>(std::strlen(text)));
    }

    Path::Path(const String8& text, unsigned int flags) : Path()
    {
        m_flags = flags;
        if (!text.isEmpty())
            assignText(text.cStr(), text.getLen());
    }

    Path::Path(const Path& other) : m_entry(other.m_entry), m_id(other.m_id), m_flags(other.m_flags)
    {
        std::memcpy(m_name, other.m_name, kCopiedNameBytes);
        if (m_entry != nullptr)
        {
            if (PathDictionary* dictionary = PathDictionary::get())
                dictionary->referenceEntry(m_entry);
        }
    }

    Path& Path::operator=(const Path& other)
    {
        if (this == &other)
            return *this;
        releaseEntry();
        std::memcpy(m_name, other.m_name, kCopiedNameBytes);
        m_entry = other.m_entry;
        m_id = other.m_id;
        m_flags = other.m_flags;
        if (m_entry != nullptr)
        {
            if (PathDictionary* dictionary = PathDictionary::get())
                dictionary->referenceEntry(m_entry);
        }
        return *this;
    }

    Path::~Path()
    {
        releaseEntry();
        m_id.invalidate();
    }

    void Path::releaseEntry()
    {
        if (m_entry != nullptr)
        {
            if (PathDictionary* dictionary = PathDictionary::get())
                dictionary->releaseEntry(m_entry);
        }
        m_entry = nullptr;
    }

    void Path::clear()
    {
        releaseEntry();
        m_id.invalidate();
        m_name[0] = 0;
        m_flags = 0;
    }

    void Path::setString(const String8& text, uint32_t flags)
    {
        clear();
        m_flags = flags;
        if (!text.isEmpty())
            assignText(text.cStr(), text.getLen());
    }

    void Path::assignText(const char* text, uint32_t length)
    {
        uint32_t flags = m_flags & ~kRecomputedFlags;
        if (length >= kTextBufferSize)
            flags |= PathFlag_TooLong;
        if (length > kMaxTextLength)
            length = kMaxTextLength;

        char work[kTextBufferSize];
        std::memcpy(work, text, length);
        work[length] = 0;
        for (uint32_t i = 0; i < length; ++i)
        {
            if (work[i] == ' ')
                flags |= PathFlag_HasSpace;
            else if (static_cast<unsigned char>(work[i]) >= 0x80)
                flags |= PathFlag_NonAscii;
        }

        char directory[kTextBufferSize];
        char name[kCopiedNameBytes];
        if (normalizePath(work, directory, name))
            flags |= PathFlag_NameCut;
        std::memcpy(m_name, name, kCopiedNameBytes);

        PathDictionary* dictionary = PathDictionary::get();
        m_entry = (directory[0] != 0 && dictionary != nullptr) ? dictionary->fetchStringEntry(directory) : nullptr;
        m_flags = flags;
    }

    bool Path::isEmpty() const
    {
        return m_entry == nullptr && m_name[0] == 0 && m_flags == 0;
    }

    const char* Path::getDirectoryString() const
    {
        // An entry's text is written once, under the dictionary's lock, before any path holds it.
        return m_entry != nullptr ? m_entry->text.cStr() : "";
    }

    void Path::getString(char* buffer) const
    {
        const uint32_t length = appendCapped(buffer, 0, getDirectoryString());
        appendCapped(buffer, length, m_name);
    }

    void Path::getString(String8& text) const
    {
        char buffer[kTextBufferSize];
        getString(buffer);
        text = buffer;
    }

    StringID Path::getStringID() const
    {
        if (!m_id.isValid() && !isEmpty())
        {
            char buffer[kTextBufferSize];
            getString(buffer);
            m_id = StringID(buffer);
        }
        return m_id;
    }

    uint32_t Path::getDirectoryDepth() const
    {
        uint32_t depth = 0;
        for (const char* c = getDirectoryString(); *c != 0; ++c)
            depth += *c == '/' ? 1u : 0u;
        return depth;
    }

    bool Path::startsWith(const Path& prefix) const
    {
        char mine[kTextBufferSize];
        char theirs[kTextBufferSize];
        getString(mine);
        prefix.getString(theirs);
        const size_t length = std::strlen(theirs);
        return std::strlen(mine) >= length && std::memcmp(mine, theirs, length) == 0;
    }

    void Path::setFlag(uint32_t bits, bool on)
    {
        if (on)
            m_flags |= bits;
        else
            m_flags &= ~bits;
    }

    bool Path::operator==(const Path& other) const
    {
        return m_entry == other.m_entry && std::strcmp(m_name, other.m_name) == 0;
    }

    bool Path::operator<(const Path& other) const
    {
        if (m_entry == other.m_entry)
            return std::strcmp(m_name, other.m_name) < 0;
        return std::less<const MapEntry*>()(m_entry, other.m_entry);
    }

    void Path::setNameLower(const char* text, uint32_t length)
    {
        if (length > kMaxNameLength)
            length = kMaxNameLength;
        uint32_t i = 0;
        for (; i < length && text[i] != 0; ++i)
            m_name[i] = toLowerAscii(text[i]);
        m_name[i] = 0;
    }

    Path& Path::operator+=(const String8& name)
    {
        setNameLower(name.cStr(), name.getLen());
        m_id.invalidate();
        return *this;
    }

    Path Path::operator+(const String8& name) const
    {
        Path result(*this);
        result += name;
        return result;
    }

    Path Path::getDirectory() const
    {
        Path result(*this);
        result.m_name[0] = 0;
        result.m_id.invalidate();
        return result;
    }

    void Path::setExtension(const String8& extension)
    {
        const char* ext = extension.cStr();
        if (*ext == '.')
            ++ext;
        const uint32_t extensionLength = static_cast<uint32_t>(std::strlen(ext));

        if (char* dot = std::strrchr(m_name, '.'))
            *dot = 0;
        const uint32_t nameLength = static_cast<uint32_t>(std::strlen(m_name));
        if (extensionLength > 0 && nameLength + 1 + extensionLength <= kMaxNameLength)
        {
            m_name[nameLength] = '.';
            for (uint32_t i = 0; i <= extensionLength; ++i)
                m_name[nameLength + 1 + i] = toLowerAscii(ext[i]);
        }
        m_id.invalidate();
    }

    Path Path::changeExtension(const String8& extension) const
    {
        Path result(*this);
        result.setExtension(extension);
        return result;
    }

    void Path::append(const String8& text)
    {
        String8 full;
        getString(full);
        full += text;
        setString(full, m_flags);
    }

    void Path::append(const Path& other)
    {
        String8 tail;
        other.getString(tail);
        append(tail);
    }

    Path Path::appended(const String8& text) const
    {
        Path result(*this);
        result.append(text);
        return result;
    }

    Path Path::appended(const Path& other) const
    {
        Path result(*this);
        result.append(other);
        return result;
    }

    void Path::makeDirectory()
    {
        String8 full;
        getString(full);
        full += "/";
        setString(full, 0);
    }

    void Path::serialize(ArchiveMemory& archive)
    {
        if (!archive.isReading())
        {
            uint32_t directoryLength = m_entry != nullptr ? m_entry->text.getLen() : 0u;
            archive.serialize(directoryLength);
            if (directoryLength > 0)
                archive.serializeBlock8(m_entry->text.getBufferForWrite(), directoryLength);
            uint32_t nameLength = static_cast<uint32_t>(std::strlen(m_name));
            archive.serialize(nameLength);
            archive.serializeBlock8(m_name, nameLength);
            uint32_t id = getStringID().GetValue();
            archive.serialize(id);
            archive.serialize(m_flags);
            return;
        }

        releaseEntry();
        m_id.invalidate();
        char directory[kTextBufferSize];
        char name[kCopiedNameBytes] = {};
        uint32_t length = 0;
        archive.serialize(length);
        readStoredText(archive, length, directory, kMaxTextLength);
        archive.serialize(length);
        readStoredText(archive, length, name, kMaxNameLength);
        uint32_t id = 0;
        uint32_t flags = 0;
        archive.serialize(id);
        archive.serialize(flags);
        if (archive.hasError())
        {
            // Cut or missing bytes: the load fails, and the path holds nothing half-read.
            clear();
            return;
        }
        std::memcpy(m_name, name, kCopiedNameBytes);
        PathDictionary* dictionary = PathDictionary::get();
        m_entry = dictionary != nullptr ? dictionary->fetchStringEntry(directory) : nullptr;
        m_id = StringID(id);
        m_flags = flags;
    }

    void Path::assignStored(const char* directory, const char* name, uint32_t id, uint32_t flags)
    {
        releaseEntry();
        m_id.invalidate();
        const size_t nameLength = strnlen(name, kMaxNameLength);
        std::memcpy(m_name, name, nameLength);
        std::memset(m_name + nameLength, 0, kCopiedNameBytes - nameLength);
        PathDictionary* dictionary = PathDictionary::get();
        m_entry = dictionary != nullptr ? dictionary->fetchStringEntry(directory) : nullptr;
        m_id = StringID(id);
        m_flags = flags;
    }
}
