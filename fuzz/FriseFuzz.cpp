// Feeds arbitrary bytes to a frieze's reader, as a scene holds it: through the binary serializer
// and through a load-in-place block. A malformed stream must fail cleanly; cooked records that
// come through must stay inside their vertex lists and keep one polyline per collision list; a
// frieze read whole writes back into bytes that read and write again unchanged.

#include "FuzzBinarySerializer.h"
#include "FuzzSupport.h"

#include "core/memory/Memory.h"
#include "core/serialize/ArchiveMemory.h"
#include "core/serialize/CSerializerLoadInPlace.h"
#include "core/serialize/CSerializerObjectBinary.h"
#include "frieze/Frise.h"
#include "frieze/FriseRecords.h"

#include <cstddef>
#include <cstdint>
#include <vector>

using namespace TYG;

namespace
{
    using Bytes = std::vector<unsigned char>;

    void checkCookedRecords(const Frise& frieze)
    {
        if (const Frise::MeshBuildData* build = frieze.getMeshBuildData())
            Fuzz::check(build->hasValidIndices(), "a cooked index leaves its vertex list");
        if (const Frise::CollisionData* collision = frieze.getCollisionData())
        {
            Fuzz::check(collision->m_worldPolylines.size() == collision->m_localCollisionLists.size(),
                        "collision lists and polylines out of step");
            for (uint64_t i = 0; i < collision->m_worldPolylines.size(); ++i)
                Fuzz::check(collision->m_worldPolylines[i] != nullptr, "a null collision polyline");
        }
    }

    void readBinary(const uint8_t* data, size_t size, uint32_t readFlags, uint32_t writeFlags)
    {
        Frise frieze;
        const bool ok = Fuzz::readBinary(data, size, frieze, readFlags);
        checkCookedRecords(frieze);
        if (!ok)
            return;
        const Bytes first = Fuzz::writeBinary(frieze, writeFlags);
        Frise again;
        Fuzz::check(Fuzz::readBinary(first.data(), first.size(), again, readFlags), "written bytes do not read back");
        Fuzz::check(Fuzz::writeBinary(again, writeFlags) == first, "a read and a write change the bytes");
    }

    void readInPlace(const uint8_t* data, size_t size)
    {
        ArchiveMemory archive(data, static_cast<unsigned int>(size));
        CSerializerLoadInPlace reader;
        reader.Init(&archive, false);
        Frise* frieze = reader.loadInPlace<Frise>();
        if (frieze == nullptr)
            return;
        frieze->Serialize(&reader, 0x40);
        checkCookedRecords(*frieze);
        // The block holds the frieze and all it read: destroyed in it, freed whole.
        frieze->~Frise();
        Memory::free(frieze);
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool s_ready = [] {
        Fuzz::prepareEngineThread();
        return true;
    }();
    (void)s_ready;
    // Scenes hold friezes of a few kilobytes; larger inputs only slow the search down.
    if (size > (1u << 20))
        return 0;

    readBinary(data, size, 0x40, 0x80); // a scene's frieze with its cooked data
    readBinary(data, size, 0x04, 0x08); // a checkpoint archive
    readInPlace(data, size);
    return 0;
}
