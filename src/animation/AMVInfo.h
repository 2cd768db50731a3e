#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/math/Vector4.h"
#include "core/math/Transform3d.h"
#include "render/AMVRenderData.h"
#include "render/TYG_Mesh.h"

#include <cstdint>

namespace TYG
{
    class AnimMeshVertex;
    class JobUpdateAMV;
    class SingleAnimDataRuntime;
    struct VertexPCT;

    /// One component's draw within a batch: a range of its instances, placed and tinted.
    struct AMVInfoElement
    {
        simd_tyg::Vector4 m_color{1.0f, 1.0f, 1.0f, 1.0f}; // r, g, b, a: the caller's colour factor
        const AnimMeshVertex* m_amv = nullptr;
        // The caller's instances; they must stay put until the frame's updateAMV has filled them.
        const SingleAnimDataRuntime* m_runtimeBegin = nullptr;
        const SingleAnimDataRuntime* m_runtimeEnd = nullptr;
        Transform3d m_transform;
        uint32_t m_order = 0; // rank of the addAMV call since the last reset
    };

    /// One mesh element of a batch: at most AnimManager::kAMVMaxVertices vertices.
    struct AMVMeshEmelementInfo
    {
        uint32_t m_firstElement = 0; // into the batch's elements
        uint32_t m_firstRuntime = 0; // within that element's range
        uint32_t m_vertexCount = 0;
        uint32_t m_firstVertex = 0; // in the batch's vertex buffer
    };

    /// One batch of the animation manager: the draws sharing a render key, and the dynamic mesh
    /// that draws them. A pool slot: reused from frame to frame, its mesh buffers and jobs kept.
    /// Copies share the mesh's buffers and the jobs; neither is released here but by the manager.
    struct AMVInfo
    {
        AMVRenderData m_renderData; // the batch key and render state
        BaseSacVector<AMVInfoElement, MemoryId::ID_VECTOR> m_elements;
        float m_zBias = 0.0f;
        TYG_Mesh m_mesh;
        uint32_t m_vertexCapacity = 0; // 0 until the first build
        BaseSacVector<AMVMeshEmelementInfo, MemoryId::ID_VECTOR> m_meshElementInfos;
        VertexPCT* m_lockedVertices = nullptr; // the locked buffer during a build
        BaseSacVector<JobUpdateAMV*, MemoryId::ID_VECTOR> m_jobs; // one per mesh element, owned by the manager
        bool m_built = false; // built this frame: only built batches are drawn
    };
}
