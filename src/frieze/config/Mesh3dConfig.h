#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/math/Vec2d.h"
#include "core/string/StringID.h"
#include "files/path/Path.h"

#include <cstdint>

namespace TYG
{
    class CSerializerObject;

    /// One mesh placed along frieze edges.
    struct Mesh3dDataElement
    {
        Path meshPath;
        Path framePath; // optional
        uint32_t textureConfigIndex = 0; // receives the mesh's triangles; below the texture configuration count
        StringID group;                  // invalid: no group
        int32_t groupIndex = 0;

        void Serialize(CSerializerObject* serializer, uint32_t flags);
    };

    /// The meshes that cover one UV rectangle.
    struct Mesh3dData
    {
        Vec2d uvMin;
        Vec2d uvMax;
        vector<Mesh3dDataElement> elements;

        void Serialize(CSerializerObject* serializer, uint32_t flags);
    };

    /// 3D meshes placed along a frieze's edges.
    struct Mesh3dConfig
    {
        float tileLength = 1.0f; // one placement tile, in texture u
        bool meshFlag = true;
        vector<Mesh3dData> meshes;

        void Serialize(CSerializerObject* serializer, uint32_t flags);
    };
}
