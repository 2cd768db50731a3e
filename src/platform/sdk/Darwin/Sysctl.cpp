#include "platform/sdk/Darwin/Sysctl.h"

#include <cstring>
#include <mutex>
#include <sys/utsname.h>

namespace TYG::Sdk
{
    namespace
    {
        std::mutex s_mutex;
        std::string s_machine; // empty: the host's

        std::string machineName()
        {
            {
                std::lock_guard<std::mutex> lock(s_mutex);
                if (!s_machine.empty())
                    return s_machine;
            }
            utsname host{};
            if (::uname(&host) != 0)
                return "unknown";
            return host.machine;
        }
    }

    int sysctlbyname(const char* name, void* buffer, size_t* size, const void* /*newValue*/, size_t /*newSize*/)
    {
        if (name == nullptr || size == nullptr || std::strcmp(name, "hw.machine") != 0)
            return -1;
        const std::string machine = machineName();
        const size_t needed = machine.size() + 1;
        if (buffer == nullptr)
        {
            *size = needed;
            return 0;
        }
        if (*size < needed)
            return -1;
        std::memcpy(buffer, machine.c_str(), needed);
        *size = needed;
        return 0;
    }

    void setMachineName(const std::string& machine)
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        s_machine = machine;
    }
}
