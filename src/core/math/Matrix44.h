#pragma once

#include "core/math/Vector4.h"

namespace simd_tyg
{
    /// 4 x 4 float matrix, row-vector convention: a point is the row (x, y, z, 1)
    /// times the matrix, rows 0-2 are the images of the axes and row 3 the
    /// translation (w = 1). The product a x b applies a, then b.
    /// The static operations read every input before writing out, so out may be
    /// one of the inputs.
    class alignas(16) Matrix44
    {
    public:
        /// Identity.
        Matrix44() { setIdentity(); }
        Matrix44(const Vector4& r0, const Vector4& r1, const Vector4& r2, const Vector4& r3) : m_rows{r0, r1, r2, r3} {}

        const Vector4& getRow(int i) const { return m_rows[i]; }
        Vector4& getRow(int i) { return m_rows[i]; }
        void setRow(int i, const Vector4& v) { m_rows[i] = v; }
        /// Row i, lane j.
        float get(int i, int j) const { return m_rows[i][j]; }
        void set(int i, int j, float v) { m_rows[i][j] = v; }
        /// The 16 floats row by row.
        const float* data() const { return &m_rows[0].x; }
        float* data() { return &m_rows[0].x; }
        void setIdentity();
        bool operator==(const Matrix44& m) const;
        bool operator!=(const Matrix44& m) const { return !(*this == m); }

        static const Matrix44& Identity();

        /// Archive form: the four rows in order, each its lanes x, y, z, w (64 bytes).
        void serialize(TYG::ArchiveMemory& ar);

        /// Full product a x b.
        static void mul(Matrix44& out, const Matrix44& a, const Matrix44& b);
        /// Affine product: column 3 of a is not read; row 3 adds b's translation.
        static void mulAffine(Matrix44& out, const Matrix44& a, const Matrix44& b);
        /// Rows 0-2 as mulAffine; row 3 of out is left as it was.
        static void mul33(Matrix44& out, const Matrix44& a, const Matrix44& b);
        /// Rows 0-2 (w lane included) scaled to unit x, y, z length; row 3 copied.
        static void normalizeAxes(Matrix44& out, const Matrix44& m);
        /// Same as normalizeAxes; the name the animation code uses.
        static void normalizeRows(Matrix44& out, const Matrix44& m) { normalizeAxes(out, m); }
        /// Inverse of a matrix whose column 3 is (0, 0, 0, 1). A singular 3 x 3
        /// part is not detected: the result is then not finite.
        static void inverseAffine(Matrix44& out, const Matrix44& m);
        /// General inverse; a determinant of exactly 0 gives the identity.
        static void inverse(Matrix44& out, const Matrix44& m);
        static void setRotationX(Matrix44& out, float angle);
        static void setRotationY(Matrix44& out, float angle);
        static void setRotationZ(Matrix44& out, float angle);
        /// Rotation slerped through quaternions, translation lerped; scale is lost.
        static void interpolate(Matrix44& out, const Matrix44& a, const Matrix44& b, float t);
        /// Rotation of interpolate with translation row (0, 0, 0, 1).
        static void slerpRotation(Matrix44& out, const Matrix44& a, const Matrix44& b, float t);

        /// Whole matrix becomes the rotation (radians).
        void setRotationX(float angle) { setRotationX(*this, angle); }
        void setRotationY(float angle) { setRotationY(*this, angle); }
        void setRotationZ(float angle) { setRotationZ(*this, angle); }

    private:
        Vector4 m_rows[4];
    };

    static_assert(sizeof(Matrix44) == 64, "four rows of four floats");
    static_assert(alignof(Matrix44) == 16, "rows are loaded as aligned vectors");
}
