#include "core/object/RefCountedObject.h"

#include "core/thread/Atomic.h"

namespace TYG
{
    void RefCountedObject::incRefCount()
    {
        Atomic::increment(m_refCount);
    }

    void RefCountedObject::decRefCount()
    {
        // Only the decrement that produces 0 gets here with 0: the object dies exactly once.
        if (Atomic::decrement(m_refCount) == 0)
            onZeroRefCount();
    }

    int RefCountedObject::getRefCount() const
    {
        return Atomic::get(const_cast<int volatile&>(m_refCount));
    }

    void RefCountedObject::onZeroRefCount()
    {
        delete this;
    }
}
