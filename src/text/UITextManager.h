#pragma once

namespace TYG
{
    /// Holds the UI text styles and fonts. Least form: no styles.
    class UITextManager
    {
    public:
        UITextManager();
        ~UITextManager();
        UITextManager(const UITextManager&) = delete;
        UITextManager& operator=(const UITextManager&) = delete;

        void init();
    };
}
