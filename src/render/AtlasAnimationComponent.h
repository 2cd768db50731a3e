#pragma once

#include "core/math/Vec2d.h"
#include "render/AtlasDynamicObject.h"
#include "render/GFXMaterialSerializable.h"
#include "render/GraphicComponent.h"

#include <cstdint>

namespace TYG
{
    class AtlasAnimationComponent_Template;

    /// A flip-book: one quad of the template's size on its actor that steps through the entries
    /// ("cells") of its texture's UV atlas at the template's play rate, looping forever.
    class AtlasAnimationComponent : public GraphicComponent
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(AtlasAnimationComponent, GraphicComponent)

    public:
        AtlasAnimationComponent() = default;
        ~AtlasAnimationComponent() override = default;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
        bool needsDraw() const override { return true; }
        void Update(float dt) override;
        void batchPrimitives(const ViewVector& views) override;
        void onActorLoaded(uint32_t hotReload) override;

        /// Null when the component's template is not an atlas animation template.
        const AtlasAnimationComponent_Template* getTemplate() const;

        /// World-space corners: top-left, bottom-left, bottom-right, top-right of the unturned quad.
        const Vec2d& getCorner(uint32_t index) const { return m_corners[index & 3u]; }
        uint32_t getCurrentCell() const { return m_currentCell; }
        /// 0 while the atlas's entry count is not known yet.
        uint32_t getCellCount() const { return m_cellCount; }
        /// Seconds of play not yet turned into cells.
        float getFrameTime() const { return m_frameTime; }
        const AtlasDynamicObject& getQuads() const { return m_quads; }

    private:
        void computeCorners();
        void growActorAABB();
        void advance(float dt);

        AtlasDynamicObject m_quads; // a budget of one quad
        Vec2d m_corners[4];
        uint32_t m_currentCell = 0;
        uint32_t m_cellCount = 0; // 0: not fetched yet, or the texture was not loaded when it was asked
        float m_frameTime = 0.0f;
    };

    static_assert(alignof(AtlasAnimationComponent) == 16, "the factory record gives this class 16-byte alignment");

    class AtlasAnimationComponent_Template : public GraphicComponent_Template
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(AtlasAnimationComponent_Template, GraphicComponent_Template)

    public:
        AtlasAnimationComponent_Template() = default;
        ~AtlasAnimationComponent_Template() override = default;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
        ActorComponent* createComponent() const override;
        uint32_t getComponentClassCRC() const override { return getComponentClassCRCStatic(); }
        static uint32_t getComponentClassCRCStatic() { return AtlasAnimationComponent::GetClassCRCStatic(); }
        bool onTemplateLoaded(bool hotReload) override;
        void onTemplateDelete(bool hotReload) override;

        /// Its first texture carries the atlas.
        const GFXMaterialSerializable& getMaterial() const { return m_material; }
        GFXMaterialSerializable& getMaterial() { return m_material; }
        float getWidth() const { return m_width; }
        float getHeight() const { return m_height; }
        float getPlayRate() const { return m_playRate; }

        void setWidth(float width) { m_width = width; }
        void setHeight(float height) { m_height = height; }
        void setPlayRate(float playRate) { m_playRate = playRate; }

    private:
        GFXMaterialSerializable m_material;
        float m_width = 1.0f;  // world units before the actor's scale
        float m_height = 1.0f;
        float m_playRate = 1.0f; // cells per update step
        bool m_materialLoaded = false; // loadResources was called and awaits its unload
    };
}
