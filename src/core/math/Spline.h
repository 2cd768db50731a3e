#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"

#include <cstdint>

namespace TYG
{
    /// Time-keyed track of 3D positions with a per-key interpolation and looping.
    /// The points are expected in increasing time order; nothing sorts them.
    class Spline
    {
    public:
        /// How the segment from a point to the next is evaluated (the earlier point's type applies).
        enum Interpolation : uint32_t
        {
            Linear = 0,
            CatmullRom = 1,
            BezierTimed = 2, // per axis a 2D Bezier over (time, value), solved for the time
            Constant = 3,
            Bezier = 4, // cubic Bezier in the segment parameter with the value handles
        };

        enum LoopMode : uint32_t
        {
            LoopNone = 0,
            LoopRepeat = 1,
            LoopPingPong = 2,
        };

        struct SplinePoint
        {
            Vec3d position;
            Vec3d screenRatioOffset; // added to position after load on screens at least twice as wide as high
            Vec3d inValue; // value offset of the in handle, subtracted from position
            Vec3d inTime{1.0f, 1.0f, 1.0f}; // time extent of the in handle, per axis
            Vec3d outValue; // value offset of the out handle, added to position
            Vec3d outTime{1.0f, 1.0f, 1.0f};
            float time = 0.0f; // seconds
            uint32_t interpolation = Linear; // an Interpolation, kept as loaded
            int32_t id = -1;

            /// Object group: position, screenRatioOffset, time, inValue, inTime, outValue,
            /// outTime, then interpolation as an enumeration. The id is not stored.
            void Serialize(CSerializerObject* serializer, uint32_t flags);
        };

        /// Fills the screen size in pixels; installed by the graphics adapter.
        using ScreenSizeFunction = void (*)(uint32_t& width, uint32_t& height);
        /// Where a load's postLoad takes the screen size. Null (the default) gives 0 x 0, which
        /// never counts as a wide screen.
        static void setScreenSizeFunction(ScreenSizeFunction function);

        Spline() = default;
        /// Copies everything but the id counter, which restarts at 0.
        Spline(const Spline& other);
        Spline& operator=(const Spline& other);

        uint32_t GetNumPoints() const { return uint32_t(m_points.size()); }
        /// Null when i is out of range.
        const SplinePoint* GetNthPoint(int i) const;
        SplinePoint* GetNthPoint(int i);
        /// i below GetNumPoints().
        const SplinePoint& getSplinePointAt(uint32_t i) const { return m_points[i]; }
        SplinePoint& getSplinePointAt(uint32_t i) { return m_points[i]; }
        /// 0 when i is out of range.
        float getTimeAt(uint32_t i) const { return i < m_points.size() ? m_points[i].time : 0.0f; }
        /// Linear when i is out of range.
        uint32_t getInterpAt(uint32_t i) const
        {
            return i < m_points.size() ? m_points[i].interpolation : uint32_t(Linear);
        }
        vector<SplinePoint>& getPoints() { return m_points; }
        const vector<SplinePoint>& getPoints() const { return m_points; }

        uint32_t getLoopMode() const { return m_loopMode; }
        void setLoopMode(uint32_t mode) { m_loopMode = mode; }
        float getDuration() const { return m_duration; }
        /// Loop length in seconds; looping applies only when it is positive.
        void setDuration(float duration) { m_duration = duration; }
        int32_t getNextId() const { return m_nextId; }
        float getInvPointCount() const { return m_invPointCount; }

        /// Position at time. False when the time lies before the first key (out is the first
        /// key) or the spline is empty (out is zero). An unknown interpolation leaves out as it was.
        bool GetInterpolatedAtTime(Vec3d& out, float time) const;
        /// Writes only x.
        bool GetInterpolatedAtTime(float& out, float time) const;
        /// Writes only x and y.
        bool GetInterpolatedAtTime(Vec2d& out, float time) const;

        /// Appends a copy. With assignId the copy takes the next id; otherwise the counter
        /// moves past the point's own id.
        bool addSplinePoint(const SplinePoint& point, bool assignId);
        /// Keeps the points [from, to) with offset added to their times; false when from >= to
        /// or to is past the count.
        bool cropPoints(uint32_t from, uint32_t to, float offset);
        /// Every point at or after from moves by delta.
        void shiftTimes(float from, float delta);
        /// Erases the points in [from, from + length) and moves later ones back by length.
        void removeTimeRange(float from, float length);
        /// This spline keeps the keys before t (and a key exactly at t); other, which should
        /// hold the same points, keeps the keys from t on, moved to start at 0. False when other
        /// is null or this spline itself, or when this spline has no points.
        bool splitAtTime(Spline* other, float t);

        /// Derived values after loading: numbers the points from the id counter, and on screens
        /// at least twice as wide as high (whole-number quotient above 1.8) adds each point's
        /// screenRatioOffset. The caller passes the graphics adapter's screen size.
        void postLoad(uint32_t screenWidth, uint32_t screenHeight);

        /// Object group: the points; then, on a template load (flags 0x40, property 0x04 clear),
        /// postLoad with the installed screen size; then loopMode and duration. nextId and
        /// invPointCount are not stored.
        void Serialize(CSerializerObject* serializer, uint32_t flags);
        void SerializeImpl(CSerializerObject* serializer, uint32_t flags);

    private:
        /// The two keys around time (already biased); -1 marks a missing side.
        void findSegment(float time, int32_t& lo, int32_t& hi) const;
        /// Clamps index into [0, count - 1]; reports whether it had to be raised or lowered.
        int32_t clampIndex(int32_t index, bool& raised, bool& lowered) const;

        int32_t m_nextId = 0; // counter for point ids
        vector<SplinePoint> m_points;
        float m_invPointCount = 0.0f; // 1 / point count, written by addSplinePoint
        uint32_t m_loopMode = LoopNone; // a LoopMode
        float m_duration = 0.0f;
    };
}
