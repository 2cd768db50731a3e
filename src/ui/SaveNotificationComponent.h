#pragma once

#include "ui/UIComponent.h"

#include <cstdint>

namespace TYG
{
    /// The notification shown while the game saves. Least form: whether it may show one, and
    /// the shown state that show and hide set.
    class SaveNotificationComponent : public UIComponent
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(SaveNotificationComponent, UIComponent)

    public:
        bool canShowNotification() const { return m_canShow; }
        void setCanShowNotification(bool canShow) { m_canShow = canShow; }
        bool isDisplayed() const { return m_displayed; }
        void show() { m_displayed = true; }
        void hide() { m_displayed = false; }

    private:
        bool m_canShow = true;
        bool m_displayed = false;
    };
}
