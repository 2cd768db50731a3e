#include "ai/utils/AIUtilsPolylines.h"

#include "application/Singletons.h"
#include "core/math/Angle.h"
#include "core/math/Geometry.h"
#include "core/math/Vec3d.h"
#include "input/TouchData.h"
#include "physics/PhysCollisionSolver.h"
#include "physics/PhysShapeCircle.h"
#include "physics/PhysSweepInfo.h"
#include "physics/GameMaterial_Template.h"
#include "physics/PhysWorld.h"
#include "physics/PolyLine.h"
#include "world/Actor.h"
#include "world/DepthRange.h"
#include "world/RegionsManager.h"

#include <cmath>

namespace TYG
{
    namespace
    {
        constexpr float kLargestFloat = 3.4028235e38f;
        constexpr uint32_t kNoEdge = 0xFFFFFFFFu;

        // acos with the argument held in [-1, 1]: dot products of unit vectors round past 1.
        float safeAcos(float c)
        {
            return std::acos(f32_Clamp(c, -1.0f, 1.0f));
        }

        const RegionsManager::RegionList* regionsAt(const DepthRange& range)
        {
            const Singletons* singletons = Singletons::get();
            const RegionsManager* regions = singletons != nullptr ? singletons->getRegionsManager() : nullptr;
            return regions != nullptr ? regions->getRegions(range) : nullptr;
        }
    }

    PolyLine* getPolyLineFromObjectRef(const ObjectRef& ref)
    {
        BaseObject* object = ref.getObject();
        return object != nullptr ? object->DynamicCast<PolyLine>(PolyLine::GetClassCRCStatic()) : nullptr;
    }

    namespace AIUtils
    {
        void getPolyLineEdge(const ObjectRef& ref, uint32_t edgeIndex, PolyLine*& outPoly, const PolyLineEdge*& outEdge)
        {
            outPoly = nullptr;
            outEdge = nullptr;
            PolyLine* poly = getPolyLineFromObjectRef(ref);
            if (poly == nullptr)
                return;
            outPoly = poly;
            if (edgeIndex < poly->getVectorsCount())
                outEdge = &poly->getEdgeAt(edgeIndex);
        }

        const PolyLineEdge* getEdgeFromRef(const ObjectRef& ref, int32_t edgeIndex)
        {
            if (edgeIndex < 0)
                return nullptr;
            const PolyLine* poly = getPolyLineFromObjectRef(ref);
            if (poly == nullptr || static_cast<uint32_t>(edgeIndex) >= poly->getPosCount())
                return nullptr;
            return &poly->getEdgeAt(static_cast<uint32_t>(edgeIndex));
        }

        Actor* getActorFromRefOrPolylineOwner(const ObjectRef& ref)
        {
            BaseObject* object = ref.getObject();
            if (object == nullptr)
                return nullptr;
            if (Actor* actor = object->DynamicCast<Actor>(Actor::GetClassCRCStatic()))
                return actor;
            if (PolyLine* poly = object->DynamicCast<PolyLine>(PolyLine::GetClassCRCStatic()))
                return poly->getOwnerActor();
            return nullptr;
        }

        float getEdgeFriction(const PolyLineEdge& edge)
        {
            const GameMaterial_Template* material = edge.getGameMaterialTemplate();
            return material != nullptr ? material->getFriction() : 1.0f;
        }

        bool rayCast(SRayCastContactInfo& info, uint32_t materialInclude, uint32_t materialExclude,
                     uint32_t collisionFilter, const Vec2d& start, const Vec2d& ray, float z)
        {
            info.setValid(false);
            const Singletons* singletons = Singletons::get();
            const PhysWorld* world = singletons != nullptr ? singletons->getPhysWorld() : nullptr;
            if (world == nullptr)
                return false;

            FixedArray<SRayCastContact, 15> contacts;
            if (!world->rayCast(start, start + ray, collisionFilter, contacts, z))
                return false;

            const bool filterMaterials = materialInclude != 0xFFFFFFFFu || materialExclude != 0;
            float best = kLargestFloat;
            const SRayCastContact* kept = nullptr;
            PolyLine* keptPoly = nullptr;
            const PolyLineEdge* keptEdge = nullptr;
            for (const SRayCastContact& contact : contacts)
            {
                if (contact.m_edgeIndex0 < 0)
                    continue;
                PolyLine* poly = nullptr;
                const PolyLineEdge* edge = nullptr;
                getPolyLineEdge(contact.m_collidableUserData, static_cast<uint32_t>(contact.m_edgeIndex0), poly, edge);
                if (poly == nullptr || edge == nullptr)
                    continue;
                // Only edges whose front faces the ray; a grazing edge (dot 0) is no hit either.
                if (!(edge->getDirection().getPerpendicular().dot(ray) < 0.0f))
                    continue;
                if (filterMaterials)
                {
                    const GameMaterial_Template* material = edge->getGameMaterialTemplate();
                    if (material == nullptr || !material->matchesFilter(materialInclude, materialExclude))
                        continue;
                }
                if (contact.m_t0 < best)
                {
                    best = contact.m_t0;
                    kept = &contact;
                    keptPoly = poly;
                    keptEdge = edge;
                }
            }
            if (kept == nullptr)
                return false;

            info.setValid(true);
            info.setCollisionPos(start + ray * best);
            info.setCollisionDistance(ray.norm() * best);
            info.setCollisionNormal(keptEdge->getDirection().getPerpendicular());
            info.setCollisionGmat(keptEdge->getGameMaterialTemplate());
            info.setCollisionPoly(keptPoly);
            info.setCollisionEdge(keptEdge);
            info.setCollisionEdgeIndex(static_cast<uint32_t>(kept->m_edgeIndex0));
            info.setCollisionRef(kept->m_collidable);
            info.setCollisionUserData(kept->m_collidableUserData);
            return true;
        }

        void getAdjacentEdge(PolyLine* poly, uint32_t edgeIndex, bool forward, PolyLine*& outPoly,
                             uint32_t& outEdgeIndex)
        {
            outPoly = nullptr;
            outEdgeIndex = kNoEdge;
            if (poly == nullptr || poly->getVectorsCount() == 0)
                return;
            const uint32_t last = poly->getVectorsCount() - 1;
            if (forward)
            {
                if (edgeIndex < last)
                {
                    outPoly = poly;
                    outEdgeIndex = edgeIndex + 1;
                }
                else if (poly->isLooping())
                {
                    outPoly = poly;
                    outEdgeIndex = 0;
                }
                else if (PolyLine* next = poly->getNext(); next != nullptr && next->getVectorsCount() != 0)
                {
                    outPoly = next;
                    outEdgeIndex = 0;
                }
                return;
            }
            if (edgeIndex > 0 && edgeIndex <= last)
            {
                outPoly = poly;
                outEdgeIndex = edgeIndex - 1;
            }
            else if (poly->isLooping())
            {
                outPoly = poly;
                outEdgeIndex = last;
            }
            else if (PolyLine* previous = poly->getPrevious(); previous != nullptr && previous->getVectorsCount() != 0)
            {
                outPoly = previous;
                outEdgeIndex = previous->getVectorsCount() - 1;
            }
        }

        bool areEdgesConsecutive(PolyLine* poly, int32_t edgeIndex, const ObjectRef& otherPolyRef,
                                 int32_t otherEdgeIndex)
        {
            if (poly == nullptr)
                return false;
            // In 64 bits so that -1 + 1 and count + 1 never wrap.
            const int64_t count = poly->getVectorsCount();
            const int64_t index = edgeIndex;
            const int64_t other = otherEdgeIndex;
            if (otherPolyRef == poly->getRef())
            {
                if (other == index + 1 || index == other + 1)
                    return true;
                return poly->isLooping() && ((index == 0 && count == other + 1) || (count == index + 1 && other == 0));
            }
            const PolyLine* next = poly->getNext();
            if (next != nullptr && next->getRef() == otherPolyRef && count == index + 1 && other == 0)
                return true;
            const PolyLine* previous = poly->getPrevious();
            return previous != nullptr && previous->getRef() == otherPolyRef && index == 0 &&
                   static_cast<int64_t>(previous->getVectorsCount()) == other + 1;
        }

        float getWalkableDistance(const Vec2d& pos, const Vec2d& gravityDir, PolyLine* poly, int32_t edgeIndex,
                                  bool walkingLeft, float minEdgeLength, float maxDistance)
        {
            if (poly == nullptr || edgeIndex < 0 || static_cast<uint32_t>(edgeIndex) >= poly->getVectorsCount())
                return 0.0f;
            const PolyLineEdge& edge = poly->getEdgeAt(static_cast<uint32_t>(edgeIndex));
            const Vec2d groundDir = gravityDir.getPerpendicular();
            const float t = f32_Clamp(edge.getDirection().dot(pos - edge.getPos()), 0.0f, edge.getLength());
            float result = walkingLeft ? t : edge.getLength() - t;

            const PolyLine* startPoly = poly;
            const uint32_t startIndex = static_cast<uint32_t>(edgeIndex);
            PolyLine* current = nullptr;
            uint32_t index = kNoEdge;
            getAdjacentEdge(poly, startIndex, !walkingLeft, current, index);
            while (current != nullptr && index < current->getVectorsCount() && (maxDistance == 0.0f || maxDistance > result))
            {
                const PolyLineEdge& e = current->getEdgeAt(index);
                const float angle = safeAcos(groundDir.dot(e.getDirection()));
                bool turnsUp = groundDir.x() * e.getDirection().y() - groundDir.y() * e.getDirection().x() > 0.0f;
                if (walkingLeft)
                    turnsUp = !turnsUp;
                if (!turnsUp && angle > 0.7853982f && e.getLength() >= minEdgeLength)
                    break;
                result += e.getLength();
                PolyLine* nextPoly = nullptr;
                uint32_t nextIndex = kNoEdge;
                getAdjacentEdge(current, index, !walkingLeft, nextPoly, nextIndex);
                current = nextPoly;
                index = nextIndex;
                if (current == startPoly && index == startIndex)
                    break;
            }
            return result;
        }

        bool isDirAngleClose(const Vec2d& a, const Vec2d& b, float maxAngle)
        {
            return f32_Abs(getShortestAngleDelta(getVec2Angle(b), getVec2Angle(a))) <= maxAngle;
        }

        bool isEdgeAngleClose(const PolyLineEdge& a, const PolyLineEdge& b, float maxAngle)
        {
            return isDirAngleClose(a.getDirection(), b.getDirection(), maxAngle);
        }

        uint32_t getEdgeOrientation(const Vec2d& dir, const Vec2d& gravityDir)
        {
            const float a = safeAcos(gravityDir.getPerpendicular().dot(dir));
            if (a <= 1.1070623f)
                return kEdgeOrientationGround;
            if (a <= 2.0343556f)
                return kEdgeOrientationWall;
            return kEdgeOrientationCeiling;
        }

        uint32_t getDirSector(const Vec2d& v)
        {
            const float a = f32_Abs(canonizeAngle(v.getAngle()));
            if (a < 1.1071488f)
                return 1;
            if (a < 2.0344439f)
                return 2;
            return 3;
        }

        uint32_t getEdgeSector(const PolyLineEdge& edge)
        {
            return getDirSector(edge.getDirection());
        }

        void projectOnPolylineAlongDir(PolyLine* poly, const Vec3d& pos, const Vec2d& dir, float maxDistanceSq,
                                       uint32_t& outEdgeIndex, float& outRatio, bool& outFound,
                                       int32_t& outClosestEdgeIndex, float& outClosestRatio, bool& outInside)
        {
            outFound = false;
            outInside = false;
            if (poly == nullptr)
                return;
            const Vec2d p = pos.truncateTo2D();
            const Vec2d far = p + dir * 10000.0f;
            const Vec2d back = p + dir * -10000.0f;
            outInside = poly->isPointInside(p);

            float bestClosest = 0.0f;
            float bestHit = 0.0f;
            bool hasHit = false;
            const uint32_t count = poly->getVectorsCount();
            for (uint32_t i = 0; i < count; ++i)
            {
                const PolyLineEdge& edge = poly->getEdgeAt(i);
                // A zero-length edge has no ratio: it counts as its start point.
                const float t = edge.getLength() > 0.0f
                                    ? f32_Clamp(edge.getDirection().dot(p - edge.getPos()) / edge.getLength(), 0.0f, 1.0f)
                                    : 0.0f;
                const Vec2d c = edge.getPos() + edge.getVector() * t;
                const float closest = (c - p).sqrnorm();
                if (i == 0 || closest < bestClosest)
                {
                    outClosestEdgeIndex = static_cast<int32_t>(i);
                    outClosestRatio = t;
                    bestClosest = closest;
                }

                if (edge.getDirection().getPerpendicular().dot(dir) > 0.0f)
                    continue;
                Vec2d x;
                bool hit = intersectSegments(p, back, edge.getPos(), edge.getEnd(), x, nullptr);
                if (!hit && !outInside)
                    hit = intersectSegments(p, far, edge.getPos(), edge.getEnd(), x, nullptr);
                if (!hit)
                    continue;
                const float distance = (x - p).sqrnorm();
                if (!hasHit || distance < bestHit)
                {
                    hasHit = true;
                    bestHit = distance;
                    outEdgeIndex = i;
                    outRatio = edge.getLength() > 0.0f ? (x - edge.getPos()).norm() / edge.getLength() : 0.0f;
                    outFound = distance < maxDistanceSq;
                }
            }

            if (!outFound || outEdgeIndex >= count)
                return;
            // A hit inside another swim region's outline is under water, not on this polyline's surface.
            const PolyLineEdge& edge = poly->getEdgeAt(outEdgeIndex);
            const Vec2d h = edge.getPos() + edge.getVector() * outRatio + Vec2d(0.0f, 1.0f);
            const RegionsManager::RegionList* regions = regionsAt(DepthRange(pos.z()));
            if (regions == nullptr)
                return;
            const StringID swim("SWIM");
            for (uint32_t i = 0; i < regions->size(); ++i)
            {
                const RegionsManager::RegionData& region = (*regions)[i];
                if (region.m_regionType != swim)
                    continue;
                const PolyLine* regionPoly = getPolyLineFromObjectRef(region.m_polyline);
                if (regionPoly != nullptr && regionPoly != poly && regionPoly->isPointInside(h))
                {
                    outFound = false;
                    return;
                }
            }
        }

        PolyLine* findRegionPolyline(const DepthRange& range, const StringID& regionType, const Vec2d& pos)
        {
            const RegionsManager::RegionList* regions = regionsAt(range);
            if (regions == nullptr)
                return nullptr;
            for (uint32_t i = 0; i < regions->size(); ++i)
            {
                const RegionsManager::RegionData& region = (*regions)[i];
                if (region.m_regionType != regionType)
                    continue;
                PolyLine* poly = getPolyLineFromObjectRef(region.m_polyline);
                if (poly != nullptr && poly->isPointInside(pos))
                    return poly;
            }
            return nullptr;
        }

        void getPolylineRegions(const DepthRange& range, const Vec2d& pos, FixedArray<PolylineRegionData, 10>& out)
        {
            const RegionsManager::RegionList* regions = regionsAt(range);
            if (regions == nullptr)
                return;
            for (uint32_t i = 0; i < regions->size() && !out.full(); ++i)
            {
                const RegionsManager::RegionData& region = (*regions)[i];
                PolyLine* poly = getPolyLineFromObjectRef(region.m_polyline);
                if (poly != nullptr && poly->isPointInside(pos))
                    out.push_back(PolylineRegionData{region.m_regionType, poly});
            }
        }

        Vec2d getActorFeetPos(Actor* actor)
        {
            if (actor == nullptr)
                return Vec2d::Zero;
            return actor->get2DPos() + Vec2d::Right.Rotate(actor->getAngle() - 1.5707964f) * actor->getRadius();
        }

        void getCenterFromFeetPos(const Vec3d& feetPos, Vec3d& out, Actor* actor, bool checkSwim)
        {
            out = feetPos;
            if (actor == nullptr)
                return;
            if (checkSwim &&
                findRegionPolyline(DepthRange(actor->getDepth()), StringID("SWIM"), feetPos.truncateTo2D()) != nullptr)
                return;
            const Vec2d offset = actor->get2DPos() - getActorFeetPos(actor);
            out += Vec3d(offset.x(), offset.y(), 0.0f);
        }
    }

    bool AIUtils::isTouchOnShape(const TouchData& touch, PhysShape* shape, const Vec2d& shapePos,
                                 bool sweepFromPrevious, bool screenSpace, float shapeAngle, float z, float touchRadius)
    {
        if (shape == nullptr)
            return false;
        FixedArray<SCollidableContact, 31> contacts;
        return collideTouchWithShape(touch, sweepFromPrevious, shape, shapePos, contacts, screenSpace, touchRadius,
                                     shapeAngle, z);
    }

    bool AIUtils::collideTouchWithShape(const TouchData& touch, bool sweepFromPrevious, PhysShape* shape,
                                        const Vec2d& shapePos, FixedArray<SCollidableContact, 31>& contacts,
                                        bool screenSpace, float touchRadius, float shapeAngle, float z)
    {
        const PhysShapeCircle circle(touchRadius);
        // Screen space always sweeps from the previous sample; the flag only matters in the world.
        const Vec2d current = screenSpace ? touch.currentPos : touch.getCurrentWorldPos(z);
        Vec2d previous = current;
        if (screenSpace)
            previous = touch.previousPos;
        else if (sweepFromPrevious)
            previous = touch.getPrevWorldPos(z);

        PhysSweepInfo touchSweep;
        PhysSweepInfo shapeSweep;
        PhysCollisionSolver::calculateSweepInfo(previous, current, &circle, touchSweep, 0.0f);
        PhysCollisionSolver::calculateSweepInfo(shapePos, shapePos, shape, shapeSweep, shapeAngle);
        PhysCollisionSolver::collide(touchSweep, shapeSweep, contacts);
        return contacts.size() != 0;
    }

    bool AIUtils::shapesOverlap(PhysShape* a, PhysShape* b, FixedArray<SCollidableContact, 31>& contacts,
                                const Vec2d& posA, const Vec2d& posB, float angleA, float angleB)
    {
        return sweepShapes(a, b, contacts, posA, posA, posB, posB, angleA, angleB);
    }

    bool AIUtils::sweepShapes(PhysShape* a, PhysShape* b, FixedArray<SCollidableContact, 31>& contacts,
                              const Vec2d& startA, const Vec2d& endA, const Vec2d& startB, const Vec2d& endB,
                              float angleA, float angleB)
    {
        if (a == nullptr || b == nullptr)
            return false;
        contacts.clear();
        PhysSweepInfo sweepA;
        PhysSweepInfo sweepB;
        PhysCollisionSolver::calculateSweepInfo(startA, endA, a, sweepA, angleA);
        PhysCollisionSolver::calculateSweepInfo(startB, endB, b, sweepB, angleB);
        if (!sweepA.box.checkOverlap(sweepB.box))
            return false;
        PhysCollisionSolver::collide(sweepA, sweepB, contacts);
        return contacts.size() != 0;
    }
}
