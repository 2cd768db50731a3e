#include "files/dlc/DlcContent.h"

#include <cstring>

namespace TYG
{
    bool DlcContent::isPlainFileName(const char* name)
    {
        if (name == nullptr || name[0] == 0)
            return false;
        const size_t length = std::strlen(name);
        if (length > kMaxFileNameLength)
            return false;
        if (std::strstr(name, "..") != nullptr)
            return false;
        for (size_t i = 0; i < length; ++i)
        {
            const char c = name[i];
            const bool allowed = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
            if (!allowed)
                return false;
        }
        return true;
    }

    bool DlcContent::isMd5Text(const char* text)
    {
        if (text == nullptr || std::strlen(text) != kMd5TextLength)
            return false;
        for (uint32_t i = 0; i < kMd5TextLength; ++i)
        {
            const char c = text[i];
            const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
            if (!hex)
                return false;
        }
        return true;
    }

    bool DlcContent::isValid() const
    {
        return fileSize != 0 && fileName.capacity() != 0 && isPlainFileName(fileName.cStr()) && isMd5Text(md5.cStr());
    }
}
