#pragma once

#include "core/containers/SafeArray.h"
#include "core/object/ActorRef.h"
#include "core/template/StaticManager.h"

#include <cstdint>

namespace TYG
{
    class Actor;

    /// The actors offered for direct touch interaction, by ascending priority. Components add
    /// their actor when they become active and remove it when they become inactive.
    class DRCInteractManager : public StaticManager<DRCInteractManager>
    {
    public:
        struct InteractActor
        {
            Actor* actor; // not owned: every registrant removes its actor before it goes away
            int32_t priority;
        };
        using InteractActorList = SafeArray<InteractActor, 8, MemoryId::ID_SAFE_ARRAY>;

        DRCInteractManager();
        ~DRCInteractManager();

        /// After the entries of lower or equal priority.
        void addInteractActor(Actor* actor, int32_t priority);
        /// The actor's first entry; nothing when it is not listed.
        void removeInteractActor(Actor* actor);
        const InteractActorList& getInteractActors() const { return m_interactActors; }

    private:
        InteractActorList m_interactActors;
        ActorRef m_actorRef; // nothing reads it yet
    };
}
