#include "fx/ParticleGenerator.h"

#include "core/containers/BaseSacVector.h"

namespace TYG
{
    namespace
    {
        using GeneratorPool = vector<ParticleGenerator*, MemoryId::ID_PARTICLES>;

        GeneratorPool& pool()
        {
            static GeneratorPool s_pool;
            return s_pool;
        }
    }

    void ParticleGenerator::fillPool()
    {
        GeneratorPool& generators = pool();
        if (!generators.reserve(generators.size() + kPoolFillCount))
            return;
        for (uint32_t i = 0; i < kPoolFillCount; ++i)
            generators.push_back(nullptr);
    }

    void ParticleGenerator::clearPool()
    {
        GeneratorPool empty;
        pool().swap(empty);
    }

    uint32_t ParticleGenerator::getPoolSize()
    {
        return static_cast<uint32_t>(pool().size());
    }
}
