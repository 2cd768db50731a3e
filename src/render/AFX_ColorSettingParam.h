#pragma once

#include "core/math/Color.h"

#include <cstdint>

namespace TYG
{
    class CSerializerObject;

    /// Saturation, brightness, contrast and tint of the frame. The initialisers are the values after Reset.
    struct AFX_ColorSettingParam
    {
        bool m_use = false;
        float m_fade = 0.0f; // weight while blocks are blended; never serialized
        float m_saturation = 1.0f;
        float m_brightness = 0.0f;
        float m_contrast = 1.0f;
        float m_contrastOffset = 0.0f;
        Color m_color = Color(1.0f, 1.0f, 1.0f, 1.0f);

        void Reset() { *this = AFX_ColorSettingParam(); }
        /// Folds the fade into the values, each moved from its neutral value (1 for saturation and
        /// contrast, 0 for the offsets, white for the colour) by the fade; the fade becomes 1.
        void removeFade();

        /// Blends incoming into this block when both are in use, each weighted by its fade.
        void merge(AFX_ColorSettingParam& incoming);
        /// use, then the parameters; never the fade.
        void Serialize(CSerializerObject* serializer, uint32_t flags);
    };
}
