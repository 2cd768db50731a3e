// The post-process component: when it is active, what it hands to the renderer and with which
// weight, and how its inputs are bound and set.

#include "BinaryStream.h"
#include "ComponentTestEnv.h"
#include "RecordingGFXAdapter.h"
#include "animation/blendtree/InputDesc.h"
#include "core/math/AABB.h"
#include "core/serialize/CSerializerObject.h"
#include "events/EventSetFloatInput.h"
#include "files/path/Path.h"
#include "files/resource/Resource.h"
#include "files/resource/ResourceContainer.h"
#include "files/resource/ResourceManager.h"
#include "render/AFXPostProcess.h"
#include "render/AFXPostProcessComponent.h"
#include "render/GFX_Zlist.h"
#include "render/View.h"
#include "render/ZListViewNode.h"
#include "world/Actor.h"
#include "world/Actor_Template.h"

#include <gtest/gtest.h>

#include <memory>

namespace TYG::test::AFXPostProcessComponentTest
{
    namespace
    {
        class PostProcessTest : public ComponentTest
        {
        protected:
            void SetUp() override
            {
                ComponentTest::SetUp();
                if (IsSkipped())
                    return;
                m_postTemplate = new AFXPostProcessComponent_Template;
                m_template.getComponents().push_back(m_postTemplate);
            }
            void TearDown() override
            {
                View::deleteAllViews();
                View::setMainView(nullptr);
                View::setCurrentView(nullptr);
                ComponentTest::TearDown();
            }

            // The actor at (4, 6), depth 3, scale 2, with its component loaded; read is the
            // component as the actor's data gave it, if any.
            AFXPostProcessComponent* make(AFXPostProcessComponent* read = nullptr, Actor_Template* actorTemplate = nullptr)
            {
                m_actor = new TemplateActor;
                if (read != nullptr)
                    m_actor->addComponent(read);
                m_actor->setLocalInitialScale(Vec2d(2.0f, 2.0f));
                load(m_actor, "post", actorTemplate != nullptr ? actorTemplate : &m_template, Vec3d(4.0f, 6.0f, 3.0f));
                return m_actor->GetComponent<AFXPostProcessComponent>();
            }

            void send(StringID name, float value)
            {
                EventSetFloatInput event;
                event.setInputName(name);
                event.setInputValue(value);
                m_actor->onEvent(&event);
            }

            Actor_Template m_template;
            AFXPostProcessComponent_Template* m_postTemplate = nullptr; // owned by m_template
            TemplateActor* m_actor = nullptr;
        };

        // Holds its resources in a container of its own, as the template database gives one.
        class ResourcedActorTemplate : public Actor_Template
        {
        public:
            void makeResourceContainer() { createResourceContainer(false); }
        };

        const StringID kColor("postColor");
        const StringID kWeight("postWeight");
    }

    TEST_F(PostProcessTest, ActiveOnlyWithABlockInUseAndAFirstInputAboveZero)
    {
        m_postTemplate->setInputs(InputDesc(kColor, InputType_Float), InputDesc(kWeight, InputType_Float));
        struct Case
        {
            const char* name;
            bool useBlock;
            float color, weight;
            bool active;
        };
        const Case cases[] = {
            {"no block in use", false, 1.0f, 1.0f, false},
            {"first input at 0", true, 0.0f, 1.0f, false},
            {"first input below 0", true, -1.0f, 1.0f, false},
            {"weight 0 is still active", true, 0.5f, 0.0f, true},
            {"weighted", true, 0.5f, 0.5f, true},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            AFXPostProcessComponent* post = make();
            post->getBlur().m_use = c.useBlock;
            post->getBlur().m_pixelSize = 3.0f;
            post->getOldTV().m_period = 7.0f;
            post->setViewportVisibility(0x5);
            send(kColor, c.color);
            send(kWeight, c.weight);
            // Only an active update grows the box again by a unit box in the actor's scale.
            m_actor->setAABB(AABB(Vec2d(0.0f, 0.0f)));
            post->Update(1.0f / 30.0f);

            EXPECT_EQ(post->isActive(), c.active);
            EXPECT_EQ(m_actor->getAABB().getMax(), c.active ? Vec2d(5.0f, 7.0f) : Vec2d(0.0f, 0.0f));
            const AFXPostProcess& record = post->getRecord();
            if (!c.active)
            {
                EXPECT_FALSE(record.m_blur.m_use) << "the record is left as it was";
                continue;
            }
            EXPECT_EQ(record.m_blendWeight, c.color * c.weight);
            EXPECT_EQ(record.getViewportVisibility(), 0x5u);
            EXPECT_TRUE(record.m_blur.m_use);
            EXPECT_EQ(record.m_blur.m_pixelSize, 3.0f);
            EXPECT_EQ(record.m_oldTV.m_period, 7.0f);
            EXPECT_FALSE(record.m_glow.m_use);
        }
    }

    TEST_F(PostProcessTest, InputsAreBoundByTheTemplatesNamesAndSetByEvents)
    {
        struct Case
        {
            const char* name;
            StringID colorName, weightName; // as the template names them
            StringID sent;
            float value;
            float expectedColor, expectedWeight, blurPixelSize, glowFactor;
        };
        const StringID none;
        const StringID blurName("BlurPixelSize");
        const Case cases[] = {
            // Unnamed inputs keep the invalid id, which an unnamed event matches: both change.
            {"unnamed", none, none, none, 0.5f, 0.5f, 0.25f, 8.0f, 1.0f},
            // The second input keeps its float 1.0, so the weight is the first input's value.
            {"first only", kColor, none, kColor, 0.4f, 0.4f, 0.4f, 8.0f, 1.0f},
            // The second input takes only the name: it stays a float at 1.0.
            {"second named as unsigned", kColor, kWeight, kColor, 0.4f, 0.4f, 0.4f, 8.0f, 1.0f},
            {"no match", kColor, kWeight, StringID("other"), 0.4f, 0.0f, 0.0f, 8.0f, 1.0f},
            // The parameter's name and the input's name both take the value.
            {"named like the blur size", blurName, none, blurName, 3.0f, 3.0f, 3.0f, 3.0f, 1.0f},
            {"glow factor", kColor, none, StringID("GlowFactor"), 0.75f, 0.0f, 0.0f, 8.0f, 0.75f},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            m_postTemplate->setInputs(InputDesc(c.colorName, InputType_Float), InputDesc(c.weightName, InputType_U32));
            AFXPostProcessComponent* post = make();
            float color = -1.0f;
            post->getInputColor(color);
            EXPECT_EQ(color, 0.0f);
            send(c.sent, c.value);
            post->getInputColor(color);
            float weight = -1.0f;
            post->getInput(weight);
            EXPECT_EQ(color, c.expectedColor);
            EXPECT_EQ(weight, c.expectedWeight);
            EXPECT_EQ(post->getBlur().m_pixelSize, c.blurPixelSize);
            EXPECT_EQ(post->getGlow().m_factor, c.glowFactor);
        }
    }

    TEST_F(PostProcessTest, AnActiveComponentFilesItsRecordAtItsDepthInEveryView)
    {
        TYG::Test::RecordingGFXAdapter adapter;
        m_singletons.incrementFrameCounter();
        View* views[2] = {};
        ViewVector list;
        for (View*& view : views)
        {
            view = View::createView(view == views[0] ? "a" : "b", 2, view == views[0], 0, nullptr);
            view->setActive(true);
            view->setZlistID(adapter.getZListManager().acquireZlistID());
            list.push_back(view);
        }
        auto filed = [&](View* view) {
            return adapter.getZListManager().getNode(view->getZlistID())->getList<ZLIST_AFX>().getNumberEntry();
        };

        AFXPostProcessComponent* post = make();
        post->getNegatif().m_use = true;
        post->batchPrimitives(list);
        EXPECT_EQ(filed(views[0]), 0u) << "inactive before its first update";

        send(StringID(), 1.0f);
        post->Update(1.0f / 30.0f);
        ASSERT_TRUE(post->isActive());
        post->batchPrimitives(list);
        post->batchPrimitives2D(list);
        for (View* view : views)
        {
            const GFX_Zlist<AFXPostProcess>& zlist =
                adapter.getZListManager().getNode(view->getZlistID())->getList<ZLIST_AFX>();
            ASSERT_EQ(zlist.getNumberEntry(), 2u);
            EXPECT_EQ(zlist.getNodeAt(0).getPrimitive(), &post->getRecord());
            EXPECT_EQ(zlist.getNodeAt(0).getDepth(), 3.0f);
        }
    }

    TEST_F(PostProcessTest, TemplateAndInstanceAreCreatedFromDataByClassId)
    {
        using TYG::Test::readBinary;
        using TYG::Test::writeBinary;
        m_gameInterface.registerGraphicComponentClasses();
        m_gameInterface.registerGraphicComponentTemplateClasses();

        m_postTemplate->setInputs(InputDesc(kColor, InputType_Float), InputDesc(kWeight, InputType_U32));
        m_postTemplate->setOldTVTextureFile(Path("world/textures/tv.tga"));
        const std::vector<unsigned char> templateBytes = writeBinary(m_template, CSerializerObject::kFlagSave);
        Actor_Template readTemplate;
        ASSERT_TRUE(readBinary(templateBytes, readTemplate, CSerializerObject::kFlagLoad));
        ASSERT_EQ(readTemplate.getComponents().size(), 1u);
        ASSERT_TRUE(readTemplate.getComponents()[0]->IsClassCRC(AFXPostProcessComponent_Template::GetClassCRCStatic()));
        const auto* postTemplate = static_cast<const AFXPostProcessComponent_Template*>(readTemplate.getComponents()[0]);
        EXPECT_EQ(postTemplate->getInputColor().getId(), kColor);
        EXPECT_EQ(postTemplate->getInput().getId(), kWeight);
        EXPECT_EQ(postTemplate->getInput().getType(), InputType_U32);
        EXPECT_EQ(postTemplate->getOldTVTextureFile(), Path("world/textures/tv.tga"));
        EXPECT_EQ(writeBinary(readTemplate, CSerializerObject::kFlagSave), templateBytes);

        // The blocks travel with the actor; fades never do.
        AFXPostProcessComponent* post = make();
        post->getRadial().m_use = true;
        post->getRadial().m_center = Vec2d(0.25f, 0.75f);
        post->getRadial().m_amount = 3.0f;
        post->getRadial().m_scale = 4.0f;
        post->getColorSetting().m_use = true;
        post->getColorSetting().m_saturation = 0.5f;
        post->getRefraction().m_use = true;
        post->getOldTV().m_period = 6.0f;
        post->getOldTV().m_fade = 0.5f;
        const std::vector<unsigned char> actorBytes = writeBinary(*m_actor, CSerializerObject::kFlagSave);
        TemplateActor readActor;
        ASSERT_TRUE(readBinary(actorBytes, readActor, CSerializerObject::kFlagLoad));
        ASSERT_EQ(readActor.GetAllComponents().size(), 1u);
        ActorComponent* component = readActor.GetAllComponents()[0];
        ASSERT_TRUE(component->IsClassCRC(AFXPostProcessComponent::GetClassCRCStatic()));
        auto* readPost = static_cast<AFXPostProcessComponent*>(component);
        EXPECT_TRUE(readPost->getRadial().m_use);
        EXPECT_EQ(readPost->getRadial().m_center, Vec2d(0.25f, 0.75f));
        EXPECT_EQ(readPost->getRadial().m_amount, 3.0f);
        EXPECT_EQ(readPost->getRadial().m_scale, 4.0f);
        EXPECT_TRUE(readPost->getColorSetting().m_use);
        EXPECT_EQ(readPost->getColorSetting().m_saturation, 0.5f);
        EXPECT_TRUE(readPost->getRefraction().m_use);
        EXPECT_FALSE(readPost->getTile().m_use);
        EXPECT_EQ(readPost->getOldTV().m_period, 6.0f);
        EXPECT_EQ(readPost->getOldTV().m_fade, 0.0f);
        EXPECT_EQ(writeBinary(readActor, CSerializerObject::kFlagSave), actorBytes);

        // The component's stream is its blocks one after the other, colour setting before refraction.
        std::vector<unsigned char> blocks;
        auto append = [&](auto& block) {
            const std::vector<unsigned char> bytes = writeBinary(block, CSerializerObject::kFlagSave);
            blocks.insert(blocks.end(), bytes.begin(), bytes.end());
        };
        append(post->getBlur());
        append(post->getGlow());
        append(post->getColorSetting());
        append(post->getRefraction());
        append(post->getTile());
        append(post->getMosaic());
        append(post->getNegatif());
        append(post->getKalei());
        append(post->getEyeFish());
        append(post->getMirror());
        append(post->getOldTV());
        append(post->getNoise());
        append(post->getRadial());
        EXPECT_EQ(writeBinary(*post, CSerializerObject::kFlagSave), blocks);
    }

    TEST_F(PostProcessTest, TheOldTVTextureIsHeldByTheTemplateAndTakenAtLoadOnlyWhenInUse)
    {
        if (ResourceManager::getptr() != nullptr)
            GTEST_SKIP() << "another resource manager exists";
        ResourceManager manager;
        ResourcedActorTemplate actorTemplate;
        auto* postTemplate = new AFXPostProcessComponent_Template;
        postTemplate->setOldTVTextureFile(Path("world/textures/tv.tga"));
        actorTemplate.getComponents().push_back(postTemplate);
        actorTemplate.makeResourceContainer();
        ASSERT_TRUE(actorTemplate.onTemplateLoaded(false));
        const ResourceID texture = postTemplate->getOldTVTexture();
        ASSERT_TRUE(texture.isValid());
        EXPECT_EQ(actorTemplate.getResourceContainer()->getResources().size(), 1u);

        for (bool used : {false, true})
        {
            SCOPED_TRACE(used);
            auto* read = new AFXPostProcessComponent;
            read->getOldTV().m_use = used;
            AFXPostProcessComponent* post = make(read, &actorTemplate);
            ASSERT_EQ(post, read);
            EXPECT_EQ(post->getOldTV().m_texture.isValid(), used);
            // Switched on later, the block goes without it.
            post->getOldTV().m_use = true;
            send(StringID(), 1.0f);
            post->Update(1.0f / 30.0f);
            EXPECT_EQ(post->getRecord().m_oldTV.m_texture == texture, used);
        }

        actorTemplate.onTemplateDelete(false);
        EXPECT_FALSE(postTemplate->getOldTVTexture().isValid());
        EXPECT_TRUE(actorTemplate.getResourceContainer()->getResources().empty());
        m_scene.reset();
    }
}
