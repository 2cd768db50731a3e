#pragma once

#include "core/object/IdServer.h"
#include "BinaryStream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace TYG::test
{
    /// Base objects register handles on construction: world tests run with an id server,
    /// made before and destroyed after the fixture's own members.
    class WorldTest : public ::testing::Test
    {
    protected:
        std::unique_ptr<IdServer> m_idServer = std::make_unique<IdServer>();
    };

    using TYG::Test::readBinary;
    using TYG::Test::roundTrip;
    using TYG::Test::writeBinary;
}
