#include "platform/ios/DeviceDetection.h"

#include "application/DeviceInfo.h"
#include "application/LogMessage.h"
#include "platform/sdk/Darwin/Sysctl.h"
#include "platform/sdk/UIKit/UIDevice.h"
#include "platform/sdk/UIKit/UIScreen.h"

#include <cstring>
#include <string>
#include <vector>

namespace TYG
{
    namespace
    {
        struct MachineName
        {
            const char* machine;
            uint32_t model;
        };

        constexpr MachineName kMachines[] = {
            {"i386", kDeviceSimulator},        {"x86_64", kDeviceSimulator},
            {"iPhone1,1", kDeviceIPhone2G},    {"iPhone1,2", kDeviceIPhone3G},
            {"iPhone2,1", kDeviceIPhone3GS},   {"iPhone3,1", kDeviceIPhone4},
            {"iPhone3,2", kDeviceIPhone4},     {"iPhone3,3", kDeviceIPhone4},
            {"iPhone4,1", kDeviceIPhone4S},    {"iPhone5,1", kDeviceIPhone5},
            {"iPhone5,2", kDeviceIPhone5},     {"iPhone5,3", kDeviceIPhone5},
            {"iPhone5,4", kDeviceIPhone5C},    {"iPhone6,1", kDeviceIPhone5S},
            {"iPhone6,2", kDeviceIPhone5S},    {"iPhone7,2", kDeviceIPhone6},
            {"iPhone7,1", kDeviceIPhone6Plus}, {"iPhone10,3", kDeviceIPhoneX},
            {"iPhone10,6", kDeviceIPhoneX},    {"iPod1,1", kDeviceIPodTouch1},
            {"iPod2,1", kDeviceIPodTouch2},    {"iPod3,1", kDeviceIPodTouch3},
            {"iPod4,1", kDeviceIPodTouch4},    {"iPod5,1", kDeviceIPodTouch5},
            {"iPad2,5", kDeviceIPadMini},      {"iPad2,6", kDeviceIPadMini},
            {"iPad2,7", kDeviceIPadMini},      {"iPad4,4", kDeviceIPadMini2},
            {"iPad4,5", kDeviceIPadMini2},     {"iPad4,6", kDeviceIPadMini2},
            {"iPad4,7", kDeviceIPadMini3},     {"iPad4,8", kDeviceIPadMini3},
            {"iPad4,9", kDeviceIPadMini3},     {"iPad1,1", kDeviceIPad1},
            {"iPad1,2", kDeviceIPad1},         {"iPad2,1", kDeviceIPad2},
            {"iPad2,2", kDeviceIPad2},         {"iPad2,3", kDeviceIPad2},
            {"iPad2,4", kDeviceIPad2},         {"iPad3,1", kDeviceIPad3},
            {"iPad3,2", kDeviceIPad3},         {"iPad3,3", kDeviceIPad3},
            {"iPad3,4", kDeviceIPad4},         {"iPad3,5", kDeviceIPad4},
            {"iPad3,6", kDeviceIPad4},         {"iPad4,1", kDeviceIPadAir},
            {"iPad4,2", kDeviceIPadAir},       {"iPad4,3", kDeviceIPadAir},
            {"iPad5,4", kDeviceIPadAir2},
        };

        // Newer machines of a known family: the first part found decides.
        constexpr MachineName kFamilies[] = {
            {"iPhone4", kDeviceIPhone4}, {"iPhone5", kDeviceIPhone5}, {"iPhone6", kDeviceIPhone5},
            {"iPad2", kDeviceIPad2},     {"iPad3", kDeviceIPad4},     {"iPad4", kDeviceIPadAir},
        };

        constexpr const char* kModelNames[kDeviceModelCount] = {
            "Simulator",     "Unknown",       "iPadGeneric",   "iPhoneGeneric", "iPhone 2G",     "iPhone 3G",
            "iPhone 3GS",    "iPhone 4",      "iPhone 4S",     "iPhone 5",      "iPhone 5C",     "iPhone 5S",
            "iPhone 6",      "iPhone 6P",     "iPhone X",      "iPodTouch 1",   "iPodTouch 2",   "iPodTouch 3",
            "iPodTouch 4",   "iPodTouch 5",   "iPad Mini",     "iPad Mini2",    "iPad Mini3",    "iPad 1",
            "iPad 2",        "iPad 3",        "iPad 4",        "iPad Air",      "iPad Air2",
        };

        struct ModelSettings
        {
            uint32_t deviceType;
            uint32_t screenSize;
            uint32_t dpi; // before the screen scale
            uint32_t speed;
            uint32_t memory;
            float scale; // used only when the screen gives none
        };

        constexpr ModelSettings kPhone4 = {1, 1, 326, 1, 1, 1.5f};
        constexpr ModelSettings kPhone4S = {1, 1, 326, 1, 1, 2.0f};
        constexpr ModelSettings kPhone5 = {1, 1, 326, 4, 4, 2.0f};
        constexpr ModelSettings kPhone6 = {1, 2, 326, 4, 4, 2.0f};
        constexpr ModelSettings kPhone6Plus = {1, 2, 401, 4, 4, 2.0f};
        constexpr ModelSettings kPhoneX = {1, 2, 458, 4, 4, 3.0f};
        constexpr ModelSettings kPod5 = {1, 1, 326, 2, 2, 2.0f};
        constexpr ModelSettings kPadMini = {2, 2, 163, 1, 2, 1.0f};
        constexpr ModelSettings kPadMiniRetina = {2, 2, 326, 4, 4, 2.0f};
        constexpr ModelSettings kPad2 = {2, 3, 132, 1, 2, 1.0f};
        constexpr ModelSettings kPadRetina = {2, 3, 264, 4, 4, 2.0f};

        // Null for the iPodTouch 3, which keeps everything as it was.
        const ModelSettings* settingsOf(uint32_t model)
        {
            switch (model)
            {
            case kDeviceIPhone4: return &kPhone4;
            case kDeviceIPhone4S: return &kPhone4S;
            case kDeviceIPhone5:
            case kDeviceIPhone5C:
            case kDeviceIPhone5S: return &kPhone5;
            case kDeviceIPhone6: return &kPhone6;
            case kDeviceIPhone6Plus: return &kPhone6Plus;
            case kDeviceIPhoneX: return &kPhoneX;
            case kDeviceIPodTouch4: return &kPhone4;
            case kDeviceIPodTouch5: return &kPod5;
            case kDeviceIPadMini: return &kPadMini;
            case kDeviceIPadMini2:
            case kDeviceIPadMini3: return &kPadMiniRetina;
            case kDeviceIPad2:
            case kDeviceIPad3: return &kPad2;
            case kDeviceIPad4:
            case kDeviceIPadAir:
            case kDeviceIPadAir2: return &kPadRetina;
            default: return nullptr;
            }
        }

        struct DetectionState
        {
            uint32_t deviceModel = kDeviceUnknown;
            int64_t defaultFrameInterval = 2;
            float screenScale = 2.0f;
            uint32_t screenPointLong = 0;
            uint32_t screenPointShort = 0;
            uint32_t screenPixelLong = 0;
            uint32_t screenPixelShort = 0;
        };

        DetectionState s_detection;
        DeviceInfo s_platformDeviceInfo;
        char s_homeFolder[1024] = {};

        std::string readMachineName()
        {
            size_t size = 0;
            if (Sdk::sysctlbyname("hw.machine", nullptr, &size, nullptr, 0) != 0 || size == 0)
                return {};
            std::vector<char> buffer(size, 0);
            if (Sdk::sysctlbyname("hw.machine", buffer.data(), &size, nullptr, 0) != 0)
                return {};
            return std::string(buffer.data());
        }

        uint32_t modelOfMachine(const std::string& machine)
        {
            for (const MachineName& entry : kMachines)
            {
                if (machine == entry.machine)
                    return entry.model;
            }
            for (const MachineName& family : kFamilies)
            {
                if (machine.find(family.machine) != std::string::npos)
                    return family.model;
            }
            return kDeviceUnknown;
        }
    }

    void detectDeviceModel()
    {
        DetectionState& state = s_detection;
        DeviceInfo& info = s_platformDeviceInfo;
        state = DetectionState();

        const std::string machine = readMachineName();
        state.deviceModel = modelOfMachine(machine);
        info.setIdentifierForVendor(String8(Sdk::UIDevice::identifierForVendor().c_str()));

        if (const ModelSettings* settings = settingsOf(state.deviceModel))
        {
            info.setDeviceType(settings->deviceType);
            info.setDeviceScreenSize(settings->screenSize);
            info.setDpi(settings->dpi);
            info.setDeviceSpeed(settings->speed);
            info.setDeviceMemory(settings->memory);
            state.screenScale = settings->scale;
        }
        else if (state.deviceModel != kDeviceIPodTouch3)
        {
            info.setDeviceSpeed(4);
            info.setDeviceMemory(4);
            state.screenScale = 1.0f;
        }
        state.defaultFrameInterval = 2;

        const Sdk::UIScreen::Size bounds = Sdk::UIScreen::bounds();
        if (Sdk::UIScreen::respondsToScale())
            state.screenScale = Sdk::UIScreen::scale();
        const float longSide = bounds.width > bounds.height ? bounds.width : bounds.height;
        const float shortSide = bounds.width > bounds.height ? bounds.height : bounds.width;
        state.screenPointLong = static_cast<uint32_t>(longSide);
        state.screenPointShort = static_cast<uint32_t>(shortSide);

        // Unknown machines get a base density here, unscaled: the one scaling below applies to
        // every model alike, so a generic device is not scaled twice.
        if (state.deviceModel == kDeviceUnknown)
        {
            const bool answers = Sdk::UIDevice::respondsToInterfaceIdiom();
            const Sdk::UIDevice::Idiom idiom = Sdk::UIDevice::userInterfaceIdiom();
            if (answers && idiom == Sdk::UIDevice::Idiom::Pad)
            {
                info.setDpi(132);
                state.deviceModel = kDeviceIPadGeneric;
            }
            else if (answers && idiom != Sdk::UIDevice::Idiom::Phone)
            {
                info.setDpi(160);
            }
            else
            {
                info.setDpi(163);
                state.deviceModel = kDeviceIPhoneGeneric;
            }
        }

        state.screenPixelLong = static_cast<uint32_t>(state.screenScale * static_cast<float>(state.screenPointLong));
        state.screenPixelShort = static_cast<uint32_t>(state.screenScale * static_cast<float>(state.screenPointShort));
        info.setDpi(static_cast<uint32_t>(state.screenScale * static_cast<float>(info.getDpi())));

        info.setTouchscreenSizeForOrientation(state.screenPointLong, state.screenPointShort);
        info.setFrameBufferSize(state.screenPixelLong, state.screenPixelShort);
        info.setScreenSize(state.screenPixelLong, state.screenPixelShort);

        logMessage("\n\nDetected hardware platform is %s - %s\n\n", machine.c_str(),
                   getDeviceModelName(state.deviceModel));
    }

    uint32_t getDeviceModel()
    {
        return s_detection.deviceModel;
    }

    const char* getDeviceModelName(uint32_t model)
    {
        return model < kDeviceModelCount ? kModelNames[model] : kModelNames[kDeviceUnknown];
    }

    DeviceInfo& getPlatformDeviceInfo()
    {
        return s_platformDeviceInfo;
    }

    bool setHomeFolder(const char* home)
    {
        if (home == nullptr || std::strlen(home) >= sizeof(s_homeFolder))
            return false;
        std::strcpy(s_homeFolder, home);
        s_platformDeviceInfo.setRootFolder(s_homeFolder);
        return true;
    }

    int64_t getDefaultFrameInterval()
    {
        return s_detection.defaultFrameInterval;
    }

    float getScreenScale()
    {
        return s_detection.screenScale;
    }

    uint32_t getScreenPointLong()
    {
        return s_detection.screenPointLong;
    }

    uint32_t getScreenPointShort()
    {
        return s_detection.screenPointShort;
    }

    uint32_t getScreenPixelLong()
    {
        return s_detection.screenPixelLong;
    }

    uint32_t getScreenPixelShort()
    {
        return s_detection.screenPixelShort;
    }

    void resetDeviceDetection()
    {
        s_detection = DetectionState();
        s_platformDeviceInfo = DeviceInfo();
        s_homeFolder[0] = 0;
    }
}
