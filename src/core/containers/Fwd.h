#pragma once

// Forward declarations of the container family. Default template arguments are
// stated here only; the definitions repeat none of them.

#include "core/memory/MemoryId.h"

#include <cstdint>

namespace TYG
{
    class ContainerInterface;
    template <bool Enabled>
    class TagMarker;

    template <class T>
    struct IsLessThanFunctor;
    template <class T>
    struct IsEqualFunctor;
    template <class T>
    class DefaultHashFunctor;
    template <class Pair>
    struct Select1st;
    template <class T>
    struct IdentityFunctor;

    template <class First, class Second>
    struct pair;

    template <class T, MemoryId::TYG_ALLOCATOR_IDS Id = MemoryId::ID_VECTOR, class Interface = ContainerInterface,
              class Tag = TagMarker<false>, bool Flag = false>
    class BaseSacVector;
    template <class T, MemoryId::TYG_ALLOCATOR_IDS Id = MemoryId::ID_VECTOR, class Interface = ContainerInterface,
              class Tag = TagMarker<false>, bool Flag = false>
    class vector;

    template <uint32_t ByteSize, bool Enabled>
    struct SafeArrayStaticBuffer;
    template <class T, uint32_t N = 8, MemoryId::TYG_ALLOCATOR_IDS Id = MemoryId::ID_SAFE_ARRAY, bool FlagA = true,
              bool FlagB = true>
    class SafeArray;

    template <class T, uint32_t N>
    class FixedArray;
    template <class T>
    class KeyArray;

    class SacRBTreeBase;
    template <class Value, class Key, class Interface = ContainerInterface, class Tag = TagMarker<false>,
              class Compare = IsLessThanFunctor<Key>, class KeyOf = IdentityFunctor<Key>>
    class SacRBTree;
    template <class Key, class Value, class Interface = ContainerInterface, class Tag = TagMarker<false>,
              class Compare = IsLessThanFunctor<Key>>
    class map;
    template <class Key, class Interface = ContainerInterface, class Tag = TagMarker<false>,
              class Compare = IsLessThanFunctor<Key>>
    class set;

    template <class Key, class Value, class Equal = IsEqualFunctor<Key>, class Interface = ContainerInterface,
              class Hash = DefaultHashFunctor<Key>, class Tag = TagMarker<false>>
    class hashmap;

    class SacListBase;
    template <class T, class Interface = ContainerInterface, class Tag = TagMarker<false>>
    class list;
    template <class T, class Interface = ContainerInterface, class Tag = TagMarker<false>, bool Flag = false>
    class queue;
    template <class T, MemoryId::TYG_ALLOCATOR_IDS Id = MemoryId::ID_VECTOR, class Interface = ContainerInterface,
              class Tag = TagMarker<false>, bool Flag = false>
    class stack;
}
