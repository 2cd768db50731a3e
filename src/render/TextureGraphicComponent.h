#pragma once

#include "core/math/Angle.h"
#include "core/math/Color.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "render/GFXMaterial.h"
#include "render/GFXMaterialSerializable.h"
#include "render/GraphicComponent.h"
#include "render/Quad2DPrim.h"
#include "render/Quad3DPrim.h"

#include <cstdint>

namespace TYG
{
    class Path;
    class Texture;
    class TextureGraphicComponent_Template;

    /// One textured quad on its actor: a world quad in the main Z-list, or a screen quad in the
    /// 2D Z-list when the actor or the template is 2D. Rebuilt every frame from the actor.
    class TextureGraphicComponent : public GraphicComponent
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(TextureGraphicComponent, GraphicComponent)

    public:
        /// Which point of the quad sits on the actor; 1 is the centre.
        enum Alignment : int32_t
        {
            Align_TopLeft = 0,
            Align_Center = 1,
            Align_Left = 2,
            Align_Right = 3,
            Align_Top = 4,
            Align_TopRight = 5,
            Align_Bottom = 6,
            Align_BottomLeft = 7,
            Align_BottomRight = 8,
        };

        TextureGraphicComponent() = default;
        ~TextureGraphicComponent() override = default;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
        bool needsUpdate() const override { return true; }
        bool needsDraw() const override { return !needsDraw2D(); }
        bool needsDraw2D() const override;
        bool is2DNoScreenRatio() const override;
        void Update(float dt) override;
        void batchPrimitives(const ViewVector& views) override;
        void batchPrimitives2D(const ViewVector& views) override;
        void onActorLoaded(uint32_t hotReload) override;
        void onActorClearComponents() override;
        /// The actor's refresh once its resources are in: tries the atlas entry last asked for
        /// again, since its texture and atlas may have arrived since.
        void onResourceLoaded() override { setAtlasIndex(m_currentAtlasIndex); }

        const TextureGraphicComponent_Template* getTemplate() const;
        const GFX_MATERIAL& getMaterial() const { return m_material; }
        void setIsDrawEnabled(bool enabled) { m_drawEnabled = enabled; }
        void setScale(const Vec2d& scale) { m_scale = scale; }
        void setAlignment(int32_t alignment) { m_alignment = alignment; }
        int32_t getAlignment() const { return m_alignment; }
        void setPivot(const Vec2d& pivot) { m_pivot = pivot; }
        void setAtlasIndexInData(int32_t index) { m_atlasIndex = index; }
        int32_t getAtlasIndexInData() const { return m_atlasIndex; }
        int32_t getCurrentAtlasIndex() const { return m_currentAtlasIndex; }
        GFXMaterialSerializable& getInstanceMaterial() { return m_instanceMaterial; }
        const Vec3d& getRotation() const { return m_rotation; }

        void setMaterial(const GFX_MATERIAL& material);
        /// Null: the instance material when it names a texture, else the template's.
        void setMaterialOrDefault(const GFX_MATERIAL* material);
        void setTexture(Texture* texture) { m_material.setTexture(0, texture); }
        /// Loads the instance material with path as its first texture; an equal path changes nothing.
        void setTexturePath(const Path& path);
        void getTexturePath(Path& path) const;
        /// Remembers index; true when texture 0 has an atlas holding it (its UVs are then taken),
        /// else the quad keeps its UVs.
        bool setAtlasIndex(int32_t index);
        Vec2d getTemplateSize() const;

        const Quad3DPrim& getQuad3D() const { return m_quad3D; }
        const Quad2DPrim& getQuad2D() const { return m_quad2D; }

        /// The quad centre's offset from the anchor for a quad of size.
        Vec2d computeAlignmentOffset(const Vec2d& size) const;
        /// The same with the 2D test already made.
        Vec2d alignmentOffset(const Vec2d& size, bool draw2D) const;

    private:
        bool canDraw() const;
        /// Size and position of the world quad from the actor's transform.
        void placeQuad(const Vec2d& actorCosSin);
        void updateAABB(const Vec2d& actorCosSin);
        /// Cosine and sine of the actor's angle, computed once a frame.
        Vec2d actorCosSin() const;

        GFXMaterialSerializable m_instanceMaterial; // an empty first path: the template's material is used
        GFX_MATERIAL m_material;                    // what the quad draws with
        int32_t m_atlasIndex = -1;                  // chosen in data
        int32_t m_currentAtlasIndex = -1;           // last asked for
        Quad3DPrim m_quad3D;
        Quad2DPrim m_quad2D;
        Vec3d m_rotation;                           // radians; advanced by the template's speeds
        int32_t m_alignment = Align_Center;
        bool m_drawEnabled = true;
        Vec2d m_pivot{0.0f, 0.0f};                  // local offset subtracted from the position
        Vec2d m_scale{1.0f, 1.0f};                  // on top of the actor's
        bool m_instanceMaterialLoaded = false;
        mutable uint32_t m_cosSinAngleBits = 0; // the angle m_cosSin was taken from
        mutable bool m_hasCosSin = false;
        mutable Vec2d m_cosSin{1.0f, 0.0f};
        Color m_packedFrom{-1.0f, -1.0f, -1.0f, -1.0f}; // the colour m_packedColor was packed from
        uint32_t m_packedColor = 0;
        mutable const ActorComponent_Template* m_templateSeen = nullptr; // the template m_textureTemplate was cast from
        mutable const TextureGraphicComponent_Template* m_textureTemplate = nullptr;      // loadResources was called and awaits its unload
    };

    class TextureGraphicComponent_Template : public GraphicComponent_Template
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(TextureGraphicComponent_Template, GraphicComponent_Template)

    public:
        TextureGraphicComponent_Template() = default;
        ~TextureGraphicComponent_Template() override = default;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
        ActorComponent* createComponent() const override;
        uint32_t getComponentClassCRC() const override { return getComponentClassCRCStatic(); }
        static uint32_t getComponentClassCRCStatic() { return TextureGraphicComponent::GetClassCRCStatic(); }
        bool onTemplateLoaded(bool hotReload) override;
        void onTemplateDelete(bool hotReload) override;

        const GFXMaterialSerializable& getMaterial() const { return m_material; }
        GFXMaterialSerializable& getMaterial() { return m_material; }
        const Color& getDefaultColor() const { return m_defaultColor; }
        Angle getAngleX() const { return m_angleX; }
        Angle getAngleY() const { return m_angleY; }
        Angle getAngleZ() const { return m_angleZ; }
        float getSpeedRotX() const { return m_speedRotX; }
        float getSpeedRotY() const { return m_speedRotY; }
        float getSpeedRotZ() const { return m_speedRotZ; }
        const Vec2d& getSize() const { return m_size; }
        float getZOffset() const { return m_zOffset; }
        bool getDraw2D() const { return m_draw2D; }
        bool getDraw2DNoScreenRatio() const { return m_draw2DNoScreenRatio; }

        void setDefaultColor(const Color& color) { m_defaultColor = color; }
        void setAngles(Angle x, Angle y, Angle z)
        {
            m_angleX = x;
            m_angleY = y;
            m_angleZ = z;
        }
        void setSpeedRot(float x, float y, float z)
        {
            m_speedRotX = x;
            m_speedRotY = y;
            m_speedRotZ = z;
        }
        void setSize(const Vec2d& size) { m_size = size; }
        void setZOffset(float offset) { m_zOffset = offset; }
        void setDraw2D(bool draw2D) { m_draw2D = draw2D; }
        void setDraw2DNoScreenRatio(bool on) { m_draw2DNoScreenRatio = on; }

    private:
        GFXMaterialSerializable m_material;
        Color m_defaultColor = Color(1.0f, 1.0f, 1.0f, 1.0f);
        Angle m_angleX;
        Angle m_angleY;
        Angle m_angleZ;
        float m_speedRotX = 0.0f; // radians per second
        float m_speedRotY = 0.0f;
        float m_speedRotZ = 0.0f;
        Vec2d m_size{1.0f, 1.0f}; // world units before scaling
        float m_zOffset = 0.0f;
        bool m_draw2D = false;
        bool m_draw2DNoScreenRatio = false;
        bool m_materialLoaded = false; // loadResources was called and awaits its unload
    };
}
