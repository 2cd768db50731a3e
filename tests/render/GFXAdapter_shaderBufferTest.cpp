#include "render/GFXAdapter_shaderBuffer.h"

#include "RecordingGFXAdapter.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace TYG::test::GFXAdapter_shaderBufferTest
{
    namespace
    {
        class ConstantAdapter : public TYG::Test::RecordingGFXAdapter
        {
        public:
            struct Upload
            {
                uint32_t reg;
                uint32_t count;
                float first;
            };
            void setVertexShaderConstantF(uint32_t reg, const float* values, uint32_t count) override
            {
                m_uploads.push_back({reg, count, values[0]});
            }
            std::vector<Upload> m_uploads;
        };
    }

    TEST(GFXAdapter_shaderBufferTest, ClearZeroesBothBuffersAndPositionsMoveOnlyTheirBuffer)
    {
        auto buffer = std::make_unique<GFXAdapter_shaderBuffer>();
        for (uint32_t i = 0; i < 2; ++i)
        {
            buffer->setCurBuffFloatPos(i, 40);
            buffer->setVector4ConstToFlush(i, 10);
        }
        buffer->clear();
        for (uint32_t i = 0; i < 2; ++i)
        {
            EXPECT_EQ(buffer->getCurBuffFloatPos(i), 0u);
            EXPECT_EQ(buffer->getNumberVector4ConstToFlush(i), 0u);
        }
        buffer->addCurBuffFloatPos(1, 3);
        EXPECT_EQ(buffer->getCurBuffFloatPos(0), 0u);
        EXPECT_EQ(buffer->getCurBuffFloatPos(1), 3u);
    }

    // Whatever writers ask, positions stay inside the arrays and an upload ends at register 255.
    TEST(GFXAdapter_shaderBufferTest, WritesStayInTheirArrayAndUploadsStopAtTheLastRegister)
    {
        auto buffer = std::make_unique<GFXAdapter_shaderBuffer>();
        buffer->setBufferFloatAt(1, 0, 7.0f);
        buffer->setBufferFloatAt(0, GFXAdapter_shaderBuffer::kFloatCount, -1.0f);
        EXPECT_EQ(buffer->getBufferFloat(1)[0], 7.0f) << "a write past buffer 0 landed in buffer 1";
        EXPECT_EQ(buffer->getBufferFloat(2), nullptr);

        buffer->setCurBuffFloatPos(0, 1000);
        EXPECT_EQ(buffer->getCurBuffFloatPos(0), 512u);
        buffer->addCurBuffFloatPos(0, 0xFFFFFFFFu);
        EXPECT_EQ(buffer->getCurBuffFloatPos(0), 512u);
        buffer->clear();

        // Four floats make one constant; a full buffer refuses the next float.
        for (uint32_t i = 0; i < 512; ++i)
        {
            ASSERT_TRUE(buffer->appendFloat(0, 1.0f));
            ASSERT_TRUE(buffer->appendFloat(1, 2.0f));
            if (i == 3)
            {
                EXPECT_EQ(buffer->getNumberVector4ConstToFlush(0), 1u);
            }
        }
        EXPECT_FALSE(buffer->appendFloat(0, 1.0f));
        EXPECT_EQ(buffer->getNumberVector4ConstToFlush(0), 128u);
        EXPECT_EQ(buffer->getNumberVector4ConstToFlush(1), 98u);
        buffer->addVector4ConstToFlush(1, 0xFFFFFFFFu);
        EXPECT_EQ(buffer->getNumberVector4ConstToFlush(1), 98u);

        ConstantAdapter adapter;
        buffer->upload(adapter);
        ASSERT_EQ(adapter.m_uploads.size(), 2u);
        EXPECT_EQ(adapter.m_uploads[0].reg, 30u);
        EXPECT_EQ(adapter.m_uploads[0].count, 128u);
        EXPECT_EQ(adapter.m_uploads[1].reg, 158u);
        EXPECT_EQ(adapter.m_uploads[1].reg + adapter.m_uploads[1].count - 1, 255u);
        EXPECT_EQ(adapter.m_uploads[1].first, 2.0f);

        // Nothing to send, nothing sent.
        buffer->clear();
        adapter.m_uploads.clear();
        buffer->upload(adapter);
        EXPECT_TRUE(adapter.m_uploads.empty());
    }
}
