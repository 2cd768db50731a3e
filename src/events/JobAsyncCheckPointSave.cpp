#include "events/JobAsyncCheckPointSave.h"

#include "core/debug/Assert.h"
#include "game_management/GameManager.h"
#include "world/Pickable.h"
#include "world/Scheduler.h"

namespace TYG
{
    uint32_t JobAsyncCheckPointSave::s_tag = Job::kNoTag;

    void JobAsyncCheckPointSave::execute(bool /*immediate*/)
    {
        CheckpointPickableList* list = m_context.getList();
        const uint32_t size = list != nullptr ? static_cast<uint32_t>(list->size()) : 0u;
        // A range past the list's end is cut to it rather than read past.
        const uint32_t end = m_context.getIndexEnd() < size ? m_context.getIndexEnd() : size;
        for (uint32_t i = m_context.getIndexStart(); i < end; ++i)
        {
            Pickable* pickable = (*list)[i];
            if (pickable != nullptr)
                pickable->storeSnapshot();
        }
        if (m_context.getCallManagerAtEnd())
        {
            GameManager* manager = GameManager::get();
            if (manager != nullptr)
                manager->setCheckpointSaved(true);
        }
    }

    void JobAsyncCheckPointSave::postSave(JobAsyncCheckPointSave* jobs, uint32_t jobCount, CheckpointPickableList* list)
    {
        if (jobs == nullptr || jobCount == 0)
            return;
        const uint32_t count = list != nullptr ? static_cast<uint32_t>(list->size()) : 0u;
        const uint32_t share = count / jobCount;
        const uint32_t rest = count % jobCount;
        uint32_t start = 0;
        for (uint32_t i = 0; i < jobCount; ++i)
        {
            const uint32_t end = start + share + (i == 0 ? rest : 0u);
            jobs[i].getContext().setList(list, start, end);
            // Set on every job: a job reused from an earlier split must not keep the flag.
            jobs[i].getContext().setCallManagerAtEnd(i == jobCount - 1);
            start = end;
        }
        Scheduler* scheduler = Scheduler::get();
        for (uint32_t i = 0; i < jobCount; ++i)
        {
            TYG_ASSERT(jobs[i].isManaged(), "checkpoint-save jobs belong to the game manager");
            if (scheduler != nullptr)
                scheduler->endJob(&jobs[i]);
            else
                jobs[i].execute(true);
        }
    }
}
