#include "application/Singletons.h"
#include "core/memory/Memory.h"
#include "core/object/ObjectFactory.h"
#include "core/serialize/ArchiveMemory.h"
#include "core/serialize/CSerializerLoadInPlace.h"
#include "core/serialize/CSerializerObject.h"
#include "events/Event.h"
#include "events/MultiEvent.h"
#include "registration/GameInterface.h"
#include "EventCaseTable.h"
#include "EventTestUtil.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
    using namespace TYG;
    using namespace TYG::EventTestUtil;

    // The "Event" factory's classes in the order they are entered: the order fixes the records'
    // indices, which data never names, but a class missing here can neither be read nor listened for.
    const char* const kRegistrationOrder[] = {
        "Event", "MultiEvent", "EventTeleport", "EventTrigger", "EventTriggerTag",
        "EventFlip", "EventReset", "EventChangeGfxMaskInfo", "EventPlayAnim", "EventActivateReflections",
        "EventChangeBankId", "EventChangePatch", "EventPolylineChanged", "EventActivateCheckpoint", "EventTeleportToCheckpoint",
        "EventLoadMap", "EventSequenceControl", "EventSequenceActorPrepare", "EventSequenceActorSaveZ", "EventSequenceSetPlayerPos",
        "EventSequenceSpeedChange", "EventSequenceActivatePlayers", "EventSequenceActorActivate", "EventSequenceActorReady", "EventSequenceEnableTrack",
        "EventSequenceFade", "EventWaitForActor", "EventEndWait", "EventVideoCapture", "EventDestroySpawned",
        "EventPause", "EventAddForce", "EventSetSpeed", "EventUnstick", "EventStickDisable",
        "EventAnimChanged", "EventDie", "EventRegisterCameraSubject", "EventCameraShake", "EventCameraIgnoreShake",
        "EventPadRumbleStart", "EventPadRumbleStop", "EventSetFloatInput", "EventSetUintInput", "EventGeneric",
        "EventUndelaySpawn", "EventFluidCollisionPolylineChanged", "EventAnimMod", "EventTweeningFullReset", "EventResetAfterFxAlpha",
        "EventGoToMainMenu", "EventPlayMovie", "EventGhostOnLoaded", "EventGhostOnSaving", "EventGhostOnSaved",
        "EventGhostTrigger", "EventGhostHitTrigger", "EventGhostOnRecordingFrame", "EventGhostOnReadingFrame", "EventTransformQuery",
        "EventQueryPosition", "EventFluidModifier", "EventPlayerSession", "EventGameProgression", "EventViewport",
        "EventTreeNodeActivationChange", "EventMemorableMoment", "EventChangeSubstitutionTemplateAnim", "EventCreditsStart", "EventCreditsDone",
        "EventLevelVisited", "EventStartSession", "EventStopSession", "EventEnterComicStrip", "EventExitComicStrip",
        "EventSocial", "EventShare", "EventControllerPlugin", "EventPromotionPopUp", "EventCrossPromotion",
        "EventSetForeground", "EventRatingPopUp", "EventDisablePadCursor",
        // The sound events, entered by the sound layer at this point.
        "EventLoadWwiseBank", "EventUnloadWwiseBank", "EventSetWwiseState", "EventSetWwiseSwitch", "EventPlayWwiseEvent",
        "SendMetronomedEvent", "EventSetWwiseAuxBusEffect", "EventResetWwiseAuxBusEffect", "EventMusicCustomCue", "EventHeadphonesPlugged",
        "EventHeadphonesUnplugged",
        // Back to the engine's own.
        "EventHanging", "EventHangUpdate", "EventStickOnPolyline", "EventStickOnPolylineChangeEdge", "EventStickOnPolylineUpdate",
        "EventBlockedByPolyline", "EventPolylineBlockingContact", "EventRopeSwingImpulse", "EventCollide", "EventQueryPhysShape",
        "EventInteractionQuery", "EventQueryGetBounceMultiplier", "EventCrushed", "EventQueryPhysicsData", "EventDetach",
        "EventTrail", "EventViewportVisibility", "EventShow", "EventQueryIsDead", "EventQueryIsCaught",
        "EventSuspendTweening", "EventHitSuccessful", "EventHitReceived", "EventForceOnActor", "EventForceTransfer",
        "EventAnimUpdated", "EventPhysicsUpdated", "EventPlayerActivationChanged", "EventPlayerIndexChange", "EventPlayerControllerIdChange",
        "EventPlayerModeChanged", "EventCheckpointReached", "EventRevertToLastCheckpoint", "EventResetAllState", "EventQueryCanStickOrCollide",
        "EventSetTarget", "EventSetTargetPos", "EventDead", "EventBouncedOnPolyline", "EventQueryBlocksHits",
        "EventQueryResetHitDelay", "EventChangeBehaviourQuery", "EventChangeExternBhvValidationQuery", "EventSetupBezier", "EventVirtualLinkBroadcast",
        "EventSkipSequence", "EventDisableCollision", "EventDisableDRCInteraction", "EventLockPlayers", "EventHidePlayers",
        "EventNoHit", "EventQueryCanZoomOnTarget", "EventForceStickOnEdge", "EventQueryWaterInfluence", "EventTimedSpawnerDataSet",
        "EventSpawn", "EventSpawnCommand", "EventQueryIsSprinting", "EventSetOriginalSender", "EventGetActorPlugInterface",
        "EventTapInteraction", "EventQueryPlayerInGameInfo", "EventTutoSuccess", "EventPlayFX", "EventQueryIsPlayingFX",
        "EventRegisterInCameraID", "EventCheckpointTriggerSequence", "EventQueryDRCInteractPosition", "EventPauseMenu", "EventStartDialog",
        "EventLockCameraRegister", "EventQueryBackgroundBoxResizeAllowed", "EventActivate", "EventConvertRoot", "GamePlayFXEvent",
        "EventStim", "EventStimNotify", "HitStim", "DRCStim", "WindStim",
        "SolidStim", "AnimFXEvent", "AnimAnimationEvent", "AnimGameplayEvent", "AnimPolylineEvent",
        "EventGetPolylineConstrainedPosition", "EventInstructionDialog", "EventInstructionDialogIsFinish", "EventBreakDialog", "EventQueryReadyForDialog",
        "EventAccelDialog", "EventEndDialog", "EventDRCTapped", "EventDRCSwiped", "EventDRCSwipeEnd",
        "EventDRCHold", "EventDRCReleased", "EventQueryAnchorTransform", "EventDRCInteract", "EventRequestDRCInteract",
        "EventGroupAction", "EventEnableShadow", "EventSequenceChangeState", "EventAddSoftCollForce", "EventCarryFluidRelease",
        "EventDigging", "EventDiggingGeneration", "EventDestroyRequest", "EventBreakableBreak", "EventBreakableQuery",
        "EventAddForceBone", "EventReleaseRope", "EventQueryRopeCut", "EventBindRope", "EventCutRope",
        "EventChangeClimbingPolyine", "EventLAN_GPE", "InputFrameData", "EventSetText", "EventCustomStateSetup",
        "EventCustomStateCheck", "UIElementDisplay", "GridFluidDensityResult", "GridFluidDensityRequest",
    };

    class EventRegistrationTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            if (Singletons::get() != &m_singletons)
                GTEST_SKIP() << "another Singletons record exists";
            m_singletons.setGameInterface(&m_gameInterface);
            m_gameInterface.registerEventClasses();
        }
        void TearDown() override { m_singletons.setGameInterface(nullptr); }

        ObjectFactory& factory() { return *m_gameInterface.getEventFactory(); }

        Singletons m_singletons;
        GameInterface m_gameInterface;
    };

    std::vector<Case> allCases()
    {
        std::vector<Case> cases;
        for (CaseProvider provider : caseProviders())
            for (Case& c : provider())
                cases.push_back(std::move(c));
        return cases;
    }

    TEST_F(EventRegistrationTest, FactoryHoldsTheFixedListInOrder)
    {
        const auto& classes = factory().getClasses();
        const size_t expected = sizeof(kRegistrationOrder) / sizeof(kRegistrationOrder[0]);
        EXPECT_EQ(expected, 218u);
        ASSERT_EQ(classes.size(), expected);
        for (uint32_t i = 0; i < expected; ++i)
        {
            SCOPED_TRACE(kRegistrationOrder[i]);
            const ObjectFactory::ClassInfo& info = classes[i];
            EXPECT_EQ(std::string(info.className), kRegistrationOrder[i]) << "entry " << i + 1;
            EXPECT_EQ(info.classCRC, StrToCRC(kRegistrationOrder[i]));
            EXPECT_EQ(factory().GetClassInfo(info.classCRC), &info);
            // Only the transform query holds a 16-byte matrix.
            EXPECT_EQ(info.alignment, std::string(info.className) == "EventTransformQuery" ? 16u : 8u);
        }
        // Bases that exist only to be derived from are not made by id.
        EXPECT_EQ(factory().GetClassInfo(StrToCRC("EventBase")), nullptr);
        EXPECT_EQ(factory().GetClassInfo(StrToCRC("AnimMarkerEvent")), nullptr);
        // Partition markers come from animation tracks only.
        EXPECT_EQ(factory().GetClassInfo(StrToCRC("AnimPartitionEvent")), nullptr);
    }

    TEST_F(EventRegistrationTest, IdsOfOtherFamiliesAreRefused)
    {
        GameInterface everything;
        everything.registerObjects();
        uint32_t foreign = 0;
        for (uint32_t index = 0; index < GameInterface::kFactoryCount; ++index)
        {
            if (index == GameInterface::kEvent)
                continue;
            for (const ObjectFactory::ClassInfo& info : everything.getFactory(index)->getClasses())
            {
                if (everything.getEventFactory()->GetClassInfo(info.classCRC) != nullptr)
                    continue; // an event class another factory also lists (none is expected)
                ++foreign;
                EXPECT_EQ(factory().CreateObject<Event>(info.classCRC), nullptr) << info.className;
            }
        }
        EXPECT_GT(foreign, 0u);

        // In data, such an id fails the list's read instead of making the object.
        const ObjectFactory::ClassInfo& component = everything.getFactory(0)->getClasses()[0];
        std::vector<unsigned char> bytes = u32(0); // the list's sender
        append(bytes, u32(1));
        append(bytes, u32(component.classCRC));
        append(bytes, u32(0));
        MultiEvent list;
        EXPECT_FALSE(read(bytes, list, CSerializerObject::kFlagLoad));
        for (uint64_t i = 0; i < list.getEventList().size(); ++i)
            EXPECT_EQ(list.getEventList()[i], nullptr);
    }

    TEST_F(EventRegistrationTest, EveryClassRoundTripsThroughALoadInPlaceBlock)
    {
        for (const Case& c : allCases())
        {
            SCOPED_TRACE(c.className);
            if (!c.writesEventPart)
                continue;
            const ObjectFactory::ClassInfo* info = factory().GetClassInfo(c.classCRC);
            ASSERT_NE(info, nullptr);
            MultiEvent list;
            Event* e = factory().CreateObject<Event>(c.classCRC);
            ASSERT_NE(e, nullptr);
            list.getEventList().push_back(e);
            ASSERT_TRUE(read(withSender(c.sample), *e, CSerializerObject::kFlagLoad));
            const std::vector<unsigned char> plain = write(list, CSerializerObject::kFlagSave);

            ArchiveMemory archive(false);
            {
                CSerializerLoadInPlace writer;
                writer.Init(&archive, false);
                list.Serialize(&writer, CSerializerObject::kFlagSave);
                writer.Close();
                ASSERT_FALSE(writer.hasError());
            }
            ArchiveMemory in(archive.getData(), archive.getSize());
            CSerializerLoadInPlace reader;
            reader.Init(&in, false);
            MultiEvent* placed = reader.loadInPlace<MultiEvent>();
            ASSERT_NE(placed, nullptr);
            placed->Serialize(&reader, CSerializerObject::kFlagLoad);
            EXPECT_FALSE(reader.hasError());
            if (!reader.hasError() && placed->getEventList().size() == 1 && placed->getEventList()[0] != nullptr)
            {
                const Event* back = placed->getEventList()[0];
                EXPECT_EQ(back->GetObjectClassCRC(), c.classCRC);
                EXPECT_EQ(reinterpret_cast<uintptr_t>(back) % info->alignment, 0u);
                const char* block = reader.getBlock();
                EXPECT_TRUE(reinterpret_cast<const char*>(back) >= block &&
                            reinterpret_cast<const char*>(back) + info->size <= block + reader.getBlockSize());
                EXPECT_EQ(back->getSender().getValue(), kSender);
                if (c.expect)
                    c.expect(*back, true);
                EXPECT_EQ(write(*placed, CSerializerObject::kFlagSave), plain);
            }
            else
            {
                ADD_FAILURE() << "the placed list lost its event";
            }
            // Placed objects are never destroyed: the block goes as one.
            Memory::free(placed);
        }
    }
}
