#include "render/SubRenderParam.h"

#include "core/serialize/ArchiveMemory.h"
#include "core/serialize/CSerializerObjectBinary.h"
#include "render/SubRenderParam_ClearColor.h"
#include "render/SubRenderParam_Lighting.h"
#include "render/SubRenderParam_Mask.h"
#include "render/SubRenderParam_Misc.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace TYG::test::SubRenderParamTest
{
    namespace
    {
        std::vector<uint8_t> bytesOf(const std::function<void(CSerializerObject&)>& write)
        {
            ArchiveMemory archive(false);
            archive.reserve(16);
            CSerializerObjectBinary serializer;
            serializer.Init(&archive, false);
            write(serializer);
            return std::vector<uint8_t>(archive.getData(), archive.getData() + archive.getSize());
        }
    }

    // The cooked form: the base's enable flag first, then each part's own fields in order.
    TEST(SubRenderParamTest, PartsSerializeTheEnableFlagThenTheirFieldsInOrder)
    {
        SubRenderParam_ClearColor clear;
        clear.setEnabled(true);
        clear.m_viewClearColor = Color(0.1f, 0.2f, 0.3f, 0.4f);
        clear.m_frontLightClearColor = Color(0.5f, 0.6f, 0.7f, 0.8f);
        clear.m_backLightClearColor = Color(0.9f, 1.0f, 1.1f, 1.2f);
        EXPECT_EQ(bytesOf([&](CSerializerObject& s) { clear.SerializeImpl(&s, 0); }),
                  bytesOf([&](CSerializerObject& s) {
                      bool enable = true;
                      Color a = clear.m_viewClearColor, b = clear.m_frontLightClearColor, c = clear.m_backLightClearColor;
                      s.serializeBool(nullptr, enable);
                      s.serializeColor(nullptr, a);
                      s.serializeColor(nullptr, b);
                      s.serializeColor(nullptr, c);
                  }));

        SubRenderParam_Lighting lighting;
        lighting.m_globalColorBlend = Color(0.1f, 0.2f, 0.3f, 0.4f);
        lighting.m_globalStaticFog = Color(0.5f, 0.6f, 0.7f, 0.8f);
        lighting.m_globalFogOpacity = 0.25f;
        lighting.m_globalBrightness = 2.5f;
        EXPECT_EQ(bytesOf([&](CSerializerObject& s) { lighting.SerializeImpl(&s, 0); }),
                  bytesOf([&](CSerializerObject& s) {
                      bool enable = false;
                      Color a = lighting.m_globalColorBlend, b = lighting.m_globalStaticFog;
                      float opacity = 0.25f, brightness = 2.5f;
                      s.serializeBool(nullptr, enable);
                      s.serializeColor(nullptr, a);
                      s.serializeColor(nullptr, b);
                      s.serializeF32(nullptr, opacity);
                      s.serializeF32(nullptr, brightness);
                  }));
    }

    // A stored mode outside the enumeration must not reach the blend.
    TEST(SubRenderParamTest, MiscModeReadsBackOnlyWithinItsThreeValues)
    {
        struct Case
        {
            int32_t stored;
            uint32_t read;
        };
        const Case cases[] = {{0, 0u}, {1, 1u}, {2, 2u}, {3, 0u}, {-1, 0u}};
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.stored);
            ArchiveMemory archive(false);
            archive.reserve(16);
            CSerializerObjectBinary serializer;
            serializer.Init(&archive, false);
            bool enable = true;
            int32_t mode = c.stored;
            serializer.serializeBool(nullptr, enable);
            serializer.serializeEnumBegin(nullptr, mode);
            serializer.serializeEnumEnd();
            serializer.rewindForReading();

            SubRenderParam_Misc misc;
            misc.m_miscMode = 1;
            misc.SerializeImpl(&serializer, 0);
            EXPECT_FALSE(serializer.hasError());
            EXPECT_TRUE(misc.isEnabled());
            EXPECT_EQ(misc.m_miscMode, c.read);
        }
    }
}
