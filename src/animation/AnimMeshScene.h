#pragma once

#include "animation/AnimDraw.h"
#include "animation/AnimInfo.h"
#include "animation/AnimPatchZList.h"
#include "core/containers/SafeArray.h"
#include "render/GFXPrimitive.h"

#include <cstdint>

namespace TYG
{
    class GFXAdapter;
    class RenderPassContext;
    class TYG_Mesh;
    class RenderInTextureData;

    /// The render primitive of one animated 2D skeleton instance: its meshes (the draws use the
    /// first one's matrix), its patch draw, its patch depth list and its anim info. It can also
    /// draw itself into a texture that an impostor quad then shows in the world.
    class AnimMeshScene : public GFXPrimitive
    {
    public:
        /// The meshes array's inline capacity, and the most meshes a scene holds.
        static constexpr uint32_t kMaxMeshes = 64;
        static constexpr uint32_t kDefaultVertexFormat = 0x4005;
        using MeshList = SafeArray<TYG_Mesh*, kMaxMeshes, MemoryId::ID_SAFE_ARRAY>;

        /// No mesh yet: create() adds the first.
        explicit AnimMeshScene(uint32_t vertexFormat = kDefaultVertexFormat);
        /// Gives the meshes' vertex buffers back and deletes the meshes and the render-in-texture data.
        ~AnimMeshScene() override;
        AnimMeshScene(const AnimMeshScene&) = delete;
        AnimMeshScene& operator=(const AnimMeshScene&) = delete;

        /// A scene holding one mesh; null when memory ran out. Delete it with delete.
        static AnimMeshScene* create(uint32_t vertexFormat);
        /// False, adding nothing, when the scene holds kMaxMeshes meshes or memory ran out.
        bool addMesh();
        const MeshList& getMeshes() const { return m_meshes; }
        /// Null when the scene has none.
        TYG_Mesh* getFirstMesh() const { return m_meshes.empty() ? nullptr : m_meshes[0]; }
        uint32_t getVertexFormat() const { return m_vertexFormat; }

        /// In the 2D pass only: the first mesh's matrix from its 2D placement, y from the top of
        /// the target.
        void update2DMatrix(const RenderPassContext& context);
        /// Draws the patches of render pass 0.
        void directDraw(RenderPassContext& context, GFXAdapter* adapter, float signedDistance, float depth,
                        float distance) override;
        /// Draws the scene into its render-in-texture target around the data's box; nothing
        /// without that data or its target.
        void renderInTexture(GFXAdapter* adapter, uint32_t zlistId, float dt) override;
        /// Creates the render-in-texture data and its width x height target once; the usable
        /// area is bounded by the power of two above the screen side where the request exceeds it.
        void initRenderInTexture(GFXAdapter* adapter, uint32_t width, uint32_t height);
        /// Null until initRenderInTexture.
        RenderInTextureData* getRenderInTexture() const { return m_renderInTexture; }

        AnimDraw& getDraw() { return m_draw; }
        const AnimDraw& getDraw() const { return m_draw; }
        AnimInfo& getAnimInfo() { return m_animInfo; }
        const AnimInfo& getAnimInfo() const { return m_animInfo; }
        AnimPatchZList& getPatchZList() { return m_patchList; }
        const AnimPatchZList& getPatchZList() const { return m_patchList; }

        /// Orders the patches of the frame being built by depth, then packs them into the batches
        /// of the patch draw.
        void buildDrawData();
        uint32_t getDrawBuildCount() const { return m_drawBuildCount; }
        /// Set when the patches must be collected again; the next pose computation takes it and
        /// hands it to the patch list, which rebuilds when the draw data is next prepared.
        void setRebuildPatches(bool rebuild) { m_rebuildPatches = rebuild; }
        bool getRebuildPatches() const { return m_rebuildPatches; }
        /// The owner's world box of what the scene draws, refreshed every update.
        const AABB& getWorldBox() const { return m_worldBox; }
        void setWorldBox(const AABB& box) { m_worldBox = box; }

    private:
        MeshList m_meshes; // owned
        uint32_t m_vertexFormat;
        RenderInTextureData* m_renderInTexture = nullptr; // owned
        AnimDraw m_draw;
        AnimPatchZList m_patchList;
        AnimInfo m_animInfo;
        uint32_t m_drawBuildCount = 0;
        AABB m_worldBox;
        bool m_rebuildPatches = false;
    };
}
