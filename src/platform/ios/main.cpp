#include "application/DeviceInfo.h"
#include "application/LogMessage.h"
#include "platform/ios/AppDelegate.h"
#include "platform/ios/DeviceDetection.h"
#include "platform/sdk/UIKit/UIApplicationMain.h"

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
}

namespace TYG
{
    const char* getResourcePathBuffer() { return s_resourcePath; }
    const char* getDocumentsPathBuffer() { return s_documentsPath; }
}

int main(int argc, char** argv)
{
    // The runner's folder and screen options act before the folders are derived.
    if (const int prepared = TYG::Sdk::prepareApplicationOptions(argc, argv); prepared != 0)
        return prepared;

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

    TYG::AppDelegate::registerClass();
    return TYG::Sdk::UIApplicationMain(argc, argv, nullptr, "AppDelegate");
}
