#include "frieze/Frise.h"

#include "core/math/Vec3d.h"
#include "frieze/FriseBuildTypes.h"
#include "frieze/FriseRecords.h"
#include "frieze/config/FriseConfig.h"

namespace TYG
{
    void Frise::buildRunStrip(const FriseConfig&, const EdgeList&, const edgeRun&, IndexList&, uint32_t, uint32_t,
                              uint32_t, uint32_t, float, uint16_t&, uint16_t&, Vec2d&, Vec2d&)
    {
    }

    void Frise::buildRunStripAnimated(const FriseConfig&, const EdgeList&, const edgeRun&, IndexList&, uint32_t,
                                      uint32_t, uint32_t, uint32_t, float, uint16_t&, uint16_t&, Vec2d&, Vec2d&)
    {
    }

    void Frise::addQuadIndices(IndexList&, uint16_t&, uint16_t&, bool) const {}
    void Frise::addQuadIndicesAnimated(IndexList&, uint16_t&, uint16_t&, bool) const {}
    void Frise::addQuad(IndexList&, const Vec2d[4], const Vec2d[4], const uint32_t[4], bool, const float*) {}
    void Frise::addQuadAnimated(const VertexAnim&, IndexList&, const Vec2d[4], const Vec2d[4], const uint32_t[4], bool,
                                const float*, bool, bool)
    {
    }
}
