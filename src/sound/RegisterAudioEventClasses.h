#pragma once

namespace TYG
{
    class ObjectFactory;

    /// Enters the sound event classes into the given factory (the game interface's "Event"
    /// factory), in their fixed order.
    void registerAudioEventClasses(ObjectFactory& factory);
}
