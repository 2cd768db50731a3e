#pragma once

#include <atomic>

namespace TYG
{
    /// Makes each object of T the single instance of its class while it lives:
    /// managers and adapters derive from it and are reached through getptr().
    template <class T>
    class TemplateSingleton
    {
    public:
        TemplateSingleton() { become_singleton(); }
        TemplateSingleton(const TemplateSingleton&) = delete;
        TemplateSingleton& operator=(const TemplateSingleton&) = delete;

        /// Null before the instance exists and after it is destroyed.
        // Only converts the pointer: the instance may be ending on another thread, so the
        // sanitizer's type check must not read it here.
        __attribute__((no_sanitize("vptr"))) static T* getptr()
        {
            return static_cast<T*>(s_instance.load(std::memory_order_acquire));
        }

    protected:
        ~TemplateSingleton()
        {
            // Only the current instance clears the pointer: an older one ending late leaves a newer one.
            TemplateSingleton* expected = this;
            s_instance.compare_exchange_strong(expected, nullptr, std::memory_order_acq_rel);
        }

        void become_singleton() { s_instance.store(this, std::memory_order_release); }

    private:
        // Kept as the base pointer: the cast to T is only valid once T is fully built.
        // Atomic: every ending thread reads it (its pending releases go back to the id server).
        static inline std::atomic<TemplateSingleton*> s_instance{nullptr};
    };
}
