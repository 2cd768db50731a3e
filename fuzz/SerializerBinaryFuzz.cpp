// Feeds arbitrary bytes to the binary reader and to the load-in-place reader of a class with a
// field of every kind. Both must fail cleanly on anything malformed: no read or write outside
// their buffers and blocks, no leak.

#include "../tests/fixtures/SerializerSample.h"

#include "core/memory/Memory.h"

#include <cstddef>
#include <cstdint>

using namespace TYG;
using namespace TYG::Fixtures;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool s_ready = [] {
        prepareSampleThread();
        sampleFactory();
        return true;
    }();
    (void)s_ready;
    // Cooked templates are small; larger inputs only slow the search down.
    if (size > (1u << 20))
        return 0;

    {
        ArchiveMemory archive(data, static_cast<unsigned int>(size));
        CSerializerObjectBinary reader;
        reader.setFactory(&sampleFactory());
        reader.Init(&archive, false);
        SerializerSample sample;
        sample.Serialize(&reader, 0x40);
    }
    {
        ArchiveMemory archive(data, static_cast<unsigned int>(size));
        CSerializerLoadInPlace reader;
        reader.setFactory(&sampleFactory());
        reader.Init(&archive, false);
        // The root owns the block whether or not the read succeeds; nothing in it is destroyed.
        SerializerSample* root = reader.loadInPlace<SerializerSample>();
        if (root != nullptr)
            root->Serialize(&reader, 0x40);
        reader.Close();
        Memory::free(root);
    }
    return 0;
}
