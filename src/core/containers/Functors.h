#pragma once

#include "core/containers/Fwd.h"

#include <cstdint>
#include <type_traits>

namespace TYG
{
    template <class T>
    struct IsLessThanFunctor
    {
        bool operator()(const T& a, const T& b) const { return a < b; }
    };

    template <class T>
    struct IsEqualFunctor
    {
        bool operator()(const T& a, const T& b) const { return a == b; }
    };

    /// Key extractor of maps: the key is the pair's first member.
    template <class Pair>
    struct Select1st
    {
        const auto& operator()(const Pair& value) const { return value.first; }
    };

    /// Key extractor of sets: the value is its own key.
    template <class T>
    struct IdentityFunctor
    {
        const T& operator()(const T& value) const { return value; }
    };

    namespace Private
    {
        // A key taken as an unsigned integer: numbers, enums and pointers directly; a class key
        // (a string id) through its conversion or its id accessor.
        template <class Key>
        uint64_t keyAsUnsigned(const Key& key)
        {
            if constexpr (std::is_pointer_v<Key>)
                return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(key));
            else if constexpr (std::is_integral_v<Key> || std::is_enum_v<Key>)
                return static_cast<uint64_t>(key);
            else if constexpr (requires { static_cast<uint64_t>(key); })
                return static_cast<uint64_t>(key);
            else if constexpr (requires { key.getId(); })
                return static_cast<uint64_t>(key.getId());
            else
                return static_cast<uint64_t>(key.GetValue());
        }
    }

    /// Holds the bucket count that the owner gives at construction; it never changes.
    template <class Key>
    class DefaultHashFunctor
    {
    public:
        explicit DefaultHashFunctor(uint32_t bucketCount) : m_bucketCount(bucketCount ? bucketCount : 1) {}

        uint32_t getBucketCount() const { return m_bucketCount; }
        /// The key modulo the bucket count, in 64 bits.
        uint32_t Hash(const Key& key, uint32_t bucketCount) const
        {
            return static_cast<uint32_t>(Private::keyAsUnsigned(key) % static_cast<uint64_t>(bucketCount));
        }

    private:
        uint32_t m_bucketCount;
    };
}
