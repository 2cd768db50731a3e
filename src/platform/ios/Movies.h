#pragma once

namespace TYG
{
    namespace Sdk
    {
        class MPMoviePlayerController;
    }

    // Full-screen movies for the engine's video handle. Main thread.

    /// Plays video/<name>.mp4 from the package folder; before the boot the request is kept and
    /// played once the engine is ready (a later request replaces it).
    void playMovie(const char* name);
    bool isMoviePlaying();
    void stopMovie();
    /// Back to the game presentation.
    void onMovieFinished();

    /// The movie being shown; null when none.
    Sdk::MPMoviePlayerController* getMoviePlayer();
    /// Installed as the GL surface's engine-ready callback: plays the movie asked for before the boot.
    void playPendingMovie();
    /// Null when none is pending.
    const char* getPendingMovieName();
    /// Removes the player's notifications and deletes it (its view leaves its superview).
    void releaseMoviePlayer();
    /// Tests: drops the player and the pending request.
    void resetMovies();
}
