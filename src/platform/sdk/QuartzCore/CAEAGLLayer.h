#pragma once

#include "platform/sdk/CoreGraphics/CGGeometry.h"

#include <cstdint>

namespace TYG::Sdk
{
    enum class EAGLColorFormat : uint8_t
    {
        RGBA8,
        RGB565,
    };

    /// The platform's name of a colour format ("EAGLColorFormatRGBA8").
    const char* getColorFormatName(EAGLColorFormat format);

    struct EAGLDrawableProperties
    {
        bool retainedBacking = false;
        EAGLColorFormat colorFormat = EAGLColorFormat::RGBA8;
    };

    /// Stand-in for the layer whose storage backs a GL view's colour render buffer. Its storage
    /// is bounds (points) times contentsScale pixels, as on the device.
    class CAEAGLLayer
    {
    public:
        const CGRect& getBounds() const { return m_bounds; }
        void setBounds(const CGRect& bounds) { m_bounds = bounds; }
        double getContentsScale() const { return m_contentsScale; }
        void setContentsScale(double scale) { m_contentsScale = scale; }
        bool isOpaque() const { return m_opaque; }
        void setOpaque(bool opaque) { m_opaque = opaque; }
        const EAGLDrawableProperties& getDrawableProperties() const { return m_drawableProperties; }
        void setDrawableProperties(const EAGLDrawableProperties& properties) { m_drawableProperties = properties; }

        /// The storage size in whole pixels (rounded); 0 for a negative or absurd size.
        uint32_t getPixelWidth() const;
        uint32_t getPixelHeight() const;

    private:
        CGRect m_bounds;
        double m_contentsScale = 1.0;
        bool m_opaque = true;
        EAGLDrawableProperties m_drawableProperties;
    };
}
