#pragma once

namespace TYG
{
    class AABB;

    /// A scene camera. Least form: the visibility test placed objects ask.
    class Camera
    {
    public:
        Camera() = default;
        Camera(const Camera&) = delete;
        Camera& operator=(const Camera&) = delete;

        /// Whether the camera sees the 2D box at that depth.
        bool isRectVisible(const AABB& box, float depth) const;
    };
}
