#pragma once

#include "physics/ZB2_SoftCollisionSimulation.h"
#include "world/Job.h"

namespace TYG
{
    /// Computes the particle forces of one range for the soft-collision simulation.
    class JobSoftCollisionForce : public Job
    {
    public:
        JobSoftCollisionForce() = default;

        uint32_t getTag() const override { return s_tag; }
        void execute(bool immediate) override;

        /// Not owned; null leaves execute with nothing to do.
        void setSimulation(ZB2_SoftCollisionSimulation* simulation) { m_simulation = simulation; }
        void setContext(const contextSoftCollisionExecuteForce& context) { m_context = context; }
        const contextSoftCollisionExecuteForce& getContext() const { return m_context; }

    private:
        static uint32_t s_tag; // nothing changes it
        ZB2_SoftCollisionSimulation* m_simulation = nullptr;
        contextSoftCollisionExecuteForce m_context;
    };
}
