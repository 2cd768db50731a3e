#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/memory/MemoryId.h"
#include "core/template/TemplateObj.h"
#include "render/GFXMatAnimImpostor.h"
#include "render/GFXMaterialParams.h"

#include <cstdint>

namespace TYG
{
    /// The data side of a material's look: blend mode, material type, default parameters and
    /// the render switches. Shared through the template database by every material naming it.
    class GFXMaterialShader_Template : public TemplateObj
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(GFXMaterialShader_Template, TemplateObj)

    public:
        using ImpostorList = vector<GFXMatAnimImpostor, MemoryId::ID_VECTOR>;

        static constexpr uint32_t kDefaultBlendMode = 2;
        static constexpr uint32_t kDefaultMatType = 0;

        GFXMaterialShader_Template() = default;
        ~GFXMaterialShader_Template() override = default;

        /// File order, which differs from member order: see the .cpp.
        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
        bool onTemplateLoaded(bool hotReload) override;
        void onTemplateDelete(bool hotReload) override;

        const GFX_MaterialParams& getMatParams() const { return m_matParams; }
        uint32_t getBlendMode() const { return m_blendMode; }
        uint32_t getMatType() const { return m_matType; }
        bool getRegularRender() const { return m_regularRender; }
        bool getFrontLightRender() const { return m_frontLightRender; }
        bool getBackLightRender() const { return m_backLightRender; }
        /// -1 follows the regular render switch; only 1 means yes.
        bool getRenderInReflection() const { return m_renderInReflection == -1 ? m_regularRender : m_renderInReflection == 1; }
        bool getAlphaTest() const { return m_alphaTest; }
        uint32_t getAlphaRef() const { return m_alphaRef; }
        bool useSeparateAlpha() const { return m_separateAlpha; }
        bool useTextureBlend() const { return m_textureBlend; }

        // Setters for tools and tests that build a template without a file.
        GFX_MaterialParams& getMatParams() { return m_matParams; }
        void setBlendMode(uint32_t mode) { m_blendMode = mode; }
        void setMatType(uint32_t type) { m_matType = type; }
        void setRegularRender(bool on) { m_regularRender = on; }
        void setFrontLightRender(bool on) { m_frontLightRender = on; }
        void setBackLightRender(bool on) { m_backLightRender = on; }
        /// -1 follow the regular switch, 1 yes, anything else no.
        void setRenderInReflectionMode(int32_t mode) { m_renderInReflection = mode; }
        void setAlphaTest(bool on) { m_alphaTest = on; }
        void setAlphaRef(uint32_t ref) { m_alphaRef = ref; }
        void setSeparateAlpha(bool on) { m_separateAlpha = on; }
        void setTextureBlend(bool on) { m_textureBlend = on; }
        ImpostorList& getImpostors() { return m_impostors; }
        uint32_t getReservedValue() const { return m_reservedValue; }
        int32_t getReservedMode() const { return m_reservedMode; }
        bool getReservedFlag() const { return m_reservedFlag; }
        void setReserved(uint32_t value, int32_t mode, bool flag)
        {
            m_reservedValue = value;
            m_reservedMode = mode;
            m_reservedFlag = flag;
        }

    private:
        // The reserved members and the impostors are carried from data and written back; no
        // operation reads them.
        uint32_t m_reservedValue = 0;
        ImpostorList m_impostors;
        uint32_t m_blendMode = kDefaultBlendMode;
        GFX_MaterialParams m_matParams;
        uint32_t m_matType = kDefaultMatType;
        int32_t m_reservedMode = 0; // 0 or 1
        bool m_regularRender = true;
        bool m_frontLightRender = false;
        bool m_backLightRender = false;
        int32_t m_renderInReflection = -1;
        bool m_alphaTest = false;
        uint32_t m_alphaRef = 128;
        bool m_separateAlpha = false;
        bool m_textureBlend = false;
        bool m_reservedFlag = false;
    };

    /// The template of materials that name none or whose template cannot be had; it has no file
    /// and never passes through the template database.
    extern GFXMaterialShader_Template s_defaultMaterialShader;
}
