#include "fx/ParticleGenerator.h"

#include <gtest/gtest.h>

namespace TYG::test
{
    TEST(ParticleGeneratorTest, FillPoolAppends512EntriesAndClearPoolEmptiesIt)
    {
        ParticleGenerator::clearPool();
        ASSERT_EQ(ParticleGenerator::getPoolSize(), 0u);
        ParticleGenerator::fillPool();
        EXPECT_EQ(ParticleGenerator::getPoolSize(), 512u);
        ParticleGenerator::fillPool();
        EXPECT_EQ(ParticleGenerator::getPoolSize(), 1024u);
        ParticleGenerator::clearPool();
        EXPECT_EQ(ParticleGenerator::getPoolSize(), 0u);
    }
}
