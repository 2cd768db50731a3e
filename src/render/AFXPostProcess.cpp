#include "render/AFXPostProcess.h"

namespace TYG
{
    void AFXPostProcess::reset()
    {
        m_blur.Reset();
        m_glow.Reset();
        m_colorSetting.Reset();
        m_refraction.Reset();
        m_tile.Reset();
        m_mosaic.Reset();
        m_negatif.Reset();
        m_kalei.Reset();
        m_eyeFish.Reset();
        m_mirror.Reset();
        m_oldTV.Reset();
        m_noise.Reset();
        m_radial.Reset();
        m_blendWeight = 0.0f;
    }

    namespace
    {
        // A used incoming block blends into a used accumulated one, or is copied whole into an
        // unused one (keeping the fields a blend leaves alone), with the record's weight as fade.
        template <class T>
        void mergeBlock(T& acc, T& incoming, float weight)
        {
            if (!incoming.m_use)
                return;
            if (acc.m_use)
            {
                incoming.m_fade = weight;
                acc.merge(incoming);
                return;
            }
            acc = incoming;
            acc.m_fade = weight;
        }
    }

    void AFXPostProcess::merge(AFXPostProcess& incoming)
    {
        const float w = incoming.m_blendWeight;
        if (!(w > 0.0f))
            return;
        mergeBlock(m_blur, incoming.m_blur, w);
        mergeBlock(m_glow, incoming.m_glow, w);
        mergeBlock(m_colorSetting, incoming.m_colorSetting, w);
        mergeBlock(m_refraction, incoming.m_refraction, w);
        mergeBlock(m_tile, incoming.m_tile, w);
        mergeBlock(m_mosaic, incoming.m_mosaic, w);
        mergeBlock(m_negatif, incoming.m_negatif, w);
        mergeBlock(m_kalei, incoming.m_kalei, w);
        mergeBlock(m_eyeFish, incoming.m_eyeFish, w);
        mergeBlock(m_mirror, incoming.m_mirror, w);
        mergeBlock(m_oldTV, incoming.m_oldTV, w);
        mergeBlock(m_noise, incoming.m_noise, w);
        mergeBlock(m_radial, incoming.m_radial, w);
        m_blendWeight = (m_blendWeight + w) / 2.0f;
    }

    bool AFXPostProcess::isActive() const
    {
        if (m_blendWeight == 0.0f)
            return false;
        return m_blur.m_use || m_glow.m_use || m_colorSetting.m_use || m_refraction.m_use || m_tile.m_use
            || m_mosaic.m_use || m_negatif.m_use || m_kalei.m_use || m_eyeFish.m_use || m_mirror.m_use
            || m_oldTV.m_use || m_noise.m_use || m_radial.m_use;
    }
}
