#include "adapters/iOS/ScreenshotWriter.h"

#include "core/string/String8.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include <jpeglib.h>
#include <jerror.h>

namespace TYG
{
    uint32_t jpegOutputSize = 0;

    namespace
    {
        constexpr uint32_t kChunkSize = 4096;

        struct MemoryDestination
        {
            jpeg_destination_mgr manager; // first: libjpeg hands back this pointer
            JOCTET* buffer;               // the working chunk, from the image pool
            uint8_t* output;
            uint32_t capacity;
        };

        // Copies count bytes to the output, or raises a libjpeg error when they do not fit.
        void flush(j_compress_ptr cinfo, MemoryDestination* dest, uint32_t count)
        {
            if (count > dest->capacity || jpegOutputSize > dest->capacity - count)
                ERREXIT(cinfo, JERR_FILE_WRITE);
            std::memcpy(dest->output + jpegOutputSize, dest->buffer, count);
            jpegOutputSize += count;
        }

        void initDestination(j_compress_ptr cinfo)
        {
            auto* dest = reinterpret_cast<MemoryDestination*>(cinfo->dest);
            dest->buffer = static_cast<JOCTET*>(
                (*cinfo->mem->alloc_small)(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_IMAGE, kChunkSize));
            dest->manager.next_output_byte = dest->buffer;
            dest->manager.free_in_buffer = kChunkSize;
        }

        boolean emptyOutputBuffer(j_compress_ptr cinfo)
        {
            auto* dest = reinterpret_cast<MemoryDestination*>(cinfo->dest);
            flush(cinfo, dest, kChunkSize);
            dest->manager.next_output_byte = dest->buffer;
            dest->manager.free_in_buffer = kChunkSize;
            return TRUE;
        }

        void termDestination(j_compress_ptr cinfo)
        {
            auto* dest = reinterpret_cast<MemoryDestination*>(cinfo->dest);
            const uint32_t used = kChunkSize - static_cast<uint32_t>(dest->manager.free_in_buffer);
            if (used > 0)
                flush(cinfo, dest, used);
        }

        struct ErrorManager
        {
            jpeg_error_mgr standard; // first: libjpeg hands back this pointer
            std::jmp_buf recovery;
        };

        void errorExit(j_common_ptr cinfo)
        {
            std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->recovery, 1);
        }

        // libjpeg's warnings would go to stderr; a screenshot has no one to read them.
        void silentMessage(j_common_ptr) {}
    }

    void installJpegMemoryDestination(jpeg_compress_struct* cinfo, uint8_t* output, uint32_t capacity)
    {
        if (cinfo->dest == nullptr)
            cinfo->dest = static_cast<jpeg_destination_mgr*>((*cinfo->mem->alloc_small)(
                reinterpret_cast<j_common_ptr>(cinfo), JPOOL_PERMANENT, sizeof(MemoryDestination)));
        auto* dest = reinterpret_cast<MemoryDestination*>(cinfo->dest);
        dest->manager.init_destination = initDestination;
        dest->manager.empty_output_buffer = emptyOutputBuffer;
        dest->manager.term_destination = termDestination;
        dest->buffer = nullptr;
        dest->output = output;
        dest->capacity = output != nullptr ? capacity : 0;
    }

    void writeJpegToMemory(JpegWriteParams* params)
    {
        jpeg_compress_struct cinfo;
        ErrorManager errors;
        cinfo.err = jpeg_std_error(&errors.standard);
        errors.standard.error_exit = errorExit;
        errors.standard.output_message = silentMessage;
        // Nothing below the recovery point lives in automatic storage that changes after it.
        if (setjmp(errors.recovery) != 0)
        {
            params->failed = 1;
            jpeg_destroy_compress(&cinfo);
            return;
        }

        jpeg_create_compress(&cinfo);
        installJpegMemoryDestination(&cinfo, params->output, params->outputCapacity);

        cinfo.image_width = static_cast<JDIMENSION>(params->width);
        cinfo.image_height = params->height;
        cinfo.input_components = 3;
        cinfo.in_color_space = JCS_RGB;
        jpeg_set_defaults(&cinfo);
        cinfo.data_precision = 8;
        cinfo.arith_code = params->arithmeticCoding != 0;
        cinfo.CCIR601_sampling = params->ccir601Sampling != 0;
        cinfo.smoothing_factor = static_cast<int>(params->smoothingFactor);
        cinfo.optimize_coding = TRUE;
        if (params->width >= 321 && params->width <= 2000)
            cinfo.dct_method = JDCT_IFAST;
        jpeg_set_quality(&cinfo, params->quality, TRUE);
        jpeg_default_colorspace(&cinfo);

        jpeg_start_compress(&cinfo, TRUE);
        const size_t rowBytes = static_cast<size_t>(params->width) * 3;
        while (cinfo.next_scanline < cinfo.image_height)
        {
            JSAMPROW row = const_cast<JSAMPROW>(params->pixels + rowBytes * cinfo.next_scanline);
            jpeg_write_scanlines(&cinfo, &row, 1);
        }
        jpeg_finish_compress(&cinfo);
        jpeg_destroy_compress(&cinfo);
        params->failed = 0;
    }

    bool ScreenshotWriter::saveScreenshot(uint32_t width, uint32_t height, uint8_t* rgba, const String8& folder)
    {
        const size_t pixelCount = static_cast<size_t>(width) * height;
        if (pixelCount > 0xFFFFFFFFu / 4 || (pixelCount > 0 && rgba == nullptr))
            return false;
        std::vector<uint8_t> rgb(pixelCount * 3);
        for (size_t i = 0; i < pixelCount; ++i)
        {
            rgb[3 * i] = rgba[4 * i];
            rgb[3 * i + 1] = rgba[4 * i + 1];
            rgb[3 * i + 2] = rgba[4 * i + 2];
        }

        JpegWriteParams params{};
        params.pixels = rgb.data();
        params.width = static_cast<int32_t>(width);
        params.height = height;
        params.output = rgba; // the capture is no longer needed once copied
        params.outputCapacity = static_cast<uint32_t>(pixelCount * 4);
        params.quality = 100;
        jpegOutputSize = 0;
        writeJpegToMemory(&params);
        if (params.failed != 0)
            return false;

        const char* folderText = folder.cStr();
        const size_t folderLength = std::strlen(folderText);
        const size_t nameLength = std::strlen(kFileName);
        if (folderLength + nameLength > kMaxPathLength)
            return false;
        char path[kMaxPathLength + 1];
        std::memcpy(path, folderText, folderLength);
        std::memcpy(path + folderLength, kFileName, nameLength + 1);

        std::FILE* file = std::fopen(path, "wb");
        if (file == nullptr)
            return false;
        const bool written = std::fwrite(rgba, 1, jpegOutputSize, file) == jpegOutputSize;
        return std::fclose(file) == 0 && written;
    }
}
