#pragma once

#include <cstdint>

namespace TYG
{
    /// One range of particles whose forces a job computes.
    struct contextSoftCollisionExecuteForce
    {
        uint32_t indexStart = 0;
        uint32_t indexEnd = 0;    // one past the last particle
        uint32_t bufferIndex = 0; // which of the two per-particle force buffers the range writes
    };

    /// The soft-collision particle simulation. Least form: the force computation over a range,
    /// and the split of a step's particles into the simulation's range and its job's range.
    class ZB2_SoftCollisionSimulation
    {
    public:
        ZB2_SoftCollisionSimulation() = default;
        virtual ~ZB2_SoftCollisionSimulation() = default;

        /// The forces of the context's particles into its buffer.
        virtual void executeForce(const contextSoftCollisionExecuteForce& /*context*/) {}

        /// The first range takes the odd particle (buffer 0); the second the rest (buffer 1).
        template <class Context>
        static void splitForceRanges(uint32_t particleCount, Context& first, Context& second)
        {
            const uint32_t half = particleCount / 2;
            const uint32_t firstEnd = half + particleCount % 2;
            first.indexStart = 0;
            first.indexEnd = firstEnd;
            first.bufferIndex = 0;
            second.indexStart = firstEnd;
            second.indexEnd = firstEnd + half;
            second.bufferIndex = 1;
        }
    };
}
