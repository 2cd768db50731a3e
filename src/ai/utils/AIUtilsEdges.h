#pragma once

#include "core/math/Vec2d.h"
#include "core/object/ObjectRef.h"

#include <cstdint>

namespace TYG
{
    class GameMaterial_Template;
    class PolyLine;
    class PolyLineEdge;
    struct SCollidableContact;

    namespace AIUtils
    {
        /// The corner at one end of an edge and the edge beyond it, or a unit continuation along
        /// the gravity when there is none. Left unset by the constructor.
        struct AdjacentEdgeData
        {
            PolyLine* polyline;       // null when there is no adjacent edge
            Vec2d dir;
            Vec2d normal;             // perp(dir)
            Vec2d start;
            Vec2d corner;             // the vertex shared with the given edge
            Vec2d normalBefore;       // of the edge first in polyline order at the corner
            Vec2d normalAfter;
            float cornerCos;          // clamp(dot(-dirBefore, dirAfter), -1, 1)
            float cornerCross;        // cross(-dirBefore, dirAfter)
            float distanceToCorner;
            float length;             // 1 for the continuation
            float angle;
            uint32_t edgeIndex;       // 0xFFFFFFFF when there is none
        };

        /// dir, reversed when asked, and its perpendicular.
        void getEdgeFrame(bool reverse, const Vec2d& dir, Vec2d& outDir, Vec2d& outNormal);
        /// The edge at a fraction of the frame: interpolated from the previous frame's polyline
        /// when a moving polyline moved and ratio is not 1. Nothing written for a null polyline or -1.
        void getEdgeAtRatio(PolyLine* poly, const PolyLineEdge* edge, int32_t edgeIndex, Vec2d& outStart,
                            Vec2d& outVector, Vec2d& outDir, float& outLength, float ratio);
        /// distanceOnEdge is the body's distance from the edge start along the edge.
        void computeAdjacentEdgeData(PolyLine* poly, const PolyLineEdge* edge, uint32_t edgeIndex,
                                     const Vec2d& gravityDir, bool towardsStart, AdjacentEdgeData& out, float ratio,
                                     float distanceOnEdge);
        /// Whether a body may take the contact with the edge as ground or wall to stick to.
        bool isContactValid(const Vec2d& edgeStart, const Vec2d& edgeDir, const GameMaterial_Template* gmat,
                            PolyLine* poly, const PolyLineEdge* edge, const SCollidableContact& contact,
                            const Vec2d& moveDir, const ObjectRef& currentPolyRef, float edgeLength, float ratio,
                            float radius, float distanceOnCurrentEdge, uint32_t currentEdgeIndex,
                            const Vec2d& gravityDir, bool strictEdgeEnds);
        /// The first acceptable edge contact of a circle swept from -> target (or resting at
        /// target when fromGiven is false) at depth z; target when there is none.
        Vec2d probeGround(const Vec2d& target, bool fromGiven, const Vec2d& from, float radius, float z);
    }
}
