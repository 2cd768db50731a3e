#pragma once

namespace TYG
{
    class Vec2d;
    class Vec3d;
    class AABB;
    class Color;
    class ColorInteger;
    class Angle;
    class Volume;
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
    class matrix2d;
    class Transform2d;
    class Transform3d;
    class BaseCurveParams;
    class LogisticParams;
    struct Curve2DControlPoint;
    class Curve2D;
    class EditableShape;

    // The serialized forms of the maths types take these; defined with the serializer.
    class ArchiveMemory;
    class CSerializerObject;
}
