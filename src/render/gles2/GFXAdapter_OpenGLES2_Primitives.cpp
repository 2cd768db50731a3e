#include "render/gles2/GFXAdapter_OpenGLES2.h"

#include "core/math/Color.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "files/resource/Resource.h"
#include "render/DrawCallContext.h"
#include "render/PrimitiveContext.h"
#include "render/Quad3DPrim.h"
#include "render/QuadFrameBlendPrim.h"
#include "render/RenderPassContext.h"
#include "render/Texture.h"
#include "render/VertexFormats.h"
#include "render/View.h"

#include <cmath>

namespace TYG
{
    namespace
    {
        constexpr uint32_t kFormatPC = 3;
        constexpr uint32_t kFormatPCT = 7;
        constexpr uint32_t kTriangleList = 4;
        constexpr uint32_t kTriangleStrip = 5;
        constexpr GFX_BLENDMODE kBlendAlpha = 2;
        constexpr uint32_t kPassViewFrame = 5;

        // Translation by the position, after a rotation about X, then Y, then Z unless the rotation
        // is zero within 1e-5 on every axis.
        simd_tyg::Matrix44 quadObjectMatrix(const Vec3d& position, const Vec3d& rotation)
        {
            simd_tyg::Matrix44 matrix = simd_tyg::Matrix44::Identity();
            matrix.setRow(3, simd_tyg::Vector4(position.x(), position.y(), position.z(), 1.0f));
            constexpr float kTolerance = 1e-5f;
            if (std::fabs(rotation.x()) <= kTolerance && std::fabs(rotation.y()) <= kTolerance
                && std::fabs(rotation.z()) <= kTolerance)
                return matrix;
            simd_tyg::Matrix44 rx;
            simd_tyg::Matrix44 ry;
            simd_tyg::Matrix44 rz;
            simd_tyg::Matrix44::setRotationX(rx, rotation.x());
            simd_tyg::Matrix44::setRotationY(ry, rotation.y());
            simd_tyg::Matrix44::setRotationZ(rz, rotation.z());
            simd_tyg::Matrix44 rotated;
            simd_tyg::Matrix44::mul(rotated, rx, ry);
            simd_tyg::Matrix44::mul(rotated, rotated, rz);
            simd_tyg::Matrix44::mul(rotated, rotated, matrix);
            return rotated;
        }

        // Both vertex records of a strip: the untextured one drops the texture coordinates.
        template <uint32_t N>
        struct QuadVertices
        {
            VertexPCT textured[N];
            VertexPC plain[N];

            void set(uint32_t i, const Vec3d& position, const Vec2d& uv, uint32_t color)
            {
                textured[i].setData(position, uv, color);
                plain[i].setData(position, color);
            }
        };

        // A quad strip with a material is textured and leaves the blend to the material the caller
        // applied; without one it is untextured in its own blend mode.
        template <uint32_t N>
        void drawMaterialStrip(GFXAdapter_OpenGLES2& adapter, DrawCallContext& context, const QuadVertices<N>& strip,
                               bool hasMaterial, int32_t blendMode)
        {
            if (hasMaterial)
            {
                adapter.setVertexFormat(kFormatPCT);
                adapter.DrawPrimitive(context, kTriangleStrip, strip.textured, N);
                return;
            }
            adapter.setVertexFormat(kFormatPC);
            context.getStateCache().setAlphaBlend(static_cast<GFX_BLENDMODE>(blendMode));
            adapter.DrawPrimitive(context, kTriangleStrip, strip.plain, N);
        }
    }

    // ---- Screen quads ----

    void GFXAdapter_OpenGLES2::drawScreenQuad(DrawCallContext& context, float x, float y, float width, float height,
                                              float z, uint32_t color, bool noTexture)
    {
        setDefaultGFXPrimitiveParam();
        drawScreenQuadC(context, x, y, width, height, z, color, getCentroidOffset(), noTexture);
    }

    void GFXAdapter_OpenGLES2::drawScreenQuadC(DrawCallContext& context, float x, float y, float width, float height,
                                               float z, uint32_t color, float centroidOffset, bool noTexture)
    {
        setObjectMatrix(simd_tyg::Matrix44::Identity());
        const float o = centroidOffset;
        // The origin moves to the top edge so that v runs downwards from it.
        const float top = y + height;
        const float h = -height;
        QuadVertices<4> quad;
        quad.set(0, Vec3d(x - o, top + o, z), Vec2d(0.0f, 1.0f), color);
        quad.set(1, Vec3d(x - o, top + h + o, z), Vec2d(0.0f, 0.0f), color);
        quad.set(2, Vec3d(x + width - o, top + o, z), Vec2d(1.0f, 1.0f), color);
        quad.set(3, Vec3d(x + width - o, top + h + o, z), Vec2d(1.0f, 0.0f), color);
        setVertexFormat(noTexture ? kFormatPC : kFormatPCT);
        DrawPrimitive(context, kTriangleStrip, noTexture ? static_cast<const void*>(quad.plain) : quad.textured, 4);
    }

    // ---- 2D quad ----

    void GFXAdapter_OpenGLES2::drawQuad2D(DrawCallContext& context, float x, float y, float width, float height, float z,
                                          float angle, const Vec2d& pivot, uint32_t color, const Texture* texture,
                                          const Vec2d* uvStart, const Vec2d* uvEnd)
    {
        setObjectMatrix(simd_tyg::Matrix44::Identity());
        const Vec2d uv0 = uvStart != nullptr ? *uvStart : Vec2d(0.0f, 0.0f);
        const Vec2d uv1 = uvEnd != nullptr ? *uvEnd : Vec2d(1.0f, 1.0f);
        context.getStateCache().setAlphaBlend(kBlendAlpha);
        setDefaultShaderGroup();
        setGfxMatDefault(context);

        Vec2d corners[4] = {Vec2d(x, y), Vec2d(x, y + height), Vec2d(x + width, y), Vec2d(x + width, y + height)};
        if (angle != 0.0f)
        {
            Vec2d cs;
            Vec2d::CosSin(cs, -angle);
            for (Vec2d& corner : corners)
            {
                const Vec2d d = corner - pivot;
                corner.set(pivot.x() + cs.x() * d.x() - cs.y() * d.y(), pivot.y() + cs.y() * d.x() + cs.x() * d.y());
            }
        }

        // To the window's upward axis. A window taller than the screen's aspect shows the screen
        // letterboxed at the window's width, so the flip uses that height.
        float windowHeight = static_cast<float>(getWindowHeight());
        const float windowWidth = static_cast<float>(getWindowWidth());
        const float screenHeight = static_cast<float>(getScreenHeight());
        const float screenWidth = static_cast<float>(getScreenWidth());
        if (windowHeight * screenWidth > windowWidth * screenHeight)
            windowHeight = windowWidth * (screenHeight / screenWidth);
        for (Vec2d& corner : corners)
            corner.set(corner.x(), windowHeight - corner.y());

        QuadVertices<4> quad;
        const Vec2d uvs[4] = {uv0, Vec2d(uv0.x(), uv1.y()), Vec2d(uv1.x(), uv0.y()), uv1};
        for (uint32_t i = 0; i < 4; ++i)
            quad.set(i, corners[i].to3d(z), uvs[i], color);
        if (texture != nullptr)
        {
            SetTexture(0, texture, true);
            setVertexFormat(kFormatPCT);
            DrawPrimitive(context, kTriangleStrip, quad.textured, 4);
        }
        else
        {
            setVertexFormat(kFormatPC);
            DrawPrimitive(context, kTriangleStrip, quad.plain, 4);
        }
    }

    // ---- 3D quads ----

    void GFXAdapter_OpenGLES2::draw3DQuad(DrawCallContext& context, const void* quadPrim)
    {
        if (quadPrim == nullptr)
            return;
        const Quad3DPrim& prim = *static_cast<const Quad3DPrim*>(quadPrim);
        const float hx = prim.m_size.x() * 0.5f;
        const float hy = prim.m_size.y() * 0.5f;
        const Vec2d& uv0 = prim.getUV0();
        const Vec2d& uv1 = prim.getUV1();
        setObjectMatrix(quadObjectMatrix(prim.m_pos, prim.m_rotation));
        setDefaultShaderGroup();

        QuadVertices<4> quad;
        quad.set(0, Vec3d(-hx, -hy, 0.0f), Vec2d(uv0.x(), uv1.y()), prim.m_color);
        quad.set(1, Vec3d(hx, -hy, 0.0f), uv1, prim.m_color);
        quad.set(2, Vec3d(-hx, hy, 0.0f), uv0, prim.m_color);
        quad.set(3, Vec3d(hx, hy, 0.0f), Vec2d(uv1.x(), uv0.y()), prim.m_color);
        drawMaterialStrip(*this, context, quad, prim.getMaterial() != nullptr, prim.m_blendMode);
    }

    void GFXAdapter_OpenGLES2::drawFrameBlendQuad(DrawCallContext& context, const void* quadPrim)
    {
        if (quadPrim == nullptr)
            return;
        const QuadFrameBlendPrim& prim = *static_cast<const QuadFrameBlendPrim*>(quadPrim);
        const Vec2d h1 = prim.m_size * 0.5f;
        const Vec2d h2 = prim.m_size2 * 0.5f;
        const Vec2d& uv0 = prim.m_uvData.getUV0();
        const Vec2d& uv1 = prim.m_uvData.getUV1();
        // The inner rectangle's coordinates scale about the UV origin, not the quad's centre.
        const Vec2d ratio = h1 / h2;
        const Vec2d a = uv0 * ratio;
        const Vec2d b = uv1 * ratio;
        setObjectMatrix(quadObjectMatrix(prim.m_pos, prim.m_rotation));
        setDefaultShaderGroup();

        const uint32_t in = prim.m_color;
        const uint32_t out = prim.m_color2;
        struct Corner
        {
            float x, y, u, v;
            uint32_t color;
        };
        // The inner quad, then the +y, +x, -y and -x bands, joined by degenerate triangles.
        const Corner corners[14] = {
            {-h1.x(), -h1.y(), a.x(), b.y(), in},  {h1.x(), -h1.y(), b.x(), b.y(), in},
            {-h1.x(), h1.y(), a.x(), a.y(), in},   {h1.x(), h1.y(), b.x(), a.y(), in},
            {-h2.x(), h2.y(), uv0.x(), uv0.y(), out}, {h2.x(), h2.y(), uv1.x(), uv0.y(), out},
            {h2.x(), h2.y(), uv1.x(), uv0.y(), out},  {h1.x(), h1.y(), b.x(), a.y(), in},
            {h2.x(), -h2.y(), uv1.x(), uv1.y(), out}, {h1.x(), -h1.y(), b.x(), b.y(), in},
            {-h2.x(), -h2.y(), uv0.x(), uv1.y(), out}, {-h1.x(), -h1.y(), a.x(), b.y(), in},
            {-h2.x(), h2.y(), uv0.x(), uv0.y(), out}, {-h1.x(), h1.y(), a.x(), a.y(), in},
        };
        QuadVertices<14> strip;
        for (uint32_t i = 0; i < 14; ++i)
            strip.set(i, Vec3d(corners[i].x, corners[i].y, 0.0f), Vec2d(corners[i].u, corners[i].v), corners[i].color);
        drawMaterialStrip(*this, context, strip, prim.getMaterial() != nullptr, prim.m_blendMode);
    }

    // ---- Triangles ----

    void GFXAdapter_OpenGLES2::drawTriangle(DrawCallContext& context, const Vec2d& p1, const Vec2d& p2, const Vec2d& p3,
                                            float r, float g, float b, float a, float z)
    {
        setDefaultGFXPrimitiveParam();
        const uint32_t color = Color(a, r, g, b).getAsU32();
        VertexPC vertices[3];
        vertices[0].setData(p1.to3d(z), color);
        vertices[1].setData(p2.to3d(z), color);
        vertices[2].setData(p3.to3d(z), color);
        setDefaultShaderGroup();
        setGfxMatDefault(context);
        setObjectMatrix(simd_tyg::Matrix44::Identity());
        setVertexFormat(kFormatPC);
        DrawPrimitive(context, kTriangleList, vertices, 3);
    }

    void GFXAdapter_OpenGLES2::drawTriangle(DrawCallContext& context, const VertexPCT& v1, const VertexPCT& v2,
                                            const VertexPCT& v3, const Texture* texture)
    {
        setDefaultGFXPrimitiveParam();
        const VertexPCT vertices[3] = {v1, v2, v3};
        setObjectMatrix(simd_tyg::Matrix44::Identity());
        setVertexFormat(kFormatPCT);
        context.getStateCache().setAlphaBlend(kBlendAlpha);
        SetTexture(0, texture, true);
        DrawPrimitive(context, kTriangleList, vertices, 3);
    }

    // ---- Texture binding ----

    void GFXAdapter_OpenGLES2::SetTexture(uint32_t stage, const Texture* texture, bool linear)
    {
        if (texture == nullptr)
        {
            setSamplerTexture(stage, nullptr, linear);
            return;
        }
        setSamplerTexture(stage, texture->getPlatformTexture(), linear);
        setTextureAddressMode(stage, texture->getUVAddressModeX(), texture->getUVAddressModeY());
    }

    // ---- View frame ----

    void GFXAdapter_OpenGLES2::drawViewFrame(View* view)
    {
        if (view == nullptr)
            return;
        Resource* resource = view->getLoadedFrameResource();
        // A frame id naming another kind of resource has nothing to sample.
        if (resource == nullptr || resource->getType() != ResourceType_Texture)
            return;
        const Texture* texture = static_cast<const Texture*>(resource);

        const Vec3d* wanted = view->getWantedViewportPoints();
        const Vec2d p0(wanted[0].x(), wanted[0].y());
        const Vec2d p1(wanted[1].x(), wanted[1].y());
        const Vec2d p2(wanted[2].x(), wanted[2].y());
        const Vec2d p3(wanted[3].x(), wanted[3].y());
        Vec2d axisX = p1 - p0;
        Vec2d axisY = p2 - p1;
        const float lenX = axisX.norm();
        const float lenY = axisY.norm();
        axisX.normalize();
        axisY.normalize();

        const float shiftLeft = lenX * static_cast<float>(view->getFrameShiftOutLeft()) * 0.01f;
        const float shiftTop = lenY * static_cast<float>(view->getFrameShiftOutTop()) * 0.01f;
        const float shiftRight = lenX * static_cast<float>(view->getFrameShiftOutRight()) * 0.01f;
        const float shiftBottom = lenY * static_cast<float>(view->getFrameShiftOutBottom()) * 0.01f;
        const float fL = static_cast<float>(view->getFrameSizeLeft()) * 0.01f;
        const float fT = static_cast<float>(view->getFrameSizeTop()) * 0.01f;
        const float fR = static_cast<float>(view->getFrameSizeRight()) * 0.01f;
        const float fB = static_cast<float>(view->getFrameSizeBottom()) * 0.01f;

        const Vec2d q0 = p0 - axisX * shiftLeft - axisY * shiftTop;
        const Vec2d q1 = p1 + axisX * shiftRight - axisY * shiftTop;
        const Vec2d q2 = p2 + axisX * shiftRight + axisY * shiftBottom;
        const Vec2d q3 = p3 - axisX * shiftLeft + axisY * shiftBottom;

        RenderPassContext passContext;
        PrimitiveContext primitiveContext(&passContext);
        primitiveContext.setPrimitiveParam(&getDefaultPrimitiveParam());
        DrawCallContext context(&primitiveContext);
        context.getStateCache().setDepthTest(false).setDepthWrite(false);

        setDefaultGFXPrimitiveParam();
        const float screenSizeY = view->getScreenSizeY();
        const uint32_t screenWidth = static_cast<uint32_t>(view->getScreenSizeX());
        const uint32_t screenHeight = static_cast<uint32_t>(screenSizeY);
        forceScreenSize(screenWidth, screenHeight);
        setViewport(0, 0, static_cast<int32_t>(screenWidth), static_cast<int32_t>(screenHeight));
        init2DRender();

        setCurPassType(kPassViewFrame);
        setDefaultShaderGroup();
        setGfxMatDefault(context);
        SetTexture(0, texture, true);
        setVertexFormat(kFormatPCT);

        constexpr uint32_t kWhite = 0xFFFFFFFFu;
        if (fL + fR >= 0.9f || fT + fB >= 0.9f)
        {
            // Borders this wide leave no centre: the whole texture on one quad.
            VertexPCT quad[4];
            quad[0].setData(Vec3d(q3.x(), screenSizeY - q3.y(), 0.0f), Vec2d(0.0f, 1.0f), kWhite);
            quad[1].setData(Vec3d(q0.x(), screenSizeY - q0.y(), 0.0f), Vec2d(0.0f, 0.0f), kWhite);
            quad[2].setData(Vec3d(q2.x(), screenSizeY - q2.y(), 0.0f), Vec2d(1.0f, 1.0f), kWhite);
            quad[3].setData(Vec3d(q1.x(), screenSizeY - q1.y(), 0.0f), Vec2d(1.0f, 0.0f), kWhite);
            DrawPrimitive(context, kTriangleStrip, quad, 4);
        }
        else
        {
            // Eight pieces of the nine-slice pattern, the centre left out, over the parallelogram
            // that q0, q1 and q3 span.
            struct Piece
            {
                float uMin, vMin, uMax, vMax;
            };
            const Piece pieces[8] = {
                {0.0f, 0.0f, fL, fT},               {1.0f - fR, 0.0f, 1.0f, fT},
                {0.0f, 1.0f - fB, fL, 1.0f},        {1.0f - fR, 1.0f - fB, 1.0f, 1.0f},
                {fL, 0.0f, 1.0f - fR, fT},          {fL, 1.0f - fB, 1.0f - fR, 1.0f},
                {0.0f, fT, fL, 1.0f - fB},          {1.0f - fR, fT, 1.0f, 1.0f - fB},
            };
            const Vec2d dx = q1 - q0;
            const Vec2d dy = q3 - q0;
            VertexPCT vertices[48];
            uint32_t n = 0;
            for (const Piece& piece : pieces)
            {
                const Vec2d uvs[6] = {Vec2d(piece.uMin, piece.vMin), Vec2d(piece.uMax, piece.vMin),
                                      Vec2d(piece.uMin, piece.vMax), Vec2d(piece.uMin, piece.vMax),
                                      Vec2d(piece.uMax, piece.vMin), Vec2d(piece.uMax, piece.vMax)};
                for (const Vec2d& uv : uvs)
                {
                    const Vec2d position = q0 + dx * uv.x() + dy * uv.y();
                    vertices[n++].setData(Vec3d(position.x(), screenSizeY - position.y(), 0.0f), uv, kWhite);
                }
            }
            DrawPrimitive(context, kTriangleList, vertices, 48);
        }
        end2DRender();
    }
}
