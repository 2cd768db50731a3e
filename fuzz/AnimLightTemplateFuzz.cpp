// Feeds arbitrary bytes to the binary reader of an animation light component template, as an
// actor template holds it. A malformed stream must fail cleanly; one that reads writes back
// into bytes that read and write again unchanged, and its set template then builds its name
// tables and answers every bank change it lists.

#include "FuzzBinarySerializer.h"
#include "FuzzSupport.h"

#include "animation/AnimLightComponent_Template.h"
#include "core/serialize/ArchiveMemory.h"
#include "core/serialize/CSerializerObjectBinary.h"
#include "files/resource/ResourceContainer.h"

#include <cstddef>
#include <cstdint>
#include <vector>

using namespace TYG;

using Bytes = std::vector<unsigned char>;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool s_ready = [] {
        Fuzz::prepareEngineThread();
        return true;
    }();
    (void)s_ready;
    // Templates are small; larger inputs only slow the search down.
    if (size > (1u << 20))
        return 0;

    AnimLightComponent_Template loaded;
    if (!Fuzz::readBinary(data, size, loaded))
        return 0;
    const Bytes first = Fuzz::writeBinary(loaded);
    AnimLightComponent_Template again;
    Fuzz::check(Fuzz::readBinary(first.data(), first.size(), again), "written bytes do not read back");
    Fuzz::check(Fuzz::writeBinary(again) == first, "a read and a write change the bytes");

    // Without an actor template the load has no container; the set's tables are built on one
    // of our own, as the actor template's would be.
    Fuzz::check(loaded.onTemplateLoaded(false), "the load step failed");
    Fuzz::check(!loaded.getIsSynchronous(), "synchronous after a load");
    SubAnimSet_Template& shared = loaded.getSubAnimTemplate();
    ResourceContainer container;
    shared.onTemplateLoaded(container);
    const auto& changes = shared.getBankIdChangeList();
    for (uint32_t i = 0; i < changes.size(); ++i)
    {
        const int32_t index = shared.getBankIdChangeIndex(changes[i].getName());
        // Names may repeat: the index found is one of the changes of that name.
        Fuzz::check(index >= 0 && uint32_t(index) < changes.size() && changes[uint32_t(index)].getName() == changes[i].getName(),
                    "a listed change is not found");
    }
    shared.onTemplateDelete();
    loaded.onTemplateDelete(false);
    return 0;
}
