#pragma once

#include "core/math/Vec2d.h"
#include "files/path/Path.h"
#include "files/resource/ResourceID.h"
#include "render/GraphicComponent.h"

#include <cstdint>

namespace TYG
{
    class TextureGraphicComponent2D_Template;

    /// Keeps its actor's box as large as a texture's on-screen size, given in units of a
    /// 1280 x 720 reference screen. It files nothing itself.
    class TextureGraphicComponent2D : public GraphicComponent
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(TextureGraphicComponent2D, GraphicComponent)

    public:
        static constexpr float kReferenceWidth = 1280.0f;
        static constexpr float kReferenceHeight = 720.0f;

        TextureGraphicComponent2D() = default;
        ~TextureGraphicComponent2D() override = default;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
        bool needsUpdate() const override { return true; }
        bool needsDraw() const override { return false; }
        bool needsDraw2D() const override { return true; }
        bool is2DNoScreenRatio() const override { return false; }
        void Update(float dt) override;
        void onActorLoaded(uint32_t hotReload) override;
        void onActorClearComponents() override;

        const TextureGraphicComponent2D_Template* getTemplate() const;
        const ResourceID& getTextureID() const { return m_textureID; }
        uint32_t getDepthRank() const { return m_depthRank; }
        float getWidthPercent() const { return m_widthPercent; }
        float getHeightPercent() const { return m_heightPercent; }
        float getPixelWidth() const { return m_pixelWidth; }
        float getPixelHeight() const { return m_pixelHeight; }
        const Vec2d& getSize() const { return m_size; }
        void setSize(const Vec2d& size) { m_size = size; }
        const Path& getTexturePath() const { return m_texturePath; }
        void setTexturePath(const Path& path) { m_texturePath = path; }

    private:
        ResourceID m_textureID;      // the instance's own when texturePath is set, else the template's
        uint32_t m_depthRank = 0;
        float m_widthPercent = 0.0f; // of the screen width
        float m_heightPercent = 0.0f;
        float m_pixelWidth = 0.0f;   // on the current screen
        float m_pixelHeight = 0.0f;
        Vec2d m_size{0.0f, 0.0f};    // reference-screen units
        bool m_recomputeSize = false;
        int32_t m_mode = 0;          // carried in data, 0 to 3; nothing reads it
        Path m_texturePath;
    };

    class TextureGraphicComponent2D_Template : public GraphicComponent_Template
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(TextureGraphicComponent2D_Template, GraphicComponent_Template)

    public:
        TextureGraphicComponent2D_Template() = default;
        ~TextureGraphicComponent2D_Template() override = default;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
        ActorComponent* createComponent() const override;
        uint32_t getComponentClassCRC() const override { return getComponentClassCRCStatic(); }
        static uint32_t getComponentClassCRCStatic() { return TextureGraphicComponent2D::GetClassCRCStatic(); }
        bool onTemplateLoaded(bool hotReload) override;
        void onTemplateDelete(bool hotReload) override;

        const ResourceID& getTextureID() const { return m_textureID; }
        const Path& getTextureFile() const { return m_textureFile; }
        void setTextureFile(const Path& file) { m_textureFile = file; }
        uint32_t getDepthRank() const { return m_depthRank; }
        void setDepthRank(uint32_t rank) { m_depthRank = rank; }

    private:
        ResourceID m_textureID; // registered at load; never stored
        Path m_textureFile;
        uint32_t m_depthRank = 0;
    };
}
