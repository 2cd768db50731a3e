#pragma once

#include "core/math/AABB.h"
#include "world/Actor.h"

namespace TYG
{
    /// Grows the actor's box by a unit box around its 2D position, in the actor's scale: the
    /// extent of components that stand for an area rather than drawing one. Nothing without an actor.
    inline void growActorUnitAABB(Actor* actor)
    {
        if (actor == nullptr)
            return;
        AABB box(Vec2d(-0.5f, -0.5f), Vec2d(0.5f, 0.5f));
        box.Scale(actor->getScale());
        box.Translate(actor->get2DPos());
        actor->growAABB(box);
    }
}
