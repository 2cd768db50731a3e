#include "core/math/Spline.h"

#include "core/math/Bezier4.h"
#include "core/math/Scalar.h"
#include "core/serialize/CSerializerObject.h"

// Object groups announce these sizes in load-in-place streams.
static_assert(sizeof(TYG::Spline) == 56 && sizeof(TYG::Spline::SplinePoint) == 84, "stream group sizes");

#include <cmath>

namespace TYG
{
    namespace
    {
        // Pushes a time equal to a key's time past it, so that the key starts the segment.
        constexpr float kSegmentBias = 0.00001f;

        // Whether the whole part of q (q >= 0) is odd, also for quotients too large for an int.
        bool isWholePartOdd(float q)
        {
            if (q < 2147483648.0f)
                return (int32_t(q) & 1) != 0;
            return std::fmod(std::floor(q), 2.0f) != 0.0f;
        }
    }

    Spline::Spline(const Spline& other)
        : m_nextId(0)
        , m_points(other.m_points)
        , m_invPointCount(other.m_invPointCount)
        , m_loopMode(other.m_loopMode)
        , m_duration(other.m_duration)
    {
    }

    Spline& Spline::operator=(const Spline& other)
    {
        if (this == &other)
            return *this;
        m_nextId = 0;
        m_points = other.m_points;
        m_invPointCount = other.m_invPointCount;
        m_loopMode = other.m_loopMode;
        m_duration = other.m_duration;
        return *this;
    }

    const Spline::SplinePoint* Spline::GetNthPoint(int i) const
    {
        return i >= 0 && uint64_t(i) < m_points.size() ? &m_points[uint64_t(i)] : nullptr;
    }

    Spline::SplinePoint* Spline::GetNthPoint(int i)
    {
        return i >= 0 && uint64_t(i) < m_points.size() ? &m_points[uint64_t(i)] : nullptr;
    }

    int32_t Spline::clampIndex(int32_t index, bool& raised, bool& lowered) const
    {
        const int32_t last = int32_t(m_points.size()) - 1;
        raised = false;
        lowered = false;
        if (index < 0)
        {
            raised = true;
            return 0;
        }
        if (index > last)
        {
            lowered = true;
            return last;
        }
        return index;
    }

    void Spline::findSegment(float time, int32_t& lo, int32_t& hi) const
    {
        const int32_t count = int32_t(m_points.size());
        int32_t first = count;
        for (int32_t i = 0; i < count; ++i)
        {
            if (m_points[uint64_t(i)].time > time)
            {
                first = i;
                break;
            }
        }
        bool loRaised = false;
        bool loLowered = false;
        bool hiRaised = false;
        bool hiLowered = false;
        lo = clampIndex(first - 1, loRaised, loLowered);
        hi = clampIndex(lo + 1, hiRaised, hiLowered);
        if (loRaised || lo >= count || time < m_points[uint64_t(lo)].time)
            hi = -1;
        if (loLowered)
            lo = -1;
    }

    bool Spline::GetInterpolatedAtTime(Vec3d& out, float time) const
    {
        const uint32_t count = GetNumPoints();
        if (count == 0)
        {
            out = Vec3d::Zero;
            return false;
        }

        if (m_duration > 0.0f && time > m_duration)
        {
            if (m_loopMode == LoopRepeat)
                time = f32_Modulo(time, m_duration);
            else if (m_loopMode == LoopPingPong)
                time = isWholePartOdd(time / m_duration) ? m_duration - f32_Modulo(time, m_duration)
                                                         : f32_Modulo(time, m_duration);
        }

        int32_t lo = -1;
        int32_t hi = -1;
        findSegment(time + kSegmentBias, lo, hi);
        if (lo < 0 || hi < 0)
        {
            const int32_t valid = lo < 0 ? hi : lo;
            out = valid >= 0 && uint32_t(valid) < count ? m_points[uint64_t(valid)].position : Vec3d::Zero;
            return false;
        }

        const SplinePoint& p0 = m_points[uint64_t(lo)];
        const SplinePoint& p1 = m_points[uint64_t(hi)];
        const float local = f32_Max(time - p0.time, 0.0f);
        const float span = p1.time - p0.time;
        if (span <= 0.0f)
        {
            out = p1.position;
            return true;
        }

        const float u = local / span;
        switch (p0.interpolation)
        {
            case Linear:
                if (u < 1.0f)
                {
                    out = p0.position + (p1.position - p0.position) * u;
                    return true;
                }
                out = p1.position;
                return u <= 1.00001f;
            case CatmullRom:
            {
                const int32_t last = int32_t(count) - 1;
                const int32_t i0 = lo - 1 < 0 ? 0 : lo - 1;
                const int32_t i3 = lo + 2 > last ? last : lo + 2;
                out = getCatmullRomPosition(m_points[uint64_t(i0)].position, p0.position, p1.position,
                                            m_points[uint64_t(i3)].position, u);
                return true;
            }
            case BezierTimed:
                for (int axis = 0; axis < 3; ++axis)
                {
                    auto get = [axis](const Vec3d& v) { return axis == 0 ? v.x() : axis == 1 ? v.y() : v.z(); };
                    const float pos0 = get(p0.position);
                    const float pos1 = get(p1.position);
                    const Vec2d a(p0.time, pos0);
                    const Vec2d b(p0.time + get(p0.outTime), pos0 + get(p0.outValue));
                    const Vec2d c(p1.time - get(p1.inTime), pos1 - get(p1.inValue));
                    const Vec2d d(p1.time, pos1);
                    const float value = solveBezierYAtX(a, b, c, d, time);
                    if (axis == 0)
                        out.x() = value;
                    else if (axis == 1)
                        out.y() = value;
                    else
                        out.z() = value;
                }
                return true;
            case Constant:
                out = u < 1.0f ? p0.position : p1.position;
                return true;
            case Bezier:
                out = getBezierPosition(p0.position, p0.position + p0.outValue, p1.position - p1.inValue, p1.position,
                                        u);
                return true;
            default:
                return true;
        }
    }

    bool Spline::GetInterpolatedAtTime(float& out, float time) const
    {
        Vec3d value(out, 0.0f, 0.0f);
        const bool result = GetInterpolatedAtTime(value, time);
        out = value.x();
        return result;
    }

    bool Spline::GetInterpolatedAtTime(Vec2d& out, float time) const
    {
        Vec3d value(out.x(), out.y(), 0.0f);
        const bool result = GetInterpolatedAtTime(value, time);
        out = value.truncateTo2D();
        return result;
    }

    bool Spline::addSplinePoint(const SplinePoint& point, bool assignId)
    {
        if (!m_points.push_back(point))
            return false;
        if (assignId)
            m_points.back().id = m_nextId++;
        else if (point.id >= m_nextId)
            m_nextId = point.id + 1;
        m_invPointCount = 1.0f / float(m_points.size());
        return true;
    }

    bool Spline::cropPoints(uint32_t from, uint32_t to, float offset)
    {
        const uint32_t count = GetNumPoints();
        if (from >= to || count < to)
            return false;
        if (to < count)
            m_points.erase(m_points.begin() + to, count - to);
        if (from > 0)
            m_points.erase(m_points.begin(), from);
        for (SplinePoint& point : m_points)
            point.time += offset;
        return true;
    }

    void Spline::shiftTimes(float from, float delta)
    {
        for (SplinePoint& point : m_points)
        {
            if (point.time >= from)
                point.time += delta;
        }
    }

    void Spline::removeTimeRange(float from, float length)
    {
        const float end = from + length;
        for (uint64_t i = 0; i < m_points.size();)
        {
            SplinePoint& point = m_points[i];
            if (point.time < from)
            {
                ++i;
            }
            else if (point.time < end)
            {
                m_points.removeAt(i);
            }
            else
            {
                point.time -= length;
                ++i;
            }
        }
    }

    bool Spline::splitAtTime(Spline* other, float t)
    {
        // Splitting into itself would erase the points it still reads.
        if (!other || other == this || m_points.empty())
            return false;
        const uint32_t count = GetNumPoints();
        uint32_t split = count;
        for (uint32_t i = 0; i < count; ++i)
        {
            if (t <= m_points[i].time)
            {
                split = i;
                break;
            }
        }

        vector<SplinePoint>& rest = other->m_points;
        if (split == count)
        {
            // Nothing at or after t: the second half holds the last key alone, at its start.
            if (!rest.empty())
            {
                const uint64_t restCount = rest.size();
                if (restCount > 1)
                    rest.erase(rest.begin(), restCount - 1);
                rest[0].time = 0.0f;
            }
        }
        else
        {
            // other is expected to hold the same points; a shorter one is cut at its own end.
            const uint64_t drop = split < rest.size() ? split : rest.size();
            if (drop > 0)
                rest.erase(rest.begin(), drop);
            for (SplinePoint& point : rest)
                point.time -= t;
        }

        const uint32_t keep = split < count && m_points[split].time == t ? split + 1 : split;
        if (keep < count)
            m_points.erase(m_points.begin() + keep, count - keep);
        return true;
    }

    void Spline::postLoad(uint32_t screenWidth, uint32_t screenHeight)
    {
        for (SplinePoint& point : m_points)
            point.id = m_nextId++;
        // Whole-number quotient on purpose: only screens at least twice as wide as high qualify.
        const uint32_t ratio = screenHeight != 0 ? screenWidth / screenHeight : 0;
        if (float(ratio) > 1.8f)
        {
            for (SplinePoint& point : m_points)
                point.position += point.screenRatioOffset;
        }
    }

    namespace
    {
        Spline::ScreenSizeFunction s_screenSizeFunction = nullptr; // set once at start-up, before loads
    }

    void Spline::setScreenSizeFunction(ScreenSizeFunction function)
    {
        s_screenSizeFunction = function;
    }

    void Spline::SplinePoint::Serialize(CSerializerObject* serializer, uint32_t /*flags*/)
    {
        if (!serializer->OpenObjectGroup(nullptr, this, 0))
            return;
        serializer->serializeVec3d(nullptr, position);
        serializer->serializeVec3d(nullptr, screenRatioOffset);
        serializer->serializeF32(nullptr, time);
        serializer->serializeVec3d(nullptr, inValue);
        serializer->serializeVec3d(nullptr, inTime);
        serializer->serializeVec3d(nullptr, outValue);
        serializer->serializeVec3d(nullptr, outTime);
        int32_t value = static_cast<int32_t>(interpolation);
        serializer->serializeEnumBegin(nullptr, value);
        if (serializer->getProperties() & CSerializerObject::kPropEnumNames)
        {
            serializer->serializeEnumValue(Linear, "Linear");
            serializer->serializeEnumValue(CatmullRom, "CatmullRom");
            serializer->serializeEnumValue(BezierTimed, "BezierTimed");
            serializer->serializeEnumValue(Constant, "Constant");
            serializer->serializeEnumValue(Bezier, "Bezier");
        }
        serializer->serializeEnumEnd();
        if (serializer->isReading())
            interpolation = static_cast<uint32_t>(value);
        serializer->CloseObjectGroup<SplinePoint>();
    }

    void Spline::Serialize(CSerializerObject* serializer, uint32_t flags)
    {
        if (serializer->OpenObjectGroup(nullptr, this, 0))
        {
            SerializeImpl(serializer, flags);
            serializer->CloseObjectGroup<Spline>();
        }
    }

    void Spline::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->Serialize(nullptr, m_points, flags);
        if ((flags & CSerializerObject::kFlagLoad) && !(serializer->getProperties() & CSerializerObject::kPropNoDerived))
        {
            uint32_t width = 0;
            uint32_t height = 0;
            if (s_screenSizeFunction != nullptr)
                s_screenSizeFunction(width, height);
            postLoad(width, height);
        }
        serializer->serializeU32(nullptr, m_loopMode);
        serializer->serializeF32(nullptr, m_duration);
    }
}
