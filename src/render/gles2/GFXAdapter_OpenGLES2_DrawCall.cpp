#include "render/gles2/GFXAdapter_OpenGLES2.h"

#include "render/DrawCallContext.h"
#include "render/GFXAdapter_shaderManager.h"
#include "render/PrimitiveContext.h"
#include "render/RenderPassContext.h"
#include "render/TYG_Mesh.h"
#include "render/TYG_shader.h"
#include "render/GPUBuffers.h"
#include "render/WorldViewProj.h"

#include <cinttypes>
#include <cstdio>

namespace TYG
{
    namespace
    {
        constexpr GFX_BLENDMODE kBlendAlpha = 2;
        constexpr GFX_BLENDMODE kBlendAddAlpha = 7;
        constexpr uint32_t kTriangleList = 4;
        constexpr uint32_t kVertexFormatTextured = 4;
        constexpr uint32_t kMatTypeDrawMask = 11;
        constexpr uint32_t kMatTypeMaskedTexture = 12;
        constexpr uint32_t kRegMatrixOverlay = 30;

        // The state a draw outside any pass is restored to: the cache defaults the passes start from.
        const DrawCallStateCache& passCacheOf(const DrawCallContext& context)
        {
            static const DrawCallStateCache defaults;
            const PrimitiveContext* primitive = context.getPrimitiveContext();
            const RenderPassContext* pass = primitive != nullptr ? primitive->getRenderPassContext() : nullptr;
            return pass != nullptr ? pass->getStateCache() : defaults;
        }

        void copyMatrix(GFX_Vector4* registers, const simd_tyg::Matrix44& matrix)
        {
            for (int row = 0; row < 4; ++row)
            {
                const simd_tyg::Vector4& r = matrix.getRow(row);
                registers[row].set(r.x, r.y, r.z, r.w);
            }
        }
    }

    bool GFXAdapter_OpenGLES2::beginDrawCall(DrawCallContext& context)
    {
        const CoreShaderTable& core = getCoreShaderTable();
        const uint8_t group = getShaderGroup();
        const bool isDefault = group == core.m_renderPCTGroup;
        const bool isMask = group == core.m_maskMaterialsGroup;
        if (isDefault || isMask)
        {
            const GFX_BLENDMODE blend = context.getStateCache().getAlphaBlend();
            if (getGFXGlobalColor().getAlpha() == 0.0f && (blend == kBlendAlpha || blend == kBlendAddAlpha))
                return false;
        }

        if (isDefault || isMask)
        {
            // The variant reads the alpha reference the draw's states set: states first, and a
            // draw refused for its variant puts the pass's states back.
            applyDrawCallState(context.getStateCache(), passCacheOf(context), false);
            const bool hasVariant = isDefault ? commitDefaultShaderVariant(context) : commitMaskedShaderVariant(context);
            if (!hasVariant)
            {
                restoreDrawCallState(context.getStateCache(), passCacheOf(context));
                return false;
            }
            applyMaskPassColorMask();
        }
        else
        {
            if (group == core.m_fontGroup && group != 0xFF && core.m_font_ZINJECT != TYG_shader::kInvalidDefine)
            {
                uint64_t defines = getVertexShaderDefines();
                adjustZInjectShaderVariant(context, defines, core.m_font_ZINJECT);
                setVertexShaderVariants(getVertexShaderEntry(), defines);
            }
            // Shaders before states: a draw refused for its variant must leave GL as it found it.
            if (!setShadersForDrawCall(group, getVertexShaderEntry(), getVertexShaderDefines(), getPixelShaderEntry(),
                                       getPixelShaderDefines()))
                return false;
            applyDrawCallState(context.getStateCache(), passCacheOf(context), false);
        }
        setShaderMatrix();
        setVertexShaderConstantF(0, &m_vertexConstantBlock[0].x, kVertexConstantBlockSize);
        return true;
    }

    void GFXAdapter_OpenGLES2::endDrawCall(DrawCallContext& context)
    {
        restoreDrawCallState(context.getStateCache(), passCacheOf(context));
    }

    bool GFXAdapter_OpenGLES2::setShadersForDrawCall(uint8_t group, uint8_t vertexEntry, uint64_t vertexDefines,
                                                     uint8_t pixelEntry, uint64_t pixelDefines)
    {
        m_lastVertexEntry = vertexEntry;
        m_lastVertexDefines = vertexDefines;
        TYG_shader* shader = getShaderManager().getShaderGroup(group);
        void* vertex = nullptr;
        void* pixel = nullptr;
        if (shader != nullptr)
        {
            vertex = shader->getVertexShaderBinary(vertexEntry, vertexDefines);
            pixel = shader->getPixelShaderBinary(pixelEntry, pixelDefines);
        }
        setVertexShader(static_cast<GLES2VertexShader*>(vertex));
        setPixelShader(static_cast<GLES2PixelShader*>(pixel));
        if (vertex != nullptr && pixel != nullptr)
            return true;

        // A missing variant would draw with whatever program was current: refused instead. One line
        // is enough to find the data at fault; a frame repeats the draw many times.
        if (m_missingVariantDraws++ == 0)
        {
            std::fprintf(stderr,
                         "Draw refused: group %u has no %s variant (vertex entry %u defines 0x%" PRIx64
                         ", pixel entry %u defines 0x%" PRIx64 ")\n",
                         static_cast<unsigned>(group), vertex == nullptr ? "vertex" : "pixel",
                         static_cast<unsigned>(vertexEntry), vertexDefines, static_cast<unsigned>(pixelEntry),
                         pixelDefines);
        }
        return false;
    }

    void GFXAdapter_OpenGLES2::setShaderMatrix()
    {
        WorldViewProj& matrices = worldViewProj();
        copyMatrix(&m_vertexConstantBlock[0], matrices.getWorldViewProj());
        copyMatrix(&m_vertexConstantBlock[6], matrices.getWorld());
    }

    void GFXAdapter_OpenGLES2::DrawVertexBuffer(DrawCallContext& context, uint32_t type, uint32_t first, uint32_t count)
    {
        if (count == 0 || !beginDrawCallProgram(context))
            return;
        drawArrays(type, first, count);
        endDrawCall(context);
    }

    void GFXAdapter_OpenGLES2::DrawVertexBuffer(DrawCallContext& context, TYG_VertexBuffer* buffer, uint32_t first,
                                                uint32_t count)
    {
        if (buffer == nullptr || count == 0)
            return;
        setVertexBufferStreams(buffer);
        DrawVertexBuffer(context, 4, first, count);
    }

    void GFXAdapter_OpenGLES2::DrawIndexedVertexBuffer(DrawCallContext& context, uint32_t type, uint32_t count,
                                                       uint32_t firstIndex)
    {
        if (count == 0 || !beginDrawCallProgram(context))
            return;
        drawElements(type, count, firstIndex);
        endDrawCall(context);
    }

    void GFXAdapter_OpenGLES2::DrawInstancedVertexBuffer(DrawCallContext& context, uint32_t type, uint32_t count,
                                                         uint32_t firstIndex)
    {
        if (count == 0 || !beginDrawCallProgram(context))
            return;
        drawElementsInstanced(type, count, firstIndex);
        endDrawCall(context);
    }

    void GFXAdapter_OpenGLES2::drawMesh(PrimitiveContext& context, const TYG_Mesh& mesh)
    {
        setObjectMatrix(mesh.getMatrix());
        const uint8_t defaultGroup = getCoreShaderTable().m_renderPCTGroup;
        setShaderGroup(defaultGroup, 0xFF, 0xFF, 0, 0);
        TYG_VertexBuffer* buffer = mesh.getCurrentVB();
        if (buffer == nullptr)
            return;
        setVertexBufferStreams(buffer);
        uint32_t baseVertex = 0;
        const bool textured = (buffer->m_vertexFormat & kVertexFormatTextured) != 0;

        for (uint32_t i = 0; i < mesh.getNbMeshElement(); ++i)
        {
            const TYG_MeshElement& element = mesh.getMeshElement(i);
            const GFX_MATERIAL& material = mesh.getMeshElementMaterial(i);
            if (textured && !material.getTextureResID(0).isValid())
                continue;
            DrawCallContext drawCall(nullptr);
            drawCall.setPrimitiveContext(&context);
            if (!setGfxMaterial(drawCall, material))
                continue;
            const uint32_t matType = getCurMatType();
            const bool mask = matType == kMatTypeDrawMask || matType == kMatTypeMaskedTexture;
            setCurrentShaderGroup(mask ? getCoreShaderTable().m_maskMaterialsGroup : defaultGroup);
            if (mesh.hasMatrixOverlay())
                setVertexShaderConstantF(kRegMatrixOverlay, &mesh.getMatrixOverlay()->getRow(0).x, 4);

            if (m_instancing)
            {
                setIndexBuffer(element.m_indexBuffer);
                DrawInstancedVertexBuffer(drawCall, kTriangleList, element.m_count, element.m_startIndex);
            }
            else if (element.m_indexBuffer != nullptr)
            {
                if (element.m_startVertex != baseVertex)
                {
                    baseVertex = element.m_startVertex;
                    setVertexBufferStreams(buffer, baseVertex);
                }
                setIndexBuffer(element.m_indexBuffer);
                DrawIndexedVertexBuffer(drawCall, kTriangleList, element.m_count, element.m_startIndex);
            }
            else
            {
                if (baseVertex != 0)
                {
                    baseVertex = 0;
                    setVertexBufferStreams(buffer);
                }
                DrawVertexBuffer(drawCall, kTriangleList, element.m_startIndex, element.m_count);
            }
        }
    }
}
