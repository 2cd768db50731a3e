#include "files/dlc/DlcManagerMobile.h"

#include "application/DeviceInfo.h"
#include "application/SystemAdapter.h"
#include "files/file/DownloadSettings.h"
#include "files/file/FileManager_TYG.h"

namespace TYG
{
    namespace
    {
        // Episode folders on the content server, for episodes 2, 3 and 4.
        const char* const kEpisodeFolders[] = {
            "/0006/dlc/prod/171/iOS/1.182450.3488a/",
            "/0006/dlc/prod/171/iOS/1.182450.3488b/",
            "/0006/dlc/prod/171/iOS/1.182450.3488c/",
        };
    }

    DlcManagerMobile::DlcManagerMobile(const DlcSettings& settings)
        : m_gameVersion("NotSet"), m_product("NotSet"), m_versionCheckUrl("NotSet"),
          m_fileChecker(&DlcManagerMobile::checkFile)
    {
        setSettings(settings);
    }

    DlcManagerMobile::~DlcManagerMobile() = default;

    void DlcManagerMobile::setSettings(const DlcSettings& settings)
    {
        m_settings = settings;
        m_noServerLogged = false;
        m_baseUrls.clear();
        for (uint32_t episode = 0; episode < kBaseUrlCount; ++episode)
        {
            String8 url("");
            // No address, no URL: an empty base URL is never requested.
            const std::string& server = DownloadSettings::get().contentServerAddress;
            if (episode >= uint32_t(kFirstDownloadableEpisode) && !server.empty())
            {
                url = server.c_str();
                url += kEpisodeFolders[episode - kFirstDownloadableEpisode];
            }
            m_baseUrls.push_back(url);
        }
    }

    void DlcManagerMobile::setProductionServer(bool production)
    {
        m_useProductionServer = production;
    }

    void DlcManagerMobile::setup(const char* gameVersion, const char* product)
    {
        m_gameVersion = gameVersion != nullptr ? gameVersion : "";
        m_product = product != nullptr ? product : "";
        m_portal = "iOS";
        buildVersionCheckUrl();
        m_currentState = eState_idle;
    }

    void DlcManagerMobile::buildVersionCheckUrl()
    {
        const String8& server = m_useProductionServer ? m_settings.productionVersionServerAddress
                                                      : m_settings.developmentVersionServerAddress;
        m_versionCheckUrl.setTextFormat("%s/check_dlc.php?product=%s&portal=%s&game_version=%s", server.cStr(),
                                        m_product.cStr(), m_portal.cStr(), m_gameVersion.cStr());
    }

    const char* DlcManagerMobile::getVersionCheckUrl()
    {
        return m_versionCheckUrl.cStr();
    }

    bool DlcManagerMobile::isEpisodeInRange(int32_t episode)
    {
        return episode >= kFirstDownloadableEpisode && episode <= kLastDownloadableEpisode;
    }

    String8 DlcManagerMobile::getContentFolder()
    {
        const SystemAdapter* system = SystemAdapter::getptr();
        if (system == nullptr)
            return String8("");
        return system->getDeviceInfo().getAppLibraryCacheDir();
    }

    FileManager_TYG* DlcManagerMobile::getDownloadFileManager() const
    {
        return dynamic_cast<FileManager_TYG*>(getFileManager());
    }
}
