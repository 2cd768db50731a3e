#include "render/FogManager.h"

#include "core/math/Scalar.h"
#include "render/ShaderFogParamPS.h"
#include "render/ShaderFogParamVS.h"

namespace TYG
{
    FogManager::FogManager()
        : m_globalFog(AABB(Vec2d(0.0f, 0.0f), Vec2d(1.0f, 1.0f)), false, Vec2d(0.0f, 0.0f), 0.0f, Color(), 1.0f,
                      Color(), 0.0f)
    {
    }

    void FogManager::addFogBox(const FogParam& fog)
    {
        m_fogBoxes.push_back(fog);
    }

    void FogManager::computeFogBoxObjectVisibility(const AABB& objectBox)
    {
        m_visibleFogBoxes.clear();
        m_fullyInside.clear();
        for (uint32_t i = 0; i < m_fogBoxes.size(); ++i)
        {
            const FogParam& fog = m_fogBoxes[i];
            if (!objectBox.checkOverlap(fog.getBox()))
                continue;
            m_visibleFogBoxes.push_back(i);
            m_fullyInside.push_back(fog.getAttenuationAABB().contains(objectBox));
        }
    }

    Color FogManager::computeFogColor(const FogParam& fog, float distance)
    {
        // The clamp also turns the NaN of equal distances (0 times infinity) into the far colour.
        const float t =
            f32_Clamp((fog.getFarDistance() - distance) * fog.getInvFarNearDistance(), 0.0f, 1.0f);
        return Interpolate<Color>(fog.getColor2(), fog.getColor1(), t);
    }

    void FogManager::computeShaderFogParams(BaseSacVector<ShaderFogParamVS>& vertexParams,
                                            BaseSacVector<ShaderFogParamPS>& pixelParams,
                                            BaseSacVector<uint32_t>& slots, float intensity, float primitiveDepth,
                                            float primitiveDistance, float fogZ) const
    {
        const uint32_t count =
            m_visibleFogBoxes.size() < kMaxShaderFogBoxes ? m_visibleFogBoxes.size() : kMaxShaderFogBoxes;
        vertexParams.clear();
        pixelParams.clear();
        slots.clear();
        for (uint32_t slot = 0; slot < count; ++slot)
        {
            const FogParam& fog = m_fogBoxes[m_visibleFogBoxes[slot]];
            if (fog.getFlag() && f32_Abs(primitiveDepth) < f32_Abs(fog.getValue()))
                continue;

            const Vec2d center = fog.getBox().getCenter();
            ShaderFogParamVS vertex;
            vertex.m_center.set(center.x(), center.y(), 0.0f, 0.0f);
            vertex.m_distances.set(fogZ, fog.getFarDistance(), fog.getInvFarNearDistance(), 1.0f);
            vertex.m_alphas.set(f32_Clamp(fog.getColor1().a * intensity, 0.0f, 1.0f),
                                f32_Clamp(fog.getColor2().a * intensity, 0.0f, 1.0f), 1.0f, 1.0f);

            const Vec2d& invSize = fog.getInvSizeAttenuatin();
            const Vec2d& attenuation = fog.getAttenuation();
            const Color color = computeFogColor(fog, primitiveDistance);
            ShaderFogParamPS pixel;
            pixel.m_attenuation.set(invSize.x(), invSize.y(), attenuation.x(), attenuation.y());
            pixel.m_color.set(color.r, color.g, color.b, color.a);

            vertexParams.push_back(vertex);
            pixelParams.push_back(pixel);
            slots.push_back(slot);
        }
    }
}
