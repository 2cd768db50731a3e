#pragma once

#include "core/math/AABB.h"
#include "files/path/Path.h"
#include "files/resource/ResourceID.h"
#include "render/GFXMaterialSerializable.h"
#include "render/GraphicComponent.h"
#include "render/Mesh3D.h"
#include "render/TYG_Mesh.h"

#include <cstdint>

namespace TYG
{
    class Mesh3DComponent_Template;

    /// A cooked 3D mesh (".m3d") drawn at its actor. The mesh loads with the actor's resources
    /// and is bound to the component's own TYG_Mesh once loaded; it is not animated or skinned.
    class Mesh3DComponent : public GraphicComponent
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(Mesh3DComponent, GraphicComponent)

    public:
        Mesh3DComponent() = default;
        ~Mesh3DComponent() override;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
        bool needsDraw() const override { return true; }
        void batchPrimitives(const ViewVector& views) override;
        void onActorLoaded(uint32_t hotReload) override;
        void onActorClearComponents() override;
        void onResourceLoaded() override { bindMesh(); }
        void onResourceUnloaded() override { Mesh3D::clearMesh(&m_mesh); }

        /// Null when the component's template is not a 3D mesh template.
        const Mesh3DComponent_Template* getTemplate() const;

        /// 0 stands for the actor's x scale.
        float getZScale() const { return m_zScale; }
        void setZScale(float zScale) { m_zScale = zScale; }
        const ResourceID& getMesh3DID() const { return m_mesh3DID; }
        const TYG_Mesh& getMesh() const { return m_mesh; }
        /// Scale (x, y, zScale), then the turn about z, then the actor's position.
        simd_tyg::Matrix44 computeWorldMatrix() const;

    private:
        /// Fills the mesh from its resource when that is loaded; clears it otherwise.
        void bindMesh();

        float m_zScale = 0.0f;
        ResourceID m_mesh3DID; // added to the actor's resources by this component
        TYG_Mesh m_mesh;       // its buffers belong to the resource
    };

    static_assert(alignof(Mesh3DComponent) == 16, "the factory record gives this class 16-byte alignment");

    class Mesh3DComponent_Template : public GraphicComponent_Template
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(Mesh3DComponent_Template, GraphicComponent_Template)

    public:
        Mesh3DComponent_Template() = default;
        ~Mesh3DComponent_Template() override = default;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
        ActorComponent* createComponent() const override;
        uint32_t getComponentClassCRC() const override { return getComponentClassCRCStatic(); }
        static uint32_t getComponentClassCRCStatic() { return Mesh3DComponent::GetClassCRCStatic(); }
        /// Loads the materials' textures into the actor template's resources.
        bool onTemplateLoaded(bool hotReload) override;
        void onTemplateDelete(bool hotReload) override;

        const AABB& getForcedAABB() const { return m_forcedAABB; }
        void setForcedAABB(const AABB& box) { m_forcedAABB = box; }
        const vector<GFXMaterialSerializable>& getMaterialList() const { return m_materialList; }
        vector<GFXMaterialSerializable>& getMaterialList() { return m_materialList; }
        const Path& getMesh3DFile() const { return m_mesh3DFile; }
        void setMesh3DFile(const Path& path) { m_mesh3DFile = path; }
        /// Draw into the regular list instead of the 3D one.
        bool getForce2DRendering() const { return m_force2DRendering; }
        void setForce2DRendering(bool value) { m_force2DRendering = value; }

    private:
        AABB m_forcedAABB;
        vector<GFXMaterialSerializable> m_materialList; // material m for the elements of index m
        Path m_mesh3DFile;
        bool m_force2DRendering = true;
        bool m_materialsLoaded = false; // loadResources was called and awaits its unload
    };
}
