#pragma once

namespace TYG
{
    /// Lock-free operations on one 32-bit integer or one pointer. Each operation is
    /// atomic and sequentially consistent: a reference count dropped on one thread
    /// must make that thread's writes visible to the thread that destroys the object.
    class Atomic
    {
    public:
        /// The new value; 0x7FFFFFFF wraps to the smallest integer.
        static int increment(int volatile& value);
        static unsigned int increment(unsigned int volatile& value);
        static int decrement(int volatile& value);
        /// Stores newValue when value equals comparand; answers what value held before.
        static int exchangeIfEqual(int volatile& value, int comparand, int newValue);
        /// Answers the value replaced.
        static int exchange(int volatile& value, int newValue);
        static int get(int volatile& value);
        static void set(int volatile& value, int newValue);
        /// Nothing on this platform: every operation above already orders memory.
        static void MemoryBarrierIfNecessary() {}

        /// Answers the pointer replaced.
        template <class T>
        static T* exchange(T* volatile& pointer, T* newPointer)
        {
            T* current = __atomic_load_n(&pointer, __ATOMIC_SEQ_CST);
            while (!__atomic_compare_exchange_n(&pointer, &current, newPointer, false, __ATOMIC_SEQ_CST,
                                                __ATOMIC_SEQ_CST))
            {
            }
            return current;
        }

        template <class T>
        static T* get(T* volatile const& pointer)
        {
            return __atomic_load_n(&pointer, __ATOMIC_SEQ_CST);
        }
    };

    template <class T>
    class AtomicT;

    /// An integer only ever touched through Atomic.
    template <>
    class AtomicT<int>
    {
    public:
        AtomicT() : m_value(0) {}
        explicit AtomicT(int value) : m_value(value) {}
        AtomicT(const AtomicT&) = delete;
        AtomicT& operator=(const AtomicT&) = delete;

        int get() { return Atomic::get(m_value); }
        /// The new value.
        int increment() { return Atomic::increment(m_value); }
        void set(int value) { Atomic::set(m_value, value); }

    private:
        int volatile m_value;
    };
}
