#pragma once

#include "ai/utils/SRayCastContactInfo.h"
#include "core/containers/FixedArray.h"
#include "core/math/Vec2d.h"
#include "core/object/ObjectRef.h"
#include "core/string/StringID.h"

#include <cstdint>

namespace TYG
{
    class Actor;
    class DepthRange;
    class PolyLine;
    class PolyLineEdge;
    class PhysShape;
    struct SCollidableContact;
    struct TouchData;
    class Vec3d;

    /// The polyline the reference names; null when it is dead or names something else.
    PolyLine* getPolyLineFromObjectRef(const ObjectRef& ref);

    // Stateless questions about the collision polylines around an actor. Main thread only.
    namespace AIUtils
    {
        /// One region found at a position; the polyline is not owned.
        struct PolylineRegionData
        {
            StringID regionId;
            PolyLine* polyline = nullptr;
        };

        // Edge orientations, as bits.
        constexpr uint32_t kEdgeOrientationGround = 1;
        constexpr uint32_t kEdgeOrientationWall = 2;
        constexpr uint32_t kEdgeOrientationCeiling = 4;

        /// Both outputs null first; the edge only when edgeIndex is below the vector count.
        void getPolyLineEdge(const ObjectRef& ref, uint32_t edgeIndex, PolyLine*& outPoly, const PolyLineEdge*& outEdge);
        /// Null for -1 or a dead polyline; tests the point count, so an open polyline's last
        /// point answers its zero-length edge.
        const PolyLineEdge* getEdgeFromRef(const ObjectRef& ref, int32_t edgeIndex);
        /// The actor the reference names, else the owner of the polyline it names, else null.
        Actor* getActorFromRefOrPolylineOwner(const ObjectRef& ref);
        /// The edge material's friction; 1 without a material.
        float getEdgeFriction(const PolyLineEdge& edge);

        /// The nearest edge facing the ray on start -> start + ray at depth z; info.valid says
        /// whether one was found. Masks 0xFFFFFFFF and 0 disable the material test.
        bool rayCast(SRayCastContactInfo& info, uint32_t materialInclude, uint32_t materialExclude,
                     uint32_t collisionFilter, const Vec2d& start, const Vec2d& ray, float z);

        /// The edge after (forward) or before this one, across loops and connected polylines;
        /// null and 0xFFFFFFFF when there is none.
        void getAdjacentEdge(PolyLine* poly, uint32_t edgeIndex, bool forward, PolyLine*& outPoly,
                             uint32_t& outEdgeIndex);
        bool areEdgesConsecutive(PolyLine* poly, int32_t edgeIndex, const ObjectRef& otherPolyRef,
                                 int32_t otherEdgeIndex);
        /// How far a walker can go along the ground before an edge falls away by more than 45
        /// degrees; maxDistance 0 means no cap, and the last edge added may pass it.
        float getWalkableDistance(const Vec2d& pos, const Vec2d& gravityDir, PolyLine* poly, int32_t edgeIndex,
                                  bool walkingLeft, float minEdgeLength, float maxDistance);
        bool isEdgeAngleClose(const PolyLineEdge& a, const PolyLineEdge& b, float maxAngle);
        bool isDirAngleClose(const Vec2d& a, const Vec2d& b, float maxAngle);
        /// Ground (1), wall (2) or ceiling (4) for a unit direction under the gravity.
        uint32_t getEdgeOrientation(const Vec2d& dir, const Vec2d& gravityDir);
        /// 1, 2 or 3 by the absolute angle of v.
        uint32_t getDirSector(const Vec2d& v);
        uint32_t getEdgeSector(const PolyLineEdge& edge);

        /// Where the line through pos along dir meets the polyline; see the source for the rules.
        void projectOnPolylineAlongDir(PolyLine* poly, const Vec3d& pos, const Vec2d& dir, float maxDistanceSq,
                                       uint32_t& outEdgeIndex, float& outRatio, bool& outFound,
                                       int32_t& outClosestEdgeIndex, float& outClosestRatio, bool& outInside);

        /// The first region of that type at the depth whose polyline contains pos; else null.
        PolyLine* findRegionPolyline(const DepthRange& range, const StringID& regionType, const Vec2d& pos);
        /// Appends every region at the depth whose polyline contains pos; the caller clears out.
        void getPolylineRegions(const DepthRange& range, const Vec2d& pos, FixedArray<PolylineRegionData, 10>& out);
        /// One radius below the actor, in its own frame.
        Vec2d getActorFeetPos(Actor* actor);
        /// The actor's centre for feet at feetPos; a swimming actor's feet are its centre.
        void getCenterFromFeetPos(const Vec3d& feetPos, Vec3d& out, Actor* actor, bool checkSwim);

        /// Whether a circle of touchRadius around the touch meets the shape at shapePos; false
        /// for a null shape.
        bool isTouchOnShape(const TouchData& touch, PhysShape* shape, const Vec2d& shapePos, bool sweepFromPrevious,
                            bool screenSpace, float shapeAngle, float z, float touchRadius);
        /// Sweeps the touch circle from its previous point (screen or world at depth z) to its
        /// current one against the shape; appends the contacts and says whether there are any.
        bool collideTouchWithShape(const TouchData& touch, bool sweepFromPrevious, PhysShape* shape,
                                   const Vec2d& shapePos, FixedArray<SCollidableContact, 31>& contacts,
                                   bool screenSpace, float touchRadius, float shapeAngle, float z);
        /// sweepShapes with both shapes standing still.
        bool shapesOverlap(PhysShape* a, PhysShape* b, FixedArray<SCollidableContact, 31>& contacts,
                           const Vec2d& posA, const Vec2d& posB, float angleA, float angleB);
        /// Clears contacts, then sweeps a and b together; false when either is null or their
        /// swept boxes stay apart.
        bool sweepShapes(PhysShape* a, PhysShape* b, FixedArray<SCollidableContact, 31>& contacts,
                         const Vec2d& startA, const Vec2d& endA, const Vec2d& startB, const Vec2d& endB,
                         float angleA, float angleB);
    }
}
