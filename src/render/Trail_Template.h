#pragma once

#include "core/math/Color.h"
#include "core/string/StringID.h"
#include "render/GFXMaterialSerializable.h"

#include <cstdint>

namespace TYG
{
    class CSerializerObject;

    /// What a trail ribbon looks like and how it keeps its positions. The template is itself the
    /// ribbon's material.
    class Trail_Template : public GFXMaterialSerializable
    {
    public:
        static constexpr const char* GetClassNameStatic() { return "Trail_Template"; }
        static constexpr uint32_t GetClassCRCStatic() { return StrToCRC("Trail_Template"); }
        /// Tesselate max len meaning "never subdivide".
        static constexpr float kNoTesselation = 1e30f;

        Trail_Template() = default;

        /// The object group of the template: its size, then SerializeImpl.
        void Serialize(CSerializerObject* serializer, uint32_t flags);
        /// The editor's texture path (load filter 0x100 only), the material, then the fields.
        void SerializeImpl(CSerializerObject* serializer, uint32_t flags);

        const GFX_MATERIAL& getMaterial() const { return *this; }
        GFX_MATERIAL& getMaterialnc() { return *this; }

        /// Capacity of the ring of kept positions.
        uint32_t getNBFrames() const { return m_nbFrames; }
        /// Seconds.
        float getTrailFadingTime() const { return m_trailFadingTime; }
        /// Width at the newest position.
        float getThicknessBegin() const { return m_thicknessBegin; }
        /// Width at the far end.
        float getThicknessEnd() const { return m_thicknessEnd; }
        float getAlphaBegin() const { return m_alphaBegin; }
        float getAlphaEnd() const { return m_alphaEnd; }
        /// How much a new normal keeps of the previous one; used clamped to 0..1.
        float getTrailBlending() const { return m_trailBlending; }
        float getFadeLength() const { return m_fadeLength; }
        /// Longest segment before it is subdivided; kNoTesselation for none.
        float getTesselateMaxLen() const { return m_tesselateMaxLen; }
        /// Shortest segment kept; 0 for none.
        float getTesselateMinLen() const { return m_tesselateMinLen; }
        /// Not 0: the length the gradients use instead of the point count.
        uint32_t getFixTrailLenght() const { return m_fixTrailLenght; }
        const Color& getInitColor() const { return m_initColor; }
        const StringID& getStringID() const { return m_stringId; }

        // Setters for tools and tests that build a template without a file.
        void setNBFrames(uint32_t count) { m_nbFrames = count; }
        void setTrailFadingTime(float seconds) { m_trailFadingTime = seconds; }
        void setThickness(float begin, float end)
        {
            m_thicknessBegin = begin;
            m_thicknessEnd = end;
        }
        void setAlpha(float begin, float end)
        {
            m_alphaBegin = begin;
            m_alphaEnd = end;
        }
        void setTrailBlending(float blending) { m_trailBlending = blending; }
        void setFadeLength(float length) { m_fadeLength = length; }
        void setTesselateLen(float minLen, float maxLen)
        {
            m_tesselateMinLen = minLen;
            m_tesselateMaxLen = maxLen;
        }
        void setFixTrailLenght(uint32_t length) { m_fixTrailLenght = length; }
        void setInitColor(const Color& color) { m_initColor = color; }

    private:
        uint32_t m_nbFrames = 1;
        float m_trailFadingTime = 1.0f;
        float m_thicknessBegin = 1.0f;
        float m_thicknessEnd = 0.0f;
        float m_alphaBegin = 1.0f;
        float m_alphaEnd = 1.0f;
        float m_trailBlending = 0.0f;
        float m_fadeLength = 0.0f;
        float m_tesselateMaxLen = kNoTesselation;
        float m_tesselateMinLen = 0.0f;
        uint32_t m_fixTrailLenght = 0;
        Color m_initColor = Color(1.0f, 1.0f, 1.0f, 1.0f);
        StringID m_stringId; // stored only; nothing reads it
    };
}
