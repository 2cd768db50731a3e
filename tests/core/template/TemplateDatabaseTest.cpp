#include "core/template/TemplateDatabase.h"

#include "application/SystemAdapter.h"
#include "core/object/ObjectRef.h"
#include "core/string/String8.h"
#include "files/path/FileServer.h"
#include "files/path/Path.h"
#include "files/resource/ResourceContainer.h"

#include "TemplateFileStage.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace TYG::test::template_database_test
{
    namespace
    {
        using namespace TYG;

        int s_deleteHooks = 0;
        int s_live = 0; // DoorTemplate objects constructed and not yet destroyed

        // A template with data, a validity flag that its loaded hook reports, and a resource
        // container, so every release road has something to give back.
        class DoorTemplate : public TemplateObj
        {
            TYG_DECLARE_OBJECT_CHILD_RTTI(DoorTemplate, TemplateObj)

            DoorTemplate() { ++s_live; }
            ~DoorTemplate() override { --s_live; }

            uint32_t width = 7;
            String8 label = String8("default label");
            bool valid = true;

            void SerializeImpl(CSerializerObject* s, uint32_t flags) override
            {
                s->beginBaseClass("TemplateObj", flags);
                TemplateObj::SerializeImpl(s, flags);
                s->endBaseClass("TemplateObj", flags);
                s->serializeU32(nullptr, width);
                s->serializeString8(nullptr, label);
                s->serializeBool(nullptr, valid);
            }
            bool onTemplateLoaded(bool hotReload) override
            {
                createResourceContainer(hotReload);
                return TemplateObj::onTemplateLoaded(hotReload) && valid;
            }
            void onTemplateDelete(bool hotReload) override
            {
                ++s_deleteHooks;
                TemplateObj::onTemplateDelete(hotReload);
                releaseResourceContainer(hotReload);
            }
        };

        class LampTemplate : public TemplateObj
        {
            TYG_DECLARE_OBJECT_CHILD_RTTI(LampTemplate, TemplateObj)

            float brightness = 0.5f;
            void SerializeImpl(CSerializerObject* s, uint32_t flags) override
            {
                TemplateObj::SerializeImpl(s, flags);
                s->serializeF32(nullptr, brightness);
            }
        };

        // A door with one more field: a template of a base class must not be handed out as it.
        class SlidingDoorTemplate : public DoorTemplate
        {
            TYG_DECLARE_OBJECT_CHILD_RTTI(SlidingDoorTemplate, DoorTemplate)
            uint32_t speed = 3;
        };

        class RecordingAdapter : public SystemAdapter
        {
        public:
            std::vector<std::string> titles;
            std::vector<std::string> texts;
            void showMessage(const String8&, const String8&) override {}

        protected:
            uint32_t showMessageBox(const String8& title, const String8& text, uint32_t, uint32_t) override
            {
                titles.push_back(title.cStr());
                texts.push_back(text.cStr());
                return 0;
            }
        };

        constexpr const char* kDoorPath = "world/props/door.tpl";

        class TemplateDatabaseTest : public ::testing::Test
        {
        protected:
            void SetUp() override
            {
                s_deleteHooks = 0;
                s_live = 0;
                m_database = new TemplateDatabase;
                m_database->setModeBits(TemplateDatabase::kModeBinary | TemplateDatabase::kModeLoadInPlace);
            }
            void TearDown() override
            {
                delete m_database;
                EXPECT_EQ(m_stage.files().getOpenCount(), m_stage.files().getCloseCount());
            }

            void putDoor(const char* dataPath, uint32_t width, bool valid = true)
            {
                DoorTemplate door;
                door.width = width;
                door.label = String8("oak");
                door.valid = valid;
                EXPECT_TRUE(m_stage.putTemplate(dataPath, door));
            }
            const DoorTemplate* requestDoor(const char* dataPath)
            {
                return m_database->requestTemplate<DoorTemplate>(Path(dataPath), ObjectRef());
            }
            void release(const char* dataPath) { m_database->releaseTemplate(Path(dataPath), ObjectRef()); }

            // Files only: each test owns its database, and one deletes it on the way.
            TYG::Test::TemplateFileStage m_stage;
            TemplateDatabase* m_database = nullptr;
        };

        TEST_F(TemplateDatabaseTest, SharedCountedParkedAndFlushedAfterTheDelay)
        {
            putDoor(kDoorPath, 42);
            const DoorTemplate* first = requestDoor(kDoorPath);
            const DoorTemplate* second = requestDoor(kDoorPath);
            ASSERT_NE(first, nullptr);
            EXPECT_EQ(first, second);
            EXPECT_EQ(first->getReferenceCount(), 2u);
            EXPECT_EQ(m_stage.files().getOpenCount(), 1);
            EXPECT_EQ(first->width, 42u);
            EXPECT_TRUE(first->label == "oak");
            EXPECT_FALSE(first->isPendingLoad());
            EXPECT_FALSE(first->isLoadedInPlace());
            EXPECT_TRUE(first->getFile() == Path(kDoorPath));
            ASSERT_NE(first->getResourceContainer(), nullptr);
            EXPECT_EQ(first->getResourceContainer()->getReservedCount(), 10u);

            release(kDoorPath);
            EXPECT_EQ(first->getReferenceCount(), 1u);
            EXPECT_EQ(m_database->getPendingReleaseCount(), 0u);
            release(kDoorPath);
            EXPECT_EQ(first->getReferenceCount(), 0u);
            EXPECT_EQ(m_database->getPendingReleaseCount(), 1u);
            EXPECT_EQ(m_database->getReleaseDelay(), TemplateDatabase::kReleaseDelayFrames);
            EXPECT_TRUE(m_database->isTemplateLoaded(Path(kDoorPath)));

            // Only the update that brings the delay to 0 asks for the flush.
            for (uint32_t frame = 1; frame < TemplateDatabase::kReleaseDelayFrames; ++frame)
                EXPECT_FALSE(m_database->updateReleaseDelay()) << "frame " << frame;
            EXPECT_TRUE(m_database->updateReleaseDelay());
            EXPECT_FALSE(m_database->updateReleaseDelay());
            EXPECT_EQ(s_deleteHooks, 0);

            m_database->flushPendingReleases();
            EXPECT_FALSE(m_database->isTemplateLoaded(Path(kDoorPath)));
            EXPECT_EQ(m_database->getPendingReleaseCount(), 0u);
            EXPECT_EQ(s_deleteHooks, 1);
            EXPECT_EQ(s_live, 0);

            // Gone for good: the next request reads the file again.
            ASSERT_NE(requestDoor(kDoorPath), nullptr);
            EXPECT_EQ(m_stage.files().getOpenCount(), 2);
        }

        TEST_F(TemplateDatabaseTest, RequestBeforeTheFlushRevivesTheParkedTemplate)
        {
            putDoor(kDoorPath, 1);
            const DoorTemplate* door = requestDoor(kDoorPath);
            release(kDoorPath);
            EXPECT_EQ(requestDoor(kDoorPath), door);
            EXPECT_EQ(door->getReferenceCount(), 1u);

            // The stale pending entry no longer matches a count of 0.
            m_database->flushPendingReleases();
            EXPECT_TRUE(m_database->isTemplateLoaded(Path(kDoorPath)));
            EXPECT_EQ(door->getReferenceCount(), 1u);
            EXPECT_EQ(s_live, 1);
            EXPECT_EQ(m_stage.files().getOpenCount(), 1);
            // Without pending releases the countdown asks for nothing.
            for (uint32_t frame = 0; frame <= TemplateDatabase::kReleaseDelayFrames; ++frame)
                EXPECT_FALSE(m_database->updateReleaseDelay());
        }

        TEST_F(TemplateDatabaseTest, WithoutKeepAliveTheLastReleaseDestroysAtOnce)
        {
            putDoor(kDoorPath, 1);
            requestDoor(kDoorPath);
            m_database->setKeepAlive(false);
            release(kDoorPath);
            EXPECT_FALSE(m_database->isTemplateLoaded(Path(kDoorPath)));
            EXPECT_EQ(m_database->getPendingReleaseCount(), 0u);
            EXPECT_EQ(s_deleteHooks, 1);
            EXPECT_EQ(s_live, 0);
            release(kDoorPath); // unknown by now: ignored
        }

        TEST_F(TemplateDatabaseTest, DestructorDeletesTemplatesStillInUse)
        {
            putDoor(kDoorPath, 1);
            putDoor("world/props/gate.tpl", 2);
            requestDoor(kDoorPath);
            requestDoor("world/props/gate.tpl");
            release("world/props/gate.tpl"); // parked: the destructor's flush takes it
            EXPECT_EQ(s_live, 2);
            delete m_database;
            m_database = nullptr;
            EXPECT_EQ(s_live, 0);
            EXPECT_EQ(s_deleteHooks, 1); // the in-use one is deleted without its hook
        }

        TEST_F(TemplateDatabaseTest, FaultyFilesGiveNoTemplateAndAreTriedAgain)
        {
            DoorTemplate door;
            const std::vector<unsigned char> good = TYG::Test::templateFileBytes(door);
            ASSERT_FALSE(good.empty());
            LampTemplate lamp;
            SlidingDoorTemplate sliding;
            using Bytes = std::vector<unsigned char>;
            struct Case
            {
                const char* path;
                std::function<void(const char*)> put;
                bool canMend; // an unreadable file stays unreadable
            };
            const Case cases[] = {
                {"faulty/missing.tpl", [](const char*) {}, true},
                {"faulty/empty.tpl", [&](const char* path) { m_stage.putFile(path, {}); }, true},
                {"faulty/lamp.tpl", [&](const char* path) { EXPECT_TRUE(m_stage.putTemplate(path, lamp)); }, true},
                {"faulty/sliding.tpl", [&](const char* path) { EXPECT_TRUE(m_stage.putTemplate(path, sliding)); },
                 true},
                {"faulty/version_only.tpl", [&](const char* path) { m_stage.putFile(path, Bytes(good.begin(), good.begin() + 4)); },
                 true},
                {"faulty/class_cut.tpl", [&](const char* path) { m_stage.putFile(path, Bytes(good.begin(), good.begin() + 6)); },
                 true},
                {"faulty/fields_cut.tpl", [&](const char* path) { m_stage.putFile(path, Bytes(good.begin(), good.end() - 2)); },
                 true},
                {"faulty/unreadable.tpl",
                 [&](const char* path) {
                     String8 cooked;
                     FileServer::getCooked(Path(path)).getString(cooked);
                     m_stage.files().putUnreadable(cooked.cStr(), good.size());
                 },
                 false},
            };
            for (const Case& c : cases)
            {
                SCOPED_TRACE(c.path);
                c.put(c.path);
                const int live = s_live;
                EXPECT_EQ(requestDoor(c.path), nullptr);
                EXPECT_FALSE(m_database->isTemplateLoaded(Path(c.path)));
                EXPECT_EQ(s_live, live);
                if (!c.canMend)
                    continue;
                // Nothing was kept: the next request reads the mended file.
                m_stage.putFile(c.path, good);
                const DoorTemplate* mended = requestDoor(c.path);
                ASSERT_NE(mended, nullptr);
                EXPECT_EQ(mended->width, 7u);
                EXPECT_EQ(mended->getReferenceCount(), 1u);
            }
            EXPECT_EQ(m_database->getTemplateCount(), 7u);
        }

        TEST_F(TemplateDatabaseTest, ALoadedTemplateIsNotHandedOutAsAnotherClass)
        {
            putDoor(kDoorPath, 5);
            const DoorTemplate* door = requestDoor(kDoorPath);
            ASSERT_NE(door, nullptr);
            EXPECT_EQ(m_database->requestTemplate<LampTemplate>(Path(kDoorPath), ObjectRef()), nullptr);
            // A derived class passes the static test on its base's id, but the object is no such thing.
            EXPECT_EQ(m_database->requestTemplate<SlidingDoorTemplate>(Path(kDoorPath), ObjectRef()), nullptr);
            EXPECT_EQ(door->getReferenceCount(), 1u);
            EXPECT_EQ(m_stage.files().getOpenCount(), 1);
        }

        TEST_F(TemplateDatabaseTest, FailedLoadedHookShowsTheErrorAndStillHandsOut)
        {
            RecordingAdapter adapter;
            putDoor(kDoorPath, 3, false);
            putDoor("world/props/quiet.tpl", 3, false);
            const DoorTemplate* door = requestDoor(kDoorPath);
            ASSERT_NE(door, nullptr);
            EXPECT_EQ(door->getReferenceCount(), 1u);
            ASSERT_EQ(adapter.titles.size(), 1u);
            EXPECT_EQ(adapter.titles[0], "ERROR");
            String8 file;
            Path(kDoorPath).getString(file);
            EXPECT_EQ(adapter.texts[0], std::string("Errors in template:\n") + file.cStr());

            // Set up once: a second request shows nothing more; a silent adapter shows nothing.
            requestDoor(kDoorPath);
            adapter.setSilentMode(1);
            EXPECT_NE(requestDoor("world/props/quiet.tpl"), nullptr);
            EXPECT_EQ(adapter.titles.size(), 1u);
        }

        TEST_F(TemplateDatabaseTest, ModeBitsChooseTheLoader)
        {
            putDoor(kDoorPath, 99);
            struct Case
            {
                uint8_t bits;
                bool loads;
                bool inPlace;
                uint32_t width; // the file's 99 on every road (7 is the default)
            };
            const Case cases[] = {
                {TemplateDatabase::kModeBinary | TemplateDatabase::kModeLoadInPlace, true, false, 99},
                {TemplateDatabase::kModeBinary, true, false, 99},
                {TemplateDatabase::kModeLoadInPlace, true, true, 99},
                {0, false, false, 0},
            };
            for (const Case& c : cases)
            {
                SCOPED_TRACE(int(c.bits));
                TemplateDatabase database;
                database.setModeBits(c.bits);
                const DoorTemplate* door = database.requestTemplate<DoorTemplate>(Path(kDoorPath), ObjectRef());
                ASSERT_EQ(door != nullptr, c.loads);
                if (door == nullptr)
                    continue;
                EXPECT_EQ(door->isLoadedInPlace(), c.inPlace);
                EXPECT_EQ(door->width, c.width);
                EXPECT_TRUE(door->label == "oak");
                EXPECT_TRUE(door->getFile() == Path(kDoorPath));
                EXPECT_EQ(database.requestTemplate<DoorTemplate>(Path(kDoorPath), ObjectRef()), door);
                // Both roads of destruction: the flush (hook) and the destructor (none).
                database.releaseTemplate(Path(kDoorPath), ObjectRef());
                database.releaseTemplate(Path(kDoorPath), ObjectRef());
                database.flushPendingReleases();
                EXPECT_EQ(s_live, 0);
                database.requestTemplate<DoorTemplate>(Path(kDoorPath), ObjectRef());
            }
        }

        TEST_F(TemplateDatabaseTest, LoadInPlacePlacesTheFilesValuesAndRefusesAFaultyFile)
        {
            putDoor(kDoorPath, 99);
            std::vector<unsigned char> door;
            {
                DoorTemplate source;
                source.width = 99;
                door = TYG::Test::templateFileBytes(source);
                ASSERT_FALSE(door.empty());
            }
            std::vector<unsigned char> shortDoor(door.begin(), door.end() - 3);
            m_stage.putFile("world/props/short.tpl", shortDoor);
            LampTemplate lamp;
            EXPECT_TRUE(m_stage.putTemplate("world/props/lamp.tpl", lamp));
            struct Case
            {
                const char* path;
                bool loads;
                uint32_t width;
            };
            const Case cases[] = {
                {kDoorPath, true, 99},
                {"world/props/missing.tpl", true, 7}, // no file: the defaults are placed
                {"world/props/short.tpl", false, 0},
                {"world/props/lamp.tpl", false, 0}, // another class
            };
            m_database->setModeBits(TemplateDatabase::kModeLoadInPlace);
            for (const Case& c : cases)
            {
                SCOPED_TRACE(c.path);
                const DoorTemplate* loaded = requestDoor(c.path);
                ASSERT_EQ(loaded != nullptr, c.loads);
                if (loaded == nullptr)
                {
                    EXPECT_FALSE(m_database->isTemplateLoaded(Path(c.path)));
                    continue;
                }
                EXPECT_TRUE(loaded->isLoadedInPlace());
                EXPECT_EQ(loaded->width, c.width);
                release(c.path);
            }
            EXPECT_EQ(s_live, 2); // the two parked doors; the refused reads left nothing behind
        }
    }
}
