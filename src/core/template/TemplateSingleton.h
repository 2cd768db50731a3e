#pragma once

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
        static T* getptr() { return static_cast<T*>(s_instance); }

    protected:
        ~TemplateSingleton()
        {
            if (s_instance == this)
                s_instance = nullptr;
        }

        void become_singleton() { s_instance = this; }

    private:
        // Kept as the base pointer: the cast to T is only valid once T is fully built.
        static inline TemplateSingleton* s_instance = nullptr;
    };
}
