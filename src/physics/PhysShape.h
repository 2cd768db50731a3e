#pragma once

#include "core/object/IRTTIObject.h"

namespace TYG
{
    /// Base of the collision shapes (circle, polygon, box, polyline). A shape holds geometry
    /// in its own local space only; its owner creates it, usually through the game
    /// interface's shapes factory by class id, and deletes it.
    class PhysShape : public IRTTIObject
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI_ABSTRACT(PhysShape, IRTTIObject)

        PhysShape() = default;
        ~PhysShape() override;

        /// Whether the geometry can be used (a positive radius, enough points, a polyline).
        virtual bool isValid() const = 0;
    };
}
