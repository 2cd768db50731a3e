#include "application/Singletons.h"
#include "application/SystemAdapter.h"
#include "events/EventManager.h"
#include "events/EventMobileCallbacks.h"
#include "events/IEventListener.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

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

    TEST(SystemAdapterTest, BaseAnswersAreNeutral)
    {
        RecordingAdapter adapter;
        uint32_t width = 11;
        uint32_t height = 22;
        EXPECT_FALSE(adapter.getScreenSize(&width, &height));
        EXPECT_FALSE(adapter.getFullscreenResolution(&width, &height));
        EXPECT_EQ(width, 11u);
        EXPECT_EQ(height, 22u);
        EXPECT_EQ(adapter.getSystemLanguage(nullptr, 0, TYG::TYG_LANGUAGE_FRENCH), TYG::TYG_LANGUAGE_ENGLISH);
        EXPECT_EQ(adapter.getLanguageRegion(), 0u);
        EXPECT_TRUE(adapter.canUpdateGame());
        EXPECT_STREQ(adapter.getCountryCode().cStr(), "ZZ");
        EXPECT_STREQ(adapter.getOSVersion().cStr(), "OS x.x.x");
        EXPECT_EQ(adapter.getTwitterState(), 4u);
        EXPECT_EQ(adapter.alignedMalloc(16, 64), nullptr);
        EXPECT_EQ(adapter.getWindowHandle(), nullptr);
        EXPECT_FALSE(adapter.isChinaEdition());
        EXPECT_FALSE(adapter.isSkipNextRendering());
        EXPECT_FALSE(adapter.isSystemPauseRequested());

        EXPECT_FALSE(adapter.isExitRequested());
        adapter.requestExit();
        EXPECT_TRUE(adapter.isExitRequested());
        adapter.clearExitRequest();
        EXPECT_FALSE(adapter.isExitRequested());

        uint64_t first = 0;
        uint64_t second = 0;
        uint64_t perSecond = 0;
        adapter.getTicks(&first);
        adapter.getTicks(&second);
        adapter.getTicksPerSecond(&perSecond);
        EXPECT_GT(first, 0u);
        EXPECT_GE(second, first);
        EXPECT_GT(perSecond, 0u);
    }

    TEST(SystemAdapterTest, ScreenSizeListenersHearEveryChangeInOrder)
    {
        struct Listener : TYG::SystemAdapter_Listener
        {
            Listener(std::vector<std::pair<int, uint32_t>>& log, int id) : m_log(log), m_id(id) {}
            void onScreenSizeChanged(uint32_t width, uint32_t height) override
            {
                m_log.push_back({m_id, width * 10000 + height});
            }
            std::vector<std::pair<int, uint32_t>>& m_log;
            int m_id;
        };
        std::vector<std::pair<int, uint32_t>> log;
        Listener a(log, 1);
        Listener b(log, 2);
        RecordingAdapter adapter;
        adapter.notifyScreenSizeChanged(1, 2); // nobody listens yet
        EXPECT_TRUE(log.empty());

        EXPECT_TRUE(adapter.addListener(&b));
        EXPECT_TRUE(adapter.addListener(&a));
        EXPECT_FALSE(adapter.addListener(&a));
        EXPECT_FALSE(adapter.addListener(nullptr));
        adapter.notifyScreenSizeChanged(750, 1334);
        adapter.removeListener(&b);
        adapter.notifyScreenSizeChanged(1334, 750);
        const std::vector<std::pair<int, uint32_t>> expected = {{2, 7501334}, {1, 7501334}, {1, 13340750}};
        EXPECT_EQ(log, expected);
    }

    TEST(SystemAdapterTest, LifeCycleNoticesBroadcastTheirEvent)
    {
        struct Listener : TYG::IEventListener
        {
            void onEvent(TYG::Event* event) override
            {
                auto* notice = event->DynamicCast<TYG::EventMobileCallbacks>(
                    TYG::EventMobileCallbacks::GetClassCRCStatic());
                ASSERT_NE(notice, nullptr);
                m_kinds.push_back(notice->getEvent());
            }
            std::vector<int> m_kinds;
        } listener;

        RecordingAdapter adapter;
        // Without a record or an event manager the notices go nowhere, quietly.
        adapter.onEnterBackground();
        TYG::Singletons record;
        adapter.onBecomeActive();

        TYG::EventManager events;
        record.setEventManager(&events);
        events.registerEvent(TYG::EventMobileCallbacks::GetClassCRCStatic(), &listener);
        adapter.onEnterBackground();
        adapter.onBecomeActive();
        record.setEventManager(nullptr);
        EXPECT_EQ(listener.m_kinds, (std::vector<int>{TYG::EventMobileCallbacks::EnteredBackground,
                                                      TYG::EventMobileCallbacks::BecameActive}));
    }

    TEST(SystemAdapterTest, LocalDateTimeKeepsTheBitsAroundItsFields)
    {
        struct Case
        {
            uint32_t wordBefore;
            uint8_t byteBefore;
        };
        const Case cases[] = {{0u, 0u}, {0xFFFFFFFFu, 0xFFu}, {0x80000000u, 0xC0u}};
        for (const Case& c : cases)
        {
            TYG::LocalDateTime time;
            time.m_unused = 0x12345678u;
            time.m_date = c.wordBefore;
            time.m_seconds = c.byteBefore;
            time.set(2017, 12, 31, 23, 59, 58);
            EXPECT_EQ(time.getYear(), 2017u);
            EXPECT_EQ(time.getMonth(), 12u);
            EXPECT_EQ(time.getDay(), 31u);
            EXPECT_EQ(time.getHour(), 23u);
            EXPECT_EQ(time.getMinute(), 59u);
            EXPECT_EQ(time.getSecond(), 58u);
            EXPECT_EQ(time.m_date & 0x80000000u, c.wordBefore & 0x80000000u);
            EXPECT_EQ(time.m_seconds & 0xC0u, c.byteBefore & 0xC0u);
            EXPECT_EQ(time.m_unused, 0x12345678u);
        }
        // Out-of-range values are cut to their field, never spill into the next.
        TYG::LocalDateTime time;
        time.set(0x800 | 5, 0x10 | 3, 0, 0, 0, 0x40 | 7);
        EXPECT_EQ(time.getYear(), 5u);
        EXPECT_EQ(time.getMonth(), 3u);
        EXPECT_EQ(time.getDay(), 0u);
        EXPECT_EQ(time.m_seconds, 7u);
    }
}
