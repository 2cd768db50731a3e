#include "gameplay/CustomCameraRangeComponent.h"
#include "render/Camera.h"
#include "render/View.h"
#include "BinaryStream.h"

#include <gtest/gtest.h>

namespace TYG::test::CustomCameraRangeComponentTest
{
    // Two listed views with cameras of their own ranges and one without a camera.
    class CustomCameraRangeTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            first.setUpdateFrustumEnlargeRange(5.0f);
            first.setLoadingFrustumEnlargeRange(6.0f);
            second.setUpdateFrustumEnlargeRange(7.0f);
            second.setLoadingFrustumEnlargeRange(8.0f);
            View::addToViews(&withFirst);
            View::addToViews(&bare);
            View::addToViews(&withSecond);
        }
        void TearDown() override
        {
            View::removeFromViews(&withFirst);
            View::removeFromViews(&bare);
            View::removeFromViews(&withSecond);
        }

        static void expectRanges(const Camera& camera, float update, float loading)
        {
            EXPECT_EQ(camera.getUpdateFrustumEnlargeRange(), update);
            EXPECT_EQ(camera.getLoadingFrustumEnlargeRange(), loading);
        }

        static Camera& cameraOf(View& view)
        {
            view.createCamera();
            return *view.getCamera();
        }

        View withFirst;
        View bare;
        View withSecond;
        Camera& first = cameraOf(withFirst);
        Camera& second = cameraOf(withSecond);
    };

    TEST_F(CustomCameraRangeTest, FirstActiveSceneWinsAndTheLastCameraValuesComeBack)
    {
        CustomCameraRangeComponent a;
        a.setRanges(10.0f, 20.0f);
        CustomCameraRangeComponent b;
        b.setRanges(30.0f, 40.0f);

        a.onSceneActive();
        EXPECT_EQ(CustomCameraRangeComponent::getActive(), &a);
        expectRanges(first, 10.0f, 20.0f);
        expectRanges(second, 10.0f, 20.0f);

        // The second scene changes nothing, in either direction.
        b.onSceneActive();
        b.onSceneInactive();
        EXPECT_EQ(CustomCameraRangeComponent::getActive(), &a);
        expectRanges(first, 10.0f, 20.0f);

        // One saved pair for all cameras: the last camera's former values.
        a.onSceneInactive();
        EXPECT_EQ(CustomCameraRangeComponent::getActive(), nullptr);
        expectRanges(first, 7.0f, 8.0f);
        expectRanges(second, 7.0f, 8.0f);

        // Now the other one may apply.
        b.onSceneActive();
        EXPECT_EQ(CustomCameraRangeComponent::getActive(), &b);
        expectRanges(first, 30.0f, 40.0f);
        b.onSceneInactive();
    }

    TEST_F(CustomCameraRangeTest, DestroyingTheAppliedComponentGivesTheRangesBack)
    {
        {
            CustomCameraRangeComponent a;
            a.onSceneActive();
            expectRanges(second, 18.0f, 40.0f);
        }
        EXPECT_EQ(CustomCameraRangeComponent::getActive(), nullptr);
        expectRanges(second, 7.0f, 8.0f);
    }

    TEST(CustomCameraRangeData, RangesAreInstanceData)
    {
        CustomCameraRangeComponent source;
        source.setRanges(12.5f, 64.0f);
        const std::vector<unsigned char> bytes = TYG::Test::writeBinary(source, 0x80);
        EXPECT_EQ(TYG::Test::roundTrip<CustomCameraRangeComponent>(bytes), bytes);
        CustomCameraRangeComponent back;
        ASSERT_TRUE(TYG::Test::readBinary(bytes, back, 0x40));
        EXPECT_EQ(back.getUpdateFrustumEnlargeRange(), 12.5f);
        EXPECT_EQ(back.getLoadingFrustumEnlargeRange(), 64.0f);

        // A checkpoint pass leaves them out.
        CustomCameraRangeComponent defaults;
        EXPECT_EQ(TYG::Test::writeBinary(source, 0x08), TYG::Test::writeBinary(defaults, 0x08));
    }
}
