#pragma once

#include <concepts>
#include <cstdint>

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
    }

    /// lookup2 (initial value 0) over length bytes of k; UpperCase 1 folds 'a'-'z' first,
    /// which is the engine's name hash. k may be null only when length is 0.
    template <uint32_t UpperCase>
    constexpr uint32_t StrToCRC_Template(const char* k, uint32_t length)
    {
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
