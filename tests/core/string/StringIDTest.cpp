#include "core/string/StringID.h"

#include "core/serialize/ArchiveMemory.h"
#include "core/string/String8.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace
{
    using TYG::StringID;

    // Class ids are compile-time constants.
    static_assert(StringID("abc") == 0x3E36495Du);
    static_assert(StringID::make("ABC").GetValue() == 0x3E36495Du);
    static_assert(TYG::StrToCRC("\xE9") == 0x68D974CDu);
    static_assert(!StringID().isValid() && !StringID::InvalidId.isValid());

    struct Actor
    {
        static constexpr StringID kClassId = StringID::make("Actor");
    };
    static_assert(Actor::kClassId == StringID("actor"));

    TEST(StringIDTest, KnownHashes)
    {
        struct Case
        {
            const char* text;
            uint32_t id;
        };
        const Case cases[] = {
            {"abc", 0x3E36495Du},
            {"ABC", 0x3E36495Du},
            {"aBc", 0x3E36495Du},
            {"\xE9", 0x68D974CDu}, // sign-extended; an unsigned reading would give 0x917FA5A8
            {"", 0xBD49D10Du},     // StrToCRC hashes the empty text
        };
        for (const Case& c : cases)
        {
            EXPECT_EQ(TYG::StrToCRC(c.text), c.id) << c.text;
            EXPECT_EQ(TYG::StrToCRC(c.text, static_cast<uint32_t>(std::strlen(c.text))), c.id) << c.text;
        }
    }

    // Byte-wise lookup2: each byte j of a 12-byte block (or of the tail) lands in
    // a, b or c at shift 8 * (j % 4); in the tail c's lane starts one byte up because
    // its low byte holds the length.
    uint32_t referenceHash(const std::string& text)
    {
        auto mix = [](uint32_t& a, uint32_t& b, uint32_t& c) {
            a -= b; a -= c; a ^= c >> 13; b -= c; b -= a; b ^= a << 8; c -= a; c -= b; c ^= b >> 13;
            a -= b; a -= c; a ^= c >> 12; b -= c; b -= a; b ^= a << 16; c -= a; c -= b; c ^= b >> 5;
            a -= b; a -= c; a ^= c >> 3; b -= c; b -= a; b ^= a << 10; c -= a; c -= b; c ^= b >> 15;
        };
        std::vector<uint32_t> k;
        for (char ch : text)
        {
            signed char s = static_cast<signed char>(ch);
            if (s >= 'a' && s <= 'z')
                s = static_cast<signed char>(s - 32);
            k.push_back(static_cast<uint32_t>(static_cast<int32_t>(s)));
        }
        uint32_t abc[3] = {0x9E3779B9u, 0x9E3779B9u, 0};
        size_t pos = 0;
        for (; k.size() - pos >= 12; pos += 12)
        {
            for (size_t j = 0; j < 12; ++j)
                abc[j / 4] += k[pos + j] << (8 * (j % 4));
            mix(abc[0], abc[1], abc[2]);
        }
        abc[2] += static_cast<uint32_t>(k.size());
        for (size_t j = 0; pos + j < k.size(); ++j)
            abc[j / 4] += k[pos + j] << (8 * (j % 4) + (j >= 8 ? 8 : 0));
        mix(abc[0], abc[1], abc[2]);
        return abc[2];
    }

    TEST(StringIDTest, EveryLengthMatchesByteWiseReferenceAndIgnoresCase)
    {
        // Covers 0 to 3 full rounds and every tail length; 12 and 13 are one round
        // with an empty and a one-byte tail.
        const std::string lower = "the_quick_brown_fox_jumps_over_\xE9t\xE9_lazy_dog";
        std::string upper = lower;
        for (char& ch : upper)
            if (ch >= 'a' && ch <= 'z')
                ch = static_cast<char>(ch - 32);
        for (size_t len = 0; len <= lower.size(); ++len)
        {
            const std::string l = lower.substr(0, len);
            const std::string u = upper.substr(0, len);
            EXPECT_EQ(TYG::StrToCRC(l.c_str()), referenceHash(l)) << "length " << len;
            EXPECT_EQ(TYG::StrToCRC(u.c_str()), TYG::StrToCRC(l.c_str())) << "length " << len;
        }
    }

    TEST(StringIDTest, EveryByteValueAtEveryPositionMatchesByteWiseReference)
    {
        // Byte j of text v is v + 37j: every value meets every place of a round and of each tail
        // length, letters and their neighbours ('`', '{', '@', '[') and high bytes included.
        for (uint32_t v = 0; v < 256; ++v)
            for (size_t len = 1; len <= 27; ++len)
            {
                std::string text(len, '\0');
                for (size_t j = 0; j < len; ++j)
                    text[j] = static_cast<char>((v + 37 * j) & 0xFF);
                const uint32_t expected = referenceHash(text);
                ASSERT_EQ(TYG::StrToCRC(text.data(), static_cast<uint32_t>(len)), expected) << "v " << v << " length " << len;
                ASSERT_EQ(StringID(text).GetValue(), expected) << "v " << v << " length " << len;
            }
    }

    constexpr const char kMixedText[] = "Event_Trigger_OnEnter/\xE9\xC1\xFAz{`@[abcXYZ0123456789";
    constexpr size_t kMixedLength = sizeof(kMixedText) - 1;

    TEST(StringIDTest, CompileTimeAndRunTimeHashesAgreeForEveryPrefix)
    {
        constexpr auto compileTime = [] {
            std::array<uint32_t, kMixedLength + 1> ids{};
            for (size_t len = 0; len <= kMixedLength; ++len)
                ids[len] = TYG::StrToCRC(kMixedText, static_cast<uint32_t>(len));
            return ids;
        }();
        // Copied so that the run-time hash reads a buffer the compiler cannot see through.
        std::vector<char> copy(kMixedText, kMixedText + kMixedLength);
        for (size_t len = 0; len <= kMixedLength; ++len)
            EXPECT_EQ(TYG::StrToCRC(copy.data(), static_cast<uint32_t>(len)), compileTime[len]) << "length " << len;
    }

    TEST(StringIDTest, ToUpFoldsOnlyAsciiLetters)
    {
        struct Case
        {
            signed char in;
            signed char out;
        };
        const Case cases[] = {
            {'a', 'A'}, {'z', 'Z'}, {'m', 'M'}, {'A', 'A'}, {'`', '`'}, {'{', '{'}, {'0', '0'},
            {static_cast<signed char>(0xE9), static_cast<signed char>(0xE9)},
            {static_cast<signed char>(0xFA), static_cast<signed char>(0xFA)},
        };
        for (const Case& c : cases)
            EXPECT_EQ(TYG::ToUp(c.in), c.out) << static_cast<int>(c.in);
    }

    TEST(StringIDTest, ConstructorsAgreeAndEmptyTextIsInvalid)
    {
        const StringID fromC("Actor");
        EXPECT_EQ(StringID(std::string("ACTOR")), fromC);
        EXPECT_EQ(StringID(std::string_view("actorXYZ", 5)), fromC);
        EXPECT_EQ(StringID("actor_suffix", 5), fromC);
        EXPECT_EQ(StringID(TYG::String8("aCtOr")), fromC);

        EXPECT_EQ(StringID(0x1234u).GetValue(), 0x1234u);
        EXPECT_EQ(StringID(""), StringID::InvalidId);
        EXPECT_EQ(StringID(static_cast<const char*>(nullptr)), StringID::InvalidId);
        EXPECT_EQ(StringID(std::string()), StringID::InvalidId);
        EXPECT_EQ(StringID(TYG::String8()), StringID::InvalidId);

        StringID id;
        id.setStr("abc", 0);
        EXPECT_FALSE(id.isValid());
        id.setStr(nullptr, 3);
        EXPECT_FALSE(id.isValid());
        id.setStr("abcdef", 3);
        EXPECT_EQ(id, 0x3E36495Du);
        id.invalidate();
        EXPECT_EQ(id.GetValue(), 0xFFFFFFFFu);
        EXPECT_EQ(id.getDebugString().getLen(), 0u);
    }

    TEST(StringIDTest, OrdersAsUnsigned)
    {
        EXPECT_TRUE(StringID(0x10u) < StringID(0xFFFFFFF0u));
        EXPECT_FALSE(StringID(0xFFFFFFF0u) < StringID(0x10u));
        EXPECT_FALSE(StringID(0x10u) < StringID(0x10u));
    }

    TEST(StringIDTest, ArchiveFormIsTheBigEndianValue)
    {
        TYG::ArchiveMemory out(false);
        StringID id("abc");
        id.serialize(out);
        ASSERT_EQ(out.getSize(), 4u);
        const unsigned char expected[] = {0x3E, 0x36, 0x49, 0x5D};
        EXPECT_EQ(std::memcmp(out.getData(), expected, 4), 0);

        out.rewindForReading();
        StringID back;
        TYG::serializeValue(back, out);
        EXPECT_EQ(back, id);
        EXPECT_FALSE(out.hasError());
    }
}
