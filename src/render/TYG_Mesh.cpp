#include "render/TYG_Mesh.h"

#include "core/debug/Assert.h"
#include "core/memory/Memory.h"
#include "core/memory/MemoryId.h"
#include "render/GFXAdapter.h"
#include "render/GPUBuffers.h"
#include "render/PrimitiveContext.h"
#include "render/RenderPassContext.h"
#include "render/VertexBufferManager.h"

#include <cmath>
#include <new>

namespace TYG
{
    namespace
    {
        constexpr uint32_t kVertexFormatPCT = 7;
        constexpr uint32_t kStridePCT = 24;
        constexpr uint32_t kVertexFormatPatch = 0x4005;
        constexpr uint32_t kStridePatch = 20;
        constexpr uint32_t kInitMeshTag = 6;
    }

    TYG_Mesh::TYG_Mesh() : GFXPrimitive(0)
    {
        // A mesh is drawn in the passes its materials ask for, and in none before it has one.
        cleanPassFilterFlag();
    }

    TYG_Mesh::~TYG_Mesh() = default;

    void TYG_Mesh::directDraw(RenderPassContext& context, GFXAdapter* adapter, float signedDistance, float depth,
                              float distance)
    {
        PrimitiveContext primitiveContext(&context, &getCommonParam(), signedDistance, depth, distance);
        if (context.getPass() == GFX_ZLIST_PASS_2D)
            build2DMatrix(context.getRenderTargetSize().y);
        adapter->setPrimitiveParamColors(getCommonParam(), context);
        adapter->drawMesh(primitiveContext, *this);
    }

    void TYG_Mesh::build2DMatrix(float targetHeight)
    {
        simd_tyg::Matrix44 matrix;
        matrix.setRow(0, simd_tyg::Vector4(m_scale2D.x(), 0.0f, 0.0f, 0.0f));
        // The mesh's y axis points up, the target's down.
        matrix.setRow(1, simd_tyg::Vector4(0.0f, -m_scale2D.y(), 0.0f, 0.0f));
        matrix.setRow(2, simd_tyg::Vector4(0.0f, 0.0f, 1.0f, 0.0f));
        matrix.setRow(3, simd_tyg::Vector4(0.0f, 0.0f, 0.0f, 1.0f));
        if (m_rotation2D != 0.0f)
        {
            simd_tyg::Matrix44 rotation;
            simd_tyg::Matrix44::setRotationZ(rotation, m_rotation2D);
            simd_tyg::Matrix44::mul(matrix, matrix, rotation);
        }
        matrix.setRow(3, simd_tyg::Vector4(m_position2D.x(), targetHeight - m_position2D.y(), 0.0f, 1.0f));
        m_matrix = matrix;
    }

    simd_tyg::Matrix44* TYG_Mesh::allocateMatrixOverlay()
    {
        void* block = Memory::alignedMallocCategory(sizeof(simd_tyg::Matrix44), 16, MemoryId::ID_FRIEZE, 0);
        m_matrixOverlay = block != nullptr ? new (block) simd_tyg::Matrix44 : nullptr;
        return m_matrixOverlay;
    }

    void TYG_Mesh::deleteMatrixOverlay()
    {
        Memory::alignedFree(m_matrixOverlay);
        m_matrixOverlay = nullptr;
    }

    // ---- Elements and materials ----

    uint32_t TYG_Mesh::addMeshElement()
    {
        const uint32_t material = addMaterial(GFX_MATERIAL());
        if (material == kInvalidIndex)
            return kInvalidIndex;
        return addMeshElement(material);
    }

    uint32_t TYG_Mesh::addMeshElement(uint32_t materialIndex)
    {
        TYG_MeshElement element;
        element.m_materialIndex = materialIndex;
        if (!m_elements.push_back(element))
            return kInvalidIndex;
        return getNbMeshElement() - 1;
    }

    uint32_t TYG_Mesh::addMeshElementWithMaterial(const GFX_MATERIAL& material)
    {
        const uint32_t materialIndex = addMaterial(material);
        if (materialIndex == kInvalidIndex)
            return kInvalidIndex;
        return addMeshElement(materialIndex);
    }

    const GFX_MATERIAL& TYG_Mesh::getMeshElementMaterial(uint32_t elementIndex) const
    {
        TYG_ASSERT(elementIndex < m_elements.size(), "mesh element out of range");
        const uint32_t materialIndex = m_elements[elementIndex].m_materialIndex;
        TYG_ASSERT(materialIndex < m_materials.size(), "mesh element refers to a missing material");
        return m_materials[materialIndex];
    }

    uint32_t TYG_Mesh::addMaterial(const GFX_MATERIAL& material)
    {
        if (!m_materials.push_back(material))
            return kInvalidIndex;
        addPassFilterFlag(material);
        return getNbMaterial() - 1;
    }

    void TYG_Mesh::setMaterial(uint32_t index, const GFX_MATERIAL& material)
    {
        m_materials[index] = material;
        // Only added: a material replaced keeps its passes until refreshPassFilterFlag.
        addPassFilterFlag(material);
    }

    void TYG_Mesh::clearMaterialList()
    {
        m_materials.clear();
        cleanPassFilterFlag();
    }

    void TYG_Mesh::refreshPassFilterFlag()
    {
        cleanPassFilterFlag();
        for (uint32_t i = 0; i < getNbMaterial(); ++i)
            addPassFilterFlag(m_materials[i]);
    }

    void TYG_Mesh::initMesh(uint32_t vertexKind, TYG_IndexBuffer* indexBuffer, uint32_t vertexCount,
                            uint32_t bufferMode)
    {
        const bool pct = vertexKind == kVertexFormatPCT;
        createVertexBuffer(vertexCount != 0 ? vertexCount : kDefaultVertexCount,
                           pct ? kVertexFormatPCT : kVertexFormatPatch, pct ? kStridePCT : kStridePatch, bufferMode,
                           kInitMeshTag);
        addMeshElement();
        if (!m_elements.empty())
            m_elements[0].m_indexBuffer = indexBuffer;
    }

    // ---- Vertex buffers ----

    void TYG_Mesh::createVertexBuffer(uint32_t vertexCount, uint32_t vertexFormat, uint32_t stride,
                                      uint32_t bufferMode, uint32_t tag)
    {
        GFXAdapter* adapter = GFXAdapter::getptr();
        if (adapter == nullptr)
            return;
        const bool dynamic = bufferMode > kBufferDoubleStatic;
        m_currentVB = adapter->createVertexBuffer(vertexCount, vertexFormat, stride, dynamic, tag);
        m_vbPairIndex = 0;
        if (bufferMode == kBufferStatic || bufferMode == kBufferDynamic)
            return;
        m_vbPair[0] = m_currentVB;
        m_vbPair[1] = adapter->createVertexBuffer(vertexCount, vertexFormat, stride, dynamic, tag);
    }

    void TYG_Mesh::removeVertexBuffer(int32_t delay)
    {
        GFXAdapter* adapter = GFXAdapter::getptr();
        if (m_currentVB == nullptr || adapter == nullptr)
            return;
        if (isDoubleBuffered())
        {
            // The other buffer of the pair may still be in flight from last frame: a pair
            // waits one frame more than asked.
            for (TYG_VertexBuffer*& buffer : m_vbPair)
            {
                if (delay == -1)
                    adapter->removeVertexBuffer(buffer);
                else
                    adapter->removeVertexBufferDelay(buffer, delay + 1);
                buffer = nullptr;
            }
        }
        else if (delay == 0)
            adapter->removeVertexBuffer(m_currentVB);
        else
            adapter->removeVertexBufferDelay(m_currentVB, delay);
        m_currentVB = nullptr;
        m_vbPairIndex = 0;
    }

    void TYG_Mesh::swapVBForDynamicMesh()
    {
        if (!isDoubleBuffered())
            return;
        m_vbPairIndex ^= 1u;
        m_currentVB = m_vbPair[m_vbPairIndex];
    }

    void TYG_Mesh::LockVertexBuffer(void*& out)
    {
        out = nullptr;
        GFXAdapter* adapter = GFXAdapter::getptr();
        if (m_currentVB != nullptr && adapter != nullptr)
            adapter->getVertexBufferManager().lockVertexBufferAll(m_currentVB, out);
    }

    void TYG_Mesh::UnlockVertexBuffer()
    {
        GFXAdapter* adapter = GFXAdapter::getptr();
        if (m_currentVB != nullptr && adapter != nullptr)
            adapter->getVertexBufferManager().unlockVertexBufferAll(m_currentVB);
    }

    void TYG_Mesh::copyVertexBuffers(const TYG_Mesh& other)
    {
        m_currentVB = other.m_currentVB;
        m_vbPair[0] = other.m_vbPair[0];
        m_vbPair[1] = other.m_vbPair[1];
        m_vbPairIndex = other.m_vbPairIndex;
    }
}
