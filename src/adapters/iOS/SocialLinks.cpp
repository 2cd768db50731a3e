#include "adapters/iOS/SocialLinks.h"

#include "application/LogMessage.h"
#include "core/string/String8.h"
#include "platform/sdk/Foundation/NSData.h"
#include "platform/sdk/Foundation/NSJSONSerialization.h"
#include "platform/sdk/UIKit/UIApplication.h"

#include <cstdio>
#include <string>

namespace TYG
{
    void SocialLinks::openURL(const String8& address)
    {
        if (!Sdk::UIApplication::openURL(address.cStr()))
            logMessage("%s%s", "Failed to open url:", address.cStr());
    }

    void SocialLinks::openTwitterProfile(const String8& address)
    {
        std::string user = address.cStr();
        const std::string prefix = kTwitterWebPrefix;
        for (size_t at = user.find(prefix); at != std::string::npos; at = user.find(prefix, at))
            user.erase(at, prefix.size());

        const std::string link = kTwitterUserLink + user;
        std::printf("\n openURLInAppTwitter1 = %s \n", link.c_str());
        if (Sdk::UIApplication::canOpenURL(link))
            Sdk::UIApplication::openURL(link);
        else
            openURL(address);
    }

    void SocialLinks::openFacebookPage(const String8& address)
    {
        if (!Sdk::UIApplication::canOpenURL(kFacebookAppLink))
        {
            openURL(address);
            return;
        }
        const std::string text = address.cStr();
        const std::string pageName = text.substr(text.rfind('/') + 1); // whole text when there is no '/'

        const std::optional<std::string> response =
            Sdk::NSData::dataWithContentsOfURL(std::string(kFacebookGraphAddress) + pageName);
        if (!response)
        {
            openURL(address);
            return;
        }
        const auto members = Sdk::NSJSONSerialization::topLevelTextMembers(*response);
        const auto id = members ? members->find("id") : Sdk::NSJSONSerialization::TextMembers::const_iterator();
        if (!members || id == members->end() || id->second.empty())
        {
            openURL(address);
            return;
        }
        Sdk::UIApplication::openURL(kFacebookProfileLink + id->second);
    }

    bool SocialLinks::openFacebookApp()
    {
        if (!Sdk::UIApplication::canOpenURL(kFacebookAppLink))
            return false;
        Sdk::UIApplication::openURL(kFacebookAppLink);
        return true;
    }
}
