#include "registration/GameInterface.h"

#include "events/Event.h"
#include "events/MultiEvent.h"
#include "events/EventTrigger.h"
#include "events/EventTriggerTag.h"
#include "events/EventQueryCanStickOrCollide.h"
#include "events/EventTeleport.h"
#include "events/EventFlip.h"
#include "events/EventTimeFactor.h"
#include "events/EventPause.h"
#include "events/EventQueryPosition.h"
#include "events/EventDestroySpawned.h"
#include "events/EventReset.h"
#include "events/EventDie.h"
#include "events/EventPlayAnim.h"
#include "events/EventChangeGfxMaskInfo.h"
#include "events/EventActivateReflections.h"
#include "events/EventChangeBankId.h"
#include "events/EventChangePatch.h"
#include "events/EventPolylineChanged.h"
#include "events/EventActivateCheckpoint.h"
#include "events/EventTeleportToCheckpoint.h"
#include "events/EventSequenceActorActivate.h"
#include "events/EventSequenceActivatePlayers.h"
#include "events/EventSequenceActorSaveZ.h"
#include "events/EventSequenceSpeedChange.h"
#include "events/EventSequenceEnableTrack.h"
#include "events/EventSequenceActorPrepare.h"
#include "events/EventSequenceActorReady.h"
#include "events/EventSetForeground.h"
#include "events/EventDisablePadCursor.h"
#include "events/EventAppRatingCallbacks.h"
#include "events/EventGhostOnLoaded.h"
#include "events/EventGhostOnSaving.h"
#include "events/EventGhostOnSaved.h"
#include "events/EventGhostTrigger.h"
#include "events/EventGhostHitTrigger.h"
#include "events/EventGhostOnRecordingFrame.h"
#include "events/EventGhostOnReadingFrame.h"
#include "events/EventUiMask.h"
#include "events/EventQueryBackgroundBoxResizeAllowed.h"
#include "events/EventMobileCallbacks.h"
#include "events/EventDRCHold.h"
#include "events/EventDRCSwiped.h"
#include "events/EventDRCReleased.h"
#include "events/EventDRCSwipeEnd.h"
#include "events/EventDisableDRCInteraction.h"
#include "events/EventTapInteraction.h"
#include "events/EventTutoSuccess.h"
#include "events/EventPlayerModeChanged.h"
#include "events/EventPlayerActivationChanged.h"
#include "events/EventPlayerIndexChange.h"
#include "events/EventQueryPlayerInGameInfo.h"
#include "events/EventCheckpointReached.h"
#include "events/EventMapRestart.h"
#include "events/EventLockPlayers.h"
#include "events/EventHidePlayers.h"
#include "events/EventNoHit.h"
#include "events/EventSequenceSetPlayerPos.h"
#include "events/EventSetTarget.h"
#include "events/EventDead.h"
#include "events/EventPlayFX.h"
#include "events/EventQueryIsPlayingFX.h"
#include "events/EventRegisterInCameraID.h"
#include "events/EventForceTransfer.h"
#include "events/EventAnimUpdated.h"
#include "events/EventPhysicsUpdated.h"
#include "events/EventBouncedOnPolyline.h"
#include "events/EventForceStickOnEdge.h"
#include "events/EventGetPolylineConstrainedPosition.h"
#include "events/EventQueryWaterInfluence.h"
#include "events/EventDisableCollision.h"
#include "events/EventQueryBlocksHits.h"
#include "events/EventQueryResetHitDelay.h"
#include "events/EventChangeBehaviourQuery.h"
#include "events/EventChangeExternBhvValidationQuery.h"
#include "events/EventQueryIsSprinting.h"
#include "events/EventVirtualLinkBroadcast.h"
#include "events/EventTimedSpawnerDataSet.h"
#include "events/EventSpawn.h"
#include "events/EventSpawnCommand.h"
#include "events/EventSequenceFade.h"
#include "events/EventWaitForActor.h"
#include "events/EventEndWait.h"
#include "events/EventSkipSequence.h"
#include "events/EventVideoCapture.h"
#include "events/EventSequenceChangeState.h"
#include "events/EventGoToMainMenu.h"
#include "events/EventPlayMovie.h"
#include "events/EventPauseMenu.h"
#include "events/EventMemorableMoment.h"
#include "events/EventLevelVisited.h"
#include "events/EventExitComicStrip.h"
#include "events/EventPadRumbleStart.h"
#include "events/EventPadRumbleStop.h"
#include "events/EventAddForce.h"
#include "events/EventSetSpeed.h"
#include "events/EventUnstick.h"
#include "events/EventStickDisable.h"
#include "events/EventAnimChanged.h"
#include "events/EventAnimMod.h"
#include "events/EventChangeSubstitutionTemplateAnim.h"
#include "events/EventTreeNodeActivationChange.h"
#include "events/EventEnableShadow.h"
#include "events/EventResetAfterFxAlpha.h"
#include "events/EventFluidModifier.h"
#include "events/EventRegisterCameraSubject.h"
#include "events/EventCameraShake.h"
#include "events/EventCameraIgnoreShake.h"
#include "events/EventViewport.h"
#include "events/EventSetFloatInput.h"
#include "events/EventSetUintInput.h"
#include "events/EventGeneric.h"
#include "events/EventTweeningFullReset.h"
#include "events/EventGroupAction.h"
#include "events/EventStim.h"
#include "events/HitStim.h"
#include "events/DRCStim.h"
#include "events/WindStim.h"
#include "events/SolidStim.h"
#include "events/EventStimNotify.h"
#include "events/EventActivate.h"
#include "events/EventDestroyRequest.h"
#include "events/EventConvertRoot.h"
#include "events/EventLoadMap.h"
#include "events/EventCheckpointTriggerSequence.h"
#include "events/EventLockCameraRegister.h"
#include "events/EventQueryDRCInteractPosition.h"
#include "events/EventSetText.h"
#include "events/UIElementDisplay.h"
#include "events/EventCustomStateSetup.h"
#include "events/EventCustomStateCheck.h"
#include "events/EventLAN_GPE.h"
#include "events/InputFrameData.h"
#include "events/EventAddSoftCollForce.h"
#include "events/EventCarryFluidRelease.h"
#include "events/EventDigging.h"
#include "events/EventDiggingGeneration.h"
#include "events/GridFluidDensityRequest.h"
#include "events/GridFluidDensityResult.h"
#include "events/EventBreakableBreak.h"
#include "events/EventBreakableQuery.h"
#include "events/EventAddForceBone.h"
#include "events/EventReleaseRope.h"
#include "events/EventQueryRopeCut.h"
#include "events/EventBindRope.h"
#include "events/EventCutRope.h"
#include "events/EventStickOnPolyline.h"
#include "events/EventStickOnPolylineChangeEdge.h"
#include "events/EventStickOnPolylineUpdate.h"
#include "events/EventHanging.h"
#include "events/EventHangUpdate.h"
#include "events/EventDetach.h"
#include "events/EventRopeSwingImpulse.h"
#include "events/EventBlockedByPolyline.h"
#include "events/EventPolylineBlockingContact.h"
#include "events/EventQueryPhysicsData.h"
#include "events/EventQueryPhysShape.h"
#include "events/EventForceOnActor.h"
#include "events/EventCollide.h"
#include "events/EventCrushed.h"
#include "events/EventQueryIsDead.h"
#include "events/EventShow.h"
#include "events/EventViewportVisibility.h"
#include "events/GamePlayFXEvent.h"
#include "events/EventTrail.h"
#include "events/EventHitSuccessful.h"
#include "events/EventHitReceived.h"
#include "events/EventInteractionQuery.h"
#include "events/EventQueryAnchorTransform.h"
#include "events/EventStartDialog.h"
#include "events/EventInstructionDialog.h"
#include "events/EventInstructionDialogIsFinish.h"
#include "events/EventBreakDialog.h"
#include "events/EventEndDialog.h"
#include "events/EventQueryReadyForDialog.h"
#include "events/EventAccelDialog.h"
#include "events/EventDRCInteract.h"
#include "events/EventDRCTapped.h"
#include "events/EventRequestDRCInteract.h"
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

    void GameInterface::registerEventClasses()
    {
        ObjectFactory& factory = *getEventFactory();
        // Base and events in data.
        registerEvent<Event>(factory);
        registerEvent<MultiEvent>(factory);

        // Triggers, actor state, animation, sequences, application, ghosts and UI.
        registerEvent<EventTrigger>(factory);
        registerEvent<EventTriggerTag>(factory);
        registerEvent<EventQueryCanStickOrCollide>(factory);
        registerEvent<EventTeleport>(factory);
        registerEvent<EventFlip>(factory);
        registerEvent<EventTimeFactor>(factory);
        registerEvent<EventPause>(factory);
        registerEvent<EventQueryPosition>(factory);
        registerEvent<EventDestroySpawned>(factory);
        registerEvent<EventReset>(factory);
        registerEvent<EventDie>(factory);
        registerEvent<EventPlayAnim>(factory);
        registerEvent<EventChangeGfxMaskInfo>(factory);
        registerEvent<EventActivateReflections>(factory);
        registerEvent<EventChangeBankId>(factory);
        registerEvent<EventChangePatch>(factory);
        registerEvent<EventPolylineChanged>(factory);
        registerEvent<EventActivateCheckpoint>(factory);
        registerEvent<EventTeleportToCheckpoint>(factory);
        registerEvent<EventSequenceActorActivate>(factory);
        registerEvent<EventSequenceActivatePlayers>(factory);
        registerEvent<EventSequenceActorSaveZ>(factory);
        registerEvent<EventSequenceSpeedChange>(factory);
        registerEvent<EventSequenceEnableTrack>(factory);
        registerEvent<EventSequenceActorPrepare>(factory);
        registerEvent<EventSequenceActorReady>(factory);
        registerEvent<EventSetForeground>(factory);
        registerEvent<EventDisablePadCursor>(factory);
        registerEvent<EventAppRatingCallbacks>(factory);
        registerEvent<EventGhostOnLoaded>(factory);
        registerEvent<EventGhostOnSaving>(factory);
        registerEvent<EventGhostOnSaved>(factory);
        registerEvent<EventGhostTrigger>(factory);
        registerEvent<EventGhostHitTrigger>(factory);
        registerEvent<EventGhostOnRecordingFrame>(factory);
        registerEvent<EventGhostOnReadingFrame>(factory);
        registerEvent<EventUiMask>(factory);
        registerEvent<EventQueryBackgroundBoxResizeAllowed>(factory);
        registerEvent<EventMobileCallbacks>(factory);

        // Touch, players, FX and camera.
        registerEvent<EventDRCHold>(factory);
        registerEvent<EventDRCSwiped>(factory);
        registerEvent<EventDRCReleased>(factory);
        registerEvent<EventDRCSwipeEnd>(factory);
        registerEvent<EventDisableDRCInteraction>(factory);
        registerEvent<EventTapInteraction>(factory);
        registerEvent<EventTutoSuccess>(factory);
        registerEvent<EventPlayerModeChanged>(factory);
        registerEvent<EventPlayerActivationChanged>(factory);
        registerEvent<EventPlayerIndexChange>(factory);
        registerEvent<EventQueryPlayerInGameInfo>(factory);
        registerEvent<EventCheckpointReached>(factory);
        registerEvent<EventMapRestart>(factory);
        registerEvent<EventLockPlayers>(factory);
        registerEvent<EventHidePlayers>(factory);
        registerEvent<EventNoHit>(factory);
        registerEvent<EventSequenceSetPlayerPos>(factory);
        registerEvent<EventSetTarget>(factory);
        registerEvent<EventDead>(factory);
        registerEvent<EventPlayFX>(factory);
        registerEvent<EventQueryIsPlayingFX>(factory);
        registerEvent<EventRegisterInCameraID>(factory);

        // Physics, polylines, hits, AI and spawners.
        registerEvent<EventForceTransfer>(factory);
        registerEvent<EventAnimUpdated>(factory);
        registerEvent<EventPhysicsUpdated>(factory);
        registerEvent<EventBouncedOnPolyline>(factory);
        registerEvent<EventForceStickOnEdge>(factory);
        registerEvent<EventGetPolylineConstrainedPosition>(factory);
        registerEvent<EventQueryWaterInfluence>(factory);
        registerEvent<EventDisableCollision>(factory);
        registerEvent<EventQueryBlocksHits>(factory);
        registerEvent<EventQueryResetHitDelay>(factory);
        registerEvent<EventChangeBehaviourQuery>(factory);
        registerEvent<EventChangeExternBhvValidationQuery>(factory);
        registerEvent<EventQueryIsSprinting>(factory);
        registerEvent<EventVirtualLinkBroadcast>(factory);
        registerEvent<EventTimedSpawnerDataSet>(factory);
        registerEvent<EventSpawn>(factory);
        registerEvent<EventSpawnCommand>(factory);

        // Sequence, pause and game flow.
        registerEvent<EventSequenceFade>(factory);
        registerEvent<EventWaitForActor>(factory);
        registerEvent<EventEndWait>(factory);
        registerEvent<EventSkipSequence>(factory);
        registerEvent<EventVideoCapture>(factory);
        registerEvent<EventSequenceChangeState>(factory);
        registerEvent<EventGoToMainMenu>(factory);
        registerEvent<EventPlayMovie>(factory);
        registerEvent<EventPauseMenu>(factory);
        registerEvent<EventMemorableMoment>(factory);
        registerEvent<EventLevelVisited>(factory);
        registerEvent<EventExitComicStrip>(factory);
        registerEvent<EventPadRumbleStart>(factory);
        registerEvent<EventPadRumbleStop>(factory);

        // Movement, animation and rendering.
        registerEvent<EventAddForce>(factory);
        registerEvent<EventSetSpeed>(factory);
        registerEvent<EventUnstick>(factory);
        registerEvent<EventStickDisable>(factory);
        registerEvent<EventAnimChanged>(factory);
        registerEvent<EventAnimMod>(factory);
        registerEvent<EventChangeSubstitutionTemplateAnim>(factory);
        registerEvent<EventTreeNodeActivationChange>(factory);
        registerEvent<EventEnableShadow>(factory);
        registerEvent<EventResetAfterFxAlpha>(factory);
        registerEvent<EventFluidModifier>(factory);

        // Camera, input, tweens and the generic signal.
        registerEvent<EventRegisterCameraSubject>(factory);
        registerEvent<EventCameraShake>(factory);
        registerEvent<EventCameraIgnoreShake>(factory);
        registerEvent<EventViewport>(factory);
        registerEvent<EventSetFloatInput>(factory);
        registerEvent<EventSetUintInput>(factory);
        registerEvent<EventGeneric>(factory);
        registerEvent<EventTweeningFullReset>(factory);
        registerEvent<EventGroupAction>(factory);

        // Stims, activation, maps, texts, component states, input frames, fluids, digging, breakables and ropes.
        registerEvent<EventStim>(factory);
        registerEvent<HitStim>(factory);
        registerEvent<DRCStim>(factory);
        registerEvent<WindStim>(factory);
        registerEvent<SolidStim>(factory);
        registerEvent<EventStimNotify>(factory);
        registerEvent<EventActivate>(factory);
        registerEvent<EventDestroyRequest>(factory);
        registerEvent<EventConvertRoot>(factory);
        registerEvent<EventLoadMap>(factory);
        registerEvent<EventCheckpointTriggerSequence>(factory);
        registerEvent<EventLockCameraRegister>(factory);
        registerEvent<EventQueryDRCInteractPosition>(factory);
        registerEvent<EventSetText>(factory);
        registerEvent<UIElementDisplay>(factory);
        registerEvent<EventCustomStateSetup>(factory);
        registerEvent<EventCustomStateCheck>(factory);
        registerEvent<EventLAN_GPE>(factory);
        registerEvent<InputFrameData>(factory);
        registerEvent<EventAddSoftCollForce>(factory);
        registerEvent<EventCarryFluidRelease>(factory);
        registerEvent<EventDigging>(factory);
        registerEvent<EventDiggingGeneration>(factory);
        registerEvent<GridFluidDensityRequest>(factory);
        registerEvent<GridFluidDensityResult>(factory);
        registerEvent<EventBreakableBreak>(factory);
        registerEvent<EventBreakableQuery>(factory);
        registerEvent<EventAddForceBone>(factory);
        registerEvent<EventReleaseRope>(factory);
        registerEvent<EventQueryRopeCut>(factory);
        registerEvent<EventBindRope>(factory);
        registerEvent<EventCutRope>(factory);

        // Polyline contacts, physics queries, display, FX, hits, dialogs and touch interaction.
        registerEvent<EventStickOnPolyline>(factory);
        registerEvent<EventStickOnPolylineChangeEdge>(factory);
        registerEvent<EventStickOnPolylineUpdate>(factory);
        registerEvent<EventHanging>(factory);
        registerEvent<EventHangUpdate>(factory);
        registerEvent<EventDetach>(factory);
        registerEvent<EventRopeSwingImpulse>(factory);
        registerEvent<EventBlockedByPolyline>(factory);
        registerEvent<EventPolylineBlockingContact>(factory);
        registerEvent<EventQueryPhysicsData>(factory);
        registerEvent<EventQueryPhysShape>(factory);
        registerEvent<EventForceOnActor>(factory);
        registerEvent<EventCollide>(factory);
        registerEvent<EventCrushed>(factory);
        registerEvent<EventShow>(factory);
        registerEvent<EventQueryIsDead>(factory);
        registerEvent<EventViewportVisibility>(factory);
        registerEvent<GamePlayFXEvent>(factory);
        registerEvent<EventTrail>(factory);
        registerEvent<EventHitSuccessful>(factory);
        registerEvent<EventHitReceived>(factory);
        registerEvent<EventInteractionQuery>(factory);
        registerEvent<EventQueryAnchorTransform>(factory);
        registerEvent<EventStartDialog>(factory);
        registerEvent<EventInstructionDialog>(factory);
        registerEvent<EventInstructionDialogIsFinish>(factory);
        registerEvent<EventBreakDialog>(factory);
        registerEvent<EventEndDialog>(factory);
        registerEvent<EventQueryReadyForDialog>(factory);
        registerEvent<EventAccelDialog>(factory);
        registerEvent<EventDRCInteract>(factory);
        registerEvent<EventDRCTapped>(factory);
        registerEvent<EventRequestDRCInteract>(factory);
        registerAudioEventClasses(factory);
    }
}
