#pragma once

// Writes cooked 3D meshes (".m3d", version 10): every field 32 bits wide and big-endian, in the
// order the engine reads them.

#include <array>
#include <cstdint>
#include <vector>

namespace TYG::DataKit
{
    struct Mesh3DVertexDesc
    {
        float x = 0.0f;
        float y = 0.0f;
        float z = 0.0f;
        uint32_t normal0 = 0; // the two normal words, copied as they are into the vertex buffers
        uint32_t normal1 = 0;
        float u = 0.0f;
        float v = 0.0f;
        uint32_t extra = 0;
    };

    struct Mesh3DElementDesc
    {
        int32_t materialIndex = 0;
        std::vector<std::array<uint32_t, 3>> triangles; // vertex indices, in winding order
    };

    struct Mesh3DWeightDesc
    {
        uint32_t vertex = 0;
        float weight = 0.0f;
    };

    struct Mesh3DSkinElementDesc
    {
        uint32_t boneIndex = 0;
        uint32_t name = 0xFFFFFFFFu; // the bone's string id
        std::array<float, 16> bindMatrix = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; // rows in order
        std::vector<Mesh3DWeightDesc> weights;
    };

    /// Everything is written as given: counts come from the lists' sizes.
    struct Mesh3DDesc
    {
        uint32_t version = 10;
        uint32_t linkId = 0; // the reader takes any value
        std::vector<Mesh3DElementDesc> elements;
        std::vector<Mesh3DVertexDesc> vertices;
        std::vector<Mesh3DSkinElementDesc> skinElements;
    };

    class Mesh3DWriter
    {
    public:
        static std::vector<uint8_t> write(const Mesh3DDesc& mesh);
        /// A cube centred on the origin, one element on material 0: four vertices per face (UVs
        /// 0 to 1 across each face) and two triangles per face, wound counter-clockwise seen
        /// from outside.
        static Mesh3DDesc makeCube(float halfSize);
    };
}
