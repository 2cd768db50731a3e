#include "core/containers/SafeArray.h"
#include "core/math/Scalar.h"
#include "frieze/Frise.h"
#include "frieze/FriseBuildTypes.h"
#include "frieze/config/FriseConfig.h"

#include <cmath>

namespace TYG
{
    namespace
    {
        // A corner fan or curve never takes more points than this, whatever the scale or
        // smoothing a bad point list asks for (the count also stays a valid integer).
        constexpr float kMaxCurveSteps = 1024.0f;

        uint32_t toStepCount(float value, float least)
        {
            float steps = std::floor(0.5f + value);
            if (!(steps >= least)) // NaN takes the least too
                steps = least;
            return static_cast<uint32_t>(f32_Min(steps, kMaxCurveSteps));
        }

        Vec2d bezierPoint(const Vec2d& p0, const Vec2d& p1, const Vec2d& p2, const Vec2d& p3, float u)
        {
            const float v = 1.0f - u;
            return p0 * (v * v * v) + p1 * (3.0f * u * v * v) + p2 * (3.0f * u * u * v) + p3 * (u * u * u);
        }
    }

    const Frise::edgeFrieze* Frise::getWrappedEdge(const EdgeList& edges, uint32_t index) const
    {
        const uint32_t count = m_buildState != nullptr ? m_buildState->edgeCount : 0u;
        const uint32_t wrapped = count != 0 ? index % count : index;
        return wrapped < edges.size() ? &edges[wrapped] : nullptr;
    }

    bool Frise::isOffsetLineHole(const edgeFrieze& edge, bool collisionHoles) const
    {
        return collisionHoles ? isEdgeCollisionHole(edge) : isEdgeVisualHole(edge);
    }

    bool Frise::getPolylineSquarePoint(const FriseConfig& config, uint32_t pointIndex, uint32_t directionIndex,
                                       float t, Vec2d& atT, Vec2d& down) const
    {
        const PolyPointList& points = m_pointsList;
        if (pointIndex >= points.getPosCount() || directionIndex >= points.getPosCount())
            return false;
        const float height = m_buildState != nullptr ? m_buildState->height : config.height;
        const Vec2d normal = points.getEdgeAt(directionIndex).getDirection().getPerpendicular();
        const float h = points.getPointScaleAt(pointIndex) * height;
        down = points.getPosAt(pointIndex) - normal * (h * config.visualOffset);
        atT = down + normal * (h * t);
        return true;
    }

    void Frise::addRunInnerPoints(const FriseConfig& config, PointArray& points, const EdgeList& edges,
                                  const edgeRun& run, uint32_t skipStart, uint32_t skipEnd, bool collisionHoles,
                                  float t, const float* smoothing) const
    {
        const edgeFrieze* prev = getWrappedEdge(edges, run.idEdgeStart + skipStart);
        if (prev == nullptr)
            return;
        for (uint32_t i = skipStart + 1; i + skipEnd < run.edgeCount; ++i)
        {
            const edgeFrieze* edge = getWrappedEdge(edges, run.idEdgeStart + i);
            if (edge == nullptr)
                return;
            if (!addHolePoints(config, points, *edge, *prev, collisionHoles, t, t))
            {
                if (edge->cornerAngle == 0.0f)
                    points.push_back(getOffsetLineStart(*edge, t));
                else if (smoothing != nullptr)
                    addArcCornerPoints(points, *edge, *prev, t, *smoothing);
                else
                    addSharpCornerPoints(points, *edge, *prev, t);
            }
            prev = edge;
        }
    }

    void Frise::addEdgeCollisionPoints(const FriseConfig& config, PointArray& points, const EdgeList& edges,
                                       const edgeRun& run, uint32_t skipStart, uint32_t skipEnd, bool collisionHoles,
                                       float t) const
    {
        addRunInnerPoints(config, points, edges, run, skipStart, skipEnd, collisionHoles, t, nullptr);
    }

    void Frise::addEdgeCollisionPointsArc(const FriseConfig& config, PointArray& points, const EdgeList& edges,
                                          const edgeRun& run, uint32_t skipStart, uint32_t skipEnd,
                                          bool collisionHoles, float t, float smoothing) const
    {
        addRunInnerPoints(config, points, edges, run, skipStart, skipEnd, collisionHoles, t, &smoothing);
    }

    bool Frise::addHolePoints(const FriseConfig& config, PointArray& points, const edgeFrieze& edge,
                              const edgeFrieze& prev, bool collisionHoles, float tBefore, float tAfter) const
    {
        const bool edgeHole = isOffsetLineHole(edge, collisionHoles);
        const bool prevHole = isOffsetLineHole(prev, collisionHoles);
        if (!edgeHole && !prevHole)
            return false;
        const uint32_t k = edge.idPoint;
        if (edgeHole && prevHole)
        {
            if (k < m_pointsList.getPosCount())
                points.push_back(m_pointsList.getPosAt(k));
            return true;
        }
        Vec2d atT;
        Vec2d down;
        if (edgeHole)
        {
            // Running into the hole: end square to the polyline edge the line was following.
            if (getPolylineSquarePoint(config, k, prev.idPoint, tBefore, atT, down))
            {
                points.push_back(atT);
                points.push_back(down);
            }
            return true;
        }
        if (getPolylineSquarePoint(config, k, k, tAfter, atT, down))
        {
            points.push_back(down);
            points.push_back(atT);
        }
        return true;
    }

    void Frise::addSharpCornerPoints(PointArray& points, const edgeFrieze& edge, const edgeFrieze& prev,
                                     float t) const
    {
        points.push_back(getOffsetLineStop(prev, t));
        points.push_back(getCornerPointAt(edge, t));
        points.push_back(getOffsetLineStart(edge, t));
    }

    void Frise::addArcCornerPoints(PointArray& points, const edgeFrieze& edge, const edgeFrieze& prev, float t,
                                   float smoothing) const
    {
        if (prev.heightStop != edge.heightStart)
        {
            addArcJointPoints(points, prev, edge, 0, nullptr, t, t, smoothing);
            return;
        }
        // The fan turns about the corner on the inner side of the bend.
        const bool bendsUp = edge.cornerAngle > 0.0f;
        const Vec2d centre = bendsUp ? edge.cornerDown : edge.cornerUp;
        const float fraction = bendsUp ? t : 1.0f - t;
        const float angle = f32_Abs(edge.cornerAngle);
        const uint32_t steps = toStepCount(angle * smoothing * fraction * edge.scale, 1.0f);
        const float stepAngle = edge.cornerAngle > 0.0f ? -(angle / float(steps)) : angle / float(steps);
        Vec2d point = getOffsetLineStop(prev, t);
        points.push_back(point);
        for (uint32_t i = 1; i <= steps; ++i)
        {
            point = point.RotateAround(centre, stepAngle);
            points.push_back(point);
        }
    }

    void Frise::addArcJointPoints(PointArray& points, const edgeFrieze& prev, const edgeFrieze& edge, int32_t side,
                                  const Vec2d* control, float tBefore, float tAfter, float smoothing) const
    {
        const Vec2d p0 = getOffsetLineStop(prev, tBefore);
        const Vec2d p3 = getOffsetLineStart(edge, tAfter);
        float middle = (tBefore + tAfter) * 0.5f;
        if (edge.cornerAngle < 0.0f)
        {
            tBefore = 1.0f - tBefore;
            tAfter = 1.0f - tAfter;
            middle = 1.0f - middle;
        }
        uint32_t steps = toStepCount(f32_Abs(edge.cornerAngle) * smoothing * middle * getCornerCurveFactor(edge, prev),
                                     2.0f);
        Vec2d p1 = p0;
        Vec2d p2 = p3;
        if (control != nullptr)
        {
            p1 = *control;
            p2 = *control;
            // An even count puts the curve's middle in the list.
            steps += steps & 1u;
        }
        else
        {
            getBezierCornerTangents(prev, edge, p1, p2, tAfter, tBefore);
        }
        uint32_t half = 0;
        if (side != 0)
        {
            steps += steps & 1u;
            half = steps / 2;
        }
        const float step = 1.0f / float(steps);
        const uint32_t first = side > 0 ? half : 0u;
        const uint32_t last = side < 0 ? half : steps;
        for (uint32_t i = first; i <= last; ++i)
            points.push_back(bezierPoint(p0, p1, p2, p3, float(i) * step));
    }

    bool Frise::getRunJointEdges(const EdgeList& edges, const edgeRun* prevRun, const edgeRun& run,
                                 const edgeFrieze*& edge, const edgeFrieze*& prev) const
    {
        if (prevRun == nullptr || prevRun->edgeCount == 0)
            return false;
        edge = getWrappedEdge(edges, run.idEdgeStart);
        prev = getWrappedEdge(edges, prevRun->idEdgeStart + prevRun->edgeCount - 1);
        return edge != nullptr && prev != nullptr;
    }

    void Frise::addRunJointPointsArc(const FriseConfig& config, PointArray& points, const EdgeList& edges,
                                     const edgeRun* prevRun, const edgeRun& run, bool collisionHoles, float tBefore,
                                     float tAfter, float smoothing) const
    {
        const edgeFrieze* edge = nullptr;
        const edgeFrieze* prev = nullptr;
        if (!getRunJointEdges(edges, prevRun, run, edge, prev))
            return;
        if (addHolePoints(config, points, *edge, *prev, collisionHoles, tBefore, tAfter))
            return;
        if (tBefore != tAfter)
            addArcJointPoints(points, *prev, *edge, 0, nullptr, tBefore, tAfter, smoothing);
        else
            addArcCornerPoints(points, *edge, *prev, tAfter, smoothing);
    }

    void Frise::addRunJointPoints(const FriseConfig& config, PointArray& points, const EdgeList& edges,
                                  const edgeRun* prevRun, const edgeRun& run, bool collisionHoles, float tRun,
                                  float tBefore) const
    {
        const edgeFrieze* edge = nullptr;
        const edgeFrieze* prev = nullptr;
        if (!getRunJointEdges(edges, prevRun, run, edge, prev))
            return;
        if (addHolePoints(config, points, *edge, *prev, collisionHoles, tBefore, tRun))
            return;
        if (tRun != tBefore)
            addJointCurvePoints(points, *edge, *prev, tRun, tBefore);
        else
            addSharpCornerPoints(points, *edge, *prev, tRun);
    }

    void Frise::getJointCurvePoints(const edgeFrieze& edge, const edgeFrieze& prev, float tAfter, float tBefore,
                                    Vec2d& stopBefore, Vec2d& startAfter, Vec2d& middle) const
    {
        stopBefore = getOffsetLineStop(prev, tBefore);
        startAfter = getOffsetLineStart(edge, tAfter);
        if (edge.cornerAngle < 0.0f)
        {
            tAfter = 1.0f - tAfter;
            tBefore = 1.0f - tBefore;
        }
        Vec2d c1 = stopBefore;
        Vec2d c2 = startAfter;
        getBezierCornerTangents(prev, edge, c1, c2, tAfter, tBefore);
        middle = (stopBefore + c1 * 3.0f + c2 * 3.0f + startAfter) * 0.125f;
    }

    void Frise::addJointCurvePoints(PointArray& points, const edgeFrieze& edge, const edgeFrieze& prev, float tAfter,
                                    float tBefore) const
    {
        Vec2d stopBefore;
        Vec2d startAfter;
        Vec2d middle;
        getJointCurvePoints(edge, prev, tAfter, tBefore, stopBefore, startAfter, middle);
        points.push_back(stopBefore);
        points.push_back(middle);
        points.push_back(startAfter);
    }

    void Frise::addJointCurveFirstHalf(PointArray& points, const EdgeList& edges, uint32_t index, float t,
                                       float tNext) const
    {
        const edgeFrieze* prev = getWrappedEdge(edges, index);
        const edgeFrieze* edge = getWrappedEdge(edges, index + 1);
        if (prev == nullptr || edge == nullptr)
            return;
        Vec2d stopBefore;
        Vec2d startAfter;
        Vec2d middle;
        getJointCurvePoints(*edge, *prev, tNext, t, stopBefore, startAfter, middle);
        points.push_back(stopBefore);
        points.push_back(middle);
    }

    void Frise::addJointCurveSecondHalf(PointArray& points, const EdgeList& edges, uint32_t index, float t,
                                        float tPrev) const
    {
        const uint32_t count = m_buildState != nullptr ? m_buildState->edgeCount : 0u;
        if (count == 0 && index == 0)
            return; // no wrap: the first edge has nothing before it
        const edgeFrieze* edge = getWrappedEdge(edges, index);
        const edgeFrieze* prev = getWrappedEdge(edges, index + count - 1);
        if (prev == nullptr || edge == nullptr)
            return;
        Vec2d stopBefore;
        Vec2d startAfter;
        Vec2d middle;
        getJointCurvePoints(*edge, *prev, t, tPrev, stopBefore, startAfter, middle);
        points.push_back(middle);
        points.push_back(startAfter);
    }

    void Frise::addHoleStartPoint(const FriseConfig& config, PointArray& points, const edgeFrieze& edge,
                                  float t) const
    {
        Vec2d atT;
        Vec2d down;
        if (getPolylineSquarePoint(config, edge.idPoint, edge.idPoint, t, atT, down))
            points.push_back(atT);
    }

    void Frise::addHoleStopPoint(const FriseConfig& config, PointArray& points, const edgeFrieze& edge,
                                 uint32_t pointIndex, float t) const
    {
        Vec2d atT;
        Vec2d down;
        if (getPolylineSquarePoint(config, pointIndex, edge.idPoint, t, atT, down))
            points.push_back(atT);
    }
}
