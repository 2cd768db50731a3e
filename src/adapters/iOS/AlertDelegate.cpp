#include "adapters/iOS/AlertDelegate.h"

#include "application/SystemAdapter.h"
#include "core/string/String8.h"

#include <cstdio>

namespace TYG
{
    void AlertDelegate::alertViewClickedButtonAtIndex(int index)
    {
        if (index != 0)
            return;
        if (SystemAdapter* adapter = SystemAdapter::getptr())
            adapter->setPadCursorDisabled(false);
        std::printf("Return to game\n");
    }

    void AlertDelegate::showMessage(const String8& title, const String8& text)
    {
        if (SystemAdapter* adapter = SystemAdapter::getptr())
            adapter->setPadCursorDisabled(true);
        Sdk::UIAlertView::show(title.cStr(), text.cStr(), this, "OK");
    }
}
