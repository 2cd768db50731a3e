#include "application/DeviceInfo.h"
#include "application/LogMessage.h"
#include "platform/ios/DeviceDetection.h"
#include "platform/ios/HeadlessHost.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
    // The sound engine reads the package and documents folders from these.
    char s_resourcePath[1024];
    char s_documentsPath[1024];

    void copyPath(char* buffer, const char* text, const char* suffix)
    {
        std::snprintf(buffer, 1024, "%s%s", text, suffix);
        buffer[1023] = 0;
    }

    void usage()
    {
        std::fprintf(stderr, "usage: tyg_app [--frames N] [--no-screenshot] [--real-time]\n");
    }
}

namespace TYG
{
    const char* getResourcePathBuffer() { return s_resourcePath; }
    const char* getDocumentsPathBuffer() { return s_documentsPath; }
}

int main(int argc, char** argv)
{
    TYG::HeadlessRun run;
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc)
        {
            char* end = nullptr;
            const unsigned long frames = std::strtoul(argv[++i], &end, 10);
            if (end == argv[i] || *end != 0 || frames > 1000000ul)
            {
                usage();
                return 2;
            }
            run.frames = static_cast<uint32_t>(frames);
        }
        else if (std::strcmp(argv[i], "--no-screenshot") == 0)
            run.screenshot = false;
        else if (std::strcmp(argv[i], "--real-time") == 0)
            run.realTime = true;
        else
        {
            usage();
            return 2;
        }
    }

    // The package is the data folder, the home a per-user state folder.
    TYG::DeviceInfo& device = TYG::getPlatformDeviceInfo();
    if (!device.setupFromEnvironment())
    {
        TYG::logMessage("Cannot create the state folders under %s", device.getHomeDir().cStr());
        return 1;
    }
    copyPath(s_resourcePath, device.getAppPackageDir().cStr(), "");
    copyPath(s_documentsPath, device.getHomeDir().cStr(), "Documents");

    // The platform roots the folders at the home without its trailing separator.
    char home[1024];
    copyPath(home, device.getHomeDir().cStr(), "");
    const size_t length = std::strlen(home);
    if (length > 1 && home[length - 1] == '/')
        home[length - 1] = 0;
    if (!TYG::setHomeFolder(home))
    {
        TYG::logMessage("The home folder is too long: %s", home);
        return 1;
    }
    TYG::detectDeviceModel();

    const int result = TYG::runHeadless(run);
    if (result == 0 && run.screenshot)
        std::printf("%s\n", run.screenshotPath.c_str());
    return result;
}
