#include "core/thread/Atomic.h"

namespace TYG
{
    // The GCC builtins define signed overflow as wrapping, so the count may wrap.

    int Atomic::increment(int volatile& value)
    {
        return __atomic_add_fetch(&value, 1, __ATOMIC_SEQ_CST);
    }

    unsigned int Atomic::increment(unsigned int volatile& value)
    {
        return __atomic_add_fetch(&value, 1u, __ATOMIC_SEQ_CST);
    }

    int Atomic::decrement(int volatile& value)
    {
        return __atomic_sub_fetch(&value, 1, __ATOMIC_SEQ_CST);
    }

    int Atomic::exchangeIfEqual(int volatile& value, int comparand, int newValue)
    {
        // On failure the builtin writes the value it found into comparand.
        __atomic_compare_exchange_n(&value, &comparand, newValue, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
        return comparand;
    }

    int Atomic::exchange(int volatile& value, int newValue)
    {
        int current = __atomic_load_n(&value, __ATOMIC_SEQ_CST);
        while (!__atomic_compare_exchange_n(&value, &current, newValue, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST))
        {
        }
        return current;
    }

    int Atomic::get(int volatile& value)
    {
        MemoryBarrierIfNecessary();
        // Stores 0 only over 0: the value never changes.
        return exchangeIfEqual(value, 0, 0);
    }

    void Atomic::set(int volatile& value, int newValue)
    {
        exchange(value, newValue);
        MemoryBarrierIfNecessary();
    }
}
