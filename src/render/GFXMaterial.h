#pragma once

#include "render/GFXMaterialParams.h"

#include <cstdint>

namespace TYG
{
    class Texture;

    /// A material: which passes draw it and with which textures. Least form: the render
    /// switches, the material type and the first texture.
    class GFX_MATERIAL
    {
    public:
        /// Material types that select a pass of their own.
        enum : uint32_t
        {
            kTypeFluid = 9,
            kTypeHiddenMask = 10,
            kTypeMask = 11,
        };

        bool getRegularRender() const { return m_regularRender; }
        bool getRenderInReflection() const { return m_renderInReflection; }
        bool getFrontLightRender() const { return m_frontLightRender; }
        bool getBackLightRender() const { return m_backLightRender; }
        bool getRefractionRender() const { return m_refractionRender; }
        bool getReflectionRender() const { return m_reflectionRender; }
        bool getFluidParticuleRender() const { return m_fluidParticuleRender; }
        bool getFluidRender() const { return m_materialType == kTypeFluid; }
        bool getHiddenMaskRender() const { return m_materialType == kTypeHiddenMask; }
        bool getMaskRender() const { return m_materialType == kTypeMask; }

        void setRegularRender(bool on) { m_regularRender = on; }
        void setRenderInReflection(bool on) { m_renderInReflection = on; }
        void setFrontLightRender(bool on) { m_frontLightRender = on; }
        void setBackLightRender(bool on) { m_backLightRender = on; }
        void setRefractionRender(bool on) { m_refractionRender = on; }
        void setReflectionRender(bool on) { m_reflectionRender = on; }
        void setFluidParticuleRender(bool on) { m_fluidParticuleRender = on; }

        uint32_t getMaterialType() const { return m_materialType; }
        void setMaterialType(uint32_t type) { m_materialType = type; }

        const GFX_MATERIAL_PARAMS& getMatParams() const { return m_matParams; }
        GFX_MATERIAL_PARAMS& getMatParams() { return m_matParams; }

        /// Texture-set slot 0; null when unset. Not owned.
        Texture* getTexture() const { return m_texture; }
        void setTexture(Texture* texture) { m_texture = texture; }

    private:
        GFX_MATERIAL_PARAMS m_matParams;
        Texture* m_texture = nullptr; // not owned
        uint32_t m_materialType = 0;
        bool m_regularRender = true;
        bool m_renderInReflection = false;
        bool m_frontLightRender = false;
        bool m_backLightRender = false;
        bool m_refractionRender = false;
        bool m_reflectionRender = false;
        bool m_fluidParticuleRender = false;
    };
}
