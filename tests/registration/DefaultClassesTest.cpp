// The default data classes: data names plain instances of bases that cannot be made
// themselves through the default classes, which the game interface registers last.

#include "RegistrationTestEnv.h"

#include "ai/AIReceiveHitBehavior.h"
#include "core/memory/Memory.h"
#include "core/serialize/CSerializerObject.h"
#include "game_management/GameModeParameters.h"
#include "game_management/SceneConfig.h"
#include "game_management/SceneConfigs.h"

#include "BinaryStream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace TYG::test::default_classes_test
{
    namespace
    {
        using Bytes = std::vector<unsigned char>;

        void putU32(Bytes& bytes, uint32_t value)
        {
            // The binary stream is big-endian.
            for (int shift = 24; shift >= 0; shift -= 8)
                bytes.push_back(static_cast<unsigned char>(value >> shift));
        }

        /// The game interface of the record, with every class registered.
        class DefaultClassesTest : public RegistrationTest
        {
        protected:
            void SetUp() override
            {
                RegistrationTest::SetUp();
                if (IsSkipped())
                    return;
                m_gameInterface.registerObjects();
                m_singletons.setGameInterface(&m_gameInterface);
            }

            GameInterface m_gameInterface;
        };

        /// Fills the blocks of data objects with a pattern, so that what the creator clears shows.
        void* patternedMallocCategory(uint64_t size, MemoryId::TYG_ALLOCATOR_IDS id)
        {
            void* block = Memory::defaultHooks().mallocCategory(size, id);
            if (block != nullptr && id == MemoryId::ID_DATA_OBJECTS)
                std::memset(block, 0xA5, size);
            return block;
        }
    }

    TEST_F(DefaultClassesTest, ASceneConfigurationListNamingTheDefaultsReadsThemWithTheirBases)
    {
        // Header, one configuration (the default class) holding one default parameters object.
        Bytes stream;
        putU32(stream, 7);
        putU32(stream, 1);
        putU32(stream, DefaultSceneConfig::GetClassCRCStatic());
        putU32(stream, 1);
        putU32(stream, DefaultCSharpClass_GameModeParameters::GetClassCRCStatic());

        SceneConfigs configs;
        ASSERT_TRUE(TYG::Test::readBinary(stream, configs, CSerializerObject::kFlagLoad));
        ASSERT_EQ(configs.getSceneConfigs().size(), 1u);
        const SceneConfig* config = configs.getSceneConfigs()[0];
        ASSERT_NE(config, nullptr);
        EXPECT_STREQ(config->GetObjectClassName(), "DefaultSceneConfig");
        EXPECT_TRUE(config->IsClassCRC(DefaultSceneConfig::GetClassCRCStatic()));
        EXPECT_TRUE(config->IsClassCRC(SceneConfig::GetClassCRCStatic()));
        EXPECT_TRUE(config->IsClassNameNoCase("defaultsceneconfig"));
        EXPECT_TRUE(config->IsClassName(DefaultSceneConfig::GetClassNameStatic()));
        const char otherCopy[] = "DefaultSceneConfig";
        EXPECT_FALSE(config->IsClassName(otherCopy)) << "names compare by their literal";

        // Its parameters read nothing: the mode stays unset.
        ASSERT_EQ(config->getGameModeParametersList().size(), 1u);
        const GameModeParameters* parameters = config->getGameModeParametersList()[0];
        EXPECT_TRUE(parameters->IsClassCRC(GameModeParameters::GetClassCRCStatic()));
        EXPECT_EQ(parameters->getGameMode(), -1);

        EXPECT_EQ(TYG::Test::writeBinary(configs, CSerializerObject::kFlagSave), stream);
    }

    TEST_F(DefaultClassesTest, TheBasesThemselvesAreInNoFactory)
    {
        struct Case
        {
            const ObjectFactory* factory;
            uint32_t classCRC;
        };
        const Case cases[] = {
            {m_gameInterface.getAIBehaviorsFactory(), AIReceiveHitBehavior_Template::GetClassCRCStatic()},
            {m_gameInterface.getAIBehaviorsFactory(), TemplateAIBehavior::GetClassCRCStatic()},
            {m_gameInterface.getAIBehaviorsFactory(), DefaultCSharpClass_AIReceiveHitBehavior::GetClassCRCStatic()},
            {m_gameInterface.getSceneConfigsFactory(), SceneConfig::GetClassCRCStatic()},
            {m_gameInterface.getGameModeParametersFactory(), GameModeParameters::GetClassCRCStatic()},
        };
        for (const Case& c : cases)
        {
            EXPECT_EQ(c.factory->GetClassInfo(c.classCRC), nullptr) << c.classCRC;
            EXPECT_EQ(c.factory->CreateObject<IRTTIObject>(c.classCRC), nullptr) << c.classCRC;
        }
    }

    TEST_F(DefaultClassesTest, TheDefaultBehaviourTemplateMakesZeroFilledBehavioursThatRefuseHits)
    {
        std::unique_ptr<TemplateAIBehavior> behaviorTemplate(m_gameInterface.getAIBehaviorsFactory()->CreateObject<TemplateAIBehavior>(
            DefaultCSharpClass_AIReceiveHitBehavior_Template::GetClassCRCStatic()));
        ASSERT_NE(behaviorTemplate, nullptr);
        EXPECT_FALSE(behaviorTemplate->getName().isValid());
        EXPECT_TRUE(behaviorTemplate->IsClassCRC(AIReceiveHitBehavior_Template::GetClassCRCStatic()));
        EXPECT_TRUE(behaviorTemplate->IsClassCRC(TemplateAIBehavior::GetClassCRCStatic()));

        const Memory::HookTable saved = Memory::hooks();
        Memory::hooks().mallocCategory = &patternedMallocCategory;
        std::unique_ptr<AIBehavior> behavior(behaviorTemplate->createBehavior());
        Memory::hooks() = saved;
        ASSERT_NE(behavior, nullptr);

        // Every byte after the table pointer is zero, padding included.
        const unsigned char* bytes = reinterpret_cast<const unsigned char*>(behavior.get());
        for (size_t i = sizeof(void*); i < sizeof(DefaultCSharpClass_AIReceiveHitBehavior); ++i)
            ASSERT_EQ(bytes[i], 0u) << "byte " << i;

        auto* receiveHit = behavior->DynamicCast<AIReceiveHitBehavior>(AIReceiveHitBehavior::GetClassCRCStatic());
        ASSERT_NE(receiveHit, nullptr);
        EXPECT_STREQ(behavior->GetObjectClassName(), "DefaultCSharpClass_AIReceiveHitBehavior");
        EXPECT_TRUE(behavior->IsClassCRC(AIBehavior::GetClassCRCStatic()));
        EXPECT_FALSE(receiveHit->acceptsHit(nullptr));
        receiveHit->onHit(nullptr);
        behavior->onActivate();
        EXPECT_EQ(behavior->getTemplate(), nullptr);
        EXPECT_FALSE(behavior->isExtern());
    }

    TEST_F(DefaultClassesTest, ADefaultBehaviourTemplateReadsItsNameInsideTheBaseGroups)
    {
        // The template's only data is the base's name.
        Bytes stream;
        putU32(stream, StringID("hit").GetValue());
        DefaultCSharpClass_AIReceiveHitBehavior_Template behaviorTemplate;
        ASSERT_TRUE(TYG::Test::readBinary(stream, behaviorTemplate, CSerializerObject::kFlagLoad));
        EXPECT_EQ(behaviorTemplate.getName(), StringID("hit"));
        EXPECT_EQ(TYG::Test::writeBinary(behaviorTemplate, CSerializerObject::kFlagSave), stream);
    }

    TEST(DefaultClassesAllocation, AFailedBehaviourAllocationGivesNull)
    {
        DefaultCSharpClass_AIReceiveHitBehavior_Template behaviorTemplate;
        const Memory::HookTable saved = Memory::hooks();
        Memory::hooks().mallocCategory = [](uint64_t size, MemoryId::TYG_ALLOCATOR_IDS id) -> void* {
            return id == MemoryId::ID_DATA_OBJECTS ? nullptr : Memory::defaultHooks().mallocCategory(size, id);
        };
        AIBehavior* behavior = behaviorTemplate.createBehavior();
        Memory::hooks() = saved;
        EXPECT_EQ(behavior, nullptr);
    }
}
