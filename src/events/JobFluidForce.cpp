#include "events/JobFluidForce.h"

namespace TYG
{
    uint32_t JobFluidForce::s_tag = Job::kNoTag;

    void JobFluidForce::execute(bool /*immediate*/)
    {
        if (m_simulation != nullptr)
            m_simulation->executeForce(m_context);
    }
}
