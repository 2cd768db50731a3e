#include "application/LogMessage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>

namespace
{
    // Sends stderr to a temporary file for the fixture's lifetime.
    class LogMessageTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            std::fflush(stderr);
            m_file = std::tmpfile();
            ASSERT_NE(m_file, nullptr);
            m_saved = dup(fileno(stderr));
            dup2(fileno(m_file), fileno(stderr));
        }

        void TearDown() override
        {
            std::fflush(stderr);
            dup2(m_saved, fileno(stderr));
            close(m_saved);
            std::fclose(m_file);
        }

        std::string captured()
        {
            std::fflush(stderr);
            std::string text;
            std::rewind(m_file);
            char buffer[4096];
            size_t count;
            while ((count = std::fread(buffer, 1, sizeof(buffer), m_file)) > 0)
                text.append(buffer, count);
            return text;
        }

        std::FILE* m_file = nullptr;
        int m_saved = -1;
    };

    TEST_F(LogMessageTest, WritesEachMessageAsOneLine)
    {
        const std::string longText(3000, 'x');
        EXPECT_TRUE(TYG::logMessage("%s %d", "count", 12));
        EXPECT_TRUE(TYG::logMessage("ends with its own newline\n"));
        EXPECT_TRUE(TYG::logMessage("%s", longText.c_str()));
        EXPECT_TRUE(TYG::logMessage("%s", ""));
        EXPECT_EQ(captured(), "count 12\nends with its own newline\n" + longText + "\n\n");
    }
}
