#pragma once

// RGBA8 pictures read back from GL, compared with a reviewed reference PNG within a tolerance.

#include <png.h>

#include <GLES2/gl2.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace TYG::Test
{
    /// RGBA8 rows, top row first.
    struct GoldenImage
    {
        uint32_t width = 0;
        uint32_t height = 0;
        std::vector<uint8_t> rgba;

        std::array<int, 3> rgb(uint32_t x, uint32_t y) const
        {
            const size_t i = (size_t(y) * width + x) * 4;
            return {rgba[i], rgba[i + 1], rgba[i + 2]};
        }
    };

    /// The bound frame buffer's width x height pixels, rows turned top first, alpha set opaque
    /// (the screen's alpha means nothing).
    inline GoldenImage readFramebuffer(uint32_t framebuffer, uint32_t width, uint32_t height)
    {
        GoldenImage image{width, height, std::vector<uint8_t>(size_t(width) * height * 4)};
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        std::vector<uint8_t> bottomFirst(image.rgba.size());
        glReadPixels(0, 0, GLsizei(width), GLsizei(height), GL_RGBA, GL_UNSIGNED_BYTE, bottomFirst.data());
        const size_t row = size_t(width) * 4;
        for (uint32_t y = 0; y < height; ++y)
            std::copy_n(bottomFirst.data() + (height - 1 - y) * row, row, image.rgba.data() + y * row);
        for (size_t i = 3; i < image.rgba.size(); i += 4)
            image.rgba[i] = 255;
        return image;
    }

    /// False when the file cannot be written.
    inline bool writeGoldenPng(const std::filesystem::path& path, const GoldenImage& image)
    {
        std::error_code ignored;
        std::filesystem::create_directories(path.parent_path(), ignored);
        FILE* file = std::fopen(path.c_str(), "wb");
        if (file == nullptr)
            return false;
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
        bool written = false;
        if (info != nullptr && setjmp(png_jmpbuf(png)) == 0)
        {
            png_init_io(png, file);
            png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                         PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
            png_write_info(png, info);
            for (uint32_t y = 0; y < image.height; ++y)
                png_write_row(png, image.rgba.data() + size_t(y) * image.width * 4);
            png_write_end(png, nullptr);
            written = true;
        }
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return written;
    }

    /// Any PNG turned into RGBA8; false (image empty) when the file is missing or not a PNG.
    inline bool readGoldenPng(const std::filesystem::path& path, GoldenImage& image)
    {
        image = GoldenImage();
        png_image read;
        std::fill_n(reinterpret_cast<char*>(&read), sizeof(read), 0);
        read.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_file(&read, path.c_str()))
            return false;
        read.format = PNG_FORMAT_RGBA;
        std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(read));
        if (!png_image_finish_read(&read, nullptr, pixels.data(), 0, nullptr))
        {
            png_image_free(&read);
            return false;
        }
        image.width = read.width;
        image.height = read.height;
        image.rgba = std::move(pixels);
        return true;
    }

    struct GoldenComparison
    {
        uint64_t pixels = 0;
        uint64_t beyondTolerance = 0; // pixels with a channel off by more than the tolerance
        int largestDifference = 0;
        GoldenImage diff; // red where beyond the tolerance, a dimmed copy of the frame elsewhere
    };

    /// Same-sized images only (the caller checks the sizes); alpha is not compared.
    inline GoldenComparison compareWithGolden(const GoldenImage& frame, const GoldenImage& golden, int tolerance)
    {
        GoldenComparison out;
        out.diff = frame;
        out.pixels = uint64_t(frame.width) * frame.height;
        for (size_t i = 0; i < frame.rgba.size() && i < golden.rgba.size(); i += 4)
        {
            int largest = 0;
            for (size_t c = 0; c < 3; ++c)
                largest = std::max(largest, std::abs(int(frame.rgba[i + c]) - int(golden.rgba[i + c])));
            out.largestDifference = std::max(out.largestDifference, largest);
            const bool beyond = largest > tolerance;
            out.beyondTolerance += beyond ? 1 : 0;
            out.diff.rgba[i] = beyond ? 255 : frame.rgba[i] / 4;
            out.diff.rgba[i + 1] = beyond ? 0 : frame.rgba[i + 1] / 4;
            out.diff.rgba[i + 2] = beyond ? 0 : frame.rgba[i + 2] / 4;
            out.diff.rgba[i + 3] = 255;
        }
        return out;
    }
}
