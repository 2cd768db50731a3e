#include "files/file/FileMemoryShared.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
    // A 10-byte file "0123456789".
    class FileMemorySharedTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            ASSERT_NE(m_file.getDataForWrite(), nullptr);
            std::memcpy(m_file.getDataForWrite(), "0123456789", 10);
        }

        TYG::FileMemoryShared m_file{10};
    };

    TEST_F(FileMemorySharedTest, ReadsNearTheEndCopyWhatRemainsOrNothing)
    {
        EXPECT_EQ(m_file.getLength(), 10u);
        char buffer[8] = {};
        uint32_t count = 99;

        EXPECT_EQ(m_file.seek(8, TYG::File::kSeekBegin), 8u);
        EXPECT_FALSE(m_file.read(buffer, 4)); // exact: not enough left, nothing copied
        EXPECT_EQ(m_file.getPosition(), 8u);
        EXPECT_TRUE(m_file.read(buffer, 4, &count)); // counted: the 2 that remain
        EXPECT_EQ(count, 2u);
        EXPECT_EQ(std::string(buffer, 2), "89");
        EXPECT_FALSE(m_file.read(buffer, 4, &count));
        EXPECT_EQ(count, 0u);
        EXPECT_FALSE(m_file.read(buffer, 1, nullptr));
    }

    TEST_F(FileMemorySharedTest, SeekOriginsAndPositionsPastTheEnd)
    {
        struct Case
        {
            int64_t offset;
            uint16_t origin;
            uint64_t position;
        };
        const Case steps[] = {
            {8, TYG::File::kSeekBegin, 8},
            {5, TYG::File::kSeekEnd, 8},     // the end origin leaves the position
            {-3, TYG::File::kSeekCurrent, 5},
            {20, TYG::File::kSeekCurrent, 25}, // past the end is kept
            {1, 9, 25},
        };
        for (const Case& s : steps)
            EXPECT_EQ(m_file.seek(s.offset, s.origin), s.position) << s.offset << " " << s.origin;

        char buffer[4] = {};
        uint32_t count = 99;
        EXPECT_FALSE(m_file.read(buffer, 4, &count));
        EXPECT_EQ(count, 0u);
        EXPECT_FALSE(m_file.read(buffer, 1));
        EXPECT_FALSE(m_file.read(buffer, 0)); // even an empty exact read past the end

        EXPECT_EQ(m_file.seek(2, TYG::File::kSeekBegin), 2u);
        EXPECT_TRUE(m_file.read(buffer, 4));
        EXPECT_EQ(std::string(buffer, 4), "2345");
    }

    TEST(FileMemorySharedEmptyTest, EmptyFileReadsNothingAndOpensNothing)
    {
        TYG::FileMemoryShared file(0);
        EXPECT_EQ(file.getLength(), 0u);
        EXPECT_EQ(file.getDirectData(), nullptr);
        char buffer[1];
        EXPECT_FALSE(file.read(buffer, 1, nullptr));
        EXPECT_TRUE(file.read(buffer, 0));
        EXPECT_FALSE(file.open("a.bin", TYG::File::kModeRead, 0));
    }
}
