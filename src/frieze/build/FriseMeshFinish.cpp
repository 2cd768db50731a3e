// The last step of every build: the build lists become drawable meshes; and their release,
// the overlay wave and the frieze's wave phase.

#include "frieze/Frise.h"

#include "application/LogMessage.h"
#include "core/memory/MemoryId.h"
#include "core/random/Seeder.h"
#include "frieze/config/FriseConfig.h"
#include "frieze/FriseRecords.h"
#include "render/GFXAdapter.h"
#include "render/GPUBuffers.h"
#include "render/VertexBufferManager.h"
#include "world/WorldUpdateElement.h"

#include <cmath>
#include <cstddef>
#include <cstdio>

namespace TYG
{
    namespace
    {
        constexpr uint32_t kFormatStatic = 7;
        constexpr uint32_t kFormatAnim = 0x8187;
        constexpr uint32_t kFormatOverlay = 23;
        constexpr uint32_t kStrideStatic = 24;
        constexpr uint32_t kStrideAnim = 64;
        constexpr uint32_t kStrideOverlay = 28;
        // The buffers' creation marks; each mesh has one static buffer, written once per build.
        constexpr uint32_t kTagStatic = 3;
        constexpr uint32_t kTagAnim = 2;
        constexpr uint32_t kTagOverlay = 10;
        // Frames a released buffer waits: the frames still in flight may draw from it.
        constexpr int32_t kReleaseDelay = 3;
        constexpr uint32_t kMatModifierWave = 1;
        constexpr uint32_t kMatTypeOverlay = 6;
        constexpr float kWavePhaseRange = 6.2831855f;

        // Indices are 16-bit: past this many vertices some could not be reached. The builders
        // do not check it as they go, so the finish refuses the whole mesh, once, here.
        constexpr uint32_t kMaxVertexCount = Frise::IndexList::kMaxVertexCount;

        template <class Vertex>
        bool isIndexable(const vector<Vertex, MemoryId::ID_VECTOR>& vertices, const char* what)
        {
            if (vertices.size() <= kMaxVertexCount)
                return true;
            logMessage("Frieze %s mesh dropped: %llu vertices, 16-bit indices reach %llu", what,
                         static_cast<unsigned long long>(vertices.size()),
                         static_cast<unsigned long long>(kMaxVertexCount));
            return false;
        }

        template <class Vertex>
        AABB boundsOf(const vector<Vertex, MemoryId::ID_VECTOR>& vertices)
        {
            AABB box(Vec2d(vertices[0].m_pos.x(), vertices[0].m_pos.y()));
            for (const Vertex& vertex : vertices)
                box.grow(Vec2d(vertex.m_pos.x(), vertex.m_pos.y()));
            return box;
        }

        // One copy into the locked buffer; false when the lock gave no memory.
        bool copyIndices(TYG_IndexBuffer* buffer, const Frise::IndexList& list)
        {
            GFXAdapter* adapter = GFXAdapter::getptr();
            if (adapter == nullptr || buffer == nullptr)
                return false;
            void* out = nullptr;
            adapter->getVertexBufferManager().lockIndexBuffer(buffer, out);
            if (out != nullptr)
                TYG_MemcpyWriteCombined(out, list.m_indices.data(), list.m_indices.size() * sizeof(uint16_t));
            adapter->getVertexBufferManager().unlockIndexBuffer(buffer);
            return out != nullptr;
        }

        template <class Vertex>
        void copyVertices(TYG_Mesh& mesh, const vector<Vertex, MemoryId::ID_VECTOR>& vertices)
        {
            void* out = nullptr;
            mesh.LockVertexBuffer(out);
            if (out != nullptr)
                TYG_MemcpyWriteCombined(out, vertices.data(), vertices.size() * sizeof(Vertex));
            mesh.UnlockVertexBuffer();
        }

        void releaseMesh(TYG_Mesh& mesh)
        {
            mesh.removeVertexBuffer(kReleaseDelay);
            GFXAdapter* adapter = GFXAdapter::getptr();
            for (uint32_t i = 0; i < mesh.getNbMeshElement(); ++i)
            {
                TYG_MeshElement& element = mesh.getMeshElement(i);
                if (element.m_indexBuffer != nullptr && adapter != nullptr)
                    adapter->removeIndexBufferDelay(element.m_indexBuffer, kReleaseDelay);
                element.m_indexBuffer = nullptr;
            }
        }
    }

    // ---- Finishing

    void Frise::finishAnimMesh()
    {
        MeshBuildData* data = m_meshBuildData;
        if (data == nullptr)
            return;
        if (data->m_animVertices.size() < 3 || !isIndexable(data->m_animVertices, "animated"))
        {
            data->m_animVertices.clear();
            data->m_animIndexLists.clear();
            return;
        }
        pruneIndexLists(data->m_animIndexLists);
        if (data->m_animIndexLists.empty())
        {
            data->m_animVertices.clear();
            return;
        }
        // A mesh left from an earlier finish gives its buffers back rather than leak them.
        releaseAnimMesh();
        MeshAnimData* mesh = new (MemoryId::ID_FRIEZE) MeshAnimData;
        if (mesh == nullptr)
            return;
        setMeshAnimData(mesh);
        uploadAnimMesh();
        mesh->m_localAABB = boundsOf(data->m_animVertices);
        growAnimBounds(mesh->m_localAABB);
    }

    void Frise::finishStaticMesh()
    {
        MeshBuildData* data = m_meshBuildData;
        if (data == nullptr)
            return;
        if (data->m_staticVertices.size() < 3 || !isIndexable(data->m_staticVertices, "static"))
        {
            data->m_staticVertices.clear();
            data->m_staticIndexLists.clear();
            return;
        }
        pruneIndexLists(data->m_staticIndexLists);
        if (data->m_staticIndexLists.empty())
        {
            data->m_staticVertices.clear();
            return;
        }
        // A mesh left from an earlier finish gives its buffers back rather than leak them.
        releaseStaticMesh();
        MeshStaticData* mesh = new (MemoryId::ID_FRIEZE) MeshStaticData;
        if (mesh == nullptr)
            return;
        setMeshStaticData(mesh);
        uploadStaticMesh();
        mesh->m_localAABB = boundsOf(data->m_staticVertices);
    }

    void Frise::finishOverlayMesh(uint32_t textureConfigIndex)
    {
        MeshBuildData* data = m_meshBuildData;
        if (data == nullptr)
            return;
        if (data->m_overlayVertices.size() < 3 || data->m_overlayIndexList.m_indices.size() < 3)
        {
            data->m_overlayVertices.clear();
            data->m_overlayIndexList.m_indices.clear();
            return;
        }
        data->m_overlayIndexList.m_textureConfigIndex = textureConfigIndex;
        // A mesh left from an earlier finish gives its buffers back rather than leak them.
        releaseOverlayMesh();
        MeshOverlayData* mesh = new (MemoryId::ID_FRIEZE) MeshOverlayData;
        if (mesh == nullptr)
            return;
        setMeshOverlayData(mesh);
        uploadOverlayMesh();
        mesh->m_localAABB = boundsOf(data->m_overlayVertices);
        growAnimBounds(mesh->m_localAABB);
    }

    // ---- Upload

    namespace
    {
        // A list naming a texture the configuration lacks gets no element.
        uint32_t addListElement(const Frise& frieze, const FriseConfig& config, TYG_Mesh& mesh,
                                const Frise::IndexList& list)
        {
            if (list.m_textureConfigIndex >= config.textureConfigs.size())
                return TYG_Mesh::kInvalidIndex;
            return frieze.setupMeshElement(mesh, config.textureConfigs[list.m_textureConfigIndex],
                                           static_cast<uint32_t>(list.m_indices.size()));
        }

        // The shared part of the static and animated uploads: one element per list, in list
        // order or reversed, each welded just before its indices are copied.
        template <class Vertex, class Weld, class Setup>
        void uploadLists(TYG_Mesh& mesh, vector<Frise::IndexList, MemoryId::ID_VECTOR>& lists,
                         const vector<Vertex, MemoryId::ID_VECTOR>& vertices, uint32_t format, uint32_t stride,
                         uint32_t tag, bool reverse, bool wave, Weld weld, Setup setup)
        {
            mesh.createVertexBuffer(static_cast<uint32_t>(vertices.size()), format, stride, TYG_Mesh::kBufferStatic,
                                    tag);
            const uint32_t count = static_cast<uint32_t>(lists.size());
            for (uint32_t n = 0; n < count; ++n)
            {
                Frise::IndexList& list = lists[reverse ? count - 1 - n : n];
                weld(list);
                // No element for an unknown texture or when memory ran out: nothing to fill.
                const uint32_t elementIndex = setup(list);
                if (elementIndex == TYG_Mesh::kInvalidIndex)
                    continue;
                TYG_MeshElement& element = mesh.getMeshElement(elementIndex);
                if (wave)
                    mesh.getMaterial(element.m_materialIndex).setMatModifier(kMatModifierWave);
                copyIndices(element.m_indexBuffer, list);
            }
            copyVertices(mesh, vertices);
        }
    }

    void Frise::uploadStaticMesh()
    {
        const FriseConfig* config = getConfig();
        if (m_meshStaticData == nullptr || m_meshBuildData == nullptr || config == nullptr)
            return;
        TYG_Mesh& mesh = m_meshStaticData->m_mesh;
        uploadLists(
            mesh, m_meshBuildData->m_staticIndexLists, m_meshBuildData->m_staticVertices, kFormatStatic, kStrideStatic,
            kTagStatic, config->reverseOrder, false, [this](IndexList& list) { weldStaticMesh(list); },
            [&](const IndexList& list) { return addListElement(*this, *config, mesh, list); });
        mesh.refreshPassFilterFlag();
    }

    void Frise::uploadAnimMesh()
    {
        const FriseConfig* config = getConfig();
        if (m_meshAnimData == nullptr || m_meshBuildData == nullptr || config == nullptr)
            return;
        TYG_Mesh& mesh = m_meshAnimData->m_mesh;
        uploadLists(
            mesh, m_meshBuildData->m_animIndexLists, m_meshBuildData->m_animVertices, kFormatAnim, kStrideAnim,
            kTagAnim, config->reverseOrder, true, [this](IndexList& list) { weldAnimMesh(list); },
            [&](const IndexList& list) { return addListElement(*this, *config, mesh, list); });
        // The wave moves the mesh every frame, changed or not.
        if (WorldUpdateElement* element = getWorldUpdateElement())
            element->setUpdateOnlyOnChange(false);
    }

    void Frise::uploadOverlayMesh()
    {
        const FriseConfig* config = getConfig();
        if (m_meshOverlayData == nullptr || m_meshBuildData == nullptr || config == nullptr)
            return;
        TYG_Mesh& mesh = m_meshOverlayData->m_mesh;
        const IndexList& list = m_meshBuildData->m_overlayIndexList;
        const vector<VertexPCBT, MemoryId::ID_VECTOR>& vertices = m_meshBuildData->m_overlayVertices;
        if (!mesh.hasMatrixOverlay())
            mesh.allocateMatrixOverlay();
        mesh.createVertexBuffer(static_cast<uint32_t>(vertices.size()), kFormatOverlay, kStrideOverlay,
                                TYG_Mesh::kBufferStatic, kTagOverlay);
        copyVertices(mesh, vertices);
        const uint32_t elementIndex = addListElement(*this, *config, mesh, list);
        if (elementIndex == TYG_Mesh::kInvalidIndex)
            return;
        TYG_MeshElement& element = mesh.getMeshElement(elementIndex);
        mesh.getMaterial(element.m_materialIndex).setMatType(kMatTypeOverlay);
        copyIndices(element.m_indexBuffer, list);
    }

    // ---- Release

    void Frise::releaseStaticMesh()
    {
        if (m_meshStaticData == nullptr)
            return;
        releaseMesh(m_meshStaticData->m_mesh);
        setMeshStaticData(nullptr);
    }

    void Frise::releaseAnimMesh()
    {
        if (m_meshAnimData == nullptr)
            return;
        releaseMesh(m_meshAnimData->m_mesh);
        setMeshAnimData(nullptr);
    }

    void Frise::releaseOverlayMesh()
    {
        if (m_meshOverlayData == nullptr)
            return;
        releaseMesh(m_meshOverlayData->m_mesh);
        if (m_meshOverlayData->m_mesh.hasMatrixOverlay())
            m_meshOverlayData->m_mesh.deleteMatrixOverlay();
        setMeshOverlayData(nullptr);
    }

    // ---- The overlay wave and the wave phase

    void Frise::updateOverlayWave(const VertexAnim& anim)
    {
        if (m_meshOverlayData == nullptr || !m_meshOverlayData->m_mesh.hasMatrixOverlay())
            return;
        const float g = getAnimGlobalSync();
        const float c = m_meshOverlayData->m_overlayParam0;
        const float s = m_meshOverlayData->m_overlayParam1;
        // The matrix belongs to the mesh; the const accessor only hides it from drawers.
        simd_tyg::Matrix44& matrix = const_cast<simd_tyg::Matrix44&>(*m_meshOverlayData->m_mesh.getMatrixOverlay());
        float* out = &matrix.getRow(0).x;
        for (uint32_t k = 0; k < 8; ++k)
        {
            const float kf = static_cast<float>(k);
            const float p = m_animTime * anim.timeScale + g + anim.timeStep * kf;
            const float x = std::cos(p * anim.frequencyX + anim.phaseStepX * kf) * anim.amplitudeX;
            const float y = std::sin(p * anim.frequencyY + anim.phaseStepY * kf) * anim.amplitudeY;
            out[2 * k] = x * c - y * s;
            out[2 * k + 1] = x * s + y * c;
        }
    }

    float Frise::getAnimGlobalSync()
    {
        if (m_animGlobalSync == 0.0f)
            initAnimGlobalSync();
        return m_animGlobalSync;
    }

    void Frise::initAnimGlobalSync() { m_animGlobalSync = Seeder::getSharedSeeder()->GetFloat(kWavePhaseRange); }

    int32_t Frise::findLastAnimatedVertex(int32_t index) const
    {
        if (m_meshBuildData == nullptr || index < 0)
            return -1;
        const auto& vertices = m_meshBuildData->m_animVertices;
        if (vertices.empty())
            return -1;
        int32_t i = index < static_cast<int32_t>(vertices.size()) ? index : static_cast<int32_t>(vertices.size()) - 1;
        for (; i >= 0; --i)
        {
            const GFX_Vector4& amplitude = vertices[static_cast<size_t>(i)].m_vector1;
            if (amplitude.x != 0.0f || amplitude.y != 0.0f)
                return i;
        }
        return -1;
    }
}
