#pragma once

namespace TYG::Sdk
{
    // The platform's geometry values, in points unless a caller says otherwise.
    struct CGPoint
    {
        double x = 0, y = 0;
    };

    struct CGSize
    {
        double width = 0, height = 0;
    };

    struct CGRect
    {
        CGPoint origin;
        CGSize size;
    };

    inline bool operator==(const CGPoint& a, const CGPoint& b)
    {
        return a.x == b.x && a.y == b.y;
    }
    inline bool operator==(const CGSize& a, const CGSize& b)
    {
        return a.width == b.width && a.height == b.height;
    }
    inline bool operator==(const CGRect& a, const CGRect& b)
    {
        return a.origin == b.origin && a.size == b.size;
    }
}
