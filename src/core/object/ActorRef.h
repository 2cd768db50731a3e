#pragma once

#include "core/object/ObjectRef.h"

namespace TYG
{
    /// An ObjectRef that the holder knows to name an actor.
    class ActorRef : public ObjectRef
    {
    public:
        ActorRef() = default;
        explicit ActorRef(uint32_t value) : ObjectRef(value) {}
        /// Fills the cached pointer with the object the reference resolves to now.
        ActorRef(const ObjectRef& ref) : ObjectRef(ref.getValue(), ref.getObject()) {}
        ActorRef(const ActorRef&) = default;

        ActorRef& operator=(const ActorRef&) = default;
        ActorRef& operator=(const ObjectRef& ref)
        {
            ObjectRef::operator=(ref);
            return *this;
        }

        /// The caller trusts the object to be an actor. A template so that this layer needs
        /// only the declaration of Actor; the cast is made where Actor is complete.
        template <class A = Actor>
        A* getActor() const
        {
            return static_cast<A*>(getObject());
        }
    };

    template <>
    struct IsLessThanFunctor<ActorRef>
    {
        bool operator()(const ActorRef& a, const ActorRef& b) const { return a.getValue() < b.getValue(); }
    };
}
