#pragma once

#include "core/containers/SafeArray.h"
#include "core/math/Color.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/memory/MemoryId.h"
#include "core/string/StringID.h"
#include "render/GFXPrimitive.h"

#include <cstdint>

namespace TYG
{
    class AABB;
    class GFX_MATERIAL;
    class Trail_Template;

    /// One kept position of a trail.
    struct TrailPoint
    {
        Vec3d pos;
        Vec2d normal; // unit, perpendicular to the ribbon
        float thickness = 0.0f;
        Vec2d uv0;
        Vec2d uv1;
        float alpha = 0.0f;
        int32_t life = 0; // frames left; 0 or less ends the live part of the ring
    };

    /// A ribbon left behind a moving point: a ring of its last positions, turned at draw time into
    /// a strip of vertex pairs either side of the ribbon. World space, or screen space (widths in
    /// screen heights, y flipped at draw time) when 2D. Driven every frame by its owner: addPoint,
    /// updatePoints, growAABB.
    class Trail : public GFXPrimitive
    {
    public:
        Trail() : GFXPrimitive(0) {}

        /// Hands the vertex pairs to the adapter's trail drawing; nothing below two positions.
        void directDraw(RenderPassContext& context, GFXAdapter* adapter, float signedDistance, float depth,
                        float distance) override;

        /// Colour from the template and the ring sized to its frame count, every point dead.
        void initFromTemplate();
        /// angle: radians, the direction of the first position's normal (turned a quarter).
        /// Long segments are subdivided, short ones merged, as the template says.
        void addPoint(const Vec3d& pos, float angle);
        /// Width, alpha and texture coordinate along the ribbon; after the frame's adds.
        void updatePoints();
        /// Grows box by both edges of every live position.
        void growAABB(AABB& box) const;
        void setColor(const Color& color);
        /// The set colour (or the template's) times c, component by component.
        void applyFadeColor(const Color& c);
        void startFade();
        /// dt: seconds. False once the fade is over (the colour then stays as it was).
        bool updateFade(float dt);
        /// No position kept, colour back to the template's.
        void clear();

        /// Not owned; null until set.
        const Trail_Template* getTemplate() const { return m_template; }
        void setTemplate(const Trail_Template* trailTemplate) { m_template = trailTemplate; }
        /// The template's material; null without a template.
        const GFX_MATERIAL* getMaterial() const;
        void setIs2D(bool is2D) { m_is2D = is2D; }
        const StringID& getAttachedBone() const { return m_attachedBone; }
        void setAttachedBone(const StringID& bone) { m_attachedBone = bone; }
        bool getActive() const { return m_active; }
        void setActive(bool active) { m_active = active; }
        void setAlphaMultiplier(float multiplier) { m_alphaMultiplier = multiplier; }
        void setThicknessScale(float scale) { m_thicknessScale = scale; }
        /// Each update lowers the life of the positions it visits.
        void setAgeing(bool ageing) { m_ageing = ageing; }

        const Color& getColor() const { return m_color; }
        uint32_t getCount() const { return m_count; }
        /// Ring index of the newest position; -1 before the first.
        int32_t getNewest() const { return m_newest; }
        /// i: ring index, below the template's frame count.
        const TrailPoint& getPoint(uint32_t i) const { return m_points[i]; }
        /// The pairs the last draw built.
        const SafeArray<Vec3d>& getVertices() const { return m_vertices; }

    private:
        uint32_t frameCount() const;
        uint32_t before(uint32_t i) const;
        /// Screen height in 2D (1 in the world), times the thickness scale.
        float pointSize() const;
        void insertPoint(const Vec3d& pos, float angle);
        void removeNewestPoint();

        const Trail_Template* m_template = nullptr;
        StringID m_attachedBone;
        Color m_color = Color(1.0f, 1.0f, 1.0f, 1.0f);
        float m_thicknessScale = 1.0f;
        bool m_is2D = false;
        float m_alphaMultiplier = 1.0f;
        float m_fadeTime = 0.0f; // seconds left in the current fade
        uint32_t m_count = 0; // at most the frame count
        int32_t m_newest = -1;
        SafeArray<TrailPoint, 8, MemoryId::ID_SAFE_ARRAY> m_points;
        SafeArray<Vec3d, 8, MemoryId::ID_SAFE_ARRAY> m_vertices;
        bool m_ageing = false;
        bool m_useSetColor = false;
        Color m_setColorValue = Color(1.0f, 1.0f, 1.0f, 1.0f);
        bool m_active = true;
    };
}
