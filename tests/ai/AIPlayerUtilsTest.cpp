#include "ai/utils/AIPlayerUtils.h"

#include "../game_management/GameManagerTestEnv.h"
#include "RecordingGFXAdapter.h"
#include "ai/AIManager.h"
#include "core/math/Scalar.h"
#include "events/EventQueryIsDead.h"
#include "events/HitStim.h"
#include "events/IEventListener.h"
#include "game_management/PlayerIterator.h"
#include "registration/GameInterface.h"
#include "render/View.h"
#include "render/Viewport.h"
#include "world/Actor.h"
#include "world/DepthRange.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <memory>
#include <vector>

namespace TYG::test::ai_player_utils_test
{
    namespace
    {
        constexpr float kEps = 1e-5f;

        std::unique_ptr<Actor> makeActor(float x, float y, float z = 0.0f, bool flipped = false)
        {
            auto actor = std::make_unique<Actor>();
            actor->setPos(Vec3d(x, y, z));
            actor->setIsFlipped(flipped);
            return actor;
        }
    }

    TEST(AIPlayerUtilsDirectionTest, LookDirectionsAndBack)
    {
        struct Case
        {
            bool flipped;
            float angle;
            float x, y;
        };
        const Case cases[] = {
            {false, 0.0f, 1.0f, 0.0f},
            {true, 0.0f, -1.0f, 0.0f},
            {false, kHalfPi, 0.0f, 1.0f},
            {true, kHalfPi, 0.0f, -1.0f},
            {false, kPi, -1.0f, 0.0f},
        };
        for (const Case& c : cases)
        {
            const Vec2d dir = AIUtils::getLookDirFromAngle(c.flipped, c.angle);
            EXPECT_NEAR(dir.x(), c.x, kEps) << c.flipped << " " << c.angle;
            EXPECT_NEAR(dir.y(), c.y, kEps) << c.flipped << " " << c.angle;

            // The angle and flip found for a direction point the look direction along it.
            float angle = 0.0f;
            bool flipped = false;
            AIUtils::getAngleAndFlipFromDir(Vec2d(c.x, c.y), angle, flipped);
            const Vec2d back = AIUtils::getLookDirFromAngle(flipped, angle);
            EXPECT_NEAR(back.x(), c.x, kEps);
            EXPECT_NEAR(back.y(), c.y, kEps);
        }

        struct FlipCase
        {
            float x, y;
            float angle;
            bool flipped;
        };
        const FlipCase flips[] = {
            {-1.0f, 0.0f, 0.0f, true},
            {0.0f, -1.0f, -kHalfPi, false}, // dot exactly 0: not flipped
            {1.0f, 1.0f, kPi / 4.0f, false},
            {-1.0f, 1.0f, -kPi / 4.0f, true},
        };
        for (const FlipCase& c : flips)
        {
            float angle = 99.0f;
            bool flipped = !c.flipped;
            AIUtils::getAngleAndFlipFromDir(Vec2d(c.x, c.y), angle, flipped);
            EXPECT_NEAR(angle, c.angle, kEps) << c.x << "," << c.y;
            EXPECT_EQ(flipped, c.flipped) << c.x << "," << c.y;
        }

        auto actor = makeActor(0.0f, 0.0f, 0.0f, true);
        actor->setAngle(kHalfPi);
        EXPECT_NEAR(AIUtils::getLookDir(actor.get()).y(), -1.0f, kEps);
        EXPECT_NEAR(AIUtils::getLookDir(actor.get(), false).y(), 1.0f, kEps);
    }

    TEST(AIPlayerUtilsDirectionTest, ClampVectorAngleKeepsTheLengthWithinTheArc)
    {
        struct Case
        {
            Vec2d v;
            float maxAngle;
            Vec2d expected;
        };
        // Normal (0, 1): the arc is centred on its perpendicular (-1, 0).
        const Case cases[] = {
            {Vec2d(-2.0f, 0.0f), 0.5f, Vec2d(-2.0f, 0.0f)},                       // inside
            {Vec2d(0.0f, 3.0f), kPi / 4.0f, Vec2d(-3.0f, 3.0f) * (1.0f / std::sqrt(2.0f))},
            {Vec2d(0.0f, -3.0f), kPi / 4.0f, Vec2d(-3.0f, -3.0f) * (1.0f / std::sqrt(2.0f))},
            {Vec2d(0.0f, 0.0f), 0.5f, Vec2d(0.0f, 0.0f)},
        };
        for (const Case& c : cases)
        {
            const Vec2d r = AIUtils::clampVectorAngle(Vec2d(0.0f, 1.0f), c.v, c.maxAngle);
            EXPECT_NEAR(r.x(), c.expected.x(), 1e-4f) << c.v.x() << "," << c.v.y();
            EXPECT_NEAR(r.y(), c.expected.y(), 1e-4f) << c.v.x() << "," << c.v.y();
        }
    }

    TEST(AIPlayerUtilsValueTest, SmallValueHelpers)
    {
        struct Compare
        {
            float a, b;
            uint32_t result;
        };
        for (const Compare& c : {Compare{1.0f, 0.0f, 0}, Compare{0.0f, 1.0f, 2}, Compare{1.0f, 1.0005f, 1},
                                 Compare{1.0005f, 1.0f, 1}})
            EXPECT_EQ(AIUtils::compareWithTolerance(c.a, c.b), c.result) << c.a << " " << c.b;

        struct Ratio
        {
            float value, from, to, ratio;
        };
        for (const Ratio& c : {Ratio{5.0f, 0.0f, 10.0f, 0.5f}, Ratio{-5.0f, 0.0f, 10.0f, 0.0f},
                               Ratio{15.0f, 0.0f, 10.0f, 1.0f}, Ratio{2.5f, 10.0f, 0.0f, 0.75f},
                               Ratio{3.0f, 3.0f, 3.0f, 1.0f}, Ratio{2.0f, 3.0f, 3.0f, 0.0f}})
            EXPECT_FLOAT_EQ(AIUtils::getClampedRatio(c.value, c.from, c.to), c.ratio) << c.value;

        EXPECT_EQ(AIUtils::clampValue(-1.0f, 0.0f, 2.0f), 0.0f);
        EXPECT_EQ(AIUtils::clampValue(3.0f, 0.0f, 2.0f), 2.0f);
        EXPECT_EQ(AIUtils::clampValue(1.5f, 0.0f, 2.0f), 1.5f);

        EXPECT_EQ(AIUtils::getDampedOscillation(0, 0.3f, 1.0f), 0.0f);
        EXPECT_EQ(AIUtils::getDampedOscillation(2, 0.3f, 0.0f), 0.0f);
        // (1 - 0.25)^2 * sin(pi * 0.25 / 0.5)
        EXPECT_NEAR(AIUtils::getDampedOscillation(2, 0.25f, 1.0f), 0.5625f, kEps);
    }

    TEST(AIPlayerUtilsValueTest, WalkEfficiency)
    {
        const Vec2d down(0.0f, -1.0f);
        struct Case
        {
            const char* what;
            float speed, maxSpeed, friction, gravity;
            bool useAngle;
            float angle;
            float expected;
        };
        const Case cases[] = {
            {"at top speed", 10.0f, 10.0f, 1.0f, 1.0f, false, 0.0f, 0.0f},
            {"above top speed", 20.0f, 10.0f, 1.0f, 1.0f, false, 0.0f, 0.0f},
            {"half speed", 5.0f, 10.0f, 1.0f, 1.0f, false, 0.0f, 0.5f},
            {"friction over gravity", 5.0f, 10.0f, 1.0f, 4.0f, false, 0.0f, 0.125f},
            {"no friction", 5.0f, 10.0f, 0.0f, 4.0f, false, 0.0f, 0.125f},  // treated as 1
            {"no gravity", 5.0f, 10.0f, 0.5f, 0.0f, false, 0.0f, 0.25f},    // treated as 1
            {"no top speed", 0.0f, 0.0f, 1.0f, 1.0f, false, 0.0f, 0.0f},
            {"flat ground", 0.0f, 10.0f, 1.0f, 1.0f, true, 0.0f, 0.5f},    // g = 0: minMult
            {"steep ground", 0.0f, 10.0f, 1.0f, 1.0f, true, 1.0f, 1.5f},   // g = 1: maxMult
        };
        for (const Case& c : cases)
        {
            const float f = AIUtils::computeWalkEfficiency(down, c.speed, c.maxSpeed, c.friction, c.gravity, c.angle,
                                                           0.0f, 1.0f, 0.5f, c.useAngle, 1.5f);
            EXPECT_TRUE(std::isfinite(f)) << c.what;
            EXPECT_NEAR(f, c.expected, 1e-4f) << c.what;
        }
    }

    TEST(AIPlayerUtilsActorTest, ClosestActorAndDirectionSort)
    {
        auto self = makeActor(0.0f, 0.0f);
        auto ahead = makeActor(3.0f, 0.0f);
        auto aheadFar = makeActor(6.0f, 0.0f, 0.0f, true);
        auto behind = makeActor(-1.0f, 0.0f, 0.0f, true);
        auto aheadTie = makeActor(0.0f, 3.0f); // same distance as ahead, but above: dot 0
        AIUtils::ActorList actors;
        for (Actor* actor : {self.get(), aheadFar.get(), ahead.get(), behind.get(), aheadTie.get()})
            actors.push_back(actor);

        struct Case
        {
            const char* what;
            bool flipped;
            float range;
            bool anyDirection;
            bool oppositeOnly;
            const Actor* result;
            uint32_t count;
        };
        const Case cases[] = {
            {"ahead only", false, FLT_MAX, false, false, ahead.get(), 2},
            {"any direction", false, FLT_MAX, true, false, behind.get(), 4},
            {"flipped looks back", true, FLT_MAX, false, false, behind.get(), 1},
            {"in range", false, 4.0f, false, false, ahead.get(), 1},
            {"opposite facing", false, FLT_MAX, true, true, behind.get(), 2},
            {"nothing in range", false, 0.5f, true, false, nullptr, 0},
        };
        for (const Case& c : cases)
        {
            uint32_t count = 99;
            EXPECT_EQ(AIUtils::getClosestActor(actors, self.get(), c.flipped, c.range, c.anyDirection, &count,
                                               c.oppositeOnly),
                      c.result)
                << c.what;
            EXPECT_EQ(count, c.count) << c.what;
        }
        // The first of equal distances stays.
        AIUtils::ActorList tie;
        tie.push_back(aheadTie.get());
        tie.push_back(ahead.get());
        EXPECT_EQ(AIUtils::getClosestActor(tie, self.get(), false, FLT_MAX, true, nullptr, false), aheadTie.get());

        AIUtils::sortOnDirection(Vec2d(-1.0f, 0.0f), actors);
        ASSERT_EQ(actors.size(), 5u);
        EXPECT_EQ(actors[0], aheadFar.get());
        EXPECT_EQ(actors[1], ahead.get());
        EXPECT_EQ(actors[4], behind.get());
    }

    TEST(AIPlayerUtilsFactionTest, TheFactionIsTheAIManagersRecordAtTheActorsDepth)
    {
        auto idServer = std::make_unique<IdServer>();
        auto actor = makeActor(0.0f, 0.0f, 2.0f);
        AIManager* manager = AIManager::create();
        ASSERT_NE(manager, nullptr);
        struct Case
        {
            const char* what;
            float registeredDepth;
            int32_t faction;
            uint32_t expected;
        };
        const Case cases[] = {
            {"registered at its depth", 2.0f, 3, 3u},
            {"a faction of -1 reads as 0", 2.0f, -1, 0u},
            {"registered at another depth", 5.0f, 3, 0u},
        };
        for (const Case& c : cases)
        {
            const ActorRef ref(actor->getRef());
            AIData* data = manager->addActor(ref, DepthRange(c.registeredDepth));
            ASSERT_NE(data, nullptr) << c.what;
            data->faction = c.faction;
            EXPECT_EQ(AIUtils::getFaction(actor.get()), c.expected) << c.what;
            manager->removeActor(ref, DepthRange(c.registeredDepth));
        }
        AIManager::destroy();
    }

    TEST(AIPlayerUtilsFactionTest, FactionsWithoutRelationsOrRegistry)
    {
        auto idServer = std::make_unique<IdServer>(); // lets the stim's sender resolve
        auto actor = makeActor(0.0f, 0.0f);
        EXPECT_EQ(AIUtils::getFaction(actor.get()), 0u); // never registered
        EXPECT_EQ(AIUtils::getFaction(nullptr), 0u);

        bool bit4 = true;
        EXPECT_FALSE(AIUtils::getFactionInteractions(1, 2, &bit4));
        EXPECT_FALSE(bit4);
        EXPECT_FALSE(AIUtils::getFactionInteractions(1, 2, nullptr));

        struct Case
        {
            const char* what;
            uint32_t stimFaction;
            bool withSender;
            bool bit4Written;
        };
        const Case cases[] = {
            {"no faction, sender gone", HitStim::kNoFaction, false, false},
            {"no faction, sender's own", HitStim::kNoFaction, true, true},
            {"own faction", 3, false, true},
        };
        for (const Case& c : cases)
        {
            HitStim stim;
            stim.setFaction(c.stimFaction);
            if (c.withSender)
                stim.setSender(actor->getRef());
            bool out = true;
            EXPECT_FALSE(AIUtils::canStimAffectFaction(&stim, 1, &out)) << c.what;
            EXPECT_EQ(out, !c.bit4Written) << c.what; // written as false, or left alone
            EXPECT_FALSE(AIUtils::hasStimSenderInteraction(&stim, 1)) << c.what;
        }
        EXPECT_FALSE(AIUtils::canStimAffectFaction(nullptr, 1, nullptr));

        const AABB local(Vec2d(1.0f, -1.0f), Vec2d(3.0f, 2.0f));
        const AABB plain = AIUtils::getWorldAABB(local, Vec2d(10.0f, 0.0f), false);
        EXPECT_EQ(plain.getMin(), Vec2d(11.0f, -1.0f));
        EXPECT_EQ(plain.getMax(), Vec2d(13.0f, 2.0f));
        const AABB flipped = AIUtils::getWorldAABB(local, Vec2d(10.0f, 0.0f), true);
        EXPECT_EQ(flipped.getMin(), Vec2d(7.0f, -1.0f));
        EXPECT_EQ(flipped.getMax(), Vec2d(9.0f, 2.0f));
    }

    TEST(AIPlayerUtilsVisibilityTest, OnlyActiveScreenViewsShowABox)
    {
        TYG::Test::RecordingGFXAdapter gfx;
        gfx.setResolution(1000, 500, false);
        View main;
        main.setViewportDefinition(0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 1.0f); // a screen of 1000 x 500
        View::setMainView(&main);
        View right; // the right half of the screen: x 500..1000
        right.setViewportDefinition(0.5f, 0.0f, 1.0f, 1.0f, 0.0f, 1.0f);
        View::addToViews(&right);

        const AABB inRight(Vec2d(600.0f, 100.0f), Vec2d(700.0f, 200.0f));
        const AABB inLeft(Vec2d(100.0f, 100.0f), Vec2d(200.0f, 200.0f));
        EXPECT_FALSE(AIUtils::isAABBVisible(inRight)); // inactive, of no type yet
        right.setViewType(View::kViewportView);
        EXPECT_FALSE(AIUtils::isAABBVisible(inRight)); // still inactive
        right.setActive(true);
        EXPECT_TRUE(AIUtils::isAABBVisible(inRight));
        EXPECT_FALSE(AIUtils::isAABBVisible(inLeft));
        EXPECT_TRUE(AIUtils::isAABBVisible(AABB(Vec2d(400.0f, 0.0f), Vec2d(500.0f, 10.0f)))); // touching edge

        right.setActive(false);
        View::removeFromViews(&right);
        View::setMainView(nullptr);
    }

    // Seats 0 to 2 play: 0 at x 10 and 1 at x 3 on depth 0, 2 at x 1 on depth 5. Seat 3 has an
    // actor but is not active.
    class AIPlayerUtilsPlayerTest : public GameManagerEnvTest
    {
    protected:
        void SetUp() override
        {
            GameManagerEnvTest::SetUp();
            if (IsSkipped())
                return;
            TestGameManager& manager = makeManager(nullptr);
            const float places[][2] = {{10.0f, 0.0f}, {3.0f, 0.0f}, {1.0f, 5.0f}, {2.0f, 0.0f}};
            for (uint32_t seat = 0; seat < 4; ++seat)
            {
                m_actors.push_back(makeActor(places[seat][0], 0.0f, places[seat][1]));
                Player* player = manager.getPlayer(seat);
                ASSERT_NE(player, nullptr);
                player->registerActor(m_actors.back()->getRef(), 1, StringID(), false, true, false, -1);
                player->setCurrentActorFromRef(m_actors.back()->getRef());
                if (seat != 3)
                    player->setActiveForScreen(true, StringID());
            }
        }
        void TearDown() override
        {
            GameManagerEnvTest::TearDown();
            m_actors.clear();
        }

        Actor* seat(uint32_t i) { return m_actors[i].get(); }

        std::vector<std::unique_ptr<Actor>> m_actors;
    };

    TEST_F(AIPlayerUtilsPlayerTest, PlayerQueries)
    {
        AIUtils::ActorList all;
        AIUtils::getAllPlayerActors(all);
        ASSERT_EQ(all.size(), 3u);
        EXPECT_EQ(all[0], seat(0));
        EXPECT_EQ(all[2], seat(2));

        AIUtils::ActorList depth0;
        AIUtils::getPlayerActorsInDepthRange(DepthRange(0.0f), depth0, PlayerIterator::kLocal | PlayerIterator::kActive);
        ASSERT_EQ(depth0.size(), 2u);
        EXPECT_EQ(depth0[0], seat(0));
        EXPECT_EQ(depth0[1], seat(1));

        auto object = makeActor(0.0f, 0.0f);
        EXPECT_EQ(AIUtils::getMainPlayerActor(object.get(), PlayerIterator::kLocal), seat(1)); // the nearest
        auto far = makeActor(0.0f, 0.0f, 9.0f);
        EXPECT_EQ(AIUtils::getMainPlayerActor(far.get(), PlayerIterator::kLocal), nullptr);

        struct Case
        {
            const char* what;
            bool includeTouch;
            bool fromObject;
            uint32_t seat;
            float projection;
        };
        const Case cases[] = {
            {"furthest back", false, true, 2, 1.0f},
            {"furthest ahead", false, false, 0, -10.0f},
        };
        for (const Case& c : cases)
        {
            float projection = 0.0f;
            EXPECT_EQ(AIUtils::getPlayerActorAlongCameraDir(object.get(), projection, c.includeTouch, c.fromObject),
                      seat(c.seat))
                << c.what;
            EXPECT_EQ(projection, c.projection) << c.what;
        }

        // A touch-screen player counts only when asked for; a ghost never.
        m_manager->getPlayer(0)->setType(4);
        m_manager->getPlayer(2)->setType(2);
        float projection = 0.0f;
        EXPECT_EQ(AIUtils::getPlayerActorAlongCameraDir(object.get(), projection, false, false), seat(1));
        EXPECT_EQ(AIUtils::getPlayerActorAlongCameraDir(object.get(), projection, true, false), seat(0));
        EXPECT_EQ(AIUtils::getPlayerActorAlongCameraDir(object.get(), projection, false, true), seat(1));

        // A player whose actor answers dead is passed over; the next one along the direction counts.
        struct Dead : IEventListener
        {
            void onEvent(Event* event) override
            {
                if (event->IsClassCRC(EventQueryIsDead::GetClassCRCStatic()))
                    static_cast<EventQueryIsDead*>(event)->setIsDead(true);
            }
        } dead;
        GameInterface gameInterface; // an actor takes listeners only for listed event classes
        m_singletons.setGameInterface(&gameInterface);
        gameInterface.registerEventClasses();
        seat(0)->registerEvent(EventQueryIsDead::GetClassCRCStatic(), &dead);
        EXPECT_EQ(AIUtils::getPlayerActorAlongCameraDir(object.get(), projection, true, false), seat(1));
        EXPECT_EQ(projection, -3.0f);
        seat(0)->unregisterEvent(EventQueryIsDead::GetClassCRCStatic(), &dead);
        m_singletons.setGameInterface(nullptr);
    }

    TEST_F(AIPlayerUtilsPlayerTest, WantedPads)
    {
        EXPECT_EQ(AIUtils::getFirstWantedPad(), 0xFFFFFFFFu); // none connected
        m_input.setConnectedPads(0x6);
        EXPECT_EQ(AIUtils::getFirstWantedPad(), 0xFFFFFFFFu); // connected, of no wanted type
        m_input.setPadType(2, 7);
        m_input.setPadType(0, 3); // wanted but not connected
        EXPECT_TRUE(AIUtils::isPadConnected(2));
        EXPECT_FALSE(AIUtils::isPadConnected(0));
        EXPECT_EQ(AIUtils::getFirstWantedPad(), 2u);
        EXPECT_EQ(getCurrentPlatform(), 10u);
    }
}
