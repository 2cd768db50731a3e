#pragma once

#include "platform/sdk/UIKit/UIAlertView.h"

namespace TYG
{
    class String8;

    /// The ordinary message with an OK button: the pad cursor is off while it is up and comes
    /// back when OK is tapped. One instance lives for the rest of the process.
    class AlertDelegate : public Sdk::UIAlertViewDelegate
    {
    public:
        /// Button 0 re-enables the pad cursor of the system adapter instance.
        void alertViewClickedButtonAtIndex(int index) override;

        /// Disables the pad cursor of the system adapter instance and shows the alert with this
        /// delegate and an "OK" button.
        void showMessage(const String8& title, const String8& text);
    };
}
