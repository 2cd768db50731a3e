#pragma once

#include "core/object/RefCountedObject.h"
#include "core/thread/Atomic.h"

namespace TYG
{
    /// Intrusive shared pointer to a RefCountedObject. The pointer itself is only
    /// read and written through Atomic, so two threads may copy the same SmartPtr
    /// while its owner keeps it alive.
    template <class T>
    class SmartPtr
    {
    public:
        SmartPtr() : m_pointer(nullptr) {}

        /// Null is allowed and holds nothing.
        SmartPtr(T* object) : m_pointer(nullptr)
        {
            if (object)
                object->incRefCount();
            Atomic::exchange(m_pointer, object);
        }

        SmartPtr(const SmartPtr& other) : m_pointer(nullptr)
        {
            Atomic::exchange(m_pointer, atomicCopyAndIncrement(other.m_pointer));
        }

        ~SmartPtr()
        {
            T* old = Atomic::exchange(m_pointer, static_cast<T*>(nullptr));
            if (old)
                old->decRefCount();
        }

        // The reference is taken before the old one is dropped, so assigning a
        // pointer to itself never destroys the object.
        SmartPtr& operator=(const SmartPtr& other)
        {
            T* old = Atomic::exchange(m_pointer, atomicCopyAndIncrement(other.m_pointer));
            if (old)
                old->decRefCount();
            return *this;
        }

        T* operator->() const { return get(); }
        T& operator*() const { return *get(); }
        /// May be null.
        T* get() const { return Atomic::get(m_pointer); }
        bool isNull() const { return get() == nullptr; }

    private:
        /// The source's object with one more reference, or null.
        static T* atomicCopyAndIncrement(T* volatile const& source)
        {
            for (;;)
            {
                // The pointer is read on both sides of the count so that a count read
                // from an object the source no longer holds is never used.
                T* object = Atomic::get(source);
                int count = 0;
                if (object)
                    count = Atomic::get(static_cast<RefCountedObject*>(object)->m_refCount);
                if (Atomic::get(source) != object)
                    continue;
                if (!object)
                    return nullptr;
                // A count of 0 belongs to an object already on its way out: never bring it back.
                if (count <= 0)
                    continue;
                if (Atomic::exchangeIfEqual(static_cast<RefCountedObject*>(object)->m_refCount, count, count + 1) ==
                    count)
                    return object;
            }
        }

        T* volatile m_pointer;
    };
}
