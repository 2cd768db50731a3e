#include "render/AtlasGraphicComponent.h"

#include "core/math/Matrix44.h"
#include "core/math/Triangulate.h"
#include "core/memory/Memory.h"
#include "core/serialize/CSerializerObject.h"
#include "render/GFXAdapter.h"
#include "render/GPUBuffers.h"
#include "render/Texture.h"
#include "render/UVAtlas.h"
#include "render/VertexBufferManager.h"
#include "render/VertexFormats.h"
#include "render/ZListManager.h"
#include "world/AABB3d.h"
#include "world/Actor.h"
#include "world/Actor_Template.h"

#include <algorithm>
#include <limits>

namespace TYG
{
    namespace
    {
        constexpr uint32_t kInstanceFields = 0xC3u;
        constexpr uint32_t kWhite = 0xFFFFFFFFu;
        constexpr uint32_t kVertexFormatPCT = 7;
        constexpr uint32_t kStridePCT = 24;
        constexpr uint32_t kMeshBufferTag = 6;
        // Indices are 16-bit: a longer outline has points no index can name.
        constexpr uint32_t kMaxPoints = 0x10000;
        static_assert(sizeof(VertexPCT) == kStridePCT);

        void serializeTextureLayer(CSerializerObject* serializer, uint32_t& layer)
        {
            int32_t value = static_cast<int32_t>(layer);
            serializer->serializeEnumBegin(nullptr, value);
            if (serializer->getProperties() & CSerializerObject::kPropEnumNames)
                for (uint32_t i = 0; i < AtlasGraphicComponent::kTextureLayerCount; ++i)
                    serializer->serializeEnumValue(i, "");
            serializer->serializeEnumEnd();
            // A slot the material does not have reads as the first: every lookup indexes by it.
            layer = value >= 0 && static_cast<uint32_t>(value) < AtlasGraphicComponent::kTextureLayerCount
                        ? static_cast<uint32_t>(value)
                        : 0u;
        }

        /// The entry's depths, one per point, when its parameters give exactly one per point.
        bool hasDepths(const UVparameters* parameters, uint32_t pointCount)
        {
            return parameters != nullptr && parameters->getParams().size() == pointCount;
        }
    }

    AtlasGraphicComponent::~AtlasGraphicComponent()
    {
        releaseMesh();
    }

    const AtlasGraphicComponent_Template* AtlasGraphicComponent::getTemplate() const
    {
        return getTemplateAs<AtlasGraphicComponent_Template>();
    }

    void AtlasGraphicComponent::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->openBaseClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->closeBaseClass(SuperClass::GetClassNameStatic());
        if (!serializer->isFlagged(flags, kInstanceFields))
            return;
        if (serializer->isFlagged(flags, CSerializerObject::kMaskNotBinaryLoad))
            m_ownMaterial.serializeFirstTexturePath(serializer);
        m_ownMaterial.Serialize(serializer, flags);
        serializeTextureLayer(serializer, m_ownTextureLayer);
        serializer->SerializeField(nullptr, m_atlasIndex, flags);
        serializer->SerializeField(nullptr, m_zScale, flags);
        serializer->SerializeField(nullptr, m_offset, flags);
    }

    Vec3d AtlasGraphicComponent::getFinalPos() const
    {
        const Actor* actor = GetActor();
        return actor != nullptr ? actor->getPos() + m_offset : m_offset;
    }

    void AtlasGraphicComponent::onActorLoaded(uint32_t hotReload)
    {
        SuperClass::onActorLoaded(hotReload);
        if (!m_ownMaterial.hasFirstTexturePath())
        {
            if (const AtlasGraphicComponent_Template* componentTemplate = getTemplate())
            {
                setMaterial(componentTemplate->getMaterial());
                m_textureLayer = componentTemplate->getTextureLayer();
            }
            return;
        }
        if (Actor* actor = GetActor(); actor != nullptr && !m_ownMaterialLoaded)
        {
            m_ownMaterial.loadResources(&actor->getResourceContainer());
            m_ownMaterialLoaded = true;
        }
        setMaterial(m_ownMaterial);
        m_textureLayer = m_ownTextureLayer;
    }

    void AtlasGraphicComponent::onActorClearComponents()
    {
        if (Actor* actor = GetActor(); actor != nullptr && m_ownMaterialLoaded)
        {
            m_ownMaterial.unloadResources(&actor->getResourceContainer());
            m_ownMaterialLoaded = false;
        }
        SuperClass::onActorClearComponents();
    }

    void AtlasGraphicComponent::rebuildMesh()
    {
        releaseMesh();
        buildMesh();
    }

    void AtlasGraphicComponent::releaseMesh()
    {
        GFXAdapter* adapter = GFXAdapter::getptr();
        if (m_indexBuffer != nullptr && adapter != nullptr)
            adapter->removeIndexBuffer(m_indexBuffer);
        m_indexBuffer = nullptr;
        m_mesh.removeVertexBuffer(0);
        // A rebuild adds its own element and material: old ones would draw without an index buffer.
        m_mesh.clearMeshElementList();
        m_mesh.clearMaterialList();
    }

    void AtlasGraphicComponent::buildMesh()
    {
        GFXAdapter* adapter = GFXAdapter::getptr();
        const AtlasGraphicComponent_Template* componentTemplate = getTemplate();
        const Texture* texture = m_material.getTexture(m_textureLayer);
        const UVAtlas* atlas = texture != nullptr ? texture->getUVAtlas() : nullptr;
        if (adapter == nullptr || atlas == nullptr || atlas->getNumberUV() == 0)
            return;
        // Entries are numbered 0 up; the map's keys are those numbers.
        m_atlasIndex = std::min(m_atlasIndex, atlas->getNumberUV() - 1);
        const int32_t index = static_cast<int32_t>(m_atlasIndex);
        const UVdata& data = atlas->getUVData(index);
        const UVparameters* parameters = atlas->getUVParameters(index);
        const vector<Vec2d>& uvs = data.getUVs();
        const uint32_t pointCount = uvs.size();
        if (pointCount == 0 || pointCount > kMaxPoints)
            return;
        const Vec2d ratio = componentTemplate != nullptr ? componentTemplate->getTexelRatio() : Vec2d::One;
        const bool depths = hasDepths(parameters, pointCount);

        vector<VertexPCT, MemoryId::ID_VECTOR> vertices;
        vector<uint16_t, MemoryId::ID_VECTOR> indices;
        if (pointCount == 2)
        {
            const Vec2d& uv0 = uvs[0];
            const Vec2d& uv1 = uvs[1];
            const float z0 = depths ? parameters->getParamAt(0)->second : 0.0f;
            const float z1 = depths ? parameters->getParamAt(1)->second : 0.0f;
            const float zm = (z0 + z1) * 0.5f;
            const Vec2d centre = (uv0 + uv1) * ratio * 0.5f;
            const Vec2d corner01(uv0.x(), uv1.y());
            const Vec2d corner10(uv1.x(), uv0.y());
            if (!vertices.resize(4) || !indices.resize(6))
                return;
            const auto at = [&](const Vec2d& uv, float z) {
                const Vec2d p = uv * ratio - centre;
                return Vec3d(p.x(), p.y(), z);
            };
            vertices[0].setData(at(uv0, z0), uv0, kWhite);
            vertices[1].setData(at(corner01, zm), corner01, kWhite);
            vertices[2].setData(at(corner10, zm), corner10, kWhite);
            vertices[3].setData(at(uv1, z1), uv1, kWhite);
            const uint16_t quad[6] = {0, 1, 2, 3, 2, 1};
            std::copy(quad, quad + 6, indices.begin());
        }
        else
        {
            if (!vertices.resize(pointCount))
                return;
            Vec3d centre = Vec3d::Zero;
            for (uint32_t i = 0; i < pointCount; ++i)
            {
                const Vec2d p = uvs[i] * ratio;
                centre += Vec3d(p.x(), p.y(), depths ? parameters->getParamAt(i)->second : 0.0f);
            }
            centre = centre * (1.0f / static_cast<float>(pointCount));
            for (uint32_t i = 0; i < pointCount; ++i)
            {
                const Vec2d p = uvs[i] * ratio;
                const Vec3d pos(p.x(), p.y(), depths ? parameters->getParamAt(i)->second : 0.0f);
                vertices[i].setData(pos - centre, uvs[i], kWhite);
            }
            const bool ownTriangles = parameters != nullptr && !parameters->getTriangles().empty();
            if (ownTriangles)
            {
                // The atlas reader keeps only triangles whose indices name points of this entry.
                const auto& triangles = parameters->getTriangles();
                if (!indices.resize(triangles.size() * 3))
                    return;
                for (uint32_t t = 0; t < triangles.size(); ++t)
                {
                    indices[t * 3 + 0] = static_cast<uint16_t>(triangles[t].index0);
                    indices[t * 3 + 1] = static_cast<uint16_t>(triangles[t].index1);
                    indices[t * 3 + 2] = static_cast<uint16_t>(triangles[t].index2);
                }
            }
            else if (pointCount >= 3 && pointCount <= Triangulate::kMaxIndexesPoints)
            {
                vector<Vec2d, MemoryId::ID_VECTOR> outline;
                if (!outline.resize(pointCount) || !indices.resize((pointCount - 2) * 3))
                    return;
                for (uint32_t i = 0; i < pointCount; ++i)
                    outline[i] = Vec2d(vertices[i].m_pos.x(), vertices[i].m_pos.y());
                // A stall leaves part of the outline uncovered: no index then, as for a refusal.
                const int32_t triangles = Triangulate::ProcessIndexes(outline.data(), pointCount, indices.data());
                indices.resize(triangles > 0 ? static_cast<uint32_t>(triangles) * 3u : 0u);
            }
        }

        m_localBounds.invalidate();
        m_zRange = Vec2d(std::numeric_limits<float>::max(), -std::numeric_limits<float>::max());
        for (const VertexPCT& vertex : vertices)
        {
            m_localBounds.grow(Vec2d(vertex.m_pos.x(), vertex.m_pos.y()));
            m_zRange = Vec2d(std::min(m_zRange.x(), vertex.m_pos.z()), std::max(m_zRange.y(), vertex.m_pos.z()));
        }

        const uint32_t indexCount = indices.size();
        if (indexCount > 0)
        {
            m_indexBuffer = adapter->createIndexBuffer(indexCount, false);
            void* lockedIndices = nullptr;
            if (m_indexBuffer != nullptr)
                adapter->getVertexBufferManager().lockIndexBuffer(m_indexBuffer, lockedIndices);
            if (lockedIndices != nullptr)
            {
                std::copy(indices.begin(), indices.end(), static_cast<uint16_t*>(lockedIndices));
                adapter->getVertexBufferManager().unlockIndexBuffer(m_indexBuffer);
            }
            else if (m_indexBuffer != nullptr)
            {
                // Unfilled indices would draw whatever the buffer held.
                adapter->removeIndexBuffer(m_indexBuffer);
                m_indexBuffer = nullptr;
            }
        }

        m_mesh.removeVertexBuffer(0);
        m_mesh.createVertexBuffer(vertices.size(), kVertexFormatPCT, kStridePCT, TYG_Mesh::kBufferStatic, kMeshBufferTag);
        if (m_mesh.addMeshElementWithMaterial(m_material) == TYG_Mesh::kInvalidIndex)
            return;
        TYG_MeshElement& element = m_mesh.getMeshElement(0);
        element.m_indexBuffer = m_indexBuffer;
        element.m_startIndex = 0;
        element.m_count = m_indexBuffer != nullptr ? indexCount : 0u;
        void* locked = nullptr;
        m_mesh.LockVertexBuffer(locked);
        if (locked == nullptr)
            return;
        std::copy(vertices.begin(), vertices.end(), static_cast<VertexPCT*>(locked));
        m_mesh.UnlockVertexBuffer();
    }

    void AtlasGraphicComponent::Update(float dt)
    {
        SuperClass::Update(dt);
        Actor* actor = GetActor();
        if (actor == nullptr)
            return;
        const Vec3d finalPos = getFinalPos();
        AABB box = m_localBounds;
        box.Scale(actor->getScale());
        box.Rotate(actor->getAngle());
        box.Translate(Vec2d(finalPos.x(), finalPos.y()));
        const float base = actor->getDepth() + m_offset.z();
        actor->growAABB3d(AABB3d(Vec3d(box.getMin().x(), box.getMin().y(), m_zRange.x() * m_zScale + base),
                                 Vec3d(box.getMax().x(), box.getMax().y(), m_zRange.y() * m_zScale + base)));
    }

    void AtlasGraphicComponent::batchPrimitives(const ViewVector& views)
    {
        const Actor* actor = GetActor();
        GFXAdapter* adapter = GFXAdapter::getptr();
        if (m_indexBuffer == nullptr || actor == nullptr || adapter == nullptr)
            return;
        const Vec2d scale = actor->getScale();
        const Vec3d pos = getFinalPos();
        // Scale, then turn about z, then move; the actor's flip is not applied.
        simd_tyg::Matrix44 matrix;
        matrix.setRotationZ(actor->getAngle());
        const float rowScale[3] = {scale.x(), scale.y(), m_zScale};
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 4; ++column)
                matrix.set(row, column, matrix.get(row, column) * rowScale[row]);
        matrix.set(3, 0, pos.x());
        matrix.set(3, 1, pos.y());
        matrix.set(3, 2, pos.z());
        matrix.set(3, 3, 1.0f);
        m_mesh.setMatrix(matrix);
        m_mesh.setCommonParam(getGfxPrimitiveParam());
        adapter->getZListManager().AddPrimitiveInZList<ZLIST_REGULAR>(views, &m_mesh, actor->getDepth() + getDepthOffset(),
                                                                      actor->getRef());
    }

    // ---------------------------------------------------------------- template

    void AtlasGraphicComponent_Template::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->openBaseClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->closeBaseClass(SuperClass::GetClassNameStatic());
        if (serializer->isFlagged(flags, CSerializerObject::kMaskNotBinaryLoad))
            m_material.serializeFirstTexturePath(serializer);
        m_material.Serialize(serializer, flags);
        serializeTextureLayer(serializer, m_textureLayer);
        serializer->SerializeField(nullptr, m_texelRatio, flags);
    }

    ActorComponent* AtlasGraphicComponent_Template::createComponent() const
    {
        return new (MemoryId::ID_COMPONENTS) AtlasGraphicComponent;
    }

    bool AtlasGraphicComponent_Template::onTemplateLoaded(bool hotReload)
    {
        const bool loaded = SuperClass::onTemplateLoaded(hotReload);
        if (!m_materialLoaded && m_material.hasFirstTexturePath())
        {
            m_material.loadResources(getActorTemplateResourceContainer());
            m_materialLoaded = true;
        }
        return loaded;
    }

    void AtlasGraphicComponent_Template::onTemplateDelete(bool hotReload)
    {
        if (m_materialLoaded)
        {
            m_material.unloadResources(getActorTemplateResourceContainer());
            m_materialLoaded = false;
        }
        SuperClass::onTemplateDelete(hotReload);
    }
}
