// Feeds arbitrary bytes to the cooked texture reader, as the resource thread loads a texture file
// through the file manager. A refused file must queue nothing and leave the texture's defaults; an
// accepted one queues exactly one upload whose sizes the upload can trust, and dropping the
// texture takes the upload back. DXT data goes through the CPU decoder on odd-sized inputs.

#include "FuzzSupport.h"
#include "../tests/fixtures/MemoryFileManager.h"

#include "render/Texture.h"
#include "render/gles2/DDSImage.h"
#include "render/gles2/GFXAdapter_OpenGLES2.h"

#include <cstddef>
#include <cstdint>
#include <vector>

using namespace TYG;

namespace
{
    constexpr const char* kTextureFile = "textures/fuzz.tex";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Test::MemoryFileManager* s_files = [] {
        Fuzz::prepareEngineThread();
        return new Test::MemoryFileManager;
    }();
    // No GL context: loading must never need one.
    static GFXAdapter_OpenGLES2* s_adapter = new GFXAdapter_OpenGLES2;
    // Level data of the largest allowed sides would only slow the search.
    if (size > (1u << 20))
        return 0;

    s_adapter->setHasS3TC((size & 1u) == 0);
    s_files->put(kTextureFile, std::vector<unsigned char>(data, data + size));
    {
        Texture texture{Path(kTextureFile)};
        const bool loaded = texture.tryLoadFile();
        const uint32_t queued = s_adapter->getPendingTextureUploadCount();
        if (loaded)
        {
            Fuzz::check(queued == 1 && texture.isUploadQueued(), "an accepted file queued no upload");
            Fuzz::check(texture.getLoadedWidth() >= 1 && texture.getLoadedWidth() <= DDSImage::kMaxSide &&
                            texture.getLoadedHeight() >= 1 && texture.getLoadedHeight() <= DDSImage::kMaxSide,
                        "an accepted file has sides the upload cannot take");
            Fuzz::check(s_adapter->hasS3TC() || texture.getPixelFormat() < 2 || texture.getPixelFormat() > 4,
                        "DXT reached the queue undecoded without S3TC");
        }
        else
        {
            Fuzz::check(queued == 0, "a refused file queued an upload");
            Fuzz::check(texture.getOpaqueRatio() == 0.5f && texture.getSizeX() == 1,
                        "a refused file changed the texture");
        }
    }
    Fuzz::check(s_adapter->getPendingTextureUploadCount() == 0, "a destroyed texture left its upload queued");
    Fuzz::check(s_files->getOpenCount() == s_files->getCloseCount(), "the texture file was not closed");
    return 0;
}
