// Fog boxes: what they hand the fog manager and how EventShow fades them; reflection planes
// handed to views; the data of all three small components.

#include "BinaryStream.h"
#include "ComponentTestEnv.h"
#include "RecordingGFXAdapter.h"
#include "core/math/AABB.h"
#include "core/serialize/CSerializerObject.h"
#include "events/EventShow.h"
#include "render/FogBoxComponent.h"
#include "render/FogManager.h"
#include "render/ReflectionComponent.h"
#include "render/View.h"
#include "render/colorComputerComponent.h"
#include "world/Actor.h"
#include "world/Actor_Template.h"

#include <gtest/gtest.h>

namespace TYG::test::FogBoxComponentTest
{
    namespace
    {
        const Color kNear(0.5f, 0.1f, 0.2f, 0.3f);
        const Color kFar(0.8f, 0.4f, 0.5f, 0.6f);

        class FogBoxTest : public ComponentTest
        {
        protected:
            void SetUp() override
            {
                ComponentTest::SetUp();
                if (IsSkipped())
                    return;
                m_template.getComponents().push_back(new FogBoxComponent_Template);
            }

            // The actor at (4, 6), depth 3, scale 2, its fog box read with kNear and kFar.
            FogBoxComponent* make()
            {
                auto* read = new FogBoxComponent;
                read->setBaseColors(kNear, kFar);
                read->setAttenuation(Vec2d(0.5f, 0.25f));
                read->setDistances(2.0f, 8.0f);
                read->setParam(true, 0.75f);
                m_actor = new TemplateActor;
                m_actor->addComponent(read);
                m_actor->setLocalInitialScale(Vec2d(2.0f, 2.0f));
                load(m_actor, "fog", &m_template, Vec3d(4.0f, 6.0f, 3.0f));
                return m_actor->GetComponent<FogBoxComponent>();
            }

            void show(const EventShow& event) { m_actor->onEvent(const_cast<EventShow*>(&event)); }

            Actor_Template m_template;
            TemplateActor* m_actor = nullptr;
        };

        EventShow alphaShow(float alpha, float time)
        {
            EventShow event(alpha, time);
            event.setIsOverrideAlpha(true);
            return event;
        }

        void expectColor(const Color& actual, const Color& expected)
        {
            EXPECT_NEAR(actual.a, expected.a, 1e-5f);
            EXPECT_NEAR(actual.r, expected.r, 1e-5f);
            EXPECT_NEAR(actual.g, expected.g, 1e-5f);
            EXPECT_NEAR(actual.b, expected.b, 1e-5f);
        }
    }

    TEST_F(FogBoxTest, FilesOneFogBoxTheSizeOfItsActorWithItsCurrentColours)
    {
        TYG::Test::RecordingGFXAdapter adapter;
        FogBoxComponent* fog = make();
        ASSERT_NE(fog, nullptr);
        expectColor(fog->getNearColor(), kNear);
        expectColor(fog->getFarColor(), kFar);
        EXPECT_EQ(m_actor->getAABB().getMin(), Vec2d(3.0f, 5.0f));
        EXPECT_EQ(m_actor->getAABB().getMax(), Vec2d(5.0f, 7.0f));

        adapter.getFogManager().clearFogBoxes();
        fog->batchPrimitives(ViewVector());
        ASSERT_EQ(adapter.getFogManager().getFogBoxes().size(), 1u);
        const FogParam& filed = adapter.getFogManager().getFogBoxes()[0];
        EXPECT_EQ(filed.getBox().getMin(), Vec2d(3.0f, 5.0f));
        EXPECT_EQ(filed.getBox().getMax(), Vec2d(5.0f, 7.0f));
        EXPECT_TRUE(filed.getFlag());
        EXPECT_EQ(filed.getAttenuationSize(), Vec2d(0.5f, 0.25f));
        EXPECT_EQ(filed.getNearDistance(), 2.0f);
        EXPECT_EQ(filed.getColor1(), kNear);
        EXPECT_EQ(filed.getFarDistance(), 8.0f);
        EXPECT_EQ(filed.getColor2(), kFar);
        EXPECT_EQ(filed.getValue(), 0.75f);
    }

    TEST_F(FogBoxTest, ShowEventsFadeColourAndAlphaOverTime)
    {
        const Color red(1.0f, 1.0f, 0.0f, 0.0f);
        const Color halfRed(0.5f, 1.0f, 0.0f, 0.0f);
        struct Case
        {
            const char* name;
            bool overrideColor;
            Color color;
            float alpha, time;
            Color nearAtHalf, farAtHalf; // after half the time
            Color nearAtEnd, farAtEnd;
        };
        const Color kNearHalfAlpha(kNear.a * 0.5f, kNear.r, kNear.g, kNear.b);
        const Color kFarHalfAlpha(kFar.a * 0.5f, kFar.r, kFar.g, kFar.b);
        const Color mid = Color::Interpolate(kFar, red, 0.5f);
        const Case cases[] = {
            // The fade runs from full visibility towards 0 on the alphas taken at load.
            {"alpha only", false, Color(), 0.0f, 1.0f, kNearHalfAlpha, kFarHalfAlpha,
             Color(0.0f, kNear.r, kNear.g, kNear.b), Color(0.0f, kFar.r, kFar.g, kFar.b)},
            // Both colours run from the far colour to the override; its alpha becomes the far base.
            // A running colour transition carries its own alpha into both colours.
            {"colour at full alpha", true, red, 1.0f, 1.0f, mid, mid, red, red},
            {"colour to half red, fading out", true, halfRed, 0.0f, 1.0f,
             Color(kNear.a * 0.5f, mid.r, mid.g, mid.b), Color(0.5f * 0.5f, mid.r, mid.g, mid.b),
             Color(0.0f, 1.0f, 0.0f, 0.0f), Color(0.0f, 1.0f, 0.0f, 0.0f)},
            // An override equal to the near colour starts nothing; the far base still comes from the
            // transition target, here never set (grey, alpha 1). Alpha equal to the current one is at once.
            {"same colour, same alpha", true, kNear, 1.0f, 1.0f, kNear, Color(1.0f, kFar.r, kFar.g, kFar.b), kNear,
             Color(1.0f, kFar.r, kFar.g, kFar.b)},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            FogBoxComponent* fog = make();
            EventShow event = alphaShow(c.alpha, c.time);
            if (c.overrideColor)
                event.setOverrideColor(c.color);
            show(event);
            fog->Update(c.time * 0.5f);
            expectColor(fog->getNearColor(), c.nearAtHalf);
            expectColor(fog->getFarColor(), c.farAtHalf);
            fog->Update(c.time * 0.5f);
            expectColor(fog->getNearColor(), c.nearAtEnd);
            expectColor(fog->getFarColor(), c.farAtEnd);
            EXPECT_TRUE(m_actor->isEnabled());
        }
    }

    TEST_F(FogBoxTest, HiddenAtOnceAndShownAgainRestoresTheAlphasTakenAtLoad)
    {
        FogBoxComponent* fog = make();
        show(alphaShow(0.0f, 0.0f));
        EXPECT_EQ(fog->getNearColor().a, 0.0f);
        EXPECT_EQ(fog->getFarColor().a, 0.0f);
        show(alphaShow(1.0f, 0.0f));
        expectColor(fog->getNearColor(), kNear);
        expectColor(fog->getFarColor(), kFar);

        // An instant colour override makes both colours the override, its alpha the far base.
        EventShow recolour = alphaShow(0.5f, 0.0f);
        recolour.setOverrideColor(Color(0.8f, 0.0f, 1.0f, 0.0f));
        show(recolour);
        expectColor(fog->getFarColor(), Color(0.4f, 0.0f, 1.0f, 0.0f));
        expectColor(fog->getNearColor(), Color(kNear.a * 0.5f, 0.0f, 1.0f, 0.0f));

        fog->resetColors();
        expectColor(fog->getNearColor(), kNear);
        expectColor(fog->getFarColor(), kFar);
    }

    TEST_F(FogBoxTest, EndActionsRunOnceBothTransitionsAreOver)
    {
        struct Case
        {
            const char* name;
            bool pause, destroy;
            float time;
            bool enabledAfterFirst, destroyedAfterFirst; // after an update of half the time
            bool enabledAtEnd, destroyedAtEnd;
        };
        const Case cases[] = {
            {"pause, nothing running", true, false, 0.0f, false, false, false, false},
            {"pause after a fade", true, false, 1.0f, true, false, false, false},
            {"pause wins over destroy", true, true, 1.0f, true, false, false, false},
            {"destroy after a fade", false, true, 1.0f, true, false, false, true}, // leaving the scene disables
            {"neither", false, false, 1.0f, true, false, true, false},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            FogBoxComponent* fog = make();
            EventShow event = alphaShow(0.5f, c.time);
            event.setPauseOnEnd(c.pause);
            event.setDestroyOnEnd(c.destroy);
            show(event);
            fog->Update(c.time * 0.5f);
            EXPECT_EQ(m_actor->isEnabled(), c.enabledAfterFirst);
            EXPECT_EQ(m_actor->isDestructionRequested(), c.destroyedAfterFirst);
            fog->Update(c.time * 0.5f);
            EXPECT_EQ(m_actor->isEnabled(), c.enabledAtEnd);
            EXPECT_EQ(m_actor->isDestructionRequested(), c.destroyedAtEnd);
        }
    }

    class ReflectionTest : public ComponentTest
    {
    protected:
        void SetUp() override
        {
            ComponentTest::SetUp();
            if (IsSkipped())
                return;
            m_template.getComponents().push_back(new ReflectionComponent_Template);
        }
        void TearDown() override
        {
            View::deleteAllViews();
            View::setMainView(nullptr);
            View::setCurrentView(nullptr);
            ComponentTest::TearDown();
        }

        ReflectionComponent* make(const char* name, const Vec3d& pos)
        {
            auto* actor = new TemplateActor;
            load(actor, name, &m_template, pos);
            return actor->GetComponent<ReflectionComponent>();
        }

        Actor_Template m_template;
    };

    TEST_F(ReflectionTest, EveryViewWithACameraTakesThePlaneOfTheLastBatchedActor)
    {
        for (int i = 0; i < 3; ++i)
            m_singletons.incrementFrameCounter();
        View* withCamera = View::createView("camera", 2, true, 0, nullptr);
        withCamera->createCamera();
        View* without = View::createView("bare", 2, false, 0, nullptr);
        ViewVector views;
        views.push_back(withCamera);
        views.push_back(nullptr);
        views.push_back(without);

        ReflectionComponent* first = make("first", Vec3d(1.0f, 2.0f, 3.0f));
        ReflectionComponent* second = make("second", Vec3d(4.0f, 5.0f, 6.0f));
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(first->GetActor()->getAABB().getMax(), Vec2d(1.5f, 2.5f));
        first->batchPrimitives(views);
        second->batchPrimitives(views);

        const reflectionViewParam& plane = withCamera->getReflectionPlaneReference();
        EXPECT_EQ(plane.m_planeHeight, 5.0f);
        EXPECT_EQ(plane.m_planeDepth, 6.0f);
        EXPECT_EQ(plane.m_frameStamp, m_singletons.getFrameCounter());
        EXPECT_TRUE(withCamera->getUseReflectionPlane(m_singletons.getFrameCounter()));
        EXPECT_EQ(without->getReflectionPlaneReference().m_frameStamp, 0u);
        EXPECT_EQ(without->getReflectionPlaneReference().m_planeHeight, 0.0f);
    }

    // Read with the load flag, write with the save flag, read and write again: same bytes; the
    // fields come back and defaults stand where the data has none.
    TEST(FogReflectionColorDataTest, EveryClassRoundTripsItsBytes)
    {
        using TYG::Test::roundTrip;
        using TYG::Test::writeBinary;

        FogBoxComponent fog;
        fog.setBaseColors(kNear, kFar);
        fog.setAttenuation(Vec2d(0.5f, 0.25f));
        fog.setDistances(2.0f, 8.0f);
        fog.setParam(true, 0.75f);
        const std::vector<unsigned char> fogBytes = writeBinary(fog, CSerializerObject::kFlagSave);
        EXPECT_EQ(roundTrip<FogBoxComponent>(fogBytes), fogBytes);
        FogBoxComponent readFog;
        ASSERT_TRUE(TYG::Test::readBinary(fogBytes, readFog, CSerializerObject::kFlagLoad));
        EXPECT_EQ(readFog.getBaseNearColor(), kNear);
        EXPECT_EQ(readFog.getBaseFarColor(), kFar);
        EXPECT_EQ(readFog.getAttenuation(), Vec2d(0.5f, 0.25f));
        EXPECT_EQ(readFog.getFarDistance(), 8.0f);
        EXPECT_TRUE(readFog.getParamFlag());
        EXPECT_EQ(readFog.getParamValue(), 0.75f);
        expectColor(readFog.getNearColor(), Color(1.0f, 0.5f, 0.5f, 0.5f)); // taken from the base at load only

        colorComputerComponent colors;
        EXPECT_EQ(colors.m_colorA, Color(0.0f, 1.0f, 1.0f, 1.0f));
        colors.m_boundA = 3.0f;
        colors.m_colorB = kFar;
        colors.m_mode = 7;
        colors.m_valueA = 1.0f;
        const std::vector<unsigned char> colorBytes = writeBinary(colors, CSerializerObject::kFlagSave);
        EXPECT_EQ(roundTrip<colorComputerComponent>(colorBytes), colorBytes);
        colorComputerComponent readColors;
        ASSERT_TRUE(TYG::Test::readBinary(colorBytes, readColors, CSerializerObject::kFlagLoad));
        EXPECT_EQ(readColors.m_boundA, 3.0f);
        EXPECT_EQ(readColors.m_boundB, -10.0f);
        EXPECT_EQ(readColors.m_colorB, kFar);
        EXPECT_EQ(readColors.m_mode, 7u);
        EXPECT_EQ(readColors.m_valueA, 5.0f);

        ReflectionComponent reflection;
        const std::vector<unsigned char> reflectionBytes = writeBinary(reflection, CSerializerObject::kFlagSave);
        EXPECT_EQ(roundTrip<ReflectionComponent>(reflectionBytes), reflectionBytes);
        FogBoxComponent_Template fogTemplate;
        const std::vector<unsigned char> fogTemplateBytes = writeBinary(fogTemplate, CSerializerObject::kFlagSave);
        EXPECT_EQ(roundTrip<FogBoxComponent_Template>(fogTemplateBytes), fogTemplateBytes);
        ReflectionComponent_Template reflectionTemplate;
        const std::vector<unsigned char> reflectionTemplateBytes =
            writeBinary(reflectionTemplate, CSerializerObject::kFlagSave);
        EXPECT_EQ(roundTrip<ReflectionComponent_Template>(reflectionTemplateBytes), reflectionTemplateBytes);
        colorComputerComponent_Template colorTemplate;
        const std::vector<unsigned char> colorTemplateBytes = writeBinary(colorTemplate, CSerializerObject::kFlagSave);
        EXPECT_EQ(roundTrip<colorComputerComponent_Template>(colorTemplateBytes), colorTemplateBytes);

        // Each template makes its own component.
        ActorComponent* made[] = {fogTemplate.createComponent(), reflectionTemplate.createComponent(),
                                  colorTemplate.createComponent()};
        EXPECT_TRUE(made[0]->IsClassCRC(fogTemplate.getComponentClassCRC()));
        EXPECT_TRUE(made[1]->IsClassCRC(ReflectionComponent::GetClassCRCStatic()));
        EXPECT_TRUE(made[2]->IsClassCRC(colorComputerComponent::GetClassCRCStatic()));
        for (ActorComponent* component : made)
            delete component;
    }
}
