#pragma once

// Forward declarations of the event base, the event manager and the event families.

namespace TYG
{
    class Event;
    class EventManager;
    class IEventListener;
    class MultiEvent;
    class sEventData;
}
