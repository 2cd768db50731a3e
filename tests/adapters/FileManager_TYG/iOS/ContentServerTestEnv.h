#pragma once

// What the download tests share: a private state folder, a content server on 127.0.0.1 that
// the download settings and the network status follow (as the runner's --content-server
// sets them), and main-thread polling of the main queue with a bound.

#include "LocalHttpServer.h"
#include "application/SystemAdapter.h"
#include "files/file/DownloadSettings.h"
#include "platform/sdk/Dispatch/DispatchQueue.h"
#include "platform/sdk/SystemConfiguration/Reachability.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <unistd.h>

namespace TYG::Test
{
    /// Drains the main queue (and runs eachPass, a frame's work) until the condition holds;
    /// false after 20 seconds.
    inline bool drainMainUntil(const std::function<bool()>& condition, const std::function<void()>& eachPass = {})
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!condition())
        {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            if (Sdk::DispatchQueue::drainMain() == 0)
                std::this_thread::yield();
            if (eachPass)
                eachPass();
        }
        return true;
    }

    /// The folders of a test under /tmp, the system adapter's device record rooted there, and
    /// the content server started; everything is undone by tearDownContentServer.
    class ContentServerEnv
    {
    public:
        /// prefix names the test's folder; serverPath is what the content server's address ends with.
        void setUpContentServer(const char* prefix, SystemAdapter& adapter, const char* serverPath)
        {
            Sdk::DispatchQueue::reset();
            std::string pattern = std::string("/tmp/") + prefix + "_XXXXXX";
            ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
            m_root = pattern;
            ::setenv("TYG_STATE_DIR", (m_root + "/state").c_str(), 1);
            ASSERT_TRUE(adapter.getDeviceInfo().setFolders((m_root + "/package").c_str(), (m_root + "/state").c_str()));
            m_content = adapter.getDeviceInfo().getAppLibraryCacheDir().cStr();
            ASSERT_TRUE(m_server.start());
            DownloadSettings::get().contentServerAddress = m_server.url(serverPath);
            Sdk::Reachability::followAddress(DownloadSettings::get().contentServerAddress);
        }

        void tearDownContentServer()
        {
            m_server.stop();
            Sdk::DispatchQueue::reset();
            DownloadSettings::get() = DownloadSettings();
            Sdk::Reachability::setStatus(Sdk::Reachability::kNotReachable);
            ::unsetenv("TYG_STATE_DIR");
            std::error_code error;
            std::filesystem::remove_all(m_root, error);
        }

    protected:
        std::string m_root;
        std::string m_content; // the Application Support folder, ends with '/'
        LocalHttpServer m_server;
    };
}
