#pragma once

#include "core/object/IRTTIObject.h"
#include "core/object/ObjectRef.h"
#include "world/Fwd.h"

#include <cstdint>

namespace TYG
{
    /// Root of everything placed in a scene that can be named by handle. Holds a handle
    /// registered with the id server for the object's whole life.
    class BaseObject : public IRTTIObject
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(BaseObject, IRTTIObject)

    public:
        // Lets code branch on the kind of object without a class-id test.
        enum ObjectType : uint32_t
        {
            ePolyLine = 0,
            eFrise = 2,
            eMetaFrieze = 3,
            eActor = 4,
            eTrajectory = 5,
            eScene = 6,
            eBaseObject = 11,
        };

        /// Registers a handle on the constructing thread (invalid when that thread has no table).
        BaseObject();
        /// Copies the object type; the copy gets its own handle.
        BaseObject(const BaseObject& other);
        BaseObject& operator=(const BaseObject& other);
        ~BaseObject() override;

        ObjectRef getRef() const { return m_ref; }
        ObjectType getObjectType() const { return m_objectType; }
        void setObjectType(ObjectType type) { m_objectType = type; }

        /// Frees the handle's slot when the handle is valid; the handle keeps its value.
        void unregisterRef();
        /// Forgets the handle without touching the id server (its slot was freed elsewhere).
        void invalidateRef() { m_ref.invalidate(); }

        // Neither the handle nor the object type is ever written to data.
        void SerializeImpl(CSerializerObject* /*serializer*/, uint32_t /*flags*/) override {}

    private:
        void registerRef();

        ObjectRef m_ref;
        ObjectType m_objectType = eBaseObject;
    };
}

namespace TYG
{
    /// Registers the classes scene data creates by class id into the base-object factory:
    /// Scene, Actor, SubSceneActor, Frise, PolyLine, MetaFrieze, in that order.
    void registerBaseObjectClasses(ObjectFactory& factory);
}
