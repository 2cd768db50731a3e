#pragma once

namespace TYG
{
    /// Base of objects shared through an intrusive reference count (see SmartPtr).
    /// Allocate them with new: the decrement that reaches 0 deletes the object.
    class RefCountedObject
    {
    public:
        RefCountedObject() : m_refCount(0) {}
        RefCountedObject(const RefCountedObject&) = delete;
        RefCountedObject& operator=(const RefCountedObject&) = delete;

        void incRefCount();
        /// Destroys the object when the count reaches 0; the caller's pointer is then dangling.
        void decRefCount();
        int getRefCount() const;

    protected:
        // Protected: only the last reference may destroy the object.
        virtual ~RefCountedObject() {}
        /// Deletes the object. Derived classes override their destructor, not this.
        virtual void onZeroRefCount();

    private:
        template <class T>
        friend class SmartPtr;

        int volatile m_refCount; // only through Atomic
    };
}
