#pragma once

namespace TYG
{
    class ObjectFactory;

    /// Enters every engine event class in the given factory (the game interface's "Event"
    /// factory): creator, placement creator, class id, size and alignment of each class.
    /// Each event family adds one RegisterObject line per class to the definition.
    void registerEngineEvents(ObjectFactory& factory);
}
