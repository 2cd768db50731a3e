#include "animation/AnimMeshScenePass.h"

#include "animation/AnimMeshScene.h"

namespace TYG
{
    AnimMeshScenePass::AnimMeshScenePass(AnimMeshScene* scene, uint32_t renderPass)
        : GFXPrimitive(0), m_animMeshScene(scene), m_renderPass(renderPass)
    {
    }

    void AnimMeshScenePass::directDraw(RenderPassContext& context, GFXAdapter* adapter, float signedDistance,
                                       float depth, float distance)
    {
        if (m_animMeshScene == nullptr)
            return;
        m_animMeshScene->update2DMatrix(context);
        m_animMeshScene->getAnimInfo().m_renderPass = m_renderPass;
        m_animMeshScene->getDraw().draw(*m_animMeshScene, context, adapter, signedDistance, depth, distance);
    }
}
