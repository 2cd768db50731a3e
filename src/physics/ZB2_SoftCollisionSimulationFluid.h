#pragma once

#include <cstdint>

namespace TYG
{
    /// One range of fluid particles whose forces a job computes.
    struct contextFluidExecuteForce
    {
        uint32_t indexStart = 0;
        uint32_t indexEnd = 0;    // one past the last particle
        uint32_t bufferIndex = 0; // which of the two per-particle force buffers the range writes
    };

    /// The fluid simulation. Least form: the force computation over a range.
    class ZB2_SoftCollisionSimulationFluid
    {
    public:
        ZB2_SoftCollisionSimulationFluid() = default;
        virtual ~ZB2_SoftCollisionSimulationFluid() = default;

        /// The forces of the context's particles into its buffer.
        virtual void executeForce(const contextFluidExecuteForce& /*context*/) {}
    };
}
