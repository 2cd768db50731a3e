#pragma once

#include "physics/ZB2_SoftCollisionSimulationFluid.h"
#include "world/Job.h"

namespace TYG
{
    /// Computes the particle forces of one range for the fluid simulation.
    class JobFluidForce : public Job
    {
    public:
        JobFluidForce() = default;

        uint32_t getTag() const override { return s_tag; }
        void execute(bool immediate) override;

        /// Not owned; null leaves execute with nothing to do.
        void setSimulation(ZB2_SoftCollisionSimulationFluid* simulation) { m_simulation = simulation; }
        void setContext(const contextFluidExecuteForce& context) { m_context = context; }
        const contextFluidExecuteForce& getContext() const { return m_context; }

    private:
        static uint32_t s_tag; // nothing changes it
        ZB2_SoftCollisionSimulationFluid* m_simulation = nullptr;
        contextFluidExecuteForce m_context;
    };
}
