// Feeds arbitrary bytes to the atlas manager as the ".atl" file of a texture, as it reads them
// one file per texture when the file manager ignores cooked containers. A file that does not
// read gives no atlas and leaves the manager empty; one that does gives a sound atlas named after
// the file that writes back to itself.

#include "AtlasFuzzChecks.h"
#include "FuzzSupport.h"
#include "../tests/fixtures/MemoryFileManager.h"

#include "core/serialize/ArchiveMemory.h"
#include "files/path/Path.h"
#include "render/UVAtlasManager.h"

#include <cstddef>
#include <cstdint>
#include <vector>

using namespace TYG;

namespace
{
    class LooseFileManager : public Test::MemoryFileManager
    {
    public:
        bool ignoresCookedContainers() override { return true; }
    };
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static LooseFileManager* s_files = [] {
        Fuzz::prepareEngineThread();
        return new LooseFileManager;
    }();
    if (size > (64u << 10))
        return 0;

    const std::vector<unsigned char> bytes(data, data + size);
    UVAtlas read;
    ArchiveMemory archive(bytes.data(), static_cast<unsigned int>(bytes.size()));
    const bool readable = !bytes.empty() && read.serialize(archive);
    if (!readable)
        Fuzz::check(read.getNumberUV() == 0 && read.getParameterMap().empty(), "a refused file changed the atlas");

    s_files->put("sprites/sheet.atl", bytes);
    {
        UVAtlasManager manager;
        manager.loadAtlasContainer();
        const UVAtlas* atlas = manager.getAtlas(Path("sprites/sheet.tga"));
        Fuzz::check((atlas != nullptr) == readable, "the manager and the reader disagree");
        Fuzz::check(manager.getAtlases().size() == (readable ? 1u : 0u), "a refused file was stored");
        if (atlas != nullptr)
        {
            Fuzz::check(atlas->getName() == "sheet", "the atlas is not named after its file");
            Fuzz::check(atlas->getNumberUV() == read.getNumberUV(), "the manager read other entries");
            Fuzz::checkAtlas(*atlas);
        }
    }
    if (readable)
        Fuzz::checkRoundTrip(read);
    Fuzz::check(s_files->getOpenCount() == s_files->getCloseCount(), "an atlas file was not closed");
    return 0;
}
