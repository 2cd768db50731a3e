#pragma once

#include <pthread.h>

#include <cstdint>

namespace TYG
{
    /// One 32-bit value per thread; a thread that never set it reads 0.
    /// The key is never deleted: the storages live for the whole process.
    class ThreadLocalStorage
    {
    public:
        ThreadLocalStorage();
        ThreadLocalStorage(const ThreadLocalStorage&) = delete;
        ThreadLocalStorage& operator=(const ThreadLocalStorage&) = delete;

        void setValue(uint32_t value);
        uint32_t getValue() const;

    private:
        pthread_key_t m_key;
    };
}
