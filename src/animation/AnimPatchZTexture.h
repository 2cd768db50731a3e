#pragma once

namespace TYG
{
    class AnimPatch;
    class GFX_MATERIAL;

    /// One patch collected from a template switch with the material that draws it; one entry of
    /// the patch depth list.
    struct AnimPatchZTexture
    {
        AnimPatchZTexture() = default;
        AnimPatchZTexture(const AnimPatch* p, GFX_MATERIAL* m) : patch(p), material(m) {}

        const AnimPatch* patch = nullptr;
        GFX_MATERIAL* material = nullptr; // the texture bank's, not owned
        float z = 0.0f;                   // recomputed each frame
    };
}
