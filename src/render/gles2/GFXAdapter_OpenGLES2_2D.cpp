#include "render/gles2/GFXAdapter_OpenGLES2.h"

#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "render/AFXPostProcess.h"
#include "render/WorldViewProj.h"

namespace TYG
{
    // ---- 2D set-up ----

    void GFXAdapter_OpenGLES2::init2DRender()
    {
        worldViewProj().saveState();
        setOrthoView(0.0f, static_cast<float>(getScreenWidth()), 0.0f, static_cast<float>(getScreenHeight()));
    }

    void GFXAdapter_OpenGLES2::initGameUI2DRender()
    {
        worldViewProj().saveState();
        if (m_gameUICameraReset)
        {
            restoreGameUI2DCamera();
            m_gameUICameraReset = false;
        }
        setOrthoView(m_gameUICamera.m_xMin, m_gameUICamera.m_xMax, m_gameUICamera.m_yMin, m_gameUICamera.m_yMax);
    }

    void GFXAdapter_OpenGLES2::end2DRender()
    {
        worldViewProj().restoreState();
    }

    void GFXAdapter_OpenGLES2::restoreGameUI2DCamera()
    {
        m_gameUICamera = {0.0f, static_cast<float>(getScreenWidth()), 0.0f, static_cast<float>(getScreenHeight())};
        m_gameUICameraMatrix = simd_tyg::Matrix44::Identity();
    }

    void GFXAdapter_OpenGLES2::setGameUI2DCamera(float xMin, float xMax, float yMin, float yMax)
    {
        m_gameUICamera = {xMin, xMax, yMin, yMax};
        simd_tyg::Matrix44 matrix = simd_tyg::Matrix44::Identity();
        // The UI is laid out on a 16:9 screen: a horizontal pan moves it down by the same share.
        matrix.setRow(3, simd_tyg::Vector4(xMin, xMin / 16.0f * 9.0f, 0.0f, 1.0f));
        const float scale = (xMax - xMin) / static_cast<float>(getScreenWidth());
        matrix.setRow(0, matrix.getRow(0) * scale);
        matrix.setRow(1, matrix.getRow(1) * scale);
        m_gameUICameraMatrix = matrix;
    }

    // ---- Projections, through the viewport the device holds now ----

    void GFXAdapter_OpenGLES2::compute3DTo2D(const Vec3d& point, Vec3d& out)
    {
        Viewport viewport;
        getCurrentViewport(viewport);
        GFXAdapter_Common::compute3DTo2D(this, out, point, viewport, worldViewProj().getViewProj());
    }

    void GFXAdapter_OpenGLES2::compute3DTo2DViewport(const Vec3d& point, Vec3d& out)
    {
        Viewport viewport;
        getCurrentViewport(viewport);
        viewport.m_x = 0;
        viewport.m_y = 0;
        GFXAdapter_Common::compute3DTo2D(this, out, point, viewport, worldViewProj().getViewProj());
    }

    void GFXAdapter_OpenGLES2::compute2DTo3D(const Vec3d& screen, Vec3d& out)
    {
        Viewport viewport;
        getCurrentViewport(viewport);
        GFXAdapter_Common::compute2DTo3D(this, out, screen, viewport, worldViewProj().getInvViewProj());
    }

    void GFXAdapter_OpenGLES2::coord2DTo3D(const Vec2d& screen, float z, Vec2d& out, bool noViewTranslation)
    {
        Viewport viewport;
        getCurrentViewport(viewport);
        WorldViewProj& matrices = worldViewProj();
        const simd_tyg::Matrix44& toWorld = noViewTranslation ? matrices.getInvRotViewProj() : matrices.getInvViewProj();
        Vec3d world;
        GFXAdapter_Common::compute2DTo3D(this, world, Vec3d(screen.x(), screen.y(), z), viewport, toWorld);
        out.set(world.x(), world.y());
    }

    // ---- After-effect brackets and rules ----

    void GFXAdapter_OpenGLES2::BeginAFXPostProcess(bool)
    {
        init2DRender();
        setDefaultShaderGroup();
    }

    void GFXAdapter_OpenGLES2::EndAFXPostProcess(bool, GFX_BLENDMODE)
    {
        end2DRender();
    }

    namespace
    {
        // The blocks the combination rule may reset, one bit each.
        enum AfxBlock : uint32_t
        {
            kMirror = 1u << 0,
            kMosaic = 1u << 1,
            kNegatif = 1u << 2,
            kEyeFish = 1u << 3,
            kNoise = 1u << 4,
            kOldTV = 1u << 5,
            kRefraction = 1u << 6,
            kRadial = 1u << 7,
        };

        struct AfxRule
        {
            bool (*inUse)(const AFXPostProcess&);
            uint32_t resets;
        };

        // Highest priority first. EyeFish and OldTV spare Noise, so Noise combines with either.
        const AfxRule kAfxRules[] = {
            {[](const AFXPostProcess& p) { return p.m_tile.m_use; },
             kMirror | kMosaic | kNegatif | kEyeFish | kNoise | kOldTV | kRefraction | kRadial},
            {[](const AFXPostProcess& p) { return p.m_mirror.m_use; },
             kMosaic | kNegatif | kEyeFish | kNoise | kOldTV | kRefraction | kRadial},
            {[](const AFXPostProcess& p) { return p.m_mosaic.m_use; },
             kNegatif | kEyeFish | kNoise | kOldTV | kRefraction | kRadial},
            {[](const AFXPostProcess& p) { return p.m_negatif.m_use; }, kEyeFish | kNoise | kOldTV | kRefraction | kRadial},
            {[](const AFXPostProcess& p) { return p.m_eyeFish.m_use; }, kOldTV | kRefraction | kRadial},
            {[](const AFXPostProcess& p) { return p.m_oldTV.m_use; }, kRefraction | kRadial},
            {[](const AFXPostProcess& p) { return p.m_noise.m_use; }, kRefraction | kRadial},
            {[](const AFXPostProcess& p) { return p.m_radial.m_use; }, kRefraction},
        };
    }

    void GFXAdapter_OpenGLES2::AFXPostProcessProcessAllowCombinatory(AFXPostProcess& afx)
    {
        for (const AfxRule& rule : kAfxRules)
        {
            if (!rule.inUse(afx))
                continue;
            if (rule.resets & kMirror)
                afx.m_mirror.Reset();
            if (rule.resets & kMosaic)
                afx.m_mosaic.Reset();
            if (rule.resets & kNegatif)
                afx.m_negatif.Reset();
            if (rule.resets & kEyeFish)
                afx.m_eyeFish.Reset();
            if (rule.resets & kNoise)
                afx.m_noise.Reset();
            if (rule.resets & kOldTV)
                afx.m_oldTV.Reset();
            if (rule.resets & kRefraction)
                afx.m_refraction.Reset();
            if (rule.resets & kRadial)
                afx.m_radial.Reset();
            return;
        }
    }

    bool GFXAdapter_OpenGLES2::isBlendingValue(const AFXPostProcess& afx)
    {
        auto partly = [](bool use, float fade) { return use && fade != 0.0f && fade != 1.0f; };
        return partly(afx.m_glow.m_use, afx.m_glow.m_fade) || partly(afx.m_blur.m_use, afx.m_blur.m_fade)
            || partly(afx.m_colorSetting.m_use, afx.m_colorSetting.m_fade)
            || partly(afx.m_negatif.m_use, afx.m_negatif.m_fade) || partly(afx.m_eyeFish.m_use, afx.m_eyeFish.m_fade)
            || partly(afx.m_noise.m_use, afx.m_noise.m_fade) || partly(afx.m_radial.m_use, afx.m_radial.m_fade);
    }
}
