#include "application/SystemAdapter.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>

namespace
{
    // Stands in for the platform: records the boxes it would have shown.
    class RecordingAdapter : public TYG::SystemAdapter
    {
    public:
        void showMessage(const TYG::String8&, const TYG::String8&) override { ++m_alerts; }

        int m_boxes = 0;
        int m_alerts = 0;
        static constexpr uint32_t kPressed = 1;

    protected:
        uint32_t showMessageBox(const TYG::String8&, const TYG::String8&, uint32_t, uint32_t) override
        {
            ++m_boxes;
            return kPressed;
        }
    };

    TEST(SystemAdapterTest, IsTheSingletonWhileItLives)
    {
        EXPECT_EQ(TYG::TemplateSingleton<TYG::SystemAdapter>::getptr(), nullptr);
        {
            RecordingAdapter adapter;
            EXPECT_EQ(TYG::TemplateSingleton<TYG::SystemAdapter>::getptr(), &adapter);
        }
        EXPECT_EQ(TYG::TemplateSingleton<TYG::SystemAdapter>::getptr(), nullptr);
    }

    TEST(SystemAdapterTest, MessageBoxShowsOnlyWhenForcedOrNotSilent)
    {
        struct Case
        {
            uint8_t silentMode;
            bool force;
            bool shown;
        };
        const Case cases[] = {
            {0, false, true},
            {1, false, false},
            {1, true, true},
            {2, false, true}, // only bit 0 makes the adapter silent
            {3, false, false},
        };
        for (const Case& c : cases)
        {
            RecordingAdapter adapter;
            adapter.setSilentMode(c.silentMode);
            EXPECT_EQ(adapter.IsSilent(), (c.silentMode & 1) != 0);
            const uint32_t answer = adapter.messageBox("title", "text", 1, 3, c.force);
            EXPECT_EQ(adapter.m_boxes, c.shown ? 1 : 0) << int(c.silentMode) << " " << c.force;
            EXPECT_EQ(answer, c.shown ? RecordingAdapter::kPressed : 3u);
        }
    }

    TEST(SystemAdapterTest, PlatformTexts)
    {
        RecordingAdapter adapter;
        EXPECT_STREQ(adapter.getUserName().cStr(), "unknown user");

        // "%m-%d_%H-%M": two digits each, e.g. "07-31_23-59".
        const TYG::String8 date = adapter.getDateString();
        const char* text = date.cStr();
        ASSERT_EQ(std::strlen(text), 11u) << text;
        for (int i = 0; i < 11; ++i)
        {
            const char expected = i == 2 ? '-' : i == 5 ? '_' : i == 8 ? '-' : 0;
            if (expected)
                EXPECT_EQ(text[i], expected) << text;
            else
                EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(text[i]))) << text;
        }
        const int month = (text[0] - '0') * 10 + (text[1] - '0');
        EXPECT_GE(month, 1);
        EXPECT_LE(month, 12);

        const double first = adapter.getTime();
        const double second = adapter.getTime();
        EXPECT_GT(first, 0.0);
        EXPECT_GE(second, first);
    }
}
