// Feeds arbitrary bytes to the anim mesh vertex reader as the resource thread loads an "asc" file
// through its resource. A refused file leaves the resource without data; accepted data keeps its
// invariants, writes bytes that read again into the same bytes, and fills every frame of every
// animation, with and without a UV-redirect table, exactly into buffers of the announced size.

#include "FuzzSupport.h"
#include "../tests/fixtures/MemoryFileManager.h"

#include "animation/AnimMeshVertex.h"
#include "animation/AnimMeshVertexResource.h"
#include "animation/SingleAnimDataRuntime.h"
#include "core/containers/SafeArray.h"
#include "core/math/Transform3d.h"
#include "core/serialize/ArchiveMemory.h"
#include "render/VertexFormats.h"

#include <cstddef>
#include <cstdint>
#include <vector>

using namespace TYG;

namespace
{
    constexpr const char* kDataFile = "fx/fuzz.asc";

    std::vector<uint8_t> written(AnimMeshVertex& data)
    {
        ArchiveMemory archive(false);
        Fuzz::check(data.serialize(archive), "data refused to be written");
        return std::vector<uint8_t>(archive.getData(), archive.getData() + archive.getSize());
    }

    void checkAccepted(AnimMeshVertex& data)
    {
        const uint64_t patches = data.getPatches().size();
        const uint64_t uvs = data.getUVs().size();
        Fuzz::check(data.getAnimAABBs().size() == data.getNbAnims(), "not one box per animation");
        for (uint32_t i = 0; i < data.getAnimIndexByName().size(); ++i)
            Fuzz::check(data.getAnimIndexByName().getAt(i) < data.getNbAnims(), "a name past the animations");
        for (uint32_t a = 0; a < data.getNbAnims(); ++a)
            for (const FrameMeshInfo& info : data.getAnimFrames()[a])
                Fuzz::check(uint64_t(info.firstPatch) + info.patchCount <= patches, "a frame past the patches");
        for (const PatchData& patch : data.getPatches())
            Fuzz::check(uint64_t(patch.uvIndex) + 3 < uvs, "a patch past the uvs");

        const std::vector<uint8_t> first = written(data);
        AnimMeshVertex again;
        Fuzz::check(again.loadBytes(first.data(), static_cast<unsigned int>(first.size())),
                    "written data does not read back");
        Fuzz::check(written(again) == first, "written data reads back different");

        // A redirect table of odd values, some past the uvs, some entries missing.
        SafeArray<uint32_t> redirect;
        for (uint64_t i = 0; i < uvs / 2 + 1; ++i)
            redirect.push_back(uint32_t(i * 13 + 1));
        const Transform3d& identity = Transform3d::Identity();
        const simd_tyg::Vector4 white(1.0f, 1.0f, 1.0f, 1.0f);
        for (uint32_t a = 0; a <= data.getNbAnims() && a < 64; ++a)
        {
            const uint32_t frames = a < data.getNbAnims() ? data.getNbFrameForAnim(a) : 1;
            for (uint32_t f = 0; f <= frames && f < 64; ++f)
            {
                SingleAnimDataRuntime runtime;
                runtime.setAnim(a);
                runtime.setFrame(f == frames ? 0xFFFFFFFFu : f);
                for (bool redirected : {false, true})
                {
                    runtime.setUVRedirectPtr(redirected ? &redirect : nullptr);
                    std::vector<VertexPCT> out(data.getAnimMeshVertexCount(runtime));
                    Fuzz::check(data.fillVertexPCT(out.data(), runtime, identity, white), "a fill answered false");
                }
            }
        }
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Test::MemoryFileManager* s_files = [] {
        Fuzz::prepareEngineThread();
        return new Test::MemoryFileManager;
    }();
    // Vertex animations are tens of kilobytes; longer inputs only slow the search.
    if (size > (1u << 20))
        return 0;
    s_files->put(kDataFile, std::vector<unsigned char>(data, data + size));
    {
        AnimMeshVertexResource resource{Path(kDataFile)};
        if (resource.tryLoadFile())
        {
            Fuzz::check(resource.getOwnerData() != nullptr, "a load reported success without data");
            checkAccepted(*resource.getOwnerData());
        }
        else
        {
            Fuzz::check(resource.getOwnerData() == nullptr, "a refused file left data");
        }
    }
    Fuzz::check(s_files->getOpenCount() == s_files->getCloseCount(), "the file was not closed");
    return 0;
}
