#pragma once

namespace TYG
{
    /// Keeps the waypoints placed in loaded scenes. Least form: none are kept.
    class WaypointsManager
    {
    public:
        WaypointsManager();
        ~WaypointsManager();
        WaypointsManager(const WaypointsManager&) = delete;
        WaypointsManager& operator=(const WaypointsManager&) = delete;
    };
}
