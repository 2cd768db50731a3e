#pragma once

namespace TYG
{
    class Vec2d;
    class Vec3d;
    class AABB;
    class Color;
    class ColorInteger;
    class Angle;
    struct GFX_Vector4;
    template <typename T>
    class Bezier4;
    template <typename T>
    class BezierEdge4;
    template <typename T>
    class BezierCurve4;
    class BezierCurve;
    class Spline;
    class FogParam;
}
