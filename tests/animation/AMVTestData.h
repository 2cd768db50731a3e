#pragma once

// Small anim mesh vertex data built in memory for the component tests: one patch per frame.

#include "animation/AnimMeshVertex.h"
#include "core/math/AABB.h"
#include "core/memory/Memory.h"
#include "core/string/StringID.h"

#include <cstdint>
#include <vector>

namespace TYG::Test
{
    struct AMVAnimDesc
    {
        const char* name;
        uint32_t frames;
        AABB box;
        uint16_t uvIndex = 0; // of every patch of the animation
    };

    /// Animations in the given order, uvQuads groups of four UVs, and the UV variant lists indexed by
    /// uvIndex. Allocated as the resource would (memory id 7).
    inline AnimMeshVertex* makeAMVData(const std::vector<AMVAnimDesc>& anims, uint32_t uvQuads = 1,
                                       const std::vector<std::vector<uint32_t>>& variants = {})
    {
        auto* data = new (MemoryId::ID_ANIMATION) AnimMeshVertex;
        for (uint32_t q = 0; q < uvQuads * 4; ++q)
            data->getUVs().push_back(Vec2d(float(q % 2), float(q / 2 % 2)));
        for (uint32_t q = 0; q < uvQuads; ++q)
            data->getUVQuadIds().push_back(q);
        for (const std::vector<uint32_t>& list : variants)
        {
            VectorAnim<uint32_t> entry;
            for (uint32_t v : list)
                entry.push_back(v);
            data->getUVVariants().push_back(entry);
        }
        for (uint32_t a = 0; a < anims.size(); ++a)
        {
            AnimMeshVertex::FrameList frames;
            for (uint32_t f = 0; f < anims[a].frames; ++f)
            {
                FrameMeshInfo frame;
                frame.firstPatch = static_cast<uint32_t>(data->getPatches().size());
                frame.patchCount = 1;
                frames.push_back(frame);
                PatchData patch;
                patch.uvIndex = anims[a].uvIndex;
                patch.alphaA = patch.alphaB = 255;
                patch.points[0] = Vec2d(0.0f, 0.0f);
                patch.points[1] = Vec2d(1.0f, 0.0f);
                patch.points[2] = Vec2d(0.0f, 1.0f);
                patch.points[3] = Vec2d(1.0f, 1.0f);
                data->getPatches().push_back(patch);
            }
            data->getAnimFrames().push_back(frames);
            data->getAnimAABBs().push_back(anims[a].box);
            data->getAnimIndexByName().setNewValue(StringID(anims[a].name).GetValue(), a);
        }
        return data;
    }
}
