#pragma once

#include "core/memory/MemoryId.h"
#include "world/Fwd.h"
#include "world/Pickable.h"

#include <cstddef>
#include <cstdint>

namespace TYG
{
    /// A pickable built from an ordered list of components and a data template. Least form:
    /// the class identity and allocation; components and lifecycle come with the actor's own work.
    class Actor : public Pickable
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(Actor, Pickable)

    public:
        Actor();
        ~Actor() override;

        // Every actor comes from the actors' pool, whatever id the caller names.
        static void* operator new(std::size_t size, MemoryId::TYG_ALLOCATOR_IDS id) noexcept;
        static void* operator new(std::size_t size) noexcept { return operator new(size, MemoryId::ID_NEW); }
        static void operator delete(void* block, MemoryId::TYG_ALLOCATOR_IDS id) noexcept;
        static void operator delete(void* block) noexcept;
        // Placement creation into a serializer's preallocated block.
        static void* operator new(std::size_t size, void* buffer) noexcept;
        static void operator delete(void* block, void* buffer) noexcept;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
    };
}
