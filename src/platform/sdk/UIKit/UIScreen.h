#pragma once

namespace TYG::Sdk
{
    /// Stand-in for the platform's main screen: its bounds in points and its scale, with
    /// setters for tests. A PC has no such screen: 1280 x 720 points at scale 1 by default.
    class UIScreen
    {
    public:
        struct Size
        {
            float width;
            float height;
        };

        /// Points, as the screen is held (width may be the short side).
        static Size bounds();
        /// False for old systems whose screens give no scale factor.
        static bool respondsToScale();
        static float scale();

        static void setBounds(float width, float height);
        /// Sets the scale and makes the screen answer it.
        static void setScale(float scale);
        /// Makes the screen give no scale factor.
        static void setNoScale();
        /// Back to the defaults.
        static void reset();
    };
}
