#pragma once

#include "core/math/Vec2d.h"
#include "render/BezierPatchParams.h"

namespace TYG
{
    /// A patch with a faded start and end, as BezierPatchContainer::addPatchWithFades cuts it.
    /// The fade ends are Bezier parameters of the patch (0..1).
    struct BezierPatchFadeParams
    {
        BezierPatchParams m_patch;
        float m_startWidth = 1.0f;
        float m_endWidth = 1.0f;
        Vec2d m_cornerA = Vec2d::Zero; // texture corners, BezierPatchParams::setUV
        Vec2d m_cornerB = Vec2d::Zero;
        float m_fadeInEndT = 0.0f;
        float m_fadeInAlpha = 0.0f;
        float m_fadeInWidth = 0.0f;
        float m_fadeOutStartT = 1.0f;
        float m_fadeOutAlpha = 0.0f;
        float m_fadeOutWidth = 0.0f;
    };
}
