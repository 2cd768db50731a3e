#pragma once

#include "core/memory/Memory.h"

#include <new>

namespace TYG
{
    /// A process-wide manager that others bring up and take down explicitly: T::create(),
    /// T::get() and T::destroy(). Main thread only.
    /// Id is the memory id of the instance's block; ZeroFill clears the block before T is built.
    template <class T, MemoryId::TYG_ALLOCATOR_IDS Id = MemoryId::ID_MANAGERS, bool ZeroFill = false>
    class StaticManager
    {
    public:
        /// A new instance; an existing one is destroyed first, so none is ever lost. Null, and no
        /// constructor run, when the allocation fails.
        static T* create()
        {
            destroy();
            void* block = Memory::mallocCategory(sizeof(T), Id);
            if (block == nullptr)
                return nullptr;
            if constexpr (ZeroFill)
                TYG_MemSet(block, 0, sizeof(T));
            s_instance = ::new (block) T();
            return s_instance;
        }

        /// Null before create and after destroy.
        static T* get() { return s_instance; }

        /// Destroys and frees the instance, then clears it; nothing without one.
        static void destroy()
        {
            T* instance = s_instance;
            if (instance == nullptr)
                return;
            instance->~T();
            Memory::free(instance);
            s_instance = nullptr;
        }

    protected:
        StaticManager() = default;
        ~StaticManager() = default;
        StaticManager(const StaticManager&) = delete;
        StaticManager& operator=(const StaticManager&) = delete;

    private:
        static inline T* s_instance = nullptr;
    };
}
