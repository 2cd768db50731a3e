#include "events/JobSoftCollisionForce.h"

namespace TYG
{
    uint32_t JobSoftCollisionForce::s_tag = Job::kNoTag;

    void JobSoftCollisionForce::execute(bool /*immediate*/)
    {
        if (m_simulation != nullptr)
            m_simulation->executeForce(m_context);
    }
}
