#pragma once

#include "core/math/AABB.h"
#include "core/template/TemplateSingleton.h"

namespace TYG
{
    /// The graphics adapter. Least form: the screen rectangle that 2D objects are culled against.
    class GFXAdapter : public TemplateSingleton<GFXAdapter>
    {
    public:
        GFXAdapter();
        GFXAdapter(const GFXAdapter&) = delete;
        GFXAdapter& operator=(const GFXAdapter&) = delete;
        virtual ~GFXAdapter();

        /// Releases the device's resources at shut-down; the device adapter overrides it.
        virtual void destroyResources() {}
        /// Releases the device itself, right before the adapter is deleted.
        virtual void destroyDevice() {}

        /// In the units of 2D objects' boxes (reference-screen units).
        const AABB& getScreenAABB() const { return m_screenAABB; }
        void setScreenAABB(const AABB& box) { m_screenAABB = box; }

    private:
        AABB m_screenAABB;
    };
}
