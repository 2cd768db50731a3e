#include "core/math/AABB.h"
#include "frieze/Frise.h"
#include "frieze/FriseRecords.h"
#include "frieze/config/FriseConfig.h"
#include "render/TYG_Mesh.h"

namespace TYG
{
    void Frise::pruneIndexLists(IndexListVector&) {}

    uint32_t Frise::setupMeshElement(TYG_Mesh&, const FriseTextureConfig&, uint32_t) const
    {
        return TYG_Mesh::kInvalidIndex;
    }

    void Frise::growAnimBounds(AABB&) const {}
}
