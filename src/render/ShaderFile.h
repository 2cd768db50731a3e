#pragma once

#include <cstdint>

namespace TYG
{
    /// What a walk over a compiled shader file (".fxb") meets, in file order. Pointers point into
    /// the caller's buffer and live as long as it does; texts carry their length and no terminator.
    class ShaderFileVisitor
    {
    public:
        virtual ~ShaderFileVisitor() = default;
        /// stage: 0 vertex, 1 pixel. A record with bytes, whatever its reference says.
        virtual void onMicrocode(uint32_t stage, uint64_t key, const uint8_t* bytes, uint64_t size) = 0;
        virtual void onShare(uint32_t stage, uint64_t key, uint64_t reference) = 0;
        /// list: 0 vertex entries, 1 pixel entries, 2 defines; called before the list's names.
        virtual void onNameListStart(uint32_t list) = 0;
        virtual void onName(uint32_t list, const char* text, uint32_t length) = 0;
    };

    /// The compiled shader file layout, little-endian, with no header:
    /// u32 count + {u64 key, u64 reference, u64 size, size bytes} for vertex then pixel microcode
    /// (a share has a reference other than all ones and size 0, and no bytes), then three name
    /// lists (vertex entries, pixel entries, defines): u32 count + {u32 unused, u32 length, bytes}.
    namespace ShaderFile
    {
        static constexpr uint64_t kOwnReference = ~uint64_t(0);
        static constexpr uint32_t kNameListCount = 3;
        static constexpr uint32_t kDefineList = 2;
        /// Define bits stop below the entry index of a key.
        static constexpr uint32_t kMaxDefines = 56;

        /// Checks every count and size against the bytes left and refuses more than kMaxDefines
        /// defines; only a file that passes is walked, so a refused file reaches the visitor not at all.
        bool read(const uint8_t* data, uint64_t size, ShaderFileVisitor& visitor);
        /// The check alone.
        bool isValid(const uint8_t* data, uint64_t size);
    }
}
