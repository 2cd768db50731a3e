#pragma once

#include <cstddef>
#include <string>

namespace TYG::Sdk
{
    /// Stand-in for the system's named queries. Knows "hw.machine": the host's machine name
    /// (uname; "x86_64" on a PC, which the device table takes for the simulator) unless a test
    /// sets one. As the system call: with a null buffer, writes the size needed (terminator
    /// included); else copies into the buffer when *size is large enough. 0 on success, -1 for
    /// an unknown name or a short buffer.
    int sysctlbyname(const char* name, void* buffer, size_t* size, const void* newValue, size_t newSize);

    /// Overrides the machine name; an empty text goes back to the host's.
    void setMachineName(const std::string& machine);
}
