#include "application/DeviceInfo.h"
#include "platform/ios/DeviceDetection.h"
#include "platform/sdk/Darwin/Sysctl.h"
#include "platform/sdk/UIKit/UIDevice.h"
#include "platform/sdk/UIKit/UIScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{
    using TYG::Sdk::UIDevice;
    using TYG::Sdk::UIScreen;

    // Every test states its own device: the host's machine name and screen never leak in.
    class DeviceDetectionTest : public ::testing::Test
    {
    protected:
        void SetUp() override { resetAll(); }
        void TearDown() override { resetAll(); }

        static void resetAll()
        {
            TYG::resetDeviceDetection();
            TYG::Sdk::setMachineName("");
            UIDevice::reset();
            UIScreen::reset();
        }
    };

    TEST_F(DeviceDetectionTest, MachineScreenAndIdiomGiveTheRecord)
    {
        constexpr float kNoScale = 0.0f;
        constexpr int kNoIdiom = -2;
        constexpr uint32_t kUnset = 0xFFFFFFFFu;
        struct Case
        {
            const char* machine;
            float boundsWidth, boundsHeight, scale; // kNoScale: the screen gives none
            int idiom;                              // kNoIdiom: the device gives none
            uint32_t model, type, sizeClass, dpi, speed, memory;
            uint32_t pixelLong, pixelShort;
        };
        const Case cases[] = {
            // The worked example: 375 x 667 points at scale 2.
            {"iPhone7,2", 375, 667, 2, 0, 12, 1, 2, 652, 4, 4, 1334, 750},
            {"iPhone7,1", 414, 736, 3, 0, 13, 1, 2, 1203, 4, 4, 2208, 1242},
            {"iPhone10,6", 375, 812, 3, 0, 14, 1, 2, 1374, 4, 4, 2436, 1125},
            // Without a screen scale the table's scale applies.
            {"iPhone3,1", 320, 480, kNoScale, 0, 7, 1, 1, 489, 1, 1, 720, 480},
            {"iPhone4,1", 320, 480, 2, 0, 8, 1, 1, 652, 1, 1, 960, 640},
            {"iPhone5,4", 320, 568, 2, 0, 10, 1, 1, 652, 4, 4, 1136, 640},
            {"iPod5,1", 320, 568, 2, 0, 19, 1, 1, 652, 2, 2, 1136, 640},
            {"iPad2,5", 768, 1024, 1, 1, 20, 2, 2, 163, 1, 2, 1024, 768},
            {"iPad4,8", 768, 1024, 2, 1, 22, 2, 2, 652, 4, 4, 2048, 1536},
            {"iPad2,1", 768, 1024, 1, 1, 24, 2, 3, 132, 1, 2, 1024, 768},
            {"iPad5,4", 768, 1024, 2, 1, 28, 2, 3, 528, 4, 4, 2048, 1536},
            // Unlisted machines of a known family: the family's first match decides.
            {"iPhone6,9", 320, 568, 2, 0, 9, 1, 1, 652, 4, 4, 1136, 640},
            {"iPhone4,9", 320, 480, kNoScale, 0, 7, 1, 1, 489, 1, 1, 720, 480},
            {"iPad3,9", 768, 1024, 2, 1, 26, 2, 3, 528, 4, 4, 2048, 1536},
            // Names are exact and case-sensitive: "iphone7,2" is no iPhone 6.
            {"iphone7,2", 375, 667, 2, kNoIdiom, 3, 0, 0, 326, 4, 4, 1334, 750},
            // Unknown machines: the idiom names the generic model; the density is scaled once.
            {"iPad9,9", 768, 1024, 2, 1, 2, 0, 0, 264, 4, 4, 2048, 1536},
            {"iPhone99,1", 375, 667, 2, 0, 3, 0, 0, 326, 4, 4, 1334, 750},
            {"AppleTV5,3", 1920, 1080, 1, 2, 1, 0, 0, 160, 4, 4, 1920, 1080},
            // The simulator keeps type, size class and density unset.
            {"x86_64", 375, 667, 2, 0, 0, 0, 0, 0, 4, 4, 1334, 750},
            {"i386", 320, 480, kNoScale, 0, 0, 0, 0, 0, 4, 4, 480, 320},
            // The iPodTouch 3 keeps every class, and the initial scale 2 when the screen gives none.
            {"iPod3,1", 320, 480, kNoScale, 0, 17, 0, 0, 0, kUnset, kUnset, 960, 640},
        };
        for (const Case& c : cases)
        {
            resetAll();
            TYG::Sdk::setMachineName(c.machine);
            UIScreen::setBounds(c.boundsWidth, c.boundsHeight);
            if (c.scale == kNoScale)
                UIScreen::setNoScale();
            else
                UIScreen::setScale(c.scale);
            if (c.idiom == kNoIdiom)
                UIDevice::setNoInterfaceIdiom();
            else
                UIDevice::setInterfaceIdiom(static_cast<UIDevice::Idiom>(c.idiom));

            TYG::detectDeviceModel();

            const TYG::DeviceInfo& info = TYG::getPlatformDeviceInfo();
            SCOPED_TRACE(c.machine);
            EXPECT_EQ(TYG::getDeviceModel(), c.model);
            EXPECT_EQ(info.getDeviceType(), c.type);
            EXPECT_EQ(info.getDeviceScreenSize(), c.sizeClass);
            EXPECT_EQ(info.getDpi(), c.dpi);
            EXPECT_EQ(info.getDeviceSpeed(), c.speed);
            EXPECT_EQ(info.getDeviceMemory(), c.memory);
            EXPECT_EQ(TYG::getDefaultFrameInterval(), 2);

            // The point sides always come from the screen; landscape stores them long side first.
            const uint32_t pointLong = static_cast<uint32_t>(std::max(c.boundsWidth, c.boundsHeight));
            const uint32_t pointShort = static_cast<uint32_t>(std::min(c.boundsWidth, c.boundsHeight));
            EXPECT_EQ(TYG::getScreenPointLong(), pointLong);
            EXPECT_EQ(TYG::getScreenPointShort(), pointShort);
            EXPECT_EQ(TYG::getScreenPixelLong(), c.pixelLong);
            EXPECT_EQ(TYG::getScreenPixelShort(), c.pixelShort);
            EXPECT_EQ(info.getTouchscreenWidth(), pointLong);
            EXPECT_EQ(info.getTouchscreenHeight(), pointShort);
            EXPECT_EQ(info.getFrameBufferWidth(), c.pixelLong);
            EXPECT_EQ(info.getFrameBufferHeight(), c.pixelShort);
            EXPECT_EQ(info.getScreenWidth(), c.pixelLong);
            EXPECT_EQ(info.getScreenHeight(), c.pixelShort);
        }
    }

    TEST_F(DeviceDetectionTest, RunsAgainFromTheStartAndKeepsFoldersAndOrientation)
    {
        EXPECT_EQ(TYG::getDeviceModel(), TYG::kDeviceUnknown);
        ASSERT_TRUE(TYG::setHomeFolder("/var/mobile/app"));
        TYG::getPlatformDeviceInfo().setOrientation(0);
        UIDevice::setIdentifierForVendor("0A1B2C3D-0000-1111-2222-333344445555");
        UIScreen::setBounds(375, 667);
        UIScreen::setScale(2);

        TYG::Sdk::setMachineName("iPhone7,2");
        TYG::detectDeviceModel();
        // A later run on an unknown phone must not inherit the iPhone 6's model.
        TYG::Sdk::setMachineName("iPhone99,1");
        TYG::detectDeviceModel();

        const TYG::DeviceInfo& info = TYG::getPlatformDeviceInfo();
        EXPECT_EQ(TYG::getDeviceModel(), TYG::kDeviceIPhoneGeneric);
        EXPECT_EQ(info.getDpi(), 326u);
        // Portrait stores the touch surface short side first.
        EXPECT_EQ(info.getTouchscreenWidth(), 375u);
        EXPECT_EQ(info.getTouchscreenHeight(), 667u);
        EXPECT_STREQ(info.getIdentifierForVendror().cStr(), "0A1B2C3D-0000-1111-2222-333344445555");
        EXPECT_STREQ(info.getAppDocumentDir().cStr(), "/var/mobile/app/Documents/");
        EXPECT_STREQ(info.getAppTmpFilesDir().cStr(), "/var/mobile/app/tmp/");
    }

    TEST_F(DeviceDetectionTest, HomeFolderMustFitItsBuffer)
    {
        ASSERT_TRUE(TYG::setHomeFolder("/home"));
        EXPECT_FALSE(TYG::setHomeFolder(std::string(1024, 'a').c_str()));
        EXPECT_FALSE(TYG::setHomeFolder(nullptr));
        EXPECT_STREQ(TYG::getPlatformDeviceInfo().getAppLibraryCacheDir().cStr(), "/home/Library/Application Support/");
        const std::string longest = "/" + std::string(1022, 'b');
        ASSERT_TRUE(TYG::setHomeFolder(longest.c_str()));
        EXPECT_STREQ(TYG::getPlatformDeviceInfo().getAppDocumentDir().cStr(), (longest + "/Documents/").c_str());
    }

    TEST_F(DeviceDetectionTest, MachineNameQueryFollowsTheSystemCallsContract)
    {
        TYG::Sdk::setMachineName("iPad4,1");
        size_t size = 0;
        ASSERT_EQ(TYG::Sdk::sysctlbyname("hw.machine", nullptr, &size, nullptr, 0), 0);
        EXPECT_EQ(size, 8u);
        char small[7];
        size_t smallSize = sizeof(small);
        EXPECT_EQ(TYG::Sdk::sysctlbyname("hw.machine", small, &smallSize, nullptr, 0), -1);
        char buffer[8];
        ASSERT_EQ(TYG::Sdk::sysctlbyname("hw.machine", buffer, &size, nullptr, 0), 0);
        EXPECT_STREQ(buffer, "iPad4,1");
        EXPECT_EQ(TYG::Sdk::sysctlbyname("hw.model", nullptr, &size, nullptr, 0), -1);
        // Without an override the host answers with something non-empty.
        TYG::Sdk::setMachineName("");
        ASSERT_EQ(TYG::Sdk::sysctlbyname("hw.machine", nullptr, &size, nullptr, 0), 0);
        EXPECT_GT(size, 1u);
    }
}
