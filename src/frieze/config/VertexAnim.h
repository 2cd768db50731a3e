#pragma once

#include "core/math/Angle.h"

#include <cstdint>

namespace TYG
{
    class CSerializerObject;

    /// The vertex wave of a frieze configuration.
    struct VertexAnim
    {
        float timeScale = 0.0f;
        Angle angleStep; // added to the frieze's animation angle every update
        float frequencyX = 1.0f;
        float frequencyY = 1.0f;
        float phaseStepX = 0.0f; // per animated vertex
        float phaseStepY = 0.0f;
        float amplitudeX = 1.0f;
        float amplitudeY = 1.0f;
        float timeStep = 0.0f; // per animated vertex
        bool useFixedAngle = false;
        Angle fixedAngle;

        void Serialize(CSerializerObject* serializer, uint32_t flags);
    };
}
