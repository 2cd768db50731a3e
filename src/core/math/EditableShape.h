#pragma once

#include "core/math/Fwd.h"
#include "physics/Fwd.h"

#include <cstdint>

namespace TYG
{
    class Pickable;

    /// A collision shape that a component owns and serializes with itself; the shape is
    /// read from data by class id through the game interface's shapes factory.
    class EditableShape
    {
    public:
        EditableShape() = default;
        /// Deletes the shape.
        ~EditableShape();
        EditableShape(const EditableShape&) = delete;
        EditableShape& operator=(const EditableShape&) = delete;

        /// Null when none.
        PhysShape* getShape() const { return m_shape; }
        /// Deletes the held shape (unless it is shape) and takes ownership of shape (may be null).
        void setShape(PhysShape* shape);
        Pickable* getOwner() const { return m_owner; }
        void setOwner(Pickable* owner) { m_owner = owner; }

        /// Object group: under the field mask 0xC3 the shape as a polymorphic object of the
        /// shapes factory, then an empty block under the mask 0x200.
        void Serialize(CSerializerObject* serializer, uint32_t flags);
        void SerializeImpl(CSerializerObject* serializer, uint32_t flags);

    private:
        PhysShape* m_shape = nullptr; // owned
        void* m_reserved = nullptr;   // kept for layout; nothing here reads it
        Pickable* m_owner = nullptr;  // not owned
    };
}
