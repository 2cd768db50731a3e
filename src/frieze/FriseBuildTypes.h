#pragma once

#include "core/containers/Map.h"
#include "core/math/Vec2d.h"
#include "core/string/StringID.h"
#include "frieze/Frise.h"

#include <cstdint>

namespace TYG
{
    class Mesh3D;

    // The transient records of one frieze build. Plain values: builders copy them freely.

    /// The working state of one build, reached through the frieze's m_buildState from initBuild
    /// to the end of the build.
    struct Frise::BuildState
    {
        /// buildFlags bits.
        enum : uint8_t
        {
            kFlagScratch = 0x01,        // set and cleared by the mesh-creation steps
            kFlagVSwap = 0x02,          // swap V across the strip
            kFlagHiddenEdges = 0x04,    // edges marked not drawn are visual holes
            kFlagMirrored = 0x08,       // the build mirrors its texturing
            kFlagAlphaVariation = 0x10, // a texture configuration's two alphas differ
            kFlagVertexAnim = 0x20,     // the builders write animated vertices
            kFlagNoDepthRamp = 0x40,
            kFlagNoFillOffset = 0x80, // every edge run's fill offset is 0
        };

        BuildState() = default;
        BuildState(const BuildState&) = delete; // the mesh cache owns its meshes
        BuildState& operator=(const BuildState&) = delete;
        /// Deletes every mesh of the cache.
        ~BuildState();

        uint32_t edgeCount = 0;    // valid entries of the edge list
        uint32_t edgeCountMax = 0; // 3 x edgeCount: room for inserted corner edges
        float scaleFactor = 1.0f;  // of the method; multiplies width in the minimum edge lengths
        float uSign = 1.0f;        // +1 or -1: direction of U
        float vertexAnimPhase[3] = {0.0f, 0.0f, 0.0f};
        float height = 2.0f; // strip height, at least 0.01 after checkBuildState
        float width = 2.0f;
        float zOffsetA = 0.0f;
        float zOffsetB = 0.0f;
        float overlapTolerance = 0.75f;
        float invHeight = 1.0f;
        float placementValue = 0.0f;
        uint8_t buildFlags = kFlagVSwap | kFlagHiddenEdges;
        uint32_t skipPhysicsRegistration = 0; // non-zero: new polylines stay out of the physics world
        map<StringID, Mesh3D*> meshCache;     // owned
        // Set when a vertex list would pass the u16 index range: the builders stop appending and
        // the build drops its mesh.
        bool vertexLimitReached = false;
    };

    /// One stretch between two distinct consecutive points of the frieze, with its strip and
    /// the corner at its start. Offsets across the strip run from its down side (0) to its up
    /// side (1); the up side is where normal points.
    struct Frise::edgeFrieze
    {
        /// flags bits.
        enum : uint8_t
        {
            kFlagSwitchTexture = 0x01, // the point's switch-texture flag
            kFlagCollapsed = 0x02,     // the visible part has no length
        };

        Vec2d pos;             // start: the frieze point idPoint
        Vec2d sight;           // from pos to the next kept point
        Vec2d sightNormalized; // (0, 0) for a sight of 1e-5 or less
        Vec2d normal;          // (-y, x) of sightNormalized
        Vec2d cornerUp;        // corner point at the start, offset-1 side
        Vec2d cornerDown;      // corner point at the start, offset-0 side
        Vec2d cornerNormal;    // unit bisector of the two edges' normals
        float cornerAngle = 0.0f; // signed, radians; 0 none, +pi or -pi a U-turn
        float visibleLength = 0.0f;
        float startCoeff = 0.0f; // start of the visible part, fraction of sight
        float unusedValue = 0.0f;
        uint32_t holeMode = 0; // bit 0 no collision, bit 1 not drawn
        float scale = 1.0f;     // working scale at the start
        float scaleBase = 1.0f; // the start point's own scale
        float heightStart = 1.0f;
        float heightStop = 1.0f;
        Vec2d startDown;
        Vec2d startUp;
        Vec2d stopDown;
        Vec2d stopUp;
        float stopCoeff = 1.0f; // end of the visible part, fraction of sight
        uint32_t idPoint = 0;
        uint8_t flags = 0;
        uint32_t kept = 1; // 0: merged into its predecessor
        float uLength = 0.0f; // u advanced over the edge, in strip heights, before the run's uStretch

        bool isCollapsed() const { return (flags & kFlagCollapsed) != 0; }
        void setCollapsed(bool collapsed)
        {
            flags = collapsed ? static_cast<uint8_t>(flags | kFlagCollapsed) : static_cast<uint8_t>(flags & ~kFlagCollapsed);
        }
        bool hasSwitchTexture() const { return (flags & kFlagSwitchTexture) != 0; }
        bool isKept() const { return kept != 0; }
        bool hasCorner() const { return cornerAngle != 0.0f; }
    };

    /// A stretch of edges drawn with one texture configuration.
    struct Frise::edgeRun
    {
        uint32_t idEdgeStart = 0; // first edge; edge k is (idEdgeStart + k) mod edgeCount
        uint32_t edgeCount = 0;
        int32_t idTex = -1;       // texture configuration index, -1 none
        uint32_t runZone = 0;     // direction zone of the zone builders
        float uStretch = 1.0f;
    };
}
