#pragma once

#include "core/math/Color.h"
#include "render/GFXMaterialSerializable.h"
#include "render/GFXPrimitiveParam.h"

#include <cstdint>

namespace TYG
{
    class CSerializerObject;
    class ResourceContainer;

    /// What a Bezier strip looks like: its widths, colours and fades along the curve, the texture
    /// tiling, the segment length, the primitive parameters, the material and how finely the
    /// patches are cut into cells.
    class BezierCurveRenderer_Template
    {
    public:
        /// Tessellation modes (see BezierPatchContainer::setTessellationMode).
        static constexpr uint32_t kDefaultTessellationMode = 7;

        BezierCurveRenderer_Template();

        /// The object group: the alphas of the three colours and the first texture path only for
        /// loads from text data, then every field.
        void Serialize(CSerializerObject* serializer, uint32_t flags);

        /// Loads the material's resources into the container (may be null). True only for a
        /// known tessellation mode.
        bool onLoaded(ResourceContainer* container);
        void onUnloaded(ResourceContainer* container);

        float getBeginFadeLength() const { return m_beginFadeLength; }
        float getEndFadeLength() const { return m_endFadeLength; }
        float getBeginWidth() const { return m_beginWidth; }
        float getMidWidth() const { return m_midWidth; }
        float getEndWidth() const { return m_endWidth; }
        const Color& getBeginColor() const { return m_beginColor; }
        const Color& getMidColor() const { return m_midColor; }
        const Color& getEndColor() const { return m_endColor; }
        /// Curve length one repeat of the texture covers.
        float getTileLength() const { return m_tileLength; }
        bool getStretchTexture() const { return m_stretchTexture; }
        /// Curve length of one grid row; 0 or less for none.
        float getSegmentLength() const { return m_segmentLength; }
        const GFXPrimitiveParam& getPrimitiveParam() const { return m_primitiveParam; }
        GFXPrimitiveParam& getPrimitiveParam() { return m_primitiveParam; }
        const GFXMaterialSerializable& getMaterial() const { return m_material; }
        GFXMaterialSerializable& getMaterial() { return m_material; }
        uint32_t getTessellationMode() const { return m_tessellationMode; }

        // Setters for tools and tests that build a template without a file.
        void setFadeLengths(float begin, float end)
        {
            m_beginFadeLength = begin;
            m_endFadeLength = end;
        }
        void setWidths(float begin, float mid, float end)
        {
            m_beginWidth = begin;
            m_midWidth = mid;
            m_endWidth = end;
        }
        void setColors(const Color& begin, const Color& mid, const Color& end)
        {
            m_beginColor = begin;
            m_midColor = mid;
            m_endColor = end;
        }
        void setTileLength(float length) { m_tileLength = length; }
        void setStretchTexture(bool stretch) { m_stretchTexture = stretch; }
        void setSegmentLength(float length) { m_segmentLength = length; }
        void setTessellationMode(uint32_t mode) { m_tessellationMode = mode; }

    private:
        float m_beginFadeLength = 2.0f;
        float m_endFadeLength = 2.0f;
        float m_beginWidth = 1.0f;
        float m_midWidth = 1.0f;
        float m_endWidth = 1.0f;
        Color m_beginColor;
        Color m_midColor;
        Color m_endColor;
        float m_tileLength = 1.0f;
        bool m_stretchTexture = false;
        float m_segmentLength = 0.0f;
        GFXPrimitiveParam m_primitiveParam;
        GFXMaterialSerializable m_material;
        uint32_t m_tessellationMode = kDefaultTessellationMode;
    };
}
