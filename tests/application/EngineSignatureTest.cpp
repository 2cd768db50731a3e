#include "application/EngineSignature.h"

#include <gtest/gtest.h>

namespace
{
    using TYG::EngineSignature;

    TEST(EngineSignatureTest, CreateKeepsTheInstanceAndDestroyForgetsIt)
    {
        EXPECT_EQ(EngineSignature::get(), nullptr);
        EngineSignature::create();
        EngineSignature* first = EngineSignature::get();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->getSignature(), 0u);
        EXPECT_EQ(first->getFactoryKeys().size(), 0u);
        first->getFactoryKeys().push_back({1, 2});

        EngineSignature::create();
        EXPECT_EQ(EngineSignature::get(), first);
        EXPECT_EQ(first->getFactoryKeys().size(), 1u);

        EngineSignature::destroy();
        EXPECT_EQ(EngineSignature::get(), nullptr);
        EngineSignature::destroy();
    }
}
