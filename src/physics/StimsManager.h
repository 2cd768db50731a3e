#pragma once

namespace TYG
{
    /// Pools the hit stimuli that the physics layer sweeps through the world. Least form: no
    /// pools yet, so nothing is requested or delivered.
    class StimsManager
    {
    public:
        StimsManager();
        ~StimsManager();
        StimsManager(const StimsManager&) = delete;
        StimsManager& operator=(const StimsManager&) = delete;
    };
}
