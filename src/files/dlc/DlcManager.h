#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/string/String8.h"

namespace TYG
{
    /// Finds and registers downloadable content. Least form: no scan thread; it records the
    /// calls it receives, in order, and the version it was given.
    class DlcManager
    {
    public:
        DlcManager();
        virtual ~DlcManager();
        DlcManager(const DlcManager&) = delete;
        DlcManager& operator=(const DlcManager&) = delete;

        virtual void start();
        virtual void setModeFlag(bool flag);
        /// Also records the running platform's name.
        virtual void setAppVersion(const char* version, const char* build);
        /// Per frame, after the present.
        virtual void update();
        /// Stops the scan thread without waiting for it.
        virtual void stopThreadQuick();
        /// Stops the scan thread and waits for its end (shut-down, before the objects it reads go).
        virtual void stopThread();

        const String8& getAppVersion() const { return m_appVersion; }
        const String8& getAppBuild() const { return m_appBuild; }
        const String8& getPlatform() const { return m_platform; }
        bool getModeFlag() const { return m_modeFlag; }
        /// The names of the calls received, oldest first.
        const vector<const char*>& getCalls() const { return m_calls; }

    protected:
        vector<const char*> m_calls;
        String8 m_appVersion;
        String8 m_appBuild;
        String8 m_platform;
        bool m_modeFlag = false;
    };
}
