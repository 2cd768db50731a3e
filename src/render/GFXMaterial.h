#pragma once

#include "render/GFXMaterialParams.h"
#include "render/GFXMaterialTextureSet.h"
#include "render/GFX_UVANIM.h"

#include <cstdint>

namespace TYG
{
    class GFXMaterialShader_Template;
    class ResourceContainer;
    class Texture;

    /// The material every drawable carries by value: eight texture slots, a shader template,
    /// two UV animations, live parameters and the render settings the draw path reads.
    /// Copies share textures (each copy holds its own users) and the template pointer; the
    /// template reference stays with the material that requested it.
    class GFX_MATERIAL
    {
    public:
        /// Material types with a meaning of their own.
        enum : uint32_t
        {
            GFX_MATERIAL_DEFAULT = 0,
            GFX_MATERIAL_REFRACTION = 1,
            GFX_MATERIAL_ALPHA_FADE = 5,
            GFX_MATERIAL_TYPE6 = 6,
            GFX_MATERIAL_REFLECTION = 7,
            GFX_MATERIAL_FLUID_PARTICULE = 8,
            GFX_MATERIAL_FLUID = 9,
            GFX_MATERIAL_HIDDEN_MASK = 10,
            GFX_MATERIAL_MASK = 11,
            GFX_MATERIAL_MASKED_TEX = 12,
        };
        /// Material modifiers the draw path applies.
        enum : uint32_t
        {
            GFX_MATERIAL_MODIFIER_NONE = 0,
            GFX_MATERIAL_MODIFIER_VERTEX_PARAMS = 1, // vector parameters 0 and 1 to the vertex shader
            GFX_MATERIAL_MODIFIER_STENCIL_WRITE = 2,
            GFX_MATERIAL_MODIFIER_STENCIL_CUT = 3,
        };
        /// The texture slots the draw path reads.
        enum : uint32_t
        {
            kSlotMain = 0,
            kSlotRefraction = 2,
            kSlotSeparateAlpha = 3,
            kSlotBlendA = 4,
            kSlotBlendB = 5,
            kSlotMask = 7,
        };

        GFX_MATERIAL();
        /// linearFiltering is not copied: a copy filters linearly.
        GFX_MATERIAL(const GFX_MATERIAL& other);
        /// linearFiltering keeps the target's value.
        GFX_MATERIAL& operator=(const GFX_MATERIAL& other);
        ~GFX_MATERIAL();

        const GFXMaterialTextureSet& getTextureSet() const { return m_textureSet; }
        GFXMaterialTextureSet& getTextureSet() { return m_textureSet; }
        Texture* getTexture(uint32_t subId) const { return m_textureSet.getTexture(subId); }
        ResourceID getTextureResID(uint32_t subId) const { return m_textureSet.getTextureResID(subId); }
        void setTexture(uint32_t subId, Texture* texture) { m_textureSet.setTexture(subId, texture); }

        /// Never null: the default template stands in for none.
        const GFXMaterialShader_Template* getShaderTemplate() const { return m_shaderTemplate; }
        /// Null means the default; copies the template's parameters, blend mode and type.
        void setShaderTemplate(const GFXMaterialShader_Template* shaderTemplate);

        /// index 0 or 1, not checked.
        GFX_UVANIM& getUVAnim(uint32_t index) { return m_uvAnims[index]; }
        const GFX_UVANIM& getUVAnim(uint32_t index) const { return m_uvAnims[index]; }
        const GFX_MaterialParams& getMatParams() const { return m_matParams; }
        GFX_MaterialParams& getMatParams() { return m_matParams; }
        const GFXMaterialSerializableParam& getTemplateMatParams() const { return m_templateMatParams; }

        uint32_t getBlendMode() const { return m_blendMode; }
        void setBlendMode(uint32_t mode) { m_blendMode = mode; }
        uint32_t getMatType() const { return m_matType; }
        void setMatType(uint32_t type) { m_matType = type; }
        uint32_t getMatModifier() const { return m_matModifier; }
        void setMatModifier(uint32_t modifier) { m_matModifier = modifier; }
        bool getStencilTest() const { return m_stencilTest; }
        void setStencilTest(bool on) { m_stencilTest = on; }
        bool getSkipDepthTest() const { return m_skipDepthTest; }
        void setSkipDepthTest(bool on) { m_skipDepthTest = on; }
        bool getIsTwoSided() const { return m_isTwoSided; }
        void setIsTwoSided(bool on) { m_isTwoSided = on; }
        /// -1 follows the template; 0 off; anything else on.
        void setAlphaTestOverride(int32_t value) { m_alphaTestOverride = value; }
        /// -1 follows the template; otherwise the reference.
        void setAlphaRefOverride(int32_t value) { m_alphaRefOverride = value; }
        bool getAlphaTest() const;
        uint32_t getAlphaRef() const;
        bool useLinearFiltering() const { return m_linearFiltering; }
        void setLinearFiltering(bool linear) { m_linearFiltering = linear; }

        // The template's switches.
        bool useSeparateAlpha() const;
        bool useTextureBlend() const;
        bool getRegularRender() const;
        bool getRenderInReflection() const;
        bool getFrontLightRender() const;
        bool getBackLightRender() const;

        bool getRefractionRender() const { return m_matType == GFX_MATERIAL_REFRACTION; }
        bool getReflectionRender() const { return m_matType == GFX_MATERIAL_REFLECTION; }
        bool getFluidParticuleRender() const { return m_matType == GFX_MATERIAL_FLUID_PARTICULE; }
        bool getFluidRender() const { return m_matType == GFX_MATERIAL_FLUID; }
        bool getHiddenMaskRender() const { return m_matType == GFX_MATERIAL_HIDDEN_MASK; }
        bool getMaskRender() const { return m_matType == GFX_MATERIAL_MASK; }

        void fillResContainer(ResourceContainer* container) const { m_textureSet.fillResContainer(container); }
        void cleanResContainer(ResourceContainer* container) const { m_textureSet.cleanResContainer(container); }
        bool hasValidResource() const { return m_textureSet.hasValidResource(); }

        /// The modifier, two-sidedness, filtering and per-material parameters are not compared.
        bool operator==(const GFX_MATERIAL& other) const;
        bool operator!=(const GFX_MATERIAL& other) const { return !(*this == other); }

    protected:
        GFXMaterialTextureSet m_textureSet;
        const GFXMaterialShader_Template* m_shaderTemplate; // never null; not owned
        GFX_UVANIM m_uvAnims[2];
        GFX_MaterialParams m_matParams;
        GFXMaterialSerializableParam m_templateMatParams;
        uint32_t m_blendMode;
        uint32_t m_matType;
        uint32_t m_matModifier = GFX_MATERIAL_MODIFIER_NONE;
        bool m_stencilTest = false;
        bool m_skipDepthTest = false;
        bool m_isTwoSided = true;
        int32_t m_alphaTestOverride = -1;
        int32_t m_alphaRefOverride = -1;
        bool m_linearFiltering = true; // filtering of slot 0

    private:
        /// Switches the pointer with the hot-reload hooks, without copying the template's values.
        void switchTemplate(const GFXMaterialShader_Template* shaderTemplate);
    };
}
