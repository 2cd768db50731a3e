#pragma once

#include "core/math/Vec2d.h"

#include <cstdint>

namespace TYG
{
    /// 2 x 2 linear map held as the images of the two unit axes (its columns):
    /// rotation, per-axis scale and flip in one. A vector v maps to
    /// axisX * v.x + axisY * v.y.
    class matrix2d
    {
    public:
        matrix2d() = default; // both axes (0, 0): an unset matrix
        matrix2d(const Vec2d& axisX, const Vec2d& axisY) : m_axisX(axisX), m_axisY(axisY) {}

        const Vec2d& getAxisX() const { return m_axisX; }
        const Vec2d& getAxisY() const { return m_axisY; }
        Vec2d& getAxisX() { return m_axisX; }
        Vec2d& getAxisY() { return m_axisY; }
        void setAxisX(const Vec2d& v) { m_axisX = v; }
        void setAxisY(const Vec2d& v) { m_axisY = v; }
        /// axisX = (a, b), axisY = (c, d).
        void set(float a, float b, float c, float d)
        {
            m_axisX.set(a, b);
            m_axisY.set(c, d);
        }
        void setIdentity() { set(1.0f, 0.0f, 0.0f, 1.0f); }

        /// Applies b, then this matrix.
        matrix2d operator*(const matrix2d& b) const;
        bool operator==(const matrix2d& m) const { return m_axisX == m.m_axisX && m_axisY == m.m_axisY; }
        bool operator!=(const matrix2d& m) const { return !(*this == m); }

        /// Archive form: axisX then axisY.
        void serialize(ArchiveMemory& ar);
        /// Visitor form: an object group holding axisX then axisY as Vec2d fields.
        void Serialize(CSerializerObject* serializer, uint32_t flags);

    private:
        Vec2d m_axisX; // image of (1, 0)
        Vec2d m_axisY; // image of (0, 1)
    };

    static_assert(sizeof(matrix2d) == 16, "two Vec2d");

    /// axisX * v.x + axisY * v.y.
    inline Vec2d mulMatrix2d(const matrix2d& m, const Vec2d& v) { return m.getAxisX() * v.x() + m.getAxisY() * v.y(); }
    /// (dot(v, axisX) / |axisX|^2, dot(v, axisY) / |axisY|^2): undoes mulMatrix2d,
    /// scale included, for perpendicular axes. (0, 0) when either squared length
    /// is below 0.00001.
    Vec2d mulMatrix2dT(const matrix2d& m, const Vec2d& v);
    /// mulMatrix2d with both axes normalised first.
    Vec2d mulMatrix2dNoScale(const matrix2d& m, const Vec2d& v);
    /// (dot(v, axisX) / |axisX|, dot(v, axisY) / |axisY|); (0, 0) when either
    /// length is below 0.00001.
    Vec2d mulMatrix2dTNoScale(const matrix2d& m, const Vec2d& v);
}
