#include "render/Mesh3DResource.h"

#include "core/memory/Memory.h"
#include "files/path/FileServer.h"
#include "files/path/Platform.h"
#include "render/GFXAdapter.h"
#include "render/GFXMaterialSerializable.h"
#include "render/GPUBuffers.h"
#include "render/Mesh3D.h"
#include "render/TYG_Mesh.h"
#include "render/VertexFormats.h"

namespace TYG
{
    namespace
    {
        constexpr uint32_t kPlainFormat = 15;
        constexpr uint32_t kSkinnedFormat = 0x3000F;
        constexpr uint32_t kMeshBufferTag = 7;

        void copyPositionAndNormal(const Mesh3D::UniqueVertex& from, Vec3d& pos, uint32_t (&normal)[2])
        {
            pos = from.m_position;
            normal[0] = from.m_normal[0];
            normal[1] = from.m_normal[1];
        }

        // Temporary CPU arrays for the uploads, memory id 9; null when memory runs out.
        template <class T>
        T* allocateUploadArray(uint64_t count)
        {
            return static_cast<T*>(Memory::mallocCategory(count * sizeof(T), MemoryId::ID_TABLES));
        }
    }

    Mesh3DResource::Mesh3DResource(const Path& path) : Resource(path)
    {
    }

    Mesh3DResource::~Mesh3DResource()
    {
        flushPhysicalData();
    }

    bool Mesh3DResource::tryLoadFile()
    {
        const FileServer* server = FileServer::getptr();
        const Platform platform = server != nullptr ? server->getPlatform() : Platform();
        readMesh(getPath(), platform);
        finishMesh();
        return true;
    }

    bool Mesh3DResource::readMesh(const Path& path, const Platform& platform)
    {
        const FileServer* server = FileServer::getptr();
        const Path cooked = server != nullptr ? server->getCookedPathForPlatform(path, platform, true) : path;
        m_mesh = new (MemoryId::ID_ANIM_MESHES) Mesh3D();
        return m_mesh != nullptr && m_mesh->readFile(cooked, true);
    }

    void Mesh3DResource::finishMesh()
    {
        if (m_mesh == nullptr)
            return;
        createBuffers();
        m_mesh->computeAABB();
    }

    void Mesh3DResource::createBuffers()
    {
        GFXAdapter* adapter = GFXAdapter::getptr();
        if (m_mesh == nullptr || adapter == nullptr)
            return;
        GFXAdapter_VertexBufferManager& buffers = adapter->getVertexBufferManager();
        const BaseSacVector<Mesh3D::Element>& elements = m_mesh->getElements();
        m_indexBuffers.reserve(elements.size());
        for (const Mesh3D::Element& element : elements)
        {
            const uint64_t indexCount = 3 * element.m_triangles.size();
            // Kept in the list even when null (out of memory): buffer n stays element n's.
            TYG_IndexBuffer* indexBuffer = adapter->createIndexBuffer(static_cast<uint32_t>(indexCount), false);
            uint16_t* indices =
                indexBuffer != nullptr && indexCount != 0 ? allocateUploadArray<uint16_t>(indexCount) : nullptr;
            if (indices != nullptr)
            {
                // The reader keeps indices below 65,536: cutting to 16 bits loses nothing.
                uint16_t* out = indices;
                for (const Mesh3D::Triangle& triangle : element.m_triangles)
                {
                    *out++ = static_cast<uint16_t>(triangle.a);
                    *out++ = static_cast<uint16_t>(triangle.b);
                    *out++ = static_cast<uint16_t>(triangle.c);
                }
                void* locked = nullptr;
                buffers.lockIndexBuffer(indexBuffer, locked);
                if (locked != nullptr)
                    TYG_MemcpyWriteCombined(locked, indices, indexCount * sizeof(uint16_t));
                buffers.unlockIndexBuffer(indexBuffer);
                Memory::free(indices);
            }
            m_indexBuffers.push_back(indexBuffer);
        }

        const BaseSacVector<Mesh3D::UniqueVertex>& vertices = m_mesh->getVertices();
        const uint64_t vertexCount = vertices.size();
        const bool skinned = m_mesh->needSkinning();
        const uint32_t stride = skinned ? sizeof(VertexPNCTBIBW) : sizeof(VertexPNCT);
        m_vertexBuffer = adapter->createVertexBuffer(static_cast<uint32_t>(vertexCount),
                                                     skinned ? kSkinnedFormat : kPlainFormat, stride, false,
                                                     kMeshBufferTag);
        if (m_vertexBuffer == nullptr || vertexCount == 0)
            return;

        void* upload = nullptr;
        if (skinned)
        {
            VertexPNCTBIBW* out = allocateUploadArray<VertexPNCTBIBW>(vertexCount);
            if (out == nullptr)
                return;
            for (uint64_t i = 0; i < vertexCount; ++i)
            {
                copyPositionAndNormal(vertices[i], out[i].m_pos, out[i].m_normal);
                out[i].m_color = 0xFFFFFFFFu;
                out[i].m_uv = vertices[i].m_uv;
                // A vertex no weight holds follows skin element 0 alone.
                out[i].setBlend(0, 1.0f, 0, 0.0f, 0, 0.0f, 0, 0.0f);
            }
            for (const Mesh3D::SkinVertexOneMatrix& entry : m_mesh->getOneMatrixVertices())
                out[entry.m_vertexIndex].setBlend(entry.m_skinElement, 1.0f, 0, 0.0f, 0, 0.0f, 0, 0.0f);
            for (const Mesh3D::SkinVertexFourMatrices& entry : m_mesh->getFourMatrixVertices())
            {
                Mesh3D::IndexWeight w[4];
                for (uint32_t k = 0; k < entry.m_count && k < 4; ++k)
                    w[k] = entry.m_weights[k];
                out[entry.m_vertexIndex].setBlend(w[0].m_index, w[0].m_weight, w[1].m_index, w[1].m_weight,
                                                  w[2].m_index, w[2].m_weight, w[3].m_index, w[3].m_weight);
            }
            upload = out;
        }
        else
        {
            VertexPNCT* out = allocateUploadArray<VertexPNCT>(vertexCount);
            if (out == nullptr)
                return;
            for (uint64_t i = 0; i < vertexCount; ++i)
            {
                copyPositionAndNormal(vertices[i], out[i].m_pos, out[i].m_normal);
                out[i].m_color = 0xFFFFFFFFu;
                out[i].m_uv = vertices[i].m_uv;
            }
            upload = out;
        }
        void* locked = nullptr;
        buffers.lockVertexBufferAll(m_vertexBuffer, locked);
        if (locked != nullptr)
            TYG_MemcpyWriteCombined(locked, upload, vertexCount * stride);
        buffers.unlockVertexBufferAll(m_vertexBuffer);
        Memory::free(upload);
    }

    void Mesh3DResource::flushPhysicalData()
    {
        GFXAdapter* adapter = GFXAdapter::getptr();
        for (TYG_IndexBuffer* indexBuffer : m_indexBuffers)
            if (indexBuffer != nullptr && adapter != nullptr)
                adapter->removeIndexBufferDelay(indexBuffer, kReleaseDelayFrames);
        m_indexBuffers.clear();
        if (m_vertexBuffer != nullptr && adapter != nullptr)
            adapter->removeVertexBufferDelay(m_vertexBuffer, kReleaseDelayFrames);
        m_vertexBuffer = nullptr;
        delete m_mesh;
        m_mesh = nullptr;
    }

    void Mesh3DResource::applyMaterials(TYG_Mesh* target, const BaseSacVector<GFXMaterialSerializable>& componentMaterials,
                                        const BaseSacVector<GFXMaterialSerializable>& templateMaterials) const
    {
        if (target == nullptr)
            return;
        target->clearMaterialList();
        const BaseSacVector<Mesh3D::Element>* elements = m_mesh != nullptr ? &m_mesh->getElements() : nullptr;
        for (uint32_t i = 0; i < target->getNbMeshElement(); ++i)
        {
            if (elements == nullptr || i >= elements->size())
                break;
            const uint32_t m = static_cast<uint32_t>((*elements)[i].m_materialIndex);
            const GFX_MATERIAL* candidate = m < componentMaterials.size() ? &componentMaterials[m] : nullptr;
            if ((candidate == nullptr || !candidate->hasValidResource()) && m < templateMaterials.size())
                candidate = &templateMaterials[m];
            if (candidate == nullptr)
                continue;
            const uint32_t index = target->addMaterial(*candidate);
            if (index != TYG_Mesh::kInvalidIndex)
                target->getMeshElement(i).m_materialIndex = index;
        }
        if (target->getNbMaterial() == 0)
            target->addMaterial(GFX_MATERIAL());
    }

    void Mesh3DResource::applyDefaultMaterial(TYG_Mesh* target)
    {
        if (target == nullptr)
            return;
        for (uint32_t i = 0; i < target->getNbMeshElement(); ++i)
            target->getMeshElement(i).m_materialIndex = 0;
        target->clearMaterialList();
        target->addMaterial(GFX_MATERIAL());
    }
}
