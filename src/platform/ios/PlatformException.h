#pragma once

namespace TYG
{
    /// The system's one exception: raised by a fatal message box on the main thread to abandon
    /// the engine step that asked for it. Only the handlers around the engine boot and around
    /// each frame catch it. It carries no name or reason.
    class PlatformException
    {
    public:
        PlatformException() = default;
    };

    /// Throws PlatformException.
    [[noreturn]] void raisePlatformException();
}
