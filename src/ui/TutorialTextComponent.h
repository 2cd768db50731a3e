#pragma once

#include "core/localisation/LocalisationId.h"
#include "ui/UIComponent.h"

#include <cstdint>

namespace TYG
{
    /// Shows a tutorial text. Least form: it keeps the text id and value it was asked to show.
    class TutorialTextComponent : public UIComponent
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(TutorialTextComponent, UIComponent)

    public:
        /// Shows the localised text with its value.
        void show(const LocalisationId& text, int32_t value)
        {
            m_text = text;
            m_value = value;
            m_shown = true;
        }
        /// Marks the text hidden and clears its id.
        void hide()
        {
            m_shown = false;
            m_text = LocalisationId();
        }
        bool isShown() const { return m_shown; }
        const LocalisationId& getText() const { return m_text; }
        int32_t getValue() const { return m_value; }

    private:
        LocalisationId m_text;
        int32_t m_value = 0;
        bool m_shown = false;
    };
}
