#pragma once

#include <cstdint>
#include <string>

namespace TYG::Sdk
{
    /// Stand-in for the platform's current-device object: the interface idiom and the
    /// identifier for the vendor, with setters for tests.
    class UIDevice
    {
    public:
        enum class Idiom : int32_t
        {
            Unspecified = -1,
            Phone = 0,
            Pad = 1,
            TV = 2,
        };

        /// False when the device does not answer its idiom (old systems). True by default.
        static bool respondsToInterfaceIdiom();
        /// Phone by default.
        static Idiom userInterfaceIdiom();
        /// Sets the idiom and makes the device answer it.
        static void setInterfaceIdiom(Idiom idiom);
        /// Makes the device give no idiom.
        static void setNoInterfaceIdiom();

        /// Upper-case UUID text. The host's machine id when it has one, else all zeros.
        static std::string identifierForVendor();
        /// Overrides it; an empty text goes back to the host's.
        static void setIdentifierForVendor(const std::string& identifier);

        /// The system version as the platform writes it ("17.0"); "17.0" unless a test sets one.
        static std::string systemVersion();
        /// An empty text goes back to the default.
        static void setSystemVersion(const std::string& version);

        /// Back to the host's answers.
        static void reset();
    };
}
