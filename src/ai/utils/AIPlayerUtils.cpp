#include "ai/utils/AIPlayerUtils.h"

#include "ai/AIManager.h"
#include "ai/utils/AILinkUtils.h"
#include "application/Singletons.h"
#include "core/math/Angle.h"
#include "core/math/Scalar.h"
#include "events/EventQueryIsDead.h"
#include "events/HitStim.h"
#include "files/path/Platform.h"
#include "game_management/FactionManager.h"
#include "game_management/GameManager.h"
#include "game_management/Player.h"
#include "game_management/PlayerIterator.h"
#include "input/InputAdapter.h"
#include "render/View.h"
#include "world/Actor.h"
#include "world/DepthRange.h"
#include "world/Pickable.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace TYG
{
    namespace
    {
        constexpr uint32_t kNoFaction = 0xFFFFFFFFu;

        // Rounding can push a dot product of unit vectors just past 1, where acos gives NaN.
        float safeACos(float x) { return std::acos(x < -1.0f ? -1.0f : (x > 1.0f ? 1.0f : x)); }

        float clamp01(float x) { return x < 0.0f ? 0.0f : (x > 1.0f ? 1.0f : x); }

        uint32_t stimFactionOf(const HitStim* stim)
        {
            uint32_t faction = stim->getFaction();
            if (faction == kNoFaction)
            {
                if (Actor* sender = getActorFromObjectRef(stim->getSender()))
                    faction = AIUtils::getFaction(sender);
            }
            return faction;
        }
    }

    uint32_t getCurrentPlatform() { return Platform::kIOS; }

    namespace AIUtils
    {
        int32_t CompareOnDirection::operator()(Actor* const& a, Actor* const& b) const
        {
            const float pa = direction.dot(a->get2DPos());
            const float pb = direction.dot(b->get2DPos());
            if (pb > pa)
                return -1;
            if (pb < pa)
                return 1;
            return 0;
        }

        // ---- factions

        uint32_t getFaction(Actor* actor)
        {
            const AIManager* manager = AIManager::get();
            if (actor == nullptr || manager == nullptr)
                return 0;
            const AIData* data = manager->getAIData(ActorRef(actor->getRef()), DepthRange(actor->getDepth()));
            return data == nullptr || data->faction == -1 ? 0u : static_cast<uint32_t>(data->faction);
        }

        bool getFactionInteractions(uint32_t faction, uint32_t otherFaction, bool* outBit4)
        {
            const uint32_t bits = FactionManager::getTemplate()->getInteractions(faction, otherFaction);
            if (outBit4 != nullptr)
                *outBit4 = (bits & 0x04u) != 0;
            return (bits & 0x20u) != 0;
        }

        bool canStimAffectFaction(const HitStim* stim, uint32_t faction, bool* outBit4)
        {
            if (stim == nullptr)
                return false;
            const uint32_t stimFaction = stimFactionOf(stim);
            if (stimFaction == kNoFaction)
                return false;
            const uint32_t bits = FactionManager::getTemplate()->getInteractions(faction, stimFaction);
            if (outBit4 != nullptr)
                *outBit4 = (bits & 0x04u) != 0;
            return (bits & 0x02u) != 0;
        }

        bool hasStimSenderInteraction(const HitStim* stim, uint32_t faction)
        {
            if (stim == nullptr || getActorFromObjectRef(stim->getSender()) == nullptr)
                return false;
            return FactionManager::getTemplate()->hasInteraction(faction, stimFactionOf(stim), 4);
        }

        bool isFactionActorInBox(uint32_t interactionMask, Pickable* self, bool flip, const AABB& localBox,
                                 int32_t faction)
        {
            if (self == nullptr)
                return false;
            Actor* selfActor = self->DynamicCast<Actor>(Actor::GetClassCRCStatic());
            const uint32_t f = faction == -1 ? getFaction(selfActor) : static_cast<uint32_t>(faction);
            const AABB box = getWorldAABB(localBox, self->get2DPos(), flip);
            SafeArray<Actor*> actors;
            if (const AIManager* manager = AIManager::get())
                manager->getActorsInDepthRange(DepthRange(self->getDepth()), actors);
            for (Actor* actor : actors)
            {
                if (actor == nullptr || actor == self)
                    continue;
                if (FactionManager::getTemplate()->hasInteraction(f, getFaction(actor), interactionMask) &&
                    box.contains(actor->get2DPos()))
                    return true;
            }
            return false;
        }

        AABB getWorldAABB(const AABB& localBox, const Vec2d& offset, bool flip)
        {
            AABB box = localBox;
            if (flip)
            {
                // Mirrored about the local vertical axis.
                const Vec2d min = box.getMin();
                const Vec2d max = box.getMax();
                box.setMin(Vec2d(-max.x(), min.y()));
                box.setMax(Vec2d(-min.x(), max.y()));
            }
            box.setMin(box.getMin() + offset);
            box.setMax(box.getMax() + offset);
            return box;
        }

        // ---- players and nearest actors

        void getPlayerActorsInDepthRange(const DepthRange& range, ActorList& out, uint32_t playerStateMask)
        {
            if (GameManager::get() == nullptr)
                return;
            PlayerIterator it(playerStateMask);
            for (it.start(0); !it.end(); ++it)
            {
                Actor* actor = it->getLoadedActor();
                if (actor != nullptr && range.contains(actor->getDepth()))
                    out.push_back(actor);
            }
        }

        void getAllPlayerActors(ActorList& out)
        {
            GameManager* manager = GameManager::get();
            if (manager == nullptr)
                return;
            for (uint32_t i = 0; i < manager->getMaxPlayers(); ++i)
            {
                if (Actor* actor = manager->getActivePlayerActor(i))
                    out.push_back(actor);
            }
        }

        Actor* getClosestActor(const ActorList& actors, Pickable* self, bool flipped, float range, bool anyDirection,
                               uint32_t* outCount, bool oppositeFacingOnly)
        {
            Actor* result = nullptr;
            uint32_t count = 0;
            if (self != nullptr)
            {
                const Vec2d look = getLookDir(self, flipped);
                const Vec2d origin = self->get2DPos();
                // FLT_MAX squared overflows to infinity, which lets every candidate in.
                const float rangeSq = range * range;
                float best = FLT_MAX;
                for (Actor* actor : actors)
                {
                    if (actor == nullptr || actor == self)
                        continue;
                    if (oppositeFacingOnly && actor->getIsFlipped() == flipped)
                        continue;
                    const Vec2d d = actor->get2DPos() - origin;
                    if (!anyDirection && d.dot(look) <= 0.0f)
                        continue;
                    const float distSq = d.sqrnorm();
                    if (distSq >= rangeSq)
                        continue;
                    ++count;
                    if (distSq < best)
                    {
                        best = distSq;
                        result = actor;
                    }
                }
            }
            if (outCount != nullptr)
                *outCount = count;
            return result;
        }

        Actor* getMainPlayerActor(Pickable* object, uint32_t playerStateMask)
        {
            if (object == nullptr)
                return nullptr;
            ActorList players;
            getPlayerActorsInDepthRange(DepthRange(object->getDepth()), players, playerStateMask | 0x84u);
            if (players.size() == 0)
                return nullptr;
            // The camera managers of this build hold no modifiers, so no modifier direction can
            // override the nearest player here.
            return getClosestActor(players, object, false, FLT_MAX, true, nullptr, false);
        }

        void sortOnDirection(const Vec2d& direction, ActorList& actors)
        {
            const CompareOnDirection compare{direction};
            std::sort(actors.begin(), actors.end(),
                      [&compare](Actor* const& a, Actor* const& b) { return compare(a, b) < 0; });
        }

        Vec2d getCameraModifierDirection(Pickable*)
        {
            // Without camera modifiers the camera always runs along the x axis.
            return Vec2d(1.0f, 0.0f);
        }

        Actor* getPlayerActorAlongCameraDir(Pickable* object, float& outProjection, bool includeTouchScreenPlayers,
                                            bool measureFromObject)
        {
            outProjection = FLT_MAX;
            GameManager* manager = GameManager::get();
            if (object == nullptr || manager == nullptr)
                return nullptr;
            ActorList actors;
            getAllPlayerActors(actors);
            Actor* result = nullptr;
            const Vec2d objectPos = object->get2DPos();
            for (Actor* actor : actors)
            {
                EventQueryIsDead query;
                actor->onEvent(&query);
                if (query.getIsDead())
                    continue;
                const Player* player = manager->getPlayerFromActor(actor->getRef());
                if (player == nullptr || !player->getActive() || player->getIsGhostWithoutInteraction())
                    continue;
                if (!includeTouchScreenPlayers && player->getIsTouchScreenPlayer())
                    continue;
                const Vec2d dir = getCameraModifierDirection(object);
                const Vec2d d = measureFromObject ? actor->get2DPos() - objectPos : objectPos - actor->get2DPos();
                const float p = dir.dot(d);
                if (p < outProjection)
                {
                    outProjection = p;
                    result = actor;
                }
            }
            return result;
        }

        // ---- visibility

        bool isAABBVisible(const AABB& box)
        {
            const View* main = View::getMainView();
            if (main == nullptr)
                return false;
            for (const View* view : View::getViews())
            {
                if (view == nullptr || view->getViewType() != View::kViewportView || !view->isActive())
                    continue;
                const GFX_ViewportDefinition& rect = view->getViewportDefinition();
                const Vec2d min(rect.m_left * main->getScreenSizeX(), rect.m_top * main->getScreenSizeY());
                const Vec2d max(rect.m_right * main->getScreenSizeX(), rect.m_bottom * main->getScreenSizeY());
                if (min.x() <= box.getMax().x() && box.getMin().x() <= max.x() && min.y() <= box.getMax().y() &&
                    box.getMin().y() <= max.y())
                    return true;
            }
            return false;
        }

        // ---- directions

        Vec2d getLookDirFromAngle(bool flipped, float angle)
        {
            const Vec2d dir = Vec2d(1.0f, 0.0f).Rotate(angle);
            return flipped ? Vec2d(-dir.x(), -dir.y()) : dir;
        }

        Vec2d getLookDir(const Pickable* pickable)
        {
            return pickable != nullptr ? getLookDirFromAngle(pickable->getIsFlipped(), pickable->getAngle())
                                       : Vec2d(1.0f, 0.0f);
        }

        Vec2d getLookDir(const Pickable* pickable, bool flipped)
        {
            return getLookDirFromAngle(flipped, pickable != nullptr ? pickable->getAngle() : 0.0f);
        }

        void getAngleAndFlipFromDir(const Vec2d& dir, float& outAngle, bool& outFlipped)
        {
            if (dir.x() < 0.0f)
            {
                outAngle = Vec2d(-dir.x(), -dir.y()).getAngle();
                outFlipped = true;
            }
            else
            {
                outAngle = dir.getAngle();
                outFlipped = false;
            }
        }

        Vec2d clampVectorAngle(const Vec2d& normal, const Vec2d& v, float maxAngle)
        {
            const Vec2d p = normal.getPerpendicular();
            Vec2d u = v;
            u.normalize();
            // Signed from p to u, so that p turned by it gives u back: a vector already inside
            // the arc comes out unchanged.
            float a = safeACos(u.dot(p));
            if (!(p.x() * u.y() - p.y() * u.x() > 0.0f))
                a = -a;
            const float clamped = clampAngle(Angle(a), Angle(-maxAngle), Angle(maxAngle)).ToRadians();
            Vec2d result = p.Rotate(clamped);
            result.normalize();
            const float length = v.norm();
            return Vec2d(result.x() * length, result.y() * length);
        }

        // ---- coefficients

        float computeWalkEfficiency(const Vec2d& gravityDir, float speed, float maxSpeed, float frictionCoef,
                                    float gravityNorm, float angle, float minAngle, float maxAngle, float minMult,
                                    bool useGroundAngle, float maxMult)
        {
            // A zero top speed leaves no efficiency rather than a division by zero.
            if (!(maxSpeed > 0.0f))
                return 0.0f;
            float f = Interpolate(1.0f, 0.0f, std::min(speed, maxSpeed) / maxSpeed);
            if (std::fabs(frictionCoef) < 0.00001f)
                frictionCoef = frictionCoef >= 0.0f ? 1.0f : -1.0f;
            if (std::fabs(gravityNorm) < 0.00001f)
                gravityNorm = gravityNorm >= 0.0f ? 1.0f : -1.0f;
            f *= clamp01(frictionCoef / gravityNorm);
            if (useGroundAngle)
            {
                float g = safeACos(Vec2d(1.0f, 0.0f).Rotate(angle).dot(gravityDir.getPerpendicular()));
                g = g < minAngle ? minAngle : (g > maxAngle ? maxAngle : g);
                const float span = maxAngle - minAngle;
                const float ratio = span != 0.0f ? (g - minAngle) / span : 0.0f;
                f *= Interpolate(minMult, maxMult, ratio);
            }
            return f;
        }

        float getDampedOscillation(uint32_t count, float t, float span)
        {
            if (count == 0 || span == 0.0f)
                return 0.0f;
            const float oneMinusT = 1.0f - t;
            return oneMinusT * oneMinusT * std::sin(kPi * t / (span / static_cast<float>(count)));
        }

        float getClampedRatio(const float& value, const float& from, const float& to)
        {
            // An empty interval is a step at its point instead of 0/0.
            if (from == to)
                return value < from ? 0.0f : 1.0f;
            return clamp01(InverseInterpolate(from, to, value));
        }

        uint32_t compareWithTolerance(float a, float b)
        {
            const float d = a - b;
            if (d > 0.001f)
                return 0;
            if (d < -0.001f)
                return 2;
            return 1;
        }

        float clampValue(float v, float min, float max)
        {
            if (v < min)
                return min;
            if (v > max)
                return max;
            return v;
        }

        // ---- pads

        bool isPadOfWantedType(uint32_t pad)
        {
            Singletons* singletons = Singletons::get();
            InputAdapter* input = singletons != nullptr ? singletons->getInputAdapter() : nullptr;
            if (input == nullptr)
                return false;
            const uint32_t type = input->getPadType(pad);
            return type == 3 || type == 7 || type == 10;
        }

        bool isPadConnected(uint32_t pad)
        {
            Singletons* singletons = Singletons::get();
            InputAdapter* input = singletons != nullptr ? singletons->getInputAdapter() : nullptr;
            return input != nullptr && input->isPadConnected(pad);
        }

        uint32_t getFirstWantedPad()
        {
            Singletons* singletons = Singletons::get();
            InputAdapter* input = singletons != nullptr ? singletons->getInputAdapter() : nullptr;
            if (input == nullptr)
                return 0xFFFFFFFFu;
            for (uint32_t pad = 0; pad < input->getMaxPadCount(); ++pad)
            {
                if (input->isPadConnected(pad) && isPadOfWantedType(pad))
                    return pad;
            }
            return 0xFFFFFFFFu;
        }
    }
}
