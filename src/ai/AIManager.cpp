#include "ai/AIManager.h"

#include "core/containers/SafeArray.h"
#include "core/memory/Memory.h"
#include "world/Actor.h"

namespace TYG
{
    AIManager* AIManager::s_instance = nullptr;

    AIManager* AIManager::create()
    {
        if (s_instance == nullptr)
            s_instance = new (MemoryId::ID_MANAGERS) AIManager;
        return s_instance;
    }

    void AIManager::destroy()
    {
        delete s_instance;
        s_instance = nullptr;
    }

    AIData* AIManager::createAIData() { return new (MemoryId::ID_STIMS) AIData; }

    int32_t AIManager::findRange(const DepthRange& range) const
    {
        for (uint32_t i = 0; i < m_depthRanges.size(); ++i)
        {
            if (m_depthRanges[i].depthRange == range)
                return static_cast<int32_t>(i);
        }
        return -1;
    }

    AIData* AIManager::addActorData(const ActorRef& actor, const DepthRange& range, AIData* record)
    {
        int32_t index = findRange(range);
        if (index < 0)
        {
            DepthRangeData* created = m_depthRanges.emplace_back();
            if (created == nullptr)
                return record;
            created->depthRange = range;
            index = static_cast<int32_t>(m_depthRanges.size() - 1);
        }
        ActorMap& actors = m_depthRanges[static_cast<uint32_t>(index)].actors;
        if (record == nullptr)
        {
            ActorMap::iterator found = actors.find(actor);
            record = found != actors.end() ? found->second : createAIData();
        }
        actors[actor] = record;
        return record;
    }

    AIData* AIManager::addActor(const ActorRef& actor, const DepthRange& range)
    {
        return addActorData(actor, range, nullptr);
    }

    void AIManager::removeActor(const ActorRef& actor, const DepthRange& range)
    {
        const int32_t index = findRange(range);
        if (index < 0)
            return;
        ActorMap& actors = m_depthRanges[static_cast<uint32_t>(index)].actors;
        ActorMap::iterator found = actors.find(actor);
        if (found == actors.end())
            return;
        delete found->second;
        actors.erase(found);
        if (actors.size() == 0)
            m_depthRanges.removeAt(static_cast<uint32_t>(index));
    }

    AIData* AIManager::getAIData(const ActorRef& actor, const DepthRange& range) const
    {
        const int32_t index = findRange(range);
        if (index < 0)
            return nullptr;
        const ActorMap& actors = m_depthRanges[static_cast<uint32_t>(index)].actors;
        ActorMap::iterator found = actors.find(actor);
        return found != actors.end() ? found->second : nullptr;
    }

    void AIManager::changeDepth(const ActorRef& actor, const DepthRange& oldRange, const DepthRange& newRange)
    {
        if (oldRange == newRange)
            return;
        AIData* record = nullptr;
        const int32_t index = findRange(oldRange);
        if (index >= 0)
        {
            ActorMap& actors = m_depthRanges[static_cast<uint32_t>(index)].actors;
            ActorMap::iterator found = actors.find(actor);
            if (found != actors.end())
            {
                record = found->second;
                actors.erase(found);
                if (actors.size() == 0)
                    m_depthRanges.removeAt(static_cast<uint32_t>(index));
            }
        }
        addActorData(actor, newRange, record);
    }

    void AIManager::getActorsInDepthRange(const DepthRange& range, SafeArray<Actor*>& out) const
    {
        const int32_t index = findRange(range);
        if (index < 0)
            return;
        const ActorMap& actors = m_depthRanges[static_cast<uint32_t>(index)].actors;
        for (ActorMap::iterator it = actors.begin(); it != actors.end(); ++it)
        {
            if (Actor* actor = it->first.getActor())
                out.push_back(actor);
        }
    }
}
