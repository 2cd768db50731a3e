#pragma once

#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"

#include <cstdint>

namespace TYG
{
    /// One rendering view. Least form: the main view's viewport and the screen-to-world pick.
    class View
    {
    public:
        struct Viewport
        {
            int32_t m_x = 0;
            int32_t m_y = 0;
            int32_t m_width = 0; // pixels
            int32_t m_height = 0;
        };

        View() = default;
        View(const View&) = delete;
        View& operator=(const View&) = delete;
        ~View();

        /// Null when no main view exists.
        static View* getMainView() { return s_mainView; }
        /// Not owned; a destroyed main view clears itself.
        static void setMainView(View* view) { s_mainView = view; }

        const Viewport& getViewport() const { return m_viewport; }
        void setViewport(const Viewport& viewport) { m_viewport = viewport; }

        /// The point on the plane at depth z under the screen point; false (out untouched)
        /// when the ray misses the plane. Without a camera nothing is seen: false.
        bool compute2DTo3D(const Vec2d& screenPoint, Vec3d& out, float z);

    private:
        static View* s_mainView;
        Viewport m_viewport;
    };
}
