#include "frieze/Frise.h"
#include "frieze/FriseBuildTypes.h"
#include "frieze/config/FriseConfig.h"

namespace TYG
{
    void Frise::buildEdgeCorners(EdgeList&, bool) {}
    bool Frise::computeEdgeCorner(const FriseConfig*, edgeFrieze&, edgeFrieze&, float&, float) const { return false; }
    bool Frise::computeVisibleRange(edgeFrieze&, edgeFrieze&, float) const { return false; }
    void Frise::collapseEdge(EdgeList&, uint32_t, uint32_t) {}
    void Frise::compactEdgeList(const FriseConfig*, EdgeList&) {}
    void Frise::finishEdgeList(const FriseConfig*, EdgeList&) {}
    bool Frise::useLongMinimumLength(EdgeList&, uint32_t, uint32_t) { return false; }
    bool Frise::insertMethodCorner(EdgeList&, uint32_t, uint32_t) { return false; }
    bool Frise::dispatchZoneHook(ZoneHook, uint32_t, EdgeList&, const FriseConfig*, uint32_t, uint32_t, int32_t)
    {
        return false;
    }
    void Frise::updateVisibleLength(edgeFrieze&) {}
    bool Frise::isEdgeTooShort(const EdgeList&, const edgeFrieze&, const edgeFrieze&, int32_t, float) const { return false; }
    float Frise::getMinimumLength(const FriseConfig*, EdgeList&, uint32_t, uint32_t) { return 0.0f; }
    void Frise::buildDegenerateLoop(const FriseConfig*, EdgeList&) {}
}
