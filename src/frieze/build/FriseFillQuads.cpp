#include "frieze/Frise.h"

#include "frieze/FriseBuildTypes.h"

namespace TYG
{
    void Frise::buildFillQuads(EdgeList&) {}
    float Frise::getFillOffset(const FriseConfig*, const edgeRun&) const { return 0.0f; }
}
