#pragma once

#include "world/Fwd.h"

namespace TYG
{
    /// Told about world-side events by the world manager; every notification goes to every
    /// listener in list order, on the main thread, with no lock of the manager held.
    class Interface_WorldEventsListener
    {
    public:
        virtual ~Interface_WorldEventsListener() = default;

        /// A world's load has been finished on the main thread; the argument is its first scene.
        virtual void onSceneAsyncLoadFinished(Scene* scene) = 0;
        virtual void onScenePreDestroy(Scene* scene) = 0;
        virtual void onPickableSceneActive(Scene* scene, Pickable* object) = 0;
        virtual void onPickableSceneInactive(Scene* scene, Pickable* object) = 0;
    };
}
