#include "render/Mesh3DPrim.h"

#include "render/GFXAdapter.h"
#include "render/PrimitiveContext.h"

namespace TYG
{
    void Mesh3DPrim::directDraw(RenderPassContext& context, GFXAdapter* adapter, float signedDistance, float depth,
                                float distance)
    {
        PrimitiveContext primitiveContext(&context, &getCommonParam(), signedDistance, depth, distance);
        if (!m_boneMatrices.empty())
            adapter->setShaderBonesMatrices(m_boneMatrices.data(), static_cast<uint32_t>(m_boneMatrices.size()));
        // The context keeps this primitive's parameters; the colours are the mesh's own.
        adapter->setPrimitiveParamColors(m_mesh.getCommonParam(), context);
        adapter->drawMesh(primitiveContext, m_mesh);
    }
}
