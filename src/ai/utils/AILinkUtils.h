#pragma once

#include "core/math/Vec2d.h"
#include "core/object/ObjectRef.h"
#include "core/string/StringID.h"
#include "world/Actor.h"

#include <cstdint>

namespace TYG
{
    class AABB3d;
    class AnimatedComponent;
    class AnimLightComponent;
    class BaseObject;
    class ChildEntry;
    class Event;
    class LinkComponent;
    class Pickable;
    class Scene;
    class String8;
    class SubSceneActor;

    /// The actor the reference names; null when it is dead or names no actor.
    Actor* getActorFromObjectRef(const ObjectRef& ref);

    namespace AIUtils
    {
        /// Walks the child entries of one link component. Kept on the caller's stack.
        class LinkIterator
        {
        public:
            /// The bool is unused.
            LinkIterator(LinkComponent* component, bool unused);

            void reset();

            // Each getter consumes every entry it looks at; null once the entries run out.
            BaseObject* getNextActor();
            BaseObject* getNextActorWithTag(const StringID& tag);
            BaseObject* getNextObjectWithTag(const StringID& tag);
            BaseObject* getNextObject();
            /// The entry behind the last object returned; only valid right after a hit.
            ChildEntry* getCurrentChildEntry() const;

            template <class T>
            T* getNextComponent()
            {
                while (BaseObject* object = getNextActor())
                {
                    if (T* component = static_cast<Actor*>(object)->GetComponent<T>())
                        return component;
                }
                return nullptr;
            }

            uint32_t getChildCount() const { return childCount; }

        private:
            /// The number of entries still there, never more than were seen at the start:
            /// a receiver may drop links mid-walk, and links added then are not visited.
            uint32_t liveCount() const;
            BaseObject* next(const StringID* tag, bool actorsOnly);

            LinkComponent* linkComponent = nullptr; // not owned
            uint32_t childCount = 0;
            uint32_t index = 0;
        };

        /// Walks the children bound to an actor. Kept on the caller's stack.
        class ActorBindIterator
        {
        public:
            /// The bool is unused.
            ActorBindIterator(Actor* actor, bool unused);

            uint32_t getChildrenCount() const { return childrenCount; }
            /// The next bound child that still resolves; null at the end.
            Actor* getNext();

        private:
            Actor* actor = nullptr; // not owned
            uint32_t childrenCount = 0;
            uint32_t index = 0;
        };

        /// The child of the actor's link component at that index, when it resolves to an actor.
        Actor* getLinkedChildActor(Actor* actor, uint32_t index);
        /// Hands the event to every bound child that resolves, in the handler's order.
        void sendEventToBoundChildren(Actor* actor, Event* event);
        /// Binds child to parent at run time; the child owns the bind made for it.
        void bindActor(Actor* child, BaseObject* parent, int32_t bindType, uint32_t bindTypeData, bool flagA,
                       bool flagB, bool flagC);

        /// Makes the child's world-update element an update child of the parent's (no change
        /// when already related or in different layers).
        void bindUpdate(Pickable* parent, Pickable* child);
        void bindUpdateToRef(Pickable* parent, const ObjectRef& childRef);
        /// Only when the child's update parent is the given one.
        void unbindUpdate(Pickable* parent, Pickable* child);
        void unbindUpdateFromRef(Pickable* parent, const ObjectRef& childRef);
        /// Whether the child's element is below the parent's, at any depth.
        bool isUpdateBound(Pickable* parent, Pickable* child);
        /// Nothing for null or 2D objects.
        void setAlwaysActive(Pickable* pickable, bool alwaysActive);
        bool isAlwaysActive(Pickable* pickable);

        /// Disables an object of the scene's saved content; destroys one spawned at run time.
        void disableOrDestroy(Pickable* pickable);
        /// By friendly name in the scene, then depth first through its sub-scenes in list order.
        Pickable* findPickableByName(Scene* scene, const String8& name);
        Pickable* findPickableInSubScene(SubSceneActor* holder, const String8& name);
        /// z of the sub-scene actor holding the pickable's scene; 0 for a top-level scene.
        float getSubSceneHolderDepth(Pickable* pickable);

        /// Grows the component's actor's box to hold the boxes of every linked child that resolves.
        void growAABBWithLinkedChildren(LinkComponent* component);

        /// Whether received answers the configured reference: same class or a subclass, then the
        /// class's key value (trigger state, generic id, sticked state, gameplay marker name).
        bool matchEvent(const Event* reference, const Event* received);
        /// An immediate show event with that alpha, handed to the object's onEvent.
        void sendShowEvent(BaseObject* object, float alpha);
        /// Alpha of an object at that distance behind a fade front that leaves the centre at speed
        /// and fades each object over fadeTime.
        float getDistanceFadeAlpha(bool fadeIn, float distance, float speed, float time, float fadeTime);
        /// Gives to a "Detect" link wherever a detector's "Detect" link names from; true when any
        /// detector named it, even if no path to to could be built.
        bool transferDetectLinks(BaseObject* from, BaseObject* to);
        /// What a camera needs to frame the pickable: its box, and the distance (0: frame from the
        /// field of view) and field of view of camera manager 1's data. Outputs untouched for null.
        void getCameraFrameData(Pickable* pickable, AABB3d& outBox, float& outDistance, float& outFov);
        /// The animated component's main node when there is one, else the light component's
        /// animation; false without either.
        bool isAnimFinished(AnimLightComponent* light, AnimatedComponent* animated);
        /// Asks the light component's sub-animation set for that bank alone; its bank-changed flag.
        bool changeSubAnimBank(AnimLightComponent* light, const StringID& bankId);
        /// Sets the distance fade alpha on the object (every pickable of a sub-scene actor's scene);
        /// true once every object holds its final alpha. Null and objects that draw nothing count as done.
        bool fadeByDistance(BaseObject* object, bool fadeIn, const Vec2d& center, float speed, float time,
                            float fadeTime);
    }
}
