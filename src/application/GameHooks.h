#pragma once

namespace TYG
{
    class GameInterface;
    class TRCManagerAdapter;

    // Provided by the game: the framework creates the game's objects without naming its classes.

    /// Allocates the game's interface and stores it in the Singletons record (owned there).
    GameInterface* createGameInterface();
    /// The game's system-message adapter; the caller owns it.
    TRCManagerAdapter* createGameTRCManagerAdapter();
}
