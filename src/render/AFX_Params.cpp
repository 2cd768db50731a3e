// Blending and serialization of the thirteen after-effect blocks, kept together because they
// share one weighted average.
#include "core/serialize/CSerializerObject.h"
#include "files/resource/Resource.h"
#include "render/AFX_BlurParam.h"
#include "render/AFX_ColorSettingParam.h"
#include "render/AFX_EyeFishParam.h"
#include "render/AFX_GlowParam.h"
#include "render/AFX_KaleiParam.h"
#include "render/AFX_MirrorParam.h"
#include "render/AFX_MosaicParam.h"
#include "render/AFX_NegatifParam.h"
#include "render/AFX_NoiseParam.h"
#include "render/AFX_OldTVParam.h"
#include "render/AFX_RadialParam.h"
#include "render/AFX_RefractionParam.h"
#include "render/AFX_TileParam.h"
#include "render/Texture.h"

#include <algorithm>

namespace TYG
{
    namespace
    {
        // The two fades of a blended merge. Their sum is 0 only when a caller blends two blocks
        // that both weigh nothing; the parameters then stay as they are instead of becoming NaN.
        struct Weights
        {
            float self;
            float in;
            float sum;

            bool canBlend() const { return sum != 0.0f; }

            void blend(float& p, float incoming) const
            {
                if (canBlend())
                    p = (p * self + incoming * in) / sum;
            }

            // Averaged as floats, truncated back toward zero; a value out of u32 range clamps.
            void blend(uint32_t& p, uint32_t incoming) const
            {
                float v = static_cast<float>(p);
                blend(v, static_cast<float>(incoming));
                if (!(v > 0.0f))
                    p = 0;
                else if (v >= 4294967296.0f)
                    p = 0xFFFFFFFFu;
                else
                    p = static_cast<uint32_t>(v);
            }

            void blend(Vec2d& p, const Vec2d& incoming) const
            {
                blend(p.x(), incoming.x());
                blend(p.y(), incoming.y());
            }

            // The reciprocal of the sum is taken in double, then each channel multiplied in f32.
            void blend(Color& c, const Color& incoming) const
            {
                if (!canBlend())
                    return;
                const float inverse = static_cast<float>(1.0 / static_cast<double>(sum));
                c = (c * self + incoming * in) * inverse;
            }
        };

        // The weights when both blocks are in use; otherwise nothing is blended.
        template <class T>
        bool bothInUse(const T& self, const T& incoming, Weights& w)
        {
            if (!self.m_use || !incoming.m_use)
                return false;
            w = Weights{self.m_fade, incoming.m_fade, self.m_fade + incoming.m_fade};
            return true;
        }

        // Every block is one object group holding use first.
        template <class T, class Fields>
        void serializeBlock(CSerializerObject* serializer, T& block, Fields fields)
        {
            if (!serializer->OpenObjectGroup(nullptr, &block, 0))
                return;
            serializer->serializeBool(nullptr, block.m_use);
            fields();
            serializer->CloseObjectGroup<T>();
        }
    }

    // ---- Blur ----

    void AFX_BlurParam::merge(AFX_BlurParam& incoming)
    {
        Weights w;
        if (!bothInUse(*this, incoming, w))
            return;
        w.blend(m_pixelSize, incoming.m_pixelSize);
        w.blend(m_passCount, incoming.m_passCount);
        m_fade = 1.0f;
    }

    void AFX_BlurParam::Serialize(CSerializerObject* s, uint32_t)
    {
        serializeBlock(s, *this, [&] {
            s->serializeF32(nullptr, m_pixelSize);
            s->serializeU32(nullptr, m_passCount);
        });
    }

    // ---- Glow ----

    void AFX_GlowParam::merge(AFX_GlowParam& incoming)
    {
        Weights w;
        if (!bothInUse(*this, incoming, w))
            return;
        w.blend(m_pixelSize, incoming.m_pixelSize);
        w.blend(m_passCount, incoming.m_passCount);
        // The tone map follows the accumulated block's own switch; factor is never blended.
        if (m_useToneMap)
        {
            w.blend(m_toneMapBias, incoming.m_toneMapBias);
            w.blend(m_toneMapScale, incoming.m_toneMapScale);
        }
        m_fade = 1.0f;
    }

    void AFX_GlowParam::Serialize(CSerializerObject* s, uint32_t)
    {
        serializeBlock(s, *this, [&] {
            s->serializeF32(nullptr, m_factor);
            s->serializeU32(nullptr, m_pixelSize);
            s->serializeU32(nullptr, m_passCount);
            s->serializeBool(nullptr, m_useToneMap);
            s->serializeF32(nullptr, m_toneMapBias);
            s->serializeF32(nullptr, m_toneMapScale);
        });
    }

    // ---- Colour setting ----

    void AFX_ColorSettingParam::merge(AFX_ColorSettingParam& incoming)
    {
        Weights w;
        if (!bothInUse(*this, incoming, w))
            return;
        w.blend(m_saturation, incoming.m_saturation);
        w.blend(m_brightness, incoming.m_brightness);
        w.blend(m_contrast, incoming.m_contrast);
        w.blend(m_contrastOffset, incoming.m_contrastOffset);
        w.blend(m_color, incoming.m_color);
        m_fade = 1.0f;
    }

    void AFX_ColorSettingParam::removeFade()
    {
        const float t = m_fade;
        const auto from = [t](float neutral, float value) { return neutral + (value - neutral) * t; };
        m_saturation = from(1.0f, m_saturation);
        m_contrast = from(1.0f, m_contrast);
        m_brightness = from(0.0f, m_brightness);
        m_contrastOffset = from(0.0f, m_contrastOffset);
        m_color = Color(from(1.0f, m_color.a), from(1.0f, m_color.r), from(1.0f, m_color.g), from(1.0f, m_color.b));
        m_fade = 1.0f;
    }

    void AFX_ColorSettingParam::Serialize(CSerializerObject* s, uint32_t)
    {
        serializeBlock(s, *this, [&] {
            s->serializeF32(nullptr, m_saturation);
            s->serializeF32(nullptr, m_brightness);
            s->serializeF32(nullptr, m_contrast);
            s->serializeF32(nullptr, m_contrastOffset);
            s->serializeColor(nullptr, m_color);
        });
    }

    // ---- Blocks without parameters: the fade becomes the mean of the two ----

    void AFX_RefractionParam::merge(AFX_RefractionParam& incoming)
    {
        Weights w;
        if (bothInUse(*this, incoming, w))
            m_fade = w.sum / 2.0f;
    }

    void AFX_RefractionParam::Serialize(CSerializerObject* s, uint32_t)
    {
        serializeBlock(s, *this, [] {});
    }

    void AFX_NegatifParam::merge(AFX_NegatifParam& incoming)
    {
        Weights w;
        if (bothInUse(*this, incoming, w))
            m_fade = w.sum / 2.0f;
    }

    void AFX_NegatifParam::Serialize(CSerializerObject* s, uint32_t)
    {
        serializeBlock(s, *this, [] {});
    }

    // ---- Tile, mosaic ----

    void AFX_TileParam::merge(AFX_TileParam& incoming)
    {
        Weights w;
        if (!bothInUse(*this, incoming, w))
            return;
        w.blend(m_tileCount, incoming.m_tileCount);
        m_fade = 1.0f;
    }

    void AFX_TileParam::Serialize(CSerializerObject* s, uint32_t)
    {
        serializeBlock(s, *this, [&] { s->serializeF32(nullptr, m_tileCount); });
    }

    void AFX_MosaicParam::merge(AFX_MosaicParam& incoming)
    {
        Weights w;
        if (!bothInUse(*this, incoming, w))
            return;
        w.blend(m_pixelSize, incoming.m_pixelSize);
        m_fade = 1.0f;
    }

    void AFX_MosaicParam::Serialize(CSerializerObject* s, uint32_t)
    {
        serializeBlock(s, *this, [&] { s->serializeF32(nullptr, m_pixelSize); });
    }

    // ---- Kaleidoscope: only the scale blends; the three points stay ----

    void AFX_KaleiParam::merge(AFX_KaleiParam& incoming)
    {
        Weights w;
        if (!bothInUse(*this, incoming, w))
            return;
        w.blend(m_scale, incoming.m_scale);
        m_fade = 1.0f;
    }

    void AFX_KaleiParam::Serialize(CSerializerObject* s, uint32_t)
    {
        serializeBlock(s, *this, [&] {
            s->serializeF32(nullptr, m_scale);
            s->serializeVec2d(nullptr, m_point0);
            s->serializeVec2d(nullptr, m_point1);
            s->serializeVec2d(nullptr, m_point2);
        });
    }

    // ---- Fish-eye: keeps the stronger fade, so a lens fades in and out as one ----

    void AFX_EyeFishParam::merge(AFX_EyeFishParam& incoming)
    {
        Weights w;
        if (!bothInUse(*this, incoming, w))
            return;
        w.blend(m_amount, incoming.m_amount);
        w.blend(m_scale, incoming.m_scale);
        m_fade = std::max(w.self, w.in);
    }

    void AFX_EyeFishParam::Serialize(CSerializerObject* s, uint32_t)
    {
        serializeBlock(s, *this, [&] {
            s->serializeF32(nullptr, m_amount);
            s->serializeF32(nullptr, m_scale);
        });
    }

    // ---- Mirror ----

    void AFX_MirrorParam::merge(AFX_MirrorParam& incoming)
    {
        Weights w;
        if (!bothInUse(*this, incoming, w))
            return;
        w.blend(m_offsetX, incoming.m_offsetX);
        w.blend(m_offsetY, incoming.m_offsetY);
        m_fade = 1.0f;
    }

    void AFX_MirrorParam::Serialize(CSerializerObject* s, uint32_t)
    {
        serializeBlock(s, *this, [&] {
            s->serializeF32(nullptr, m_offsetX);
            s->serializeF32(nullptr, m_offsetY);
        });
    }

    // ---- Old TV: option and texture stay ----

    Texture* AFX_OldTVParam::getTexture() const
    {
        Resource* resource = m_texture.getResource();
        if (resource == nullptr || !resource->isPhysicallyLoaded() || resource->getType() != ResourceType_Texture)
            return nullptr;
        return static_cast<Texture*>(resource);
    }

    void AFX_OldTVParam::merge(AFX_OldTVParam& incoming)
    {
        Weights w;
        if (!bothInUse(*this, incoming, w))
            return;
        w.blend(m_amount1, incoming.m_amount1);
        w.blend(m_amount2, incoming.m_amount2);
        w.blend(m_period, incoming.m_period);
        w.blend(m_amount3, incoming.m_amount3);
        m_fade = 1.0f;
    }

    void AFX_OldTVParam::Serialize(CSerializerObject* s, uint32_t)
    {
        serializeBlock(s, *this, [&] {
            s->serializeF32(nullptr, m_amount1);
            s->serializeBool(nullptr, m_option);
            s->serializeF32(nullptr, m_amount2);
            s->serializeF32(nullptr, m_period);
            s->serializeF32(nullptr, m_amount3);
        });
    }

    // ---- Noise ----

    void AFX_NoiseParam::merge(AFX_NoiseParam& incoming)
    {
        Weights w;
        if (!bothInUse(*this, incoming, w))
            return;
        w.blend(m_amount, incoming.m_amount);
        w.blend(m_scale, incoming.m_scale);
        m_fade = 1.0f;
    }

    void AFX_NoiseParam::Serialize(CSerializerObject* s, uint32_t)
    {
        serializeBlock(s, *this, [&] {
            s->serializeF32(nullptr, m_amount);
            s->serializeF32(nullptr, m_scale);
        });
    }

    // ---- Radial ----

    void AFX_RadialParam::merge(AFX_RadialParam& incoming)
    {
        Weights w;
        if (!bothInUse(*this, incoming, w))
            return;
        w.blend(m_center, incoming.m_center);
        w.blend(m_amount, incoming.m_amount);
        w.blend(m_scale, incoming.m_scale);
        m_fade = 1.0f;
    }

    void AFX_RadialParam::Serialize(CSerializerObject* s, uint32_t)
    {
        // Stored data has scale before amount.
        serializeBlock(s, *this, [&] {
            s->serializeVec2d(nullptr, m_center);
            s->serializeF32(nullptr, m_scale);
            s->serializeF32(nullptr, m_amount);
        });
    }
}
