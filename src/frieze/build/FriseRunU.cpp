#include "frieze/Frise.h"

#include "frieze/FriseBuildTypes.h"
#include "frieze/config/FriseConfig.h"

namespace TYG
{
    float Frise::getRunUStart() { return 0.0f; }
    bool Frise::stretchRunsU(const EdgeList&, EdgeRunList&) { return false; }
    void Frise::stretchRunU(const FriseConfig&, EdgeList&, edgeRun&) {}
    void Frise::stretchRunsUOpen(EdgeList&, EdgeRunList&) {}
    void Frise::computeRunULengths(const FriseConfig&, EdgeList&, const edgeRun&) {}
    void Frise::computeEdgeULength(edgeFrieze&, const edgeFrieze*, const edgeFrieze*, float) const {}
    float Frise::getCornerULength(const FriseConfig&, const edgeRun&, const edgeFrieze&, const edgeFrieze&) const
    {
        return 0.0f;
    }
    float Frise::getArcCornerULength(const FriseConfig&, float, float, float, float) { return 0.0f; }
    void Frise::mergeEdgeRuns(EdgeRunList&) const {}
}
