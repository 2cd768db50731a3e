#include "platform/sdk/Foundation/NSURL.h"

#include <filesystem>
#include <mutex>
#include <set>
#include <system_error>

namespace TYG::Sdk
{
    namespace
    {
        std::mutex s_marksMutex;
        std::set<std::string> s_excluded; // absolute, normalised paths

        int hexValue(char c)
        {
            if (c >= '0' && c <= '9')
                return c - '0';
            if (c >= 'a' && c <= 'f')
                return c - 'a' + 10;
            if (c >= 'A' && c <= 'F')
                return c - 'A' + 10;
            return -1;
        }

        std::string normalised(const std::string& path)
        {
            std::error_code error;
            const std::filesystem::path absolute = std::filesystem::absolute(path, error);
            return (error ? std::filesystem::path(path) : absolute).lexically_normal().string();
        }
    }

    std::string NSURL::lastPathComponent(const std::string& address)
    {
        size_t start = 0;
        const size_t scheme = address.find("://");
        if (scheme != std::string::npos)
        {
            // The authority ends at the first '/', '?' or '#' after the scheme.
            start = address.find_first_of("/?#", scheme + 3);
            if (start == std::string::npos || address[start] != '/')
                return std::string();
        }
        size_t end = address.find_first_of("?#", start);
        if (end == std::string::npos)
            end = address.size();
        while (end > start && address[end - 1] == '/')
            --end;
        const size_t slash = address.rfind('/', end == 0 ? 0 : end - 1);
        const size_t from = (slash == std::string::npos || slash < start) ? start : slash + 1;
        std::string name;
        for (size_t i = from; i < end; ++i)
        {
            if (address[i] == '%' && i + 2 < end)
            {
                const int high = hexValue(address[i + 1]);
                const int low = hexValue(address[i + 2]);
                if (high >= 0 && low >= 0)
                {
                    name.push_back(static_cast<char>(high * 16 + low));
                    i += 2;
                    continue;
                }
            }
            name.push_back(address[i]);
        }
        return name;
    }

    bool NSURL::isSafeFileName(const std::string& name)
    {
        if (name.empty() || name == "." || name == "..")
            return false;
        return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
    }

    bool NSURL::setExcludedFromBackup(const std::string& path, std::string& error)
    {
        std::error_code code;
        if (!std::filesystem::exists(path, code))
        {
            error = "The file doesn't exist.";
            return false;
        }
        std::lock_guard<std::mutex> lock(s_marksMutex);
        s_excluded.insert(normalised(path));
        return true;
    }

    bool NSURL::isExcludedFromBackup(const std::string& path)
    {
        std::lock_guard<std::mutex> lock(s_marksMutex);
        return s_excluded.count(normalised(path)) != 0;
    }

    void NSURL::resetBackupMarks()
    {
        std::lock_guard<std::mutex> lock(s_marksMutex);
        s_excluded.clear();
    }
}
