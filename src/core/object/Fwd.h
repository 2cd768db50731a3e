#pragma once

// Forward declarations of object handles and of the world types they name.

namespace TYG
{
    /// Defined by the world; the id server only stores and returns pointers to it.
    class BaseObject;
    class Actor;

    class ObjectRef;
    class ActorRef;
    class IdServer;
    class ObjectRefLinkTable;
    class LinkManager;

    // Run-time typed objects and their factories.
    class IRTTIObject;
    class ObjectFactory;
}
