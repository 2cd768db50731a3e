#include "platform/sdk/QuartzCore/CAEAGLLayer.h"

#include <cmath>

namespace TYG::Sdk
{
    namespace
    {
        // Larger than any GL render buffer: such a size is a mistake, not a screen.
        constexpr double kMaxPixels = 65536.0;

        uint32_t toPixels(double points, double scale)
        {
            const double pixels = std::round(points * scale);
            if (!(pixels > 0.0) || pixels > kMaxPixels) // NaN too
                return 0;
            return static_cast<uint32_t>(pixels);
        }
    }

    const char* getColorFormatName(EAGLColorFormat format)
    {
        return format == EAGLColorFormat::RGB565 ? "EAGLColorFormatRGB565" : "EAGLColorFormatRGBA8";
    }

    uint32_t CAEAGLLayer::getPixelWidth() const
    {
        return toPixels(m_bounds.size.width, m_contentsScale);
    }

    uint32_t CAEAGLLayer::getPixelHeight() const
    {
        return toPixels(m_bounds.size.height, m_contentsScale);
    }
}
