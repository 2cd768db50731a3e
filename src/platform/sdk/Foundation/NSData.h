#pragma once

#include <optional>
#include <string>
#include <vector>

namespace TYG::Sdk
{
    /// Stand-in for reading an address's contents at once: nothing is fetched. Every request
    /// is recorded; it answers the response a test set for that exact address, else nothing.
    class NSData
    {
    public:
        static std::optional<std::string> dataWithContentsOfURL(const std::string& address);

        static std::vector<std::string> requestedURLs();
        static void setResponse(const std::string& address, const std::string& body);
        static void reset();
    };
}
