// The graphic component base: what it takes from its template at load, the alpha fade that
// show events drive, its other events, its visual box and its data.

#include "core/math/AABB.h"
#include "core/math/Scalar.h"
#include "core/serialize/CSerializerObject.h"
#include "events/EventEnableShadow.h"
#include "events/EventReset.h"
#include "events/EventShow.h"
#include "events/EventViewportVisibility.h"
#include "render/GraphicComponent.h"

#include "BinaryStream.h"
#include "GraphicComponentTestEnv.h"

#include <gtest/gtest.h>

#include <vector>

namespace TYG::test::GraphicComponentTest_
{
    using GraphicTest = TYG::test::GraphicComponentTest;

    TEST_F(GraphicTest, LoadingTakesTheTemplatesDivisionsLightOffsetAndShadowChoice)
    {
        struct Case
        {
            const char* what;
            uint32_t patchLevel;
            int32_t instanceLight; // -1: not set
            bool templateLight;
            bool forceLight;
            int32_t shadowMode;
            bool templateShadow;
            uint32_t hDiv, vDiv;
            int32_t light;
            bool shadow;
        };
        const Case cases[] = {
            {"template divisions", 0, -1, true, false, -1, false, 3, 5, 1, false},
            {"patch level wins", 4, -1, false, false, -1, false, 4, 4, 0, false},
            {"instance light kept", 0, 0, true, false, -1, true, 3, 5, 0, true},
            {"forced light", 0, 0, true, true, 0, true, 3, 5, 1, true},
            {"shadow mode 1 keeps it off", 0, -1, false, false, 1, true, 3, 5, 0, false},
            {"template without shadow", 0, -1, false, false, 0, false, 3, 5, 0, false},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.what);
            m_graphicTemplate->setPatchLevel(c.patchLevel);
            m_graphicTemplate->setDivisions(3, 5);
            m_graphicTemplate->setDisableLight(c.templateLight, c.forceLight);
            m_graphicTemplate->setShadow(c.templateShadow, false);
            m_graphicTemplate->setPosOffset(Vec2d(0.5f, -1.5f));
            auto* read = new GraphicComponent;
            read->setDisableLight(c.instanceLight);
            read->setShadowMode(c.shadowMode);
            read->setInitialAlpha(0.25f);
            GraphicComponent* graphic = make(read);
            ASSERT_EQ(graphic, read);

            EXPECT_EQ(graphic->getHDiv(), c.hDiv);
            EXPECT_EQ(graphic->getVDiv(), c.vDiv);
            EXPECT_EQ(graphic->getDisableLight(), c.light);
            EXPECT_EQ(graphic->isShadowEnabled(), c.shadow);
            EXPECT_EQ(graphic->useShadow(), c.shadow);
            EXPECT_FALSE(graphic->getShadowUseBase());
            EXPECT_EQ(graphic->getOffset(), Vec2d(0.5f, -1.5f));
            EXPECT_EQ(graphic->getAlpha(), 0.25f);
            for (uint32_t id : {EventViewportVisibility::GetClassCRCStatic(), EventShow::GetClassCRCStatic(),
                                EventReset::GetClassCRCStatic(), EventEnableShadow::GetClassCRCStatic()})
                EXPECT_TRUE(m_actor->isEventRegistered(id, graphic));
        }

        // A template without collision shadow makes the flat one.
        m_graphicTemplate->setShadow(true, true);
        EXPECT_TRUE(make()->getShadowUseBase());
    }

    TEST_F(GraphicTest, ShowEventsFadeTheAlphaAndEndByPausingOrDestroyingTheActor)
    {
        struct Case
        {
            const char* what;
            bool overrideAlpha, ratio;
            float target, time;
            bool pause, destroy;
            float afterEvent, halfway, atEnd; // alpha after the event, after 0.5 s, after 1.1 s
            bool disabled, destroyed;
        };
        const Case cases[] = {
            {"fade out", true, true, 0.0f, 1.0f, false, false, 1.0f, 0.5f, 0.0f, false, false},
            {"fade then pause", true, true, 0.0f, 1.0f, true, false, 1.0f, 0.5f, 0.0f, true, false},
            {"fade then destroy (which disables too)", true, true, 0.0f, 1.0f, false, true, 1.0f, 0.5f, 0.0f, true, true},
            {"pause wins over destroy", true, true, 0.0f, 1.0f, true, true, 1.0f, 0.5f, 0.0f, true, false},
            {"no alpha ratio: nothing moves", true, false, 0.0f, 1.0f, true, true, 1.0f, 1.0f, 1.0f, false, false},
            {"no override: nothing moves", false, true, 0.0f, 1.0f, true, true, 1.0f, 1.0f, 1.0f, false, false},
            {"zero time is immediate", true, true, 0.2f, 0.0f, true, true, 0.2f, 0.2f, 0.2f, false, false},
            {"negative time is immediate", true, true, 0.2f, -1.0f, true, false, 0.2f, 0.2f, 0.2f, false, false},
            {"same alpha never runs", true, true, 1.0f, 1.0f, true, true, 1.0f, 1.0f, 1.0f, false, false},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.what);
            GraphicComponent* graphic = make();
            EventShow show(c.target, c.time);
            show.setIsOverrideAlpha(c.overrideAlpha);
            show.setIsAlphaRatio(c.ratio);
            show.setPauseOnEnd(c.pause);
            show.setDestroyOnEnd(c.destroy);
            send(show);
            EXPECT_EQ(graphic->getAlpha(), c.afterEvent);
            EXPECT_EQ(graphic->getPauseOnFadeEnd(), c.pause);
            EXPECT_EQ(graphic->getDestroyOnFadeEnd(), c.destroy);
            graphic->Update(0.5f);
            EXPECT_FLOAT_EQ(graphic->getAlpha(), c.halfway);
            EXPECT_TRUE(m_actor->isEnabled());
            graphic->Update(0.6f);
            EXPECT_EQ(graphic->getAlpha(), c.atEnd);
            EXPECT_FALSE(graphic->isFading());
            EXPECT_EQ(!m_actor->isEnabled(), c.disabled);
            EXPECT_EQ(m_actor->isDestructionRequested(), c.destroyed);
            // The flags stay; a later update does nothing more.
            graphic->Update(1.0f);
            EXPECT_EQ(graphic->getAlpha(), c.atEnd);
        }
    }

    TEST_F(GraphicTest, ResetVisibilityAndShadowEventsReachTheirFields)
    {
        auto* read = new GraphicComponent;
        read->setInitialAlpha(0.75f);
        GraphicComponent* graphic = make(read);
        EventShow show(0.0f, 2.0f);
        send(show);
        graphic->Update(1.0f);
        ASSERT_TRUE(graphic->isFading());

        EventReset reset;
        send(reset);
        EXPECT_FALSE(graphic->isFading());
        EXPECT_EQ(graphic->getAlpha(), 0.75f);
        graphic->Update(1.0f);
        EXPECT_EQ(graphic->getAlpha(), 0.75f);

        EventViewportVisibility visibility(0x5u);
        send(visibility);
        EXPECT_EQ(graphic->getGfxPrimitiveParam().m_viewportVisibility, 0x5u);

        // Switching the shadow on later makes no mesh: that happens at load only.
        EventEnableShadow enable;
        enable.setEnabled(true);
        send(enable);
        EXPECT_TRUE(graphic->isShadowEnabled());
        graphic->updateShadow(Vec2d(), 0.0f, 0.0f);
        graphic->batchShadow(ViewVector());
        EXPECT_FALSE(graphic->useShadow());
        enable.setEnabled(false);
        send(enable);
        EXPECT_FALSE(graphic->isShadowEnabled());
    }

    TEST_F(GraphicTest, VisualBoxIsTheTemplatesPlacedOnTheActorOrElseTheActorsOwn)
    {
        GraphicComponent* graphic = make(nullptr, Vec2d(2.0f, 3.0f));
        m_actor->setAABB(AABB(Vec2d(7.0f, 8.0f), Vec2d(9.0f, 11.0f)));
        const AABB collapsed = graphic->computeVisualAABB();
        EXPECT_EQ(collapsed.getMin(), Vec2d(7.0f, 8.0f));
        EXPECT_EQ(collapsed.getMax(), Vec2d(9.0f, 11.0f));

        // Scaled to (2..4, -3..3), turned a quarter about the origin to (-3..3, 2..4), then moved.
        m_graphicTemplate->setVisualAABB(AABB(Vec2d(1.0f, -1.0f), Vec2d(2.0f, 1.0f)));
        m_actor->setAngle(kPi * 0.5f);
        const AABB placed = graphic->computeVisualAABB();
        EXPECT_NEAR(placed.getMin().x(), 7.0f, 1e-5f);
        EXPECT_NEAR(placed.getMin().y(), 22.0f, 1e-5f);
        EXPECT_NEAR(placed.getMax().x(), 13.0f, 1e-5f);
        EXPECT_NEAR(placed.getMax().y(), 24.0f, 1e-5f);
    }

    TEST(GraphicTemplate, SizeFactorIsClampedPowerBetweenMinAndMax)
    {
        struct Case
        {
            float min, max, exponent, x, factor;
        };
        const Case cases[] = {
            {0.0f, 1.0f, 1.0f, 0.25f, 0.25f}, {0.0f, 1.0f, 1.0f, -1.0f, 0.0f}, {0.0f, 1.0f, 1.0f, 3.0f, 1.0f},
            {0.5f, 1.0f, 2.0f, 0.5f, 0.625f}, {0.2f, 0.8f, 1.0f, 0.0f, 0.2f}, {0.0f, 4.0f, 1.0f, 0.5f, 1.0f},
        };
        GraphicComponent_Template graphicTemplate;
        for (const Case& c : cases)
        {
            graphicTemplate.setSizeFactor(c.min, c.max, c.exponent);
            EXPECT_FLOAT_EQ(graphicTemplate.computeSizeFactor(c.x), c.factor) << c.min << " " << c.exponent << " " << c.x;
        }
    }

    TEST(GraphicData, ComponentAndTemplateBytesSurviveARoundTrip)
    {
        using TYG::Test::readBinary;
        using TYG::Test::roundTrip;
        using TYG::Test::writeBinary;

        GraphicComponent graphic;
        graphic.setDisableLight(1);
        graphic.setShadowMode(1);
        graphic.setDepthOffset(0.5f);
        graphic.setInitialAlpha(0.25f);
        graphic.getGfxPrimitiveParam().m_colorFactor = Color(0.5f, 0.25f, 1.0f, 1.0f);
        graphic.getGfxPrimitiveParam().m_saturation = 0.5f;
        const std::vector<unsigned char> written = roundTrip<GraphicComponent>(writeBinary(graphic, 0x80));
        GraphicComponent read;
        ASSERT_TRUE(readBinary(written, read, 0x40));
        EXPECT_EQ(read.getDisableLight(), 1);
        EXPECT_EQ(read.getShadowMode(), 1);
        EXPECT_EQ(read.getDepthOffset(), 0.5f);
        EXPECT_EQ(read.getInitialAlpha(), 0.25f);
        EXPECT_EQ(read.getGfxPrimitiveParam(), graphic.getGfxPrimitiveParam());

        GraphicComponent_Template graphicTemplate;
        graphicTemplate.setPatchLevel(4);
        graphicTemplate.setDivisions(3, 6);
        graphicTemplate.setVisualAABB(AABB(Vec2d(-1.0f, -2.0f), Vec2d(3.0f, 4.0f)));
        graphicTemplate.setPosOffset(Vec2d(1.0f, 2.0f));
        graphicTemplate.setDepthOffset(-0.5f);
        graphicTemplate.setRotOffset(Angle(0.5f));
        graphicTemplate.setBlendMode(21);
        graphicTemplate.setMatType(12);
        graphicTemplate.setSelfIllumColor(Color(0.25f, 0.5f, 0.75f, 1.0f));
        graphicTemplate.setDisableLight(true, true);
        graphicTemplate.setShadow(true, true);
        graphicTemplate.setUseRootBone(true, StringID("root"));
        graphicTemplate.setShadowSize(Vec2d(2.5f, 0.5f));
        graphicTemplate.setShadowAttenuation(0.75f);
        graphicTemplate.setShadowDist(6.0f);
        graphicTemplate.setShadowOffsetPos(Vec3d(0.25f, 0.5f, -0.125f));
        graphicTemplate.setAngleLimit(45.0f);
        graphicTemplate.setSizeFactor(0.125f, 0.875f, 2.0f);
        const std::vector<unsigned char> templateBytes =
            roundTrip<GraphicComponent_Template>(writeBinary(graphicTemplate, 0x80));
        GraphicComponent_Template t;
        ASSERT_TRUE(readBinary(templateBytes, t, 0x40));
        EXPECT_EQ(t.getPatchLevel(), 4u);
        EXPECT_EQ(t.getVDiv(), 6u);
        EXPECT_EQ(t.getVisualAABB().getMax(), Vec2d(3.0f, 4.0f));
        EXPECT_EQ(t.getPosOffset(), Vec2d(1.0f, 2.0f));
        EXPECT_EQ(t.getDepthOffset(), -0.5f);
        EXPECT_EQ(t.getBlendMode(), 21u);
        EXPECT_EQ(t.getMatType(), 12);
        EXPECT_EQ(t.getSelfIllumColor(), Color(0.25f, 0.5f, 0.75f, 1.0f));
        EXPECT_TRUE(t.forceDisableLight());
        EXPECT_TRUE(t.getUseNoColShadow());
        EXPECT_EQ(t.getUseBoneName(), StringID("root"));
        EXPECT_EQ(t.getShadowSize(), Vec2d(2.5f, 0.5f));
        EXPECT_EQ(t.getShadowDist(), 6.0f);
        EXPECT_EQ(t.getShadowOffsetPos(), Vec3d(0.25f, 0.5f, -0.125f));
        EXPECT_EQ(t.getAngleLimit(), 45.0f);
        EXPECT_FLOAT_EQ(t.computeSizeFactor(1.0f), 0.875f);

        // A stream cut short is refused, never read past its end.
        std::vector<unsigned char> cut(templateBytes.begin(), templateBytes.begin() + templateBytes.size() / 2);
        GraphicComponent_Template partial;
        EXPECT_FALSE(readBinary(cut, partial, 0x40));
    }
}
