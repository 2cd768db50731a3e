// The "Event" factory after the engine's event registration: exactly its list, in its order,
// with the sound classes at their one place, and the alignment each record carries.

#include "core/object/ObjectFactory.h"
#include "registration/GameInterface.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace TYG::test::RegisterEventClassesTest
{
    // The engine's own classes in registration order, ten to a group of lines; the sound
    // classes follow entry 83.
    const char* const kEngineEvents[] = {
        "Event", "MultiEvent", "EventTeleport", "EventTrigger", "EventTriggerTag", "EventFlip", "EventReset",
        "EventChangeGfxMaskInfo", "EventPlayAnim", "EventActivateReflections",
        "EventChangeBankId", "EventChangePatch", "EventPolylineChanged", "EventActivateCheckpoint",
        "EventTeleportToCheckpoint", "EventLoadMap", "EventSequenceControl", "EventSequenceActorPrepare",
        "EventSequenceActorSaveZ", "EventSequenceSetPlayerPos",
        "EventSequenceSpeedChange", "EventSequenceActivatePlayers", "EventSequenceActorActivate",
        "EventSequenceActorReady", "EventSequenceEnableTrack", "EventSequenceFade", "EventWaitForActor",
        "EventEndWait", "EventVideoCapture", "EventDestroySpawned",
        "EventPause", "EventAddForce", "EventSetSpeed", "EventUnstick", "EventStickDisable", "EventAnimChanged",
        "EventDie", "EventRegisterCameraSubject", "EventCameraShake", "EventCameraIgnoreShake",
        "EventPadRumbleStart", "EventPadRumbleStop", "EventSetFloatInput", "EventSetUintInput", "EventGeneric",
        "EventUndelaySpawn", "EventFluidCollisionPolylineChanged", "EventAnimMod", "EventTweeningFullReset",
        "EventResetAfterFxAlpha",
        "EventGoToMainMenu", "EventPlayMovie", "EventGhostOnLoaded", "EventGhostOnSaving", "EventGhostOnSaved",
        "EventGhostTrigger", "EventGhostHitTrigger", "EventGhostOnRecordingFrame", "EventGhostOnReadingFrame",
        "EventTransformQuery",
        "EventQueryPosition", "EventFluidModifier", "EventPlayerSession", "EventGameProgression",
        "EventViewport", "EventTreeNodeActivationChange", "EventMemorableMoment",
        "EventChangeSubstitutionTemplateAnim", "EventCreditsStart", "EventCreditsDone",
        "EventLevelVisited", "EventStartSession", "EventStopSession", "EventEnterComicStrip",
        "EventExitComicStrip", "EventSocial", "EventShare", "EventControllerPlugin", "EventPromotionPopUp",
        "EventCrossPromotion",
        "EventSetForeground", "EventRatingPopUp", "EventDisablePadCursor", "EventHanging", "EventHangUpdate",
        "EventStickOnPolyline", "EventStickOnPolylineChangeEdge", "EventStickOnPolylineUpdate",
        "EventBlockedByPolyline", "EventPolylineBlockingContact",
        "EventRopeSwingImpulse", "EventCollide", "EventQueryPhysShape", "EventInteractionQuery",
        "EventQueryGetBounceMultiplier", "EventCrushed", "EventQueryPhysicsData", "EventDetach", "EventTrail",
        "EventViewportVisibility",
        "EventShow", "EventQueryIsDead", "EventQueryIsCaught", "EventSuspendTweening", "EventHitSuccessful",
        "EventHitReceived", "EventForceOnActor", "EventForceTransfer", "EventAnimUpdated",
        "EventPhysicsUpdated",
        "EventPlayerActivationChanged", "EventPlayerIndexChange", "EventPlayerControllerIdChange",
        "EventPlayerModeChanged", "EventCheckpointReached", "EventRevertToLastCheckpoint", "EventResetAllState",
        "EventQueryCanStickOrCollide", "EventSetTarget", "EventSetTargetPos",
        "EventDead", "EventBouncedOnPolyline", "EventQueryBlocksHits", "EventQueryResetHitDelay",
        "EventChangeBehaviourQuery", "EventChangeExternBhvValidationQuery", "EventSetupBezier",
        "EventVirtualLinkBroadcast", "EventSkipSequence", "EventDisableCollision",
        "EventDisableDRCInteraction", "EventLockPlayers", "EventHidePlayers", "EventNoHit",
        "EventQueryCanZoomOnTarget", "EventForceStickOnEdge", "EventQueryWaterInfluence",
        "EventTimedSpawnerDataSet", "EventSpawn", "EventSpawnCommand",
        "EventQueryIsSprinting", "EventSetOriginalSender", "EventGetActorPlugInterface", "EventTapInteraction",
        "EventQueryPlayerInGameInfo", "EventTutoSuccess", "EventPlayFX", "EventQueryIsPlayingFX",
        "EventRegisterInCameraID", "EventCheckpointTriggerSequence",
        "EventQueryDRCInteractPosition", "EventPauseMenu", "EventStartDialog", "EventLockCameraRegister",
        "EventQueryBackgroundBoxResizeAllowed", "EventActivate", "EventConvertRoot", "GamePlayFXEvent",
        "EventStim", "EventStimNotify",
        "HitStim", "DRCStim", "WindStim", "SolidStim", "AnimFXEvent", "AnimAnimationEvent", "AnimGameplayEvent",
        "AnimPolylineEvent", "EventGetPolylineConstrainedPosition", "EventInstructionDialog",
        "EventInstructionDialogIsFinish", "EventBreakDialog", "EventQueryReadyForDialog", "EventAccelDialog",
        "EventEndDialog", "EventDRCTapped", "EventDRCSwiped", "EventDRCSwipeEnd", "EventDRCHold",
        "EventDRCReleased",
        "EventQueryAnchorTransform", "EventDRCInteract", "EventRequestDRCInteract", "EventGroupAction",
        "EventEnableShadow", "EventSequenceChangeState", "EventAddSoftCollForce", "EventCarryFluidRelease",
        "EventDigging", "EventDiggingGeneration",
        "EventDestroyRequest", "EventBreakableBreak", "EventBreakableQuery", "EventAddForceBone",
        "EventReleaseRope", "EventQueryRopeCut", "EventBindRope", "EventCutRope", "EventChangeClimbingPolyine",
        "EventLAN_GPE",
        "InputFrameData", "EventSetText", "EventCustomStateSetup", "EventCustomStateCheck", "UIElementDisplay",
        "GridFluidDensityResult", "GridFluidDensityRequest",
    };
    constexpr size_t kEngineEventCount = sizeof(kEngineEvents) / sizeof(kEngineEvents[0]);
    constexpr size_t kBeforeSound = 83; // up to EventDisablePadCursor

    TEST(RegisterEventClasses, TheFactoryHoldsTheEngineListInOrderWithTheSoundClassesAfterEntry83)
    {
        ASSERT_EQ(kEngineEventCount, 207u);
        ASSERT_STREQ(kEngineEvents[kBeforeSound - 1], "EventDisablePadCursor");
        GameInterface gameInterface;
        gameInterface.registerEventClasses();
        const ObjectFactory::ClassVector& classes = gameInterface.getEventFactory()->getClasses();
        ASSERT_GE(classes.size(), kEngineEventCount);
        // However many the sound step registers, they all stand between the two halves.
        const size_t soundCount = classes.size() - kEngineEventCount;
        for (size_t i = 0; i < kEngineEventCount; ++i)
        {
            const size_t at = i < kBeforeSound ? i : i + soundCount;
            EXPECT_STREQ(classes[at].className, kEngineEvents[i]) << "entry " << i + 1;
            EXPECT_EQ(classes[at].classCRC, StrToCRC(kEngineEvents[i])) << kEngineEvents[i];
            EXPECT_EQ(gameInterface.getEventFactory()->GetClassInfo(StrToCRC(kEngineEvents[i])), &classes[at]);
        }
    }

    TEST(RegisterEventClasses, OnlyTheTransformQueryNeedsSixteenByteAlignment)
    {
        GameInterface gameInterface;
        gameInterface.registerEventClasses();
        for (const ObjectFactory::ClassInfo& info : gameInterface.getEventFactory()->getClasses())
        {
            const bool wide = std::string(info.className) == "EventTransformQuery";
            EXPECT_EQ(info.alignment, wide ? 16u : 8u) << info.className;
            EXPECT_EQ(info.templateResultName, nullptr) << info.className;
        }
    }

    TEST(RegisterEventClasses, BasesAndManagerOnlyEventsAreNotInTheFactory)
    {
        GameInterface gameInterface;
        gameInterface.registerEventClasses();
        const ObjectFactory& factory = *gameInterface.getEventFactory();
        for (const char* name : {"EventBase", "AnimMarkerEvent", "EventTimeFactor", "EventAppRatingCallbacks",
                                  "EventUiMask", "EventMobileCallbacks", "EventMapRestart"})
            EXPECT_EQ(factory.GetClassInfo(StrToCRC(name)), nullptr) << name;
    }
}
