#pragma once

#include <bit>
#include <concepts>
#include <cstdint>
#include <type_traits>

namespace TYG
{
    class ArchiveMemory;
    class String8;

    /// 'a' to 'z' become 'A' to 'Z'; every other value, bytes 128-255 included (negative here), is unchanged.
    constexpr signed char ToUp(signed char c)
    {
        return (c >= 'a' && c <= 'z') ? static_cast<signed char>(c - ('a' - 'A')) : c;
    }

    namespace StringHashDetail
    {
        /// strlen that accepts null (length 0) and runs at compile time.
        constexpr uint32_t safeLength(const char* text)
        {
            return text == nullptr ? 0u : static_cast<uint32_t>(__builtin_strlen(text));
        }

        // Bytes are read as signed and sign-extended before they are shifted in: cooked data
        // was hashed that way, so 0xE9 contributes 0xFFFFFFE9, not 0xE9.
        template <uint32_t UpperCase>
        constexpr uint32_t byteAt(const char* k, uint32_t i)
        {
            signed char c = static_cast<signed char>(k[i]);
            if constexpr (UpperCase != 0)
                c = ToUp(c);
            return static_cast<uint32_t>(static_cast<int32_t>(c));
        }

        constexpr void mix(uint32_t& a, uint32_t& b, uint32_t& c)
        {
            a -= b; a -= c; a ^= c >> 13;
            b -= c; b -= a; b ^= a << 8;
            c -= a; c -= b; c ^= b >> 13;
            a -= b; a -= c; a ^= c >> 12;
            b -= c; b -= a; b ^= a << 16;
            c -= a; c -= b; c ^= b >> 5;
            a -= b; a -= c; a ^= c >> 3;
            b -= c; b -= a; b ^= a << 10;
            c -= a; c -= b; c ^= b >> 15;
        }

        inline uint32_t loadLittleEndian32(const char* p)
        {
            uint32_t w;
            __builtin_memcpy(&w, p, 4);
            if constexpr (std::endian::native == std::endian::big)
                w = __builtin_bswap32(w);
            return w;
        }

        /// The n bytes (0 to 4) at p packed first-lowest. Reads nothing outside them: for 1 to 3
        /// bytes it reads the first, middle and last, which overlap to cover all of them.
        inline uint32_t loadUpTo4(const char* p, uint32_t n)
        {
            if (n >= 4)
                return loadLittleEndian32(p);
            if (n == 0)
                return 0;
            const uint32_t mid = n >> 1;
            return static_cast<uint32_t>(static_cast<unsigned char>(p[0])) |
                   (static_cast<uint32_t>(static_cast<unsigned char>(p[mid])) << (8 * mid)) |
                   (static_cast<uint32_t>(static_cast<unsigned char>(p[n - 1])) << (8 * (n - 1)));
        }

        /// Four bytes packed first-lowest turned into what lookup2 adds for them: byteAt of byte
        /// j shifted by 8j, summed. Zero bytes add nothing, so a partly filled word works too.
        template <uint32_t UpperCase>
        inline uint32_t laneSum(uint32_t w)
        {
            if constexpr (UpperCase != 0)
            {
                // Top bit of each byte set where the byte is 'a' to 'z': its low seven bits are
                // at least 0x61 and below 0x7B, and its own top bit is clear. No sum carries
                // out of its byte. Folding clears the letter's 0x20 bit.
                const uint32_t low7 = w & 0x7F7F7F7Fu;
                const uint32_t isLower = (low7 + 0x1F1F1F1Fu) & ~(low7 + 0x05050505u) & ~w & 0x80808080u;
                w ^= isLower >> 2;
            }
            // Sign extension of byte j adds 0xFFFFFF00 << 8j, that is subtracts 1 << (8j + 8).
            return w - ((w & 0x80808080u) << 1);
        }

        /// StrToCRC_Template at run time: the same sums, four bytes per step.
        template <uint32_t UpperCase>
        inline uint32_t hashWords(const char* k, uint32_t length)
        {
            uint32_t a = 0x9E3779B9u;
            uint32_t b = 0x9E3779B9u;
            uint32_t c = 0;
            uint32_t left = length;
            while (left >= 12)
            {
                a += laneSum<UpperCase>(loadLittleEndian32(k));
                b += laneSum<UpperCase>(loadLittleEndian32(k + 4));
                c += laneSum<UpperCase>(loadLittleEndian32(k + 8));
                mix(a, b, c);
                k += 12;
                left -= 12;
            }
            c += length;
            // Tail bytes 0-3 go to a, 4-7 to b, 8-10 to c one byte up (its low byte took the length).
            const uint32_t inA = left < 4 ? left : 4;
            const uint32_t inB = left < 4 ? 0 : (left < 8 ? left - 4 : 4);
            const uint32_t inC = left < 8 ? 0 : left - 8;
            a += laneSum<UpperCase>(loadUpTo4(k, inA));
            if (inB != 0)
                b += laneSum<UpperCase>(loadUpTo4(k + 4, inB));
            if (inC != 0)
                c += laneSum<UpperCase>(loadUpTo4(k + 8, inC)) << 8;
            mix(a, b, c);
            return c;
        }
    }

    /// lookup2 (initial value 0) over length bytes of k; UpperCase 1 folds 'a'-'z' first,
    /// which is the engine's name hash. k may be null only when length is 0.
    template <uint32_t UpperCase>
    constexpr uint32_t StrToCRC_Template(const char* k, uint32_t length)
    {
        if (!std::is_constant_evaluated())
            return StringHashDetail::hashWords<UpperCase>(k, length);
        using StringHashDetail::byteAt;
        uint32_t a = 0x9E3779B9u;
        uint32_t b = 0x9E3779B9u;
        uint32_t c = 0;
        uint32_t pos = 0;
        uint32_t left = length;
        while (left >= 12)
        {
            a += byteAt<UpperCase>(k, pos + 0) + (byteAt<UpperCase>(k, pos + 1) << 8) + (byteAt<UpperCase>(k, pos + 2) << 16) + (byteAt<UpperCase>(k, pos + 3) << 24);
            b += byteAt<UpperCase>(k, pos + 4) + (byteAt<UpperCase>(k, pos + 5) << 8) + (byteAt<UpperCase>(k, pos + 6) << 16) + (byteAt<UpperCase>(k, pos + 7) << 24);
            c += byteAt<UpperCase>(k, pos + 8) + (byteAt<UpperCase>(k, pos + 9) << 8) + (byteAt<UpperCase>(k, pos + 10) << 16) + (byteAt<UpperCase>(k, pos + 11) << 24);
            StringHashDetail::mix(a, b, c);
            pos += 12;
            left -= 12;
        }
        c += length;
        switch (left)
        {
        case 11: c += byteAt<UpperCase>(k, pos + 10) << 24; [[fallthrough]];
        case 10: c += byteAt<UpperCase>(k, pos + 9) << 16; [[fallthrough]];
        case 9: c += byteAt<UpperCase>(k, pos + 8) << 8; [[fallthrough]];
        case 8: b += byteAt<UpperCase>(k, pos + 7) << 24; [[fallthrough]];
        case 7: b += byteAt<UpperCase>(k, pos + 6) << 16; [[fallthrough]];
        case 6: b += byteAt<UpperCase>(k, pos + 5) << 8; [[fallthrough]];
        case 5: b += byteAt<UpperCase>(k, pos + 4); [[fallthrough]];
        case 4: a += byteAt<UpperCase>(k, pos + 3) << 24; [[fallthrough]];
        case 3: a += byteAt<UpperCase>(k, pos + 2) << 16; [[fallthrough]];
        case 2: a += byteAt<UpperCase>(k, pos + 1) << 8; [[fallthrough]];
        case 1: a += byteAt<UpperCase>(k, pos + 0); [[fallthrough]];
        default: break;
        }
        StringHashDetail::mix(a, b, c);
        return c;
    }

    /// Case-insensitive hash of a C string. Unlike StringID, the empty text hashes (to 0xBD49D10D).
    constexpr uint32_t StrToCRC(const char* text)
    {
        return StrToCRC_Template<1u>(text, StringHashDetail::safeLength(text));
    }
    constexpr uint32_t StrToCRC(const char* text, uint32_t length)
    {
        return StrToCRC_Template<1u>(text, text == nullptr ? 0u : length);
    }

    /// 32-bit case-insensitive hash of a name. The text is not kept: equal ids are equal names.
    class StringID
    {
    public:
        static constexpr uint32_t kInvalidValue = 0xFFFFFFFFu;
        /// The "no name" default wherever an id is optional; constant from before static initialisation.
        static const StringID InvalidId;

        constexpr StringID() = default;
        constexpr StringID(uint32_t value) : m_id(value) {}
        constexpr StringID(const char* text) { setStr(text, StringHashDetail::safeLength(text)); }
        constexpr StringID(const char* text, uint32_t length) { setStr(text, length); }
        /// Any text with data() and size(), such as std::string and std::string_view.
        template <class Text>
            requires requires(const Text& text) {
                { text.data() } -> std::convertible_to<const char*>;
                { text.size() } -> std::convertible_to<uint64_t>;
            }
        constexpr StringID(const Text& text)
        {
            setStr(text.data(), static_cast<uint32_t>(text.size()));
        }
        StringID(const String8& text);

        /// Compile-time id, for class ids and other named constants.
        static consteval StringID make(const char* text) { return StringID(text); }

        /// A null text or length 0 gives the invalid id.
        template <uint32_t UpperCase = 1u>
        constexpr void setStr(const char* text, uint32_t length)
        {
            m_id = (text == nullptr || length == 0) ? kInvalidValue : StrToCRC_Template<UpperCase>(text, length);
        }

        constexpr bool isValid() const { return m_id != kInvalidValue; }
        constexpr void invalidate() { m_id = kInvalidValue; }
        constexpr uint32_t GetValue() const { return m_id; }
        constexpr operator uint32_t() const { return m_id; }

        constexpr bool operator==(const StringID& other) const { return m_id == other.m_id; }
        constexpr bool operator==(uint32_t value) const { return m_id == value; }
        /// Unsigned order of the values, for maps keyed by ids.
        constexpr bool operator<(const StringID& other) const { return m_id < other.m_id; }

        /// The 32-bit value through the archive's 32-bit operation.
        void serialize(ArchiveMemory& ar);
        /// The shared empty text: the name is not kept.
        const String8& getDebugString() const;

    private:
        uint32_t m_id = kInvalidValue;
    };

    inline constexpr StringID StringID::InvalidId{};
}
