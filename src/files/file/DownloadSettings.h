#pragma once

#include <cstdint>
#include <string>

namespace TYG
{
    /// Where content may be downloaded from and how long a stalled download waits. Read by the
    /// platform's download manager; set at start-up (or by a test) before the first download.
    struct DownloadSettings
    {
        /// Prefix ("http://host:port/...") that every http or https download must start with.
        /// Empty: nothing is requested from the network. file:// addresses are always allowed.
        std::string contentServerAddress;
        /// Seconds a direct download may wait for a connection or for data.
        uint32_t timeoutSeconds = 240;

        /// The process's one record. Main thread.
        static DownloadSettings& get()
        {
            static DownloadSettings settings;
            return settings;
        }

        /// True when the address may be fetched under these settings.
        bool isAddressAllowed(const std::string& address) const
        {
            if (address.rfind("file://", 0) == 0)
                return true;
            if (contentServerAddress.empty() || address.rfind(contentServerAddress, 0) != 0)
                return false;
            // "http://host" must not let "http://host.other.org/" or "http://host:81/" through.
            if (contentServerAddress.back() == '/' || address.size() == contentServerAddress.size())
                return true;
            const char next = address[contentServerAddress.size()];
            return next == '/' || next == '?';
        }
    };
}
