#include "world/Scene.h"

#include "SceneTestObjects.h"
#include "core/serialize/ArchiveMemory.h"
#include "core/serialize/CSerializerObjectBinary.h"
#include "game_management/GameModeParameters.h"
#include "game_management/SceneConfig.h"
#include "world/Bind.h"
#include "world/FriezeConnectionResult.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace TYG::test
{
    namespace
    {
        using Bytes = std::vector<unsigned char>;

        /// Big-endian words, as the binary serializer stores every value.
        struct ByteWriter
        {
            Bytes bytes;

            ByteWriter& u32(uint32_t v)
            {
                for (int shift = 24; shift >= 0; shift -= 8)
                    bytes.push_back(static_cast<unsigned char>(v >> shift));
                return *this;
            }
            ByteWriter& f32(float v)
            {
                uint32_t bits;
                std::memcpy(&bits, &v, sizeof(bits));
                return u32(bits);
            }
            ByteWriter& text(const char* s)
            {
                u32(static_cast<uint32_t>(std::strlen(s)));
                bytes.insert(bytes.end(), s, s + std::strlen(s));
                return *this;
            }
            ByteWriter& raw(const Bytes& more)
            {
                bytes.insert(bytes.end(), more.begin(), more.end());
                return *this;
            }
        };

        /// A whole stream, data version first; false when the serializer refused it.
        bool readStream(const Bytes& stream, Scene& scene, uint32_t flags)
        {
            ArchiveMemory archive(stream.data(), static_cast<unsigned int>(stream.size()));
            CSerializerObjectBinary serializer;
            serializer.Init(&archive, false);
            scene.Serialize(&serializer, flags);
            return !serializer.hasError() && archive.getSize() == stream.size();
        }

        Bytes writeStream(Scene& scene, uint32_t flags)
        {
            ArchiveMemory archive(false);
            CSerializerObjectBinary serializer;
            serializer.Init(&archive, false);
            scene.Serialize(&serializer, flags);
            return Bytes(archive.getData(), archive.getData() + archive.getSize());
        }

        // A path's bytes are the path's own business; only their place in the scene is tested.
        Bytes pathBytes(const char* text)
        {
            ArchiveMemory archive(false);
            Path path(text);
            path.serialize(archive);
            return Bytes(archive.getData(), archive.getData() + archive.getSize());
        }

        constexpr uint32_t kLoad = CSerializerObject::kFlagLoad;
        constexpr uint32_t kSave = CSerializerObject::kFlagSave;
    }

    class SceneSerializationTest : public SceneFixture
    {
    protected:
        void SetUp() override
        {
            SceneFixture::SetUp();
            if (IsSkipped())
                return;
            m_gameInterface.getGameModeParametersFactory()->RegisterObject<GameModeParameters>(
                GameModeParameters::GetClassCRCStatic());
        }
    };

    // Built from the layout alone, so that reader and writer cannot share a mistake.
    TEST_F(SceneSerializationTest, HandAssembledSceneReadsAndWritesBack)
    {
        ByteWriter w;
        w.u32(1)                 // data version
            .u32(0xCAFEF00Du)    // stored value
            .u32(1).raw(pathBytes("world/common/props.isc")) // dependencies
            .u32(0)              // friezes
            .u32(0)              // meta-friezes
            .u32(0)              // actors
            .u32(1)              // frieze connections
            .f32(1.5f).f32(-2.0f)
            .u32(1).text("group").u32(0).text("door").u32(0) // first path: one level, not absolute
            .u32(3)
            .u32(0).text("").u32(1) // second path: empty, absolute
            .u32(0xFFFFFFFFu)
            .u32(7)              // scene configs: header value
            .u32(1).u32(DefaultSceneConfig::GetClassCRCStatic())
            .u32(0);             // its game-mode parameters

        Scene scene;
        ASSERT_TRUE(readStream(w.bytes, scene, kLoad));
        EXPECT_EQ(scene.getStoredValue(), 0xCAFEF00Du);
        ASSERT_EQ(scene.getDependenciesRef().size(), 1u);
        EXPECT_EQ(scene.getDependenciesRef()[0], Path("world/common/props.isc"));
        EXPECT_TRUE(scene.getActors().empty());
        ASSERT_EQ(scene.getFriezeConnections().size(), 1u);
        const FriezeConnectionResult& c = scene.getFriezeConnections()[0];
        EXPECT_EQ(c.m_position, Vec2d(1.5f, -2.0f));
        ASSERT_EQ(c.m_firstPath.getNumLevels(), 1u);
        EXPECT_EQ(c.m_firstPath.getLevel(0).name, String8("group"));
        EXPECT_EQ(c.m_firstPath.getStrId(), String8("door"));
        EXPECT_FALSE(c.m_firstPath.getIsAbsolute());
        EXPECT_EQ(c.m_firstIndex, 3u);
        EXPECT_EQ(c.m_secondPath.getNumLevels(), 0u);
        EXPECT_TRUE(c.m_secondPath.getIsAbsolute());
        EXPECT_EQ(c.m_secondIndex, FriezeConnectionResult::kNoIndex);
        EXPECT_EQ(scene.getSceneConfigs().getHeader(), 7u);
        ASSERT_EQ(scene.getSceneConfigs().getSceneConfigs().size(), 1u);
        EXPECT_EQ(scene.getSceneConfigs().getSceneConfigs()[0]->GetObjectClassCRC(),
                  DefaultSceneConfig::GetClassCRCStatic());

        EXPECT_EQ(writeStream(scene, kSave), w.bytes);
    }

    // One actor entry from the layout alone: class id, pickable fields, template path, data
    // bind and components.
    TEST_F(SceneSerializationTest, HandAssembledActorEntryReadsAndWritesBack)
    {
        ByteWriter w;
        w.u32(1)                 // data version
            .u32(0)              // stored value
            .u32(0)              // dependencies
            .u32(0)              // friezes
            .u32(0)              // meta-friezes
            .u32(1)              // actors
            .u32(Actor::GetClassCRCStatic())
            // pickable: localInitialZ, localInitialScale, localInitialFlip, scale19x9Factor,
            // userFriendly, updateDependencyList (one path), startForcedPaused
            .f32(2.5f)
            .f32(1.5f).f32(2.0f)
            .u32(1)
            .f32(1.25f).f32(1.0f)
            .text("lamp")
            .u32(1).u32(0).text("door").u32(0)
            .u32(1)
            // localInitialPos2D, offset19x9, localInitialRot, deviceSpeed, instanceDataFile
            .f32(3.0f).f32(-4.0f)
            .f32(0.5f).f32(0.0f)
            .f32(0.25f)
            .u32(6)
            .raw(pathBytes("world/lamp.act"))
            .u32(7)              // identityIndex
            .raw(pathBytes("actors/lamp.tpl")) // template path
            .u32(1)              // data bind present
            .u32(1).text("group").u32(0).text("post").u32(0) // parent path
            .f32(1.0f).f32(2.0f).f32(3.0f) // initial position offset
            .f32(0.5f)                     // initial angle offset
            .f32(4.0f).f32(0.0f).f32(0.0f) // wide-screen offset
            .u32(2).u32(0x1234u)           // type ProceduralBone, type data
            .u32(1).u32(0).u32(1).u32(0)   // useParentFlip, useParentScale, useParentAlpha, removeWithParent
            .u32(1)              // components
            .u32(ProbeComponent::GetClassCRCStatic())
            .u32(0xBEEFu)        // its one field
            .u32(0)              // frieze connections
            .u32(0).u32(0);      // scene configs: header, none

        Scene scene;
        ASSERT_TRUE(readStream(w.bytes, scene, kLoad));
        ASSERT_EQ(scene.getActors().size(), 1u);
        const Actor* actor = scene.getActors()[0];
        EXPECT_EQ(actor->GetObjectClassCRC(), Actor::GetClassCRCStatic());
        EXPECT_EQ(actor->Pickable::getLocalInitialZ(), 2.5f);
        EXPECT_EQ(actor->Pickable::getLocalInitialScale(), Vec2d(1.5f, 2.0f));
        EXPECT_TRUE(actor->getLocalInitialFlip());
        EXPECT_EQ(actor->get19x9ScaleFactor(), Vec2d(1.25f, 1.0f));
        EXPECT_EQ(actor->getUserFriendly(), String8("lamp"));
        ASSERT_EQ(actor->getUpdateDependencyList().size(), 1u);
        EXPECT_EQ(actor->getUpdateDependencyList()[0].getStrId(), String8("door"));
        EXPECT_TRUE(actor->Pickable::startsPaused()); // the actor asks its template first
        EXPECT_EQ(actor->getLocalInitialPos2D(), Vec2d(3.0f, -4.0f));
        EXPECT_EQ(actor->getOffset19x9(), Vec2d(0.5f, 0.0f));
        EXPECT_FLOAT_EQ(actor->Pickable::getLocalInitialRot(), 0.25f);
        EXPECT_EQ(actor->getDeviceSpeed(), 6);
        EXPECT_EQ(actor->getInstanceDataFile(), Path("world/lamp.act"));
        EXPECT_EQ(actor->getIdentityIndex(), 7u);
        EXPECT_EQ(actor->getTemplatePath(), Path("actors/lamp.tpl"));

        const Bind* bind = actor->getDataBind();
        ASSERT_NE(bind, nullptr);
        ASSERT_EQ(bind->m_parentPath.getNumLevels(), 1u);
        EXPECT_EQ(bind->m_parentPath.getLevel(0).name, String8("group"));
        EXPECT_EQ(bind->m_parentPath.getStrId(), String8("post"));
        EXPECT_FALSE(bind->m_parentPath.getIsAbsolute());
        EXPECT_EQ(bind->getInitialPosOffset(), Vec3d(1.0f, 2.0f, 3.0f)); // not a wide screen
        EXPECT_EQ(bind->getPosOffset(), bind->getInitialPosOffset());
        EXPECT_EQ(bind->getInitialAngleOffset(), 0.5f);
        EXPECT_EQ(bind->m_wideScreenPosOffset, Vec3d(4.0f, 0.0f, 0.0f));
        EXPECT_EQ(bind->m_type, Bind::ProceduralBone);
        EXPECT_EQ(bind->m_typeData, 0x1234u);
        EXPECT_TRUE(bind->m_useParentFlip);
        EXPECT_FALSE(bind->m_useParentScale);
        EXPECT_TRUE(bind->m_useParentAlpha);
        EXPECT_FALSE(bind->m_removeWithParent);

        ASSERT_EQ(actor->GetAllComponents().size(), 1u);
        const auto* component = static_cast<const ProbeComponent*>(actor->GetAllComponents()[0]);
        ASSERT_TRUE(component->IsClassCRC(ProbeComponent::GetClassCRCStatic()));
        EXPECT_EQ(component->m_value, 0xBEEFu);

        EXPECT_EQ(writeStream(scene, kSave), w.bytes);
    }

    TEST_F(SceneSerializationTest, FullSceneRoundTripsByteForByte)
    {
        Scene source;
        source.setStoredValue(0x01020304u);
        source.getDependenciesRef().push_back(Path("world/a.isc"));
        source.registerPickable(make<SceneProbeFrise>("ground"));
        source.registerPickable(make<SceneProbeFrise>("wall"));
        source.registerPickable(new (MemoryId::ID_NEW) MetaFrieze);
        for (const char* name : {"door", "lever"})
        {
            SceneProbeActor* actor = make<SceneProbeActor>(name);
            actor->setTemplatePath(Path("actors/door.act"));
            actor->setDeviceSpeed(0x6);
            source.registerPickable(actor);
        }
        SceneProbeSubSceneActor* holder = make<SceneProbeSubSceneActor>("group");
        holder->setTemplatePath(Path("actors/group.act"));
        source.registerPickable(holder);
        FriezeConnectionResult connection;
        connection.m_position = Vec2d(3.0f, 4.0f);
        connection.m_firstPath = ObjectPath(String8("group|ground"));
        connection.m_firstIndex = 1;
        source.getFriezeConnections().push_back(connection);
        source.getSceneConfigs().setHeader(2);
        DefaultSceneConfig* config = new (MemoryId::ID_NEW) DefaultSceneConfig;
        config->getGameModeParametersList().push_back(new (MemoryId::ID_NEW) GameModeParameters);
        source.getSceneConfigs().getSceneConfigs().push_back(config);

        const Bytes written = writeBinary(source, kSave);
        EXPECT_EQ(roundTrip<Scene>(written), written);

        Scene copy;
        ASSERT_TRUE(readBinary(written, copy, kLoad));
        EXPECT_EQ(copy.getStoredValue(), 0x01020304u);
        EXPECT_EQ(copy.getFrises().size(), 2u);
        EXPECT_EQ(copy.getMetaFriezes().size(), 1u);
        ASSERT_EQ(copy.getActors().size(), 3u);
        EXPECT_EQ(copy.getActors()[2]->GetObjectClassCRC(), SceneProbeSubSceneActor::GetClassCRCStatic());
        EXPECT_EQ(copy.getActors()[1]->getUserFriendly(), String8("lever"));
        EXPECT_EQ(copy.getActors()[1]->getDeviceSpeed(), 0x6);
        EXPECT_TRUE(copy.getPickableList().empty()); // the load pass only fills the type lists
        ASSERT_EQ(copy.getFriezeConnections().size(), 1u);
        EXPECT_EQ(copy.getFriezeConnections()[0].m_firstPath.getStrId(), String8("ground"));
        ASSERT_EQ(copy.getSceneConfigs().getSceneConfigs().size(), 1u);
        EXPECT_EQ(copy.getSceneConfigs().getSceneConfigs()[0]->getGameModeParametersList().size(), 1u);
    }

    TEST_F(SceneSerializationTest, SavePassSetsAsideUnsavedActorsAndPutsThemBackLast)
    {
        Scene scene;
        struct Entry
        {
            const char* name;
            const char* templatePath;
            bool serializable;
        };
        const Entry entries[] = {
            {"spawned", "", true}, {"kept", "actors/a.act", true}, {"temp", "actors/b.act", false}, {"last", "actors/c.act", true}};
        for (const Entry& e : entries)
        {
            SceneProbeActor* actor = make<SceneProbeActor>(e.name);
            actor->setTemplatePath(Path(e.templatePath));
            actor->setSerializable(e.serializable);
            actor->setLocalInitialScale(Vec2d(-2.0f, 3.0f));
            scene.registerPickable(actor);
        }
        const Bytes written = writeBinary(scene, kSave);

        Scene copy;
        ASSERT_TRUE(readBinary(written, copy, kLoad));
        ASSERT_EQ(copy.getActors().size(), 2u);
        // The first slot was refilled by the last actor, then looked at again.
        EXPECT_EQ(copy.getActors()[0]->getUserFriendly(), String8("last"));
        EXPECT_EQ(copy.getActors()[1]->getUserFriendly(), String8("kept"));
        EXPECT_EQ(copy.getActors()[1]->getLocalInitialScale(), Vec2d(2.0f, 3.0f));

        // Nothing left the scene: the set-aside actors are back, at the end.
        ASSERT_EQ(scene.getActors().size(), 4u);
        EXPECT_EQ(scene.getActors()[2]->getUserFriendly(), String8("spawned"));
        EXPECT_EQ(scene.getActors()[3]->getUserFriendly(), String8("temp"));
        EXPECT_EQ(scene.getPickableList().size(), 4u);
        EXPECT_EQ(scene.getPickableList()[0]->getUserFriendly(), String8("spawned"));
    }

    TEST_F(SceneSerializationTest, StoredValueReadIsTheValueWrittenNext)
    {
        ByteWriter w;
        w.u32(1).u32(0x0BADBEEFu).u32(0).u32(0).u32(0).u32(0).u32(0).u32(0).u32(0);
        Scene scene;
        ASSERT_TRUE(readStream(w.bytes, scene, kLoad));
        EXPECT_EQ(writeStream(scene, kSave), w.bytes);
        // The save pass reads nothing back into the scene.
        EXPECT_EQ(scene.getStoredValue(), 0x0BADBEEFu);
    }

    TEST_F(SceneSerializationTest, ActorClassIdsTheFactoryCannotMakeFailTheRead)
    {
        struct Case
        {
            const char* what;
            uint32_t classId;
            bool accepted;
        };
        const Case cases[] = {
            {"unknown class", 0x12345678u, false},
            {"registered, not an actor", Scene::GetClassCRCStatic(), false},
            {"invalid id: an empty slot, no data", 0xFFFFFFFFu, true},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.what);
            // Fields after the bad entry would be misread: a frieze connection follows.
            ByteWriter w;
            w.u32(1).u32(0).u32(0).u32(0).u32(0);
            w.u32(1).u32(c.classId);
            w.u32(1).f32(1.0f).f32(2.0f).u32(0).text("").u32(0).u32(0).u32(0).text("").u32(0).u32(0);
            w.u32(0).u32(0);
            Scene scene;
            EXPECT_EQ(readStream(w.bytes, scene, kLoad), c.accepted);
            EXPECT_TRUE(scene.getActors().empty());
            if (c.accepted)
            {
                EXPECT_EQ(scene.getFriezeConnections().size(), 1u);
            }
        }
    }
}
