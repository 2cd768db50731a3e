#pragma once

#include "core/math/Vec3d.h"
#include "render/GraphicComponent.h"
#include "render/TYG_Mesh.h"
#include "render/VertexFormats.h"

#include <cstdint>

namespace TYG
{
    /// The ground shadow's strip: up to four quads along a centre line of up to five points.
    class GraphicComponent::ShadowMesh
    {
    public:
        static constexpr uint32_t kVertexCount = 10;
        static constexpr uint32_t kPointCount = 5;
        static constexpr uint32_t kIndexCount = 24;

        /// Quads drawn this frame.
        uint32_t getQuadCount() const { return static_cast<uint32_t>(lastPoint - firstPoint); }

        TYG_Mesh mesh;
        VertexPCT vertices[kVertexCount]; // CPU copy, written into the vertex buffer when drawn
        Vec3d points[kPointCount];        // 0 and 4 are the bends round corners; 1, 2, 3 left end, hit, right end
        int32_t firstPoint = 1;           // 0 with a left bend
        int32_t lastPoint = 3;            // 4 with a right bend
        bool valid = false;               // a strip was built this frame
        float factor = 1.0f;              // size and opacity of this frame
        float widthMul = 1.0f;
    };
}
