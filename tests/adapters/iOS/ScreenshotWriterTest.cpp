#include "adapters/iOS/ScreenshotWriter.h"

#include "core/string/String8.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <jpeglib.h>

namespace
{
    struct Decoded
    {
        bool ok = false;
        uint32_t width = 0;
        uint32_t height = 0;
        bool progressive = true;
        bool allQuantOne = false; // quality 100 gives quantisation steps of 1
    };

    Decoded decode(const uint8_t* data, size_t size)
    {
        Decoded out;
        jpeg_decompress_struct cinfo;
        jpeg_error_mgr errors;
        cinfo.err = jpeg_std_error(&errors);
        jpeg_create_decompress(&cinfo);
        jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
        if (jpeg_read_header(&cinfo, TRUE) == JPEG_HEADER_OK)
        {
            out.progressive = cinfo.progressive_mode != 0;
            out.allQuantOne = cinfo.quant_tbl_ptrs[0] != nullptr;
            for (int i = 0; i < DCTSIZE2 && out.allQuantOne; ++i)
                out.allQuantOne = cinfo.quant_tbl_ptrs[0]->quantval[i] == 1;
            jpeg_start_decompress(&cinfo);
            out.width = cinfo.output_width;
            out.height = cinfo.output_height;
            std::vector<uint8_t> row(static_cast<size_t>(cinfo.output_width) * cinfo.output_components);
            while (cinfo.output_scanline < cinfo.output_height)
            {
                JSAMPROW rows[] = {row.data()};
                jpeg_read_scanlines(&cinfo, rows, 1);
            }
            jpeg_finish_decompress(&cinfo);
            out.ok = true;
        }
        jpeg_destroy_decompress(&cinfo);
        return out;
    }

    std::vector<uint8_t> gradient(uint32_t width, uint32_t height, uint32_t bytesPerPixel)
    {
        std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * bytesPerPixel);
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = static_cast<uint8_t>((i * 7) ^ (i >> 9));
        return pixels;
    }

    TEST(ScreenshotWriterTest, EncodedImagesDecodeToTheirSize)
    {
        struct Case
        {
            uint32_t width;
            uint32_t height;
        };
        // Either side of the widths where the fast DCT starts and stops.
        const Case cases[] = {{320, 17}, {321, 9}, {2000, 8}, {2001, 3}, {1, 1}};
        for (const Case& c : cases)
        {
            const std::vector<uint8_t> rgb = gradient(c.width, c.height, 3);
            std::vector<uint8_t> output(rgb.size() * 2 + 4096);
            TYG::JpegWriteParams params{};
            params.pixels = rgb.data();
            params.width = static_cast<int32_t>(c.width);
            params.height = c.height;
            params.output = output.data();
            params.outputCapacity = static_cast<uint32_t>(output.size());
            params.quality = 90;
            params.failed = 7;
            TYG::jpegOutputSize = 0;
            TYG::writeJpegToMemory(&params);
            ASSERT_EQ(params.failed, 0u) << c.width;
            ASSERT_GT(TYG::jpegOutputSize, 2u);
            EXPECT_EQ(output[0], 0xFF);
            EXPECT_EQ(output[1], 0xD8);
            const Decoded decoded = decode(output.data(), TYG::jpegOutputSize);
            EXPECT_TRUE(decoded.ok);
            EXPECT_EQ(decoded.width, c.width);
            EXPECT_EQ(decoded.height, c.height);
        }
    }

    // libjpeg's own memory destination with the DCT method named, as a reference.
    std::vector<uint8_t> referenceEncode(const std::vector<uint8_t>& rgb, uint32_t width, uint32_t height,
                                         J_DCT_METHOD method)
    {
        jpeg_compress_struct cinfo;
        jpeg_error_mgr errors;
        cinfo.err = jpeg_std_error(&errors);
        jpeg_create_compress(&cinfo);
        unsigned char* buffer = nullptr;
        unsigned long size = 0;
        jpeg_mem_dest(&cinfo, &buffer, &size);
        cinfo.image_width = width;
        cinfo.image_height = height;
        cinfo.input_components = 3;
        cinfo.in_color_space = JCS_RGB;
        jpeg_set_defaults(&cinfo);
        cinfo.optimize_coding = TRUE;
        cinfo.dct_method = method;
        jpeg_set_quality(&cinfo, 75, TRUE);
        jpeg_default_colorspace(&cinfo);
        jpeg_start_compress(&cinfo, TRUE);
        while (cinfo.next_scanline < cinfo.image_height)
        {
            JSAMPROW row = const_cast<JSAMPROW>(rgb.data() + static_cast<size_t>(width) * 3 * cinfo.next_scanline);
            jpeg_write_scanlines(&cinfo, &row, 1);
        }
        jpeg_finish_compress(&cinfo);
        std::vector<uint8_t> out(buffer, buffer + size);
        jpeg_destroy_compress(&cinfo);
        std::free(buffer);
        return out;
    }

    TEST(ScreenshotWriterTest, FastDctOnlyFrom321To2000PixelsWide)
    {
        struct Case
        {
            uint32_t width;
            J_DCT_METHOD expected;
            J_DCT_METHOD other;
        };
        const Case cases[] = {{320, JDCT_ISLOW, JDCT_IFAST},
                              {321, JDCT_IFAST, JDCT_ISLOW},
                              {2000, JDCT_IFAST, JDCT_ISLOW},
                              {2001, JDCT_ISLOW, JDCT_IFAST}};
        for (const Case& c : cases)
        {
            const std::vector<uint8_t> rgb = gradient(c.width, 16, 3);
            std::vector<uint8_t> output(rgb.size() + 4096);
            TYG::JpegWriteParams params{};
            params.pixels = rgb.data();
            params.width = static_cast<int32_t>(c.width);
            params.height = 16;
            params.output = output.data();
            params.outputCapacity = static_cast<uint32_t>(output.size());
            params.quality = 75;
            TYG::jpegOutputSize = 0;
            TYG::writeJpegToMemory(&params);
            ASSERT_EQ(params.failed, 0u);
            output.resize(TYG::jpegOutputSize);
            const std::vector<uint8_t> other = referenceEncode(rgb, c.width, 16, c.other);
            ASSERT_NE(other, referenceEncode(rgb, c.width, 16, c.expected)) << "the image must tell the methods apart";
            EXPECT_EQ(output, referenceEncode(rgb, c.width, 16, c.expected)) << c.width;
        }
    }

    TEST(ScreenshotWriterTest, AnOutputTooSmallFailsWithoutWritingPastIt)
    {
        const std::vector<uint8_t> rgb = gradient(400, 300, 3);
        for (uint32_t capacity : {0u, 100u, 4096u, 5000u})
        {
            std::vector<uint8_t> output(capacity + 64, 0xA5);
            TYG::JpegWriteParams params{};
            params.pixels = rgb.data();
            params.width = 400;
            params.height = 300;
            params.output = output.data();
            params.outputCapacity = capacity;
            params.quality = 100;
            TYG::jpegOutputSize = 0;
            TYG::writeJpegToMemory(&params);
            EXPECT_EQ(params.failed, 1u) << capacity;
            EXPECT_LE(TYG::jpegOutputSize, capacity);
            for (size_t i = capacity; i < output.size(); ++i)
                ASSERT_EQ(output[i], 0xA5) << "byte " << i << " past capacity " << capacity;
        }
    }

    // Drives the memory destination the way the compressor does, chunk by chunk.
    TEST(ScreenshotWriterTest, MemoryDestinationCopiesEveryChunkAndTheTail)
    {
        const uint32_t lengths[] = {0, 1, 4095, 4096, 4097, 8192, 10000};
        for (uint32_t length : lengths)
        {
            jpeg_compress_struct cinfo;
            jpeg_error_mgr errors;
            cinfo.err = jpeg_std_error(&errors);
            jpeg_create_compress(&cinfo);
            std::vector<uint8_t> output(length + 16, 0xEE);
            TYG::jpegOutputSize = 0;
            TYG::installJpegMemoryDestination(&cinfo, output.data(), static_cast<uint32_t>(output.size()));
            jpeg_destination_mgr* dest = cinfo.dest;
            dest->init_destination(&cinfo);
            EXPECT_EQ(dest->free_in_buffer, 4096u);

            uint32_t flushes = 0;
            for (uint32_t i = 0; i < length; ++i)
            {
                if (dest->free_in_buffer == 0)
                {
                    EXPECT_TRUE(dest->empty_output_buffer(&cinfo));
                    EXPECT_EQ(dest->free_in_buffer, 4096u);
                    ++flushes;
                }
                *dest->next_output_byte++ = static_cast<JOCTET>(i * 31 + 1);
                --dest->free_in_buffer;
            }
            EXPECT_EQ(TYG::jpegOutputSize, flushes * 4096u) << length;
            dest->term_destination(&cinfo);
            EXPECT_EQ(TYG::jpegOutputSize, length);
            for (uint32_t i = 0; i < length; ++i)
                ASSERT_EQ(output[i], static_cast<uint8_t>(i * 31 + 1)) << "length " << length << " byte " << i;
            for (size_t i = length; i < output.size(); ++i)
                ASSERT_EQ(output[i], 0xEE) << "length " << length << " byte " << i;
            jpeg_destroy_compress(&cinfo);
        }
    }

    // The compressor calls empty_output_buffer only when the chunk is full and a byte is
    // pending, so an output ending on a chunk boundary leaves a full chunk for term.
    TEST(ScreenshotWriterTest, FlushedBoundaryLeavesNothingForTerm)
    {
        jpeg_compress_struct cinfo;
        jpeg_error_mgr errors;
        cinfo.err = jpeg_std_error(&errors);
        jpeg_create_compress(&cinfo);
        std::vector<uint8_t> output(8192, 0);
        TYG::jpegOutputSize = 0;
        TYG::installJpegMemoryDestination(&cinfo, output.data(), 8192);
        jpeg_destination_mgr* dest = cinfo.dest;
        dest->init_destination(&cinfo);
        for (int chunk = 0; chunk < 2; ++chunk)
        {
            std::fill(dest->next_output_byte, dest->next_output_byte + 4096, static_cast<JOCTET>(chunk + 1));
            dest->next_output_byte += 4096;
            dest->free_in_buffer = 0;
            dest->empty_output_buffer(&cinfo);
        }
        dest->term_destination(&cinfo);
        EXPECT_EQ(TYG::jpegOutputSize, 8192u);
        EXPECT_EQ(output[4095], 1);
        EXPECT_EQ(output[4096], 2);
        jpeg_destroy_compress(&cinfo);
    }

    class ScreenshotFileTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            m_folder = std::filesystem::temp_directory_path() /
                       ("tyg_screenshot_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
            std::filesystem::remove_all(m_folder);
            std::filesystem::create_directories(m_folder);
        }
        void TearDown() override { std::filesystem::remove_all(m_folder); }

        std::string folderText() const { return m_folder.string() + "/"; }
        std::filesystem::path file() const { return m_folder / TYG::ScreenshotWriter::kFileName; }

        std::filesystem::path m_folder;
    };

    TEST_F(ScreenshotFileTest, CaptureBecomesAFileOfTheCountedSize)
    {
        std::vector<uint8_t> rgba = gradient(800, 600, 4);
        ASSERT_TRUE(TYG::ScreenshotWriter::saveScreenshot(800, 600, rgba.data(), TYG::String8(folderText().c_str())));
        std::ifstream in(file(), std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_EQ(bytes.size(), TYG::jpegOutputSize);
        ASSERT_GE(bytes.size(), 2u);
        EXPECT_EQ(bytes[0], 0xFF);
        EXPECT_EQ(bytes[1], 0xD8);
        const Decoded decoded = decode(bytes.data(), bytes.size());
        EXPECT_TRUE(decoded.ok);
        EXPECT_EQ(decoded.width, 800u);
        EXPECT_EQ(decoded.height, 600u);
        EXPECT_FALSE(decoded.progressive);
        EXPECT_TRUE(decoded.allQuantOne);
    }

    TEST_F(ScreenshotFileTest, NoFileWhenEncodingOrThePathFails)
    {
        std::vector<uint8_t> rgba = gradient(64, 64, 4);
        // An empty capture cannot be encoded.
        EXPECT_FALSE(TYG::ScreenshotWriter::saveScreenshot(0, 600, rgba.data(), TYG::String8(folderText().c_str())));
        EXPECT_FALSE(std::filesystem::exists(file()));

        // Noise at quality 100 does not fit in its own 4-byte-per-pixel capture.
        std::vector<uint8_t> noise(16 * 16 * 4);
        uint32_t state = 12345;
        for (uint8_t& byte : noise)
        {
            state = state * 1664525u + 1013904223u;
            byte = static_cast<uint8_t>(state >> 24);
        }
        EXPECT_FALSE(TYG::ScreenshotWriter::saveScreenshot(1, 256, noise.data(), TYG::String8(folderText().c_str())));
        EXPECT_FALSE(std::filesystem::exists(file()));

        const std::string longFolder = folderText() + std::string(250, 'x') + "/";
        EXPECT_FALSE(TYG::ScreenshotWriter::saveScreenshot(64, 64, rgba.data(), TYG::String8(longFolder.c_str())));
    }
}
