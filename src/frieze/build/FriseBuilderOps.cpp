#include "frieze/Frise.h"

#include "core/math/Color.h"
#include "core/math/Scalar.h"
#include "core/math/Vec3d.h"
#include "frieze/FriseBuildTypes.h"
#include "frieze/config/FriseConfig.h"
#include "frieze/config/FriseTextureConfig.h"

#include <cmath>

namespace TYG
{
    namespace
    {
        Frise::CornerFanUV s_cornerFanA[Frise::kCornerSlotCount];
        Frise::CornerFanUV s_cornerFanB[Frise::kCornerSlotCount];

        // Filled during static initialisation, before any build can run on another thread.
        const bool s_cornerFansReady = (Frise::initCornerFanUVs(), true);

        // Entries of the configuration's depth offsets added to the outer ends of the caps.
        constexpr uint32_t kStartCapDepth = 4;
        constexpr uint32_t kStopCapDepth = 5;
    }

    void Frise::initCornerFanUVs()
    {
        // Single precision on purpose: the fans' UVs must match the tables baked elsewhere.
        const float c = std::cos(0.7853982f) * 0.25f;
        const Vec2d zero;
        CornerFanUV* a = s_cornerFanA;
        a[0] = CornerFanUV(Vec2d(0.75f, 0.75f), Vec2d(0.75f - c, 0.75f + c), Vec2d(0.75f, 0.5f));
        a[1] = a[0];
        a[2] = CornerFanUV(Vec2d(0.25f, 0.5f), Vec2d(0.0f, 0.5f), Vec2d(0.25f, 0.25f));
        a[3] = CornerFanUV(Vec2d(0.25f, 0.75f), Vec2d(0.25f - c, 0.75f - c), Vec2d(0.25f, 0.5f));
        a[4] = CornerFanUV(zero, zero, zero);
        a[5] = CornerFanUV(Vec2d(0.75f, 0.75f), Vec2d(0.75f, 1.0f), Vec2d(0.75f - c, 0.75f + c));
        a[6] = CornerFanUV(Vec2d(0.5f, 0.25f), Vec2d(0.5f, 0.5f), Vec2d(0.25f, 0.25f));
        a[7] = CornerFanUV(Vec2d(0.25f, 0.75f), Vec2d(0.25f, 1.0f), Vec2d(0.25f - c, 0.75f - c));
        a[8] = a[7];
        CornerFanUV* b = s_cornerFanB;
        b[0] = CornerFanUV(Vec2d(0.25f, 0.75f), Vec2d(0.25f, 0.5f), Vec2d(0.25f + c, 0.75f + c));
        b[1] = b[0];
        b[2] = CornerFanUV(Vec2d(0.75f, 0.5f), Vec2d(0.75f, 0.25f), Vec2d(1.0f, 0.5f));
        b[3] = CornerFanUV(Vec2d(0.75f, 0.75f), Vec2d(0.75f, 0.5f), Vec2d(0.75f + c, 0.75f - c));
        b[4] = CornerFanUV(zero, zero, zero);
        b[5] = CornerFanUV(Vec2d(0.25f, 0.75f), Vec2d(0.25f + c, 0.75f + c), Vec2d(0.25f, 1.0f));
        b[6] = CornerFanUV(Vec2d(0.5f, 0.25f), Vec2d(0.75f, 0.25f), Vec2d(0.5f, 0.5f));
        b[7] = CornerFanUV(Vec2d(0.75f, 0.75f), Vec2d(0.75f + c, 0.75f - c), Vec2d(0.75f, 1.0f));
        b[8] = b[7];
    }

    const Frise::CornerFanUV* Frise::getCornerFanUVs(uint32_t table)
    {
        (void)s_cornerFansReady;
        return table == 0 ? s_cornerFanA : s_cornerFanB;
    }

    uint32_t Frise::withAlpha(uint32_t color, uint8_t alpha)
    {
        return (static_cast<uint32_t>(alpha) << 24) | (color & 0x00FFFFFFu);
    }

    void Frise::getBodyColors(const FriseTextureConfig& texture, uint32_t& up, uint32_t& down)
    {
        down = texture.color.getAsU32();
        up = withAlpha(down, texture.alphaUp);
    }

    void Frise::getCapColors(const FriseTextureConfig& texture, bool force, uint32_t& bodyUp, uint32_t& bodyDown,
                             uint32_t& endUp, uint32_t& endDown) const
    {
        getBodyColors(texture, bodyUp, bodyDown);
        if (m_pointsList.isLooping() && !force)
        {
            endUp = bodyUp;
            endDown = bodyDown;
            return;
        }
        const uint32_t color = texture.color.getAsU32();
        endDown = withAlpha(color, texture.alphaBorder);
        const uint8_t own = static_cast<uint8_t>(color >> 24);
        uint8_t alpha = texture.alphaUp;
        if (own == texture.alphaUp)
            alpha = texture.alphaBorder;
        else if (own != texture.alphaBorder)
            alpha = static_cast<uint8_t>((static_cast<float>(texture.alphaBorder) + static_cast<float>(texture.alphaUp)) * 0.5f);
        endUp = withAlpha(color, alpha);
    }

    void Frise::setStartCapColors(uint32_t bodyDown, uint32_t bodyUp, uint32_t endDown, uint32_t endUp,
                                  uint32_t colors[4])
    {
        colors[0] = endDown;
        colors[1] = endUp;
        colors[2] = bodyDown;
        colors[3] = bodyUp;
    }

    void Frise::setStopCapColors(uint32_t bodyDown, uint32_t bodyUp, uint32_t endDown, uint32_t endUp,
                                 uint32_t colors[4])
    {
        colors[0] = bodyDown;
        colors[1] = bodyUp;
        colors[2] = endDown;
        colors[3] = endUp;
    }

    void Frise::isAlphaLower(uint32_t first, uint32_t second, bool& lower)
    {
        const float a = Color::getAlphaFromU32(first);
        const float b = Color::getAlphaFromU32(second);
        if (a != b)
            lower = a < b;
    }

    void Frise::buildStartCapQuad(const FriseConfig& config, const edgeFrieze& edge, bool extended, float height,
                                  float length, Vec2d points[4], float depths[4])
    {
        points[0] = edge.startDown - edge.sightNormalized * length;
        points[1] = edge.startUp - edge.sightNormalized * length;
        if (extended)
        {
            points[2] = edge.pos - edge.normal * (config.visualOffset * height);
            points[3] = points[2] + edge.normal * height;
        }
        else
        {
            points[2] = edge.startDown;
            points[3] = edge.startUp;
        }
        depths[0] = config.zOffsets[kStartCapDepth];
        depths[1] = config.zOffsets[kStartCapDepth];
        depths[2] = 0.0f;
        depths[3] = 0.0f;
    }

    void Frise::buildStopCapQuad(const FriseConfig& config, const edgeFrieze& edge, bool extended, float height,
                                 float length, Vec2d points[4], float depths[4])
    {
        if (extended)
        {
            points[0] = edge.pos - edge.normal * (config.visualOffset * height);
            points[1] = points[0] + edge.normal * height;
            points[2] = (edge.pos + edge.sightNormalized * length) - edge.normal * (config.visualOffset * edge.heightStop);
            points[3] = points[2] + edge.normal * edge.heightStop;
        }
        else
        {
            points[0] = edge.stopDown;
            points[1] = edge.stopUp;
            points[2] = points[0] + edge.sightNormalized * length;
            points[3] = points[1] + edge.sightNormalized * length;
        }
        depths[0] = 0.0f;
        depths[1] = 0.0f;
        depths[2] = config.zOffsets[kStopCapDepth];
        depths[3] = config.zOffsets[kStopCapDepth];
    }

    Vec3d Frise::getPos3d(const Vec2d& point, float z) { return Vec3d(point.x(), point.y(), z); }

    Vec3d Frise::getUpPos3d(const Vec2d& point) const
    {
        return getPos3d(point, m_buildState != nullptr ? m_buildState->zOffsetA : 0.0f);
    }

    Vec3d Frise::getDownPos3d(const Vec2d& point) const
    {
        return getPos3d(point, m_buildState != nullptr ? m_buildState->zOffsetB : 0.0f);
    }

    Vec3d Frise::getStartDownPos3d(const edgeFrieze& edge) const { return getDownPos3d(edge.startDown); }
    Vec3d Frise::getStartUpPos3d(const edgeFrieze& edge) const { return getUpPos3d(edge.startUp); }
    Vec3d Frise::getStopDownPos3d(const edgeFrieze& edge) const { return getDownPos3d(edge.stopDown); }
    Vec3d Frise::getStopUpPos3d(const edgeFrieze& edge) const { return getUpPos3d(edge.stopUp); }

    void Frise::wrapTileU(float& u, float& u2, Vec2d uvs[4], float step)
    {
        if (u > 0.99999f)
            u -= 1.0f;
        u2 = u + step;
        if (u2 < -0.00001f)
        {
            u += 1.0f;
            u2 += 1.0f;
        }
        uvs[0].x() = u;
        uvs[1].x() = u;
        uvs[2].x() = u2;
        uvs[3].x() = u2;
    }
}
