// The after-effect component: what it takes from its template at load, how it keeps its record
// up to date, places it in depth, fades the linked objects and reacts to its events.

#include "animation/blendtree/InputDesc.h"
#include "animation/blendtree/ProceduralInputData.h"
#include "core/math/AABB.h"
#include "core/serialize/CSerializerObject.h"
#include "events/EventResetAfterFxAlpha.h"
#include "events/EventSetFloatInput.h"
#include "events/EventSetUintInput.h"
#include "events/EventShow.h"
#include "events/EventTrigger.h"
#include "files/path/Path.h"
#include "gameplay/LinkComponent.h"
#include "render/AfterFxComponent.h"
#include "render/GraphicComponent.h"
#include "world/Actor.h"
#include "world/Actor_Template.h"
#include "world/ObjectPath.h"

#include "BinaryStream.h"
#include "ComponentTestEnv.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace TYG::test::AfterFxComponentTest
{
    namespace
    {
        // Notes the alpha of every show event it receives.
        class FxActor : public TemplateActor
        {
        public:
            void onEvent(Event* event) override
            {
                if (const EventShow* show = event->DynamicCast<EventShow>(EventShow::GetClassCRCStatic()))
                    m_shown.push_back(show->getAlpha());
                Actor::onEvent(event);
            }
            std::vector<float> m_shown;
        };

        float valueOf(const Input& input)
        {
            float value = -1.0f;
            input.getValue(value);
            return value;
        }

        class AfterFxTest : public ComponentTest
        {
        protected:
            void SetUp() override
            {
                ComponentTest::SetUp();
                if (IsSkipped())
                    return;
                m_fxTemplate = new AfterFxComponent_Template;
                m_template.getComponents().push_back(new LinkComponent_Template);
                m_template.getComponents().push_back(m_fxTemplate);
            }

            FxActor* make(const char* name, Actor_Template* actorTemplate, const Vec3d& pos)
            {
                return load(new FxActor, name, actorTemplate, pos);
            }

            // The effect's actor at (10, 20, depth 2), linked to the given children.
            AfterFxComponent* makeFx(const std::vector<const char*>& children = {})
            {
                m_fxActor = make("fx", &m_template, Vec3d(10.0f, 20.0f, 2.0f));
                for (const char* child : children)
                    m_fxActor->GetComponent<LinkComponent>()->addChild(ObjectPath(String8(child)));
                return m_fxActor->GetComponent<AfterFxComponent>();
            }

            void send(Event& event) { m_fxActor->onEvent(&event); }
            void trigger(bool activated)
            {
                EventTrigger event;
                event.setActivated(activated);
                send(event);
            }

            Actor_Template m_template;
            Actor_Template m_plainTemplate;
            AfterFxComponent_Template* m_fxTemplate = nullptr; // owned by m_template
            FxActor* m_fxActor = nullptr;
        };
    }

    TEST_F(AfterFxTest, LoadingTakesTheTemplatesValuesBuildsZeroedInputsAndRegistersItsEvents)
    {
        m_fxTemplate->setType(AFTERFX_Type(5));
        m_fxTemplate->setFinalBlendMode(7);
        m_fxTemplate->setRenderInTarget(1);
        m_fxTemplate->setColorRTarget(Color(1.0f, 0.5f, 0.25f, 0.125f));
        m_fxTemplate->getInputs().push_back(InputDesc(StringID("speed"), InputType_Float));
        m_fxTemplate->getInputs().push_back(InputDesc(StringID("count"), InputType_U32));
        m_fxTemplate->setForcedAABB(AABB(Vec2d(-2.0f, -1.0f), Vec2d(3.0f, 1.0f)));
        AfterFxComponent* fx = makeFx();

        EXPECT_EQ(fx->getAfterFx().getType(), AFTERFX_Type(5));
        EXPECT_EQ(fx->getAfterFx().getCustomVal(), 7);
        EXPECT_EQ(fx->getRenderInTarget(), 1u);
        EXPECT_EQ(fx->getAfterFx().getRenderInTarget(), 1u);
        EXPECT_EQ(fx->getColorRTarget(), Color(1.0f, 0.5f, 0.25f, 0.125f));
        ASSERT_EQ(fx->getInputs().size(), 2u);
        EXPECT_EQ(fx->getInputs()[0].getId(), StringID("speed"));
        EXPECT_EQ(fx->getInputs()[0].getType(), InputType_Float);
        EXPECT_EQ(valueOf(fx->getInputs()[0]), 0.0f);
        EXPECT_EQ(fx->getInputs()[1].getType(), InputType_U32);
        unsigned int count = 9;
        fx->getInputs()[1].getValue(count);
        EXPECT_EQ(count, 0u);
        for (uint32_t id : {EventTrigger::GetClassCRCStatic(), EventSetFloatInput::GetClassCRCStatic(),
                            EventSetUintInput::GetClassCRCStatic(), EventResetAfterFxAlpha::GetClassCRCStatic()})
            EXPECT_TRUE(m_fxActor->isEventRegistered(id, fx));
        // The forced box, placed at the actor, joins the actor's box.
        EXPECT_LE(m_fxActor->getAABB().getMin().x(), 8.0f);
        EXPECT_LE(m_fxActor->getAABB().getMin().y(), 19.0f);
        EXPECT_GE(m_fxActor->getAABB().getMax().x(), 13.0f);
        EXPECT_GE(m_fxActor->getAABB().getMax().y(), 21.0f);
    }

    TEST_F(AfterFxTest, UpdateFillsTheRecordFromTheTemplateAndItsProceduralInputs)
    {
        // paramF: two fixed entries, slot 1 driven additively by "speed" instead; slots past the
        // template's vector keep their 1.0. Longer vectors than the record's are cut.
        m_fxTemplate->getInputs().push_back(InputDesc(StringID("speed"), InputType_Float));
        m_fxTemplate->getParamF().clear();
        m_fxTemplate->getParamF().push_back(2.0f);
        m_fxTemplate->getParamF().push_back(3.0f);
        ProceduralInputData driven;
        driven.setInput(StringID("speed"));
        driven.setOutputRange(0.0f, 10.0f);
        driven.setFlags(ProceduralInputData::kAddToBase);
        m_fxTemplate->getParamFProceduralInput().resize(2);
        m_fxTemplate->getParamFProceduralInput()[1] = driven;
        m_fxTemplate->getParamI().resize(10);
        for (uint32_t i = 0; i < 10; ++i)
            m_fxTemplate->getParamI()[i] = int32_t(i + 1);
        m_fxTemplate->getParamC().push_back(Color(1.0f, 1.0f, 1.0f, 1.0f));
        m_fxTemplate->getParamC()[0] = Color(0.5f, 0.5f, 0.5f, 0.5f);
        m_fxTemplate->getParamV()[7] = Vec3d(1.0f, 2.0f, 3.0f);

        struct Case
        {
            const char* name;
            uint32_t type;
            bool activated;
            bool updated;
        };
        const Case cases[] = {
            {"an effect", 3, true, true},
            {"no effect type", 0, true, false},
            {"switched off", 3, false, false},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            m_fxTemplate->setType(AFTERFX_Type(c.type));
            AfterFxComponent* fx = makeFx();
            fx->setActivated(c.activated);
            fx->setInput<float>(StringID("speed"), 0.5f);
            fx->Update(0.1f);
            fx->Update(0.1f);
            const AFTERFX& record = fx->getAfterFx();
            if (!c.updated)
            {
                EXPECT_EQ(record.getParamfAt(0), 1.0f);
                EXPECT_EQ(record.getParamiAt(0), 0);
                continue;
            }
            EXPECT_EQ(record.getParamfAt(0), 2.0f);
            // Each update adds 0.5 mapped to 5, times dt, to the slot's current value.
            EXPECT_FLOAT_EQ(record.getParamfAt(1), 1.0f + 0.5f + 0.5f);
            for (uint32_t i = 2; i < 8; ++i)
                EXPECT_EQ(record.getParamfAt(i), 1.0f) << i;
            EXPECT_EQ(record.getParamiCount(), 8u);
            EXPECT_EQ(record.getParamiAt(7), 8);
            EXPECT_EQ(record.getParamvAt(7), Vec3d(1.0f, 2.0f, 3.0f));
            EXPECT_EQ(record.getParamcCount(), 2u);
            EXPECT_EQ(record.getParamcAt(0), Color(0.5f, 0.5f, 0.5f, 0.5f));
            EXPECT_EQ(fx->getParamiAt(9), 10);
        }
    }

    TEST_F(AfterFxTest, TheColourTargetFollowsItsInputAndSomeTypesNeverDrawInATarget)
    {
        ProceduralInputData colour;
        colour.setInput(StringID("heat"));
        m_fxTemplate->getInputs().push_back(InputDesc(StringID("heat"), InputType_Float));
        m_fxTemplate->setColorRTargetInput(Color(1.0f, 0.0f, 0.0f, 0.0f), Color(1.0f, 1.0f, 1.0f, 1.0f), colour);
        m_fxTemplate->setRenderInTarget(1);

        struct Case
        {
            uint32_t type;
            uint32_t renderInTarget;
        };
        for (const Case& c : {Case{9, 0}, Case{16, 0}, Case{8, 1}})
        {
            SCOPED_TRACE(c.type);
            m_fxTemplate->setType(AFTERFX_Type(c.type));
            AfterFxComponent* fx = makeFx();
            EventSetFloatInput heat;
            heat.setInputName(StringID("heat"));
            heat.setInputValue(1.0f);
            send(heat);
            fx->Update(1.0f / 30.0f);
            EXPECT_EQ(fx->getColorRTarget(), Color(1.0f, 1.0f, 1.0f, 1.0f));
            EXPECT_EQ(fx->getRenderInTarget(), c.renderInTarget);
        }
    }

    TEST_F(AfterFxTest, BatchingPlacesTheRecordInDepthAndHandsTheTargetOnlyWhenDrawingIntoIt)
    {
        m_fxTemplate->setRanks(-100.0f, 50.0f);
        m_fxTemplate->setColorRTarget(Color(1.0f, 0.0f, 1.0f, 0.0f));
        struct Case
        {
            const char* name;
            uint32_t type;
            uint32_t renderInTarget;
            bool activated;
            float zStart, zRender;
            Color target;
        };
        const Color none;
        const Case cases[] = {
            {"into the target", 4, 1, true, -100.0f + 10.0f, 50.0f + 10.0f, Color(1.0f, 0.0f, 1.0f, 0.0f)},
            {"on screen", 4, 0, true, 0.0f, 60.0f, none},
            {"no effect type", 0, 1, true, 0.0f, 0.0f, none},
            {"switched off", 4, 1, false, 0.0f, 0.0f, none},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            m_fxTemplate->setType(AFTERFX_Type(c.type));
            m_fxTemplate->setRenderInTarget(c.renderInTarget);
            AfterFxComponent* fx = makeFx();
            fx->setActivated(c.activated);
            fx->batchPrimitives(ViewVector());
            EXPECT_EQ(fx->getAfterFx().getZStart(), c.zStart);
            EXPECT_EQ(fx->getAfterFx().getZRender(), c.zRender);
            EXPECT_EQ(fx->getAfterFx().getColorTarget(), c.target);
        }
    }

    TEST_F(AfterFxTest, InputEventsSetTheFirstInputOfThatNameOnly)
    {
        m_fxTemplate->getInputs().push_back(InputDesc(StringID("a"), InputType_Float));
        m_fxTemplate->getInputs().push_back(InputDesc(StringID("a"), InputType_Float));
        m_fxTemplate->getInputs().push_back(InputDesc(StringID("n"), InputType_U32));
        AfterFxComponent* fx = makeFx();

        EventSetFloatInput setA;
        setA.setInputName(StringID("a"));
        setA.setInputValue(0.75f);
        send(setA);
        EventSetUintInput setN;
        setN.setInputName(StringID("n"));
        setN.setInputValue(42u);
        send(setN);
        EventSetFloatInput unknown;
        unknown.setInputName(StringID("zz"));
        unknown.setInputValue(9.0f);
        send(unknown);

        EXPECT_EQ(valueOf(fx->getInputs()[0]), 0.75f);
        EXPECT_EQ(valueOf(fx->getInputs()[1]), 0.0f);
        unsigned int n = 0;
        fx->getInputs()[2].getValue(n);
        EXPECT_EQ(n, 42u);
    }

    TEST_F(AfterFxTest, ALinearFadeRunsWhileTriggeredAndStopsTheComponentAtItsEnd)
    {
        // Fade in over 1 s, ending at 1.5 s; "Timer" sees the time before each step.
        m_fxTemplate->setType(AFTERFX_Type(3));
        m_fxTemplate->getInputs().push_back(InputDesc(StringID("Timer"), InputType_Float));
        m_fxTemplate->setAlphaFade(AfterFxComponent_Template::AlphaMode_Linear, true, 1.0f, 1.5f, 1.0f, true);
        FxActor* child = make("child", &m_plainTemplate, Vec3d());
        AfterFxComponent* fx = makeFx({"child", "missing"});

        fx->Update(0.5f);
        EXPECT_TRUE(child->m_shown.empty()) << "no trigger yet";

        trigger(true);
        EXPECT_TRUE(fx->isFadeRunning());
        EXPECT_FALSE(fx->isPaused());
        for (int i = 0; i < 4; ++i)
            fx->Update(0.5f);
        EXPECT_EQ(child->m_shown, (std::vector<float>{0.0f, 0.5f, 1.0f}));
        EXPECT_EQ(valueOf(fx->getInputs()[0]), 1.5f);
        EXPECT_FALSE(fx->isActivated()) << "the step that crosses 1.5 s switches it off";

        // Off, nothing runs; a reset still shows the fade's start at once.
        fx->Update(0.5f);
        EXPECT_EQ(child->m_shown.size(), 3u);
        EventResetAfterFxAlpha reset;
        send(reset);
        EXPECT_EQ(fx->getFadeElapsed(), 0.0f);
        EXPECT_EQ(child->m_shown.back(), 0.0f);

        // Back on, a released trigger stops the fade where it was.
        fx->setActivated(true);
        fx->Update(0.5f);
        trigger(false);
        EXPECT_FALSE(fx->isFadeRunning());
        EXPECT_TRUE(fx->isPaused());
        const uint64_t shown = child->m_shown.size();
        fx->Update(0.5f);
        EXPECT_EQ(child->m_shown.size(), shown);
        EXPECT_EQ(fx->getFadeElapsed(), 0.5f);
    }

    TEST_F(AfterFxTest, FadeTimesOfZeroGiveAStepNotAnInvalidAlpha)
    {
        m_fxTemplate->setAlphaFade(AfterFxComponent_Template::AlphaMode_Linear, false, 0.0f, 5.0f, 1.0f, false);
        FxActor* child = make("child", &m_plainTemplate, Vec3d());
        AfterFxComponent* fx = makeFx({"child"});
        trigger(true);
        fx->Update(0.1f);
        EXPECT_EQ(child->m_shown, (std::vector<float>{0.0f}));
    }

    TEST_F(AfterFxTest, ARadialFadeSpreadsFromTheActorAtItsSpeed)
    {
        // From (10, 20) at 2 units/s, each object fading out over 1 s: near at distance 2
        // starts at 1 s, far at distance 6 at 3 s.
        m_fxTemplate->setAlphaFade(AfterFxComponent_Template::AlphaMode_Radial, false, 1.0f, 10.0f, 2.0f, false);
        FxActor* nearActor = make("near", &m_plainTemplate, Vec3d(12.0f, 20.0f, 0.0f));
        FxActor* farActor = make("far", &m_plainTemplate, Vec3d(10.0f, 26.0f, 0.0f));
        auto* nearGraphic = new GraphicComponent;
        auto* farGraphic = new GraphicComponent;
        nearActor->addComponent(nearGraphic);
        farActor->addComponent(farGraphic);
        AfterFxComponent* fx = makeFx({"near", "far"});
        trigger(true);

        struct Step
        {
            float nearAlpha, farAlpha; // after an update that starts at elapsed 0, 0.5, 1.0 ...
        };
        const Step steps[] = {{1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, 1.0f},
                              {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 0.5f}, {0.0f, 0.0f}};
        for (const Step& step : steps)
        {
            SCOPED_TRACE(fx->getFadeElapsed());
            fx->Update(0.5f);
            EXPECT_FLOAT_EQ(nearGraphic->getAlpha(), step.nearAlpha);
            EXPECT_FLOAT_EQ(farGraphic->getAlpha(), step.farAlpha);
        }
    }

    TEST_F(AfterFxTest, TemplateAndInstanceAreCreatedFromDataByClassId)
    {
        using TYG::Test::readBinary;
        using TYG::Test::writeBinary;
        m_gameInterface.registerGraphicComponentClasses();
        m_gameInterface.registerGraphicComponentTemplateClasses();
        m_gameInterface.registerComponentTemplateObjects();
        m_gameInterface.registerActorComponentObjects();

        m_fxTemplate->setType(AFTERFX_Type(13));
        m_fxTemplate->setFinalBlendMode(21);
        m_fxTemplate->setRanks(-5.0f, 6.0f);
        m_fxTemplate->setRenderInTarget(1);
        m_fxTemplate->setColorRTarget(Color(0.5f, 0.25f, 0.125f, 1.0f));
        m_fxTemplate->getParamF().resize(3);
        m_fxTemplate->getParamI()[2] = -7;
        m_fxTemplate->getParamV()[1] = Vec3d(1.0f, 2.0f, 3.0f);
        m_fxTemplate->getParamC()[1] = Color(1.0f, 0.0f, 1.0f, 0.0f);
        m_fxTemplate->getInputs().push_back(InputDesc(StringID("n"), InputType_U32));
        ProceduralInputData driven;
        driven.setInput(StringID("n"));
        driven.setInputRange(2.0f, 4.0f);
        driven.setFlags(ProceduralInputData::kWrapAround | ProceduralInputData::kUseSine);
        m_fxTemplate->getParamFProceduralInput().push_back(driven);
        m_fxTemplate->setColorRTargetInput(Color(1.0f, 0.1f, 0.2f, 0.3f), Color(1.0f, 0.4f, 0.5f, 0.6f), driven);
        m_fxTemplate->setTextureFile(Path("world/textures/fx.tga"));
        m_fxTemplate->setAlphaFade(AfterFxComponent_Template::AlphaMode_Radial, true, 2.0f, 9.0f, 3.0f, true);
        m_fxTemplate->setForcedAABB(AABB(Vec2d(-1.0f, -2.0f), Vec2d(3.0f, 4.0f)));

        const std::vector<unsigned char> bytes = writeBinary(m_template, CSerializerObject::kFlagSave);
        Actor_Template readTemplate;
        ASSERT_TRUE(readBinary(bytes, readTemplate, CSerializerObject::kFlagLoad));
        ASSERT_EQ(readTemplate.getComponents().size(), 2u);
        ASSERT_TRUE(readTemplate.getComponents()[1]->IsClassCRC(AfterFxComponent_Template::GetClassCRCStatic()));
        const auto& t = *static_cast<const AfterFxComponent_Template*>(readTemplate.getComponents()[1]);
        EXPECT_EQ(t.getType(), AFTERFX_Type(13));
        EXPECT_EQ(t.getFinalBlendMode(), 21);
        EXPECT_EQ(t.getStartRank(), -5.0f);
        EXPECT_EQ(t.getRenderRank(), 6.0f);
        EXPECT_EQ(t.getRenderInTarget(), 1u);
        EXPECT_EQ(t.getColorRTarget(), Color(0.5f, 0.25f, 0.125f, 1.0f));
        EXPECT_EQ(t.getParamF().size(), 3u);
        EXPECT_EQ(t.getParamI()[2], -7);
        EXPECT_EQ(t.getParamV()[1], Vec3d(1.0f, 2.0f, 3.0f));
        EXPECT_EQ(t.getParamC()[1], Color(1.0f, 0.0f, 1.0f, 0.0f));
        ASSERT_EQ(t.getInputs().size(), 1u);
        EXPECT_EQ(t.getInputs()[0].getType(), InputType_U32);
        ASSERT_EQ(t.getParamFProceduralInput().size(), 1u);
        EXPECT_EQ(t.getParamFProceduralInput()[0].getFlags(),
                  ProceduralInputData::kWrapAround | ProceduralInputData::kUseSine);
        EXPECT_EQ(t.getColorRTargetInputData().getInput(), StringID("n"));
        EXPECT_EQ(t.getColorRTargetMax(), Color(1.0f, 0.4f, 0.5f, 0.6f));
        EXPECT_EQ(t.getTextureFile(), Path("world/textures/fx.tga"));
        EXPECT_EQ(t.getAlphaMode(), AfterFxComponent_Template::AlphaMode_Radial);
        EXPECT_TRUE(t.getAlphaFadeIn());
        EXPECT_EQ(t.getAlphaFadeTime(), 2.0f);
        EXPECT_EQ(t.getAlphaFadeTotalDuration(), 9.0f);
        EXPECT_EQ(t.getAlphaRadialProgressionSpeed(), 3.0f);
        EXPECT_EQ(t.getForcedAABB().getMax(), Vec2d(3.0f, 4.0f));
        EXPECT_TRUE(t.getDeactivateAfterFade());
        EXPECT_EQ(writeBinary(readTemplate, CSerializerObject::kFlagSave), bytes);

        // The instance stores nothing of its own, but is made by its class id.
        makeFx();
        const std::vector<unsigned char> actorBytes = writeBinary(*m_fxActor, CSerializerObject::kFlagSave);
        FxActor readActor;
        ASSERT_TRUE(readBinary(actorBytes, readActor, CSerializerObject::kFlagLoad));
        ASSERT_EQ(readActor.GetAllComponents().size(), 2u);
        EXPECT_TRUE(readActor.GetAllComponents()[1]->IsClassCRC(AfterFxComponent::GetClassCRCStatic()));
    }
}
