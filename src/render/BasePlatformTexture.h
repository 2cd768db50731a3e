#pragma once

namespace TYG
{
    /// The device's side of a texture, made by the graphics adapter; the texture owns it.
    class BasePlatformTexture
    {
    public:
        BasePlatformTexture() = default;
        BasePlatformTexture(const BasePlatformTexture&) = delete;
        BasePlatformTexture& operator=(const BasePlatformTexture&) = delete;
        virtual ~BasePlatformTexture() = default;
    };
}
