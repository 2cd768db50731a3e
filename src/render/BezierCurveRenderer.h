#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/math/BezierCurve4.h"
#include "core/math/Color.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/memory/MemoryId.h"
#include "render/BezierPatchContainer.h"

#include <cstdint>
#include <type_traits>

namespace TYG
{
    class BezierCurveRenderer_Template;
    class BezierPatchParams;
    class GFXPrimitiveParam;
    class ObjectRef;
    class Transform3d;
    class View;

    /// Draws a textured strip along a chain of Bezier edges: cuts the curve into patches where
    /// its edges end and where its begin and end fades meet the middle, with widths and colours
    /// graded along the fades, and hands them to its patch container. Owners, once per frame:
    /// clear, one or more curve builds, addToZList.
    class BezierCurveRenderer
    {
    public:
        /// One cut of the curve.
        struct PatchPoint
        {
            /// At distance on the edge, t asked of the curve.
            void init(float distance, uint32_t edge, const BezierCurve4<Vec3d>& curve);
            /// At the end of the edge (t = 1).
            void init(float distance, uint32_t edge);

            float m_distance = 0.0f; // along the whole curve
            uint32_t m_edgeIndex = 0xFFFFFFFFu;
            float m_t = 0.0f; // Bezier parameter inside the edge
            Color m_color = Color::white();
            float m_width = 1.0f;
            uint32_t m_unusedIndex = 0xFFFFFFFFu; // carried, never read by the curve build
            float m_unusedA = 0.0f;
            float m_unusedB = 1.0f;
        };

        /// A width as a function of (width, distance along the curve), borrowed for one call:
        /// any callable the caller keeps alive through it.
        class WidthScale
        {
        public:
            template <class F>
                requires(!std::is_same_v<F, WidthScale>)
            WidthScale(const F& f) // NOLINT: implicit, so that a lambda can be passed directly
                : m_object(&f), m_call([](const void* object, float width, float distance) {
                      return (*static_cast<const F*>(object))(width, distance);
                  })
            {
            }
            float operator()(float width, float distance) const { return m_call(m_object, width, distance); }

        private:
            const void* m_object;
            float (*m_call)(const void*, float, float);
        };

        static constexpr float kMinLength = 1e-5f;

        BezierCurveRenderer();

        /// Takes the template's look; a segment length of 0 or less keeps the current segment
        /// density. The template must outlive the renderer's draws (its material is borrowed).
        void initFromTemplate(const BezierCurveRenderer_Template& curveTemplate);
        void clear();
        /// The whole curve, u from uStart over its length in tiles (or once when stretched), v
        /// from vStart to vEnd across. transform may be null.
        void addWholeCurve(const BezierCurve4<Vec3d>& curve, const Transform3d* transform, bool flip, float uStart,
                           float vStart, float vEnd);
        /// The part of the curve between two distances, u and v running from uvStart to uvEnd;
        /// flip turns the v band over. transform may be null.
        void addCurve(const BezierCurve4<Vec3d>& curve, const Transform3d* transform, float startDistance,
                      float endDistance, const Vec2d& uvStart, const Vec2d& uvEnd, bool flip,
                      const WidthScale& scale);
        void addPatch(const BezierPatchParams& params);
        void addToZList(const vector<View*>& views, const ObjectRef& owner);
        /// The owner's resources are in: the container is told.
        void onResourceLoaded() { m_container.onResourceLoaded(); }
        /// The owner's resources are gone: the patches are dropped with their storage, so that
        /// nothing is drawn from buffers that no longer exist.
        void onUnloadResources()
        {
            m_container.clear();
            m_container.freeBuffers();
        }
        const GFXPrimitiveParam& getGfxPrimitiveParam() const;

        static float getDefaultScale(float width, float /*distance*/) { return width; }

        BezierPatchContainer& getContainer() { return m_container; }
        const BezierPatchContainer& getContainer() const { return m_container; }
        /// The cuts of the last curve build.
        const BaseSacVector<PatchPoint, MemoryId::ID_VECTOR>& getPatchPoints() const { return m_patchPoints; }
        float getSegmentsPerUnitLength() const { return m_segmentsPerUnitLength; }
        void setSegmentsPerUnitLength(float segments) { m_segmentsPerUnitLength = segments; }

        // Setters for owners that build their look without a template.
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

    private:
        /// Appends the points of one part of the curve, from the current distance over length;
        /// colours and widths graded from one end's to the other's. Returns the part's end.
        float addPart(const BezierCurve4<Vec3d>& curve, uint32_t& edge, float from, float length,
                      const Color& fromColor, const Color& toColor, float fromWidth, float toWidth,
                      const WidthScale& scale);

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
        float m_segmentsPerUnitLength = 0.0f; // 0: the patches get no segment count
        // Declared before the container: destruction takes the container first.
        BaseSacVector<PatchPoint, MemoryId::ID_VECTOR> m_patchPoints;
        BezierPatchContainer m_container;
    };
}
