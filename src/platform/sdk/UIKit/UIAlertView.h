#pragma once

#include <string>
#include <vector>

namespace TYG::Sdk
{
    /// Told which button dismissed an alert.
    class UIAlertViewDelegate
    {
    public:
        virtual ~UIAlertViewDelegate() = default;
        virtual void alertViewClickedButtonAtIndex(int index) = 0;
    };

    /// Stand-in for the platform's alert view: showing one records it; nothing appears.
    /// Tests read what was shown and tap a button of the newest alert. Any thread.
    class UIAlertView
    {
    public:
        struct Shown
        {
            std::string title;
            std::string message;
            std::string cancelButton;
            UIAlertViewDelegate* delegate; // not owned; null for none
        };

        static void show(const std::string& title, const std::string& message, UIAlertViewDelegate* delegate,
                         const std::string& cancelButton);

        static std::vector<Shown> shownAlerts();
        /// Dismisses the newest alert with the button; its delegate, if any, is told. False when none.
        static bool tapButton(int index);
        static void reset();
    };
}
