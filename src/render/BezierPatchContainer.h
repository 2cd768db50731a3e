#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/containers/SafeArray.h"
#include "core/memory/MemoryId.h"
#include "render/GFXAdapter_shaderBuffer.h"
#include "render/GFXPrimitive.h"

#include <cstdint>

namespace TYG
{
    class BezierPatchParams;
    class GFX_MATERIAL;
    class ObjectRef;
    class View;
    struct BezierPatchFadeParams;

    /// The patches of a Bezier strip packed as floats for the vertex shader, which places the
    /// vertices of a grid of cells on each patch: no vertex buffer is built for the strip.
    /// Owners clear it, add the frame's patches, then file it in the Z-lists.
    class BezierPatchContainer : public GFXPrimitive
    {
    public:
        /// Patches one shader buffer holds: 5 constants of buffer 0 and 2 of buffer 1 each.
        static constexpr uint32_t kPatchesPerBuffer = 24;
        /// Cells along that mean "each patch has its own segment count".
        static constexpr uint32_t kAdaptiveCellsAlong = 128;

        BezierPatchContainer();

        /// Sets the passes from the material (with the parameters' occlusion) unless it is null.
        /// Not owned; must outlive the draws.
        void setMaterial(const GFX_MATERIAL* material);
        const GFX_MATERIAL* getMaterial() const { return m_material; }
        /// Modes 1, 2, 4, 5, 6 and 7 set the cells across and along; any other changes nothing.
        void setTessellationMode(uint32_t mode);
        void setZ(float z) { m_z = z; }
        void setDepthOffset(float offset) { m_depthOffset = offset; }
        /// Swaps the texture axes of the strip.
        void setRotate(bool rotate) { m_rotate = rotate; }
        bool getRotate() const { return m_rotate; }

        /// Drops the patches, keeping the storage for the next frame.
        void clear();
        /// Gives back the shader buffers' storage.
        void freeBuffers();
        void onResourceLoaded() {}

        /// Packs one patch; opens a shader buffer every kPatchesPerBuffer patches. A patch that
        /// finds no room (no memory for a buffer) is dropped.
        void addPatch(const BezierPatchParams& params);
        /// The patch with its texture corners, and a faded part cut off either end when the fade
        /// ends ask for it; crossed fade ends draw the whole patch red.
        void addPatchWithFades(const BezierPatchFadeParams& fade);
        /// Files the container in the views' regular lists at depth z + depth offset.
        void addToZList(const vector<View*>& views, const ObjectRef& owner);

        void directDraw(RenderPassContext& context, GFXAdapter* adapter, float signedDistance, float depth,
                        float distance) override;

        uint32_t getCellsAcross() const { return m_cellsAcross; }
        uint32_t getCellsAlong() const { return m_cellsAlong; }
        uint32_t getPatchCount() const { return m_segmentCounts.size(); }
        /// Per patch in patch order; 0xFFFFFFFF where the patch has none.
        const SafeArray<uint32_t, 8, MemoryId::ID_SAFE_ARRAY>& getSegmentCounts() const { return m_segmentCounts; }
        uint32_t getShaderBufferCount() const { return static_cast<uint32_t>(m_shaderBuffers.size()); }
        /// i below getShaderBufferCount().
        const GFXAdapter_shaderBuffer& getShaderBuffer(uint32_t i) const { return m_shaderBuffers[i]; }

    private:
        uint32_t m_cellsAcross = 4;
        uint32_t m_cellsAlong = kAdaptiveCellsAlong;
        float m_z = 0.0f;
        const GFX_MATERIAL* m_material = nullptr;
        bool m_rotate = false;
        SafeArray<uint32_t, 8, MemoryId::ID_SAFE_ARRAY> m_segmentCounts;
        float m_depthOffset = 0.0f;
        BaseSacVector<GFXAdapter_shaderBuffer, MemoryId::ID_VECTOR> m_shaderBuffers;
    };
}
