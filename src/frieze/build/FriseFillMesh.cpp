#include "frieze/Frise.h"
#include "frieze/FriseBuildTypes.h"
#include "frieze/FriseRecords.h"
#include "frieze/config/FriseConfig.h"

namespace TYG
{
    void Frise::buildFillMesh(const EdgeList&, const EdgeRunList&) {}

    void Frise::buildFillOutline(const FriseConfig&, PointArray&, const EdgeList&, const EdgeRunList&) const {}

    void Frise::simplifyFillOutline(const FriseConfig&, const PointArray&, PointArray&) {}

    void Frise::buildFillTriangles(const FriseConfig&, const PointArray&, IndexList&) {}

    Frise::FillUvTransform Frise::getFillUvTransform(const FriseConfig&) { return FillUvTransform(); }

    Vec2d Frise::computeFillUv(const FillUvTransform&, const Vec2d& point) const { return point; }
}
