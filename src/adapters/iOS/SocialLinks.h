#pragma once

namespace TYG
{
    class String8;

    /// Opening web addresses and the social apps' pages through the platform's application
    /// object. Main thread.
    class SocialLinks
    {
    public:
        static constexpr const char* kTwitterWebPrefix = "https://twitter.com/";
        static constexpr const char* kTwitterUserLink = "twitter://user?screen_name=";
        static constexpr const char* kFacebookAppLink = "fb://";
        static constexpr const char* kFacebookProfileLink = "fb://profile/";
        static constexpr const char* kFacebookGraphAddress = "https://graph.facebook.com/";

        /// A refused address is logged, not reported.
        static void openURL(const String8& address);
        /// The Twitter app's page of the user when the app is installed, else the address.
        static void openTwitterProfile(const String8& address);
        /// The Facebook app's page when the app is installed and the graph service knows the
        /// page, else the address. Blocks on the graph request.
        static void openFacebookPage(const String8& address);
        /// Opens the Facebook app; false when it is not installed.
        static bool openFacebookApp();
    };
}
