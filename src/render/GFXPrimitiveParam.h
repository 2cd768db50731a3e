#pragma once

#include "core/math/AABB.h"
#include "core/math/Color.h"

#include <cstdint>

namespace TYG
{
    class CSerializerObject;
    class NormalLightingParam;

    /// Per-primitive render parameters: components serialize them from their templates and copy
    /// them into their primitives. Owns its optional lighting block.
    class GFXPrimitiveParam
    {
    public:
        /// How a material's regular render decides the Z pre-pass flag
        /// (GFXPrimitive::applyPassFilterMode takes the same numbers).
        enum OcclusionMode : uint32_t
        {
            OCCLUSION_FROM_TEXTURE = 0, // the first texture's opaque ratio decides
            OCCLUSION_ADD_ZPREPASS = 1,
            OCCLUSION_REMOVE_ZPREPASS = 2,
            OCCLUSION_ZPREPASS_ONLY = 3,
        };
        /// Whether the primitive goes to the view's mask list.
        enum MaskInfo : uint32_t
        {
            MASK_NONE = 0,
            MASK_ONLY = 1,     // the mask list only
            MASK_AND_REGULAR = 2,
        };
        static constexpr uint32_t kMaskColorCount = 3;

        GFXPrimitiveParam();
        explicit GFXPrimitiveParam(bool noFog);
        GFXPrimitiveParam(const GFXPrimitiveParam& other);
        GFXPrimitiveParam& operator=(const GFXPrimitiveParam& other);
        ~GFXPrimitiveParam();

        /// Every field equal; colorFactor and fogColor compare as packed colours.
        bool operator==(const GFXPrimitiveParam& other) const;
        bool operator!=(const GFXPrimitiveParam& other) const { return !(*this == other); }

        /// Shared blocks, alive from start-up to exit: every default, and the same with noFog.
        static const GFXPrimitiveParam& getDefault();
        static const GFXPrimitiveParam& getDefaultNoFog();

        /// index 0..2.
        const Color& getColorForMask(uint32_t index) const { return m_maskColors[index]; }

        /// Null when the block has none (the usual case).
        const NormalLightingParam* getLightingParam() const { return m_lightingParam; }
        /// Copies the block in (null removes it).
        void setLightingParam(const NormalLightingParam* param);

        void Serialize(CSerializerObject* serializer, uint32_t flags);

        Color m_colorFactor = Color(1.0f, 1.0f, 1.0f, 1.0f);
        Color m_fogColor = Color(0.0f, 0.0f, 0.0f, 0.0f);
        float m_frontLightBrightness = 0.0f;
        float m_frontLightContrast = 1.0f;
        float m_brightness2 = 0.0f;
        float m_contrast2 = 1.0f;
        float m_fogFactor = 1.0f; // scales the fog boxes' alpha
        Color m_outlineColor = Color(0.0f, 1.0f, 1.0f, 1.0f); // alpha above 0 turns the outline on

        float m_outlineWidth = 0.0f;
        float m_outlineGlow = 0.0f;

    private:
        NormalLightingParam* m_lightingParam = nullptr; // owned; id 29 when copied
        // Read into a load-in-place block: the block owns it, so it is never freed on its own.
        bool m_lightingInBlock = false;

    public:
        uint32_t m_viewportVisibility = 0xFFFFu;
        float m_saturation = 0.0f; // above 0 selects the saturation shader variant
        bool m_noFog = false;
        bool m_useRenderInReflection = true;
        bool m_useGlobalColors = true;
        bool m_zInject = false;
        OcclusionMode m_occlusionMode = OCCLUSION_FROM_TEXTURE;
        MaskInfo m_maskInfo = MASK_NONE;
        Color m_maskColors[kMaskColorCount] = {Color(1.0f, 1.0f, 1.0f, 1.0f), Color(1.0f, 1.0f, 1.0f, 1.0f),
                                               Color(1.0f, 1.0f, 1.0f, 1.0f)};
        AABB m_boundingBox; // tested against the fog boxes; not serialized
    };
}
