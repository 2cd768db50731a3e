#pragma once

namespace TYG
{
    /// Keeps actors of a template path spawned in advance. Least form: the calls its owner and
    /// the world manager make; the pools come with spawning.
    class ActorSpawnPoolManager
    {
    public:
        ActorSpawnPoolManager() = default;
        ActorSpawnPoolManager(const ActorSpawnPoolManager&) = delete;
        ActorSpawnPoolManager& operator=(const ActorSpawnPoolManager&) = delete;
        ~ActorSpawnPoolManager() { clear(); }

        void update(float /*dt*/) {}
        /// Drops every pool.
        void clear() {}
    };
}
