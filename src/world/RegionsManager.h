#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/containers/SafeArray.h"
#include "core/object/ObjectRef.h"
#include "core/string/StringID.h"
#include "world/DepthRange.h"

#include <cstdint>

namespace TYG
{
    /// Lists the region polylines of the loaded level by depth. The registering objects (friezes,
    /// polyline components) add and remove their own polylines; AI code reads a depth's regions
    /// and resolves the references itself. No lock: main thread only.
    class RegionsManager
    {
    public:
        struct RegionData
        {
            ObjectRef m_polyline;   // invalid by default
            StringID m_regionType;  // invalid by default
        };
        using RegionList = SafeArray<RegionData, 8, MemoryId::ID_SAFE_ARRAY>;

        struct DepthRangeData
        {
            DepthRange m_depthRange;
            RegionList m_regions;  // registration order until a removal fills a gap with the last one
        };
        using DepthRangeList = vector<DepthRangeData, MemoryId::ID_VECTOR>;

        RegionsManager();
        ~RegionsManager();
        RegionsManager(const RegionsManager&) = delete;
        RegionsManager& operator=(const RegionsManager&) = delete;

        /// Appends the polyline to the entry of its depth, made on first use. A polyline added
        /// twice is listed twice.
        void addRegion(ObjectRef polyline, const StringID& regionType, const DepthRange& depthRange);
        /// Removes the first listing of the polyline in the whole manager; the last region of
        /// its depth takes its place. Depth entries stay, even when emptied.
        void removeFromDepthRanges(ObjectRef polyline);
        /// The regions of the depth's entry (possibly empty); null when the depth never had one.
        const RegionList* getRegions(const DepthRange& depthRange) const;
        RegionList* getRegions(const DepthRange& depthRange);

        /// In order of first registration.
        const DepthRangeList& getDepthRanges() const { return m_depthRanges; }

    private:
        DepthRangeList m_depthRanges;
    };
}
