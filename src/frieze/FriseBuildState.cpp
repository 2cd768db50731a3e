#include "core/math/Scalar.h"
#include "core/memory/Memory.h"
#include "frieze/Frise.h"
#include "frieze/FriseBuildTypes.h"
#include "frieze/FriseRecords.h"
#include "frieze/config/FriseConfig.h"
#include "render/Mesh3D.h"

namespace TYG
{
    namespace
    {
        // The single-precision float nearest to 0.01.
        constexpr float kMinStripSize = 0.01f;
    }

    Frise::BuildState::~BuildState()
    {
        for (map<StringID, Mesh3D*>::iterator it = meshCache.begin(); it != meshCache.end(); ++it)
        {
            delete it->second;
            it->second = nullptr;
        }
    }

    void Frise::deleteBuildState()
    {
        delete m_buildState;
        m_buildState = nullptr;
    }

    bool Frise::initBuild(const FriseConfig* config, uint32_t textureConfigCount, bool skipPhysicsRegistration)
    {
        if (config == nullptr)
            return false;

        // A build starts from a frieze without any product of the previous one.
        setMeshBuildData(nullptr);
        setMeshFluidData(nullptr);
        releaseOverlayMesh();
        releaseAnimMesh();
        releaseStaticMesh();
        m_visualPolyline.clear();
        m_visualPolyPointListLocal.clear();
        setCollisionData(nullptr);

        m_pointsList.setGameMaterial(config->gameMaterial.isEmpty() ? StringID() : config->gameMaterial.getStringID());

        deleteBuildState();
        m_buildState = new (MemoryId::ID_FRIEZE) BuildState();
        if (m_buildState == nullptr)
            return false;
        BuildState& state = *m_buildState;
        state.skipPhysicsRegistration = skipPhysicsRegistration ? 1u : 0u;

        if (m_uvXFlip)
            state.uSign = -1.0f;
        state.buildFlags = m_uvYFlip ? static_cast<uint8_t>(state.buildFlags | BuildState::kFlagVSwap)
                                     : static_cast<uint8_t>(state.buildFlags & ~BuildState::kFlagVSwap);
        // The configuration's flips toggle the frieze's own.
        if (config->invertNormal)
            state.uSign = -state.uSign;
        if (config->forceFlip)
            state.buildFlags ^= BuildState::kFlagVSwap;

        state.overlapTolerance = config->cornerTolerance;
        state.height = config->height * m_buildSizeFactor;
        state.width = config->width * m_buildSizeFactor;
        state.zOffsetB = config->zOffsets[1];
        state.zOffsetA = config->zOffsets[0];

        // The count comes from the caller: never look past the configurations there are.
        const uint64_t count = textureConfigCount < config->textureConfigs.size() ? textureConfigCount
                                                                                  : config->textureConfigs.size();
        for (uint64_t i = 0; i < count; ++i)
        {
            const FriseTextureConfig& texture = config->textureConfigs[i];
            if (texture.color.getU8Alpha() != texture.alphaBorder && static_cast<int64_t>(i) != config->fill.textureIndex)
            {
                state.buildFlags |= BuildState::kFlagAlphaVariation;
                break;
            }
        }

        if (config->forceFlip || (getIsFlipped() && !config->ignoreFlip))
        {
            state.buildFlags |= BuildState::kFlagMirrored;
            state.uSign = -state.uSign;
        }

        m_zExtentMin = 0.0f;
        m_zExtentMax = 0.0f;
        return true;
    }

    void Frise::checkBuildState(const FriseConfig* config)
    {
        if (m_buildState == nullptr)
            return;
        BuildState& state = *m_buildState;
        state.height = f32_Max(f32_Abs(state.height), kMinStripSize);
        state.width = f32_Max(f32_Abs(state.width), kMinStripSize);
        state.invHeight = 1.0f / state.height;

        if (config == nullptr)
            return;
        const VertexAnim& anim = config->vertexAnim;
        if (anim.timeScale != 0.0f && (anim.amplitudeX != 0.0f || anim.amplitudeY != 0.0f))
        {
            state.buildFlags |= BuildState::kFlagVertexAnim;
            state.vertexAnimPhase[0] = 0.0f;
            state.vertexAnimPhase[1] = 0.0f;
            state.vertexAnimPhase[2] = 0.0f;
            if (anim.angleStep.Radians() == 0.0f)
                m_animAngle = Angle(0.0f);
        }
    }

    int32_t Frise::getDefaultTextureConfigIndex(const FriseConfig* config)
    {
        if (config == nullptr)
            return -1;
        for (uint64_t i = 0; i < config->textureConfigs.size(); ++i)
        {
            const int32_t index = static_cast<int32_t>(i);
            if (index == config->fill.textureIndex || index == config->specialTextureIndex)
                continue;
            if (config->textureConfigs[i].isDrawnable())
                return index;
        }
        return -1;
    }
}
