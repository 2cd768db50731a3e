#pragma once

#include "render/GFXPrimitive.h"

#include <cstdint>

namespace TYG
{
    class AnimMeshScene;

    /// Draws a scene's patches of one more render pass: the owner files one per extra pass.
    class AnimMeshScenePass : public GFXPrimitive
    {
    public:
        /// The scene is not owned and must outlive the pass.
        AnimMeshScenePass(AnimMeshScene* scene, uint32_t renderPass);

        AnimMeshScene* getAnimMeshScene() const { return m_animMeshScene; }
        uint32_t getRenderPass() const { return m_renderPass; }

        void directDraw(RenderPassContext& context, GFXAdapter* adapter, float signedDistance, float depth,
                        float distance) override;

    private:
        AnimMeshScene* m_animMeshScene; // not owned
        uint32_t m_renderPass;
    };
}
