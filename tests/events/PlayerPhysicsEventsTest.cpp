#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/serialize/CSerializerObject.h"
#include "core/string/String8.h"
#include "core/string/StringID.h"
#include "events/EventAnimUpdated.h"
#include "events/EventBouncedOnPolyline.h"
#include "events/EventChangeBehaviourQuery.h"
#include "events/EventChangeExternBhvValidationQuery.h"
#include "events/EventDRCHold.h"
#include "events/EventDRCReleased.h"
#include "events/EventDRCSwipeEnd.h"
#include "events/EventDRCSwiped.h"
#include "events/EventDead.h"
#include "events/EventDisableCollision.h"
#include "events/EventDisableDRCInteraction.h"
#include "events/EventForceStickOnEdge.h"
#include "events/EventForceTransfer.h"
#include "events/EventGetPolylineConstrainedPosition.h"
#include "events/EventHidePlayers.h"
#include "events/EventLockPlayers.h"
#include "events/EventNoHit.h"
#include "events/EventPhysicsUpdated.h"
#include "events/EventPlayFX.h"
#include "events/EventPlayerModeChanged.h"
#include "events/EventQueryBlocksHits.h"
#include "events/EventQueryIsPlayingFX.h"
#include "events/EventQueryIsSprinting.h"
#include "events/EventQueryResetHitDelay.h"
#include "events/EventQueryWaterInfluence.h"
#include "events/EventRegisterInCameraID.h"
#include "events/EventSequenceSetPlayerPos.h"
#include "events/EventSetTarget.h"
#include "events/EventSpawn.h"
#include "events/EventSpawnCommand.h"
#include "events/EventTapInteraction.h"
#include "events/EventTimedSpawnerDataSet.h"
#include "events/EventTutoSuccess.h"
#include "events/EventVirtualLinkBroadcast.h"
#include "EventCaseTable.h"
#include "EventTestUtil.h"

#include <gtest/gtest.h>

#include <vector>

namespace TYG::test::player_physics_events_test
{
    using namespace TYG;
    using namespace TYG::EventTestUtil;

    constexpr uint32_t kNone = 0xFFFFFFFFu;
    constexpr uint32_t kRef = 0x11002340u;

    std::vector<Case> playerPhysicsCases()
    {
        std::vector<Case> cases;

        // Touch interaction: nothing but the sender in the data; answers start at 0.
        cases.push_back(plain<EventDRCHold>(as<EventDRCHold>([](const EventDRCHold& e, bool) {
            EXPECT_EQ(e.getPos(), Vec3d::Zero);
            EXPECT_EQ(e.getLocalPos(), Vec2d(0.0f, 0.0f));
            EXPECT_FALSE(e.getInRegion());
            EXPECT_EQ(e.getInteractType(), DRCInteractType_None);
        })));
        cases.push_back(plain<EventDRCSwiped>(as<EventDRCSwiped>([](const EventDRCSwiped& e, bool) {
            EXPECT_EQ(e.getPos(), Vec3d::Zero);
            EXPECT_EQ(e.getLocalPos(), Vec2d(0.0f, 0.0f));
            EXPECT_EQ(e.getDir(), Vec2d(0.0f, 0.0f));
            EXPECT_EQ(e.getNorm(), 0.0f);
            EXPECT_FALSE(e.getInRegion());
            EXPECT_EQ(e.getInteractType(), DRCInteractType_None);
        })));
        cases.push_back(plain<EventDRCReleased>(as<EventDRCReleased>([](const EventDRCReleased& e, bool) {
            EXPECT_EQ(e.getPos(), Vec3d::Zero);
            EXPECT_EQ(e.getInteractType(), DRCInteractType_None);
            EXPECT_FALSE(e.getIsSwiping());
        })));
        cases.push_back(plain<EventDRCSwipeEnd>());
        cases.push_back(plain<EventDisableDRCInteraction>(as<EventDisableDRCInteraction>(
            [](const EventDisableDRCInteraction& e, bool) { EXPECT_TRUE(e.getDisable()); })));
        cases.push_back(plain<EventTapInteraction>(as<EventTapInteraction>([](const EventTapInteraction& e, bool) {
            EXPECT_EQ(e.getPos(), Vec3d::Zero);
            EXPECT_EQ(e.getFloatValue(), 0.0f);
            EXPECT_EQ(e.getIntValue(), 8u);
        })));
        cases.push_back(plain<EventTutoSuccess>());

        // Players: the mode event is a trigger whose previous mode stays out of the data.
        cases.push_back(make<EventPlayerModeChanged>(
            true, true, true, Bytes().flag(false).u(0).u(kNone), Bytes().flag(true).u(kActivator).u(3),
            as<EventPlayerModeChanged>([](const EventPlayerModeChanged& e, bool s) {
                EXPECT_EQ(e.getActivated(), s);
                EXPECT_EQ(e.getActivator().getValue(), s ? kActivator : 0u);
                EXPECT_EQ(e.getMode(), s ? 3u : kNone);
                EXPECT_EQ(e.getPreviousMode(), kNone);
            })));
        // fromCine is never in the data.
        cases.push_back(make<EventLockPlayers>(
            false, false, false, Bytes().flag(true).flag(false).flag(true).flag(false),
            Bytes().flag(false).flag(true).flag(false).flag(true),
            as<EventLockPlayers>([](const EventLockPlayers& e, bool s) {
                EXPECT_EQ(e.getLock(), !s);
                EXPECT_EQ(e.getStopPlayers(), s);
                EXPECT_EQ(e.getStopInputs(), !s);
                EXPECT_EQ(e.getForceRevive(), s);
                EXPECT_FALSE(e.getFromCine());
            })));
        cases.push_back(make<EventHidePlayers>(false, false, false, Bytes().flag(true).flag(true),
                                               Bytes().flag(false).flag(true),
                                               as<EventHidePlayers>([](const EventHidePlayers& e, bool s) {
                                                   EXPECT_EQ(e.getHideMainCharacter(), !s);
                                                   EXPECT_TRUE(e.getSecondFlag());
                                               })));
        cases.push_back(make<EventNoHit>(false, false, false, Bytes().flag(false), Bytes().flag(true),
                                         as<EventNoHit>([](const EventNoHit& e, bool s) {
                                             EXPECT_EQ(e.getActivateNoHit(), s);
                                         })));
        cases.push_back(make<EventSequenceSetPlayerPos>(
            false, false, false, Bytes().text("").u(0).u(kNone).flag(false),
            Bytes().text("..|door").u(1).u(2).flag(true),
            as<EventSequenceSetPlayerPos>([](const EventSequenceSetPlayerPos& e, bool s) {
                EXPECT_STREQ(e.getActor().cStr(), s ? "..|door" : "");
                EXPECT_EQ(e.getPlayerId(), s ? 1u : 0u);
                EXPECT_EQ(e.getPlayerMode(), s ? 2u : kNone);
                EXPECT_EQ(e.getUseBaseAdjust(), s);
            })));
        cases.push_back(plain<EventSetTarget>(as<EventSetTarget>([](const EventSetTarget& e, bool) {
            EXPECT_FALSE(e.getTarget().isValid());
            EXPECT_EQ(e.getPos(), Vec2d(0.0f, 0.0f));
        })));
        cases.push_back(plain<EventDead>());

        // FX and camera: answers only, nothing in the data.
        cases.push_back(plain<EventPlayFX>(as<EventPlayFX>([](const EventPlayFX& e, bool) {
            EXPECT_FALSE(e.getFXName().isValid());
            EXPECT_TRUE(e.getPlay());
            EXPECT_EQ(e.getPos(), Vec3d::Zero);
            EXPECT_FALSE(e.getUsePos());
            EXPECT_FALSE(e.getStopImmediate());
            EXPECT_FALSE(e.getFXControllerOwner().isValid());
            EXPECT_EQ(e.getFXControllerComponent(), nullptr);
            EXPECT_EQ(e.getHandle(), kNone);
        })));
        cases.push_back(plain<EventQueryIsPlayingFX>(
            as<EventQueryIsPlayingFX>([](const EventQueryIsPlayingFX& e, bool) { EXPECT_FALSE(e.getIsPlayingFX()); })));
        cases.push_back(plain<EventRegisterInCameraID>(as<EventRegisterInCameraID>(
            [](const EventRegisterInCameraID& e, bool) { EXPECT_EQ(e.getCameraID(), 0u); })));

        // Physics and polylines.
        cases.push_back(plain<EventForceTransfer>(as<EventForceTransfer>([](const EventForceTransfer& e, bool) {
            EXPECT_FALSE(e.getPolyID().isValid());
            EXPECT_FALSE(e.getPolyPointID().isValid());
            EXPECT_EQ(e.getPos(), Vec2d(0.0f, 0.0f));
            EXPECT_EQ(e.getForce(), Vec2d(0.0f, 0.0f));
        })));
        cases.push_back(plain<EventAnimUpdated>(
            as<EventAnimUpdated>([](const EventAnimUpdated& e, bool) { EXPECT_EQ(e.getDt(), 0.0f); })));
        cases.push_back(plain<EventPhysicsUpdated>(as<EventPhysicsUpdated>([](const EventPhysicsUpdated& e, bool) {
            EXPECT_EQ(e.getStartPos(), Vec2d(0.0f, 0.0f));
            EXPECT_EQ(e.getEndPos(), Vec2d(0.0f, 0.0f));
        })));
        cases.push_back(plain<EventBouncedOnPolyline>(as<EventBouncedOnPolyline>([](const EventBouncedOnPolyline& e,
                                                                                    bool) {
            EXPECT_FALSE(e.getPoly().isValid());
            EXPECT_EQ(e.getEdgeIndex(), kNone);
            EXPECT_EQ(e.getDir(), Vec2d(0.0f, 0.0f));
        })));
        cases.push_back(plain<EventForceStickOnEdge>(as<EventForceStickOnEdge>([](const EventForceStickOnEdge& e, bool) {
            EXPECT_EQ(e.getPos(), Vec2d(0.0f, 0.0f));
            EXPECT_FALSE(e.getPolyline().isValid());
            EXPECT_EQ(e.getEdgeIndex(), kNone);
        })));
        cases.push_back(plain<EventGetPolylineConstrainedPosition>(
            as<EventGetPolylineConstrainedPosition>([](const EventGetPolylineConstrainedPosition& e, bool) {
                EXPECT_FALSE(e.getPolyline().isValid());
                EXPECT_EQ(e.getEdgeIndex(), kNone);
                EXPECT_EQ(e.getT(), 0.0f);
            })));
        cases.push_back(plain<EventQueryWaterInfluence>(as<EventQueryWaterInfluence>(
            [](const EventQueryWaterInfluence& e, bool) { EXPECT_EQ(e.getPos(), Vec2d(0.0f, 0.0f)); })));
        cases.push_back(make<EventDisableCollision>(false, false, false, Bytes().flag(true), Bytes().flag(false),
                                                    as<EventDisableCollision>([](const EventDisableCollision& e,
                                                                                 bool s) {
                                                        EXPECT_EQ(e.getDisable(), !s);
                                                    })));

        // Hits.
        cases.push_back(plain<EventQueryBlocksHits>(as<EventQueryBlocksHits>([](const EventQueryBlocksHits& e, bool) {
            EXPECT_FALSE(e.getCanBlockHits());
            EXPECT_EQ(e.getCurrentPunchHitLevel(), 0u);
            EXPECT_EQ(e.getContacts(), nullptr);
        })));
        cases.push_back(plain<EventQueryResetHitDelay>(as<EventQueryResetHitDelay>(
            [](const EventQueryResetHitDelay& e, bool) { EXPECT_FALSE(e.getResetHitDelay()); })));

        // AI behaviour queries: only the wanted name reaches the data.
        cases.push_back(make<EventChangeBehaviourQuery>(
            false, false, false, Bytes().u(kNone), Bytes().id("Flee"),
            as<EventChangeBehaviourQuery>([](const EventChangeBehaviourQuery& e, bool s) {
                EXPECT_EQ(e.getWantedBehaviour(), nullptr);
                EXPECT_EQ(e.getWantedBehaviourName(), s ? StringID("Flee") : StringID());
                EXPECT_FALSE(e.getForceRestart());
                EXPECT_FALSE(e.isChangeDone());
            })));
        cases.push_back(plain<EventChangeExternBhvValidationQuery>(as<EventChangeExternBhvValidationQuery>(
            [](const EventChangeExternBhvValidationQuery& e, bool) {
                EXPECT_FALSE(e.getWantedBehaviourName().isValid());
                EXPECT_TRUE(e.isChangeValidated());
                EXPECT_FALSE(e.isBhvFinished());
                EXPECT_FALSE(e.isBhvStopped());
            })));
        cases.push_back(plain<EventQueryIsSprinting>(
            as<EventQueryIsSprinting>([](const EventQueryIsSprinting& e, bool) { EXPECT_FALSE(e.getIsSprinting()); })));

        // Links and spawning.
        cases.push_back(plain<EventVirtualLinkBroadcast>(
            as<EventVirtualLinkBroadcast>([](const EventVirtualLinkBroadcast& e, bool) {
                EXPECT_FALSE(e.getEmitter().isValid());
                EXPECT_FALSE(e.getChannelID().isValid());
                EXPECT_EQ(e.getBroadcastEvent(), nullptr);
            })));
        cases.push_back(make<EventTimedSpawnerDataSet>(
            false, false, false, Bytes().f(0.0f).f(1.0f).i(-1).i(-1).f(0.0f), Bytes().f(0.5f).f(2.0f).i(3).i(4).f(0.25f),
            as<EventTimedSpawnerDataSet>([](const EventTimedSpawnerDataSet& e, bool s) {
                float delay = -9.0f, rate = -9.0f, burstDelay = -9.0f;
                int32_t elements = -9, bursts = -9;
                e.getData(delay, rate, elements, bursts, burstDelay);
                EXPECT_EQ(delay, s ? 0.5f : 0.0f);
                EXPECT_EQ(rate, s ? 2.0f : 1.0f);
                EXPECT_EQ(elements, s ? 3 : -1);
                EXPECT_EQ(bursts, s ? 4 : -1);
                EXPECT_EQ(burstDelay, s ? 0.25f : 0.0f);
            })));
        // Stored order: type, count, delay, group delay, hasTarget, then the target when set.
        cases.push_back(make<EventSpawn>(false, true, false, Bytes().i(0).i(1).f(0.0f).f(0.5f).flag(false),
                                         Bytes().i(2).i(-1).f(0.25f).f(1.5f).flag(true).u(kActivator),
                                         as<EventSpawn>([](const EventSpawn& e, bool s) {
                                             EXPECT_EQ(e.getWaveType(), s ? EventSpawn::WaveType_Backward
                                                                          : EventSpawn::WaveType_Forward);
                                             EXPECT_EQ(e.getWaveCount(), s ? -1 : 1);
                                             EXPECT_EQ(e.getWaveDelay(), s ? 0.25f : 0.0f);
                                             EXPECT_EQ(e.getWaveGroupDelay(), s ? 1.5f : 0.5f);
                                             EXPECT_EQ(e.getHasTarget(), s);
                                             EXPECT_EQ(e.getTarget().getValue(), s ? kActivator : 0u);
                                         })));
        // A command other than a timed pause never carries a duration.
        cases.push_back(make<EventSpawnCommand>(false, false, false, Bytes().i(0), Bytes().i(4),
                                                as<EventSpawnCommand>([](const EventSpawnCommand& e, bool s) {
                                                    EXPECT_EQ(e.getCommand(), s ? EventSpawnCommand::Command_ResumeRestart
                                                                                : EventSpawnCommand::Command_Clear);
                                                    EXPECT_EQ(e.getDuration(), 0.0f);
                                                })));
        return cases;
    }

    const CaseRegistration s_playerPhysics(&playerPhysicsCases);

    std::vector<unsigned char> streamOf(uint32_t flags, const Bytes& payload)
    {
        // The sender travels under the load and save flags only.
        return (flags & (CSerializerObject::kFlagLoad | CSerializerObject::kFlagSave)) ? withSender(payload) : payload.b;
    }

    TEST(PlayerPhysicsEvents, SpawnCommandCarriesADurationOnlyForATimedPauseUnderTheFlagMask)
    {
        struct Row
        {
            int32_t command;
            uint32_t flags;
            bool hasDuration;
        };
        const Row rows[] = {
            {2, CSerializerObject::kFlagSave, true},   {2, CSerializerObject::kFlagLoad, true},
            {2, 0x01u, true},                          {2, 0x02u, true},
            {2, 0x0u, false},                          {2, 0x04u, false},
            {2, CSerializerObject::kMaskNotBinary, false}, {2, 0x3Cu, false},
            {1, CSerializerObject::kFlagSave, false},  {0, 0xC3u, false},
            {3, 0x01u, false},                         {4, CSerializerObject::kFlagLoad, false},
            {7, 0xC3u, false},
        };
        for (const Row& r : rows)
        {
            SCOPED_TRACE(testing::Message() << "command " << r.command << " flags 0x" << std::hex << r.flags);
            EventSpawnCommand e;
            e.setSender(ObjectRef(kSender));
            e.setCommand(static_cast<EventSpawnCommand::Command>(r.command));
            e.setDuration(2.5f);
            Bytes payload;
            payload.i(r.command);
            if (r.hasDuration)
                payload.f(2.5f);
            const std::vector<unsigned char> expected = streamOf(r.flags, payload);
            EXPECT_EQ(write(e, r.flags), expected);

            // The reader tests the command it has just read, so a fresh object reads the same bytes.
            EventSpawnCommand back;
            ASSERT_TRUE(read(expected, back, r.flags));
            EXPECT_EQ(static_cast<int32_t>(back.getCommand()), r.command);
            EXPECT_EQ(back.getDuration(), r.hasDuration ? 2.5f : 0.0f);
        }
    }

    TEST(PlayerPhysicsEvents, SpawnTargetReachesTheDataOnlyWithHasTarget)
    {
        for (bool hasTarget : {false, true})
        {
            SCOPED_TRACE(hasTarget);
            EventSpawn e;
            e.setWaveType(EventSpawn::WaveType_Alternate);
            e.setWaveCount(3);
            e.setWaveDelay(0.75f);
            e.setWaveGroupDelay(2.0f);
            e.setTarget(ActorRef(kRef));
            e.setHasTarget(hasTarget);

            Bytes payload;
            payload.i(1).i(3).f(0.75f).f(2.0f).flag(hasTarget);
            if (hasTarget)
                payload.u(kRef);
            const std::vector<unsigned char> bytes = write(e, 0);
            EXPECT_EQ(bytes, payload.b);

            // A clone through the serializer into a fresh object, as the spawner makes its running wave.
            EventSpawn clone;
            ASSERT_TRUE(read(bytes, clone, 0));
            EXPECT_EQ(clone.getWaveType(), EventSpawn::WaveType_Alternate);
            EXPECT_EQ(clone.getWaveCount(), 3);
            EXPECT_EQ(clone.getWaveDelay(), 0.75f);
            EXPECT_EQ(clone.getWaveGroupDelay(), 2.0f);
            EXPECT_EQ(clone.getTarget().getValue(), hasTarget ? kRef : 0u);
            EXPECT_EQ(clone.getActivator().getValue(), hasTarget ? kRef : 0u);
        }
    }

    TEST(PlayerPhysicsEvents, SpawnActivatorIsItsTargetAndCopiesKeepEverything)
    {
        EventSpawn e;
        e.setActivator(ObjectRef(kRef));
        EXPECT_EQ(e.getTarget().getValue(), kRef);
        e.setTarget(ActorRef(kActivator));
        EXPECT_EQ(e.getActivator().getValue(), kActivator);
        e.setActivator(ObjectRef());
        EXPECT_FALSE(e.getTarget().isValid());
        EXPECT_EQ(name<EventSpawn>::getName(), nullptr);

        e.setSender(ObjectRef(kSender));
        e.setWaveType(EventSpawn::WaveType_Backward);
        e.setWaveCount(-1);
        e.setWaveDelay(1.0f);
        e.setWaveGroupDelay(3.0f);
        e.setTarget(ActorRef(kRef));
        e.setHasTarget(true);
        const EventSpawn copy(e);
        EXPECT_EQ(copy.getSender().getValue(), kSender);
        EXPECT_EQ(copy.getWaveType(), EventSpawn::WaveType_Backward);
        EXPECT_EQ(copy.getWaveCount(), -1);
        EXPECT_EQ(copy.getWaveDelay(), 1.0f);
        EXPECT_EQ(copy.getWaveGroupDelay(), 3.0f);
        EXPECT_EQ(copy.getTarget().getValue(), kRef);
        EXPECT_TRUE(copy.getHasTarget());
    }

    TEST(PlayerPhysicsEvents, FieldsOutsideTheDataKeepTheirValuesAcrossARead)
    {
        // Read into an object whose code-only fields were set: the read must not touch them.
        EventPlayerModeChanged mode;
        mode.setPreviousMode(5);
        ASSERT_TRUE(read(Bytes().flag(true).u(kActivator).u(2).b, mode, 0));
        EXPECT_EQ(mode.getMode(), 2u);
        EXPECT_EQ(mode.getPreviousMode(), 5u);

        EventLockPlayers lock;
        lock.setFromCine(true);
        EXPECT_EQ(write(lock, 0), Bytes().flag(true).flag(false).flag(true).flag(false).b);
        EventLockPlayers fromData;
        ASSERT_TRUE(read(write(lock, 0), fromData, 0));
        EXPECT_FALSE(fromData.getFromCine());
    }

    TEST(PlayerPhysicsEvents, ConstructorsAndSettersWithRulesStoreWhatTheyAreGiven)
    {
        const EventLockPlayers released(false);
        EXPECT_FALSE(released.getLock());
        EXPECT_FALSE(released.getStopPlayers());
        EXPECT_TRUE(released.getStopInputs());
        EXPECT_FALSE(released.getForceRevive());
        EXPECT_FALSE(released.getFromCine());

        EventPlayFX fx;
        fx.setPos(Vec3d(1.0f, 2.0f, 3.0f));
        EXPECT_TRUE(fx.getUsePos());
        EXPECT_EQ(fx.getPos(), Vec3d(1.0f, 2.0f, 3.0f));

        const EventForceTransfer force(StringID("poly"), StringID("point"), Vec2d(1.0f, 2.0f), Vec2d(3.0f, 4.0f));
        EXPECT_EQ(force.getPolyID(), StringID("poly"));
        EXPECT_EQ(force.getPolyPointID(), StringID("point"));
        EXPECT_EQ(force.getPos(), Vec2d(1.0f, 2.0f));
        EXPECT_EQ(force.getForce(), Vec2d(3.0f, 4.0f));

        EXPECT_EQ(EventAnimUpdated(1.0f / 30.0f).getDt(), 1.0f / 30.0f);
        const EventPhysicsUpdated moved(Vec2d(1.0f, 0.0f), Vec2d(2.0f, 0.0f));
        EXPECT_EQ(moved.getStartPos(), Vec2d(1.0f, 0.0f));
        EXPECT_EQ(moved.getEndPos(), Vec2d(2.0f, 0.0f));

        const EventChangeExternBhvValidationQuery query(StringID("Idle"));
        EXPECT_EQ(query.getWantedBehaviourName(), StringID("Idle"));
        EXPECT_TRUE(query.isChangeValidated());
        EXPECT_FALSE(query.isBhvFinished());
        EXPECT_FALSE(query.isBhvStopped());

        EventNoHit carried;
        const EventVirtualLinkBroadcast link(ActorRef(kRef), StringID("channel"), &carried);
        EXPECT_EQ(link.getEmitter().getValue(), kRef);
        EXPECT_EQ(link.getChannelID(), StringID("channel"));
        EXPECT_EQ(link.getBroadcastEvent(), &carried);

        EventTimedSpawnerDataSet timed;
        timed.setData(1.0f, 2.0f, 3, 4, 5.0f);
        EXPECT_EQ(write(timed, 0), Bytes().f(1.0f).f(2.0f).i(3).i(4).f(5.0f).b);
    }
}
