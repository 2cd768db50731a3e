#pragma once

#include "core/math/Transform3d.h"
#include "core/string/StringID.h"

namespace TYG
{
    /// A bone whose transform gameplay code computes rather than an animation track. It lives
    /// inside the data of the component that computes it; registries only point at it.
    class ProceduralBone
    {
    public:
        ProceduralBone() = default;
        virtual ~ProceduralBone() = default;

        const Transform3d& getTransform() const { return m_transform; }
        Transform3d& getTransformMutable() { return m_transform; }
        const StringID& getId() const { return m_id; }
        void setId(const StringID& boneId) { m_id = boneId; }

    private:
        Transform3d m_transform; // read like an actor position by the bone's users
        StringID m_id;
    };
}
