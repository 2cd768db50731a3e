#include "sound/RegisterAudioEventClasses.h"

#include "core/object/ObjectFactory.h"
#include "sound/EventHeadphonesPlugged.h"
#include "sound/EventHeadphonesUnplugged.h"
#include "sound/EventLoadWwiseBank.h"
#include "sound/EventMusicCustomCue.h"
#include "sound/EventPlayWwiseEvent.h"
#include "sound/EventResetWwiseAuxBusEffect.h"
#include "sound/EventSetWwiseAuxBusEffect.h"
#include "sound/EventSetWwiseState.h"
#include "sound/EventSetWwiseSwitch.h"
#include "sound/EventUnloadWwiseBank.h"
#include "sound/SendMetronomedEvent.h"

namespace TYG
{
    void registerAudioEventClasses(ObjectFactory& factory)
    {
        factory.RegisterObject<EventLoadWwiseBank>(EventLoadWwiseBank::GetClassCRCStatic());
        factory.RegisterObject<EventUnloadWwiseBank>(EventUnloadWwiseBank::GetClassCRCStatic());
        factory.RegisterObject<EventSetWwiseState>(EventSetWwiseState::GetClassCRCStatic());
        factory.RegisterObject<EventSetWwiseSwitch>(EventSetWwiseSwitch::GetClassCRCStatic());
        factory.RegisterObject<EventPlayWwiseEvent>(EventPlayWwiseEvent::GetClassCRCStatic());
        factory.RegisterObject<SendMetronomedEvent>(SendMetronomedEvent::GetClassCRCStatic());
        factory.RegisterObject<EventSetWwiseAuxBusEffect>(EventSetWwiseAuxBusEffect::GetClassCRCStatic());
        factory.RegisterObject<EventResetWwiseAuxBusEffect>(EventResetWwiseAuxBusEffect::GetClassCRCStatic());
        factory.RegisterObject<EventMusicCustomCue>(EventMusicCustomCue::GetClassCRCStatic());
        factory.RegisterObject<EventHeadphonesPlugged>(EventHeadphonesPlugged::GetClassCRCStatic());
        factory.RegisterObject<EventHeadphonesUnplugged>(EventHeadphonesUnplugged::GetClassCRCStatic());
    }
}
