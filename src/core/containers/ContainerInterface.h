#pragma once

#include "core/containers/Fwd.h"
#include "core/memory/Memory.h"

#include <cstdint>
#include <new>
#include <type_traits>

namespace TYG
{
    /// Allocation policy of every container: stateless, all operations static.
    /// A container calls its policy through the template parameter, so a test may
    /// derive a policy that records what reaches VrelContainerAssert.
    class ContainerInterface
    {
    public:
        template <class T>
        static constexpr bool isAligned16 = alignof(T) >= 16;

        /// Null on failure, also when count * sizeof(T) does not fit in 64 bits.
        template <class T>
        static T* Alloc(uint64_t count, MemoryId::TYG_ALLOCATOR_IDS id)
        {
            if (count > UINT64_MAX / sizeof(T))
                return nullptr;
            if constexpr (isAligned16<T>)
                return static_cast<T*>(Memory::alignedMallocCategory(count * sizeof(T), 16, id, 0));
            else
                return static_cast<T*>(Memory::mallocCategory(count * sizeof(T), id));
        }

        template <class T>
        static void Free(T*& block)
        {
            if constexpr (isAligned16<T>)
                Memory::alignedFree(block);
            else
                Memory::free(block);
            block = nullptr;
        }

        template <class T>
        static void Construct(T* place)
        {
            ::new (static_cast<void*>(place)) T();
        }

        template <class T>
        static void Construct(T* place, const T& source)
        {
            ::new (static_cast<void*>(place)) T(source);
        }

        template <class T>
        static void Destroy(T* place)
        {
            if constexpr (!std::is_trivially_destructible_v<T>)
                place->~T();
        }

        /// Receives "Allocation failed", "Invalid node" and "Container is empty"; does nothing here.
        /// The caller leaves its container unchanged after a failed condition.
        static void VrelContainerAssert(bool, const char*) {}
    };

    namespace Private
    {
        // A count read from an archive may not promise more elements than bytes remain:
        // each element takes at least one byte, so a larger count is bad data.
        template <class Archive>
        bool archiveCountFits(Archive& ar, uint32_t count)
        {
            if constexpr (requires { ar.getSize(); ar.getSeekPos(); })
            {
                const uint64_t size = ar.getSize();
                const uint64_t seek = ar.getSeekPos();
                const bool fits = seek <= size && count <= size - seek;
                // A count the stream cannot hold is a malformed stream: make the archive say so.
                if constexpr (requires { ar.setError(); })
                {
                    if (!fits)
                        ar.setError();
                }
                return fits;
            }
            else
            {
                return true;
            }
        }

        /// Bytes a container being read may take before its elements are decoded.
        inline constexpr uint64_t kUnprovenReadBytes = 4096;

        /// The size a container being read from a stream grows to once its decoded elements
        /// fill it: twice what was decoded (at first kUnprovenReadBytes worth), never more than
        /// the stored count. A stored count is only a claim; storage grows with the elements
        /// the stream really holds, so a forged count cannot ask for a huge block at once.
        template <class T>
        constexpr uint64_t nextReadSize(uint64_t decoded, uint64_t count)
        {
            constexpr uint64_t first = kUnprovenReadBytes / sizeof(T) > 0 ? kUnprovenReadBytes / sizeof(T) : 1;
            const uint64_t size = decoded * 2 > first ? decoded * 2 : first;
            return size < count ? size : count;
        }

        /// The archive form of an indexed container: the count as u32, then each element.
        /// Reading refuses a count larger than the bytes left, leaving the container empty; a
        /// stream that ends early leaves the elements read before the fault.
        template <class Container, class Archive>
        void serializeSequence(Container& container, Archive& ar)
        {
            using T = std::remove_reference_t<decltype(container[0])>;
            uint32_t count = static_cast<uint32_t>(container.size());
            ar.serialize(count);
            if (!ar.isReading())
            {
                for (uint64_t i = 0; i < container.size(); ++i)
                    serializeValue(container[i], ar);
                return;
            }
            container.clear();
            if (!archiveCountFits(ar, count))
                return;
            for (uint32_t i = 0; i < count; ++i)
            {
                if (i == container.size() && !container.resize(static_cast<uint32_t>(nextReadSize<T>(i, count))))
                    return;
                serializeValue(container[i], ar);
                if constexpr (requires { ar.hasError(); })
                {
                    if (ar.hasError())
                    {
                        container.resize(i);
                        return;
                    }
                }
            }
        }
    }
}
