#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/math/Vec2d.h"
#include "render/GFXAdapter_shaderBuffer.h"

#include <cstdint>

namespace TYG
{
    class AnimMeshScene;
    class AnimPatchPoint;
    struct AnimPatchPointDyn;
    class GFXAdapter;
    class GFX_MATERIAL;
    class RenderPassContext;

    /// One draw call of patches: the constants of at most 16 patches that share a material and
    /// a render pass. Copied bitwise.
    struct AnimSingleDrawData
    {
        /// Left as constructed; the fill clears it when it opens the batch.
        GFXAdapter_shaderBuffer shaderBuffer;
        GFX_MATERIAL* material = nullptr; // the texture bank's, not owned; null: the batch is not drawn
        uint32_t renderPass = 0;
    };

    /// The patches of one animated scene packed into shader-constant batches, and their draw.
    /// The fill runs after the scene's depth list was sorted; every draw until the next fill
    /// draws the batches of one render pass. The lists keep their storage from fill to fill.
    class AnimDraw
    {
    public:
        /// Patches in one batch: buffer 0 holds 8 constants of each and 16 fill its 512 floats.
        static constexpr uint32_t kMaxPatchesPerBatch = 16;
        /// Scaled depths this close share a pass.
        static constexpr float kPassDepthEpsilon = 1e-5f;

        /// One corner of a patch: its bank point (uv and uv normal) and its posed point.
        struct Corner
        {
            const AnimPatchPoint* point = nullptr;
            const AnimPatchPointDyn* posed = nullptr;
        };
        /// The sixteen control points of a patch: edge A is 0..3, edge B 4..7, each end, handle,
        /// handle, end.
        struct ControlPoints
        {
            Vec2d position[8];
            Vec2d uv[8];
        };

        using DrawDataList = BaseSacVector<AnimSingleDrawData, MemoryId::ID_VECTOR>;
        using PassZList = BaseSacVector<float, MemoryId::ID_VECTOR>;

        AnimDraw() = default;
        AnimDraw(const AnimDraw&) = delete;
        AnimDraw& operator=(const AnimDraw&) = delete;

        /// Rebuilds the batches and the pass depths from the scene's sorted patch list.
        void fillDrawData(AnimMeshScene& scene);
        /// Draws the batches of the pass in the scene's anim info; the three values go to the
        /// primitive context's camera z. Always true.
        bool draw(AnimMeshScene& scene, RenderPassContext& context, GFXAdapter* adapter, float signedDistance,
                  float depth, float distance);

        /// Set around the draw into a texture: every material change also asks for the
        /// separate alpha blend, so the texture's alpha accumulates.
        void setSeparateAlphaAdd(bool add) { m_separateAlphaAdd = add; }
        bool getSeparateAlphaAdd() const { return m_separateAlphaAdd; }
        /// One depth offset per render pass when depth extraction is on; empty otherwise.
        const PassZList& getPassZList() const { return m_passZList; }
        const DrawDataList& getDrawDataList() const { return m_drawDataList; }

        /// Writes the patch of corners C0..C3 as patch number (its count) of the batch; false,
        /// nothing written, when the vertex format is 7 and its four corner alphas are all 0.
        static bool addPatch(const GFX_MATERIAL* material, AnimSingleDrawData& batch, const Corner (&corners)[4],
                             bool flip, bool alphaFormat);
        /// Edge A from C0 to C1, edge B from C2 to C3; flip negates the position handles only.
        static void computePatchControlPoints(const Corner (&corners)[4], bool flip, ControlPoints& out);
        /// Eight constants (x, y, u, v * ratio) into buffer 0 and the alpha vector into buffer
        /// 1, at their write positions; ratio is the X/Y ratio of the material's texture 0, or 1.
        static void writePatchConstants(const GFX_MATERIAL* material, AnimSingleDrawData& batch,
                                        const ControlPoints& points, const float (&alpha)[4]);

    private:
        // Opens a batch of the material and pass, its buffer cleared; null when memory ran out.
        AnimSingleDrawData* openBatch(GFX_MATERIAL* material, uint32_t renderPass);
        // The scissor rectangle of the anim info's box, clamped to the adapter's viewport.
        static void setScissor(AnimMeshScene& scene, GFXAdapter* adapter);

        DrawDataList m_drawDataList;
        PassZList m_passZList;
        bool m_separateAlphaAdd = false;
    };
}
