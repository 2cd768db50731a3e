#pragma once

#include "world/Job.h"

#include <cstdint>

namespace TYG
{
    struct AMVInfo;

    /// Which mesh element of which batch a JobUpdateAMV fills.
    struct JobUpdateAMVContext
    {
        AMVInfo* m_info = nullptr;
        uint32_t m_meshElementIndex = 0;
    };

    /// Fills one mesh element of an animation manager batch: the vertices of its instances,
    /// written into the batch's locked vertex buffer. Managed: the manager keeps and reuses it.
    class JobUpdateAMV : public Job
    {
    public:
        JobUpdateAMV() { setAsManaged(true); }

        /// The tag every JobUpdateAMV shares.
        static uint32_t s_amvJobTag;

        uint32_t getTag() const override { return s_amvJobTag; }
        void execute(bool immediate) override;

        void setContext(const JobUpdateAMVContext& context) { m_context = context; }
        const JobUpdateAMVContext& getContext() const { return m_context; }

    private:
        JobUpdateAMVContext m_context;
    };
}
