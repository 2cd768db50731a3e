#pragma once

#include "core/containers/BaseSacVector.h"
#include "world/Fwd.h"
#include "world/Job.h"

#include <cstdint>

namespace TYG
{
    using CheckpointPickableList = vector<Pickable*, MemoryId::ID_VECTOR>;

    /// One job's share of a checkpoint save.
    class contextCheckpointSave
    {
    public:
        /// The list stays owned by the game manager; [start, end) is this job's range.
        void setList(CheckpointPickableList* list, uint32_t start, uint32_t end)
        {
            m_list = list;
            m_indexStart = start;
            m_indexEnd = end;
        }
        void setCallManagerAtEnd(bool callManagerAtEnd) { m_callManagerAtEnd = callManagerAtEnd; }
        CheckpointPickableList* getList() const { return m_list; }
        uint32_t getIndexStart() const { return m_indexStart; }
        uint32_t getIndexEnd() const { return m_indexEnd; }
        bool getCallManagerAtEnd() const { return m_callManagerAtEnd; }

    private:
        CheckpointPickableList* m_list = nullptr;
        uint32_t m_indexStart = 0;
        uint32_t m_indexEnd = 0; // one past the last index
        bool m_callManagerAtEnd = false;
    };

    /// Stores the checkpoint state of a range of pickables; the job that ends a save tells the
    /// game manager.
    class JobAsyncCheckPointSave : public Job
    {
    public:
        JobAsyncCheckPointSave() = default;
        JobAsyncCheckPointSave(const JobAsyncCheckPointSave&) = default;
        JobAsyncCheckPointSave& operator=(const JobAsyncCheckPointSave&) = default;

        uint32_t getTag() const override { return s_tag; }
        void execute(bool immediate) override;

        contextCheckpointSave& getContext() { return m_context; }
        const contextCheckpointSave& getContext() const { return m_context; }

        /// Splits the list among jobCount jobs as the game manager does (job 0 takes the
        /// remainder first, only the last job calls the manager) and ends each in order
        /// through the scheduler. The jobs must be managed.
        static void postSave(JobAsyncCheckPointSave* jobs, uint32_t jobCount, CheckpointPickableList* list);

    private:
        static uint32_t s_tag; // nothing changes it
        contextCheckpointSave m_context;
    };
}
