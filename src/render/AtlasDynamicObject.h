#pragma once

#include "core/containers/SafeArray.h"
#include "core/math/Vec2d.h"
#include "render/GFXMaterial.h"
#include "render/GFXPrimitiveParam.h"
#include "render/TYG_Mesh.h"
#include "render/VertexFormats.h"

#include <cstdint>

namespace TYG
{
    class ObjectRef;
    class Texture;
    class TYG_VertexBuffer;
    class View;

    /// A batch of textured quads whose UVs come from the entries of the material's texture atlas.
    /// Owners add quads every frame; a flush copies them into a double-buffered dynamic vertex
    /// buffer and files the mesh into the views' regular Z-lists as one draw over the adapter's
    /// shared quad index buffer.
    class AtlasDynamicObject
    {
    public:
        static constexpr uint32_t kVertexFormat = 7; // VertexPCT
        static constexpr uint32_t kVertexStride = 24;
        static constexpr uint32_t kVertexBufferTag = 6;

        AtlasDynamicObject();
        AtlasDynamicObject(const AtlasDynamicObject&) = delete;
        AtlasDynamicObject& operator=(const AtlasDynamicObject&) = delete;
        ~AtlasDynamicObject();

        /// The quad budget is cut to what the shared quad index buffer holds. A second call
        /// replaces the material rather than adding one behind the first.
        void initialize(const GFX_MATERIAL& material, uint32_t maxQuads);
        /// The vertex buffers go two frames later; elements and materials at once.
        void release();

        uint32_t getMaxQuads() const { return m_maxQuads; }
        /// Texture 0 of element 0's material; null without one.
        Texture* getTexture() const;
        bool isTextureLoaded() const;
        /// -1 while the texture is missing or not loaded, the atlas's entry count when it has
        /// one, else 1.
        int32_t getUVCount() const;
        /// The entry's four UVs in drawing order; without an atlas the whole texture inset by half
        /// a texel. False when the texture is not loaded or its atlas lacks the entry.
        bool getQuadUVs(int32_t index, Vec2d out[4]) const;

        /// Dropped past the budget and while the UVs cannot be had.
        void addQuad(int32_t index, const Vec2d& c0, const Vec2d& c1, const Vec2d& c2, const Vec2d& c3,
                     uint32_t color, float z);
        /// Copies the quads into the next vertex buffer and files the mesh at depth z + depthOffset.
        /// Without clearAfter the quads stay and the next flush draws them again. Files nothing
        /// while the adapter's rendering is suspended.
        void flushQuads(const vector<View*>& views, bool clearAfter, const ObjectRef& owner, float z,
                        float depthOffset);
        uint32_t getQuadCount() const { return m_vertices.size() / 4; }

        // Direct filling: lock, write up to the budget's vertices, unlock, then file.
        /// Switches to the other buffer and locks it whole; null when it cannot be locked.
        VertexPCT* lockVertexBuffer();
        void unlockVertexBuffer();
        TYG_VertexBuffer* getCurrentVB() const { return m_mesh.getCurrentVB(); }
        /// quadCount is cut to the budget and to the vertex buffer.
        void addLockedQuadsToZList(const vector<View*>& views, float z, uint32_t quadCount, const ObjectRef& owner);

        /// Set by the owner (colour, fog, blending) before flushing.
        GFXPrimitiveParam& getGfxPrimitiveParam() { return m_primitiveParam; }
        const TYG_Mesh& getMesh() const { return m_mesh; }

    private:
        void createVertexBuffer();
        void fileMesh(const vector<View*>& views, uint32_t quadCount, float z, float depth, const ObjectRef& owner);

        uint32_t m_maxQuads = 0;
        GFX_MATERIAL m_material;
        TYG_Mesh m_mesh;
        SafeArray<VertexPCT, 1024, MemoryId::ID_SAFE_ARRAY> m_vertices; // four per quad
        GFXPrimitiveParam m_primitiveParam;
    };
}
