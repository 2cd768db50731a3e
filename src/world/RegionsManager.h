#pragma once

namespace TYG
{
    /// Keeps the gameplay regions placed in loaded scenes. Least form: none are kept.
    class RegionsManager
    {
    public:
        RegionsManager();
        ~RegionsManager();
        RegionsManager(const RegionsManager&) = delete;
        RegionsManager& operator=(const RegionsManager&) = delete;
    };
}
