// Feeds arbitrary bytes to the cooked 3D mesh reader, as the resource thread loads a ".m3d" file
// through the file manager, then builds the mesh's buffers. A refused file leaves an empty mesh;
// an accepted one has every index inside its list, skin entries the blend data can pack, and
// writes back bytes that read again into the same bytes. The load always reports success; its
// buffers are only queued for the graphics thread, as on the resource thread, and leave every
// queue when the resource unloads.

#include "FuzzSupport.h"
#include "../tests/fixtures/MemoryFileManager.h"

#include "core/serialize/ArchiveMemory.h"
#include "core/thread/ThreadInfo.h"
#include "render/GPUBuffers.h"
#include "render/Mesh3D.h"
#include "render/Mesh3DResource.h"
#include "render/gles2/GFXAdapter_OpenGLES2.h"

#include <cstddef>
#include <cstdint>
#include <vector>

using namespace TYG;

namespace
{
    constexpr const char* kMeshFile = "meshes/fuzz.m3d";

    std::vector<uint8_t> written(Mesh3D& mesh)
    {
        ArchiveMemory archive(false);
        ArchiveMemory::createLinker(archive);
        mesh.serialize(archive);
        return std::vector<uint8_t>(archive.getData(), archive.getData() + archive.getSize());
    }

    void checkAccepted(Mesh3D& mesh)
    {
        const uint64_t vertexCount = mesh.getVertices().size();
        const uint64_t skinCount = mesh.getSkinElements().size();
        Fuzz::check(vertexCount <= Mesh3D::kMaxVertexCount, "more vertices than 16-bit indices reach");
        Fuzz::check(skinCount <= Mesh3D::kMaxSkinElementCount, "more skin elements than a blend byte names");
        for (const Mesh3D::Element& element : mesh.getElements())
            for (const Mesh3D::Triangle& t : element.m_triangles)
                Fuzz::check(t.a < vertexCount && t.b < vertexCount && t.c < vertexCount, "a triangle index out of range");
        uint32_t boneCount = 0;
        for (const Mesh3D::SkinElement& skin : mesh.getSkinElements())
        {
            Fuzz::check(skin.m_boneIndex <= Mesh3D::kMaxBoneIndex, "a bone index past the bound");
            boneCount = skin.m_boneIndex + 1 > boneCount ? skin.m_boneIndex + 1 : boneCount;
            for (const Mesh3D::IndexWeight& weight : skin.m_weights)
                Fuzz::check(weight.m_index < vertexCount, "a weight's vertex out of range");
        }
        Fuzz::check(mesh.getBoneCount() == (vertexCount != 0 ? boneCount : 0u), "the bone count");
        for (const Mesh3D::SkinVertexOneMatrix& one : mesh.getOneMatrixVertices())
            Fuzz::check(one.m_vertexIndex < vertexCount && one.m_skinElement < skinCount, "a one-matrix entry out of range");
        for (const Mesh3D::SkinVertexFourMatrices& four : mesh.getFourMatrixVertices())
        {
            Fuzz::check(four.m_vertexIndex < vertexCount && four.m_count >= 2 && four.m_count <= 4,
                        "a four-matrix entry out of range");
            for (uint32_t k = 0; k < four.m_count; ++k)
                Fuzz::check(four.m_weights[k].m_index < skinCount, "a four-matrix skin element out of range");
        }
        const std::vector<uint8_t> first = written(mesh);
        Mesh3D again;
        ArchiveMemory archive(first.data(), static_cast<unsigned int>(first.size()));
        ArchiveMemory::createLinker(archive);
        Fuzz::check(again.serialize(archive), "a written mesh does not read back");
        std::vector<uint8_t> second = written(again);
        // The link id is made from the mesh's address.
        Fuzz::check(second.size() == first.size(), "a written mesh reads back at another size");
        for (size_t i = 4; i < 8 && i < second.size(); ++i)
            second[i] = first[i];
        Fuzz::check(second == first, "a written mesh reads back different");
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Test::MemoryFileManager* s_files = [] {
        Fuzz::prepareEngineThread();
        return new Test::MemoryFileManager;
    }();
    // No GL context: this thread is not the graphics thread, so every device step is queued.
    static GFXAdapter_OpenGLES2* s_adapter = [] {
        ThreadInfo::setGraphicThreadId(getCurrentThreadId() + 1);
        return new GFXAdapter_OpenGLES2;
    }();
    // The largest mesh is 2 MiB of vertices; longer inputs only slow the search.
    if (size > (4u << 20))
        return 0;
    s_files->put(kMeshFile, std::vector<unsigned char>(data, data + size));

    Mesh3D mesh;
    if (mesh.readFile(Path(kMeshFile), false))
        checkAccepted(mesh);
    else
        Fuzz::check(mesh.getElements().empty() && mesh.getVertices().empty() && mesh.getSkinElements().empty() &&
                        mesh.getOneMatrixVertices().empty() && mesh.getFourMatrixVertices().empty(),
                    "a refused file left data in the mesh");

    GFXAdapter_VertexBufferManager& buffers = s_adapter->getVertexBufferManager();
    {
        Mesh3DResource resource{Path(kMeshFile)};
        Fuzz::check(resource.tryLoadFile(), "a load reported failure");
        const Mesh3D* loaded = resource.getMesh3D();
        Fuzz::check(loaded != nullptr && resource.getVertexBuffer() != nullptr, "a load left no mesh or vertex buffer");
        Fuzz::check(resource.getIndexBufferCount() == loaded->getElements().size(), "not one index buffer per element");
        Fuzz::check(resource.getVertexBuffer()->m_vertexCount == loaded->getVertices().size(),
                    "the vertex buffer's count is not the mesh's");
    }
    for (int frame = 0; frame < 4; ++frame)
        buffers.updateDelayedReleases();
    Fuzz::check(buffers.getPendingReleaseCount() == 0, "a buffer release is still waiting");
    Fuzz::check(s_adapter->getPendingVertexBufferWorkCount() == 0 && s_adapter->getPendingIndexBufferWorkCount() == 0,
                "a released buffer left work queued for the graphics thread");
    Fuzz::check(s_files->getOpenCount() == s_files->getCloseCount(), "the mesh file was not closed");
    return 0;
}
