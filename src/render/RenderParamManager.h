#pragma once

namespace TYG
{
    /// Blends a view's render parameter entries. Least form: the adapter owns one; blending comes later.
    class RenderParamManager
    {
    public:
        RenderParamManager() = default;
        RenderParamManager(const RenderParamManager&) = delete;
        RenderParamManager& operator=(const RenderParamManager&) = delete;
    };
}
