#include "frieze/config/FriseConfig.h"

#include "core/serialize/CSerializerObject.h"
#include "physics/GameMaterialManager.h"

#include <algorithm>

namespace TYG
{
    namespace
    {
        constexpr uint32_t kSerializedSectorCount = 16; // sector 16 repeats sector 0
        constexpr float kMaxSmoothFactor = 10.0f;
        constexpr float kMinMergeDistance = 0.01f;
        constexpr float kSqrt2 = 1.4142135f;

        /// Null without a manager or when the manager has none for the path.
        const GameMaterial_Template* requestGameMaterial(const Path& path)
        {
            GameMaterialManager* manager = GameMaterialManager::get();
            return manager != nullptr ? manager->requestGameMaterial(path) : nullptr;
        }

        /// Requests the material of a set path into held; false when none was given.
        bool requestIfSet(const Path& path, const GameMaterial_Template*& held)
        {
            if (path.isEmpty())
                return true;
            held = requestGameMaterial(path);
            return held != nullptr;
        }

        /// Gives a held material back, once.
        void releaseHeld(const GameMaterial_Template*& held)
        {
            if (held == nullptr)
                return;
            if (GameMaterialManager* manager = GameMaterialManager::get())
                manager->releaseGameMaterial(held);
            held = nullptr;
        }

        void resetIndices(FriseConfig::IndexList& list, uint32_t count)
        {
            if (list.size() != count)
                list.resize(count);
            for (uint32_t i = 0; i < count; ++i)
                list[i] = -1;
        }

        /// A zone texture's cap point seen from zone 0's frame.
        Vec2d turnToZone0(uint32_t zone, const Vec2d& v)
        {
            switch (zone)
            {
            case 1:
                return Vec2d(1.0f - v.y(), v.x());
            case 2:
                return Vec2d(v.y(), 1.0f - v.x());
            case 3:
                return Vec2d(1.0f - v.x(), 1.0f - v.y());
            default:
                return v;
            }
        }

        /// -1 (none) or the index of a texture configuration.
        bool isIndexOrNone(int32_t index, uint64_t count)
        {
            return index == -1 || (index >= 0 && uint64_t(index) < count);
        }

        /// When set (not FLT_MAX) the factor is clamped and smoothing turned on.
        void clampSmoothFactor(float& factor, bool& smooth)
        {
            if (factor == FLT_MAX)
                return;
            factor = std::clamp(factor, 0.0f, kMaxSmoothFactor);
            smooth = true;
        }
    }

    FriseConfig::FriseConfig() : primitiveParam(GFXPrimitiveParam::getDefault())
    {
        fluid.layers.resize(1);
        sectorTextureIds.resize(kSectorCount);
        resetIndices(sectorTextureIndices, kSectorCount);
        resetIndices(zoneTextureIndices, kZoneCount);
    }

    FriseConfig::~FriseConfig() = default;

    void FriseConfig::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->openBaseClass(TemplatePickable::GetClassNameStatic(), flags);
        TemplatePickable::SerializeImpl(serializer, flags);
        serializer->closeBaseClass(TemplatePickable::GetClassNameStatic(), flags);
        serializer->serializePath(nullptr, gameMaterial);
        serializer->serializePath(nullptr, gameMaterialStartExtremity);
        serializer->serializePath(nullptr, gameMaterialStopExtremity);
        serializer->serializeF32(nullptr, visualOffset);
        serializer->serializeStringID(nullptr, regionId);
        serializer->serializeBool(nullptr, ignoreFlip);
        serializer->serializeF32(nullptr, cornerFactor);
        serializer->serializeF32(nullptr, height);
        serializer->serializeF32(nullptr, width);
        serializer->serializeU32(nullptr, buildMethod);
        serializer->serializeF32(nullptr, snapFactor);
        serializer->serializeF32(nullptr, runSnapFactor);
        serializer->serializeF32(nullptr, cornerTolerance);
        serializer->serializeAngle(nullptr, zoneAngle);
        serializer->serializeBool(nullptr, invertNormal);
        serializer->serializeBool(nullptr, forceFlip);
        serializer->serializeBool(nullptr, fitToLength);
        serializer->serializeF32(nullptr, smoothFactor);
        serializer->serializeF32(nullptr, overlayScale);
        serializer->serializeF32(nullptr, overlayDensity);
        serializer->SerializeObject(nullptr, collision, flags);
        serializer->SerializeObject(nullptr, fill, flags);
        // The data keeps the ramp's two ends (3, 2) in the opposite order to memory.
        serializer->serializeF32(nullptr, zOffsets[0]);
        serializer->serializeF32(nullptr, zOffsets[1]);
        serializer->serializeF32(nullptr, zOffsets[3]);
        serializer->serializeF32(nullptr, zOffsets[2]);
        serializer->serializeF32(nullptr, zOffsets[4]);
        serializer->serializeF32(nullptr, zOffsets[5]);
        serializer->serializeF32(nullptr, extremityRatio);
        serializer->serializeF32(nullptr, heightScale);
        serializer->serializeBool(nullptr, rotateCorners);
        serializer->serializeF32(nullptr, extraFactor);
        serializer->serializeAngle(nullptr, jointAngle);
        serializer->serializeVec2d(nullptr, extraScale);
        serializer->serializeColorInteger(nullptr, extraColor);
        serializer->Serialize(nullptr, textureConfigs, flags);
        serializer->SerializeObject(nullptr, vertexAnim, flags);
        serializer->SerializeObject(nullptr, fluid, flags);
        serializer->SerializeObject(nullptr, mesh3d, flags);
        serializer->serializeBool(nullptr, reverseOrder);
        serializer->serializeF32(nullptr, fixedNormalAngle);
        serializer->serializeBool(nullptr, diggable);
        serializer->serializeBool(nullptr, diggableFlag);
        serializer->serializeBool(nullptr, capsFollowStrip);
        serializer->serializeF32(nullptr, capOverlap);
        if (serializer->isFlagged(flags, CSerializerObject::kMaskNotBinary))
        {
            if (sectorTextureIds.size() != kSectorCount)
                sectorTextureIds.resize(kSectorCount);
            for (uint32_t i = 0; i < kSerializedSectorCount; ++i)
                serializer->serializeStringID(nullptr, sectorTextureIds[i]);
        }
        serializer->closeFlagBlock();
        if (serializer->isFlagged(flags, CSerializerObject::kMaskBinaryOnly))
        {
            serializer->serializeI32(nullptr, specialTextureIndex);
            serializer->serializeBool(nullptr, derivedDataReady);
            serializer->Serialize(nullptr, sectorTextureIndices, flags);
            serializer->Serialize(nullptr, zoneTextureIndices, flags);
            serializer->serializeBool(nullptr, isSmooth);
        }
        serializer->closeFlagBlock();
        serializer->SerializeObject(nullptr, primitiveParam, flags);
        serializer->SerializeObject(nullptr, frieze3D, flags);
        if (serializer->isReading() && !serializer->hasError() && !hasConsistentDerivedData())
            serializer->setError();
    }

    bool FriseConfig::hasConsistentDerivedData() const
    {
        // The builders index these tables without looking: their sizes are fixed.
        if (sectorTextureIds.size() != kSectorCount || sectorTextureIndices.size() != kSectorCount ||
            zoneTextureIndices.size() != kZoneCount)
            return false;
        const uint64_t count = textureConfigs.size();
        for (uint64_t m = 0; m < mesh3d.meshes.size(); ++m)
        {
            const vector<Mesh3dDataElement>& elements = mesh3d.meshes[m].elements;
            for (uint64_t e = 0; e < elements.size(); ++e)
                if (elements[e].textureConfigIndex >= count)
                    return false;
        }
        // Not ready: the load step computes the indices over whatever was stored.
        if (!derivedDataReady)
            return true;
        if (!isIndexOrNone(specialTextureIndex, count) || !isIndexOrNone(fill.textureIndex, count))
            return false;
        for (uint32_t i = 0; i < kSectorCount; ++i)
            if (!isIndexOrNone(sectorTextureIndices[i], count))
                return false;
        for (uint32_t i = 0; i < kZoneCount; ++i)
            if (!isIndexOrNone(zoneTextureIndices[i], count))
                return false;
        return true;
    }

    bool FriseConfig::onTemplateLoaded(bool hotReload)
    {
        bool ok = TemplatePickable::onTemplateLoaded(hotReload);
        if (sectorTextureIds.size() != kSectorCount)
            sectorTextureIds.resize(kSectorCount);
        sectorTextureIds[kSectorCount - 1] = sectorTextureIds[0];

        ok = requestIfSet(gameMaterial, m_gameMaterialTemplate) && ok;
        ok = requestIfSet(gameMaterialStartExtremity, m_startExtremityTemplate) && ok;
        ok = requestIfSet(gameMaterialStopExtremity, m_stopExtremityTemplate) && ok;

        ResourceContainer* container = getResourceContainer();
        for (uint64_t i = 0; i < textureConfigs.size(); ++i)
        {
            FriseTextureConfig& texture = textureConfigs[i];
            ok = texture.loadResources(container) && ok;
            if (!gameMaterial.isEmpty() && texture.getGameMaterialPath().isEmpty())
                texture.setGameMaterialPath(gameMaterial);
        }

        for (uint64_t i = 0; i < fluid.layers.size(); ++i)
        {
            FluidFriseLayer& layer = fluid.layers[i];
            ok = requestIfSet(layer.gameMaterial, layer.gameMaterialTemplate) && ok;
            ok = requestIfSet(layer.backGameMaterial, layer.backGameMaterialTemplate) && ok;
        }

        if (buildMethod == kMaxBuildMethod)
        {
            if (!frieze3D.meshPath.isEmpty())
                frieze3D.meshResourceId = addResource(kMeshResourceType, frieze3D.meshPath);
            if (!frieze3D.startMeshPath.isEmpty())
                frieze3D.startMeshResourceId = addResource(kMeshResourceType, frieze3D.startMeshPath);
            if (!frieze3D.endMeshPath.isEmpty())
                frieze3D.endMeshResourceId = addResource(kMeshResourceType, frieze3D.endMeshPath);
        }

        if (!derivedDataReady)
        {
            computeDerivedData();
            derivedDataReady = true;
        }
        return ok;
    }

    void FriseConfig::onTemplateDelete(bool hotReload)
    {
        for (uint64_t i = 0; i < fluid.layers.size(); ++i)
        {
            releaseHeld(fluid.layers[i].gameMaterialTemplate);
            releaseHeld(fluid.layers[i].backGameMaterialTemplate);
        }
        ResourceContainer* container = getResourceContainer();
        for (uint64_t i = 0; i < textureConfigs.size(); ++i)
            textureConfigs[i].unloadResources(container);
        releaseHeld(m_stopExtremityTemplate);
        releaseHeld(m_startExtremityTemplate);
        releaseHeld(m_gameMaterialTemplate);
        TemplatePickable::onTemplateDelete(hotReload);
    }

    void FriseConfig::computeDerivedData()
    {
        validateValues();
        resolveTextureIndices();
    }

    void FriseConfig::validateValues()
    {
        if (buildMethod > kMaxBuildMethod)
            buildMethod = 1;
        if (buildMethod == 12)
            visualOffset = 0.5f;
        snapFactor = std::max(snapFactor, 0.0f);
        runSnapFactor = std::max(runSnapFactor, 0.0f);
        height = std::max(height, 0.0f);
        width = std::max(width, 0.0f);
        cornerTolerance = std::clamp(cornerTolerance, 0.0f, 1.0f);
        extremityRatio = std::max(extremityRatio, 0.0f) * 0.5f;
        heightScale = std::max(heightScale, 0.0f);
        extraScale = Vec2d(std::max(extraScale.x(), 0.0f), std::max(extraScale.y(), 0.0f));
        zoneAngle = Angle(std::clamp(zoneAngle.Radians(), 0.0f, kHalfPi));
        jointAngle = Angle(std::clamp(jointAngle.Radians(), 0.0f, kPi));
        clampSmoothFactor(smoothFactor, isSmooth);
        clampSmoothFactor(fill.smoothFactor, fill.isSmooth);
        if (cornerFactor < 1.0f)
            cornerFactor = 1.0f;
        else if (cornerFactor >= 1.4f && cornerFactor <= 1.51f)
            cornerFactor = kSqrt2;
        visualOffset = std::clamp(visualOffset, 0.0f, 1.0f);
        clampSmoothFactor(collision.smoothFactor, collision.isSmooth);
        collision.mergeDistance = std::max(collision.mergeDistance, kMinMergeDistance);
        if (fixedNormalAngle != FLT_MAX)
            fixedNormalAngle *= kDegToRad;

        if (buildMethod == 4 || buildMethod == 7)
        {
            fluid.divisionGrouping = fluid.followSurface ? std::max(fluid.divisionGrouping, 1u) : 0xFFFFFFFFu;
            fluid.cushionProcessCount = std::clamp(fluid.cushionProcessCount, 1u, 2u);
            fluid.levelCount = std::clamp(fluid.levelCount, 1u, 3u);
            const uint64_t layers = std::min<uint64_t>(fluid.levelCount, fluid.layers.size());
            for (uint64_t i = 0; i < layers; ++i)
                fluid.layers[i].useBorderHeight = fluid.layers[i].borderHeight != -FLT_MAX;
        }

        for (uint64_t i = 0; i < textureConfigs.size(); ++i)
        {
            FriseTextureConfig& texture = textureConfigs[i];
            if (texture.fillOffset == FLT_MAX)
                texture.fillOffset = fill.fillOffset;
            if (texture.collision.build == 0xFFFFFFFFu)
                texture.collision.build = collision.build ? 1u : 0u;
            if (texture.collision.offset == FLT_MAX)
                texture.collision.offset = collision.offset;
            for (Vec2d* cap : {&texture.collision.capPointA, &texture.collision.capPointB})
                if (cap->x() != FLT_MAX)
                    *cap = Vec2d(std::clamp(cap->x(), 0.0f, 1.0f), std::clamp(cap->y(), 0.0f, 1.0f));
            const uint8_t alpha = texture.color.getU8Alpha();
            if (texture.alphaBorder == 255)
                texture.alphaBorder = alpha;
            if (texture.alphaUp == 255)
                texture.alphaUp = alpha;
        }
    }

    void FriseConfig::resolveTextureIndices()
    {
        const uint64_t count = textureConfigs.size();

        // The fill's configuration, and the first drawable one that is not it. Without a fill
        // id there is no first drawable: sectors without an id then get no texture.
        int32_t firstDrawable = -1;
        fill.textureIndex = -1;
        if (fill.textureId.isValid())
        {
            for (uint64_t i = 0; i < count; ++i)
            {
                if (textureConfigs[i].id == fill.textureId)
                {
                    fill.textureIndex = static_cast<int32_t>(i);
                    if (firstDrawable != -1)
                        break;
                }
                else if (firstDrawable == -1 && textureConfigs[i].isDrawnable())
                {
                    firstDrawable = static_cast<int32_t>(i);
                    if (fill.textureIndex != -1)
                        break;
                }
            }
        }

        if (sectorTextureIds.size() != kSectorCount)
            sectorTextureIds.resize(kSectorCount);
        resetIndices(sectorTextureIndices, kSectorCount);
        for (uint32_t j = 0; j < kSectorCount; ++j)
        {
            const StringID sectorId = sectorTextureIds[j];
            if (!sectorId.isValid())
            {
                sectorTextureIndices[j] = firstDrawable;
                continue;
            }
            for (uint64_t i = 0; i < count; ++i)
            {
                if (textureConfigs[i].id == sectorId)
                {
                    sectorTextureIndices[j] = static_cast<int32_t>(i);
                    break;
                }
            }
        }

        specialTextureIndex = -1;
        resetIndices(zoneTextureIndices, kZoneCount);
        for (uint64_t l = 0; l < count; ++l)
        {
            FriseTextureConfig& texture = textureConfigs[l];
            const uint32_t id = texture.id.GetValue();
            if (id == kSpecialTextureId)
            {
                specialTextureIndex = static_cast<int32_t>(l);
                continue;
            }
            for (uint32_t zone = 0; zone < kZoneCount; ++zone)
            {
                if (id != kZoneTextureIds[zone])
                    continue;
                zoneTextureIndices[zone] = static_cast<int32_t>(l);
                texture.collision.capPointB = turnToZone0(zone, texture.collision.capPointB);
                texture.collision.capPointA = turnToZone0(zone, texture.collision.capPointA);
                normalizeCollisionTexture(texture.collision);
                break;
            }
        }
    }

    void FriseConfig::normalizeCollisionTexture(CollisionTexture& collision)
    {
        const Vec2d b = collision.capPointB;
        const float u = 1.0f - b.x();
        collision.capBFlipped = b.y() > u;
        collision.capPointB = collision.capBFlipped ? Vec2d(b.y() - u, u) : Vec2d(u - b.y(), b.y());

        const Vec2d a = collision.capPointA;
        collision.capAFlipped = a.x() > a.y();
        collision.capPointA = collision.capAFlipped ? Vec2d(a.x() - a.y(), 1.0f - a.x()) : Vec2d(a.y() - a.x(), 1.0f - a.y());
    }
}
