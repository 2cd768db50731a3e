#pragma once

#include <cstdint>

struct jpeg_compress_struct;

namespace TYG
{
    class String8;

    /// The JPEG writer's parameters. The caller zeroes the whole record first.
    struct JpegWriteParams
    {
        const uint8_t* pixels = nullptr; // rows from the top, width * 3 bytes each (R, G, B)
        int32_t width = 0;
        uint32_t height = 0;
        uint8_t* output = nullptr;       // receives the JPEG bytes
        uint32_t arithmeticCoding = 0;
        uint32_t ccir601Sampling = 0;
        uint32_t smoothingFactor = 0;
        int32_t quality = 0;             // 0 to 100
        uint32_t failed = 0;             // result: 0 written, 1 failed
        uint32_t outputCapacity = 0;     // bytes available at output; going beyond fails the write
    };

    /// JPEG bytes the memory destination has written. Process-wide: the caller zeroes it before
    /// writing and reads it after, so only one compression may run at a time (main thread).
    extern uint32_t jpegOutputSize;

    /// Compresses params->pixels into params->output; adds the bytes written to jpegOutputSize
    /// and sets params->failed.
    void writeJpegToMemory(JpegWriteParams* params);

    /// Installs the memory destination on a created compressor: 4096-byte chunks go to output
    /// at jpegOutputSize. A chunk that would pass capacity raises a libjpeg error instead.
    void installJpegMemoryDestination(jpeg_compress_struct* cinfo, uint8_t* output, uint32_t capacity);

    /// Turns the captured frame into the shared screenshot file.
    class ScreenshotWriter
    {
    public:
        static constexpr const char* kFileName = "tempscreenShot.jpg";
        static constexpr uint32_t kMaxPathLength = 255;

        /// rgba holds width * height * 4 bytes, rows from the top; it is reused as the JPEG
        /// output. Writes folder + kFileName at quality 100 only when the encoding succeeded
        /// and the path fits kMaxPathLength; answers whether the file was written.
        static bool saveScreenshot(uint32_t width, uint32_t height, uint8_t* rgba, const String8& folder);
    };
}
