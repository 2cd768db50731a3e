#include "files/dlc/DlcManager.h"

namespace TYG
{
    DlcManager::DlcManager() = default;
    DlcManager::~DlcManager() = default;

    void DlcManager::start()
    {
        m_calls.push_back("start");
    }

    void DlcManager::setModeFlag(bool flag)
    {
        m_calls.push_back("setModeFlag");
        m_modeFlag = flag;
    }

    void DlcManager::setAppVersion(const char* version, const char* build)
    {
        m_calls.push_back("setAppVersion");
        m_appVersion = version != nullptr ? version : "";
        m_appBuild = build != nullptr ? build : "";
        m_platform = "iOS";
    }

    void DlcManager::update()
    {
        m_calls.push_back("update");
    }

    void DlcManager::stopThreadQuick()
    {
        m_calls.push_back("stopThreadQuick");
    }

    void DlcManager::stopThread()
    {
        m_calls.push_back("stopThread");
    }
}
