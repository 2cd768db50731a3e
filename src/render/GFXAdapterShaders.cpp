// The core shader list: which groups the engine loads at start-up and the names it resolves in
// them once, so the draw code passes indices and masks, never strings.

#include "render/GFXAdapter.h"

#include "render/GFX_GridFluidManager.h"
#include "render/GFX_LightManager_Model0.h"
#include "render/TYG_shader.h"

#include <cstddef>

namespace TYG
{
    namespace
    {
        using Table = GFXAdapter::CoreShaderTable;

        struct EntryName
        {
            const char* name;
            uint8_t Table::*index;
        };

        struct DefineName
        {
            const char* name;
            uint64_t Table::*mask;
        };

        struct CoreFile
        {
            const char* name;
            uint8_t Table::*group;
            const EntryName* vertexEntries;
            size_t vertexEntryCount;
            const EntryName* pixelEntries;
            size_t pixelEntryCount;
            const DefineName* defines;
            size_t defineCount;
        };

        constexpr EntryName kRenderPCTVertex[] = {
            {"default_VS", &Table::m_default_VS},
            {"default_PTambiant_VS", &Table::m_default_PTambiant_VS},
            {"frize_PNC3T_VS", &Table::m_frize_PNC3T_VS},
            {"default_PCT_Patch_VS", &Table::m_default_PCT_Patch_VS},
            {"default_PCT_BezierPatch_VS", &Table::m_default_PCT_BezierPatch_VS},
            {"fluid_PCT_VS", &Table::m_fluid_PCT_VS},
            {"fluid2_PCT_VS", &Table::m_fluid2_PCT_VS},
            {"trail_PCT_VS", &Table::m_trail_PCT_VS},
            {"spline_PCT_VS", &Table::m_spline_PCT_VS},
            {"refraction_PCT_VS", &Table::m_refraction_PCT_VS},
            {"OVERLAY_PCBT_VS", &Table::m_OVERLAY_PCBT_VS},
            {"QUAD_INSTANCING_VS", &Table::m_QUAD_INSTANCING_VS},
        };
        constexpr EntryName kRenderPCTPixel[] = {
            {"default_PS", &Table::m_default_PS},
            {"debug_PS", &Table::m_debug_PS},
            {"overDraw_PS", &Table::m_overDraw_PS},
            {"refraction_PCT_PS", &Table::m_refraction_PCT_PS},
            {"fluid_PCT_PS", &Table::m_fluid_PCT_PS},
            {"RenderInTexture_PS", &Table::m_RenderInTexture_PS},
        };
        constexpr DefineName kRenderPCTDefines[] = {
            {"FOGBOX1", &Table::m_FOGBOX1},
            {"FOGBOX2", &Table::m_FOGBOX2},
            {"TEXTURE", &Table::m_TEXTURE},
            {"VERTEX_NORMAL", &Table::m_VERTEX_NORMAL},
            {"NORMAL_MAP", &Table::m_NORMAL_MAP},
            {"UV2", &Table::m_UV2},
            {"LIGHT3D", &Table::m_LIGHT3D},
            {"SKINNING", &Table::m_SKINNING},
            {"LIGHT", &Table::m_LIGHT},
            {"STATIC_FOG", &Table::m_STATIC_FOG},
            {"DEBUG", &Table::m_DEBUG},
            {"SEPARATE_ALPHA", &Table::m_SEPARATE_ALPHA},
            {"BLEND_TEXTURE", &Table::m_BLEND_TEXTURE},
            {"TEXTUREUV2", &Table::m_TEXTUREUV2},
            {"ZINJECT", &Table::m_ZINJECT},
            {"USE_BACKLIGHT", &Table::m_USE_BACKLIGHT},
            {"REFLECTION", &Table::m_REFLECTION},
            {"FLUIDGLOW", &Table::m_FLUIDGLOW},
            {"FLUIDEMBOSS", &Table::m_FLUIDEMBOSS},
            {"FLUIDVPOS", &Table::m_FLUIDVPOS},
            {"ALPHA_TEST", &Table::m_ALPHA_TEST},
            {"OUTLINE", &Table::m_OUTLINE},
            {"COLOR_MASK", &Table::m_COLOR_MASK},
            {"SATURATION", &Table::m_SATURATION},
        };

        constexpr EntryName kMovieVertex[] = {{"VS_Movie", &Table::m_VS_Movie}};
        constexpr EntryName kMoviePixel[] = {{"PS_Movie", &Table::m_PS_Movie}};
        constexpr DefineName kMovieDefines[] = {{"USE_ALPHA_TEXTURE", &Table::m_USE_ALPHA_TEXTURE}};

        constexpr EntryName kFontVertex[] = {{"VertScene", &Table::m_VertScene}};
        constexpr EntryName kFontPixel[] = {{"PixFont", &Table::m_PixFont}};
        constexpr DefineName kFontDefines[] = {
            {"OUTLINE", &Table::m_font_OUTLINE},
            {"GRADIENT", &Table::m_GRADIENT},
            {"ZINJECT", &Table::m_font_ZINJECT},
        };

        constexpr EntryName kAfterFxVertex[] = {{"blur_VS", &Table::m_blur_VS}, {"PCT1_VS", &Table::m_PCT1_VS}};
        constexpr EntryName kAfterFxPixel[] = {
            {"BigBlur_PS", &Table::m_BigBlur_PS},
            {"AddMul_PS", &Table::m_AddMul_PS},
            {"ColorOverDraw_PS", &Table::m_ColorOverDraw_PS},
            {"CopyOverDraw_PS", &Table::m_CopyOverDraw_PS},
            {"mergedEffect_PS", &Table::m_mergedEffect_PS},
            {"KaleiPass_PS", &Table::m_KaleiPass_PS},
            {"DebugPass_PS", &Table::m_DebugPass_PS},
        };
        constexpr DefineName kAfterFxDefines[] = {
            {"REFRACTION", &Table::m_REFRACTION},
            {"GLOW", &Table::m_GLOW},
            {"TONEMAP", &Table::m_TONEMAP},
            {"BLUR", &Table::m_BLUR},
            {"SATURATION", &Table::m_afterFx_SATURATION},
            {"COLOR_CORRECTION", &Table::m_COLOR_CORRECTION},
            {"TILE", &Table::m_TILE},
            {"MOSAIC", &Table::m_MOSAIC},
            {"NEGATIF", &Table::m_NEGATIF},
            {"EYEFISH", &Table::m_EYEFISH},
            {"MIRROR", &Table::m_MIRROR},
            {"OLD_TV", &Table::m_OLD_TV},
            {"NOISE", &Table::m_NOISE},
            {"BLEND_VALUE", &Table::m_BLEND_VALUE},
            {"EDGEDETECTION", &Table::m_EDGEDETECTION},
            {"GAUSS", &Table::m_GAUSS},
            {"RADIAL", &Table::m_RADIAL},
        };

        constexpr EntryName kImpostorVertex[] = {{"Impostor_VS", &Table::m_Impostor_VS}};
        constexpr EntryName kImpostorPixel[] = {{"Impostor_PS", &Table::m_Impostor_PS}};

        constexpr EntryName kMaskVertex[] = {
            {"mask_VS", &Table::m_mask_VS},
            {"mask_frize_PNC3T_VS", &Table::m_mask_frize_PNC3T_VS},
        };
        constexpr EntryName kMaskPixel[] = {{"maskedMat_PS", &Table::m_maskedMat_PS}, {"maskMat_PS", &Table::m_maskMat_PS}};
        constexpr DefineName kMaskDefines[] = {{"ALPHA_TEST", &Table::m_mask_ALPHA_TEST}};

        template <class T, size_t N>
        constexpr size_t countOf(const T (&)[N])
        {
            return N;
        }

        // Load order, which is also the table's order.
        constexpr CoreFile kCoreFiles[] = {
            {"renderPCT.fx", &Table::m_renderPCTGroup, kRenderPCTVertex, countOf(kRenderPCTVertex), kRenderPCTPixel,
             countOf(kRenderPCTPixel), kRenderPCTDefines, countOf(kRenderPCTDefines)},
            {"movie.fx", &Table::m_movieGroup, kMovieVertex, 1, kMoviePixel, 1, kMovieDefines, 1},
            {"font.fx", &Table::m_fontGroup, kFontVertex, 1, kFontPixel, 1, kFontDefines, countOf(kFontDefines)},
            {"AfterFx.fx", &Table::m_afterFxGroup, kAfterFxVertex, countOf(kAfterFxVertex), kAfterFxPixel,
             countOf(kAfterFxPixel), kAfterFxDefines, countOf(kAfterFxDefines)},
            {"Impostor.fx", &Table::m_impostorGroup, kImpostorVertex, 1, kImpostorPixel, 1, nullptr, 0},
            {"MaskMaterials.fx", &Table::m_maskMaterialsGroup, kMaskVertex, countOf(kMaskVertex), kMaskPixel,
             countOf(kMaskPixel), kMaskDefines, 1},
        };
        constexpr size_t kCoreFileCount = countOf(kCoreFiles);

        // Variants no draw of this platform asks for: switched off so a request with them falls
        // back to the variant without.
        constexpr const char* kRenderPCTDisabledFirst[] = {"FOGBOX1", "FOGBOX2"};
        constexpr const char* kRenderPCTDisabledThen[] = {"USE_BACKLIGHT", "LIGHT3D", "REFLECTION", "NORMAL_MAP",
                                                         "VERTEX_NORMAL"};
        constexpr const char* kAfterFxDisabled[] = {"TONEMAP", "REFRACTION", "TILE", "MOSAIC", "NEGATIF",
                                                   "EYEFISH", "MIRROR", "OLD_TV", "EDGEDETECTION", "NOISE"};

        // A name the group lacks resolves to all ones, which would switch every define off:
        // only bits of defines the group has are switched off.
        void switchOff(TYG_shader& group, uint64_t mask)
        {
            const uint32_t count = group.getDefines().size();
            const uint64_t defined = count >= 64 ? ~uint64_t(0) : (uint64_t(1) << count) - 1;
            group.disableDefine(mask & defined);
        }

        template <size_t N>
        void disableDefines(TYG_shader& group, const char* const (&names)[N])
        {
            for (const char* name : names)
            {
                const uint64_t mask = group.findDefine(name);
                if (mask != TYG_shader::kInvalidDefine)
                    switchOff(group, mask);
            }
        }
    }

    // Devices without font or fluid shaders draw nothing.
    void GFXAdapter::setShaderForFont(bool, bool, const GFX_Vector4&, const Color&) {}
    void GFXAdapter::drawFluid(PrimitiveContext&, const BaseSacVector<FluidToDraw>&, uint32_t) {}

    bool GFXAdapter::loadCoreShaderGroups()
    {
        bool isLoaded = true;
        for (const CoreFile& file : kCoreFiles)
            isLoaded = m_shaderManager.loadShaderGroup(String8(file.name)) && isLoaded;
        if (m_gridFluidManager != nullptr)
            isLoaded = m_gridFluidManager->loadShader() && isLoaded;
        return isLoaded;
    }

    void GFXAdapter::resolveCoreShaderIndices()
    {
        CoreShaderTable& table = m_coreShaderTable;
        for (const CoreFile& file : kCoreFiles)
        {
            const uint8_t index = m_shaderManager.findShaderGroup(file.name);
            table.*file.group = index;
            TYG_shader* group = m_shaderManager.getShaderGroup(index);
            if (group == nullptr)
                continue;
            for (size_t i = 0; i < file.vertexEntryCount; ++i)
                table.*file.vertexEntries[i].index = group->findEntry(file.vertexEntries[i].name, TYG_shader::ShaderType_Vertex);
            for (size_t i = 0; i < file.pixelEntryCount; ++i)
                table.*file.pixelEntries[i].index = group->findEntry(file.pixelEntries[i].name, TYG_shader::ShaderType_Pixel);
            for (size_t i = 0; i < file.defineCount; ++i)
                table.*file.defines[i].mask = group->findDefine(file.defines[i].name);
        }

        if (TYG_shader* renderPCT = m_shaderManager.getShaderGroup(table.m_renderPCTGroup))
        {
            disableDefines(*renderPCT, kRenderPCTDisabledFirst);
            if (!isUsingLighting())
                disableDefines(*renderPCT, {"LIGHT"});
            disableDefines(*renderPCT, kRenderPCTDisabledThen);
            // The model's mask is built from the table, where a lighting define the group lacks
            // is all ones: only the lighting defines the group has are taken from it.
            uint64_t lightingBits = 0;
            for (uint64_t mask : {table.m_LIGHT, table.m_LIGHT3D, table.m_USE_BACKLIGHT, table.m_NORMAL_MAP})
            {
                if (mask != TYG_shader::kInvalidDefine)
                    lightingBits |= mask;
            }
            if (m_lightManager != nullptr)
                switchOff(*renderPCT, m_lightManager->getUnusedShaderDefines() & lightingBits);
        }
        if (TYG_shader* afterFx = m_shaderManager.getShaderGroup(table.m_afterFxGroup))
            disableDefines(*afterFx, kAfterFxDisabled);
    }

    void GFXAdapter::releaseCoreShaderGroups()
    {
        if (m_gridFluidManager != nullptr)
            m_gridFluidManager->releaseShader();
        for (size_t i = kCoreFileCount; i-- > 0;)
        {
            const uint8_t index = m_shaderManager.findShaderGroup(kCoreFiles[i].name);
            m_shaderManager.unloadShaderGroup(m_shaderManager.getShaderGroup(index));
        }
        m_shaderManager.unloadAll();
    }
}
