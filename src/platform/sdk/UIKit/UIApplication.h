#pragma once

#include <string>
#include <vector>

namespace TYG::Sdk
{
    /// Stand-in for the shared application object's link handling: nothing is opened. It
    /// records every address asked for; tests say which schemes count as installed apps and
    /// which addresses are refused. Web addresses (http, https) open by default.
    class UIApplication
    {
    public:
        /// True when an app handles the address's scheme (or it is a web address).
        static bool canOpenURL(const std::string& address);
        /// Records the address; answers false for refused or unhandled addresses.
        static bool openURL(const std::string& address);

        static std::vector<std::string> openedURLs();
        /// Makes addresses starting with scheme (for example "fb://") openable.
        static void installApp(const std::string& scheme);
        /// Makes openURL answer false for this exact address.
        static void refuseURL(const std::string& address);
        static void reset();
    };
}
