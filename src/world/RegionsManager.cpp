#include "world/RegionsManager.h"

namespace TYG
{
    RegionsManager::RegionsManager() = default;
    RegionsManager::~RegionsManager() = default;

    void RegionsManager::addRegion(ObjectRef polyline, const StringID& regionType, const DepthRange& depthRange)
    {
        RegionList* regions = getRegions(depthRange);
        if (regions == nullptr)
        {
            DepthRangeData* entry = m_depthRanges.emplace_back();
            if (entry == nullptr)
                return;
            entry->m_depthRange = depthRange;
            regions = &entry->m_regions;
        }
        RegionData region;
        region.m_regionType = regionType;
        region.m_polyline = polyline;
        regions->push_back(region);
    }

    void RegionsManager::removeFromDepthRanges(ObjectRef polyline)
    {
        for (DepthRangeData& entry : m_depthRanges)
        {
            for (uint32_t i = 0; i < entry.m_regions.size(); ++i)
            {
                if (entry.m_regions[i].m_polyline == polyline)
                {
                    entry.m_regions.eraseNoOrder(i);
                    return;
                }
            }
        }
    }

    const RegionsManager::RegionList* RegionsManager::getRegions(const DepthRange& depthRange) const
    {
        for (const DepthRangeData& entry : m_depthRanges)
        {
            if (entry.m_depthRange == depthRange)
                return &entry.m_regions;
        }
        return nullptr;
    }

    RegionsManager::RegionList* RegionsManager::getRegions(const DepthRange& depthRange)
    {
        return const_cast<RegionList*>(static_cast<const RegionsManager*>(this)->getRegions(depthRange));
    }
}
