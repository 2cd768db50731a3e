#include "core/string/String8.h"

#include "core/memory/Memory.h"
#include "core/object/IdServer.h"
#include "core/serialize/ArchiveMemory.h"
#include "core/thread/ThreadInfo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>
#include <thread>

using TYG::String8;

namespace
{
    constexpr uint32_t kMainThread = 0;

    // The main thread is engine thread 0 and the pool exists, whether or not
    // the test main has set them up already.
    class String8PoolTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            if (TYG::ThreadInfo::getThreadEngineIndex() != kMainThread)
                TYG::ThreadInfo::registerThreadEngineIndex(kMainThread);
            String8::createPool();
            ASSERT_TRUE(String8::hasPool());
            TYG::flushThreadPendingReleases();
        }
    };

    std::string repeat(char c, size_t n) { return std::string(n, c); }
}

TEST(String8Test, SetTextOfNullOrEmptyKeepsTheBuffer)
{
    String8 empty;
    EXPECT_EQ(nullptr, empty.getBufferForWrite());
    EXPECT_STREQ("", empty.cStr());
    EXPECT_TRUE(empty.isEmpty());

    String8* heap = new String8("hello");
    char* buffer = heap->getBufferForWrite();
    heap->setText(nullptr);
    EXPECT_EQ(buffer, heap->getBufferForWrite());
    EXPECT_EQ(0u, heap->getLen());
    EXPECT_STREQ("", heap->cStr());
    heap->setText("abc");
    heap->setText("");
    EXPECT_EQ(buffer, heap->getBufferForWrite());
    EXPECT_TRUE(heap->isEmpty());
    delete heap;
}

TEST(String8Test, SetTextFromPartOfItselfKeepsTheText)
{
    String8 s("hello world");
    s.setText(s.cStr() + 6);
    EXPECT_STREQ("world", s.cStr());
    EXPECT_EQ(5u, s.getLen());
    s = s.cStr();
    EXPECT_STREQ("world", s.cStr());
}

TEST(String8Test, AppendGrowsAndCopiesEvenFromItself)
{
    String8* s = new String8("ab"); // heap: conventional buffers only
    *s += *s;
    EXPECT_STREQ("abab", s->cStr());
    *s += s->cStr() + 1;
    EXPECT_STREQ("ababbab", s->cStr());
    s->appendChar('!');
    EXPECT_STREQ("ababbab!", s->cStr());
    EXPECT_EQ(8u, s->getLen());
    delete s;

    String8 empty;
    empty.append("xyz", 2);
    EXPECT_STREQ("xy", empty.cStr());

    EXPECT_STREQ("foobar", (String8("foo") + String8("bar")).cStr());
}

TEST(String8Test, SubstrClampsAndIsEmptyPastTheEnd)
{
    struct Case { uint32_t index, count; const char* expected; };
    const Case cases[] = {{0, 3, "hel"}, {2, 100, "llo"}, {4, 1, "o"}, {5, 1, ""}, {99, 1, ""}, {0xFFFFFFFFu, 2, ""}};
    const String8 s("hello");
    for (const Case& c : cases)
        EXPECT_STREQ(c.expected, s.substr(c.index, c.count).cStr()) << c.index << "," << c.count;
}

TEST(String8Test, EqualityRules)
{
    const String8 none;
    String8 emptied("x");
    emptied.clear();
    EXPECT_TRUE(none == emptied);
    EXPECT_TRUE(none == "");
    EXPECT_FALSE(none == static_cast<const char*>(nullptr));
    EXPECT_TRUE(emptied == "");
    EXPECT_FALSE(emptied == "a");
    EXPECT_TRUE(String8("abc") == String8("abc"));
    EXPECT_TRUE(String8("abc") != String8("abd"));
    EXPECT_TRUE(String8("abc") != String8("ab"));

    EXPECT_TRUE(String8("Data/Map").equals(String8("data/MAP"), true));
    EXPECT_FALSE(String8("Data/Map").equals(String8("data/MAP"), false));
    EXPECT_FALSE(String8("abc").equals(String8("abcd"), true));
    EXPECT_FALSE(none.equals(none, false)); // no buffer never equals
}

TEST(String8Test, OrderingComparesSignedBytes)
{
    struct Case { const char* a; const char* b; bool less; };
    const Case cases[] = {
        {"B", "a", true},
        {"a", "B", false},
        {"\x80", "A", true}, // 0x80 is negative as a signed char
        {"A", "\xff", false},
        {"ab", "abc", true},
        {"abc", "ab", false},
        {"", "a", true},
        {"same", "same", false},
    };
    const TYG::IsLessThanFunctor<String8> less;
    for (const Case& c : cases)
        EXPECT_EQ(c.less, less(String8(c.a), String8(c.b))) << c.a << " < " << c.b;
}

TEST(String8Test, StrstrForwardAndFromTheEnd)
{
    struct Case { const char* text; const char* pattern; bool fromEnd; uint32_t start; int32_t index; int32_t offset; };
    const Case cases[] = {
        {"xxxab", "ab", false, 3, 0, 3},    // index counted from start
        {"xxxab", "ab", false, 0, 3, 3},
        {"abxab", "ab", true, 0, 3, 3},     // from the end: absolute index of the last match
        {"abxab", "abx", true, 0, 0, 0},
        {"abxab", "zz", false, 0, -1, -1},
        {"ab", "abc", false, 0, -1, -1},    // longer than the text
        {"xxxab", "ab", false, 4, -1, -1},  // too few bytes left
        {"xxxab", "ab", false, 50, -1, -1}, // start beyond the end
    };
    for (const Case& c : cases)
    {
        const String8 s(c.text);
        int32_t index = 42;
        const char* found = s.strstr(c.pattern, c.fromEnd, &index, c.start);
        EXPECT_EQ(c.index, index) << c.text << " / " << c.pattern;
        const char* expected = c.offset < 0 ? nullptr : s.cStr() + c.offset;
        EXPECT_EQ(expected, found) << c.text << " / " << c.pattern;
    }
    int32_t index = 7;
    EXPECT_EQ(nullptr, String8().strstr("a", false, &index));
    EXPECT_EQ(-1, index);
    EXPECT_EQ(nullptr, String8("a").strstr(nullptr));
}

TEST(String8Test, FindChar)
{
    const String8 s("banana");
    EXPECT_EQ(5, s.findChar('a', 5));
    EXPECT_EQ(-1, s.findChar('a', 6));
    EXPECT_EQ(1, s.findChar('a'));
    EXPECT_EQ(-1, s.findChar('z'));
    EXPECT_EQ(-1, s.findChar(0));
    EXPECT_EQ(-1, String8().findChar('a'));
}

TEST(String8Test, Replace)
{
    struct Case { const char* text; const char* pattern; const char* replacement; const char* expected; };
    const Case cases[] = {
        {"aaaa", "aa", "b", "bb"},
        {"xyz", "aa", "b", "xyz"},
        {"a.b.c", ".", "::", "a::b::c"},
        {"a.b.c.", ".", "<dot>", "a<dot>b<dot>c<dot>"},
        {"path/to/file", "/", "", "pathtofile"},
        {"abc", "", "x", "abc"},
        {"abc", "abc", nullptr, ""},
    };
    for (const Case& c : cases)
    {
        String8 s(c.text);
        s.replace(c.pattern, c.replacement);
        EXPECT_STREQ(c.expected, s.cStr()) << c.text;
        EXPECT_EQ(std::strlen(c.expected), s.getLen()) << c.text;
    }

    // Larger than the work buffer's first growth step.
    String8* big = new String8(repeat('a', 600).c_str());
    big->replace("a", "bc");
    EXPECT_EQ(1200u, big->getLen());
    EXPECT_EQ(0, std::strncmp(big->cStr(), "bcbcbc", 6));
    delete big;

    String8 none;
    none.replace("a", "b");
    EXPECT_EQ(nullptr, none.getBufferForWrite());
}

TEST(String8Test, TrimToLowerReplaceCharTruncate)
{
    struct Case { const char* text; const char* expected; };
    const Case cases[] = {
        {"  a b \t", "a b"},
        {"\r\n\v\f", ""},
        {"abc", "abc"},
        {"\xa0x\xa0", "\xa0x\xa0"}, // bytes above 0x7F are never white space
    };
    for (const Case& c : cases)
    {
        String8 s(c.text);
        s.trim();
        EXPECT_STREQ(c.expected, s.cStr()) << c.text;
        EXPECT_EQ(std::strlen(c.expected), s.getLen()) << c.text;
    }

    String8 s("Hello\xc9 WORLD/Path");
    s.toLower();
    EXPECT_STREQ("hello\xc9 world/path", s.cStr());
    s.replaceChar('/', '\\');
    EXPECT_STREQ("hello\xc9 world\\path", s.cStr());
    EXPECT_EQ(17u, s.truncate(5));
    EXPECT_STREQ("hello", s.cStr());
    EXPECT_EQ(5u, s.truncate(9));
    EXPECT_EQ(5u, s.getLen());
}

TEST(String8Test, ParsesNumbers)
{
    struct Case { const char* text; int32_t value; bool ok; };
    const Case cases[] = {
        {"0", 0, true},
        {"123", 123, true},
        {"-45", -45, true},
        {"2147483647", 2147483647, true},
        {"-2147483648", INT32_MIN, true},
        {"2147483648", INT32_MIN, false}, // fails; the 64-bit value is still returned, cut to 32 bits
        {"12x", 12, false},
        {"", 0, false},
        {"-", 0, true},
        {" 1", 0, false},
        {"99999999999999999999", 0, false},
    };
    for (const Case& c : cases)
    {
        bool ok = !c.ok;
        const int32_t value = String8(c.text).atoi32(&ok);
        EXPECT_EQ(c.ok, ok) << c.text;
        if (std::strcmp(c.text, "99999999999999999999") != 0)
        {
            EXPECT_EQ(c.value, value) << c.text;
        }
    }

    struct Case64 { const char* text; int64_t i64; bool i64ok; uint64_t u64; bool u64ok; uint32_t u32; bool u32ok; };
    const Case64 cases64[] = {
        {"9223372036854775807", INT64_MAX, true, 9223372036854775807ull, true, 0xFFFFFFFFu, false},
        {"9223372036854775808", 922337203685477580ll, false, 9223372036854775808ull, true, 0, false},
        {"18446744073709551615", 1844674407370955161ll, false, UINT64_MAX, true, 0xFFFFFFFFu, false},
        {"18446744073709551616", 1844674407370955161ll, false, 1844674407370955161ull, false, 0x99999999u, false},
        {"4294967295", 4294967295ll, true, 4294967295ull, true, 0xFFFFFFFFu, true},
        {"4294967296", 4294967296ll, true, 4294967296ull, true, 0u, false},
        {"-1", -1, true, 0, false, 0u, false},
    };
    for (const Case64& c : cases64)
    {
        const String8 s(c.text);
        bool ok = false;
        EXPECT_EQ(c.i64, s.atoi64(&ok)) << c.text;
        EXPECT_EQ(c.i64ok, ok) << c.text;
        EXPECT_EQ(c.u64, s.atou64(&ok)) << c.text;
        EXPECT_EQ(c.u64ok, ok) << c.text;
        EXPECT_EQ(c.u32, s.atou32(&ok)) << c.text;
        EXPECT_EQ(c.u32ok, ok) << c.text;
    }

    EXPECT_DOUBLE_EQ(2.5, String8("2.5").atof());
    EXPECT_DOUBLE_EQ(0.0, String8().atof());
    EXPECT_EQ(0, String8().atoi32()); // the flag is optional
}

TEST(String8Test, FormattingIsCutTo2046Characters)
{
    const std::string longText = repeat('q', 3000);
    String8 s;
    s.setTextFormat("%s", longText.c_str());
    EXPECT_EQ(2046u, s.getLen());
    EXPECT_EQ(repeat('q', 2046), s.cStr());

    s.setTextFormat("%d-%s", 7, "x");
    EXPECT_STREQ("7-x", s.cStr());
    // An argument may be the string's own text.
    s.setTextFormat("[%s]", s.cStr());
    EXPECT_STREQ("[7-x]", s.cStr());

    s.setTextFromU32(4000000000u);
    EXPECT_STREQ("4000000000", s.cStr());
    s.setTextFromFloat(1.5f);
    EXPECT_STREQ("1.500000", s.cStr());
}

TEST(String8Test, ArchiveRoundTrip)
{
    TYG::ArchiveMemory writer(false);
    String8 hello("hello");
    String8 none;
    hello.serialize(writer);
    none.serialize(writer);
    ASSERT_FALSE(writer.hasError());
    ASSERT_EQ(4u + 5u + 4u, writer.getSize());
    const unsigned char expected[] = {0, 0, 0, 5, 'h', 'e', 'l', 'l', 'o', 0, 0, 0, 0};
    EXPECT_EQ(0, std::memcmp(expected, writer.getData(), sizeof(expected)));

    TYG::ArchiveMemory reader(writer.getData(), writer.getSize());
    String8 first("old text");
    String8 second("old");
    first.serialize(reader);
    second.serialize(reader);
    EXPECT_FALSE(reader.hasError());
    EXPECT_STREQ("hello", first.cStr());
    EXPECT_EQ(5u, first.getLen());
    EXPECT_TRUE(second.isEmpty());
}

namespace
{
    uint64_t s_largestRequest = 0;
    void* recordingMalloc(uint64_t size, TYG::MemoryId::TYG_ALLOCATOR_IDS id)
    {
        if (size > s_largestRequest)
            s_largestRequest = size;
        return TYG::Memory::defaultHooks().mallocCategory(size, id);
    }
}

TEST(String8Test, ArchiveLengthBeyondTheDataFailsWithoutAllocating)
{
    const unsigned char bytes[] = {0xFF, 0xFF, 0xFF, 0xF0, 'a', 'b', 'c'};
    TYG::ArchiveMemory reader(bytes, sizeof(bytes));
    String8* s = new String8("previous");

    s_largestRequest = 0;
    TYG::Memory::hooks().mallocCategory = recordingMalloc;
    s->serialize(reader);
    TYG::Memory::hooks().mallocCategory = TYG::Memory::defaultHooks().mallocCategory;

    EXPECT_LT(s_largestRequest, 1024u);
    EXPECT_TRUE(reader.hasError());
    EXPECT_TRUE(s->isEmpty());
    EXPECT_EQ(0u, s->getLen());
    delete s;

    // A truncated length word is refused as well.
    const unsigned char shortBytes[] = {0, 0};
    TYG::ArchiveMemory shortReader(shortBytes, sizeof(shortBytes));
    String8 t("x");
    t.serialize(shortReader);
    EXPECT_TRUE(shortReader.hasError());
    EXPECT_TRUE(t.isEmpty());
}

TEST(String8Test, ExternalBufferIsNeverReleased)
{
    char block[] = "loaded\0more";
    {
        String8* s = new String8("own");
        s->setExternalBuffer(block, 6);
        EXPECT_TRUE(s->isExternal());
        EXPECT_STREQ("loaded", s->cStr());
        EXPECT_EQ(6u, s->capacity());
        // Growing leaves the block alone and moves to an own buffer.
        *s += "!";
        EXPECT_FALSE(s->isExternal());
        EXPECT_STREQ("loaded!", s->cStr());
        EXPECT_STREQ("loaded", block);
        s->setExternalBuffer(block, 6);
        delete s; // ASan reports a free of the stack block if this releases it
    }
    String8 none;
    none.setExternalBuffer(nullptr, 0);
    EXPECT_STREQ("", none.cStr());
}

TEST_F(String8PoolTest, StackStringUsesASlotUntilItOutgrows255Characters)
{
    const uint32_t freeBefore = String8::getFreeSlotCount(kMainThread);
    {
        String8 s;
        s.setText(repeat('s', 255).c_str());
        EXPECT_TRUE(s.hasPoolSlot());
        EXPECT_EQ(255u, s.capacity());
        EXPECT_EQ(freeBefore - 1, String8::getFreeSlotCount(kMainThread));

        s.appendChar('t');
        EXPECT_FALSE(s.hasPoolSlot());
        EXPECT_EQ(256u, s.capacity());
        EXPECT_EQ(256u, s.getLen());
        EXPECT_EQ(repeat('s', 255) + "t", s.cStr());
        EXPECT_EQ(freeBefore, String8::getFreeSlotCount(kMainThread));
    }
    {
        String8 s("short");
        EXPECT_TRUE(s.hasPoolSlot());
        s.setText(repeat('u', 300).c_str());
        EXPECT_FALSE(s.hasPoolSlot());
        EXPECT_EQ(300u, s.getLen());
        EXPECT_EQ(freeBefore, String8::getFreeSlotCount(kMainThread));
    }
    {
        String8 s("short");
        EXPECT_TRUE(s.hasPoolSlot());
    }
    EXPECT_EQ(freeBefore, String8::getFreeSlotCount(kMainThread));
}

TEST_F(String8PoolTest, HeapStringNeverTakesASlot)
{
    const uint32_t freeBefore = String8::getFreeSlotCount(kMainThread);
    String8* heap = new String8("short");
    EXPECT_FALSE(heap->hasPoolSlot());
    EXPECT_EQ(5u, heap->capacity());
    // A copy or move into heap memory leaves the slot with the stack string.
    String8 onStack("stack");
    ASSERT_TRUE(onStack.hasPoolSlot());
    *heap = static_cast<String8&&>(onStack);
    EXPECT_FALSE(heap->hasPoolSlot());
    EXPECT_STREQ("stack", heap->cStr());
    EXPECT_EQ(freeBefore - 1, String8::getFreeSlotCount(kMainThread));
    delete heap;
}

TEST_F(String8PoolTest, ExhaustedPoolFallsBackToConventionalMemory)
{
    const uint32_t freeBefore = String8::getFreeSlotCount(kMainThread);
    ASSERT_GT(freeBefore, 0u);
    ASSERT_LE(freeBefore, 16u); // the main thread's row of the settings table
    String8 strings[17];
    for (String8& s : strings)
        s.setText("x");
    EXPECT_EQ(0u, String8::getFreeSlotCount(kMainThread));
    EXPECT_FALSE(strings[16].hasPoolSlot());
    EXPECT_STREQ("x", strings[16].cStr());
}

TEST_F(String8PoolTest, ThreadWithoutEngineIndexUsesConventionalMemory)
{
    bool hadSlot = true;
    std::thread worker([&hadSlot] {
        String8 s("worker");
        hadSlot = s.hasPoolSlot();
    });
    worker.join();
    EXPECT_FALSE(hadSlot);
}

TEST_F(String8PoolTest, SlotReleasedByAnotherThreadIsFlushedByItsOwner)
{
    const uint32_t freeBefore = String8::getFreeSlotCount(kMainThread);
    alignas(String8) unsigned char storage[sizeof(String8)];
    String8* s = new (storage) String8("owned by main");
    ASSERT_TRUE(s->hasPoolSlot());
    ASSERT_EQ(freeBefore - 1, String8::getFreeSlotCount(kMainThread));

    std::thread worker([s] {
        // The worker is registered as another engine thread: its own flush must not touch main's slots.
        TYG::ThreadInfo::registerThreadEngineIndex(1);
        s->~String8();
        TYG::flushThreadPendingReleases();
    });
    worker.join();

    EXPECT_EQ(1u, String8::getPendingSlotCount(kMainThread));
    EXPECT_EQ(freeBefore - 1, String8::getFreeSlotCount(kMainThread));
    TYG::flushThreadPendingReleases();
    EXPECT_EQ(0u, String8::getPendingSlotCount(kMainThread));
    EXPECT_EQ(freeBefore, String8::getFreeSlotCount(kMainThread));

    // The flushed slot is handed out again and is clean.
    String8 again("x");
    EXPECT_TRUE(again.hasPoolSlot());
    EXPECT_STREQ("x", again.cStr());
}

TEST_F(String8PoolTest, CreatingThePoolTwiceKeepsTheFirst)
{
    String8 held("held");
    ASSERT_TRUE(held.hasPoolSlot());
    const uint32_t freeBefore = String8::getFreeSlotCount(kMainThread);
    String8::createPool();
    EXPECT_EQ(freeBefore, String8::getFreeSlotCount(kMainThread));
    EXPECT_STREQ("held", held.cStr());
}

TEST(String8Utf8Test, DecodesAndReplacesMalformedSequences)
{
    struct Case { const char* text; std::u32string expected; };
    const Case cases[] = {
        {"A\xc3\xa9", U"A\u00e9"},
        {"\xe2\x82\xac\xf0\x9f\x98\x80", U"\u20ac\U0001F600"},
        {"\xf4\x8f\xbf\xbf", U"\U0010FFFF"},
        {"\xff" "a", U"\uFFFDa"},          // an invalid first byte is consumed
        {"\xc3" "a", U"\uFFFDa"},          // a bad continuation starts the next character
        {"\xe2\x82", U"\uFFFD"},           // cut by the terminator: nothing read past it
        {"\xc0\xaf", U"\uFFFD\uFFFD"},     // overlong
        {"\xed\xa0\x80", U"\uFFFD\uFFFD\uFFFD"}, // surrogate
        {"\xf4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"}, // above U+10FFFF
        {"\x80", U"\uFFFD"},
    };
    for (const Case& c : cases)
    {
        std::u32string decoded;
        const char* p = c.text;
        while (uint32_t cp = TYG::getNextUnicodeChar(p))
            decoded.push_back(cp);
        EXPECT_EQ(c.expected, decoded) << c.text;
        EXPECT_EQ(0, *p);
        EXPECT_EQ(0u, TYG::getNextUnicodeChar(p)); // stays at the terminator
        EXPECT_EQ(0, *p);
    }
}

TEST(String8Utf8Test, EveryScalarValueRoundTrips)
{
    for (uint32_t cp = 1; cp <= 0x10FFFF; ++cp)
    {
        if (cp >= 0xD800 && cp <= 0xDFFF)
            continue;
        char bytes[5] = {};
        if (cp < 0x80)
            bytes[0] = static_cast<char>(cp);
        else if (cp < 0x800)
        {
            bytes[0] = static_cast<char>(0xC0 | (cp >> 6));
            bytes[1] = static_cast<char>(0x80 | (cp & 0x3F));
        }
        else if (cp < 0x10000)
        {
            bytes[0] = static_cast<char>(0xE0 | (cp >> 12));
            bytes[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            bytes[2] = static_cast<char>(0x80 | (cp & 0x3F));
        }
        else
        {
            bytes[0] = static_cast<char>(0xF0 | (cp >> 18));
            bytes[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            bytes[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            bytes[3] = static_cast<char>(0x80 | (cp & 0x3F));
        }
        const char* p = bytes;
        const uint32_t decoded = TYG::getNextUnicodeChar(p);
        if (decoded != cp || *p != 0)
        {
            ADD_FAILURE() << "code point " << std::hex << cp << " decoded as " << decoded;
            return;
        }
    }
}

TEST(String8Utf8Test, AsciiTest)
{
    EXPECT_TRUE(TYG::isAsciiString("plain text ~\x7f"));
    EXPECT_TRUE(TYG::isAsciiString(""));
    EXPECT_FALSE(TYG::isAsciiString("caf\xc3\xa9"));
}
