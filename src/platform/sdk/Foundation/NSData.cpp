#include "platform/sdk/Foundation/NSData.h"

#include <map>
#include <mutex>

namespace TYG::Sdk
{
    namespace
    {
        std::mutex s_mutex;
        std::vector<std::string> s_requests;
        std::map<std::string, std::string> s_responses;
    }

    std::optional<std::string> NSData::dataWithContentsOfURL(const std::string& address)
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        s_requests.push_back(address);
        const auto found = s_responses.find(address);
        if (found == s_responses.end())
            return std::nullopt;
        return found->second;
    }

    std::vector<std::string> NSData::requestedURLs()
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        return s_requests;
    }

    void NSData::setResponse(const std::string& address, const std::string& body)
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        s_responses[address] = body;
    }

    void NSData::reset()
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        s_requests.clear();
        s_responses.clear();
    }
}
