#include "render/AtlasDynamicObject.h"

#include "core/memory/Memory.h"
#include "render/GFXAdapter.h"
#include "render/GPUBuffers.h"
#include "render/Texture.h"
#include "render/UVAtlas.h"
#include "render/ZListManager.h"

namespace TYG
{
    AtlasDynamicObject::AtlasDynamicObject() = default;

    AtlasDynamicObject::~AtlasDynamicObject()
    {
        release();
    }

    void AtlasDynamicObject::initialize(const GFX_MATERIAL& material, uint32_t maxQuads)
    {
        GFXAdapter* adapter = GFXAdapter::getptr();
        TYG_IndexBuffer* indices = adapter != nullptr ? adapter->getQuadIndexBuffer() : nullptr;
        // Each quad draws six indices of the shared buffer: a larger budget would read past it.
        const uint32_t sharedQuads = indices != nullptr ? adapter->getQuadIndexCount() / 6 : 0;
        m_maxQuads = maxQuads < sharedQuads ? maxQuads : sharedQuads;
        if (m_mesh.getCurrentVB() == nullptr)
            createVertexBuffer();
        m_mesh.clearMeshElementList();
        m_mesh.clearMaterialList();
        if (m_mesh.addMeshElementWithMaterial(material) == TYG_Mesh::kInvalidIndex)
            return;
        TYG_MeshElement& element = m_mesh.getMeshElement(0);
        element.m_indexBuffer = indices;
        element.m_startIndex = 0;
        element.m_count = m_maxQuads * 6;
    }

    void AtlasDynamicObject::release()
    {
        m_mesh.removeVertexBuffer(1);
        m_mesh.clearMeshElementList();
        m_mesh.clearMaterialList();
    }

    void AtlasDynamicObject::createVertexBuffer()
    {
        if (m_maxQuads == 0)
            return;
        m_mesh.createVertexBuffer(m_maxQuads * 4, kVertexFormat, kVertexStride, TYG_Mesh::kBufferDoubleDynamic,
                                  kVertexBufferTag);
    }

    Texture* AtlasDynamicObject::getTexture() const
    {
        if (m_mesh.getNbMeshElement() == 0 || m_mesh.getNbMaterial() == 0)
            return nullptr;
        return m_mesh.getMeshElementMaterial(0).getTexture(0);
    }

    bool AtlasDynamicObject::isTextureLoaded() const
    {
        const Texture* texture = getTexture();
        return texture != nullptr && texture->isPhysicallyLoaded();
    }

    int32_t AtlasDynamicObject::getUVCount() const
    {
        if (!isTextureLoaded())
            return -1;
        const UVAtlas* atlas = getTexture()->getUVAtlas();
        return atlas != nullptr ? static_cast<int32_t>(atlas->getNumberUV()) : 1;
    }

    bool AtlasDynamicObject::getQuadUVs(int32_t index, Vec2d out[4]) const
    {
        if (!isTextureLoaded())
            return false;
        const Texture* texture = getTexture();
        if (const UVAtlas* atlas = texture->getUVAtlas())
        {
            if (!atlas->hasUVData(index))
                return false;
            atlas->get4UVAt(index, out);
            return true;
        }
        const float du = texture->getSizeX() != 0 ? 0.5f / static_cast<float>(texture->getSizeX()) : 0.0f;
        const float dv = texture->getSizeY() != 0 ? 0.5f / static_cast<float>(texture->getSizeY()) : 0.0f;
        out[0] = Vec2d(du, dv);
        out[1] = Vec2d(du, 1.0f - dv);
        out[2] = Vec2d(1.0f - du, 1.0f - dv);
        out[3] = Vec2d(1.0f - du, dv);
        return true;
    }

    void AtlasDynamicObject::addQuad(int32_t index, const Vec2d& c0, const Vec2d& c1, const Vec2d& c2,
                                     const Vec2d& c3, uint32_t color, float z)
    {
        const uint32_t count = m_vertices.size();
        if (count / 4 >= m_maxQuads)
            return;
        Vec2d uvs[4];
        if (!getQuadUVs(index, uvs))
            return;
        if (m_vertices.capacity() < count + 4 && !m_vertices.reserve(count + 4 + 2 * count))
            return;
        m_vertices.resizeNoConstructor(count + 4);
        VertexPCT* out = m_vertices.data() + count;
        out[0].setData(Vec3d(c0.x(), c0.y(), z), uvs[0], color);
        out[1].setData(Vec3d(c3.x(), c3.y(), z), uvs[3], color);
        out[2].setData(Vec3d(c2.x(), c2.y(), z), uvs[2], color);
        out[3].setData(Vec3d(c1.x(), c1.y(), z), uvs[1], color);
    }

    void AtlasDynamicObject::flushQuads(const vector<View*>& views, bool clearAfter, const ObjectRef& owner, float z,
                                       float depthOffset)
    {
        const uint32_t count = m_vertices.size();
        if (count == 0)
            return;
        // While rendering is suspended nothing is filed, and the buffers are left alone.
        const GFXAdapter* adapter = GFXAdapter::getptr();
        if (adapter == nullptr || adapter->isRenderSuspended())
        {
            if (clearAfter)
                m_vertices.clear();
            return;
        }
        if (m_mesh.getCurrentVB() == nullptr)
            createVertexBuffer();
        m_mesh.setCommonParam(m_primitiveParam);
        m_mesh.swapVBForDynamicMesh();
        void* memory = nullptr;
        m_mesh.LockVertexBuffer(memory);
        // addQuad keeps the count within the budget the buffer was made for.
        if (memory != nullptr && m_mesh.getCurrentVB()->m_vertexCount >= count)
        {
            TYG_Memcpy(memory, m_vertices.data(), uint64_t(count) * kVertexStride);
            m_mesh.UnlockVertexBuffer();
            fileMesh(views, count / 4, z, z + depthOffset, owner);
        }
        else if (memory != nullptr)
        {
            m_mesh.UnlockVertexBuffer();
        }
        if (clearAfter)
            m_vertices.clear();
    }

    VertexPCT* AtlasDynamicObject::lockVertexBuffer()
    {
        if (m_mesh.getCurrentVB() == nullptr)
            createVertexBuffer();
        m_mesh.swapVBForDynamicMesh();
        void* memory = nullptr;
        m_mesh.LockVertexBuffer(memory);
        return static_cast<VertexPCT*>(memory);
    }

    void AtlasDynamicObject::unlockVertexBuffer()
    {
        m_mesh.UnlockVertexBuffer();
    }

    void AtlasDynamicObject::addLockedQuadsToZList(const vector<View*>& views, float z, uint32_t quadCount,
                                                   const ObjectRef& owner)
    {
        fileMesh(views, quadCount, z, z, owner);
    }

    void AtlasDynamicObject::fileMesh(const vector<View*>& views, uint32_t quadCount, float z, float depth,
                                      const ObjectRef& owner)
    {
        GFXAdapter* adapter = GFXAdapter::getptr();
        if (adapter == nullptr || adapter->isRenderSuspended() || m_mesh.getNbMeshElement() == 0)
            return;
        // Never more quads than the budget nor than the vertex buffer holds (a second initialize
        // may have raised the budget over a buffer made for the first).
        const TYG_VertexBuffer* buffer = m_mesh.getCurrentVB();
        const uint32_t bufferQuads = buffer != nullptr ? buffer->m_vertexCount / 4 : 0;
        if (quadCount > m_maxQuads)
            quadCount = m_maxQuads;
        if (quadCount > bufferQuads)
            quadCount = bufferQuads;
        m_mesh.getMeshElement(0).m_count = quadCount * 6;
        simd_tyg::Matrix44 matrix = m_mesh.getMatrix();
        matrix.set(3, 2, z);
        m_mesh.setMatrix(matrix);
        m_mesh.setCommonParam(m_primitiveParam);
        adapter->getZListManager().AddPrimitiveInZList<ZLIST_REGULAR>(views, &m_mesh, depth, owner);
    }
}
