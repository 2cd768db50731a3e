#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/object/ObjectRef.h"
#include "world/ActorComponent.h"

namespace TYG
{
    /// Watches the actors its link component names with the "Detect" tag. Least form: the list
    /// of those actors and its rebuild.
    class GenericDetectorComponent : public ActorComponent
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(GenericDetectorComponent, ActorComponent)

    public:
        using ActorRefList = vector<ObjectRef, MemoryId::ID_VECTOR>;

        GenericDetectorComponent() = default;
        ~GenericDetectorComponent() override = default;

        bool needsUpdate() const override { return false; }
        bool needsDraw() const override { return false; }
        bool needsDraw2D() const override { return false; }
        bool is2DNoScreenRatio() const override { return false; }

        /// Refills the list from the actor's first link component, in entry order; entries that
        /// do not resolve to an actor are left out.
        void refreshDetectedActors();
        const ActorRefList& getDetectedActors() const { return m_detectedActors; }

    private:
        ActorRefList m_detectedActors;
    };
}
