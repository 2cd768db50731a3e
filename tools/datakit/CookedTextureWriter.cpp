#include "CookedTextureWriter.h"

#include <array>

namespace TYG::DataKit
{
    namespace
    {
        using Rgb = std::array<int, 3>;

        uint16_t toRgb565(const Rgb& c)
        {
            return static_cast<uint16_t>(((c[0] >> 3) << 11) | ((c[1] >> 2) << 5) | (c[2] >> 3));
        }

        // Bit replication, as decoders expand: 0 and full intensity stay exact.
        Rgb fromRgb565(uint16_t v)
        {
            const int r = (v >> 11) & 31;
            const int g = (v >> 5) & 63;
            const int b = v & 31;
            return {(r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2)};
        }

        int distance(const Rgb& a, const Rgb& b)
        {
            int sum = 0;
            for (int i = 0; i < 3; ++i)
                sum += (a[i] - b[i]) * (a[i] - b[i]);
            return sum;
        }

        void encodeBlock(const std::array<Rgb, 16>& texels, std::vector<uint8_t>& out)
        {
            // The two texels furthest apart are the endpoints; the first pair found wins ties.
            size_t a = 0;
            size_t b = 0;
            int widest = -1;
            for (size_t i = 0; i < 16; ++i)
                for (size_t j = i; j < 16; ++j)
                    if (distance(texels[i], texels[j]) > widest)
                    {
                        widest = distance(texels[i], texels[j]);
                        a = i;
                        b = j;
                    }
            uint16_t c0 = toRgb565(texels[a]);
            uint16_t c1 = toRgb565(texels[b]);
            // c0 > c1 selects the opaque four-colour mode; c0 == c1 keeps every index at 0,
            // which never reaches the transparent entry of the three-colour mode.
            if (c0 < c1)
                std::swap(c0, c1);
            std::array<Rgb, 4> palette;
            palette[0] = fromRgb565(c0);
            palette[1] = fromRgb565(c1);
            for (int k = 0; k < 3; ++k)
            {
                palette[2][k] = (2 * palette[0][k] + palette[1][k]) / 3;
                palette[3][k] = (palette[0][k] + 2 * palette[1][k]) / 3;
            }
            uint32_t indices = 0;
            if (c0 != c1)
                for (size_t i = 0; i < 16; ++i)
                {
                    uint32_t best = 0;
                    for (uint32_t p = 1; p < 4; ++p)
                        if (distance(texels[i], palette[p]) < distance(texels[i], palette[best]))
                            best = p;
                    indices |= best << (2 * i);
                }
            out.push_back(static_cast<uint8_t>(c0));
            out.push_back(static_cast<uint8_t>(c0 >> 8));
            out.push_back(static_cast<uint8_t>(c1));
            out.push_back(static_cast<uint8_t>(c1 >> 8));
            for (int shift = 0; shift < 32; shift += 8)
                out.push_back(static_cast<uint8_t>(indices >> shift));
        }
    }

    std::vector<uint8_t> encodeDxt1(uint32_t width, uint32_t height, const std::vector<uint8_t>& bgra)
    {
        std::vector<uint8_t> out;
        if (width == 0 || height == 0 || bgra.size() < size_t(width) * height * 4)
            return out;
        for (uint32_t by = 0; by < height; by += 4)
            for (uint32_t bx = 0; bx < width; bx += 4)
            {
                std::array<Rgb, 16> texels;
                for (uint32_t y = 0; y < 4; ++y)
                    for (uint32_t x = 0; x < 4; ++x)
                    {
                        const uint32_t sx = bx + x < width ? bx + x : width - 1;
                        const uint32_t sy = by + y < height ? by + y : height - 1;
                        const uint8_t* t = &bgra[(size_t(sy) * width + sx) * 4];
                        texels[y * 4 + x] = {t[2], t[1], t[0]};
                    }
                encodeBlock(texels, out);
            }
        return out;
    }
}
