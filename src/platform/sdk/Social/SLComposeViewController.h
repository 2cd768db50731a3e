#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace TYG::Sdk
{
    inline constexpr const char* kSLServiceTypeTwitter = "com.apple.social.twitter";

    /// Stand-in for the social composer: presenting one records it; a test finishes it with
    /// the result of its choice (0 cancelled, 1 done, others as the system may send).
    class SLComposeViewController
    {
    public:
        enum Result : int64_t
        {
            kCancelled = 0,
            kDone = 1,
        };

        static bool isAvailableForServiceType(const std::string& service);
        static void setAvailable(const std::string& service, bool available);

        explicit SLComposeViewController(const std::string& service) : m_service(service) {}

        void setInitialText(const std::string& text) { m_text = text; }
        void addURL(const std::string& url) { m_urls.push_back(url); }
        void addImage(const std::string& imageName) { m_images.push_back(imageName); }
        void setCompletionHandler(std::function<void(int64_t result)> handler) { m_handler = std::move(handler); }

        /// Records the composer as shown (copied) until finished.
        static void present(const SLComposeViewController& composer, bool animated);

        struct Presented
        {
            std::string service;
            std::string text;
            std::vector<std::string> urls;
            std::vector<std::string> images;
        };
        static std::vector<Presented> presented();
        /// Runs the newest unfinished composer's completion with the result; false when none.
        static bool finish(int64_t result);
        static void reset();

    private:
        std::string m_service;
        std::string m_text;
        std::vector<std::string> m_urls;
        std::vector<std::string> m_images;
        std::function<void(int64_t)> m_handler;
    };
}
