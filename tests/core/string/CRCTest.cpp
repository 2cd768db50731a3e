#include "core/string/CRC.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <thread>
#include <vector>

namespace
{
    using TYG::CRC;

    TEST(CRCTest, KnownAnswers)
    {
        struct Case
        {
            const char* text;
            int32_t length;
            uint32_t crc;
        };
        const Case cases[] = {
            {"123456789", 9, 0xFC891918u},
            {"abc", 3, 0x648CBB73u},
            {"abc", 0, 0u},
            {"abc", -5, 0u},
        };
        for (const Case& c : cases)
            EXPECT_EQ(CRC::compute32(c.text, c.length), c.crc) << c.text << " " << c.length;
        EXPECT_EQ(CRC::compute32(nullptr, 4), 0u);
    }

    // Bit-at-a-time CRC-32/BZIP2: every table entry is reached by the 256 byte values.
    uint32_t bitwiseCrc(const std::vector<unsigned char>& bytes)
    {
        uint32_t crc = 0xFFFFFFFFu;
        for (unsigned char b : bytes)
        {
            crc ^= static_cast<uint32_t>(b) << 24;
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : (crc << 1);
        }
        return ~crc;
    }

    std::vector<unsigned char> everyByteTwice()
    {
        std::vector<unsigned char> bytes;
        for (int i = 0; i < 512; ++i)
            bytes.push_back(static_cast<unsigned char>((i * 167 + 13) & 0xFF));
        return bytes;
    }

    TEST(CRCTest, TableAgreesWithBitwiseForEveryByteValue)
    {
        const std::vector<unsigned char> bytes = everyByteTwice();
        EXPECT_EQ(CRC::compute32(bytes.data(), static_cast<int32_t>(bytes.size())), bitwiseCrc(bytes));
    }

    // Byte-at-a-time CRC-32/BZIP2 from its own 256-entry table: the definition the
    // word-wide paths of compute32 must reproduce.
    uint32_t byteAtATimeCrc(const unsigned char* bytes, size_t length)
    {
        static const std::vector<uint32_t> s_table = [] {
            std::vector<uint32_t> table(256);
            for (uint32_t i = 0; i < 256; ++i)
            {
                uint32_t v = i << 24;
                for (int bit = 0; bit < 8; ++bit)
                    v = (v & 0x80000000u) ? (v << 1) ^ 0x04C11DB7u : (v << 1);
                table[i] = v;
            }
            return table;
        }();
        uint32_t crc = 0xFFFFFFFFu;
        for (size_t i = 0; i < length; ++i)
            crc = s_table[bytes[i] ^ (crc >> 24)] ^ (crc << 8);
        return ~crc;
    }

    std::vector<unsigned char> noise(size_t size, uint32_t seed)
    {
        std::vector<unsigned char> bytes(size);
        for (unsigned char& b : bytes)
        {
            seed = seed * 1664525u + 1013904223u;
            b = static_cast<unsigned char>(seed >> 24);
        }
        return bytes;
    }

    TEST(CRCTest, EveryShortLengthAtEveryAlignmentMatchesByteAtATime)
    {
        const std::vector<unsigned char> bytes = noise(64 + 8, 0xC0FFEEu);
        for (size_t offset = 0; offset < 8; ++offset)
            for (size_t length = 0; length <= 64; ++length)
            {
                const unsigned char* start = bytes.data() + offset;
                const uint32_t expected = length == 0 ? 0u : byteAtATimeCrc(start, length);
                ASSERT_EQ(CRC::compute32(start, static_cast<int32_t>(length)), expected)
                    << "offset " << offset << " length " << length;
            }
    }

    TEST(CRCTest, LargeBuffersMatchByteAtATime)
    {
        // Lengths around multiples of 256 and 768 bytes and an odd megabyte, at odd offsets,
        // so every way a long input is cut up ends on a partial block somewhere.
        const std::vector<unsigned char> bytes = noise((1u << 20) + 64, 0x5EEDu);
        const size_t lengths[] = {255, 256, 257, 511, 767, 768, 769, 1535, 1536, 1551, 1559, 4096 + 7,
                                  100000, (1u << 20) + 13};
        for (size_t length : lengths)
            for (size_t offset : {size_t{0}, size_t{3}, size_t{5}})
            {
                const unsigned char* start = bytes.data() + offset;
                EXPECT_EQ(CRC::compute32(start, static_cast<int32_t>(length)), byteAtATimeCrc(start, length))
                    << "offset " << offset << " length " << length;
            }
        // Bytes of 0xFF drive every look-up to its last entry.
        const std::vector<unsigned char> ones(5000, 0xFF);
        EXPECT_EQ(CRC::compute32(ones.data(), 5000), byteAtATimeCrc(ones.data(), 5000));
    }

    TEST(CRCTest, ConcurrentCallsAgree)
    {
        // Meaningful under the thread sanitizer when this is the table's first use.
        const std::vector<unsigned char> bytes = everyByteTwice();
        const uint32_t expected = bitwiseCrc(bytes);
        uint32_t results[8] = {};
        std::vector<std::thread> threads;
        for (uint32_t& result : results)
            threads.emplace_back([&bytes, &result] { result = CRC::compute32(bytes.data(), static_cast<int32_t>(bytes.size())); });
        for (std::thread& t : threads)
            t.join();
        for (uint32_t result : results)
            EXPECT_EQ(result, expected);
    }
}
