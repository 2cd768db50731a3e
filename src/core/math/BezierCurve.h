#pragma once

#include "core/math/BezierCurve4.h"
#include "core/math/Vec3d.h"

#include <cstdint>

namespace TYG
{
    /// A 3D Bezier chain kept as points with handles; the edges are derived from the
    /// points by buildEdges and are not stored.
    class BezierCurve : public BezierCurve4<Vec3d>
    {
    public:
        /// A key of the chain; the handles are absolute positions, not offsets.
        struct Point
        {
            Point() = default;
            Point(const Vec3d& position_, const Vec3d& inHandle_, const Vec3d& outHandle_)
                : position(position_), inHandle(inHandle_), outHandle(outHandle_)
            {
            }

            /// Object group: position, in handle, out handle, under the field mask 0xC3.
            void Serialize(CSerializerObject* serializer, uint32_t flags);

            Vec3d position;
            Vec3d inHandle;
            Vec3d outHandle;
        };

        /// Edge i runs from point i to point i + 1 through point i's out handle and point
        /// i + 1's in handle; each edge gets n samples. Fewer than two points give no edges.
        void buildEdges(uint32_t n);

        bool addPoint(const Point& point) { return m_points.push_back(point); }
        /// i below getNumPoints().
        Point& getPointAt(uint32_t i) { return m_points[i]; }
        const Point& getPointAt(uint32_t i) const { return m_points[i]; }
        uint32_t getNumPoints() const { return uint32_t(m_points.size()); }
        vector<Point>& getPoints() { return m_points; }
        const vector<Point>& getPoints() const { return m_points; }
        /// Resizes the points; the edges follow at the next buildEdges.
        bool resize(uint32_t n) { return m_points.resize(n); }
        /// Object group: the points under the field mask 0xC3. The edges are not stored; the
        /// owner rebuilds them with buildEdges after a load.
        void Serialize(CSerializerObject* serializer, uint32_t flags);
        void SerializeImpl(CSerializerObject* serializer, uint32_t flags);

        /// Drops the points and the edges.
        void clear()
        {
            m_points.clear();
            BezierCurve4<Vec3d>::clear();
        }

    private:
        vector<Point> m_points;
    };
}
