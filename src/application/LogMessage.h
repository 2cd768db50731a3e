#pragma once

namespace TYG
{
    /// Formats printf-style and writes the text as one line to the platform log (stderr here). Answers true.
    bool logMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));
}
