#include "animation/mesh3d/Mesh3DComponent.h"

#include "core/math/Matrix44.h"
#include "core/memory/Memory.h"
#include "core/serialize/CSerializerObject.h"
#include "render/GFXAdapter.h"
#include "render/Mesh3DResource.h"
#include "render/ZListManager.h"
#include "world/Actor.h"
#include "world/Actor_Template.h"

namespace TYG
{
    namespace
    {
        constexpr uint32_t kInstanceFields = 0xC3u;
    }

    Mesh3DComponent::~Mesh3DComponent()
    {
        Mesh3D::clearMesh(&m_mesh);
    }

    const Mesh3DComponent_Template* Mesh3DComponent::getTemplate() const
    {
        return getTemplateAs<Mesh3DComponent_Template>();
    }

    void Mesh3DComponent::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->openBaseClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->closeBaseClass(SuperClass::GetClassNameStatic());
        if (!serializer->isFlagged(flags, kInstanceFields))
            return;
        serializer->SerializeField(nullptr, m_zScale, flags);
    }

    void Mesh3DComponent::onActorLoaded(uint32_t hotReload)
    {
        SuperClass::onActorLoaded(hotReload);
        Actor* actor = GetActor();
        const Mesh3DComponent_Template* componentTemplate = getTemplate();
        if (actor == nullptr || componentTemplate == nullptr || m_mesh3DID.isValid() ||
            componentTemplate->getMesh3DFile().isEmpty())
            return;
        m_mesh3DID = actor->addResource(ResourceType_Mesh3D, componentTemplate->getMesh3DFile());
    }

    void Mesh3DComponent::onActorClearComponents()
    {
        Mesh3D::clearMesh(&m_mesh);
        if (Actor* actor = GetActor(); actor != nullptr && m_mesh3DID.isValid())
            actor->removeResource(m_mesh3DID);
        m_mesh3DID = ResourceID();
        SuperClass::onActorClearComponents();
    }

    void Mesh3DComponent::bindMesh()
    {
        Mesh3D::clearMesh(&m_mesh);
        Resource* resource = m_mesh3DID.getResource();
        if (resource == nullptr || !resource->isPhysicallyLoaded() ||
            !resource->IsClassCRC(Mesh3DResource::GetClassCRCStatic()))
            return;
        auto* meshResource = static_cast<Mesh3DResource*>(resource);
        Mesh3D* mesh = meshResource->getMesh3D();
        if (mesh == nullptr)
            return;
        mesh->bindToMesh(meshResource, &m_mesh);
        const Mesh3DComponent_Template* componentTemplate = getTemplate();
        static const vector<GFXMaterialSerializable> kNoMaterials;
        meshResource->applyMaterials(&m_mesh, kNoMaterials,
                                     componentTemplate != nullptr ? componentTemplate->getMaterialList() : kNoMaterials);
    }

    simd_tyg::Matrix44 Mesh3DComponent::computeWorldMatrix() const
    {
        simd_tyg::Matrix44 matrix = simd_tyg::Matrix44::Identity();
        const Actor* actor = GetActor();
        if (actor == nullptr)
            return matrix;
        const Vec2d scale = actor->getScale();
        matrix.setRotationZ(actor->getAngle());
        const float rowScale[3] = {scale.x(), scale.y(), m_zScale != 0.0f ? m_zScale : scale.x()};
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 4; ++column)
                matrix.set(row, column, matrix.get(row, column) * rowScale[row]);
        const Vec3d pos = actor->getPos();
        matrix.set(3, 0, pos.x());
        matrix.set(3, 1, pos.y());
        matrix.set(3, 2, pos.z());
        matrix.set(3, 3, 1.0f);
        return matrix;
    }

    void Mesh3DComponent::batchPrimitives(const ViewVector& views)
    {
        const Actor* actor = GetActor();
        GFXAdapter* adapter = GFXAdapter::getptr();
        if (actor == nullptr || adapter == nullptr || m_mesh.getCurrentVB() == nullptr || m_mesh.getNbMeshElement() == 0)
            return;
        m_mesh.setMatrix(computeWorldMatrix());
        m_mesh.setCommonParam(getGfxPrimitiveParam());
        const float depth = actor->getDepth() + getDepthOffset();
        const Mesh3DComponent_Template* componentTemplate = getTemplate();
        GFX_ZlistManager& zlists = adapter->getZListManager();
        if (componentTemplate != nullptr && componentTemplate->getForce2DRendering())
            zlists.AddPrimitiveInZList<ZLIST_REGULAR>(views, &m_mesh, depth, actor->getRef());
        else
            zlists.AddPrimitiveInZList<ZLIST_3D>(views, &m_mesh, depth, actor->getRef());
    }

    // ---------------------------------------------------------------- template

    void Mesh3DComponent_Template::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->openBaseClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->closeBaseClass(SuperClass::GetClassNameStatic());
        m_forcedAABB.Serialize(serializer, flags);
        serializer->Serialize(nullptr, m_materialList, flags);
        serializer->SerializeField(nullptr, m_mesh3DFile, flags);
        serializer->SerializeField(nullptr, m_force2DRendering, flags);
    }

    ActorComponent* Mesh3DComponent_Template::createComponent() const
    {
        return new (MemoryId::ID_COMPONENTS) Mesh3DComponent;
    }

    bool Mesh3DComponent_Template::onTemplateLoaded(bool hotReload)
    {
        const bool loaded = SuperClass::onTemplateLoaded(hotReload);
        if (!m_materialsLoaded)
        {
            for (GFXMaterialSerializable& material : m_materialList)
                material.loadResources(getActorTemplateResourceContainer());
            m_materialsLoaded = true;
        }
        return loaded;
    }

    void Mesh3DComponent_Template::onTemplateDelete(bool hotReload)
    {
        if (m_materialsLoaded)
        {
            for (GFXMaterialSerializable& material : m_materialList)
                material.unloadResources(getActorTemplateResourceContainer());
            m_materialsLoaded = false;
        }
        SuperClass::onTemplateDelete(hotReload);
    }
}
