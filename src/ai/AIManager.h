#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/containers/Fwd.h"
#include "core/containers/Map.h"
#include "core/object/ActorRef.h"
#include "world/DepthRange.h"

#include <cstdint>

namespace TYG
{
    class Actor;

    /// What the manager keeps for one registered actor.
    class AIData
    {
    public:
        AIData() = default;
        virtual ~AIData() = default;

        int32_t faction = 0;  // -1 is read as faction 0 by the faction queries
    };

    /// Registry of the active AI-driven actors, grouped by depth range. Actors are entered and
    /// removed by their components; the manager never looks at actors itself and keeps stale
    /// entries until they are removed.
    class AIManager
    {
    public:
        using ActorMap = map<ActorRef, AIData*>;

        struct DepthRangeData
        {
            DepthRange depthRange;
            ActorMap actors;  // records owned by the manager
        };
        using DepthRangeList = BaseSacVector<DepthRangeData, MemoryId::ID_VECTOR>;

        static AIManager* create();
        /// Null before create and after destroy.
        static AIManager* get() { return s_instance; }
        /// Frees the lists; records still registered are not freed.
        static void destroy();

        AIManager() = default;
        virtual ~AIManager() = default;
        AIManager(const AIManager&) = delete;
        AIManager& operator=(const AIManager&) = delete;

        /// A new record with faction 0; managers keeping richer records override it.
        virtual AIData* createAIData();

        /// The actor's record in the range, made when it is not there yet.
        AIData* addActor(const ActorRef& actor, const DepthRange& range);
        void removeActor(const ActorRef& actor, const DepthRange& range);
        /// Null when the actor is not registered in the range.
        AIData* getAIData(const ActorRef& actor, const DepthRange& range) const;
        /// Moves the actor and its record; an actor not found in the old range gets a new record.
        void changeDepth(const ActorRef& actor, const DepthRange& oldRange, const DepthRange& newRange);
        /// Appends the live actors of the range in ActorRef order; stale entries are skipped.
        void getActorsInDepthRange(const DepthRange& range, SafeArray<Actor*>& out) const;

        const DepthRangeList& getDepthRanges() const { return m_depthRanges; }

    private:
        /// Index in m_depthRanges, or -1.
        int32_t findRange(const DepthRange& range) const;
        /// record null: the existing one or a new one.
        AIData* addActorData(const ActorRef& actor, const DepthRange& range, AIData* record);

        DepthRangeList m_depthRanges;  // ranges holding at least one actor, in order of creation
        static AIManager* s_instance;
    };
}
