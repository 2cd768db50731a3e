#include "adapters/iOS/NetworkListener.h"
#include "adapters/iOS/SystemAdapter_iOS.h"
#include "application/Singletons.h"
#include "platform/ios/DeviceDetection.h"
#include "platform/sdk/Darwin/Clock.h"
#include "platform/sdk/Foundation/NSUserDefaults.h"
#include "platform/sdk/UIKit/UIAlertView.h"
#include "platform/sdk/UIKit/UIApplication.h"
#include "platform/sdk/SystemConfiguration/Reachability.h"
#include "sound/Adapter_AudioMiddleware.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace
{
    using TYG::SystemAdapter_iOS;
    using TYG::Sdk::Clock;
    namespace fs = std::filesystem;

    constexpr double kStart = 1000.25;

    /// The audio adapter with the names of the calls it receives, oldest first.
    class RecordingAudio : public TYG::Adapter_AudioMiddleware
    {
    public:
        void initialize(bool recordOutput) override
        {
            m_calls.push_back("initialize");
            Adapter_AudioMiddleware::initialize(recordOutput);
        }
        void update(float dt) override
        {
            m_calls.push_back("update");
            Adapter_AudioMiddleware::update(dt);
        }
        void shutdown() override
        {
            m_calls.push_back("shutdown");
            Adapter_AudioMiddleware::shutdown();
        }
        void quickShutdown() override
        {
            m_calls.push_back("quickShutdown");
            Adapter_AudioMiddleware::quickShutdown();
        }
        bool pauseAudio(uint32_t kind) override
        {
            m_calls.push_back("pauseAudio");
            return Adapter_AudioMiddleware::pauseAudio(kind);
        }
        bool resumeAudio(uint32_t kind) override
        {
            m_calls.push_back("resumeAudio");
            return Adapter_AudioMiddleware::resumeAudio(kind);
        }

        std::vector<std::string> m_calls;
    };

    class SystemAdapter_iOSTest : public ::testing::Test
    {
    protected:
        void SetUp() override { Clock::setMonotonicSeconds(kStart); }
        void TearDown() override { Clock::reset(); }
    };

    TEST_F(SystemAdapter_iOSTest, GetTimeHoldsBetweenPresentsAndMarkGivesTheLastFrame)
    {
        SystemAdapter_iOS adapter;
        Clock::advanceMonotonic(0.5);
        adapter.present(0);
        const double first = adapter.getTime();
        EXPECT_DOUBLE_EQ(first, kStart + 0.5);
        Clock::advanceMonotonic(0.02);
        EXPECT_DOUBLE_EQ(adapter.getTime(), first);
        adapter.present(0);
        Clock::advanceMonotonic(0.007);
        EXPECT_DOUBLE_EQ(adapter.getTime(), kStart + 0.52);
        EXPECT_NEAR(adapter.getElapsedTimeSinceMark(), 0.02, 1e-9);
    }

    TEST_F(SystemAdapter_iOSTest, ElapsedSinceMarkIsNeverNegativeAndFrameAfterResumeIsAtLeastOneThirtieth)
    {
        SystemAdapter_iOS adapter;
        Clock::advanceMonotonic(0.01);
        adapter.present(0);
        adapter.onBecomeActive(); // moves the frame time back before the mark
        EXPECT_EQ(adapter.getElapsedTimeSinceMark(), 0.0);
        adapter.present(0);
        EXPECT_GE(adapter.getElapsedTimeSinceMark(), static_cast<double>(1.0f / 30.0f) - 1e-12);
    }

    TEST_F(SystemAdapter_iOSTest, FrameRateStartsNearZeroThenSettlesAtThePresentRate)
    {
        SystemAdapter_iOS adapter;
        EXPECT_EQ(adapter.getFrameRate(), 0.0f);
        for (int frame = 0; frame < 90; ++frame)
        {
            Clock::advanceMonotonic(1.0 / 30.0);
            adapter.present(0);
        }
        EXPECT_NEAR(adapter.getFrameRate(), 30.0f, 1.0f);
    }

    TEST_F(SystemAdapter_iOSTest, TicksCountMicrosecondsFromTheWholeSecondAndIgnoreWallClockSteps)
    {
        Clock::setWallSeconds(2000000000);
        SystemAdapter_iOS adapter;
        uint64_t perSecond = 0;
        adapter.getTicksPerSecond(&perSecond);
        EXPECT_EQ(perSecond, 1000000u);

        Clock::advanceMonotonic(1.5);
        uint64_t ticks = 0;
        adapter.getTicks(&ticks);
        EXPECT_NEAR(static_cast<double>(ticks), 1750000.0, 1.0);
        EXPECT_NEAR(adapter.getTimeSinceStart(), 1.5, 1e-9);

        Clock::setWallSeconds(1000000000); // the user sets the date back
        uint64_t after = 0;
        adapter.getTicks(&after);
        EXPECT_EQ(after, ticks);
        EXPECT_NEAR(adapter.getTimeSinceStart(), 1.5, 1e-9);
    }

    TEST_F(SystemAdapter_iOSTest, DatesComeFromTheLocalWallClock)
    {
        setenv("TZ", "UTC0", 1);
        tzset();
        struct Case
        {
            std::time_t wall;
            const char* text;
            uint32_t year, month, day, hour, minute, second;
        };
        const Case cases[] = {
            {1709449509, "03-03_07-05", 2024, 3, 3, 7, 5, 9},   // 2024-03-03 07:05:09
            {1735689599, "12-31_23-59", 2024, 12, 31, 23, 59, 59}, // last second of a year
        };
        SystemAdapter_iOS adapter;
        for (const Case& c : cases)
        {
            Clock::setWallSeconds(c.wall);
            EXPECT_STREQ(adapter.getDateString().cStr(), c.text);
            TYG::LocalDateTime date;
            adapter.getLocalTime(&date);
            EXPECT_EQ(date.getYear(), c.year);
            EXPECT_EQ(date.getMonth(), c.month);
            EXPECT_EQ(date.getDay(), c.day);
            EXPECT_EQ(date.getHour(), c.hour);
            EXPECT_EQ(date.getMinute(), c.minute);
            EXPECT_EQ(date.getSecond(), c.second);
        }
        unsetenv("TZ");
        tzset();
    }

    TEST_F(SystemAdapter_iOSTest, AudioIsPausedOnceAndResumedOnlyAfterAPause)
    {
        TYG::Singletons record;
        RecordingAudio audio;
        record.setAdapter_AudioMiddleware(&audio, false);
        {
            SystemAdapter_iOS adapter;
            adapter.onBecomeActive();
            EXPECT_TRUE(audio.m_calls.empty());
            adapter.pauseAudio();
            adapter.onEnterBackground();
            adapter.onBecomeActive();
            adapter.onBecomeActive();
        }
        EXPECT_EQ(audio.m_calls, (std::vector<std::string>{"pauseAudio", "resumeAudio"}));
        record.setAdapter_AudioMiddleware(nullptr, false);
    }

    TEST_F(SystemAdapter_iOSTest, UserDefaultsPersistThroughAnAtomicallyReplacedFile)
    {
        const fs::path dir = fs::temp_directory_path() / ("tyg_defaults_" + std::to_string(getpid()));
        fs::remove_all(dir);
        const std::string file = (dir / "Preferences" / "defaults.txt").string();
        TYG::Sdk::NSUserDefaults& defaults = TYG::Sdk::NSUserDefaults::standardUserDefaults();
        defaults.loadFromFile(file);

        SystemAdapter_iOS adapter;
        EXPECT_EQ(adapter.getHeadPhonesLaunch(), 0u);
        EXPECT_FALSE(adapter.getBdWasSeen());
        adapter.setHeadPhonesLaunch(3);
        adapter.setBdWasSeen(true);

        defaults.loadFromFile(file); // what a new process reads
        EXPECT_EQ(adapter.getHeadPhonesLaunch(), 3u);
        EXPECT_TRUE(adapter.getBdWasSeen());
        EXPECT_FALSE(fs::exists(file + ".tmp"));

        // A store that cannot be written leaves the old file whole.
        const std::string blocked = (dir / "afile" / "defaults.txt").string();
        std::ofstream(dir / "afile") << "x";
        defaults.loadFromFile(blocked);
        defaults.setInteger(9, "iheadPhonesLaunch");
        EXPECT_FALSE(defaults.synchronize());
        defaults.loadFromFile(file);
        EXPECT_EQ(adapter.getHeadPhonesLaunch(), 3u);

        defaults.loadFromFile(TYG::Sdk::NSUserDefaults::defaultFilePath());
        fs::remove_all(dir);
    }

    TEST_F(SystemAdapter_iOSTest, SavegameListingWalksSubFoldersWithoutChangingTheCurrentDirectory)
    {
        const fs::path dir = fs::temp_directory_path() / ("tyg_saves_" + std::to_string(getpid()));
        fs::remove_all(dir);
        const std::string longFolder(200, 'd');
        fs::create_directories(dir / "slot" / longFolder);
        std::ofstream(dir / "a.sav") << "a";
        std::ofstream(dir / "slot" / "b.sav") << "b";
        std::ofstream(dir / "slot" / longFolder / std::string(100, 'f')) << "too long";
        const fs::path cwd = fs::current_path();

        TYG::SafeArray<TYG::iOS_Savegame> out;
        TYG::iOS_Savegame kept;
        std::snprintf(kept.name, sizeof(kept.name), "kept");
        out.push_back(kept);
        TYG::listSavegameFolder(dir.c_str(), nullptr, out);

        EXPECT_EQ(fs::current_path(), cwd);
        std::vector<std::string> names;
        for (uint32_t i = 0; i < out.size(); ++i)
            names.emplace_back(out[i].name);
        ASSERT_FALSE(names.empty());
        EXPECT_EQ(names.front(), "kept");
        std::sort(names.begin() + 1, names.end());
        // The 301-byte path of the file in the long folder does not fit a record and is skipped.
        std::vector<std::string> expected{"a.sav", "slot", "slot/" + longFolder, "slot/b.sav"};
        std::sort(expected.begin(), expected.end());
        expected.insert(expected.begin(), "kept");
        EXPECT_EQ(names, expected);
        fs::remove_all(dir);
    }

    TEST_F(SystemAdapter_iOSTest, InitializeReplacesTheListenerAndServesItsValues)
    {
        SystemAdapter_iOS adapter;
        EXPECT_EQ(adapter.getNetworkConnectionType(), 0u);
        TYG::Sdk::Reachability::setStatus(TYG::Sdk::Reachability::kReachableViaWiFi);
        EXPECT_TRUE(adapter.initialize());
        EXPECT_TRUE(adapter.initialize());
        EXPECT_EQ(adapter.getNetworkConnectionType(), 1u);
        TYG::Sdk::Reachability::setStatus(TYG::Sdk::Reachability::kReachableViaWWAN);
        EXPECT_EQ(adapter.getNetworkConnectionType(), 2u);
        TYG::Sdk::Reachability::setStatus(TYG::Sdk::Reachability::kNotReachable);
        EXPECT_EQ(adapter.getNetworkConnectionType(), 0u);
    }

    TEST_F(SystemAdapter_iOSTest, ScreenSizeFollowsTheDeviceRecordAtWindowCreation)
    {
        SystemAdapter_iOS adapter;
        uint32_t width = 0, height = 0;
        EXPECT_FALSE(adapter.getScreenSize(&width, &height));
        EXPECT_EQ(width, 2048u);
        EXPECT_EQ(height, 1536u);
        // The platform's own record decides, not the adapter's copy of it.
        adapter.getDeviceInfo().setScreenSize(640, 1136);
        TYG::getPlatformDeviceInfo().setScreenSize(1334, 750);
        EXPECT_TRUE(adapter.createWindow(640, 480, 16, 0, 0, false, false, TYG::String8(""), true,
                                         TYG::String8("shaders"), false));
        adapter.getScreenSize(&width, &height);
        TYG::resetDeviceDetection();
        EXPECT_EQ(width, 1334u);
        EXPECT_EQ(height, 750u);
    }
}

namespace
{
    TEST_F(SystemAdapter_iOSTest, MessagesAndLinksReachTheAlertAndTheApplication)
    {
        TYG::Sdk::UIAlertView::reset();
        TYG::Sdk::UIApplication::reset();
        SystemAdapter_iOS adapter;
        TYG::SystemAdapter& base = adapter; // callers go through the interface
        base.showMessage(TYG::String8("Saved"), TYG::String8("Your game was saved"));
        base.openURL(TYG::String8("https://example.org/help"));

        const std::vector<TYG::Sdk::UIAlertView::Shown> alerts = TYG::Sdk::UIAlertView::shownAlerts();
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0].title, "Saved");
        EXPECT_EQ(TYG::Sdk::UIApplication::openedURLs(), std::vector<std::string>{"https://example.org/help"});
        EXPECT_TRUE(TYG::Sdk::UIAlertView::tapButton(0)); // the delegate is still alive
        TYG::Sdk::UIAlertView::reset();
        TYG::Sdk::UIApplication::reset();
    }
}
