#pragma once

#include <cstdint>

namespace TYG
{
    class DeviceInfo;

    /// Device model codes. Game code compares getDeviceModel() with them.
    enum DeviceModel : uint32_t
    {
        kDeviceSimulator = 0,
        kDeviceUnknown = 1,
        kDeviceIPadGeneric = 2,
        kDeviceIPhoneGeneric = 3,
        kDeviceIPhone2G = 4,
        kDeviceIPhone3G = 5,
        kDeviceIPhone3GS = 6,
        kDeviceIPhone4 = 7,
        kDeviceIPhone4S = 8,
        kDeviceIPhone5 = 9,
        kDeviceIPhone5C = 10,
        kDeviceIPhone5S = 11,
        kDeviceIPhone6 = 12,
        kDeviceIPhone6Plus = 13,
        kDeviceIPhoneX = 14,
        kDeviceIPodTouch1 = 15,
        kDeviceIPodTouch2 = 16,
        kDeviceIPodTouch3 = 17,
        kDeviceIPodTouch4 = 18,
        kDeviceIPodTouch5 = 19,
        kDeviceIPadMini = 20,
        kDeviceIPadMini2 = 21,
        kDeviceIPadMini3 = 22,
        kDeviceIPad1 = 23,
        kDeviceIPad2 = 24,
        kDeviceIPad3 = 25,
        kDeviceIPad4 = 26,
        kDeviceIPadAir = 27,
        kDeviceIPadAir2 = 28,
        kDeviceModelCount = 29,
    };

    /// Works out the device from its machine name, screen and idiom and fills the platform's
    /// device record: model, classes, density, touch-screen and frame-buffer sizes and the
    /// vendor identifier. Runs once at start-up, before the engine exists; each run starts
    /// from the initial model so a second run gives the same answer. Main thread.
    void detectDeviceModel();

    /// The model code found by detectDeviceModel; kDeviceUnknown before.
    uint32_t getDeviceModel();
    /// The log name of a model code; "Unknown" outside the table.
    const char* getDeviceModelName(uint32_t model);

    /// The record the platform layer fills before the engine boots; the framework copies it
    /// into the system adapter.
    DeviceInfo& getPlatformDeviceInfo();

    /// Roots the platform record's folders at the application's home (DeviceInfo::setRootFolder).
    /// The home must fit 1023 bytes: a longer or null one is refused (false), the folders unchanged.
    bool setHomeFolder(const char* home);

    /// Display-link frame interval for the GL view.
    int64_t getDefaultFrameInterval();
    /// Points to pixels.
    float getScreenScale();
    uint32_t getScreenPointLong();
    uint32_t getScreenPointShort();
    uint32_t getScreenPixelLong();
    uint32_t getScreenPixelShort();

    /// Puts the detection's values and the platform record back to their start (tests).
    void resetDeviceDetection();
}
