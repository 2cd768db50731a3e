#include "world/WaypointsManager.h"

namespace TYG
{
    WaypointsManager::WaypointsManager() = default;
    WaypointsManager::~WaypointsManager() = default;

    void WaypointsManager::registerWaypoint(ObjectRef actor, StringID id, const DepthRange& depthRange)
    {
        WaypointList* waypoints = nullptr;
        for (DepthRangeWaypoints& entry : m_depthRanges)
        {
            if (entry.m_depthRange == depthRange)
            {
                waypoints = &entry.m_waypoints;
                break;
            }
        }
        if (waypoints == nullptr)
        {
            DepthRangeWaypoints* entry = m_depthRanges.emplace_back();
            if (entry == nullptr)
                return;
            entry->m_depthRange = depthRange;
            waypoints = &entry->m_waypoints;
        }
        WaypointData waypoint;
        waypoint.m_actor = actor;
        waypoint.m_id = id;
        waypoints->push_back(waypoint);
    }

    void WaypointsManager::unregisterWaypoint(ObjectRef actor)
    {
        // Once per depth: an actor that moved between registrations may be listed under several.
        for (DepthRangeWaypoints& entry : m_depthRanges)
        {
            for (WaypointList::iterator it = entry.m_waypoints.begin(); it != entry.m_waypoints.end(); ++it)
            {
                if (it->m_actor == actor)
                {
                    entry.m_waypoints.erase(it);
                    break;
                }
            }
        }
    }
}
