#pragma once

#include "core/containers/SafeArray.h"
#include "core/math/AABB.h"
#include "core/math/Vec2d.h"

#include <cstdint>

namespace TYG
{
    class Actor;
    class DepthRange;
    class HitStim;
    class Pickable;

    /// The platform value of this build (the "IOS" entry of the platform table).
    uint32_t getCurrentPlatform();

    namespace AIUtils
    {
        using ActorList = SafeArray<Actor*, 8, MemoryId::ID_SAFE_ARRAY>;

        /// Orders actors by increasing projection on the direction.
        struct CompareOnDirection
        {
            Vec2d direction;

            /// -1 when a lies further back along the direction than b, 1 when further ahead.
            int32_t operator()(Actor* const& a, Actor* const& b) const;
        };

        // ---- factions
        /// The faction the AI registry holds for the actor; 0 when none or unset.
        uint32_t getFaction(Actor* actor);
        /// Whether the pair has the 0x20 relation; outBit4 (may be null) gets the 0x04 one.
        bool getFactionInteractions(uint32_t faction, uint32_t otherFaction, bool* outBit4);
        /// Whether the hit's faction (or its sender's) may hurt the faction; outBit4 is left alone
        /// when the hit has no faction to compare.
        bool canStimAffectFaction(const HitStim* stim, uint32_t faction, bool* outBit4);
        bool hasStimSenderInteraction(const HitStim* stim, uint32_t faction);
        /// Whether an AI actor of self's depth other than self, related to the faction (self's when
        /// faction is -1) by the mask, stands in the local box placed on self.
        bool isFactionActorInBox(uint32_t interactionMask, Pickable* self, bool flip, const AABB& localBox,
                                 int32_t faction);
        /// The local box flipped when asked, then moved by offset.
        AABB getWorldAABB(const AABB& localBox, const Vec2d& offset, bool flip);

        // ---- players and nearest actors
        void getPlayerActorsInDepthRange(const DepthRange& range, ActorList& out, uint32_t playerStateMask);
        void getAllPlayerActors(ActorList& out);
        /// The nearest actor within range (self skipped); outCount (may be null) gets how many were
        /// in range. Unless anyDirection, only actors ahead of self's look direction count.
        Actor* getClosestActor(const ActorList& actors, Pickable* self, bool flipped, float range, bool anyDirection,
                               uint32_t* outCount, bool oppositeFacingOnly);
        /// The player actor at the object's depth that the object should follow; null when none.
        Actor* getMainPlayerActor(Pickable* object, uint32_t playerStateMask);
        void sortOnDirection(const Vec2d& direction, ActorList& actors);
        Vec2d getCameraModifierDirection(Pickable* object);
        /// With measureFromObject the player furthest back along the camera direction, without it
        /// the one furthest ahead; outProjection gets its projection.
        Actor* getPlayerActorAlongCameraDir(Pickable* object, float& outProjection, bool includeTouchScreenPlayers,
                                            bool measureFromObject);

        // ---- visibility
        /// Whether an active view of type 2 overlaps the box (screen pixels).
        bool isAABBVisible(const AABB& box);

        // ---- directions
        Vec2d getLookDirFromAngle(bool flipped, float angle);
        Vec2d getLookDir(const Pickable* pickable);
        Vec2d getLookDir(const Pickable* pickable, bool flipped);
        /// The angle and flip that make the look direction point along dir.
        void getAngleAndFlipFromDir(const Vec2d& dir, float& outAngle, bool& outFlipped);
        /// v turned to lie within maxAngle of the normal's perpendicular, its length kept.
        Vec2d clampVectorAngle(const Vec2d& normal, const Vec2d& v, float maxAngle);

        // ---- coefficients
        float computeWalkEfficiency(const Vec2d& gravityDir, float speed, float maxSpeed, float frictionCoef,
                                    float gravityNorm, float angle, float minAngle, float maxAngle, float minMult,
                                    bool useGroundAngle, float maxMult);
        float getDampedOscillation(uint32_t count, float t, float span);
        /// Where value lies from from to to, clamped to [0, 1].
        float getClampedRatio(const float& value, const float& from, const float& to);
        /// 0 when a is above b, 2 when below, 1 when within 0.001.
        uint32_t compareWithTolerance(float a, float b);
        float clampValue(float v, float min, float max);

        // ---- pads
        bool isPadConnected(uint32_t pad);
        /// Pad types 3, 7 and 10 are the ones the game asks for.
        bool isPadOfWantedType(uint32_t pad);
        /// 0xFFFFFFFF when no pad of a wanted type is connected.
        uint32_t getFirstWantedPad();
    }
}
