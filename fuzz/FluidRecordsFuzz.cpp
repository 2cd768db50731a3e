// Feeds arbitrary bytes to the reader of a fluid frieze's cooked fluid records, as a plain binary
// stream and as a load-in-place stream. A malformed stream must fail cleanly and leave the fluid
// empty; one that reads holds edge fluids of their full shape and levels linked to the edge
// fluid they name, and writes back into bytes that read and write again unchanged.

#include "FuzzBinarySerializer.h"
#include "FuzzSupport.h"

#include "core/memory/Memory.h"
#include "core/serialize/ArchiveMemory.h"
#include "core/serialize/CSerializerLoadInPlace.h"
#include "core/serialize/CSerializerObjectBinary.h"
#include "frieze/config/FluidFriseLayer.h"
#include "frieze/fluid/DataFluid.h"
#include "frieze/fluid/EdgeFluid.h"
#include "frieze/fluid/EdgeFluidLevel.h"

#include <cstddef>
#include <cstdint>
#include <vector>

using namespace TYG;

namespace
{
    using Bytes = std::vector<unsigned char>;

    void checkShape(const DataFluid& fluid, bool readCleanly)
    {
        if (!readCleanly)
        {
            Fuzz::check(fluid.getEdgeFluid().empty() && fluid.getEdgeFluidLevels().empty() && fluid.getLayers().empty(),
                        "a refused read left content behind");
            return;
        }
        for (const EdgeFluid& edge : fluid.getEdgeFluid())
            Fuzz::check(edge.hasValidShape(), "an edge fluid outside its shape");
        for (const EdgeFluidLevel& level : fluid.getEdgeFluidLevels())
        {
            Fuzz::check(level.m_edgeFluidIndex < fluid.getEdgeFluid().size(), "a level past the edge fluids");
            Fuzz::check(level.m_edgeFluid == &fluid.getEdgeFluid()[level.m_edgeFluidIndex], "a level not linked");
            // Reads its owner through the link.
            (void)level.getTrueDepth();
        }
    }

    void checkRoundTrip(DataFluid& fluid)
    {
        const Bytes first = Fuzz::writeBinary(fluid);
        DataFluid again;
        Fuzz::check(Fuzz::readBinary(first.data(), first.size(), again), "written bytes do not read back");
        Fuzz::check(Fuzz::writeBinary(again) == first, "a read and a write change the bytes");
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool s_ready = [] {
        Fuzz::prepareEngineThread();
        return true;
    }();
    (void)s_ready;
    if (size > (1u << 20))
        return 0;

    {
        DataFluid fluid;
        const bool ok = Fuzz::readBinary(data, size, fluid);
        checkShape(fluid, ok);
        if (ok)
            checkRoundTrip(fluid);
    }
    {
        ArchiveMemory archive(data, static_cast<unsigned int>(size));
        CSerializerLoadInPlace reader;
        reader.Init(&archive, false);
        DataFluid* placed = reader.loadInPlace<DataFluid>();
        if (placed != nullptr)
        {
            placed->Serialize(&reader, 0x40);
            const bool ok = !reader.hasError();
            checkShape(*placed, ok);
            if (ok)
                checkRoundTrip(*placed);
            // As the owner of a placed fluid does: its destructor, then the block.
            placed->~DataFluid();
            Memory::free(placed);
        }
    }
    return 0;
}
