#include "ai/utils/AIUtilsEdges.h"

#include "ai/utils/AIUtilsPolylines.h"
#include "core/math/Angle.h"
#include "application/Singletons.h"
#include "core/containers/FixedArray.h"
#include "physics/GameMaterial_Template.h"
#include "physics/PhysShapeCircle.h"
#include "physics/PhysWorld.h"
#include "physics/PhysShapeMovingPolyline.h"
#include "physics/PolyLine.h"
#include "physics/SCollidableContact.h"

#include <cmath>

namespace TYG::AIUtils
{
    namespace
    {
        constexpr float kHalfPi = 1.5707964f;
        constexpr uint32_t kNoEdge = 0xFFFFFFFFu;

        float cross(const Vec2d& a, const Vec2d& b)
        {
            return a.x() * b.y() - a.y() * b.x();
        }

        // The angle between two unit vectors; the dot is held in [-1, 1] so rounding never gives NaN.
        float angleBetween(const Vec2d& a, const Vec2d& b)
        {
            return std::acos(f32_Clamp(a.dot(b), -1.0f, 1.0f));
        }

        Vec2d normalised(Vec2d v)
        {
            v.normalize();
            return v;
        }
    }

    void getEdgeFrame(bool reverse, const Vec2d& dir, Vec2d& outDir, Vec2d& outNormal)
    {
        outDir = reverse ? -dir : dir;
        outNormal = outDir.getPerpendicular();
    }

    void getEdgeAtRatio(PolyLine* poly, const PolyLineEdge* edge, int32_t edgeIndex, Vec2d& outStart,
                        Vec2d& outVector, Vec2d& outDir, float& outLength, float ratio)
    {
        if (poly == nullptr || edge == nullptr || edgeIndex < 0)
            return;
        const PhysShapeMovingPolyline* moving =
            poly->getPhysShape() != nullptr
                ? poly->getPhysShape()->DynamicCast<PhysShapeMovingPolyline>(PhysShapeMovingPolyline::GetClassCRCStatic())
                : nullptr;
        const PolyLine* previous = moving != nullptr ? moving->getPreviousPolyline() : nullptr;
        // The previous polyline must still have the edge: a reshaped polyline is taken as it is now.
        if (ratio != 1.0f && moving != nullptr && moving->hasMoved() && previous != nullptr &&
            static_cast<uint32_t>(edgeIndex) < previous->getPosCount())
        {
            const PolyLineEdge& prev = previous->getEdgeAt(static_cast<uint32_t>(edgeIndex));
            outStart = prev.getPos() + (edge->getPos() - prev.getPos()) * ratio;
            const Vec2d end = prev.getEnd() + (edge->getEnd() - prev.getEnd()) * ratio;
            outVector = end - outStart;
            outLength = outVector.norm();
            outDir = normalised(outVector);
            return;
        }
        outStart = edge->getPos();
        outVector = edge->getVector();
        outDir = edge->getDirection();
        outLength = edge->getLength();
    }

    void computeAdjacentEdgeData(PolyLine* poly, const PolyLineEdge* edge, uint32_t edgeIndex, const Vec2d& gravityDir,
                                 bool towardsStart, AdjacentEdgeData& out, float ratio, float distanceOnEdge)
    {
        PolyLine* adjPoly = nullptr;
        uint32_t adjIndex = kNoEdge;
        getAdjacentEdge(poly, edgeIndex, !towardsStart, adjPoly, adjIndex);

        Vec2d curStart;
        Vec2d curVector;
        Vec2d curDir;
        float curLength = 0.0f;
        getEdgeAtRatio(poly, edge, static_cast<int32_t>(edgeIndex), curStart, curVector, curDir, curLength, ratio);

        if (adjPoly == nullptr || adjIndex == kNoEdge)
        {
            out.polyline = nullptr;
            out.edgeIndex = kNoEdge;
            out.length = 1.0f;
            getEdgeFrame(towardsStart, gravityDir, out.dir, out.normal);
            if (towardsStart)
            {
                // A unit edge that ends at the given edge's start.
                out.start = curStart - out.dir;
                out.angle = kHalfPi;
            }
            else
            {
                out.start = curStart + curVector;
                out.angle = -kHalfPi;
            }
        }
        else
        {
            out.polyline = adjPoly;
            out.edgeIndex = adjIndex;
            Vec2d adjVector;
            getEdgeAtRatio(adjPoly, &adjPoly->getEdgeAt(adjIndex), static_cast<int32_t>(adjIndex), out.start, adjVector,
                           out.dir, out.length, ratio);
            out.normal = out.dir.getPerpendicular();
            out.angle = getVec2Angle(out.dir);
        }

        if (towardsStart)
        {
            out.cornerCos = f32_Clamp((-out.dir).dot(curDir), -1.0f, 1.0f);
            out.cornerCross = cross(-out.dir, curDir);
            out.corner = curStart;
            out.distanceToCorner = f32_Abs(distanceOnEdge);
            out.normalBefore = out.normal;
            out.normalAfter = curDir.getPerpendicular();
        }
        else
        {
            out.cornerCos = f32_Clamp((-curDir).dot(out.dir), -1.0f, 1.0f);
            out.cornerCross = cross(-curDir, out.dir);
            out.corner = curStart + curVector;
            out.distanceToCorner = curLength - distanceOnEdge;
            out.normalBefore = curDir.getPerpendicular();
            out.normalAfter = out.normal;
        }
    }

    bool isContactValid(const Vec2d& edgeStart, const Vec2d& edgeDir, const GameMaterial_Template* gmat,
                        PolyLine* poly, const PolyLineEdge* edge, const SCollidableContact& contact,
                        const Vec2d& moveDir, const ObjectRef& currentPolyRef, float edgeLength, float ratio,
                        float radius, float distanceOnCurrentEdge, uint32_t currentEdgeIndex, const Vec2d& gravityDir,
                        bool strictEdgeEnds)
    {
        const Vec2d n = edgeDir.getPerpendicular();
        const float along = edgeDir.dot(contact.contactPoint - edgeStart);
        const float half = edgeLength * 0.5f;
        const uint32_t contactEdge = static_cast<uint32_t>(contact.edgeIndex);

        // Same edge as the one stood on.
        if (currentEdgeIndex == contactEdge && contact.collidableOwner == currentPolyRef)
            return false;
        // The edge must face the contact.
        if (!(contact.normal.dot(n) < -0.00001f))
            return false;
        // Grazing touches.
        const float d2 = (contact.contactPoint - contact.testPosition).sqrnorm();
        const float r2 = radius * radius - 0.001f;
        const bool moving = moveDir != Vec2d::Zero;
        if (moving)
        {
            if (d2 >= r2 && (contact.edgeFraction <= 0.005f || contact.edgeFraction >= 0.99f) &&
                contact.normal.dot(moveDir) < 0.02f)
                return false;
        }
        else if (d2 >= r2)
        {
            return false;
        }
        // A one-way edge is only taken by a body moving into its front.
        if (gmat != nullptr && !gmat->isSolid() && (!moving || n.dot(moveDir) >= -0.2f))
            return false;

        // Past an end of its edge: the contact must lie in its own edge's half of the corner's normal fan.
        AdjacentEdgeData corner;
        if (along <= 0.0f || along >= edgeLength)
        {
            computeAdjacentEdgeData(poly, edge, contactEdge, gravityDir, along < half, corner, ratio,
                                    distanceOnCurrentEdge);
            const float c = angleBetween(corner.normalBefore, corner.normalAfter);
            if (c != 0.0f)
            {
                const float t = angleBetween(corner.normalBefore, normalised(contact.contactPoint - corner.corner));
                if ((along < half && t < c * 0.5f) || (along > half && t > c * 0.5f))
                    return false;
            }
        }

        // The edge next to the one stood on is reached by walking over the corner, not by contact.
        PolyLine* curPoly = nullptr;
        const PolyLineEdge* curEdge = nullptr;
        getPolyLineEdge(currentPolyRef, currentEdgeIndex, curPoly, curEdge);
        if (curPoly != nullptr && curEdge != nullptr)
        {
            AdjacentEdgeData next;
            computeAdjacentEdgeData(curPoly, curEdge, currentEdgeIndex, gravityDir,
                                    distanceOnCurrentEdge < curEdge->getLength() * 0.5f, next, ratio,
                                    distanceOnCurrentEdge);
            if (next.polyline != nullptr && next.polyline->getRef() == contact.collidableOwner &&
                next.edgeIndex == contactEdge && next.cornerCross >= 0.0f)
                return false;
        }

        if (strictEdgeEnds && (along < 0.0f || along > edgeLength))
        {
            AdjacentEdgeData end;
            computeAdjacentEdgeData(poly, edge, contactEdge, gravityDir, along < 0.0f, end, ratio,
                                    distanceOnCurrentEdge);
            if (end.cornerCross > 0.0f && end.edgeIndex != kNoEdge)
            {
                const float c3 = angleBetween(end.normalBefore, end.normalAfter);
                if (c3 != 0.0f)
                {
                    const float t3 = angleBetween(end.normalBefore, normalised(contact.contactPoint - end.corner));
                    const bool passes = (along < 0.0f && t3 >= c3 * 0.5f) || (along > 0.0f && t3 <= c3 * 0.5f);
                    if (!passes)
                        return false;
                }
            }
        }
        return true;
    }

    Vec2d probeGround(const Vec2d& target, bool fromGiven, const Vec2d& from, float radius, float z)
    {
        const Singletons* singletons = Singletons::get();
        const PhysWorld* world = singletons != nullptr ? singletons->getPhysWorld() : nullptr;
        if (world == nullptr)
            return target;
        PhysShapeCircle circle(radius);
        FixedArray<SCollidableContact, 31> contacts;
        const Vec2d start = fromGiven ? from : target;
        const Vec2d moveDir = normalised(target - start);
        world->queryBodyContacts(start, target, &circle, 2, contacts, 0.0f, z);
        const ObjectRef none;
        for (const SCollidableContact& contact : contacts)
        {
            if (contact.edgeIndex < 0)
                continue;
            if (!fromGiven)
                return contact.contactPoint;
            PolyLine* poly = nullptr;
            const PolyLineEdge* edge = nullptr;
            getPolyLineEdge(contact.collidableOwner, static_cast<uint32_t>(contact.edgeIndex), poly, edge);
            if (edge == nullptr)
                continue;
            if (isContactValid(edge->getPos(), edge->getDirection(), edge->getGameMaterialTemplate(), poly, edge, contact,
                               moveDir, none, edge->getLength(), 1.0f, radius, 0.0f, kNoEdge, Vec2d(0.0f, -1.0f),
                               false))
                return contact.contactPoint;
        }
        return target;
    }
}
