// The actor-template prefetch handler, reached through the registry as the framework enters it.

#include "application/Singletons.h"
#include "core/containers/BaseSacVector.h"
#include "core/object/IdServer.h"
#include "core/string/String8.h"
#include "core/template/TemplateDatabase.h"
#include "files/path/Path.h"
#include "files/resource/PrefetchFactory.h"
#include "world/Actor_Template.h"
#include "world/PrefetchTemplate.h"
#include "MemoryFileManager.h"
#include "TemplateFileStage.h"

#include <gtest/gtest.h>

namespace TYG::test
{
    namespace
    {
        constexpr const char* kTemplatePath = "world/actors/hero.tpl";

        void putActorTemplate(TYG::Test::MemoryFileManager& files, const char* path)
        {
            Actor_Template actorTemplate;
            files.put(path, TYG::Test::templateFileBytes(actorTemplate));
        }

        class PrefetchTemplateTest : public ::testing::Test
        {
        protected:
            void SetUp() override
            {
                if (Singletons::get() != &m_singletons)
                    GTEST_SKIP() << "another Singletons record exists";
                // The framework's registration, into a registry emptied of earlier tests' handlers.
                PrefetchFactory::reset();
                ASSERT_TRUE(PrefetchFactory::registerPrefetcher(String8("tpl"), &PrefetchTemplate<Actor_Template>));
                m_handler = PrefetchFactory::findPrefetcher(String8("tpl"));
                ASSERT_EQ(m_handler, &PrefetchTemplate<Actor_Template>);
                m_params.templatePaths = &m_paths;
            }
            void TearDown() override
            {
                m_singletons.setTemplateDatabase(nullptr);
                PrefetchFactory::reset();
            }

            IdServer m_idServer;
            Singletons m_singletons;
            TYG::Test::MemoryFileManager m_files;
            vector<Path> m_paths;
            PrefetchFactory::Params m_params;
            PrefetchFactory::Handler m_handler = nullptr;
        };
    }

    TEST_F(PrefetchTemplateTest, AppendsThePathAndAnswersWhetherTheTemplateCameBack)
    {
        putActorTemplate(m_files, kTemplatePath);
        TemplateDatabase templates;
        templates.setModeBits(TemplateDatabase::kModeBinary);

        struct Case
        {
            const char* name;
            const char* path;
            bool withDatabase;
            bool expected;
        };
        const Case cases[] = {
            {"no template database", kTemplatePath, false, false},
            {"missing file", "world/actors/missing.tpl", true, false},
            {"cooked actor template", kTemplatePath, true, true},
        };
        for (const Case& c : cases)
        {
            m_singletons.setTemplateDatabase(c.withDatabase ? &templates : nullptr);
            const uint64_t before = m_paths.size();
            EXPECT_EQ(m_handler(Path(c.path), m_params), c.expected) << c.name;
            ASSERT_EQ(m_paths.size(), before + 1) << c.name << ": the path is recorded whatever the answer";
            EXPECT_TRUE(m_paths[before] == Path(c.path)) << c.name;
        }
        // The prefetched template stays referenced, so its first user finds it loaded.
        EXPECT_TRUE(templates.isTemplateLoaded(Path(kTemplatePath)));
        EXPECT_FALSE(templates.isTemplateLoaded(Path("world/actors/missing.tpl")));
    }

    TEST_F(PrefetchTemplateTest, NullPathListIsAllowed)
    {
        putActorTemplate(m_files, kTemplatePath);
        TemplateDatabase templates;
        templates.setModeBits(TemplateDatabase::kModeBinary);
        m_singletons.setTemplateDatabase(&templates);

        PrefetchFactory::Params noList;
        EXPECT_TRUE(m_handler(Path(kTemplatePath), noList));
    }
}
