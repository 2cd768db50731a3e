// A scene and its actor templates go through the real file layer: written by the engine's
// serializer, packed into a bundle, mounted through the file manager, then read back and
// taken through the whole scene lifecycle.

#include "core/serialize/ArchiveMemory.h"
#include "core/serialize/CSerializerObjectBinary.h"
#include "core/template/TemplateDatabase.h"
#include "files/bundle/BundleManager.h"
#include "files/file/FileManager_TYG.h"
#include "world/Actor.h"
#include "world/Actor_Template.h"
#include "world/ActorsManager.h"
#include "world/Scene.h"
#include "world/World.h"
#include "world/WorldManager.h"
#include "BundleWriter.h"
#include "ProbeComponents.h"
#include "QuietSystemAdapter.h"
#include "TemplateFileStage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdlib.h>
#include <string>
#include <utility>
#include <vector>

namespace TYG::test::scene_bundle_test
{
    namespace
    {
        namespace fs = std::filesystem;
        using TYG::DataKit::Bytes;

        /// A probe that journals as "<actor>.<class letter>" once loaded, so that two actors
        /// built from one template read apart; before that it is only its letter.
        template <class Base, char Letter>
        class NamedProbe : public Base
        {
        public:
            static constexpr char kLetter = Letter;
            NamedProbe() { this->m_tag = std::string(1, Letter); }
            void onActorLoaded(uint32_t kind) override
            {
                const String8& name = this->GetActor()->getUserFriendly();
                this->m_tag = std::string(name.cStr() != nullptr ? name.cStr() : "?") + "." + Letter;
                Base::onActorLoaded(kind);
            }
        };

        class BundleProbeA : public NamedProbe<ProbeComponent, 'A'>
        {
            TYG_DECLARE_OBJECT_CHILD_RTTI(BundleProbeA, ProbeComponent)
        };
        class BundleProbeB : public NamedProbe<ProbeComponent, 'B'>
        {
            TYG_DECLARE_OBJECT_CHILD_RTTI(BundleProbeB, ProbeComponent)
        };
        class BundleProbeC : public NamedProbe<ProbeComponent, 'C'>
        {
            TYG_DECLARE_OBJECT_CHILD_RTTI(BundleProbeC, ProbeComponent)
        };

        /// Hands its own serialized value to the components it creates: a component's value
        /// then tells whether it came from the actor data or from the template.
        template <class C>
        class ValueTemplate : public ProbeTemplateBase<C>
        {
        public:
            ActorComponent* createComponent() const override
            {
                auto* component = static_cast<C*>(ProbeTemplateBase<C>::createComponent());
                if (component == nullptr)
                    return nullptr;
                component->m_tag = std::string(1, C::kLetter);
                component->m_value = this->m_value;
                return component;
            }
        };

        class BundleProbeA_Template : public ValueTemplate<BundleProbeA>
        {
            TYG_DECLARE_OBJECT_CHILD_RTTI(BundleProbeA_Template, ActorComponent_Template)
        };
        class BundleProbeB_Template : public ValueTemplate<BundleProbeB>
        {
            TYG_DECLARE_OBJECT_CHILD_RTTI(BundleProbeB_Template, ActorComponent_Template)
        };
        class BundleProbeC_Template : public ValueTemplate<BundleProbeC>
        {
            TYG_DECLARE_OBJECT_CHILD_RTTI(BundleProbeC_Template, ActorComponent_Template)
        };

        constexpr uint32_t kLoad = CSerializerObject::kFlagLoad;
        constexpr uint32_t kSave = CSerializerObject::kFlagSave;
        constexpr const char* kScenePath = "world/maps/level.isc";
        constexpr const char* kDoorPath = "world/actors/door.act";
        constexpr const char* kLampPath = "world/actors/lamp.act";

        /// (class letter, value) per component, in list order.
        using ComponentSpec = std::vector<std::pair<char, uint32_t>>;

        ProbeComponent* makeComponent(char letter, uint32_t value)
        {
            ProbeComponent* c = letter == 'A'   ? static_cast<ProbeComponent*>(new BundleProbeA)
                                : letter == 'B' ? static_cast<ProbeComponent*>(new BundleProbeB)
                                                : static_cast<ProbeComponent*>(new BundleProbeC);
            c->m_value = value;
            return c;
        }

        ActorComponent_Template* makeComponentTemplate(char letter, uint32_t value)
        {
            auto set = [value](auto* t) {
                t->m_value = value;
                return t;
            };
            switch (letter)
            {
            case 'A': return set(new BundleProbeA_Template);
            case 'B': return set(new BundleProbeB_Template);
            default: return set(new BundleProbeC_Template);
            }
        }

        char letterOf(const ActorComponent* c)
        {
            if (c == nullptr)
                return '0';
            const uint32_t crc = c->GetObjectClassCRC();
            return crc == BundleProbeA::GetClassCRCStatic()   ? 'A'
                   : crc == BundleProbeB::GetClassCRCStatic() ? 'B'
                   : crc == BundleProbeC::GetClassCRCStatic() ? 'C'
                                                              : '?';
        }

        /// "A101 B7 C103": class letter and value of each component, in list order.
        std::string describe(const Actor::ComponentList& list)
        {
            std::string text;
            for (uint64_t i = 0; i < list.size(); ++i)
            {
                text += text.empty() ? "" : " ";
                text += letterOf(list[i]);
                if (list[i] != nullptr)
                    text += std::to_string(static_cast<const ProbeComponent*>(list[i])->m_value);
            }
            return text;
        }

        /// A whole cooked file: data version, then the object.
        template <class T>
        Bytes fileBytes(T& object)
        {
            ArchiveMemory archive(false);
            CSerializerObjectBinary serializer;
            serializer.Init(&archive, false);
            object.Serialize(&serializer, kSave);
            EXPECT_FALSE(serializer.hasError());
            return Bytes(archive.getData(), archive.getData() + archive.getSize());
        }

        Bytes actorTemplateFile(const ComponentSpec& components, uint32_t classId = Actor_Template::GetClassCRCStatic())
        {
            Actor_Template actorTemplate;
            for (const auto& [letter, value] : components)
                actorTemplate.getComponents().push_back(makeComponentTemplate(letter, value));
            Bytes bytes = TYG::Test::templateFileBytes(actorTemplate, classId);
            EXPECT_FALSE(bytes.empty());
            return bytes;
        }

        struct ActorSpec
        {
            const char* name;
            const char* templatePath;
            ComponentSpec data;
        };

        Bytes sceneFile(const std::vector<ActorSpec>& actors)
        {
            Scene scene;
            for (const ActorSpec& entry : actors)
            {
                Actor* actor = new (MemoryId::ID_NEW) Actor;
                actor->setUserFriendly(String8(entry.name));
                actor->setTemplatePath(Path(entry.templatePath));
                for (const auto& [letter, value] : entry.data)
                    actor->addComponent(makeComponent(letter, value));
                scene.registerPickable(actor);
            }
            return fileBytes(scene);
        }

        /// The game's files in one bundle, read through the engine's file manager; templates
        /// come from the engine's template database and snapshots go to its actors manager.
        class SceneBundleTest : public GameWorldTest
        {
        protected:
            void SetUp() override
            {
                GameWorldTest::SetUp();
                if (IsSkipped())
                    return;
                ObjectFactory* components = m_gameInterface.getActorComponentsFactory();
                components->RegisterObject<BundleProbeA>(BundleProbeA::GetClassCRCStatic());
                components->RegisterObject<BundleProbeB>(BundleProbeB::GetClassCRCStatic());
                components->RegisterObject<BundleProbeC>(BundleProbeC::GetClassCRCStatic());
                ObjectFactory* templates = m_gameInterface.getComponentsFactory();
                templates->RegisterObject<BundleProbeA_Template>(BundleProbeA_Template::GetClassCRCStatic());
                templates->RegisterObject<BundleProbeB_Template>(BundleProbeB_Template::GetClassCRCStatic());
                templates->RegisterObject<BundleProbeC_Template>(BundleProbeC_Template::GetClassCRCStatic());

                m_templates.setModeBits(TemplateDatabase::kModeBinary);
                m_singletons.setTemplateDatabase(&m_templates);

                char pattern[] = "/tmp/tyg_scenebundle_XXXXXX";
                ASSERT_NE(::mkdtemp(pattern), nullptr);
                m_root = pattern;
                fs::create_directories(m_root + "/package");
                ASSERT_TRUE(m_adapter.getDeviceInfo().setFolders((m_root + "/package").c_str(),
                                                                  (m_root + "/state").c_str()));
            }

            void TearDown() override
            {
                m_singletons.setTemplateDatabase(nullptr);
                m_singletons.setActorsManager(nullptr);
                if (!m_root.empty())
                {
                    std::error_code error;
                    fs::remove_all(m_root, error);
                }
                GameWorldTest::TearDown();
            }

            /// Mounts the bundle and starts the game side: the files were written by then, so the
            /// writers' own scenes never reach the actors manager.
            void mount(TYG::DataKit::BundleWriter& writer)
            {
                Path file("level");
                BundleManager::getBundleFileName(file);
                String8 name;
                file.getString(name);
                ASSERT_TRUE(TYG::DataKit::writeHostFile(m_root + "/package/" + name.cStr(), writer.build()));
                ASSERT_TRUE(m_files.registerBundle(Path("level"), 0, FileManager::BundlePriority_1, nullptr, 0));
                m_singletons.setActorsManager(&m_actors);
                probeJournal().clear(); // the writers' own components are gone
            }

            uint32_t snapshotCount()
            {
                uint32_t count = 0;
                for (auto it = m_actors.getActorDataContainerMapStart(); it != m_actors.getActorDataContainerMapEnd(); ++it)
                    ++count;
                return count;
            }

            /// The scene file read through the file manager into a new scene; null (and hasError
            /// true) when the read failed.
            Scene* readScene(bool& hasError)
            {
                ArchiveMemory archive;
                hasError = true;
                if (!m_files.readFile(Path(kScenePath), archive))
                    return nullptr;
                Scene* scene = new (MemoryId::ID_NEW) Scene;
                CSerializerObjectBinary serializer;
                serializer.Init(&archive, false);
                scene->Serialize(&serializer, kLoad);
                hasError = serializer.hasError();
                if (hasError)
                {
                    delete scene;
                    return nullptr;
                }
                scene->setPath(Path(kScenePath));
                return scene;
            }

            Actor* actorNamed(const Scene& scene, const char* name) const
            {
                for (uint32_t i = 0; i < scene.getActors().size(); ++i)
                    if (scene.getActors()[i]->getUserFriendly() == String8(name))
                        return scene.getActors()[i];
                return nullptr;
            }

            TYG::Test::QuietSystemAdapter m_adapter;
            BundleManager m_bundles;
            FileManager_TYG m_files; // reaches m_bundles through BundleManager::getptr()
            TemplateDatabase m_templates;
            ActorsManager m_actors;
            WorldManager m_worldManager;
            std::string m_root;
        };
    }

    TEST_F(SceneBundleTest, SceneFromABundleLivesThroughItsWholeLifecycle)
    {
        // door1 and door2 share a template; lamp's data holds a class its template dropped.
        TYG::DataKit::BundleWriter writer;
        writer.addFile(kDoorPath, actorTemplateFile({{'A', 101}, {'B', 102}, {'C', 103}}));
        writer.addFile(kLampPath, actorTemplateFile({{'C', 201}, {'A', 202}}));
        writer.addFile(kScenePath, sceneFile({{"door1", kDoorPath, {{'B', 7}}},
                                              {"door2", kDoorPath, {{'C', 8}, {'A', 9}}},
                                              {"lamp", kLampPath, {{'A', 5}, {'B', 6}}}}));
        mount(writer);
        EXPECT_FALSE(m_templates.isTemplateLoaded(Path(kDoorPath)));

        bool hasError = true;
        Scene* scene = readScene(hasError);
        ASSERT_FALSE(hasError);
        ASSERT_NE(scene, nullptr);
        ASSERT_EQ(scene->getActors().size(), 3u);
        World world;
        world.addScene(scene);
        m_worldManager.addWorld(&world);

        // Read, not yet loaded: only the data's components, no template.
        Actor* door1 = actorNamed(*scene, "door1");
        Actor* door2 = actorNamed(*scene, "door2");
        Actor* lamp = actorNamed(*scene, "lamp");
        ASSERT_TRUE(door1 != nullptr && door2 != nullptr && lamp != nullptr);
        EXPECT_EQ(describe(door2->GetAllComponents()), "C8 A9");
        EXPECT_EQ(door1->getTemplate(), nullptr);
        EXPECT_TRUE(probeJournal().empty());

        scene->onLoaded();

        // Template order; data values where the data had the class, template values elsewhere.
        struct Expect
        {
            Actor* actor;
            const char* components;
        };
        const Expect expected[] = {{door1, "A101 B7 C103"}, {door2, "A9 B102 C8"}, {lamp, "C201 A5"}};
        for (const Expect& e : expected)
        {
            SCOPED_TRACE(e.actor->getUserFriendly().cStr());
            EXPECT_EQ(describe(e.actor->GetAllComponents()), e.components);
            ASSERT_NE(e.actor->getTemplate(), nullptr);
            for (uint64_t i = 0; i < e.actor->GetAllComponents().size(); ++i)
            {
                const ActorComponent* c = e.actor->GetAllComponents()[i];
                EXPECT_EQ(c->GetActor(), e.actor);
                EXPECT_EQ(c->getTemplate(), e.actor->getTemplate()->getComponents()[i]);
            }
        }
        EXPECT_EQ(probeJournalText(),
                  "door1.A.loaded door1.B.loaded door1.C.loaded "
                  "door2.A.loaded door2.B.loaded door2.C.loaded "
                  "B.destroyed lamp.C.loaded lamp.A.loaded");

        // One template per path, shared and counted by both doors.
        EXPECT_EQ(door1->getTemplate(), door2->getTemplate());
        EXPECT_NE(door1->getTemplate(), lamp->getTemplate());
        EXPECT_EQ(m_templates.getTemplateCount(), 2u);
        EXPECT_EQ(door1->getTemplate()->getReferenceCount(), 2u);
        EXPECT_EQ(lamp->getTemplate()->getReferenceCount(), 1u);

        // The initial snapshot of each actor is its state after loading, created components too.
        EXPECT_EQ(snapshotCount(), 3u);
        for (const Expect& e : expected)
        {
            SCOPED_TRACE(e.actor->getUserFriendly().cStr());
            ActorsManager::ActorDataContainer* data = m_actors.getActorDataContainer(e.actor);
            ASSERT_NE(data, nullptr);
            ASSERT_NE(data->m_initialArchive, nullptr);
            ArchiveMemory snapshot(data->m_initialArchive->getData(), data->m_initialArchive->getSize());
            CSerializerObjectBinary serializer;
            serializer.Init(&snapshot, false);
            Actor copy;
            copy.Serialize(&serializer, kLoad);
            EXPECT_FALSE(serializer.hasError());
            EXPECT_EQ(describe(copy.GetAllComponents()), e.components);
            EXPECT_EQ(copy.getUserFriendly(), e.actor->getUserFriendly());
            EXPECT_EQ(copy.getTemplatePath(), e.actor->getTemplatePath());
        }

        // Then each stage reaches every component once, actors in scene order, components in
        // template order.
        const float dt = 1.0f / 30.0f;
        struct Stage
        {
            const char* what;
            std::function<void()> run;
            const char* journal;
        };
        const std::vector<Stage> stages = {
            {"finalize", [&] { scene->onFinalizeLoad(); },
             "door1.A.finalize door1.B.finalize door1.C.finalize door2.A.finalize door2.B.finalize "
             "door2.C.finalize lamp.C.finalize lamp.A.finalize"},
            {"scene active", [&] { scene->onSceneActive(); },
             "door1.A.sceneActive door1.B.sceneActive door1.C.sceneActive door2.A.sceneActive "
             "door2.B.sceneActive door2.C.sceneActive lamp.C.sceneActive lamp.A.sceneActive"},
            {"active (the world update's part)", [&] { door1->onBecomeActive(); lamp->onBecomeActive(); },
             "door1.A.active door1.B.active door1.C.active lamp.C.active lamp.A.active"},
            {"updates", [&] { for (int frame = 0; frame < 3; ++frame) door1->update(dt); },
             "door1.A.Update door1.B.Update door1.C.Update door1.A.Update door1.B.Update door1.C.Update "
             "door1.A.Update door1.B.Update door1.C.Update"},
            {"deactivate: only the active ones", [&] { scene->deactivateObjects(); },
             "door1.A.inactive door1.B.inactive door1.C.inactive lamp.C.inactive lamp.A.inactive"},
            {"scene inactive", [&] { scene->onSceneInactive(); },
             "door1.A.sceneInactive door1.B.sceneInactive door1.C.sceneInactive door2.A.sceneInactive "
             "door2.B.sceneInactive door2.C.sceneInactive lamp.C.sceneInactive lamp.A.sceneInactive"},
            {"unload", [&] { scene->unloadResources(); },
             "door1.A.unload door1.B.unload door1.C.unload door2.A.unload door2.B.unload door2.C.unload "
             "lamp.C.unload lamp.A.unload"},
        };
        for (const Stage& stage : stages)
        {
            SCOPED_TRACE(stage.what);
            probeJournal().clear();
            stage.run();
            EXPECT_EQ(probeJournalText(), stage.journal);
            if (std::string(stage.what) == "updates")
            {
                for (uint64_t i = 0; i < door1->GetAllComponents().size(); ++i)
                {
                    const auto* probe = static_cast<const ProbeComponent*>(door1->GetAllComponents()[i]);
                    EXPECT_EQ(probe->m_updates, 3);
                    EXPECT_FLOAT_EQ(probe->m_lastDt, dt);
                }
            }
        }

        probeJournal().clear();
        scene->onDestroy();
        m_worldManager.deleteDeferredPickables();
        EXPECT_EQ(probeJournalText("destroyed"),
                  "door1.A.destroyed door1.B.destroyed door1.C.destroyed door2.A.destroyed door2.B.destroyed "
                  "door2.C.destroyed lamp.C.destroyed lamp.A.destroyed");
        EXPECT_EQ(probeJournalText("clear"), "door1.A.clear door1.B.clear door1.C.clear door2.A.clear door2.B.clear "
                                             "door2.C.clear lamp.C.clear lamp.A.clear");
        EXPECT_EQ(world.getSceneCount(), 0u);
        EXPECT_EQ(snapshotCount(), 0u);
        // The actors gave their templates back: parked until the flush, then gone.
        EXPECT_EQ(m_templates.getPendingReleaseCount(), 2u);
        m_templates.flushPendingReleases();
        EXPECT_EQ(m_templates.getTemplateCount(), 0u);

        m_worldManager.removeWorld(&world);
        delete scene;
    }

    TEST_F(SceneBundleTest, TruncatedSceneFileFailsTheReadCleanly)
    {
        const Bytes whole = sceneFile({{"door1", kDoorPath, {{'B', 7}, {'A', 1}}},
                                       {"door2", kDoorPath, {{'C', 8}}},
                                       {"lamp", kLampPath, {}}});
        struct Case
        {
            const char* what;
            size_t size;
        };
        const Case cases[] = {
            {"half", whole.size() / 2},
            {"the data version only", 4},
            {"all but the last byte", whole.size() - 1},
        };
        TYG::DataKit::BundleWriter writer;
        for (const Case& c : cases)
            writer.addFile(std::string("world/maps/cut_") + std::to_string(c.size) + ".isc",
                           Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(c.size)));
        writer.addFile(kScenePath, whole);
        mount(writer);

        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.what);
            ArchiveMemory archive;
            ASSERT_TRUE(m_files.readFile(Path((std::string("world/maps/cut_") + std::to_string(c.size) + ".isc").c_str()),
                                         archive));
            ASSERT_EQ(archive.getSize(), c.size);
            Scene* scene = new (MemoryId::ID_NEW) Scene;
            CSerializerObjectBinary serializer;
            serializer.Init(&archive, false);
            scene->Serialize(&serializer, kLoad);
            EXPECT_TRUE(serializer.hasError());
            // Whatever was read before the cut belongs to the scene and goes with it.
            delete scene;
        }
        EXPECT_TRUE(m_templates.getTemplateCount() == 0u);

        // The whole file, from the same bundle, still reads.
        bool hasError = true;
        Scene* scene = readScene(hasError);
        EXPECT_FALSE(hasError);
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(scene->getActors().size(), 3u);
        delete scene;
    }

    TEST_F(SceneBundleTest, TemplateFileOfAnotherClassIsRefused)
    {
        struct Case
        {
            const char* name;
            uint32_t fileClassId; // written in the file's header; the fields are an actor template's
            bool accepted;
        };
        const Case cases[] = {
            {"actor-template", Actor_Template::GetClassCRCStatic(), true},
            {"pickable-template", TemplatePickable::GetClassCRCStatic(), false},
            {"component-template", BundleProbeA_Template::GetClassCRCStatic(), false},
            {"unknown", 0x12345678u, false},
        };
        std::vector<ActorSpec> actors;
        TYG::DataKit::BundleWriter writer;
        std::vector<std::string> paths;
        for (const Case& c : cases)
            paths.push_back(std::string("world/actors/") + c.name + ".act");
        for (size_t i = 0; i < paths.size(); ++i)
        {
            writer.addFile(paths[i], actorTemplateFile({{'A', 100}, {'B', 200}}, cases[i].fileClassId));
            actors.push_back({cases[i].name, paths[i].c_str(), {{'B', 7}}});
        }
        writer.addFile(kScenePath, sceneFile(actors));
        mount(writer);

        bool hasError = true;
        Scene* scene = readScene(hasError);
        ASSERT_NE(scene, nullptr);
        scene->onLoaded();
        for (size_t i = 0; i < paths.size(); ++i)
        {
            const Case& c = cases[i];
            SCOPED_TRACE(c.name);
            Actor* actor = actorNamed(*scene, c.name);
            ASSERT_NE(actor, nullptr);
            EXPECT_EQ(actor->getTemplate() != nullptr, c.accepted);
            EXPECT_EQ(m_templates.isTemplateLoaded(Path(paths[i].c_str())), c.accepted);
            // Refused: the actor keeps its data and builds nothing from a template.
            EXPECT_EQ(describe(actor->GetAllComponents()), c.accepted ? "A100 B7" : "B7");
        }
        EXPECT_EQ(m_templates.getTemplateCount(), 1u);
        scene->onDestroy();
        delete scene;
    }
}
