#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "files/path/Path.h"
#include "frieze/config/FluidFriseLayer.h"

#include <cfloat>
#include <cstdint>

namespace TYG
{
    class CSerializerObject;

    /// How a fluid frieze (build methods 4 and 7) simulates, draws and collides. Members are in
    /// serialized order.
    struct FluidConfig
    {
        using LayerList = vector<FluidFriseLayer>;

        float velocityDamping = 0.98f;
        float velocityToHeight = 0.04f;
        float restPull = 0.05f;
        float restHeight = 0.5f;
        float propagation = 0.01f;
        float maxHeight = 1.0f;
        float minHeight = 0.0f;
        float influenceAmplitude = -0.005f;
        float divisionLength = 0.1f;
        uint32_t divisionGrouping = 1; // 0xFFFFFFFF after load when followSurface is off
        bool followSurface = true;
        float enterProximity = 10.0f;
        float leaveProximity = 10.0f;
        float influenceDistance = 1.0f;
        uint32_t upperLevelCount = 0;
        uint32_t lowerLevelCount = 0;
        Vec3d levelShift = Vec3d(0.0f, 0.0f, 0.0f);
        Vec2d levelUVShift = Vec2d(0.0f, 0.0f);
        uint32_t leftSide = 0;
        float leftSideOffset = 0.0f;
        float leftSideWidth = 1.0f;
        float leftSideHeightOffset = 1.0f;
        float leftSideDepthOffset = 0.0f;
        uint32_t rightSide = 0;
        float rightSideOffset = 0.0f;
        float rightSideWidth = 1.0f;
        float rightSideHeightOffset = 1.0f;
        float rightSideDepthOffset = 0.0f;
        float weightMultiplier = 0.03f;
        float radiusFactor = 1.0f;
        float leftEndDamping = 0.0f;
        float rightEndDamping = 0.0f;
        float endDampingLength = 0.0f; // negative: no end damping
        float maxInfluence = FLT_MAX;
        uint32_t cushionProcessCount = 1; // 1 to 2 after load
        uint32_t levelCount = 1;          // 1 to 3 after load
        float blendFactor = 0.0f;
        Path fxActorPath;
        LayerList layers; // empty here; a fresh FriseConfig gives it one default layer

        void Serialize(CSerializerObject* serializer, uint32_t flags);
    };
}
