#include "animation/JobUpdateAMV.h"

#include "animation/AMVInfo.h"
#include "animation/AnimManager.h"
#include "animation/AnimMeshVertex.h"
#include "animation/SingleAnimDataRuntime.h"
#include "render/VertexFormats.h"

namespace TYG
{
    uint32_t JobUpdateAMV::s_amvJobTag = Job::kNoTag;

    void JobUpdateAMV::execute(bool)
    {
        AMVInfo* info = m_context.m_info;
        if (info == nullptr || info->m_lockedVertices == nullptr ||
            m_context.m_meshElementIndex >= info->m_meshElementInfos.size())
            return;
        const AMVMeshEmelementInfo& elementInfo = info->m_meshElementInfos[m_context.m_meshElementIndex];
        VertexPCT* out = info->m_lockedVertices + elementInfo.m_firstVertex;
        uint32_t count = 0;
        const uint32_t elementCount = static_cast<uint32_t>(info->m_elements.size());
        for (uint32_t e = elementInfo.m_firstElement; e < elementCount; ++e)
        {
            const AMVInfoElement& element = info->m_elements[e];
            const SingleAnimDataRuntime* runtime = element.m_runtimeBegin;
            if (e == elementInfo.m_firstElement)
                runtime += elementInfo.m_firstRuntime;
            for (; runtime < element.m_runtimeEnd; ++runtime)
            {
                const uint32_t vertices = element.m_amv->getAnimMeshVertexCount(*runtime);
                // Refused by the build: too large for any element.
                if (vertices > AnimManager::kAMVMaxVertices)
                    continue;
                // The next element's share: this one is full.
                if (count + vertices > elementInfo.m_vertexCount || count >= elementInfo.m_vertexCount)
                    return;
                element.m_amv->fillVertexPCT(out, *runtime, element.m_transform, element.m_color);
                count += vertices;
                out += vertices;
            }
        }
    }
}
