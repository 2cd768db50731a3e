#pragma once

namespace TYG
{
    class World;

    /// Told by the game manager when a world becomes active or inactive.
    class Interface_GameManagerEventListener
    {
    public:
        virtual ~Interface_GameManagerEventListener() = default;
        virtual void onWorldActivated(World* world) = 0;
        virtual void onWorldDeactivated(World* world) = 0;
    };
}
