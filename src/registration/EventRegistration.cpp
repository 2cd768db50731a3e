#include "registration/EventRegistration.h"

#include "core/object/ObjectFactory.h"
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

    void registerEngineEvents(ObjectFactory& factory)
    {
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
    }
}
