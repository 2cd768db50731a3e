#include "SerializeTestBytes.h"

#include "core/math/AABB.h"
#include "core/math/Angle.h"
#include "core/math/BezierCurve.h"
#include "core/math/Color.h"
#include "core/math/Matrix44.h"
#include "core/math/Spline.h"
#include "core/math/Transform2d.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"

#include <gtest/gtest.h>

namespace TYG::test::math_serialize_test
{
    namespace
    {
        using namespace TYG;
        using TYG::test::Bytes;
        using TYG::test::readBinary;
        using TYG::test::writeBinary;

        // Every maths type that moves itself straight onto an archive, written in one stream.
        struct ArchiveValues
        {
            Vec2d v2;
            Vec3d v3;
            AABB box;
            Angle angle;
            Color color;
            simd_tyg::Matrix44 matrix;
            matrix2d rot;
            Transform2d xf;
            vector<Vec2d> points;

            void serialize(ArchiveMemory& ar)
            {
                v2.serialize(ar);
                v3.serialize(ar);
                box.serialize(ar);
                angle.serialize(ar);
                color.serialize(ar);
                matrix.serialize(ar);
                rot.serialize(ar);
                xf.serialize(ar);
                points.serialize(ar); // per element through serializeValue
            }
        };

        TEST(MathSerialize, ArchiveFormsWriteGoldenBytesAndReadBack)
        {
            ArchiveValues in;
            in.v2.set(1.0f, 2.0f);
            in.v3.set(3.0f, 4.0f, 5.0f);
            in.box = AABB(Vec2d(-1.0f, -2.0f), Vec2d(6.0f, 7.0f));
            in.angle = Angle(0.5f);
            in.color = Color(1.0f, 0.25f, 0.5f, 0.75f); // a, r, g, b
            for (int i = 0; i < 16; ++i)
                in.matrix.set(i / 4, i % 4, float(i) + 0.5f);
            in.rot.set(1.0f, 2.0f, 3.0f, 4.0f);
            in.xf = Transform2d(matrix2d(Vec2d(5.0f, 6.0f), Vec2d(7.0f, 8.0f)), Vec2d(9.0f, 10.0f));
            in.points.push_back(Vec2d(11.0f, 12.0f));

            ArchiveMemory ar(false);
            in.serialize(ar);

            Bytes expected;
            expected.f32s({1, 2, 3, 4, 5, -1, -2, 6, 7, 0.5f});
            expected.f32s({0.75f, 0.5f, 0.25f, 1.0f}); // blue, green, red, alpha
            for (int i = 0; i < 16; ++i)
                expected.f32(float(i) + 0.5f); // row by row, lanes x, y, z, w
            expected.f32s({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
            expected.u32(1).f32s({11, 12});
            ASSERT_EQ(TYG::test::archiveBytes(ar), expected.b);

            ar.rewindForReading();
            ArchiveValues out;
            out.serialize(ar);
            EXPECT_FALSE(ar.hasError());
            EXPECT_EQ(out.v2, in.v2);
            EXPECT_EQ(out.v3, in.v3);
            EXPECT_EQ(out.box, in.box);
            EXPECT_EQ(out.angle.Radians(), 0.5f);
            EXPECT_EQ(out.color, in.color);
            EXPECT_EQ(out.matrix, in.matrix);
            EXPECT_EQ(out.rot, in.rot);
            EXPECT_EQ(out.xf, in.xf);
            ASSERT_EQ(out.points.size(), 1u);
            EXPECT_EQ(out.points[0], Vec2d(11.0f, 12.0f));
        }

        TEST(MathSerialize, ArchiveFormCutShortFailsWithZeros)
        {
            const unsigned char bytes[12] = {0x3F, 0x80, 0, 0, 0x40, 0, 0, 0, 0x40, 0x40, 0, 0};
            ArchiveMemory ar(bytes, sizeof(bytes));
            AABB box(Vec2d(9.0f, 9.0f), Vec2d(9.0f, 9.0f));
            box.serialize(ar);
            EXPECT_TRUE(ar.hasError());
            EXPECT_EQ(box.getMax().y(), 0.0f);
        }

        TEST(MathSerialize, VisitorRecordsAreBareFieldsInGroups)
        {
            AABB box(Vec2d(1.0f, 2.0f), Vec2d(3.0f, 4.0f));
            EXPECT_EQ(writeBinary(box, 0), Bytes().f32s({1, 2, 3, 4}).b);

            Transform2d xf(matrix2d(Vec2d(1.0f, 2.0f), Vec2d(3.0f, 4.0f)), Vec2d(5.0f, 6.0f));
            const std::vector<unsigned char> body = writeBinary(xf, 0);
            ASSERT_EQ(body, Bytes().f32s({1, 2, 3, 4, 5, 6}).b);
            Transform2d back;
            ASSERT_TRUE(readBinary(body, back, 0));
            EXPECT_EQ(back, xf);
        }

        BezierCurve twoPointCurve()
        {
            BezierCurve curve;
            curve.addPoint(BezierCurve::Point(Vec3d(0, 0, 0), Vec3d(-1, 0, 0), Vec3d(1, 1, 0)));
            curve.addPoint(BezierCurve::Point(Vec3d(4, 0, 1), Vec3d(3, 1, 1), Vec3d(5, 0, 1)));
            return curve;
        }

        TEST(MathSerialize, BezierCurveStoresPointsOnlyUnderMaskC3)
        {
            struct Case
            {
                uint32_t flags;
                bool stored;
            };
            const Case cases[] = {{0x40, true}, {0x80, true}, {0x01, true}, {0x0C, false}, {0, false}};
            const std::vector<unsigned char> full =
                Bytes().u32(2).f32s({0, 0, 0, -1, 0, 0, 1, 1, 0}).f32s({4, 0, 1, 3, 1, 1, 5, 0, 1}).b;
            for (const Case& c : cases)
            {
                BezierCurve curve = twoPointCurve();
                curve.buildEdges(10);
                const std::vector<unsigned char> body = writeBinary(curve, c.flags);
                EXPECT_EQ(body, c.stored ? full : std::vector<unsigned char>()) << "flags " << c.flags;
            }

            BezierCurve back;
            ASSERT_TRUE(readBinary(full, back, 0x40));
            ASSERT_EQ(back.getNumPoints(), 2u);
            EXPECT_EQ(back.getPointAt(1).inHandle, Vec3d(3, 1, 1));
            EXPECT_EQ(back.getNumEdges(), 0u); // edges are the owner's to rebuild
            back.buildEdges(10);
            EXPECT_EQ(back.getNumEdges(), 1u);
        }

        TEST(MathSerialize, BezierCurveRefusesCountBeyondStream)
        {
            BezierCurve back;
            EXPECT_FALSE(readBinary(Bytes().u32(1000000).f32s({1, 2, 3}).b, back, 0x40));
            EXPECT_EQ(back.getNumPoints(), 0u);
        }

        // Screen size seen by the load's postLoad.
        uint32_t g_screenWidth = 0;
        uint32_t g_screenHeight = 0;
        void testScreenSize(uint32_t& width, uint32_t& height)
        {
            width = g_screenWidth;
            height = g_screenHeight;
        }

        // A visitor that sets property 0x04, under which loads skip the derived values.
        class NoDerivedSerializer : public CSerializerObjectBinary
        {
        public:
            NoDerivedSerializer() { m_properties |= kPropNoDerived; }
        };

        class SplineSerialize : public ::testing::Test
        {
        protected:
            void SetUp() override
            {
                g_screenWidth = 2048;
                g_screenHeight = 1024;
                Spline::setScreenSizeFunction(&testScreenSize);

                Spline::SplinePoint p;
                p.position = Vec3d(1, 2, 3);
                p.screenRatioOffset = Vec3d(10, 0, 0);
                p.time = 0.5f;
                p.inValue = Vec3d(4, 5, 6);
                p.outValue = Vec3d(7, 8, 9);
                p.interpolation = Spline::Bezier;
                m_spline.addSplinePoint(p, true);
                p.position = Vec3d(0, 0, 0);
                p.time = 2.0f;
                p.interpolation = Spline::Linear;
                m_spline.addSplinePoint(p, true);
                m_spline.setLoopMode(Spline::LoopPingPong);
                m_spline.setDuration(3.0f);
            }
            void TearDown() override { Spline::setScreenSizeFunction(nullptr); }

            Spline m_spline;
        };

        TEST_F(SplineSerialize, WritesGoldenBytes)
        {
            Bytes expected;
            expected.u32(2);
            expected.f32s({1, 2, 3, 10, 0, 0, 0.5f, 4, 5, 6, 1, 1, 1, 7, 8, 9, 1, 1, 1}).u32(4);
            expected.f32s({0, 0, 0, 10, 0, 0, 2.0f, 4, 5, 6, 1, 1, 1, 7, 8, 9, 1, 1, 1}).u32(0);
            expected.u32(2).f32(3.0f); // loop mode, duration
            // A write with 0x80 runs no postLoad: the source keeps its positions.
            EXPECT_EQ(writeBinary(m_spline, 0x80), expected.b);
            EXPECT_EQ(m_spline.getSplinePointAt(0).position, Vec3d(1, 2, 3));
        }

        TEST_F(SplineSerialize, PostLoadRunsOnlyOnTemplateLoads)
        {
            const std::vector<unsigned char> body = writeBinary(m_spline, 0x80);
            struct Case
            {
                uint32_t flags;
                uint32_t width, height;
                bool noDerived;
                bool numbered;     // postLoad ran
                float firstX;      // position x of the first point after the load
            };
            const Case cases[] = {
                {0x40, 2048, 1024, false, true, 11.0f}, // wide screen: offsets added
                {0x40, 1920, 1080, false, true, 1.0f},  // quotient 1: numbered, no offsets
                {0x40, 0, 0, false, true, 1.0f},        // no screen known
                {0x80, 2048, 1024, false, false, 1.0f},
                {0x00, 2048, 1024, false, false, 1.0f},
                {0x40, 2048, 1024, true, false, 1.0f},  // property 0x04 skips it
            };
            for (const Case& c : cases)
            {
                g_screenWidth = c.width;
                g_screenHeight = c.height;
                Spline back;
                const bool ok = c.noDerived ? readBinary<NoDerivedSerializer>(body, back, c.flags)
                                            : readBinary(body, back, c.flags);
                ASSERT_TRUE(ok) << "flags " << c.flags;
                ASSERT_EQ(back.GetNumPoints(), 2u);
                EXPECT_EQ(back.getSplinePointAt(0).position.x(), c.firstX) << "flags " << c.flags << " w " << c.width;
                EXPECT_EQ(back.getSplinePointAt(1).id, c.numbered ? 1 : -1) << "flags " << c.flags;
                EXPECT_EQ(back.getNextId(), c.numbered ? 2 : 0);
                EXPECT_EQ(back.getInterpAt(0), uint32_t(Spline::Bezier));
                EXPECT_EQ(back.getLoopMode(), uint32_t(Spline::LoopPingPong));
                EXPECT_EQ(back.getDuration(), 3.0f);
            }
        }

        TEST_F(SplineSerialize, TruncatedStreamFails)
        {
            const std::vector<unsigned char> body = writeBinary(m_spline, 0x80);
            for (size_t cut : {size_t(0), size_t(3), size_t(50), body.size() - 1})
            {
                Spline back;
                EXPECT_FALSE(readBinary(std::vector<unsigned char>(body.begin(), body.begin() + cut), back, 0x40))
                    << "cut at " << cut;
            }
        }
    }
}
