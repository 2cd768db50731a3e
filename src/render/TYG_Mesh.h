#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/math/Matrix44.h"
#include "core/math/Vec2d.h"
#include "render/GFXMaterial.h"
#include "render/GFXPrimitive.h"

#include <cstdint>

namespace TYG
{
    class TYG_IndexBuffer;
    class TYG_VertexBuffer;

    /// One draw of a mesh: a range of an index buffer with one material of the mesh's list.
    struct TYG_MeshElement
    {
        TYG_IndexBuffer* m_indexBuffer = nullptr; // not owned: the resource or component that made it frees it
        uint32_t m_startIndex = 0;
        uint32_t m_count = 0;         // indices drawn from m_startIndex
        uint32_t m_materialIndex = 0; // into the mesh's material list
        uint32_t m_startVertex = 0;   // base vertex of an indexed draw: index i reads vertex m_startVertex + i
    };

    /// The engine mesh: vertex buffers, an object matrix and elements that pair an index buffer
    /// with a material. Its buffers go through the graphics adapter; a dynamic mesh may hold two
    /// and draw one while the other is rewritten.
    class TYG_Mesh : public GFXPrimitive
    {
    public:
        /// How createVertexBuffer makes the buffers.
        enum BufferMode : uint32_t
        {
            kBufferStatic = 0,        // one static buffer
            kBufferDoubleStatic = 1,  // two static buffers used in turn
            kBufferDoubleDynamic = 2, // two dynamic buffers used in turn
            kBufferDynamic = 3,       // one dynamic buffer
        };
        static constexpr uint32_t kInvalidIndex = 0xFFFFFFFFu;
        /// initMesh's vertex count when given 0.
        static constexpr uint32_t kDefaultVertexCount = 2048;

        TYG_Mesh();
        /// Copies the lists, the placement and the buffer pointers: the copy shares the buffers,
        /// so only one of the two may release them.
        TYG_Mesh(const TYG_Mesh& other) = default;
        TYG_Mesh& operator=(const TYG_Mesh& other) = default;
        /// Leaves the buffers alone: their owner releases them with removeVertexBuffer.
        ~TYG_Mesh() override;

        /// Draws every element with the adapter; in the 2D pass the matrix is first rebuilt from
        /// the 2D placement.
        void directDraw(RenderPassContext& context, GFXAdapter* adapter, float signedDistance, float depth,
                        float distance) override;

        // ---- Elements and materials. Each answers kInvalidIndex when memory runs out. ----

        /// A default material and an element that refers to it.
        uint32_t addMeshElement();
        /// An element that refers to an existing material.
        uint32_t addMeshElement(uint32_t materialIndex);
        /// A copy of the material (its passes added to the flags) and an element that refers to it.
        uint32_t addMeshElementWithMaterial(const GFX_MATERIAL& material);
        TYG_MeshElement& getMeshElement(uint32_t index) { return m_elements[index]; }
        const TYG_MeshElement& getMeshElement(uint32_t index) const { return m_elements[index]; }
        uint32_t getNbMeshElement() const { return static_cast<uint32_t>(m_elements.size()); }
        /// The material the element refers to; both indexes must be valid.
        const GFX_MATERIAL& getMeshElementMaterial(uint32_t elementIndex) const;
        uint32_t getNbMaterial() const { return static_cast<uint32_t>(m_materials.size()); }
        GFX_MATERIAL& getMaterial(uint32_t index) { return m_materials[index]; }
        const GFX_MATERIAL& getMaterial(uint32_t index) const { return m_materials[index]; }
        /// Copies into the slot and adds the material's passes to the flags.
        void setMaterial(uint32_t index, const GFX_MATERIAL& material);
        /// Adds the material's passes to the flags; the new material's index.
        uint32_t addMaterial(const GFX_MATERIAL& material);
        /// Also clears the flags: a mesh without materials is drawn in no pass.
        void clearMaterialList();
        void clearMeshElementList() { m_elements.clear(); }
        /// The flags of the material list alone, in list order.
        void refreshPassFilterFlag();

        /// One buffer of the kind's vertices (kind 7: VertexPCT, else the 20-byte patch vertex),
        /// then an element holding the index buffer. A count of 0 makes kDefaultVertexCount vertices.
        void initMesh(uint32_t vertexKind, TYG_IndexBuffer* indexBuffer, uint32_t vertexCount, uint32_t bufferMode);

        // ---- Vertex buffers ----

        /// Makes the buffer, or the pair for the double modes, and the (first) buffer current.
        void createVertexBuffer(uint32_t vertexCount, uint32_t vertexFormat, uint32_t stride, uint32_t bufferMode,
                                uint32_t tag);
        /// A pair goes at once for -1, else delay + 1 frames later; a single buffer at once for 0,
        /// else delay frames later. Nothing without a current buffer.
        void removeVertexBuffer(int32_t delay);
        /// A pair flips to its other buffer; a single buffer stays.
        void swapVBForDynamicMesh();
        /// Whole-buffer lock of the current buffer; out is null without one.
        void LockVertexBuffer(void*& out);
        void UnlockVertexBuffer();
        /// Shares the other mesh's buffers (pointers, not copies); buffers this mesh held are
        /// not released here.
        void copyVertexBuffers(const TYG_Mesh& other);
        /// Null when none.
        TYG_VertexBuffer* getCurrentVB() const { return m_currentVB; }
        /// Draws from a buffer someone else owns and releases.
        void setVertexBuffer(TYG_VertexBuffer* buffer) { m_currentVB = buffer; }
        bool isDoubleBuffered() const { return m_vbPair[0] != nullptr; }
        /// 0 or 1: which buffer of a pair is current.
        uint32_t getVBPairIndex() const { return m_vbPairIndex; }
        TYG_VertexBuffer* getVBPair(uint32_t index) const { return m_vbPair[index & 1u]; }

        // ---- Placement ----

        void setMatrix(const simd_tyg::Matrix44& matrix) { m_matrix = matrix; }
        const simd_tyg::Matrix44& getMatrix() const { return m_matrix; }
        /// A second matrix for the vertex shader (registers c30-c33), contents left to the caller.
        /// Whoever allocates it frees it with deleteMatrixOverlay: copies share it and the
        /// destructor leaves it. Null when memory runs out.
        simd_tyg::Matrix44* allocateMatrixOverlay();
        void deleteMatrixOverlay();
        bool hasMatrixOverlay() const { return m_matrixOverlay != nullptr; }
        const simd_tyg::Matrix44* getMatrixOverlay() const { return m_matrixOverlay; }
        /// Pixels from the target's top-left corner, y downwards.
        void set2DPosAndScale(const Vec2d& position, const Vec2d& scale)
        {
            m_position2D = position;
            m_scale2D = scale;
        }
        /// Radians.
        void set2DRotation(float angle) { m_rotation2D = angle; }
        const Vec2d& get2DPosition() const { return m_position2D; }
        const Vec2d& get2DScale() const { return m_scale2D; }
        float get2DRotation() const { return m_rotation2D; }
        /// The 2D placement as an object matrix for a target targetHeight pixels high.
        void build2DMatrix(float targetHeight);

    private:
        BaseSacVector<TYG_MeshElement, MemoryId::ID_VECTOR> m_elements;
        BaseSacVector<GFX_MATERIAL, MemoryId::ID_VECTOR> m_materials; // owned by value
        TYG_VertexBuffer* m_currentVB = nullptr; // owned (shared with copies); one of the pair when double-buffered
        TYG_VertexBuffer* m_vbPair[2] = {nullptr, nullptr}; // both null for a single buffer
        uint32_t m_vbPairIndex = 0;
        simd_tyg::Matrix44 m_matrix;
        simd_tyg::Matrix44* m_matrixOverlay = nullptr; // shared with copies
        Vec2d m_position2D;
        Vec2d m_scale2D{1.0f, 1.0f};
        float m_rotation2D = 0.0f;
    };
}
