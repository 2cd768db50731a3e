#include "core/string/CRC.h"

#include <gtest/gtest.h>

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
