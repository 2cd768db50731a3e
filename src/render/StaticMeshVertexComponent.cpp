#include "render/StaticMeshVertexComponent.h"

#include "core/math/Matrix44.h"
#include "core/memory/Memory.h"
#include "core/serialize/CSerializerObject.h"
#include "render/GFXAdapter.h"
#include "render/GPUBuffers.h"
#include "render/VertexBufferManager.h"
#include "render/ZListManager.h"
#include "world/Actor.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace TYG
{
    namespace
    {
        constexpr uint32_t kVertexFormatFull = 0x8187;
        constexpr uint32_t kStrideFull = 64;
        constexpr uint32_t kVertexFormatPCT = 7;
        constexpr uint32_t kStridePCT = 24;
        constexpr uint32_t kMeshBufferTag = 6;
        static_assert(sizeof(VertexPNC3T) == kStrideFull && sizeof(VertexPCT) == kStridePCT);
    }

    uint32_t PixelMul32_2(uint32_t a, uint32_t b)
    {
        uint32_t result = 0;
        for (uint32_t shift = 0; shift < 32; shift += 8)
            result |= ((((a >> shift) & 0xFFu) * ((b >> shift) & 0xFFu)) >> 8) << shift;
        return result;
    }

    bool SortStaticMeshElement::operator()(uint32_t a, uint32_t b) const
    {
        const auto& elements = m_component->getStaticMeshElments();
        return elements[a].m_pos.z() < elements[b].m_pos.z();
    }

    void StaticMeshElement::Serialize(CSerializerObject* serializer, uint32_t flags)
    {
        if (!serializer->OpenObjectGroup(nullptr, this, 0))
            return;
        serializer->SerializeField(nullptr, m_pos, flags);
        serializer->SerializeField(nullptr, m_color, flags);
        serializer->SerializeField(nullptr, m_fullVertexFormat, flags);
        serializer->SerializeField(nullptr, m_objectPath, flags);
        serializer->Serialize(nullptr, m_indices, flags);
        serializer->Serialize(nullptr, m_vertices, flags);
        serializer->CloseObjectGroup<StaticMeshElement>();
    }

    StaticMeshVertexComponent::~StaticMeshVertexComponent()
    {
        // Buffers still held (the actor never cleared its components) go back now.
        releaseMeshes();
    }

    void StaticMeshVertexComponent::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->openBaseClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->closeBaseClass(SuperClass::GetClassNameStatic());
        serializer->Serialize(nullptr, m_elements, flags);
        serializer->Serialize(nullptr, m_order, flags);
        serializer->SerializeObject(nullptr, m_material, flags);
        serializer->SerializeObject(nullptr, m_localAABB, flags);
        serializer->SerializeField(nullptr, m_zMergeDistance, flags);
        serializer->SerializeField(nullptr, m_objectPath, flags);
        serializer->SerializeField(nullptr, m_updateEveryFrame, flags);
    }

    void StaticMeshVertexComponent::onActorLoaded(uint32_t hotReload)
    {
        SuperClass::onActorLoaded(hotReload);
        Actor* actor = GetActor();
        if (actor != nullptr)
            m_material.loadResources(&actor->getResourceContainer());
        buildMeshes();
        computeLocalAABB();
        updateWorldAABB();
    }

    void StaticMeshVertexComponent::onActorClearComponents()
    {
        Actor* actor = GetActor();
        m_material.unloadResources(actor != nullptr ? &actor->getResourceContainer() : nullptr);
        releaseMeshes();
        // The base's own buffers (the ground shadow) go too.
        SuperClass::onActorClearComponents();
    }

    void StaticMeshVertexComponent::Update(float dt)
    {
        SuperClass::Update(dt);
        updateMeshes();
        updateWorldAABB();
    }

    void StaticMeshVertexComponent::sortElements()
    {
        const uint32_t count = static_cast<uint32_t>(m_elements.size());
        m_order.resize(count);
        for (uint32_t i = 0; i < count; ++i)
            m_order[i] = i;
        std::stable_sort(m_order.begin(), m_order.end(), SortStaticMeshElement{this});
    }

    void StaticMeshVertexComponent::buildMeshes()
    {
        releaseMeshes();
        sortElements();

        for (uint32_t position = 0; position < m_order.size(); ++position)
        {
            const StaticMeshElement& element = m_elements[m_order[position]];
            const uint32_t vertexCount = static_cast<uint32_t>(element.m_vertices.size());
            const uint32_t indexCount = static_cast<uint32_t>(element.m_indices.size());
            MeshZData* group = m_zData.empty() ? nullptr : &m_zData.back();
            // A group also closes before its vertices outgrow what a 16-bit index can reach.
            if (group == nullptr || element.m_pos.z() - group->m_z > m_zMergeDistance ||
                group->m_vertexCount + vertexCount > kMaxGroupVertices)
            {
                MeshZData fresh;
                fresh.m_firstElement = position;
                fresh.m_elementCount = 1;
                fresh.m_indexCount = indexCount;
                fresh.m_vertexCount = vertexCount;
                fresh.m_z = element.m_pos.z();
                fresh.m_fullVertexFormat = element.m_fullVertexFormat;
                m_zData.push_back(fresh);
                continue;
            }
            ++group->m_elementCount;
            group->m_indexCount += indexCount;
            group->m_vertexCount += vertexCount;
            group->m_fullVertexFormat = group->m_fullVertexFormat || element.m_fullVertexFormat;
        }

        m_meshes.resize(m_zData.size());
        for (uint32_t i = 0; i < m_meshes.size(); ++i)
            fillGroup(m_meshes[i], m_zData[i]);
        computeLocalAABB();
        m_rebuilt = true;
    }

    void StaticMeshVertexComponent::fillGroup(TYG_Mesh& mesh, const MeshZData& group)
    {
        GFXAdapter* adapter = GFXAdapter::getptr();
        if (adapter == nullptr)
            return;
        const bool full = group.m_fullVertexFormat;
        mesh.createVertexBuffer(group.m_vertexCount, full ? kVertexFormatFull : kVertexFormatPCT,
                                full ? kStrideFull : kStridePCT, TYG_Mesh::kBufferStatic, kMeshBufferTag);

        void* locked = nullptr;
        mesh.LockVertexBuffer(locked);
        if (locked != nullptr)
        {
            auto* fullOut = static_cast<VertexPNC3T*>(locked);
            auto* shortOut = static_cast<VertexPCT*>(locked);
            for (uint32_t e = 0; e < group.m_elementCount; ++e)
            {
                const StaticMeshElement& element = m_elements[m_order[group.m_firstElement + e]];
                const uint32_t tint = element.m_color.getAsU32();
                for (const VertexPNC3T& vertex : element.m_vertices)
                {
                    const uint32_t color = PixelMul32_2(vertex.m_color, tint);
                    if (full)
                    {
                        *fullOut = vertex;
                        fullOut->m_color = color;
                        ++fullOut;
                    }
                    else
                    {
                        shortOut->setData(vertex.m_pos, vertex.m_uv, color);
                        ++shortOut;
                    }
                }
            }
            mesh.UnlockVertexBuffer();
        }

        if (mesh.addMeshElementWithMaterial(m_material) == TYG_Mesh::kInvalidIndex)
            return;
        TYG_MeshElement& meshElement = mesh.getMeshElement(0);
        meshElement.m_indexBuffer = adapter->createIndexBuffer(group.m_indexCount, false);
        meshElement.m_startIndex = 0;
        meshElement.m_count = group.m_indexCount;
        if (meshElement.m_indexBuffer == nullptr)
            return;

        void* indices = nullptr;
        adapter->getVertexBufferManager().lockIndexBuffer(meshElement.m_indexBuffer, indices);
        if (indices == nullptr)
            return;
        auto* out = static_cast<uint16_t*>(indices);
        uint32_t base = 0; // below kMaxGroupVertices: the grouping keeps every index in 16 bits
        for (uint32_t e = 0; e < group.m_elementCount; ++e)
        {
            const StaticMeshElement& element = m_elements[m_order[group.m_firstElement + e]];
            for (uint16_t index : element.m_indices)
                *out++ = static_cast<uint16_t>(index + base);
            base += static_cast<uint32_t>(element.m_vertices.size());
        }
        adapter->getVertexBufferManager().unlockIndexBuffer(meshElement.m_indexBuffer);
    }

    void StaticMeshVertexComponent::releaseMeshes()
    {
        GFXAdapter* adapter = GFXAdapter::getptr();
        for (TYG_Mesh& mesh : m_meshes)
        {
            if (mesh.getNbMeshElement() > 0 && adapter != nullptr && mesh.getMeshElement(0).m_indexBuffer != nullptr)
            {
                adapter->removeIndexBuffer(mesh.getMeshElement(0).m_indexBuffer);
                mesh.getMeshElement(0).m_indexBuffer = nullptr;
            }
            mesh.removeVertexBuffer(1);
        }
        m_meshes.clear();
        m_zData.clear();
    }

    void StaticMeshVertexComponent::batchPrimitives(const ViewVector& views)
    {
        const Actor* actor = GetActor();
        GFXAdapter* adapter = GFXAdapter::getptr();
        if (m_elements.empty() || actor == nullptr || adapter == nullptr)
            return;
        const float depth = actor->getDepth() + getDepthOffset();
        for (uint32_t i = 0; i < m_meshes.size() && i < m_zData.size(); ++i)
        {
            TYG_Mesh& mesh = m_meshes[i];
            GFXPrimitiveParam param = mesh.getCommonParam();
            param.m_colorFactor.a = getAlpha();
            mesh.setCommonParam(param);
            adapter->getZListManager().AddPrimitiveInZList<ZLIST_REGULAR>(views, &mesh, depth + m_zData[i].m_z,
                                                                          actor->getRef());
        }
    }

    void StaticMeshVertexComponent::updateMeshes()
    {
        const Actor* actor = GetActor();
        if (actor == nullptr || (!m_rebuilt && !m_updateEveryFrame))
            return;
        const Vec2d scale = actor->getScale();
        const Vec3d pos = actor->getPos();
        simd_tyg::Matrix44 matrix;
        matrix.setRotationZ(actor->getAngle());
        for (int column = 0; column < 4; ++column)
        {
            matrix.set(0, column, matrix.get(0, column) * scale.x());
            matrix.set(1, column, matrix.get(1, column) * scale.y());
        }
        matrix.set(3, 0, pos.x());
        matrix.set(3, 1, pos.y());
        matrix.set(3, 2, pos.z());
        matrix.set(3, 3, 1.0f);

        for (TYG_Mesh& mesh : m_meshes)
        {
            if (m_rebuilt)
            {
                if (mesh.getNbMaterial() > 0)
                    mesh.setMaterial(0, m_material);
                else
                    mesh.addMaterial(m_material);
                getGfxPrimitiveParam().m_boundingBox = m_localAABB;
                mesh.setCommonParam(getGfxPrimitiveParam());
            }
            mesh.setMatrix(matrix);
        }
        m_rebuilt = false;
    }

    void StaticMeshVertexComponent::computeLocalAABB()
    {
        m_localAABB.invalidate();
        for (const StaticMeshElement& element : m_elements)
            for (const VertexPNC3T& vertex : element.m_vertices)
                m_localAABB.grow(Vec2d(vertex.m_pos.x(), vertex.m_pos.y()));
    }

    void StaticMeshVertexComponent::updateWorldAABB()
    {
        Actor* actor = GetActor();
        if (actor == nullptr || !m_localAABB.isValid())
            return;
        AABB box = m_localAABB;
        box.Scale(actor->getScale());
        if (actor->getIsFlipped())
            box = AABB(Vec2d(-box.getMax().x(), box.getMin().y()), Vec2d(-box.getMin().x(), box.getMax().y()));
        box.Rotate(actor->getAngle());
        box.Translate(actor->get2DPos());
        actor->growAABB(box);
    }

    // ---------------------------------------------------------------- template

    void StaticMeshVertexComponent_Template::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->openBaseClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->closeBaseClass(SuperClass::GetClassNameStatic());
    }

    ActorComponent* StaticMeshVertexComponent_Template::createComponent() const
    {
        return new (MemoryId::ID_COMPONENTS) StaticMeshVertexComponent;
    }
}
