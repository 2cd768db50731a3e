#include "application/LogMessage.h"

#include "core/memory/Memory.h"

#include <cstdarg>
#include <cstdio>

namespace TYG
{
    bool logMessage(const char* format, ...)
    {
        if (!format)
            return true;
        char stackBuffer[1024];
        char* text = stackBuffer;

        va_list args;
        va_start(args, format);
        va_list again;
        va_copy(again, args);
        const int length = std::vsnprintf(stackBuffer, sizeof(stackBuffer), format, args);
        va_end(args);
        if (length < 0)
        {
            va_end(again);
            return true;
        }
        uint64_t size = static_cast<uint64_t>(length);
        // Long texts are formatted again into a buffer of their size; when that
        // fails the line is cut to what the stack buffer holds.
        if (size >= sizeof(stackBuffer))
        {
            char* heapBuffer = static_cast<char*>(Memory::malloc(size + 2));
            if (heapBuffer)
            {
                std::vsnprintf(heapBuffer, size + 1, format, again);
                text = heapBuffer;
            }
            else
            {
                size = sizeof(stackBuffer) - 1;
            }
        }
        va_end(again);

        // One write per line, so that lines of several threads do not interleave.
        if (size == 0 || text[size - 1] != '\n')
            text[size++] = '\n'; // over the terminator: every buffer holds size + 1 bytes
        std::fwrite(text, 1, size, stderr);
        if (text != stackBuffer)
            Memory::free(text);
        return true;
    }
}
