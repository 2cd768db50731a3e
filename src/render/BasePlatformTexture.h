#pragma once

namespace TYG
{
    /// The device's own record of a texture (its GL name and the like); each device derives
    /// from it. Deleted through this base, so the device's record frees what it holds.
    class BasePlatformTexture
    {
    public:
        BasePlatformTexture() = default;
        BasePlatformTexture(const BasePlatformTexture&) = delete;
        BasePlatformTexture& operator=(const BasePlatformTexture&) = delete;
        virtual ~BasePlatformTexture() = default;
    };
}
