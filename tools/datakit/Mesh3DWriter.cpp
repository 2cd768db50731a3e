#include "Mesh3DWriter.h"

#include "BigEndianBytes.h"

namespace TYG::DataKit
{
    std::vector<uint8_t> Mesh3DWriter::write(const Mesh3DDesc& mesh)
    {
        std::vector<uint8_t> out;
        putU32(out, mesh.version);
        putU32(out, mesh.linkId);
        putU32(out, static_cast<uint32_t>(mesh.elements.size()));
        for (const Mesh3DElementDesc& element : mesh.elements)
        {
            putI32(out, element.materialIndex);
            putU32(out, static_cast<uint32_t>(element.triangles.size()));
            for (const std::array<uint32_t, 3>& triangle : element.triangles)
                for (const uint32_t index : triangle)
                    putU32(out, index);
        }
        putU32(out, static_cast<uint32_t>(mesh.vertices.size()));
        for (const Mesh3DVertexDesc& vertex : mesh.vertices)
        {
            putF32(out, vertex.x);
            putF32(out, vertex.y);
            putF32(out, vertex.z);
            putU32(out, vertex.normal0);
            putU32(out, vertex.normal1);
            putF32(out, vertex.u);
            putF32(out, vertex.v);
            putU32(out, vertex.extra);
        }
        putU32(out, static_cast<uint32_t>(mesh.skinElements.size()));
        for (const Mesh3DSkinElementDesc& skin : mesh.skinElements)
        {
            // The bone index comes before the name, and a weight's vertex before its value.
            putU32(out, skin.boneIndex);
            putU32(out, skin.name);
            for (const float value : skin.bindMatrix)
                putF32(out, value);
            putU32(out, static_cast<uint32_t>(skin.weights.size()));
            for (const Mesh3DWeightDesc& weight : skin.weights)
            {
                putU32(out, weight.vertex);
                putF32(out, weight.weight);
            }
        }
        return out;
    }

    Mesh3DDesc Mesh3DWriter::makeCube(float halfSize)
    {
        struct Face
        {
            float normal[3];
            float u[3]; // the face's right direction
            float v[3]; // its up direction
        };
        // right x up = normal: the corners below then go counter-clockwise seen from outside.
        static const Face kFaces[6] = {
            {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
            {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
            {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},   {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
        };
        static const float kCorners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        Mesh3DDesc mesh;
        mesh.elements.resize(1);
        for (const Face& face : kFaces)
        {
            const uint32_t first = static_cast<uint32_t>(mesh.vertices.size());
            for (const auto& corner : kCorners)
            {
                Mesh3DVertexDesc vertex;
                vertex.x = halfSize * (face.normal[0] + corner[0] * face.u[0] + corner[1] * face.v[0]);
                vertex.y = halfSize * (face.normal[1] + corner[0] * face.u[1] + corner[1] * face.v[1]);
                vertex.z = halfSize * (face.normal[2] + corner[0] * face.u[2] + corner[1] * face.v[2]);
                vertex.u = (corner[0] + 1.0f) * 0.5f;
                vertex.v = (1.0f - corner[1]) * 0.5f;
                mesh.vertices.push_back(vertex);
            }
            mesh.elements[0].triangles.push_back({first, first + 1, first + 2});
            mesh.elements[0].triangles.push_back({first, first + 2, first + 3});
        }
        return mesh;
    }
}
