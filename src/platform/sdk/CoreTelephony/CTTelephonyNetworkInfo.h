#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace TYG::Sdk
{
    /// Stand-in for the platform's telephony network information: the cellular radio
    /// technology in use (the platform's technology names, e.g. "CTRadioAccessTechnologyLTE";
    /// empty for none) and its change notification. A host has no radio: none until a test
    /// sets one.
    class CTTelephonyNetworkInfo
    {
    public:
        using Observer = std::function<void()>;

        static std::string currentRadioAccessTechnology();

        /// The observer runs on the thread that changes the technology. Returns a token for
        /// removeObserver; never 0.
        static uint64_t addRadioAccessObserver(Observer observer);
        /// Once it returns, the observer is not running and will not run again.
        static void removeObserver(uint64_t token);

        /// Test control: sets the technology and, when it changed, notifies every observer
        /// on the calling thread.
        static void setCurrentRadioAccessTechnology(const std::string& technology);
    };
}
