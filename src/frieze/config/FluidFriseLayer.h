#pragma once

#include "core/math/Color.h"
#include "core/string/StringID.h"
#include "files/path/Path.h"

#include <cfloat>
#include <cstdint>

namespace TYG
{
    class CSerializerObject;
    class GameMaterial_Template;

    /// One layer of a fluid frieze: its colour, its region's border and collision heights, and
    /// the game materials of its two collision sides. Copies copy every member, the held
    /// game-material references included (without a new request).
    struct FluidFriseLayer
    {
        uint32_t borderWidth = 0; // half width of the border zone, in processing points
        Color color = Color(1.0f, 1.0f, 1.0f, 1.0f);
        float materialMinHeight = FLT_MAX;
        Path gameMaterial;     // first collision side
        Path backGameMaterial; // second collision side
        float innerHeight = -1000.0f; // -1000: none
        bool invertBackHeight = false;
        float borderHeight = -FLT_MAX;
        bool useBorderHeight = false; // set at load: borderHeight is not -FLT_MAX

        // Not serialized.
        StringID gameMaterialId;     // of gameMaterial, stored as the paths are visited
        StringID backGameMaterialId; // of backGameMaterial
        const GameMaterial_Template* gameMaterialTemplate = nullptr;     // held from the load step
        const GameMaterial_Template* backGameMaterialTemplate = nullptr; // held from the load step
        float innerHeightFactor = 1.0f;

        void Serialize(CSerializerObject* serializer, uint32_t flags);
    };
}
