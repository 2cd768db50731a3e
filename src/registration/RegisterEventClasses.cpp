#include "registration/GameInterface.h"

#include "animation/AnimAnimationEvent.h"
#include "animation/AnimFXEvent.h"
#include "animation/AnimGameplayEvent.h"
#include "animation/AnimPolylineEvent.h"
#include "events/DRCStim.h"
#include "events/Event.h"
#include "events/EventAccelDialog.h"
#include "events/EventActivate.h"
#include "events/EventActivateCheckpoint.h"
#include "events/EventActivateReflections.h"
#include "events/EventAddForce.h"
#include "events/EventAddForceBone.h"
#include "events/EventAddSoftCollForce.h"
#include "events/EventAnimChanged.h"
#include "events/EventAnimMod.h"
#include "events/EventAnimUpdated.h"
#include "events/EventBindRope.h"
#include "events/EventBlockedByPolyline.h"
#include "events/EventBouncedOnPolyline.h"
#include "events/EventBreakDialog.h"
#include "events/EventBreakableBreak.h"
#include "events/EventBreakableQuery.h"
#include "events/EventCameraIgnoreShake.h"
#include "events/EventCameraShake.h"
#include "events/EventCarryFluidRelease.h"
#include "events/EventChangeBankId.h"
#include "events/EventChangeBehaviourQuery.h"
#include "events/EventChangeClimbingPolyine.h"
#include "events/EventChangeExternBhvValidationQuery.h"
#include "events/EventChangeGfxMaskInfo.h"
#include "events/EventChangePatch.h"
#include "events/EventChangeSubstitutionTemplateAnim.h"
#include "events/EventCheckpointReached.h"
#include "events/EventCheckpointTriggerSequence.h"
#include "events/EventCollide.h"
#include "events/EventControllerPlugin.h"
#include "events/EventConvertRoot.h"
#include "events/EventCreditsDone.h"
#include "events/EventCreditsStart.h"
#include "events/EventCrossPromotion.h"
#include "events/EventCrushed.h"
#include "events/EventCustomStateCheck.h"
#include "events/EventCustomStateSetup.h"
#include "events/EventCutRope.h"
#include "events/EventDRCHold.h"
#include "events/EventDRCInteract.h"
#include "events/EventDRCReleased.h"
#include "events/EventDRCSwipeEnd.h"
#include "events/EventDRCSwiped.h"
#include "events/EventDRCTapped.h"
#include "events/EventDead.h"
#include "events/EventDestroyRequest.h"
#include "events/EventDestroySpawned.h"
#include "events/EventDetach.h"
#include "events/EventDie.h"
#include "events/EventDigging.h"
#include "events/EventDiggingGeneration.h"
#include "events/EventDisableCollision.h"
#include "events/EventDisableDRCInteraction.h"
#include "events/EventDisablePadCursor.h"
#include "events/EventEnableShadow.h"
#include "events/EventEndDialog.h"
#include "events/EventEndWait.h"
#include "events/EventEnterComicStrip.h"
#include "events/EventExitComicStrip.h"
#include "events/EventFlip.h"
#include "events/EventFluidCollisionPolylineChanged.h"
#include "events/EventFluidModifier.h"
#include "events/EventForceOnActor.h"
#include "events/EventForceStickOnEdge.h"
#include "events/EventForceTransfer.h"
#include "events/EventGameProgression.h"
#include "events/EventGeneric.h"
#include "events/EventGetActorPlugInterface.h"
#include "events/EventGetPolylineConstrainedPosition.h"
#include "events/EventGhostHitTrigger.h"
#include "events/EventGhostOnLoaded.h"
#include "events/EventGhostOnReadingFrame.h"
#include "events/EventGhostOnRecordingFrame.h"
#include "events/EventGhostOnSaved.h"
#include "events/EventGhostOnSaving.h"
#include "events/EventGhostTrigger.h"
#include "events/EventGoToMainMenu.h"
#include "events/EventGroupAction.h"
#include "events/EventHangUpdate.h"
#include "events/EventHanging.h"
#include "events/EventHidePlayers.h"
#include "events/EventHitReceived.h"
#include "events/EventHitSuccessful.h"
#include "events/EventInstructionDialog.h"
#include "events/EventInstructionDialogIsFinish.h"
#include "events/EventInteractionQuery.h"
#include "events/EventLAN_GPE.h"
#include "events/EventLevelVisited.h"
#include "events/EventLoadMap.h"
#include "events/EventLockCameraRegister.h"
#include "events/EventLockPlayers.h"
#include "events/EventMemorableMoment.h"
#include "events/EventNoHit.h"
#include "events/EventPadRumbleStart.h"
#include "events/EventPadRumbleStop.h"
#include "events/EventPause.h"
#include "events/EventPauseMenu.h"
#include "events/EventPhysicsUpdated.h"
#include "events/EventPlayAnim.h"
#include "events/EventPlayFX.h"
#include "events/EventPlayMovie.h"
#include "events/EventPlayerActivationChanged.h"
#include "events/EventPlayerControllerIdChange.h"
#include "events/EventPlayerIndexChange.h"
#include "events/EventPlayerModeChanged.h"
#include "events/EventPlayerSession.h"
#include "events/EventPolylineBlockingContact.h"
#include "events/EventPolylineChanged.h"
#include "events/EventPromotionPopUp.h"
#include "events/EventQueryAnchorTransform.h"
#include "events/EventQueryBackgroundBoxResizeAllowed.h"
#include "events/EventQueryBlocksHits.h"
#include "events/EventQueryCanStickOrCollide.h"
#include "events/EventQueryCanZoomOnTarget.h"
#include "events/EventQueryDRCInteractPosition.h"
#include "events/EventQueryGetBounceMultiplier.h"
#include "events/EventQueryIsCaught.h"
#include "events/EventQueryIsDead.h"
#include "events/EventQueryIsPlayingFX.h"
#include "events/EventQueryIsSprinting.h"
#include "events/EventQueryPhysShape.h"
#include "events/EventQueryPhysicsData.h"
#include "events/EventQueryPlayerInGameInfo.h"
#include "events/EventQueryPosition.h"
#include "events/EventQueryReadyForDialog.h"
#include "events/EventQueryResetHitDelay.h"
#include "events/EventQueryRopeCut.h"
#include "events/EventQueryWaterInfluence.h"
#include "events/EventRatingPopUp.h"
#include "events/EventRegisterCameraSubject.h"
#include "events/EventRegisterInCameraID.h"
#include "events/EventReleaseRope.h"
#include "events/EventRequestDRCInteract.h"
#include "events/EventReset.h"
#include "events/EventResetAfterFxAlpha.h"
#include "events/EventResetAllState.h"
#include "events/EventRevertToLastCheckpoint.h"
#include "events/EventRopeSwingImpulse.h"
#include "events/EventSequenceActivatePlayers.h"
#include "events/EventSequenceActorActivate.h"
#include "events/EventSequenceActorPrepare.h"
#include "events/EventSequenceActorReady.h"
#include "events/EventSequenceActorSaveZ.h"
#include "events/EventSequenceChangeState.h"
#include "events/EventSequenceControl.h"
#include "events/EventSequenceEnableTrack.h"
#include "events/EventSequenceFade.h"
#include "events/EventSequenceSetPlayerPos.h"
#include "events/EventSequenceSpeedChange.h"
#include "events/EventSetFloatInput.h"
#include "events/EventSetForeground.h"
#include "events/EventSetOriginalSender.h"
#include "events/EventSetSpeed.h"
#include "events/EventSetTarget.h"
#include "events/EventSetTargetPos.h"
#include "events/EventSetText.h"
#include "events/EventSetUintInput.h"
#include "events/EventSetupBezier.h"
#include "events/EventShare.h"
#include "events/EventShow.h"
#include "events/EventSkipSequence.h"
#include "events/EventSocial.h"
#include "events/EventSpawn.h"
#include "events/EventSpawnCommand.h"
#include "events/EventStartDialog.h"
#include "events/EventStartSession.h"
#include "events/EventStickDisable.h"
#include "events/EventStickOnPolyline.h"
#include "events/EventStickOnPolylineChangeEdge.h"
#include "events/EventStickOnPolylineUpdate.h"
#include "events/EventStim.h"
#include "events/EventStimNotify.h"
#include "events/EventStopSession.h"
#include "events/EventSuspendTweening.h"
#include "events/EventTapInteraction.h"
#include "events/EventTeleport.h"
#include "events/EventTeleportToCheckpoint.h"
#include "events/EventTimedSpawnerDataSet.h"
#include "events/EventTrail.h"
#include "events/EventTransformQuery.h"
#include "events/EventTreeNodeActivationChange.h"
#include "events/EventTrigger.h"
#include "events/EventTriggerTag.h"
#include "events/EventTutoSuccess.h"
#include "events/EventTweeningFullReset.h"
#include "events/EventUndelaySpawn.h"
#include "events/EventUnstick.h"
#include "events/EventVideoCapture.h"
#include "events/EventViewport.h"
#include "events/EventViewportVisibility.h"
#include "events/EventVirtualLinkBroadcast.h"
#include "events/EventWaitForActor.h"
#include "events/GamePlayFXEvent.h"
#include "events/GridFluidDensityRequest.h"
#include "events/GridFluidDensityResult.h"
#include "events/HitStim.h"
#include "events/InputFrameData.h"
#include "events/MultiEvent.h"
#include "events/SolidStim.h"
#include "events/UIElementDisplay.h"
#include "events/WindStim.h"
#include "sound/RegisterAudioEventClasses.h"

namespace TYG
{
    namespace
    {
        template <class T>
        void registerEvent(ObjectFactory& factory)
        {
            factory.RegisterObject<T>(T::GetClassCRCStatic());
        }
    }

    // One straight run in a fixed order, which decides each record's index (listed ten to a
    // block). Classes that only travel through the event manager (time factors, application
    // call-backs, UI masks, map restarts) are deliberately left out: nothing creates them from
    // data or listens for them on an actor.
    void GameInterface::registerEventClasses()
    {
        ObjectFactory& factory = *getEventFactory();

        registerEvent<Event>(factory);
        registerEvent<MultiEvent>(factory);
        registerEvent<EventTeleport>(factory);
        registerEvent<EventTrigger>(factory);
        registerEvent<EventTriggerTag>(factory);
        registerEvent<EventFlip>(factory);
        registerEvent<EventReset>(factory);
        registerEvent<EventChangeGfxMaskInfo>(factory);
        registerEvent<EventPlayAnim>(factory);
        registerEvent<EventActivateReflections>(factory);

        registerEvent<EventChangeBankId>(factory);
        registerEvent<EventChangePatch>(factory);
        registerEvent<EventPolylineChanged>(factory);
        registerEvent<EventActivateCheckpoint>(factory);
        registerEvent<EventTeleportToCheckpoint>(factory);
        registerEvent<EventLoadMap>(factory);
        registerEvent<EventSequenceControl>(factory);
        registerEvent<EventSequenceActorPrepare>(factory);
        registerEvent<EventSequenceActorSaveZ>(factory);
        registerEvent<EventSequenceSetPlayerPos>(factory);

        registerEvent<EventSequenceSpeedChange>(factory);
        registerEvent<EventSequenceActivatePlayers>(factory);
        registerEvent<EventSequenceActorActivate>(factory);
        registerEvent<EventSequenceActorReady>(factory);
        registerEvent<EventSequenceEnableTrack>(factory);
        registerEvent<EventSequenceFade>(factory);
        registerEvent<EventWaitForActor>(factory);
        registerEvent<EventEndWait>(factory);
        registerEvent<EventVideoCapture>(factory);
        registerEvent<EventDestroySpawned>(factory);

        registerEvent<EventPause>(factory);
        registerEvent<EventAddForce>(factory);
        registerEvent<EventSetSpeed>(factory);
        registerEvent<EventUnstick>(factory);
        registerEvent<EventStickDisable>(factory);
        registerEvent<EventAnimChanged>(factory);
        registerEvent<EventDie>(factory);
        registerEvent<EventRegisterCameraSubject>(factory);
        registerEvent<EventCameraShake>(factory);
        registerEvent<EventCameraIgnoreShake>(factory);

        registerEvent<EventPadRumbleStart>(factory);
        registerEvent<EventPadRumbleStop>(factory);
        registerEvent<EventSetFloatInput>(factory);
        registerEvent<EventSetUintInput>(factory);
        registerEvent<EventGeneric>(factory);
        registerEvent<EventUndelaySpawn>(factory);
        registerEvent<EventFluidCollisionPolylineChanged>(factory);
        registerEvent<EventAnimMod>(factory);
        registerEvent<EventTweeningFullReset>(factory);
        registerEvent<EventResetAfterFxAlpha>(factory);

        registerEvent<EventGoToMainMenu>(factory);
        registerEvent<EventPlayMovie>(factory);
        registerEvent<EventGhostOnLoaded>(factory);
        registerEvent<EventGhostOnSaving>(factory);
        registerEvent<EventGhostOnSaved>(factory);
        registerEvent<EventGhostTrigger>(factory);
        registerEvent<EventGhostHitTrigger>(factory);
        registerEvent<EventGhostOnRecordingFrame>(factory);
        registerEvent<EventGhostOnReadingFrame>(factory);
        registerEvent<EventTransformQuery>(factory);

        registerEvent<EventQueryPosition>(factory);
        registerEvent<EventFluidModifier>(factory);
        registerEvent<EventPlayerSession>(factory);
        registerEvent<EventGameProgression>(factory);
        registerEvent<EventViewport>(factory);
        registerEvent<EventTreeNodeActivationChange>(factory);
        registerEvent<EventMemorableMoment>(factory);
        registerEvent<EventChangeSubstitutionTemplateAnim>(factory);
        registerEvent<EventCreditsStart>(factory);
        registerEvent<EventCreditsDone>(factory);

        registerEvent<EventLevelVisited>(factory);
        registerEvent<EventStartSession>(factory);
        registerEvent<EventStopSession>(factory);
        registerEvent<EventEnterComicStrip>(factory);
        registerEvent<EventExitComicStrip>(factory);
        registerEvent<EventSocial>(factory);
        registerEvent<EventShare>(factory);
        registerEvent<EventControllerPlugin>(factory);
        registerEvent<EventPromotionPopUp>(factory);
        registerEvent<EventCrossPromotion>(factory);

        registerEvent<EventSetForeground>(factory);
        registerEvent<EventRatingPopUp>(factory);
        registerEvent<EventDisablePadCursor>(factory);
        // The sound classes stand between the application events and the physics ones.
        registerAudioEventClasses(factory);
        registerEvent<EventHanging>(factory);
        registerEvent<EventHangUpdate>(factory);
        registerEvent<EventStickOnPolyline>(factory);
        registerEvent<EventStickOnPolylineChangeEdge>(factory);
        registerEvent<EventStickOnPolylineUpdate>(factory);
        registerEvent<EventBlockedByPolyline>(factory);
        registerEvent<EventPolylineBlockingContact>(factory);

        registerEvent<EventRopeSwingImpulse>(factory);
        registerEvent<EventCollide>(factory);
        registerEvent<EventQueryPhysShape>(factory);
        registerEvent<EventInteractionQuery>(factory);
        registerEvent<EventQueryGetBounceMultiplier>(factory);
        registerEvent<EventCrushed>(factory);
        registerEvent<EventQueryPhysicsData>(factory);
        registerEvent<EventDetach>(factory);
        registerEvent<EventTrail>(factory);
        registerEvent<EventViewportVisibility>(factory);

        registerEvent<EventShow>(factory);
        registerEvent<EventQueryIsDead>(factory);
        registerEvent<EventQueryIsCaught>(factory);
        registerEvent<EventSuspendTweening>(factory);
        registerEvent<EventHitSuccessful>(factory);
        registerEvent<EventHitReceived>(factory);
        registerEvent<EventForceOnActor>(factory);
        registerEvent<EventForceTransfer>(factory);
        registerEvent<EventAnimUpdated>(factory);
        registerEvent<EventPhysicsUpdated>(factory);

        registerEvent<EventPlayerActivationChanged>(factory);
        registerEvent<EventPlayerIndexChange>(factory);
        registerEvent<EventPlayerControllerIdChange>(factory);
        registerEvent<EventPlayerModeChanged>(factory);
        registerEvent<EventCheckpointReached>(factory);
        registerEvent<EventRevertToLastCheckpoint>(factory);
        registerEvent<EventResetAllState>(factory);
        registerEvent<EventQueryCanStickOrCollide>(factory);
        registerEvent<EventSetTarget>(factory);
        registerEvent<EventSetTargetPos>(factory);

        registerEvent<EventDead>(factory);
        registerEvent<EventBouncedOnPolyline>(factory);
        registerEvent<EventQueryBlocksHits>(factory);
        registerEvent<EventQueryResetHitDelay>(factory);
        registerEvent<EventChangeBehaviourQuery>(factory);
        registerEvent<EventChangeExternBhvValidationQuery>(factory);
        registerEvent<EventSetupBezier>(factory);
        registerEvent<EventVirtualLinkBroadcast>(factory);
        registerEvent<EventSkipSequence>(factory);
        registerEvent<EventDisableCollision>(factory);

        registerEvent<EventDisableDRCInteraction>(factory);
        registerEvent<EventLockPlayers>(factory);
        registerEvent<EventHidePlayers>(factory);
        registerEvent<EventNoHit>(factory);
        registerEvent<EventQueryCanZoomOnTarget>(factory);
        registerEvent<EventForceStickOnEdge>(factory);
        registerEvent<EventQueryWaterInfluence>(factory);
        registerEvent<EventTimedSpawnerDataSet>(factory);
        registerEvent<EventSpawn>(factory);
        registerEvent<EventSpawnCommand>(factory);

        registerEvent<EventQueryIsSprinting>(factory);
        registerEvent<EventSetOriginalSender>(factory);
        registerEvent<EventGetActorPlugInterface>(factory);
        registerEvent<EventTapInteraction>(factory);
        registerEvent<EventQueryPlayerInGameInfo>(factory);
        registerEvent<EventTutoSuccess>(factory);
        registerEvent<EventPlayFX>(factory);
        registerEvent<EventQueryIsPlayingFX>(factory);
        registerEvent<EventRegisterInCameraID>(factory);
        registerEvent<EventCheckpointTriggerSequence>(factory);

        registerEvent<EventQueryDRCInteractPosition>(factory);
        registerEvent<EventPauseMenu>(factory);
        registerEvent<EventStartDialog>(factory);
        registerEvent<EventLockCameraRegister>(factory);
        registerEvent<EventQueryBackgroundBoxResizeAllowed>(factory);
        registerEvent<EventActivate>(factory);
        registerEvent<EventConvertRoot>(factory);
        registerEvent<GamePlayFXEvent>(factory);
        registerEvent<EventStim>(factory);
        registerEvent<EventStimNotify>(factory);

        registerEvent<HitStim>(factory);
        registerEvent<DRCStim>(factory);
        registerEvent<WindStim>(factory);
        registerEvent<SolidStim>(factory);
        registerEvent<AnimFXEvent>(factory);
        registerEvent<AnimAnimationEvent>(factory);
        registerEvent<AnimGameplayEvent>(factory);
        registerEvent<AnimPolylineEvent>(factory);
        registerEvent<EventGetPolylineConstrainedPosition>(factory);
        registerEvent<EventInstructionDialog>(factory);

        registerEvent<EventInstructionDialogIsFinish>(factory);
        registerEvent<EventBreakDialog>(factory);
        registerEvent<EventQueryReadyForDialog>(factory);
        registerEvent<EventAccelDialog>(factory);
        registerEvent<EventEndDialog>(factory);
        registerEvent<EventDRCTapped>(factory);
        registerEvent<EventDRCSwiped>(factory);
        registerEvent<EventDRCSwipeEnd>(factory);
        registerEvent<EventDRCHold>(factory);
        registerEvent<EventDRCReleased>(factory);

        registerEvent<EventQueryAnchorTransform>(factory);
        registerEvent<EventDRCInteract>(factory);
        registerEvent<EventRequestDRCInteract>(factory);
        registerEvent<EventGroupAction>(factory);
        registerEvent<EventEnableShadow>(factory);
        registerEvent<EventSequenceChangeState>(factory);
        registerEvent<EventAddSoftCollForce>(factory);
        registerEvent<EventCarryFluidRelease>(factory);
        registerEvent<EventDigging>(factory);
        registerEvent<EventDiggingGeneration>(factory);

        registerEvent<EventDestroyRequest>(factory);
        registerEvent<EventBreakableBreak>(factory);
        registerEvent<EventBreakableQuery>(factory);
        registerEvent<EventAddForceBone>(factory);
        registerEvent<EventReleaseRope>(factory);
        registerEvent<EventQueryRopeCut>(factory);
        registerEvent<EventBindRope>(factory);
        registerEvent<EventCutRope>(factory);
        registerEvent<EventChangeClimbingPolyine>(factory);
        registerEvent<EventLAN_GPE>(factory);

        registerEvent<InputFrameData>(factory);
        registerEvent<EventSetText>(factory);
        registerEvent<EventCustomStateSetup>(factory);
        registerEvent<EventCustomStateCheck>(factory);
        registerEvent<UIElementDisplay>(factory);
        registerEvent<GridFluidDensityResult>(factory);
        registerEvent<GridFluidDensityRequest>(factory);
    }
}
