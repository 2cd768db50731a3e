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
}
