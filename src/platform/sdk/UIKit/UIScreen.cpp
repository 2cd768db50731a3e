#include "platform/sdk/UIKit/UIScreen.h"

#include <mutex>

namespace TYG::Sdk
{
    namespace
    {
        struct State
        {
            UIScreen::Size bounds = {1280.0f, 720.0f};
            bool answersScale = true;
            float scale = 1.0f;
        };
        std::mutex s_mutex;
        State s_state;
    }

    UIScreen::Size UIScreen::bounds()
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        return s_state.bounds;
    }

    bool UIScreen::respondsToScale()
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        return s_state.answersScale;
    }

    float UIScreen::scale()
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        return s_state.scale;
    }

    void UIScreen::setBounds(float width, float height)
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        s_state.bounds = {width, height};
    }

    void UIScreen::setScale(float scale)
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        s_state.answersScale = true;
        s_state.scale = scale;
    }

    void UIScreen::setNoScale()
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        s_state.answersScale = false;
    }

    void UIScreen::reset()
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        s_state = State();
    }
}
