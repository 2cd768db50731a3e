#pragma once

// Forward declarations of the world's classes: headers include this, not each other.

namespace TYG
{
    class BaseObject;
    class Pickable;
    class Actor;
    class SubSceneActor;
    class Scene;
    class World;
    class WorldManager;
    class WorldUpdateElement;
    class Frise;
    class MetaFrieze;
    class PolyLine;
    class Trajectory;
    class ObjectPath;
    class AABB3d;
    class DepthRange;
    class Job;
    class Scheduler;
    class Bind;
    class BindHandler;
}
