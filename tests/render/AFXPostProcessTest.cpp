#include "render/AFXPostProcess.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace TYG::test::afx_post_process_test
{
    namespace
    {
        // One field of the record and its value after reset.
        struct Field
        {
            std::string name;
            std::variant<bool*, float*, uint32_t*> slot;
            double reset;
        };

        // Every field the record's reset restores, in declaration order.
        std::vector<Field> resetTable(AFXPostProcess& p)
        {
            std::vector<Field> t;
            const auto block = [&t](const char* name, bool& use, float& fade) {
                t.push_back({std::string(name) + ".use", &use, 0});
                t.push_back({std::string(name) + ".fade", &fade, 0});
            };
            const auto color = [&t](const char* name, Color& c) {
                for (auto [channel, value] : {std::pair{"r", &c.r}, {"g", &c.g}, {"b", &c.b}, {"a", &c.a}})
                    t.push_back({std::string(name) + "." + channel, value, 1});
            };
            const auto point = [&t](const char* name, Vec2d& v, float x, float y) {
                t.push_back({std::string(name) + ".x", &v.x(), x});
                t.push_back({std::string(name) + ".y", &v.y(), y});
            };

            block("blur", p.m_blur.m_use, p.m_blur.m_fade);
            t.push_back({"blur.pixelSize", &p.m_blur.m_pixelSize, 8});
            t.push_back({"blur.passCount", &p.m_blur.m_passCount, 1});

            block("glow", p.m_glow.m_use, p.m_glow.m_fade);
            t.push_back({"glow.factor", &p.m_glow.m_factor, 1});
            t.push_back({"glow.pixelSize", &p.m_glow.m_pixelSize, 8});
            t.push_back({"glow.passCount", &p.m_glow.m_passCount, 1});
            t.push_back({"glow.useToneMap", &p.m_glow.m_useToneMap, 0});
            t.push_back({"glow.toneMapBias", &p.m_glow.m_toneMapBias, 0});
            t.push_back({"glow.toneMapScale", &p.m_glow.m_toneMapScale, 1});

            block("colorSetting", p.m_colorSetting.m_use, p.m_colorSetting.m_fade);
            t.push_back({"colorSetting.saturation", &p.m_colorSetting.m_saturation, 1});
            t.push_back({"colorSetting.brightness", &p.m_colorSetting.m_brightness, 0});
            t.push_back({"colorSetting.contrast", &p.m_colorSetting.m_contrast, 1});
            t.push_back({"colorSetting.contrastOffset", &p.m_colorSetting.m_contrastOffset, 0});
            color("colorSetting.color", p.m_colorSetting.m_color);

            block("refraction", p.m_refraction.m_use, p.m_refraction.m_fade);

            block("tile", p.m_tile.m_use, p.m_tile.m_fade);
            t.push_back({"tile.tileCount", &p.m_tile.m_tileCount, 2});

            block("mosaic", p.m_mosaic.m_use, p.m_mosaic.m_fade);
            t.push_back({"mosaic.pixelSize", &p.m_mosaic.m_pixelSize, 2});

            block("negatif", p.m_negatif.m_use, p.m_negatif.m_fade);

            block("kalei", p.m_kalei.m_use, p.m_kalei.m_fade);
            t.push_back({"kalei.scale", &p.m_kalei.m_scale, 1});
            point("kalei.point0", p.m_kalei.m_point0, 0, 1);
            point("kalei.point1", p.m_kalei.m_point1, 1, 1);
            point("kalei.point2", p.m_kalei.m_point2, 1, 0);

            block("eyeFish", p.m_eyeFish.m_use, p.m_eyeFish.m_fade);
            t.push_back({"eyeFish.amount", &p.m_eyeFish.m_amount, 2});
            t.push_back({"eyeFish.scale", &p.m_eyeFish.m_scale, 1});

            block("mirror", p.m_mirror.m_use, p.m_mirror.m_fade);
            t.push_back({"mirror.offsetX", &p.m_mirror.m_offsetX, 0});
            t.push_back({"mirror.offsetY", &p.m_mirror.m_offsetY, 0});

            block("oldTV", p.m_oldTV.m_use, p.m_oldTV.m_fade);
            t.push_back({"oldTV.amount1", &p.m_oldTV.m_amount1, 0.5});
            t.push_back({"oldTV.option", &p.m_oldTV.m_option, 0});
            t.push_back({"oldTV.amount2", &p.m_oldTV.m_amount2, 0.5});
            t.push_back({"oldTV.period", &p.m_oldTV.m_period, 2});
            t.push_back({"oldTV.amount3", &p.m_oldTV.m_amount3, 0.2f});

            block("noise", p.m_noise.m_use, p.m_noise.m_fade);
            t.push_back({"noise.amount", &p.m_noise.m_amount, 0.5});
            t.push_back({"noise.scale", &p.m_noise.m_scale, 1});

            block("radial", p.m_radial.m_use, p.m_radial.m_fade);
            point("radial.center", p.m_radial.m_center, 0, 0);
            t.push_back({"radial.amount", &p.m_radial.m_amount, 10});
            t.push_back({"radial.scale", &p.m_radial.m_scale, 1});

            t.push_back({"blendWeight", &p.m_blendWeight, 0});
            return t;
        }

        double read(const Field& f)
        {
            return std::visit([](auto* slot) { return static_cast<double>(*slot); }, f.slot);
        }

        // A value no field has after reset.
        void scramble(const Field& f)
        {
            std::visit(
                [&f](auto* slot) {
                    using T = std::remove_pointer_t<decltype(slot)>;
                    if constexpr (std::is_same_v<T, bool>)
                        *slot = f.reset == 0.0;
                    else
                        *slot = static_cast<T>(f.reset + 3.0);
                },
                f.slot);
        }

        void expectReset(AFXPostProcess& p, const char* when)
        {
            for (const Field& f : resetTable(p))
                EXPECT_EQ(read(f), static_cast<double>(static_cast<float>(f.reset))) << f.name << " " << when;
        }

        Resource* fakeResource()
        {
            static int storage; // never dereferenced: the handle only carries the address
            return reinterpret_cast<Resource*>(&storage);
        }
    }

    TEST(AFXPostProcessTest, AFreshRecordHasEveryEffectOffAtItsResetValues)
    {
        AFXPostProcess p;
        expectReset(p, "after construction");
        EXPECT_EQ(p.getViewportVisibility(), 0xFFFFu);
        EXPECT_FALSE(p.m_texture1.isValid());
        EXPECT_FALSE(p.m_texture2.isValid());
        EXPECT_FALSE(p.m_oldTV.m_texture.isValid());
    }

    TEST(AFXPostProcessTest, ResetRestoresEveryBlockAndTheWeightButKeepsTheRecordsOwnHandlesAndVisibility)
    {
        AFXPostProcess p;
        for (const Field& f : resetTable(p))
        {
            scramble(f);
            ASSERT_NE(read(f), f.reset) << f.name << " must change for the test to mean anything";
        }
        p.m_oldTV.m_texture = ResourceID(fakeResource());
        p.m_texture1 = ResourceID(fakeResource());
        p.setViewportVisibility(0x3u);

        p.reset();
        expectReset(p, "after reset");
        EXPECT_FALSE(p.m_oldTV.m_texture.isValid()) << "the old-TV texture is dropped whatever it held";
        EXPECT_EQ(p.m_texture1.getResource(), fakeResource());
        EXPECT_EQ(p.getViewportVisibility(), 0x3u);
    }
}
