#include "SerializeTestBytes.h"

#include "application/Singletons.h"
#include "core/math/BaseCurveParams.h"
#include "core/math/Curve2D.h"
#include "core/math/EditableShape.h"
#include "core/math/LogisticParams.h"
#include "core/object/ObjectFactory.h"
#include "core/string/String8.h"
#include "physics/PhysShape.h"
#include "registration/GameInterface.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace TYG::test::curve_params_test
{
    namespace
    {
        using namespace TYG;
        using TYG::test::Bytes;
        using TYG::test::readBinary;
        using TYG::test::writeBinary;

        // The class curve is the identity, so getValue shows the input and output mappings alone.
        class IdentityCurve : public BaseCurveParams
        {
        public:
            float evaluate(float x) const override { return x; }
        };

        TEST(CurveParams, DefaultCurveIsZeroEverywhere)
        {
            BaseCurveParams params;
            for (float x : {-5.0f, 0.0f, 0.5f, 1.0f, 7.0f})
                EXPECT_EQ(params.getValue(x), 0.0f) << x;
        }

        TEST(CurveParams, InputAndOutputMapping)
        {
            struct Case
            {
                float x;
                bool loop;
                bool invert;
                float inScale, inOffset;
                float expected;
            };
            const Case cases[] = {
                {1.25f, true, false, 1, 0, 0.25f},  {-0.25f, true, false, 1, 0, 0.75f},
                {1.25f, false, false, 1, 0, 1.0f},  {-0.25f, false, false, 1, 0, 0.0f},
                {0.2f, false, true, 1, 0, 0.8f},    {0.2f, false, false, 2, 0.1f, 0.5f},
                {3.25f, true, false, 1, 0, 0.25f},  // several turns away
            };
            for (const Case& c : cases)
            {
                IdentityCurve params;
                params.setLoopInput(c.loop);
                params.setInvertOutput(c.invert);
                params.setInScale(c.inScale);
                params.setInOffset(c.inOffset);
                EXPECT_NEAR(params.getValue(c.x), c.expected, 1e-6f) << "x " << c.x << " loop " << c.loop;
            }

            // The output range clamps after scale and offset.
            IdentityCurve params;
            params.setOutScale(4.0f);
            params.setOutOffset(-1.0f);
            params.setOutRange(-0.5f, 2.0f);
            EXPECT_EQ(params.getValue(0.0f), -0.5f);
            EXPECT_EQ(params.getValue(0.5f), 1.0f);
            EXPECT_EQ(params.getValue(1.0f), 2.0f);
        }

        TEST(CurveParams, LogisticKnownValues)
        {
            LogisticParams params;
            // Slightly above the ideal curve: the offset data was tuned against.
            EXPECT_NEAR(params.evaluate(0.0f), 0.0000123f, 2e-7f);
            EXPECT_NEAR(params.evaluate(0.5f), 0.5000123f, 2e-7f);
            EXPECT_NEAR(params.evaluate(1.0f), 1.0000123f, 2e-7f);
            EXPECT_GT(params.evaluate(1.0f), 1.0f);
            // The output range then clamps.
            EXPECT_EQ(params.getValue(1.0f), 1.0f);
            EXPECT_EQ(params.getValue(5.0f), 1.0f);
            EXPECT_NEAR(params.getValue(0.0f), 0.0000123f, 2e-7f);

            params.setLogisticScale(0.5f);
            EXPECT_NEAR(params.evaluate(1.0f), 0.4987698f, 2e-7f); // scaled before lo is taken off

            params.setInRange(0.5f, 2.0f);
            EXPECT_EQ(params.getCurveLength(), 3.0f);
        }

        TEST(CurveParams, RttiNamesAndIds)
        {
            LogisticParams params;
            EXPECT_STREQ(params.GetObjectClassName(), "LogisticParams");
            EXPECT_EQ(params.GetObjectClassCRC(), StrToCRC("LogisticParams"));
            EXPECT_TRUE(params.IsClassCRC(BaseCurveParams::GetClassCRCStatic()));
            BaseCurveParams* made = LogisticParams::CreateNewObjectStatic();
            ASSERT_NE(made, nullptr);
            EXPECT_NEAR(made->evaluate(0.5f), 0.5000123f, 2e-7f); // the virtual curve of the subclass
            delete made;
        }

        Bytes baseFields()
        {
            // inOffset, outOffset, inScale, outScale, inMin, inMax, outMin, outMax, loopInput
            return Bytes().f32s({0.5f, -1.0f, 2.0f, 3.0f, -4.0f, 5.0f, -6.0f, 7.0f}).u32(1);
        }

        template <class T>
        void fillBase(T& params)
        {
            params.setInOffset(0.5f);
            params.setOutOffset(-1.0f);
            params.setInScale(2.0f);
            params.setOutScale(3.0f);
            params.setInRange(-4.0f, 5.0f);
            params.setOutRange(-6.0f, 7.0f);
            params.setLoopInput(true);
            params.setInvertOutput(true);
        }

        TEST(CurveParams, SerializedFormsStoreBaseFieldsOnly)
        {
            BaseCurveParams base;
            fillBase(base);
            const std::vector<unsigned char> body = writeBinary(base, 0x40);
            ASSERT_EQ(body, baseFields().b);

            LogisticParams logistic;
            fillBase(logistic);
            logistic.setLogisticScale(9.0f);
            EXPECT_EQ(writeBinary(logistic, 0x40), body); // the base section, nothing of its own

            LogisticParams back;
            ASSERT_TRUE(readBinary(body, back, 0x40));
            EXPECT_EQ(back.getInMax(), 5.0f);
            EXPECT_EQ(back.getOutMin(), -6.0f);
            EXPECT_TRUE(back.getLoopInput());
            EXPECT_FALSE(back.getInvertOutput()); // not stored
            EXPECT_EQ(back.getLogisticScale(), 1.0f);

            // Truncated: the load fails.
            const std::vector<unsigned char> full = baseFields().b;
            EXPECT_FALSE(readBinary(std::vector<unsigned char>(full.begin(), full.end() - 2), back, 0x40));
        }

        TEST(CurveParams, PolymorphicFieldByClassId)
        {
            ObjectFactory factory(String8("curveParamsTestFactory"));
            factory.RegisterObject<BaseCurveParams>(BaseCurveParams::GetClassCRCStatic());
            factory.RegisterObject<LogisticParams>(LogisticParams::GetClassCRCStatic());

            struct Holder
            {
                const ObjectFactory* factory = nullptr;
                BaseCurveParams* params = nullptr;
                ~Holder() { delete params; }
                void Serialize(CSerializerObject* s, uint32_t flags) { s->SerializeObject(nullptr, params, factory, flags); }
            };
            Holder out;
            out.factory = &factory;
            out.params = new LogisticParams;
            fillBase(*out.params);
            const std::vector<unsigned char> body = writeBinary(out, 0x40);
            Bytes expected;
            expected.u32(StrToCRC("LogisticParams"));
            const std::vector<unsigned char> fields = baseFields().b;
            expected.b.insert(expected.b.end(), fields.begin(), fields.end());
            ASSERT_EQ(body, expected.b);

            Holder in;
            in.factory = &factory;
            ASSERT_TRUE(readBinary(body, in, 0x40));
            ASSERT_NE(in.params, nullptr);
            EXPECT_EQ(in.params->GetObjectClassCRC(), LogisticParams::GetClassCRCStatic());
            EXPECT_EQ(in.params->getInScale(), 2.0f);
        }

        Curve2DControlPoint point(float x, float y, float in, float out)
        {
            Curve2DControlPoint p;
            p.x = x;
            p.y = y;
            p.inTangent = in;
            p.outTangent = out;
            return p;
        }

        TEST(Curve2D, HermiteValues)
        {
            Curve2D step;
            step.addPoint(point(0, 0, 0, 0));
            step.addPoint(point(1, 1, 0, 0));
            struct Case
            {
                float t;
                float expected;
            };
            const Case cases[] = {{0.5f, 0.5f}, {0.25f, 0.15625f}, {0.0f, 0.0f}, {1.0f, 1.0f}, {1.5f, 1.0f}, {-1.0f, 0.0f}};
            for (const Case& c : cases)
                EXPECT_NEAR(step.getValue(c.t), c.expected, 1e-6f) << c.t;

            Curve2D line; // tangents 1: y = t
            line.addPoint(point(0, 0, 1, 1));
            line.addPoint(point(1, 1, 1, 1));
            EXPECT_NEAR(line.getValue(0.3f), 0.3f, 1e-6f);

            Curve2D single;
            single.addPoint(point(0.5f, 3, 0, 0));
            EXPECT_EQ(single.getValue(0.5f), 0.0f);
            EXPECT_EQ(Curve2D().getValue(0.5f), 0.0f);

            // Two points at the same x: that segment is skipped, not divided by zero.
            Curve2D twin;
            twin.addPoint(point(0, 0, 0, 0));
            twin.addPoint(point(0, 3, 0, 0));
            twin.addPoint(point(1, 3, 0, 0));
            EXPECT_EQ(twin.getValue(0.0f), 3.0f);
            EXPECT_EQ(twin.getValue(0.5f), 3.0f);
        }

        TEST(Curve2D, MissingOutTangentTakesInTangentOnTemplateLoad)
        {
            Curve2D curve;
            curve.addPoint(point(0, 0, 1, FLT_MAX));
            curve.addPoint(point(1, 1, 1, FLT_MAX));
            const std::vector<unsigned char> body = writeBinary(curve, 0x80);
            ASSERT_EQ(body, Bytes().u32(2).f32s({0, 0, 1, FLT_MAX, 1, 1, 1, FLT_MAX}).b);

            Curve2D loaded;
            ASSERT_TRUE(readBinary(body, loaded, 0x40));
            ASSERT_EQ(loaded.getPoints().size(), 2u);
            EXPECT_EQ(loaded.getPoints()[0].outTangent, 1.0f);
            EXPECT_NEAR(loaded.getValue(0.25f), 0.25f, 1e-6f);

            Curve2D raw; // other passes keep the marker
            ASSERT_TRUE(readBinary(body, raw, 0x80));
            EXPECT_EQ(raw.getPoints()[0].outTangent, FLT_MAX);
        }

        class TestShapeCircle : public PhysShape
        {
            TYG_DECLARE_OBJECT_CHILD_RTTI(TestShapeCircle, PhysShape)
            float radius = 0.0f;
            bool isValid() const override { return radius > 0.0f; }
            void SerializeImpl(CSerializerObject* s, uint32_t) override { s->serializeF32(nullptr, radius); }
        };

        // A record, and a game interface whose shapes factory knows the test circle.
        class EditableShapeTest : public ::testing::Test
        {
        protected:
            void SetUp() override
            {
                if (Singletons::get() != &m_singletons)
                    GTEST_SKIP() << "another Singletons record exists";
                m_gameInterface.getShapesFactory()->RegisterObject<TestShapeCircle>(TestShapeCircle::GetClassCRCStatic());
                m_singletons.setGameInterface(&m_gameInterface);
            }
            void TearDown() override { m_singletons.setGameInterface(nullptr); }

            Singletons m_singletons;
            GameInterface m_gameInterface;
        };

        TEST_F(EditableShapeTest, ReadsShapeByClassIdThroughShapesFactory)
        {
            EXPECT_EQ(m_gameInterface.getShapesFactory()->getName(), String8("shapes"));

            EditableShape shape;
            auto* circle = new TestShapeCircle;
            circle->radius = 2.5f;
            shape.setShape(circle);
            const std::vector<unsigned char> body = writeBinary(shape, 0x40);
            ASSERT_EQ(body, Bytes().u32(StrToCRC("TestShapeCircle")).f32(2.5f).b);
            EXPECT_TRUE(writeBinary(shape, 0x0C).empty()); // outside the mask 0xC3

            EditableShape back;
            ASSERT_TRUE(readBinary(body, back, 0x40));
            ASSERT_NE(back.getShape(), nullptr);
            ASSERT_TRUE(back.getShape()->IsClassCRC(TestShapeCircle::GetClassCRCStatic()));
            EXPECT_EQ(static_cast<TestShapeCircle*>(back.getShape())->radius, 2.5f);

            // The null id deletes the held shape.
            ASSERT_TRUE(readBinary(Bytes().u32(0xFFFFFFFFu).b, back, 0x40));
            EXPECT_EQ(back.getShape(), nullptr);
        }

        TEST_F(EditableShapeTest, UnknownClassIdFailsCleanly)
        {
            EditableShape back;
            EXPECT_FALSE(readBinary(Bytes().u32(StrToCRC("NoSuchShape")).f32(1.0f).b, back, 0x40));
            EXPECT_EQ(back.getShape(), nullptr);

            // A class of the factory that is no shape is refused as well.
            m_gameInterface.getShapesFactory()->RegisterObject<LogisticParams>(LogisticParams::GetClassCRCStatic());
            EXPECT_FALSE(readBinary(baseFields().b, back, 0x40));
            Bytes stranger;
            stranger.u32(StrToCRC("LogisticParams"));
            EXPECT_FALSE(readBinary(stranger.b, back, 0x40));
            EXPECT_EQ(back.getShape(), nullptr);
        }
    }
}
