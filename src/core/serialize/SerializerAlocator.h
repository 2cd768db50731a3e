#pragma once

#include "core/memory/Memory.h"
#include "core/memory/MemoryId.h"

#include <cstdint>
#include <new>
#include <type_traits>

namespace TYG
{
    class IRTTIObject;
    class String8;

    /// Places what a read creates: inside the load-in-place block when there is one, else
    /// through the ordinary allocators. Every placement is checked against the block's size, so
    /// a stream whose stored block size is too small fails (null, false) instead of overflowing.
    class SerializerAlocator
    {
    public:
        /// Starts placing at the block's first byte; a null block means ordinary allocation.
        void setMemBuffer(char* block, uint32_t size = 0xFFFFFFFFu)
        {
            m_offset = 0;
            m_block = block;
            m_size = block != nullptr ? size : 0u;
        }
        char* getMemBuffer() const { return m_block; }
        uint32_t getOffset() const { return m_offset; }
        uint32_t getBlockSize() const { return m_size; }
        /// Rounds the offset up as SerializerMemCount::align rounds the count.
        void align(unsigned int alignment);
        /// Whether the object lies in the block (it must then never be freed on its own).
        bool isInBlock(const void* object) const
        {
            const char* p = static_cast<const char*>(object);
            return m_block != nullptr && p >= m_block && p < m_block + m_size;
        }

        /// A default-constructed T in the block, or a new one (memory id 54) without a block.
        template <class T>
        T* allocObj()
        {
            if (m_block == nullptr)
                return new (MemoryId::ID_FACTORY) T;
            char* storage = take(sizeof(T), static_cast<uint32_t>(alignof(T)));
            return storage != nullptr ? ::new (static_cast<void*>(storage)) T : nullptr;
        }

        /// Info is the factory's class record: its size and alignment in the block, its create
        /// function without one.
        template <class Info>
        IRTTIObject* allocObjFromFactory(const Info& info)
        {
            if (m_block == nullptr)
                return info.createFunction != nullptr ? info.createFunction() : nullptr;
            if (info.placementCreateFunction == nullptr)
                return nullptr;
            char* storage = take(info.size, info.alignment);
            return storage != nullptr ? info.placementCreateFunction(storage) : nullptr;
        }

        /// Resizes the vector, or gives it n default elements of the block (marked loaded in
        /// place). False when the storage cannot be had; the vector is then left as it was.
        template <class Vector>
        bool allocVector(Vector& v, uint32_t n)
        {
            using T = std::remove_reference_t<decltype(v[0])>;
            if (m_block == nullptr)
                return v.resize(n);
            if (n == 0)
            {
                v.setLoadInPlace(nullptr, 0);
                return true;
            }
            char* storage = take(uint64_t(sizeof(T)) * n, static_cast<uint32_t>(alignof(T)));
            if (storage == nullptr)
                return false;
            v.setLoadInPlace(reinterpret_cast<T*>(storage), n);
            if constexpr (std::is_trivially_default_constructible_v<T>)
            {
                // Placement default-construction leaves scalars unset; readers test pointers for null.
                for (uint32_t i = 0; i < n; ++i)
                    v[i] = T();
            }
            return true;
        }

        /// Nothing without a block (the map grows as entries are stored); with one, n tree
        /// nodes of the block.
        template <class Map>
        bool allocMap(Map& m, uint32_t n)
        {
            if (m_block == nullptr)
                return true;
            if (n == 0)
            {
                m.setLoadInPlace(nullptr, 0);
                return true;
            }
            char* storage = take(uint64_t(Map::TreeNodeSizeOf()) * n, static_cast<uint32_t>(Map::TreeNodeAlignOf()));
            if (storage == nullptr)
                return false;
            m.setLoadInPlace(storage, n);
            return true;
        }

        /// Block room for length characters and a terminator, given to the string as its
        /// external buffer; nothing without a block (the string keeps its own buffer).
        bool allocString(String8& string, uint32_t length);

    private:
        /// size bytes at the alignment, or null past the end of the block.
        char* take(uint64_t size, uint32_t alignment)
        {
            uint64_t offset = m_offset;
            if (alignment != 0 && offset % alignment != 0)
                offset += alignment - offset % alignment;
            if (offset > m_size || size > m_size - offset)
                return nullptr;
            m_offset = static_cast<uint32_t>(offset + size);
            return m_block + offset;
        }

        uint32_t m_offset = 0;    // bytes of the block used so far
        char* m_block = nullptr;  // not owned; null when objects are allocated normally
        uint32_t m_size = 0;      // bytes of the block
    };
}
