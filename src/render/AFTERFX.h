#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/math/Color.h"
#include "core/math/Vec3d.h"
#include "files/resource/ResourceID.h"

#include <cstdint>

namespace TYG
{
    /// Which screen effect an after-effect record describes; 0 is none. Values come from data.
    enum AFTERFX_Type : uint32_t
    {
        AFTERFX_None = 0,
    };

    /// One screen effect described by data: its type, texture, parameters, target and ranks.
    class AFTERFX
    {
    public:
        static constexpr uint32_t kParamCount = 8;
        static constexpr uint32_t kColorParamCount = 2;

        AFTERFX()
        {
            m_paramF.resize(kParamCount);
            m_paramI.resize(kParamCount);
            m_paramV.resize(kParamCount);
            m_paramC.resize(kColorParamCount);
            for (uint32_t i = 0; i < kParamCount; ++i)
            {
                m_paramF[i] = 1.0f;
                m_paramI[i] = 0;
                m_paramV[i] = Vec3d(0.0f, 0.0f, 0.0f);
            }
            for (uint32_t i = 0; i < kColorParamCount; ++i)
                m_paramC[i] = Color(0.0f, 0.0f, 0.0f, 0.0f);
        }

        void setTexture(uint32_t slot, const ResourceID& texture) { m_textures[slot] = texture; }
        const ResourceID& getTexture(uint32_t slot) const { return m_textures[slot]; }
        void setType(AFTERFX_Type type) { m_type = type; }
        AFTERFX_Type getType() const { return m_type; }
        // Indices must be below the vectors' sizes (8, 8, 8 and 2).
        void setParamfAt(uint32_t i, float value) { m_paramF[i] = value; }
        float getParamfAt(uint32_t i) const { return m_paramF[i]; }
        void setParamiAt(uint32_t i, int32_t value) { m_paramI[i] = value; }
        int32_t getParamiAt(uint32_t i) const { return m_paramI[i]; }
        void setParamvAt(uint32_t i, const Vec3d& value) { m_paramV[i] = value; }
        const Vec3d& getParamvAt(uint32_t i) const { return m_paramV[i]; }
        void setParamcAt(uint32_t i, const Color& value) { m_paramC[i] = value; }
        const Color& getParamcAt(uint32_t i) const { return m_paramC[i]; }
        uint32_t getParamfCount() const { return uint32_t(m_paramF.size()); }
        uint32_t getParamiCount() const { return uint32_t(m_paramI.size()); }
        uint32_t getParamvCount() const { return uint32_t(m_paramV.size()); }
        uint32_t getParamcCount() const { return uint32_t(m_paramC.size()); }
        void setCustomVal(int32_t value) { m_customVal = value; }
        int32_t getCustomVal() const { return m_customVal; }
        void setColorTarget(const Color& color) { m_colorTarget = color; }
        const Color& getColorTarget() const { return m_colorTarget; }
        void SetRenderInTarget(uint32_t value) { m_renderInTarget = value; }
        uint32_t getRenderInTarget() const { return m_renderInTarget; }
        void setZStart(float z) { m_zStart = z; }
        float getZStart() const { return m_zStart; }
        void setZRender(float z) { m_zRender = z; }
        float getZRender() const { return m_zRender; }

    private:
        ResourceID m_textures[4]; // entry 0: the template's texture
        AFTERFX_Type m_type = AFTERFX_None;
        vector<float, MemoryId::ID_VECTOR> m_paramF;
        vector<int32_t, MemoryId::ID_VECTOR> m_paramI;
        vector<Vec3d, MemoryId::ID_VECTOR> m_paramV;
        vector<Color, MemoryId::ID_VECTOR> m_paramC;
        int32_t m_customVal = 0; // the final blend mode
        Color m_colorTarget = Color(0.0f, 0.0f, 0.0f, 0.0f);
        uint32_t m_renderInTarget = 0; // 1: draw into the colour target from zStart on
        float m_zStart = 0.0f;
        float m_zRender = 0.0f;
    };
}
