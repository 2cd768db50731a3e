#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/math/Angle.h"
#include "core/math/ColorInteger.h"
#include "core/math/Scalar.h"
#include "core/math/Vec2d.h"
#include "core/string/StringID.h"
#include "files/path/Path.h"
#include "frieze/config/CollisionFrieze.h"
#include "frieze/config/FillConfig.h"
#include "frieze/config/FluidConfig.h"
#include "frieze/config/Frieze3DConfig.h"
#include "frieze/config/FriseTextureConfig.h"
#include "frieze/config/Mesh3dConfig.h"
#include "frieze/config/VertexAnim.h"
#include "render/GFXPrimitiveParam.h"
#include "world/TemplatePickable.h"

#include <cfloat>
#include <cstdint>

namespace TYG
{
    class GameMaterial_Template;

    /// The template that dresses a frieze: its builder, strip size, texture configurations,
    /// collision, fill, vertex wave, fluid and 3D meshes. Shared read-only by the friezes that
    /// name it once the template database has run its load step. Fields are public, under the
    /// names the builders read; members are in serialized order.
    class FriseConfig : public TemplatePickable
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(FriseConfig, TemplatePickable)

    public:
        using TextureConfigList = vector<FriseTextureConfig>;
        using IdList = vector<StringID>;
        using IndexList = vector<int32_t>;

        /// Direction sectors of 22.5 degrees; entry 16 is sector 0 again.
        static constexpr uint32_t kSectorCount = 17;
        static constexpr uint32_t kZoneCount = 4;
        static constexpr uint32_t kZOffsetCount = 6;
        static constexpr uint32_t kMaxBuildMethod = 14; // 14 is the 3D frieze
        /// Texture ids that mark the textures of direction zones 0 to 3, and the special texture.
        static constexpr uint32_t kZoneTextureIds[kZoneCount] = {0xE8CC3134u, 0x747C91F9u, 0xD8EAAA53u, 0x04736D33u};
        static constexpr uint32_t kSpecialTextureId = 0x918F7260u;
        /// Resource type of a 3D mesh.
        static constexpr uint32_t kMeshResourceType = 6;

        /// One default fluid layer, 17 invalid sector ids, 17 and 4 indices of -1.
        FriseConfig();
        ~FriseConfig() override;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
        /// Requests the game materials, files the texture and mesh resources and, unless the
        /// data carried it, computes the derived data. False when a game material was missing;
        /// the rest still runs.
        bool onTemplateLoaded(bool hotReload) override;
        /// Gives back what onTemplateLoaded took.
        void onTemplateDelete(bool hotReload) override;

        /// validateValues, then resolveTextureIndices.
        void computeDerivedData();
        /// Clamps and fall-backs of the values read.
        void validateValues();
        /// The fill, sector, zone and special texture indices from the texture configurations' ids.
        void resolveTextureIndices();
        /// Turns a zone texture's cap points into their distance from the strip's corner and
        /// records on which side each lies.
        static void normalizeCollisionTexture(CollisionTexture& collision);

        /// Null until the load step obtained them.
        const GameMaterial_Template* getGameMaterialTemplate() const { return m_gameMaterialTemplate; }
        const GameMaterial_Template* getGameMaterialStartExtremityTemplate() const { return m_startExtremityTemplate; }
        const GameMaterial_Template* getGameMaterialStopExtremityTemplate() const { return m_stopExtremityTemplate; }

        Path gameMaterial; // taken by every texture configuration that has none
        Path gameMaterialStartExtremity;
        Path gameMaterialStopExtremity;
        float visualOffset = 0.5f; // fraction of the strip height below the polyline
        StringID regionId;
        bool ignoreFlip = true;
        float cornerFactor = 1.5f;
        float height = 2.0f;
        float width = 2.0f;
        uint32_t buildMethod = 1; // 0 to 13 mesh builders, 14 the 3D frieze
        float snapFactor = 0.1f;
        float runSnapFactor = 0.6f;
        float cornerTolerance = 0.75f;
        Angle zoneAngle = Angle(kPi * 0.25f);
        bool invertNormal = false; // the strip on the other side of the polyline
        bool forceFlip = false;
        bool fitToLength = true;
        float smoothFactor = FLT_MAX; // FLT_MAX: no smoothing
        float overlayScale = 1.0f;
        float overlayDensity = 1.0f;
        CollisionFrieze collision;
        FillConfig fill;
        float zOffsets[kZOffsetCount] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}; // stored 0, 1, 3, 2, 4, 5
        float extremityRatio = 1.0f;
        float heightScale = 1.0f;
        bool rotateCorners = false;
        float extraFactor = 1.0f;
        Angle jointAngle;
        Vec2d extraScale = Vec2d(1.0f, 1.0f);
        ColorInteger extraColor;
        TextureConfigList textureConfigs;
        VertexAnim vertexAnim;
        FluidConfig fluid;
        Mesh3dConfig mesh3d;
        bool reverseOrder = false;
        float fixedNormalAngle = FLT_MAX; // degrees in the data, radians after load; FLT_MAX: off
        bool diggable = false;
        bool diggableFlag = false;
        bool capsFollowStrip = false;
        float capOverlap = 0.0f;
        IdList sectorTextureIds; // 17; the data holds the first 16
        // Derived at load, or read from cooked data with derivedDataReady.
        int32_t specialTextureIndex = -1;
        bool derivedDataReady = false;
        IndexList sectorTextureIndices; // 17
        IndexList zoneTextureIndices;   // 4
        bool isSmooth = false;
        GFXPrimitiveParam primitiveParam;
        Frieze3DConfig frieze3D;

    private:
        /// Cooked derived data must fit the configuration it indexes; false refuses the read.
        bool hasConsistentDerivedData() const;

        // Requested from the game-material manager by the load step; given back by the delete step.
        const GameMaterial_Template* m_gameMaterialTemplate = nullptr;
        const GameMaterial_Template* m_startExtremityTemplate = nullptr;
        const GameMaterial_Template* m_stopExtremityTemplate = nullptr;
    };
}
