#pragma once

#include "world/AABB3d.h"
#include "world/ActorComponent.h"

namespace TYG
{
    /// Marks an actor whose surroundings are loaded ahead of the camera. Least form: the 3D box
    /// to frame.
    class PrefetchTargetComponent : public ActorComponent
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(PrefetchTargetComponent, ActorComponent)

    public:
        PrefetchTargetComponent() = default;
        ~PrefetchTargetComponent() override = default;

        bool needsUpdate() const override { return false; }
        bool needsDraw() const override { return false; }
        bool needsDraw2D() const override { return false; }
        bool is2DNoScreenRatio() const override { return false; }

        /// World units.
        const AABB3d& getAABB3d() const { return m_aabb3d; }
        void setAABB3d(const AABB3d& box) { m_aabb3d = box; }

    private:
        AABB3d m_aabb3d;
    };
}
