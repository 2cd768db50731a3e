#pragma once

#include "core/math/AABB.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "render/GFXMaterialSerializable.h"
#include "render/GraphicComponent.h"
#include "render/TYG_Mesh.h"

#include <cstdint>

namespace TYG
{
    class AtlasGraphicComponent_Template;
    class TYG_IndexBuffer;

    /// One entry of its texture's UV atlas drawn as a static mesh: a rectangle for a two-point
    /// entry, a polygon for more points, with the entry's per-point depths when it has them.
    class AtlasGraphicComponent : public GraphicComponent
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(AtlasGraphicComponent, GraphicComponent)

    public:
        /// The eight texture slots a material offers; the serializer moves one as an enumeration.
        static constexpr uint32_t kTextureLayerCount = 8;

        AtlasGraphicComponent() = default;
        ~AtlasGraphicComponent() override;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
        bool needsDraw() const override { return true; }
        void Update(float dt) override;
        void batchPrimitives(const ViewVector& views) override;
        void onActorLoaded(uint32_t hotReload) override;
        void onActorClearComponents() override;
        void onResourceUnloaded() override { releaseMesh(); }
        void onResourceLoaded() override { rebuildMesh(); }
        /// Releases, then builds the mesh from the current atlas entry.
        virtual void rebuildMesh();

        /// Null when the component's template is not an atlas graphic template.
        const AtlasGraphicComponent_Template* getTemplate() const;

        const GFX_MATERIAL& getMaterial() const { return m_material; }
        void setMaterial(const GFX_MATERIAL& material) { m_material = material; }
        /// The actor's position plus the offset.
        Vec3d getFinalPos() const;

        uint32_t getTextureLayer() const { return m_textureLayer; }
        /// Clamped to the atlas's last entry by each build.
        uint32_t getAtlasIndex() const { return m_atlasIndex; }
        void setAtlasIndex(uint32_t index) { m_atlasIndex = index; }
        float getZScale() const { return m_zScale; }
        void setZScale(float zScale) { m_zScale = zScale; }
        const Vec3d& getOffset3d() const { return m_offset; }
        void setOffset3d(const Vec3d& offset) { m_offset = offset; }
        GFXMaterialSerializable& getOwnMaterial() { return m_ownMaterial; }
        uint32_t getOwnTextureLayer() const { return m_ownTextureLayer; }
        void setOwnTextureLayer(uint32_t layer) { m_ownTextureLayer = layer; }

        const TYG_Mesh& getMesh() const { return m_mesh; }
        /// Null while no mesh is built.
        TYG_IndexBuffer* getIndexBuffer() const { return m_indexBuffer; }
        /// Bounds of the built vertices' x-y, in local units before the actor's scale.
        const AABB& getLocalBounds() const { return m_localBounds; }
        /// Smallest (x) and largest (y) depth of the built vertices.
        const Vec2d& getZRange() const { return m_zRange; }

    private:
        void buildMesh();
        void releaseMesh();

        GFX_MATERIAL m_material;      // the template's or the own material, whichever is in use
        uint32_t m_textureLayer = 0;  // the slot of m_material that carries the atlas
        uint32_t m_atlasIndex = 0;
        float m_zScale = 1.0f;
        Vec3d m_offset = Vec3d::Zero; // added to the actor's position
        GFXMaterialSerializable m_ownMaterial; // overrides the template's when its first path is set
        uint32_t m_ownTextureLayer = 0;
        TYG_Mesh m_mesh; // its buffers are ours
        TYG_IndexBuffer* m_indexBuffer = nullptr;
        AABB m_localBounds;
        Vec2d m_zRange = Vec2d::Zero;
        bool m_ownMaterialLoaded = false; // loadResources was called and awaits its unload
    };

    static_assert(alignof(AtlasGraphicComponent) == 16, "the factory record gives this class 16-byte alignment");

    class AtlasGraphicComponent_Template : public GraphicComponent_Template
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(AtlasGraphicComponent_Template, GraphicComponent_Template)

    public:
        AtlasGraphicComponent_Template() = default;
        ~AtlasGraphicComponent_Template() override = default;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
        ActorComponent* createComponent() const override;
        uint32_t getComponentClassCRC() const override { return getComponentClassCRCStatic(); }
        static uint32_t getComponentClassCRCStatic() { return AtlasGraphicComponent::GetClassCRCStatic(); }
        bool onTemplateLoaded(bool hotReload) override;
        void onTemplateDelete(bool hotReload) override;

        const GFXMaterialSerializable& getMaterial() const { return m_material; }
        GFXMaterialSerializable& getMaterial() { return m_material; }
        uint32_t getTextureLayer() const { return m_textureLayer; }
        const Vec2d& getTexelRatio() const { return m_texelRatio; }

        void setTextureLayer(uint32_t layer) { m_textureLayer = layer; }
        void setTexelRatio(const Vec2d& ratio) { m_texelRatio = ratio; }

    private:
        GFXMaterialSerializable m_material;
        uint32_t m_textureLayer = 0;
        Vec2d m_texelRatio = Vec2d::One; // atlas coordinates to local units
        bool m_materialLoaded = false;   // loadResources was called and awaits its unload
    };
}
