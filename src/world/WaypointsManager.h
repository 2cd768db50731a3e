#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/containers/List.h"
#include "core/object/ObjectRef.h"
#include "core/string/StringID.h"
#include "world/DepthRange.h"

#include <cstdint>

namespace TYG
{
    /// Lists the waypoint actors of the active part of the level by depth. Waypoint components
    /// register their actor on activation and unregister it on deactivation. No lock: main
    /// thread only.
    class WaypointsManager
    {
    public:
        struct WaypointData
        {
            ObjectRef m_actor;
            StringID m_id;  // the waypoint id of the component's template
        };
        using WaypointList = list<WaypointData>;

        struct DepthRangeWaypoints
        {
            DepthRange m_depthRange;
            WaypointList m_waypoints;  // registration order
        };
        using DepthRangeList = vector<DepthRangeWaypoints, MemoryId::ID_VECTOR>;

        WaypointsManager();
        ~WaypointsManager();
        WaypointsManager(const WaypointsManager&) = delete;
        WaypointsManager& operator=(const WaypointsManager&) = delete;

        /// Appends the actor to the list of its depth, made on first use. No check for an actor
        /// already listed.
        void registerWaypoint(ObjectRef actor, StringID id, const DepthRange& depthRange);
        /// Removes the first listing of the actor from every depth's list. Depth entries stay.
        void unregisterWaypoint(ObjectRef actor);

        /// In order of first registration.
        const DepthRangeList& getDepthRanges() const { return m_depthRanges; }

    private:
        DepthRangeList m_depthRanges;
    };
}
