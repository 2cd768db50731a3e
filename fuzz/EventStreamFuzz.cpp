// Feeds arbitrary bytes to the event readers as a list event (MultiEvent), whose events are made
// by class id through the "Event" factory, as triggers and sequences carry them in scenes. The
// bytes are tried as a plain binary stream and as a load-in-place stream. A stream that reads
// must write back to bytes that read and write again the same, whichever reader placed it.

#include "FuzzSupport.h"

#include "application/Singletons.h"
#include "core/memory/Memory.h"
#include "core/serialize/ArchiveMemory.h"
#include "core/serialize/CSerializerLoadInPlace.h"
#include "core/serialize/CSerializerObjectBinary.h"
#include "events/MultiEvent.h"
#include "registration/GameInterface.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

using namespace TYG;

namespace
{
    using Bytes = std::vector<unsigned char>;

    struct Env
    {
        Env()
        {
            game.registerEventClasses();
            singletons.setGameInterface(&game);
        }
        Singletons singletons;
        GameInterface game;
    };

    bool readPlain(const Bytes& bytes, MultiEvent& into)
    {
        ArchiveMemory archive(bytes.data(), static_cast<unsigned int>(bytes.size()));
        CSerializerObjectBinary serializer;
        serializer.Init(&archive, false);
        into.Serialize(&serializer, CSerializerObject::kFlagLoad);
        return !serializer.hasError();
    }

    Bytes writePlain(MultiEvent& from)
    {
        ArchiveMemory archive(false);
        CSerializerObjectBinary serializer;
        serializer.Init(&archive, false);
        from.Serialize(&serializer, CSerializerObject::kFlagSave);
        return Bytes(archive.getData(), archive.getData() + archive.getSize());
    }

    Bytes writeInPlace(MultiEvent& from)
    {
        ArchiveMemory archive(false);
        CSerializerLoadInPlace serializer;
        serializer.Init(&archive, false);
        from.Serialize(&serializer, CSerializerObject::kFlagSave);
        serializer.Close();
        Fuzz::check(!serializer.hasError(), "the in-place writer refused a list that read");
        return Bytes(archive.getData(), archive.getData() + archive.getSize());
    }

    /// The placed list (its block owned by the caller, freed with Memory::free) or null.
    MultiEvent* readInPlace(const Bytes& bytes)
    {
        ArchiveMemory archive(bytes.data(), static_cast<unsigned int>(bytes.size()));
        CSerializerLoadInPlace serializer;
        serializer.Init(&archive, false);
        MultiEvent* root = serializer.loadInPlace<MultiEvent>();
        if (root == nullptr)
            return nullptr;
        root->Serialize(&serializer, CSerializerObject::kFlagLoad);
        if (serializer.hasError())
        {
            // Placed objects are never destroyed; the block goes as one.
            Memory::free(root);
            return nullptr;
        }
        return root;
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Env* s_env = [] {
        Fuzz::prepareEngineThread();
        return new Env;
    }();
    (void)s_env;
    // Event lists in scenes are a few hundred bytes.
    if (size > (64u << 10))
        return 0;
    const Bytes bytes(data, data + size);

    MultiEvent read;
    if (readPlain(bytes, read))
    {
        const Bytes first = writePlain(read);
        MultiEvent again;
        Fuzz::check(readPlain(first, again), "written bytes did not read back");
        Fuzz::check(writePlain(again) == first, "a second round trip wrote other bytes");

        MultiEvent* placed = readInPlace(writeInPlace(read));
        Fuzz::check(placed != nullptr, "the in-place stream of a list that read did not read");
        Fuzz::check(writePlain(*placed) == first, "the placed list wrote other bytes");
        Memory::free(placed);
    }

    if (MultiEvent* placed = readInPlace(bytes))
    {
        const Bytes first = writePlain(*placed);
        Memory::free(placed);
        MultiEvent again;
        Fuzz::check(readPlain(first, again), "a placed list's bytes did not read back");
        Fuzz::check(writePlain(again) == first, "a placed list's round trip wrote other bytes");
    }
    return 0;
}
