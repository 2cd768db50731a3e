// Named inputs and the procedural mapping of one input to a value.

#include "animation/blendtree/Input.h"
#include "animation/blendtree/ProceduralInputData.h"
#include "core/math/Spline.h"
#include "core/serialize/CSerializerObject.h"
#include "BinaryStream.h"

#include <gtest/gtest.h>

#include <cmath>

namespace TYG::test::ProceduralInputDataTest
{
    namespace
    {
        ProceduralInputData::InputList oneInput(float value)
        {
            ProceduralInputData::InputList inputs;
            inputs.resize(2);
            inputs[0].setId(StringID("other"));
            inputs[1].setId(StringID("in"));
            inputs[1].setType(InputType_Float);
            inputs[1].setValue(value);
            return inputs;
        }
    }

    TEST(ProceduralInputData, MapsItsInputThroughRangesFlagsAndBase)
    {
        using P = ProceduralInputData;
        struct Case
        {
            const char* name;
            float input, inMin, inMax;
            uint8_t flags;
            float base, scale, expected;
        };
        const float halfPi = 1.5707964f;
        const Case cases[] = {
            {"defaults clamp", 1.5f, 0.0f, 1.0f, 0, 0.0f, 0.0f, 1.0f},
            {"below the range", -0.5f, 0.0f, 1.0f, 0, 0.0f, 0.0f, 0.0f},
            {"empty range gives its bound", 7.0f, 0.5f, 0.5f, 0, 0.0f, 0.0f, 0.5f},
            {"wrapped", 5.0f, 0.0f, 2.0f, P::kWrapAround, 0.0f, 0.0f, 0.5f},
            {"range end is not wrapped", 2.0f, 0.0f, 2.0f, P::kWrapAround, 0.0f, 0.0f, 1.0f},
            {"no wrap below", -1.0f, 0.0f, 2.0f, P::kWrapAround, 0.0f, 0.0f, 0.0f},
            {"inverted", 0.25f, 1.0f, 0.0f, 0, 0.0f, 0.0f, 0.75f},
            {"absolute", -0.25f, 0.0f, 1.0f, P::kUseAbsolute, 0.0f, 0.0f, 0.25f},
            {"sine", halfPi, 0.0f, 0.0f, P::kUseSine, 0.0f, 0.0f, 1.0f},
            {"sine of 0 is mid-range", 0.0f, 0.0f, 0.0f, P::kUseSine, 0.0f, 0.0f, 0.5f},
            {"absolute sine", -halfPi, 0.0f, 0.0f, P::kUseSine | P::kUseAbsolute, 0.0f, 0.0f, 1.0f},
            {"added to base", 0.5f, 0.0f, 1.0f, P::kAddToBase, 2.0f, 3.0f, 3.5f},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            ProceduralInputData data;
            data.setInput(StringID("in"));
            data.setInputRange(c.inMin, c.inMax);
            data.setFlags(c.flags);
            EXPECT_NEAR(data.getValue(oneInput(c.input), c.base, c.scale), c.expected, 1e-6f);
        }
    }

    TEST(ProceduralInputData, AMissingInputCountsAsZeroAndTheCacheNeverReadsPastTheList)
    {
        ProceduralInputData data;
        data.setInput(StringID("in"));
        data.setOutputRange(2.0f, 4.0f);
        EXPECT_FALSE(ProceduralInputData().isValid());
        EXPECT_EQ(data.getValue(ProceduralInputData::InputList(), 0.0f, 1.0f), 2.0f);
        EXPECT_EQ(data.getValue(oneInput(0.5f), 0.0f, 1.0f), 3.0f) << "looked for again";
        // Cached at position 1; a shorter list must not be read there.
        ProceduralInputData::InputList shorter;
        shorter.resize(1);
        EXPECT_EQ(data.getValue(shorter, 0.0f, 1.0f), 2.0f);
    }

    TEST(ProceduralInputData, TheCurveIsOwnedCopiedAndKeptOnlyWhenItHasPoints)
    {
        Spline curve;
        Spline::SplinePoint point;
        point.position = Vec3d(0.25f, 0.0f, 0.0f);
        curve.addSplinePoint(point, true);
        ProceduralInputData source;
        source.setInput(StringID("in"));
        source.setFlags(ProceduralInputData::kUseSine);
        source.setSpline(curve);

        const std::vector<unsigned char> bytes = TYG::Test::writeBinary(source, CSerializerObject::kFlagSave);
        ProceduralInputData read;
        ASSERT_TRUE(TYG::Test::readBinary(bytes, read, CSerializerObject::kFlagLoad));
        ASSERT_NE(read.getSpline(), nullptr);
        EXPECT_NE(read.getSpline(), source.getSpline());
        EXPECT_EQ(read.getFlags(), ProceduralInputData::kUseSine);
        EXPECT_EQ(read.getValue(oneInput(0.0f), 0.0f, 0.0f), 0.25f) << "the curve's answer";

        ProceduralInputData copy(read);
        EXPECT_NE(copy.getSpline(), read.getSpline());
        copy = ProceduralInputData();
        EXPECT_EQ(copy.getSpline(), nullptr);
        // Written without a curve: an empty one, which reads back as none.
        ProceduralInputData plain;
        ASSERT_TRUE(TYG::Test::readBinary(TYG::Test::writeBinary(plain, CSerializerObject::kFlagSave), read,
                                          CSerializerObject::kFlagLoad));
        EXPECT_EQ(read.getSpline(), nullptr);
    }

    TEST(Input, SettersKeepTheTypeAndReadersAnswerOnlyInTheirOwnType)
    {
        Input input;
        input.setType(InputType_U32);
        input.setValue(true);
        unsigned int u = 0;
        input.getValue(u);
        EXPECT_EQ(u, 1u);
        float f = -3.0f;
        input.getValue(f);
        EXPECT_EQ(f, -3.0f);
        input.setType(InputType_Float);
        input.getValue(f);
        EXPECT_EQ(f, 0.0f) << "a new type zeroes the value";
    }
}
