#include "frieze/config/FriseConfig.h"

#include "core/math/Scalar.h"
#include "core/object/ObjectRef.h"
#include "core/serialize/ArchiveMemory.h"
#include "core/serialize/CSerializerObjectBinary.h"
#include "core/string/String8.h"
#include "core/string/StringID.h"
#include "core/template/TemplateDatabase.h"
#include "files/path/Path.h"
#include "physics/GameMaterialManager.h"
#include "physics/GameMaterial_Template.h"

#include "FriseConfigSample.h"
#include "TemplateFileStage.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <string>
#include <vector>

namespace TYG::test::frise_config_load_test
{
    constexpr uint32_t kZoneIds[4] = {0xE8CC3134u, 0x747C91F9u, 0xD8EAAA53u, 0x04736D33u};
    constexpr uint32_t kSpecialId = 0x918F7260u;

    FriseTextureConfig texture(StringID id, bool drawable)
    {
        FriseTextureConfig config;
        config.id = id;
        if (drawable)
            config.material.getTexturePathSet().setTexturePath(0, Path("textures/any.tga"));
        return config;
    }

    /// A zone texture whose cap points are (0.7, 0.2) and (0.2, 0.5) in the data.
    FriseTextureConfig zoneTexture(uint32_t zone)
    {
        FriseTextureConfig config = texture(StringID(kZoneIds[zone]), true);
        config.collision.capPointA = Vec2d(0.7f, 0.2f);
        config.collision.capPointB = Vec2d(0.2f, 0.5f);
        return config;
    }

    void expectVec(const Vec2d& actual, float x, float y)
    {
        EXPECT_NEAR(actual.x(), x, 1e-6f);
        EXPECT_NEAR(actual.y(), y, 1e-6f);
    }

    void expectSectors(const FriseConfig& c, int32_t index)
    {
        for (uint32_t j = 0; j < FriseConfig::kSectorCount; ++j)
            EXPECT_EQ(c.sectorTextureIndices[j], index) << "sector " << j;
    }

    TEST(FriseConfigLoadTest, TheLoadStepClampsFallsBackAndResolvesIndices)
    {
        struct Case
        {
            const char* what;
            void (*setUp)(FriseConfig&);
            void (*check)(const FriseConfig&);
        };
        const Case cases[] = {
            {"build method 15 loads as 1", [](FriseConfig& c) { c.buildMethod = 15; },
             [](const FriseConfig& c) { EXPECT_EQ(c.buildMethod, 1u); }},
            {"build method 20 loads as 1", [](FriseConfig& c) { c.buildMethod = 20; },
             [](const FriseConfig& c) { EXPECT_EQ(c.buildMethod, 1u); }},
            {"build method 14 stays", [](FriseConfig& c) { c.buildMethod = 14; },
             [](const FriseConfig& c) { EXPECT_EQ(c.buildMethod, 14u); }},
            {"method 12 forces the visual offset before the clamp",
             [](FriseConfig& c) {
                 c.buildMethod = 12;
                 c.visualOffset = 3.0f;
             },
             [](const FriseConfig& c) { EXPECT_EQ(c.visualOffset, 0.5f); }},
            {"the visual offset is clamped", [](FriseConfig& c) { c.visualOffset = 3.0f; },
             [](const FriseConfig& c) { EXPECT_EQ(c.visualOffset, 1.0f); }},
            {"corner factor 0.5 becomes 1", [](FriseConfig& c) { c.cornerFactor = 0.5f; },
             [](const FriseConfig& c) { EXPECT_EQ(c.cornerFactor, 1.0f); }},
            {"corner factor 1.45 becomes the square root of 2", [](FriseConfig& c) { c.cornerFactor = 1.45f; },
             [](const FriseConfig& c) { EXPECT_EQ(c.cornerFactor, 1.4142135f); }},
            {"corner factors 1.4 and 1.51 are inside", [](FriseConfig& c) { c.cornerFactor = 1.51f; },
             [](const FriseConfig& c) { EXPECT_EQ(c.cornerFactor, 1.4142135f); }},
            {"corner factor 1.52 stays", [](FriseConfig& c) { c.cornerFactor = 1.52f; },
             [](const FriseConfig& c) { EXPECT_EQ(c.cornerFactor, 1.52f); }},
            {"a fixed normal angle of 90 degrees", [](FriseConfig& c) { c.fixedNormalAngle = 90.0f; },
             [](const FriseConfig& c) { EXPECT_FLOAT_EQ(c.fixedNormalAngle, 1.5707963f); }},
            {"no fixed normal angle, no smoothing", [](FriseConfig&) {},
             [](const FriseConfig& c) {
                 EXPECT_EQ(c.fixedNormalAngle, FLT_MAX);
                 EXPECT_FALSE(c.isSmooth);
                 EXPECT_FALSE(c.fill.isSmooth);
                 EXPECT_FALSE(c.collision.isSmooth);
                 EXPECT_EQ(c.smoothFactor, FLT_MAX);
             }},
            {"smoothing factors are clamped and turn smoothing on",
             [](FriseConfig& c) {
                 c.smoothFactor = 12.0f;
                 c.fill.smoothFactor = 4.0f;
                 c.collision.smoothFactor = -3.0f;
             },
             [](const FriseConfig& c) {
                 EXPECT_EQ(c.smoothFactor, 10.0f);
                 EXPECT_TRUE(c.isSmooth);
                 EXPECT_EQ(c.fill.smoothFactor, 4.0f);
                 EXPECT_TRUE(c.fill.isSmooth);
                 EXPECT_EQ(c.collision.smoothFactor, 0.0f);
                 EXPECT_TRUE(c.collision.isSmooth);
             }},
            {"ranges",
             [](FriseConfig& c) {
                 c.snapFactor = -1.0f;
                 c.runSnapFactor = -1.0f;
                 c.height = -2.0f;
                 c.width = -3.0f;
                 c.cornerTolerance = 2.0f;
                 c.extremityRatio = 3.0f;
                 c.heightScale = -2.0f;
                 c.extraScale = Vec2d(-1.0f, 2.0f);
                 c.zoneAngle = Angle(3.0f);
                 c.jointAngle = Angle(-1.0f);
                 c.collision.mergeDistance = 0.001f;
             },
             [](const FriseConfig& c) {
                 EXPECT_EQ(c.snapFactor, 0.0f);
                 EXPECT_EQ(c.runSnapFactor, 0.0f);
                 EXPECT_EQ(c.height, 0.0f);
                 EXPECT_EQ(c.width, 0.0f);
                 EXPECT_EQ(c.cornerTolerance, 1.0f);
                 EXPECT_EQ(c.extremityRatio, 1.5f);
                 EXPECT_EQ(c.heightScale, 0.0f);
                 expectVec(c.extraScale, 0.0f, 2.0f);
                 EXPECT_EQ(c.zoneAngle.Radians(), kHalfPi);
                 EXPECT_EQ(c.jointAngle.Radians(), 0.0f);
                 EXPECT_EQ(c.collision.mergeDistance, 0.01f);
             }},
            {"fluid methods bound their fluid",
             [](FriseConfig& c) {
                 c.buildMethod = 7;
                 c.fluid.followSurface = false;
                 c.fluid.cushionProcessCount = 0;
                 c.fluid.levelCount = 9;
                 c.fluid.layers[0].borderHeight = 0.5f;
                 c.fluid.layers.resize(5);
                 c.fluid.layers[4].borderHeight = 0.5f; // beyond the 3 levels: left alone
             },
             [](const FriseConfig& c) {
                 EXPECT_EQ(c.fluid.divisionGrouping, 0xFFFFFFFFu);
                 EXPECT_EQ(c.fluid.cushionProcessCount, 1u);
                 EXPECT_EQ(c.fluid.levelCount, 3u);
                 EXPECT_TRUE(c.fluid.layers[0].useBorderHeight);
                 EXPECT_FALSE(c.fluid.layers[1].useBorderHeight);
                 EXPECT_FALSE(c.fluid.layers[4].useBorderHeight);
             }},
            {"a fluid that follows its surface groups at least one cell",
             [](FriseConfig& c) {
                 c.buildMethod = 4;
                 c.fluid.divisionGrouping = 0;
                 c.fluid.cushionProcessCount = 5;
                 c.fluid.levelCount = 0;
             },
             [](const FriseConfig& c) {
                 EXPECT_EQ(c.fluid.divisionGrouping, 1u);
                 EXPECT_EQ(c.fluid.cushionProcessCount, 2u);
                 EXPECT_EQ(c.fluid.levelCount, 1u);
             }},
            {"other methods leave the fluid alone",
             [](FriseConfig& c) {
                 c.fluid.levelCount = 9;
                 c.fluid.layers[0].borderHeight = 0.5f;
             },
             [](const FriseConfig& c) {
                 EXPECT_EQ(c.fluid.levelCount, 9u);
                 EXPECT_FALSE(c.fluid.layers[0].useBorderHeight);
             }},
            {"texture configurations take the frieze's values",
             [](FriseConfig& c) {
                 c.fill.fillOffset = 0.4f;
                 c.collision.build = true;
                 c.collision.offset = 0.3f;
                 FriseTextureConfig t = texture(StringID("a"), true);
                 t.collision.capPointA = Vec2d(2.0f, -1.0f);
                 t.color = ColorInteger(0x80FFFFFFu);
                 t.alphaUp = 7;
                 c.textureConfigs.push_back(t);
                 FriseTextureConfig own = texture(StringID("b"), true);
                 own.fillOffset = 0.9f;
                 own.collision.build = 0;
                 own.collision.offset = 0.1f;
                 c.textureConfigs.push_back(own);
             },
             [](const FriseConfig& c) {
                 const FriseTextureConfig& t = c.textureConfigs[0];
                 EXPECT_EQ(t.fillOffset, 0.4f);
                 EXPECT_EQ(t.collision.build, 1u);
                 EXPECT_EQ(t.collision.offset, 0.3f);
                 expectVec(t.collision.capPointA, 1.0f, 0.0f);
                 expectVec(t.collision.capPointB, FLT_MAX, FLT_MAX); // unset, not a zone texture
                 EXPECT_EQ(t.alphaBorder, 0x80);
                 EXPECT_EQ(t.alphaUp, 7);
                 const FriseTextureConfig& own = c.textureConfigs[1];
                 EXPECT_EQ(own.fillOffset, 0.9f);
                 EXPECT_EQ(own.collision.build, 0u);
                 EXPECT_EQ(own.collision.offset, 0.1f);
                 EXPECT_EQ(own.alphaBorder, 0xFF);
             }},
            {"the fill texture comes first: the first drawable is the next drawable one",
             [](FriseConfig& c) {
                 c.fill.textureId = StringID("fill");
                 c.textureConfigs.push_back(texture(StringID("fill"), true));
                 c.textureConfigs.push_back(texture(StringID("bare"), false));
                 c.textureConfigs.push_back(texture(StringID("rock"), true));
                 c.textureConfigs.push_back(texture(StringID("sand"), true));
             },
             [](const FriseConfig& c) {
                 EXPECT_EQ(c.fill.textureIndex, 0);
                 expectSectors(c, 2);
             }},
            {"the fill texture comes later: the last drawable before it (the walk goes on to the fill)",
             [](FriseConfig& c) {
                 c.fill.textureId = StringID("fill");
                 c.textureConfigs.push_back(texture(StringID("bare"), false));
                 c.textureConfigs.push_back(texture(StringID("rock"), true));
                 c.textureConfigs.push_back(texture(StringID("sand"), true));
                 c.textureConfigs.push_back(texture(StringID("fill"), true));
             },
             [](const FriseConfig& c) {
                 EXPECT_EQ(c.fill.textureIndex, 3);
                 expectSectors(c, 2);
             }},
            {"without a fill id sectors without an id get no texture",
             [](FriseConfig& c) {
                 c.fill.textureIndex = 0; // stale: recomputed
                 c.textureConfigs.push_back(texture(StringID("rock"), true));
             },
             [](const FriseConfig& c) {
                 EXPECT_EQ(c.fill.textureIndex, -1);
                 expectSectors(c, -1);
             }},
            {"sectors by id; entry 16 repeats entry 0",
             [](FriseConfig& c) {
                 c.textureConfigs.push_back(texture(StringID("rock"), true));
                 c.textureConfigs.push_back(texture(StringID("sand"), false));
                 c.sectorTextureIds[0] = StringID("sand");
                 c.sectorTextureIds[3] = StringID("rock");
                 c.sectorTextureIds[4] = StringID("snow");
                 c.sectorTextureIds[16] = StringID("rock");
             },
             [](const FriseConfig& c) {
                 EXPECT_EQ(c.sectorTextureIds[16], StringID("sand"));
                 EXPECT_EQ(c.sectorTextureIndices[0], 1);
                 EXPECT_EQ(c.sectorTextureIndices[16], 1);
                 EXPECT_EQ(c.sectorTextureIndices[3], 0);
                 EXPECT_EQ(c.sectorTextureIndices[4], -1);
                 EXPECT_EQ(c.sectorTextureIndices[5], -1);
             }},
            {"zone 0 normalizes its cap points without turning them",
             [](FriseConfig& c) { c.textureConfigs.push_back(zoneTexture(0)); },
             [](const FriseConfig& c) {
                 const CollisionTexture& t = c.textureConfigs[0].collision;
                 EXPECT_EQ(c.zoneTextureIndices[0], 0);
                 EXPECT_FALSE(t.capBFlipped);
                 expectVec(t.capPointB, 0.3f, 0.5f);
                 EXPECT_TRUE(t.capAFlipped);
                 expectVec(t.capPointA, 0.5f, 0.3f);
             }},
            {"zone 1 turns (x, y) into (1 - y, x)",
             [](FriseConfig& c) {
                 c.textureConfigs.push_back(texture(StringID("rock"), true));
                 c.textureConfigs.push_back(zoneTexture(1));
             },
             [](const FriseConfig& c) {
                 const CollisionTexture& t = c.textureConfigs[1].collision;
                 EXPECT_EQ(c.zoneTextureIndices[1], 1);
                 EXPECT_FALSE(t.capBFlipped);
                 expectVec(t.capPointB, 0.3f, 0.2f);
                 EXPECT_TRUE(t.capAFlipped);
                 expectVec(t.capPointA, 0.1f, 0.2f);
             }},
            {"zone 2 turns (x, y) into (y, 1 - x)", [](FriseConfig& c) { c.textureConfigs.push_back(zoneTexture(2)); },
             [](const FriseConfig& c) {
                 const CollisionTexture& t = c.textureConfigs[0].collision;
                 EXPECT_EQ(c.zoneTextureIndices[2], 0);
                 EXPECT_TRUE(t.capBFlipped);
                 expectVec(t.capPointB, 0.3f, 0.5f);
                 EXPECT_FALSE(t.capAFlipped);
                 expectVec(t.capPointA, 0.1f, 0.7f);
             }},
            {"zone 3 turns (x, y) into (1 - x, 1 - y); a later one of the same zone wins",
             [](FriseConfig& c) {
                 c.textureConfigs.push_back(zoneTexture(3));
                 c.textureConfigs.push_back(zoneTexture(3));
             },
             [](const FriseConfig& c) {
                 EXPECT_EQ(c.zoneTextureIndices[3], 1);
                 EXPECT_EQ(c.zoneTextureIndices[0], -1);
                 for (const FriseTextureConfig& zone : c.textureConfigs)
                 {
                     EXPECT_TRUE(zone.collision.capBFlipped);
                     expectVec(zone.collision.capPointB, 0.3f, 0.2f);
                     EXPECT_FALSE(zone.collision.capAFlipped);
                     expectVec(zone.collision.capPointA, 0.5f, 0.2f);
                 }
             }},
            {"the special texture",
             [](FriseConfig& c) {
                 c.textureConfigs.push_back(texture(StringID("rock"), true));
                 FriseTextureConfig special = texture(StringID(kSpecialId), true);
                 special.collision.capPointB = Vec2d(0.2f, 0.5f);
                 c.textureConfigs.push_back(special);
             },
             [](const FriseConfig& c) {
                 EXPECT_EQ(c.specialTextureIndex, 1);
                 expectVec(c.textureConfigs[1].collision.capPointB, 0.2f, 0.5f);
                 EXPECT_FALSE(c.textureConfigs[1].collision.capBFlipped);
                 for (uint32_t z = 0; z < 4; ++z)
                     EXPECT_EQ(c.zoneTextureIndices[z], -1);
             }},
            {"ready data is taken as it is",
             [](FriseConfig& c) {
                 c.derivedDataReady = true;
                 c.buildMethod = 20;
                 c.cornerFactor = 0.5f;
                 c.fixedNormalAngle = 90.0f;
                 c.textureConfigs.push_back(zoneTexture(0));
                 c.sectorTextureIndices[4] = 0;
             },
             [](const FriseConfig& c) {
                 EXPECT_EQ(c.buildMethod, 20u);
                 EXPECT_EQ(c.cornerFactor, 0.5f);
                 EXPECT_EQ(c.fixedNormalAngle, 90.0f);
                 EXPECT_EQ(c.zoneTextureIndices[0], -1);
                 EXPECT_EQ(c.sectorTextureIndices[4], 0);
                 expectVec(c.textureConfigs[0].collision.capPointB, 0.2f, 0.5f);
                 EXPECT_EQ(c.textureConfigs[0].alphaUp, 255);
             }},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.what);
            FriseConfig config;
            c.setUp(config);
            EXPECT_TRUE(config.onTemplateLoaded(false));
            EXPECT_TRUE(config.derivedDataReady);
            c.check(config);
            config.onTemplateDelete(false);
        }
    }

    TEST(FriseConfigLoadTest, DerivedDataIsPreparedOnce)
    {
        FriseConfig config;
        config.fixedNormalAngle = 90.0f;
        config.extremityRatio = 4.0f;
        config.textureConfigs.push_back(zoneTexture(0));
        ASSERT_TRUE(config.onTemplateLoaded(false));
        config.onTemplateDelete(false);
        EXPECT_TRUE(config.onTemplateLoaded(false));
        EXPECT_FLOAT_EQ(config.fixedNormalAngle, 1.5707963f);
        EXPECT_EQ(config.extremityRatio, 2.0f);
        expectVec(config.textureConfigs[0].collision.capPointB, 0.3f, 0.5f);
        config.onTemplateDelete(false);
    }

    class FriseConfigDatabaseTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            if (!m_stage.install())
                GTEST_SKIP() << "another Singletons record exists";
            // Each material told apart by its friction.
            const char* materials[] = {"ground", "start", "stop", "rock", "water", "mud"};
            for (uint32_t i = 0; i < 6; ++i)
            {
                GameMaterial_Template material;
                material.setFriction(float(i + 1));
                EXPECT_TRUE(m_stage.putTemplate((std::string("materials/") + materials[i] + ".gmt").c_str(), material));
            }
        }
        void TearDown() override
        {
            m_stage.uninstall();
            GameMaterialManager::destroy();
            EXPECT_EQ(m_stage.files().getOpenCount(), m_stage.files().getCloseCount());
        }

        static float frictionOf(const GameMaterial_Template* material)
        {
            return material != nullptr ? material->getFriction() : 0.0f;
        }
        uint32_t countOf(const char* dataPath)
        {
            const GameMaterial_Template* material =
                m_templates.requestTemplate<GameMaterial_Template>(Path(dataPath), ObjectRef());
            if (material == nullptr)
                return 0;
            m_templates.releaseTemplate(Path(dataPath), ObjectRef());
            return material->getReferenceCount();
        }

        TYG::Test::TemplateFileStage m_stage;
        TemplateDatabase& m_templates = m_stage.database();
    };

    TEST_F(FriseConfigDatabaseTest, ConfigurationsAndTheirGameMaterialsComeThroughTheDatabase)
    {
        FriseConfig source;
        TYG::Test::fillEveryFriseConfigField(source);
        source.derivedDataReady = false; // the load step computes it
        EXPECT_TRUE(m_stage.putTemplate("friezes/cliff.fcg", source));
        const Path path("friezes/cliff.fcg");

        // The whole read and the read placed in a block give the file's values alike.
        for (uint8_t mode : {TemplateDatabase::kModeBinary, TemplateDatabase::kModeLoadInPlace})
        {
            SCOPED_TRACE(int(mode));
            m_templates.setModeBits(mode);
            const FriseConfig* config = m_templates.requestTemplate<FriseConfig>(path, ObjectRef());
            ASSERT_NE(config, nullptr);
            EXPECT_EQ(config->isLoadedInPlace(), mode == TemplateDatabase::kModeLoadInPlace);
            EXPECT_EQ(config->buildMethod, 5u);
            EXPECT_EQ(config->zOffsets[2], 3.0f);
            EXPECT_TRUE(config->frieze3D.meshPath == Path("meshes/pipe.m3d"));
            ASSERT_EQ(config->textureConfigs.size(), 2u);
            EXPECT_TRUE(config->derivedDataReady);
            EXPECT_EQ(config->fill.textureIndex, 1);
            EXPECT_EQ(config->sectorTextureIndices[2], 0);
            EXPECT_EQ(config->sectorTextureIndices[16], 0);

            EXPECT_EQ(frictionOf(config->getGameMaterialTemplate()), 1.0f);
            EXPECT_EQ(frictionOf(config->getGameMaterialStartExtremityTemplate()), 2.0f);
            EXPECT_EQ(frictionOf(config->getGameMaterialStopExtremityTemplate()), 3.0f);
            EXPECT_EQ(frictionOf(config->textureConfigs[0].getGameMaterial()), 4.0f);
            // The texture configuration without a game material takes the frieze's.
            EXPECT_TRUE(config->textureConfigs[1].getGameMaterialPath() == Path("materials/ground.gmt"));
            EXPECT_EQ(config->textureConfigs[1].getGameMaterial(), config->getGameMaterialTemplate());
            ASSERT_EQ(config->fluid.layers.size(), 2u);
            EXPECT_EQ(frictionOf(config->fluid.layers[0].gameMaterialTemplate), 5.0f);
            EXPECT_EQ(config->fluid.layers[0].backGameMaterialTemplate, nullptr);
            EXPECT_EQ(config->fluid.layers[1].gameMaterialTemplate, nullptr);
            EXPECT_EQ(frictionOf(config->fluid.layers[1].backGameMaterialTemplate), 6.0f);
            EXPECT_EQ(countOf("materials/ground.gmt"), 2u);
            EXPECT_EQ(countOf("materials/rock.gmt"), 1u);

            // The last release of the configuration gives every material back.
            m_templates.releaseTemplate(path, ObjectRef());
            m_templates.flushPendingReleases();
            m_templates.flushPendingReleases();
            EXPECT_EQ(m_templates.getTemplateCount(), 0u);
        }
    }

    TEST_F(FriseConfigDatabaseTest, AMissingGameMaterialFailsTheLoadStepButTheRestRuns)
    {
        FriseConfig config;
        config.gameMaterial = Path("materials/missing.gmt");
        config.gameMaterialStopExtremity = Path("materials/stop.gmt");
        config.fixedNormalAngle = 90.0f;
        config.textureConfigs.push_back(TYG::Test::sampleTextureConfig("rock", "textures/rock.tga", "materials/rock.gmt"));
        config.textureConfigs.push_back(TYG::Test::sampleTextureConfig("bare", "textures/bare.tga"));
        config.fluid.layers[0].backGameMaterial = Path("materials/mud.gmt");
        EXPECT_FALSE(config.onTemplateLoaded(false));
        EXPECT_EQ(config.getGameMaterialTemplate(), nullptr);
        EXPECT_EQ(frictionOf(config.getGameMaterialStopExtremityTemplate()), 3.0f);
        EXPECT_EQ(frictionOf(config.textureConfigs[0].getGameMaterial()), 4.0f);
        EXPECT_TRUE(config.textureConfigs[1].getGameMaterialPath() == Path("materials/missing.gmt"));
        EXPECT_EQ(config.textureConfigs[1].getGameMaterial(), nullptr);
        EXPECT_EQ(frictionOf(config.fluid.layers[0].backGameMaterialTemplate), 6.0f);
        EXPECT_TRUE(config.derivedDataReady);
        EXPECT_FLOAT_EQ(config.fixedNormalAngle, 1.5707963f);

        // The delete step gives back each material once.
        EXPECT_EQ(countOf("materials/rock.gmt"), 1u);
        config.onTemplateDelete(false);
        config.onTemplateDelete(false);
        EXPECT_EQ(countOf("materials/rock.gmt"), 0u);
        EXPECT_EQ(countOf("materials/stop.gmt"), 0u);
        EXPECT_EQ(countOf("materials/mud.gmt"), 0u);
        EXPECT_EQ(config.getGameMaterialStopExtremityTemplate(), nullptr);
    }

    TEST_F(FriseConfigDatabaseTest, ShortConfigurationFilesGiveNoConfigurationOnEitherRoad)
    {
        FriseConfig source;
        TYG::Test::fillEveryFriseConfigField(source);
        const std::vector<unsigned char> file = TYG::Test::templateFileBytes(source);
        EXPECT_FALSE(file.empty());
        for (uint8_t mode : {TemplateDatabase::kModeBinary, TemplateDatabase::kModeLoadInPlace})
        {
            m_templates.setModeBits(mode);
            for (size_t cut = 8; cut < file.size(); cut += 5)
            {
                m_stage.putFile("friezes/short.fcg", std::vector<unsigned char>(file.begin(), file.begin() + cut));
                EXPECT_EQ(m_templates.requestTemplate<FriseConfig>(Path("friezes/short.fcg"), ObjectRef()), nullptr)
                    << "mode " << int(mode) << " cut " << cut;
            }
        }
        EXPECT_EQ(m_templates.getTemplateCount(), 0u);
    }
}
