#include "animation/AnimManager.h"

#include "animation/AnimMeshVertex.h"
#include "animation/AnimPatchBank.h"
#include "animation/AnimPatchBankResource.h"
#include "animation/AnimSkeleton.h"
#include "animation/AnimSkeletonResource.h"
#include "animation/AnimTrack.h"
#include "animation/AnimTrackResource.h"
#include "animation/SingleAnimDataRuntime.h"
#include "animation/AnimInfo.h"
#include "animation/JobUpdateAMV.h"
#include "application/LogMessage.h"
#include "core/memory/Memory.h"
#include "files/path/FileServer.h"
#include "files/path/Platform.h"
#include "render/GFXAdapter.h"
#include "render/VertexFormats.h"
#include "render/View.h"
#include "render/ZListManager.h"
#include "world/Scheduler.h"

namespace TYG
{
    AnimManager::AnimManager()
    {
        m_pathRegistryLock.init();
        m_amvGroups.push_back(AMVData());
        m_amvGroups.push_back(AMVData());
    }

    AnimManager::~AnimManager()
    {
        // Slots never free their buffers or jobs themselves: copies share them.
        for (AMVData& group : m_amvGroups)
        {
            for (AMVInfo& info : group.m_infos)
            {
                info.m_mesh.removeVertexBuffer(1);
                for (JobUpdateAMV*& job : info.m_jobs)
                {
                    delete job;
                    job = nullptr;
                }
            }
        }
        {
            csAutoLock lock(m_pathRegistryLock);
            m_pathRegistry.clear();
        }
        m_pathRegistryLock.destroy();
    }

    // ---- Animation-info synchronisation ----

    void AnimManager::registerAnimForSyncro(AnimInfo* info, ObjectRef owner)
    {
        AnimData data;
        data.m_owner = owner;
        data.m_animInfo = info;
        m_syncList.push_back(data);
    }

    void AnimManager::processAnimSyncro()
    {
        notifyStep("processAnimSyncro");
        uint32_t i = 0;
        while (i < m_syncList.size())
        {
            AnimData& data = m_syncList[i];
            if (data.m_kind != 0)
            {
                ++i;
                continue;
            }
            if (data.m_animInfo != nullptr)
                data.m_animInfo->swapFrameData();
            // The last entry moves into this place: look at i again.
            m_syncList.eraseNoOrder(i);
        }
        // Cleared, not freed: the storage serves the next frame.
        m_syncList.clear();
    }

    // ---- Material registry ----

    uint32_t AnimManager::registerMaterial(const GFX_MATERIAL& material)
    {
        for (MaterialData& entry : m_materials)
        {
            if (entry.m_material == material)
            {
                ++entry.m_refCount;
                return entry.m_id;
            }
        }
        MaterialData entry;
        entry.m_id = m_nextMaterialId;
        entry.m_refCount = 1;
        entry.m_material = material;
        if (!m_materials.push_back(entry))
            return AMVRenderData::kInvalidMaterialId;
        ++m_nextMaterialId;
        return entry.m_id;
    }

    void AnimManager::releaseMaterial(uint32_t id)
    {
        const uint32_t index = findMaterialIndex(id);
        if (index == kInvalidMaterialIndex)
            return;
        MaterialData& entry = m_materials[index];
        if (entry.m_refCount > 1)
        {
            --entry.m_refCount;
            return;
        }
        // Every slot, used or not: an idle slot's mesh would draw the material again once reused.
        for (AMVData& group : m_amvGroups)
        {
            for (AMVInfo& info : group.m_infos)
            {
                TYG_Mesh& mesh = info.m_mesh;
                if (mesh.getNbMaterial() >= 1 && mesh.getMaterial(0) == entry.m_material)
                    mesh.clearMaterialList();
            }
        }
        m_materials.removeAt(index);
    }

    uint32_t AnimManager::findMaterialIndex(uint32_t id) const
    {
        const uint32_t size = static_cast<uint32_t>(m_materials.size());
        if (size <= 8)
        {
            for (uint32_t i = 0; i < size; ++i)
            {
                if (m_materials[i].m_id == id)
                    return i;
            }
            return kInvalidMaterialIndex;
        }
        // The ids grow with the index: new entries are appended, removal keeps the order.
        uint32_t lo = 0;
        uint32_t hi = size - 1;
        while (hi - lo > 1)
        {
            const uint32_t mid = (lo + hi) / 2;
            if (m_materials[mid].m_id < id)
                lo = mid;
            else
                hi = mid;
        }
        if (m_materials[lo].m_id == id)
            return lo;
        if (m_materials[hi].m_id == id)
            return hi;
        return kInvalidMaterialIndex;
    }

    // ---- Anim-mesh-vertex batches ----

    namespace
    {
        constexpr uint32_t kAMVVertexFormat = 7; // VertexPCT
        constexpr uint32_t kAMVVertexStride = 24;
        constexpr uint32_t kAMVBufferTag = 6;
        // Ranks past this wrap: the bias only has to tell batches of one depth apart.
        constexpr uint32_t kAMVOrderMask = 0xFFFFu;
        constexpr float kAMVOrderBias = 1e-9f;
    }

    void AnimManager::addAMV(const AnimMeshVertex* amv,
                             const vector<SingleAnimDataRuntime, MemoryId::ID_ANIM_DATA>& runtimes,
                             const AMVRenderData& renderData, const Transform3d& transform, bool is2D)
    {
        addAMV(amv, runtimes.begin(), runtimes.end(), renderData, transform, is2D);
    }

    void AnimManager::addAMV(const AnimMeshVertex* amv, const SingleAnimDataRuntime* begin,
                             const SingleAnimDataRuntime* end, const AMVRenderData& renderData,
                             const Transform3d& transform, bool is2D)
    {
        if (amv == nullptr || begin == nullptr || end <= begin)
            return;
        AMVData& group = m_amvGroups[is2D ? k2DGroup : kWorldGroup];
        uint32_t slot = group.m_usedCount;
        for (uint32_t j = 0; j < group.m_usedCount; ++j)
        {
            if (group.m_infos[j].m_renderData == renderData)
            {
                slot = j;
                break;
            }
        }
        if (slot == group.m_usedCount)
        {
            while (group.m_infos.size() <= slot)
            {
                if (!group.m_infos.push_back(AMVInfo()))
                    return;
            }
            ++group.m_usedCount;
            AMVInfo& fresh = group.m_infos[slot];
            fresh.m_renderData = renderData;
            // The draw's own colour travels in its element.
            fresh.m_renderData.setColor(Color::white());
            fresh.m_elements.clear();
            fresh.m_meshElementInfos.clear();
            fresh.m_built = false;
        }
        AMVInfo& info = group.m_infos[slot];
        AMVInfoElement element;
        const Color& color = renderData.getGfxPrimitiveParam().m_colorFactor;
        element.m_color = simd_tyg::Vector4(color.r, color.g, color.b, color.a);
        element.m_amv = amv;
        element.m_runtimeBegin = begin;
        element.m_runtimeEnd = end;
        element.m_transform = transform;
        element.m_order = ++m_amvOrder;
        if (!info.m_elements.push_back(element))
            return;
        info.m_renderData.growAABB(renderData.getAABB());
    }

    uint32_t AnimManager::runtimeVertexCount(const AnimMeshVertex& amv, const SingleAnimDataRuntime& runtime)
    {
        const uint32_t count = amv.getAnimMeshVertexCount(runtime);
        if (count <= kAMVMaxVertices)
            return count;
        // No mesh element holds it: it is refused rather than split. Said once per data, not
        // once per frame.
        if (m_lastRefusedAmv != &amv)
        {
            m_lastRefusedAmv = &amv;
            logMessage("AnimManager: an instance of %u vertices (animation %u, frame %u) exceeds the %u of a batch "
                       "element and is not drawn",
                       count, runtime.getAnim(), runtime.getFrame(), kAMVMaxVertices);
        }
        ++m_refusedRuntimeCount;
        return 0;
    }

    void AnimManager::buildAMV(AMVInfo& info)
    {
        TYG_Mesh& mesh = info.m_mesh;
        if (m_quadIndexBuffer == nullptr)
        {
            if (GFXAdapter* adapter = GFXAdapter::getptr())
            {
                uint32_t horizontal = 1;
                uint32_t vertical = 1;
                m_quadIndexBuffer = adapter->getPatchGridIndexBuffer(horizontal, vertical);
            }
        }
        if (info.m_vertexCapacity == 0)
        {
            info.m_vertexCapacity = kAMVMaxVertices;
            mesh.initMesh(kAMVVertexFormat, m_quadIndexBuffer, kAMVMaxVertices, TYG_Mesh::kBufferDoubleDynamic);
        }

        info.m_zBias = 0.0f;
        info.m_meshElementInfos.clear();
        info.m_meshElementInfos.push_back(AMVMeshEmelementInfo());
        uint32_t total = 0;
        const uint32_t elementCount = static_cast<uint32_t>(info.m_elements.size());
        for (uint32_t e = 0; e < elementCount; ++e)
        {
            const AMVInfoElement& element = info.m_elements[e];
            info.m_zBias += static_cast<float>(element.m_order & kAMVOrderMask) * kAMVOrderBias;
            const uint32_t runtimeCount = static_cast<uint32_t>(element.m_runtimeEnd - element.m_runtimeBegin);
            for (uint32_t r = 0; r < runtimeCount; ++r)
            {
                const uint32_t count = runtimeVertexCount(*element.m_amv, element.m_runtimeBegin[r]);
                AMVMeshEmelementInfo* current = &info.m_meshElementInfos.back();
                if (current->m_vertexCount + count > kAMVMaxVertices)
                {
                    AMVMeshEmelementInfo next;
                    next.m_firstElement = e;
                    next.m_firstRuntime = r;
                    next.m_firstVertex = total;
                    if (!info.m_meshElementInfos.push_back(next))
                        return;
                    current = &info.m_meshElementInfos.back();
                }
                current->m_vertexCount += count;
                total += count;
            }
        }

        if (info.m_vertexCapacity < total)
        {
            while (info.m_vertexCapacity < total)
                info.m_vertexCapacity += kAMVMaxVertices;
            // The old pair may still be read by the frames in flight: it goes two frames later.
            mesh.removeVertexBuffer(1);
            mesh.createVertexBuffer(info.m_vertexCapacity, kAMVVertexFormat, kAMVVertexStride,
                                    TYG_Mesh::kBufferDoubleDynamic, kAMVBufferTag);
        }
        mesh.swapVBForDynamicMesh();
        void* locked = nullptr;
        mesh.LockVertexBuffer(locked);
        info.m_lockedVertices = static_cast<VertexPCT*>(locked);

        const uint32_t meshElementCount = static_cast<uint32_t>(info.m_meshElementInfos.size());
        while (info.m_jobs.size() < meshElementCount)
        {
            JobUpdateAMV* job = new (MemoryId::ID_ANIMATION) JobUpdateAMV();
            if (job == nullptr || !info.m_jobs.push_back(job))
            {
                delete job;
                return;
            }
        }

        mesh.clearMeshElementList();
        // Without a locked buffer or the quad indices nothing would be drawn right: the mesh
        // keeps no element and the batch is not drawn.
        if (info.m_lockedVertices == nullptr || m_quadIndexBuffer == nullptr)
            return;
        Scheduler* scheduler = Scheduler::get();
        for (uint32_t k = 0; k < meshElementCount; ++k)
        {
            const AMVMeshEmelementInfo& elementInfo = info.m_meshElementInfos[k];
            const uint32_t index = mesh.addMeshElement(0);
            if (index == TYG_Mesh::kInvalidIndex)
                return;
            TYG_MeshElement& meshElement = mesh.getMeshElement(index);
            meshElement.m_indexBuffer = m_quadIndexBuffer;
            meshElement.m_startVertex = elementInfo.m_firstVertex;
            // Six indices per quad of four vertices.
            meshElement.m_count = ((3u * elementInfo.m_vertexCount) / 2u) & 0x3FFFFFFFu;
            JobUpdateAMV* job = info.m_jobs[k];
            job->setContext({&info, k});
            if (scheduler != nullptr)
                scheduler->endJob(job);
            else
                job->execute(true);
        }
        info.m_built = true;
    }

    void AnimManager::updateAMV()
    {
        notifyStep("updateAMV");
        for (AMVData& group : m_amvGroups)
        {
            for (uint32_t j = 0; j < group.m_usedCount; ++j)
            {
                AMVInfo& info = group.m_infos[j];
                info.m_built = false;
                const uint32_t materialIndex = findMaterialIndex(info.m_renderData.getID());
                // A batch whose material is not registered has nothing to draw with.
                if (materialIndex == kInvalidMaterialIndex)
                    continue;
                // Elements stay in the order of their addAMV calls, the same from run to run:
                // that is the order sortElements asks for.
                buildAMV(info);
                TYG_Mesh& mesh = info.m_mesh;
                const GFX_MATERIAL& material = m_materials[materialIndex].m_material;
                if (mesh.getNbMaterial() > 0)
                    mesh.setMaterial(0, material);
                else
                    mesh.addMaterial(material);
                GFXPrimitiveParam param(info.m_renderData.getGfxPrimitiveParam());
                param.m_boundingBox = info.m_renderData.getAABB();
                mesh.setCommonParam(param);
            }
        }
        if (Scheduler* scheduler = Scheduler::get())
            scheduler->waitTag(JobUpdateAMV::s_amvJobTag, true);
        for (AMVData& group : m_amvGroups)
        {
            for (uint32_t j = 0; j < group.m_usedCount; ++j)
            {
                AMVInfo& info = group.m_infos[j];
                if (info.m_lockedVertices == nullptr)
                    continue;
                info.m_mesh.UnlockVertexBuffer();
                info.m_lockedVertices = nullptr;
            }
        }
    }

    void AnimManager::drawAMVInView(View* view)
    {
        const uint64_t bit = View::getViewMaskBit(view);
        GFXAdapter* adapter = GFXAdapter::getptr();
        if (bit != 0 && adapter != nullptr)
        {
            AMVData& group = m_amvGroups[kWorldGroup];
            for (uint32_t j = 0; j < group.m_usedCount; ++j)
            {
                AMVInfo& info = group.m_infos[j];
                if (!info.m_built || (info.m_renderData.getViewMask() & bit) == 0)
                    continue;
                adapter->getZListManager().AddPrimitiveInZList<ZLIST_REGULAR>(
                    *view, &info.m_mesh, info.m_renderData.getZ() + info.m_zBias, ObjectRef());
            }
        }
        m_amvDrawn = true;
    }

    void AnimManager::drawAMV(View* view)
    {
        notifyStep("drawAMV");
        if (view == nullptr)
            return;
        drawAMVInView(view);
        for (View* child : View::getViews())
        {
            if (child != nullptr && child->getParentView() == view && child->isActive() &&
                !child->isDisabledForRendering())
                drawAMVInView(child);
        }
    }

    void AnimManager::drawAMV2D(View* view)
    {
        notifyStep("drawAMV2D");
        if (view == nullptr)
            return;
        const uint64_t mask = view->getMaskId();
        GFXAdapter* adapter = GFXAdapter::getptr();
        if (adapter != nullptr)
        {
            AMVData& group = m_amvGroups[k2DGroup];
            for (uint32_t j = 0; j < group.m_usedCount; ++j)
            {
                AMVInfo& info = group.m_infos[j];
                if (!info.m_built || (info.m_renderData.getViewMask() & mask) == 0)
                    continue;
                adapter->getZListManager().AddPrimitiveInZList<ZLIST_2D>(*view, &info.m_mesh,
                                                                         info.m_renderData.getZ(), ObjectRef());
            }
        }
        m_amvDrawn = true;
    }

    void AnimManager::resetAMV(bool force)
    {
        notifyStep("resetAMV");
        if (!m_amvDrawn && !force)
            return;
        for (AMVData& group : m_amvGroups)
            group.m_usedCount = 0;
        m_amvOrder = 0;
        m_amvDrawn = false;
    }

    // ---- Data loaders ----

    namespace
    {
        /// The three loaders' one road: a data object under memory id 7, read from the cooked
        /// file of path; handed to the resource, or deleted when the read fails.
        template <class Data, class Res, class Give>
        bool loadData(Res* res, const Path& path, const Platform& platform, bool flag, Give give)
        {
            if (res == nullptr)
                return false;
            Data* data = new (MemoryId::ID_ANIMATION) Data();
            if (data == nullptr)
                return false;
            if (!data->load(path, platform, flag))
            {
                delete data;
                return false;
            }
            (res->*give)(data);
            return true;
        }

        Platform filePlatform()
        {
            const FileServer* server = FileServer::getptr();
            return server != nullptr ? server->getPlatform() : Platform();
        }
    }

    bool AnimManager::loadSkeleton(AnimSkeletonResource* res, const Path& path, const Platform& platform, bool flag)
    {
        return loadData<AnimSkeleton>(res, path, platform, flag, &AnimSkeletonResource::setOwnerData);
    }

    bool AnimManager::loadPatchBank(AnimPatchBankResource* res, const Path& path, bool flag)
    {
        return loadData<AnimPatchBank>(res, path, filePlatform(), flag, &AnimPatchBankResource::setOwnerData);
    }

    bool AnimManager::loadTrack(AnimTrackResource* res, const Path& path, bool flag)
    {
        return loadData<AnimTrack>(res, path, filePlatform(), flag, &AnimTrackResource::setTrack);
    }

    // ---- Path registry ----

    void AnimManager::setPath(const Path& path, StringID id)
    {
        csAutoLock lock(m_pathRegistryLock);
        m_pathRegistry[id] = path;
    }

    Path AnimManager::getPath(StringID id) const
    {
        csAutoLock lock(m_pathRegistryLock);
        auto it = m_pathRegistry.find(id);
        return it != m_pathRegistry.end() ? it->second : Path::EmptyPath;
    }
}
