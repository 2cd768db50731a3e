#include "frieze/Frise.h"

#include "frieze/FriseBuildTypes.h"

namespace TYG
{
    void Frise::buildFrieze_Caps(EdgeList&, EdgeRunList&, float) {}
    void Frise::buildFrieze_CapsHalf(EdgeList&, EdgeRunList&) {}
    float Frise::getCapWidth(float) const { return 0.0f; }
    void Frise::cutCapEnds(EdgeList&, float, float) {}
    bool Frise::buildEdgeRuns_Caps(EdgeList&, EdgeRunList&) { return false; }
    void Frise::getCapUVs_Quarter(Vec2d&, Vec2d&) const {}
    void Frise::getCapUVs_Half(Vec2d&, Vec2d&) const {}
    void Frise::buildMesh_Caps(EdgeList&, EdgeRunList&, const Vec2d&, const Vec2d&, float) {}
}
