#include "frieze/Frise.h"

#include "frieze/FriseBuildTypes.h"
#include "frieze/config/FriseConfig.h"

namespace TYG
{
    void Frise::buildFrieze_SingleStrip(EdgeList&, EdgeRunList&) {}
    bool Frise::buildEdgeRuns_SingleStrip(const EdgeList&, EdgeRunList&) const { return false; }
    void Frise::buildMesh_SingleStrip(const EdgeList&, const EdgeRunList&) {}
}
