#include "core/thread/ThreadLocalStorage.h"

#include <cstdint>

namespace TYG
{
    ThreadLocalStorage::ThreadLocalStorage() { pthread_key_create(&m_key, nullptr); }

    void ThreadLocalStorage::setValue(uint32_t value)
    {
        pthread_setspecific(m_key, reinterpret_cast<void*>(static_cast<uintptr_t>(value)));
    }

    uint32_t ThreadLocalStorage::getValue() const
    {
        return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(pthread_getspecific(m_key)));
    }
}
