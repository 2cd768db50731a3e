#include "platform/sdk/UIKit/UIAlertView.h"

#include <mutex>

namespace TYG::Sdk
{
    namespace
    {
        std::mutex s_mutex;
        std::vector<UIAlertView::Shown> s_shown;
    }

    void UIAlertView::show(const std::string& title, const std::string& message, UIAlertViewDelegate* delegate,
                           const std::string& cancelButton)
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        s_shown.push_back({title, message, cancelButton, delegate});
    }

    std::vector<UIAlertView::Shown> UIAlertView::shownAlerts()
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        return s_shown;
    }

    bool UIAlertView::tapButton(int index)
    {
        UIAlertViewDelegate* delegate = nullptr;
        {
            std::lock_guard<std::mutex> lock(s_mutex);
            if (s_shown.empty())
                return false;
            delegate = s_shown.back().delegate;
        }
        // Called outside the lock: a delegate may show another alert.
        if (delegate != nullptr)
            delegate->alertViewClickedButtonAtIndex(index);
        return true;
    }

    void UIAlertView::reset()
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        s_shown.clear();
    }
}
