#pragma once

#include "core/math/AABB.h"
#include "render/GFXMaterial.h"
#include "render/Quad3DPrimImpostor.h"

#include <cstdint>

namespace TYG
{
    class RenderTarget;
    class View;

    /// What a scene drawn into a texture needs: the target, the impostor quad that shows it in
    /// the world with its material, and the part of the target drawn this frame. Owned by the
    /// scene.
    class RenderInTextureData
    {
    public:
        RenderInTextureData() = default;
        /// Releases the material's textures and the target.
        ~RenderInTextureData();
        RenderInTextureData(const RenderInTextureData&) = delete;
        RenderInTextureData& operator=(const RenderInTextureData&) = delete;

        /// Fits the quad to the part of it the view shows, in whole pixels, and sets the used
        /// size and the quad's UVs; false, everything unchanged, when the quad is wholly off screen.
        bool fitRenderInTexture(View& view);

        RenderTarget* m_renderTarget = nullptr; // owned
        Quad3DPrimImpostor m_quad;
        GFX_MATERIAL m_material; // texture 0 is the target
        uint32_t m_maxWidth = 0; // largest usable area of the target, in pixels
        uint32_t m_maxHeight = 0;
        uint32_t m_usedWidth = 0; // area drawn this frame, in pixels
        uint32_t m_usedHeight = 0;
        AABB m_box; // the scene's extent around the quad's centre, in world units
    };
}
