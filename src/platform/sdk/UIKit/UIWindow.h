#pragma once

#include "platform/sdk/UIKit/UIView.h"

#include <cstdint>

namespace TYG::Sdk
{
    /// Stand-in for the application's window: a view with a root view controller (not owned,
    /// opaque to the stand-in) and a key-and-visible count for tests.
    class UIWindow : public UIView
    {
    public:
        void setRootViewController(void* controller) { m_rootViewController = controller; ++m_rootAssignments; }
        void* rootViewController() const { return m_rootViewController; }
        void makeKeyAndVisible() { m_keyAndVisible = true; ++m_makeKeyCount; }
        bool isKeyAndVisible() const { return m_keyAndVisible; }
        uint32_t makeKeyCount() const { return m_makeKeyCount; }
        uint32_t rootAssignments() const { return m_rootAssignments; }

    private:
        void* m_rootViewController = nullptr;
        bool m_keyAndVisible = false;
        uint32_t m_makeKeyCount = 0;
        uint32_t m_rootAssignments = 0;
    };
}
