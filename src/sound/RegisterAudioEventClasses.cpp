#include "sound/RegisterAudioEventClasses.h"

#include "core/object/ObjectFactory.h"

namespace TYG
{
    void registerAudioEventClasses(ObjectFactory&)
    {
    }
}
