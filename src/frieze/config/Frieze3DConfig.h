#pragma once

#include "files/path/Path.h"
#include "files/resource/ResourceID.h"

#include <cstdint>

namespace TYG
{
    class CSerializerObject;

    /// The meshes of a 3D frieze (build method 14).
    struct Frieze3DConfig
    {
        bool useNormalOrientation = true; // false: meshes bend only vertically
        Path meshPath;      // repeated along the curve
        Path startMeshPath; // placed first on a non-looping frieze
        Path endMeshPath;   // placed last on a non-looping frieze

        // Not serialized: the template's resources of the three paths, set by the load step.
        ResourceID meshResourceId;
        ResourceID startMeshResourceId;
        ResourceID endMeshResourceId;

        void Serialize(CSerializerObject* serializer, uint32_t flags);
    };
}
