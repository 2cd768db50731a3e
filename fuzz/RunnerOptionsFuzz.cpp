// Feeds arbitrary bytes to the headless runner's option reader and to its touch and life-cycle
// script readers. The input is the arguments, each ended by a zero byte, then an empty argument
// and the text every script option reads (no file is opened). A refusal must say why; anything
// accepted must lie inside the runner's limits.

#include "FuzzSupport.h"

#include "platform/sdk/UIKit/UIApplicationMain.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

using namespace TYG;

namespace
{
    constexpr uint64_t kMaxFrames = 10000000;

    void checkTouches(const std::vector<Sdk::ScriptedTouch>& touches)
    {
        for (const Sdk::ScriptedTouch& touch : touches)
        {
            Fuzz::check(touch.frame <= kMaxFrames, "a touch beyond the last frame");
            Fuzz::check(std::isfinite(touch.x) && std::isfinite(touch.y), "a touch at no place");
        }
    }

    void checkLifeCycle(const std::vector<Sdk::ScriptedLifeCycle>& events)
    {
        for (const Sdk::ScriptedLifeCycle& event : events)
            Fuzz::check(event.tick <= kMaxFrames * 60, "a life-cycle event beyond the last tick");
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Command lines and scripts written by hand are short.
    if (size > (16u << 10))
        return 0;

    std::vector<std::string> arguments{"tyg_app"};
    std::string script;
    size_t at = 0;
    while (at < size)
    {
        const uint8_t* end = static_cast<const uint8_t*>(std::memchr(data + at, 0, size - at));
        const size_t length = end != nullptr ? static_cast<size_t>(end - (data + at)) : size - at;
        if (length == 0)
        {
            script.assign(reinterpret_cast<const char*>(data + at + 1), size - at - 1);
            break;
        }
        arguments.emplace_back(reinterpret_cast<const char*>(data + at), length);
        at += length + 1;
    }
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    Sdk::RunnerOptions options;
    std::string error;
    const auto readScript = [&script](const std::string&, std::string& text, std::string&) {
        text = script;
        return true;
    };
    if (Sdk::parseRunnerOptions(static_cast<int>(arguments.size()), argv.data(), options, error, readScript))
    {
        Fuzz::check(options.frames <= kMaxFrames, "more frames than the runner allows");
        Fuzz::check(options.screenshotFrame <= static_cast<int64_t>(options.frames), "a screenshot after the last frame");
        Fuzz::check(options.movieRefreshes > 0, "a movie that never ends");
        Fuzz::check(options.screenWidth >= 1 && options.screenHeight >= 1 && options.screenScale >= 1 &&
                        options.screenScale <= 4,
                    "a screen out of range");
        checkTouches(options.touches);
        checkLifeCycle(options.lifeCycle);
    }
    else
        Fuzz::check(!error.empty(), "options refused without a message");

    std::vector<Sdk::ScriptedTouch> touches;
    error.clear();
    if (Sdk::parseTouchScript(script, touches, error))
        checkTouches(touches);
    else
        Fuzz::check(!error.empty(), "a touch script refused without a message");

    std::vector<Sdk::ScriptedLifeCycle> events;
    error.clear();
    if (Sdk::parseLifeCycleScript(script, events, error))
        checkLifeCycle(events);
    else
        Fuzz::check(!error.empty(), "a life-cycle script refused without a message");
    return 0;
}
