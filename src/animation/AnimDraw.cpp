#include "animation/AnimDraw.h"

#include "animation/AnimInfo.h"
#include "animation/AnimMeshScene.h"
#include "animation/AnimPatch.h"
#include "animation/AnimPatchBank.h"
#include "animation/AnimPatchPoint.h"
#include "animation/AnimPatchPointDyn.h"
#include "animation/AnimTemplate.h"
#include "core/math/Vec3d.h"
#include "render/DrawCallContext.h"
#include "render/GFXAdapter.h"
#include "render/GFXMaterial.h"
#include "render/PrimitiveContext.h"
#include "render/RenderPassContext.h"
#include "render/TYG_Mesh.h"
#include "render/Texture.h"
#include "render/Viewport.h"

#include <algorithm>
#include <cmath>

namespace TYG
{
    namespace
    {
        Vec2d perpL(const Vec2d& v) { return Vec2d(-v.y(), v.x()); }
        Vec2d perpR(const Vec2d& v) { return Vec2d(v.y(), -v.x()); }

        // Toward zero, as a cast would, but defined for any float: NaN gives 0, the rest saturates.
        int32_t truncToInt(float v)
        {
            if (!(v == v))
                return 0;
            if (v >= 2147483520.0f)
                return INT32_MAX;
            if (v <= -2147483648.0f)
                return INT32_MIN;
            return static_cast<int32_t>(v);
        }

        const AnimTemplate* templateOf(const AnimPatch& patch)
        {
            if (patch.m_bank == nullptr || patch.m_templateIndex >= patch.m_bank->getTemplates().size())
                return nullptr;
            return patch.m_bank->getTemplates()[patch.m_templateIndex];
        }

        // The posed record of a bank point: the template's posed range has one per point, at the
        // point's index. Null for a point the template does not hold.
        const AnimPatchPointDyn* posedOf(const AnimTemplate& patchTemplate, const AnimPatchPointDyn* posed,
                                         const AnimPatchPoint* point)
        {
            if (point == nullptr || point->m_index >= patchTemplate.getPatchPoints().size())
                return nullptr;
            return posed + point->m_index;
        }
    }

    AnimSingleDrawData* AnimDraw::openBatch(GFX_MATERIAL* material, uint32_t renderPass)
    {
        AnimSingleDrawData* batch = m_drawDataList.emplace_back();
        if (batch == nullptr)
            return nullptr;
        batch->shaderBuffer.clear();
        batch->material = material;
        batch->renderPass = renderPass;
        return batch;
    }

    void AnimDraw::fillDrawData(AnimMeshScene& scene)
    {
        AnimInfo& info = scene.getAnimInfo();
        const AnimPatchZList::PatchList& patches = scene.getPatchZList().getPatches();
        const uint32_t patchCount = patches.size();

        // Range 0 holds the patches behind the split, range 1 those in front.
        uint32_t rangeBegin[2] = {0, 0};
        uint32_t rangeEnd[2] = {patchCount, 0};
        uint32_t rangeCount = 1;
        if (info.m_zSplitIndex != -1)
        {
            const uint32_t split =
                info.m_zSplitIndex < 0 ? 0u : std::min(static_cast<uint32_t>(info.m_zSplitIndex), patchCount);
            rangeEnd[0] = split;
            rangeBegin[1] = split;
            rangeEnd[1] = patchCount;
            rangeCount = 2;
        }

        m_drawDataList.clear();
        m_passZList.clear();
        // An index, not a pointer: opening a batch may move the list.
        int64_t batchIndex = -1;
        uint32_t patchesInBatch = 0;
        int32_t passIndex = -1;
        float lastPassDepth = 0.0f;
        GFX_MATERIAL* currentMaterial = nullptr;
        bool hasCurrentMaterial = false;
        const float zOrderExtract = info.m_zOrderExtract;
        const bool alphaFormat = info.m_vertexFormat == 7;

        for (uint32_t range = 0; range < rangeCount; ++range)
        {
            hasCurrentMaterial = false;
            if (zOrderExtract == 0.0f)
                passIndex = static_cast<int32_t>(range);
            for (uint32_t i = rangeBegin[range]; i < rangeEnd[range]; ++i)
            {
                const AnimPatchZTexture& entry = patches[i];
                const float passDepth = entry.z * zOrderExtract;
                const bool continues = batchIndex >= 0 && hasCurrentMaterial && entry.material == currentMaterial &&
                                       std::fabs(lastPassDepth - passDepth) <= kPassDepthEpsilon;
                if (!continues)
                {
                    currentMaterial = entry.material;
                    hasCurrentMaterial = true;
                    if (zOrderExtract != 0.0f)
                    {
                        ++passIndex;
                        m_passZList.push_back(passDepth);
                        lastPassDepth = passDepth;
                    }
                    batchIndex = openBatch(currentMaterial, static_cast<uint32_t>(passIndex)) != nullptr
                                     ? static_cast<int64_t>(m_drawDataList.size()) - 1
                                     : -1;
                    patchesInBatch = 0;
                }
                if (batchIndex < 0 || entry.patch == nullptr)
                    continue;

                const AnimPatch& patch = *entry.patch;
                const AnimTemplate* patchTemplate = templateOf(patch);
                if (patchTemplate == nullptr || !patchTemplate->IsBoneComputedOK())
                    continue;
                const AnimPatchPointDyn* posed = info.getTemplatePatchPoints(patchTemplate);
                if (posed == nullptr)
                    continue;

                const bool fourPoints = patch.m_pointCount == 4;
                const uint32_t order[4] = {fourPoints ? 1u : 0u, fourPoints ? 3u : 1u, fourPoints ? 0u : 1u,
                                           fourPoints ? 2u : 0u};
                Corner corners[4];
                bool complete = true;
                for (uint32_t c = 0; c < 4; ++c)
                {
                    corners[c].point = patch.m_points[order[c]];
                    corners[c].posed = posedOf(*patchTemplate, posed, corners[c].point);
                    complete = complete && corners[c].posed != nullptr;
                }
                // A patch naming a point its template lacks has nothing to place: left out.
                if (!complete)
                    continue;

                const bool flip = info.m_globalData.m_flip != corners[0].posed->m_mirrored;
                AnimSingleDrawData& batch = m_drawDataList[static_cast<uint64_t>(batchIndex)];
                if (!addPatch(currentMaterial, batch, corners, flip, alphaFormat))
                    continue;
                if (++patchesInBatch == kMaxPatchesPerBatch)
                {
                    batchIndex = openBatch(currentMaterial, static_cast<uint32_t>(passIndex)) != nullptr
                                     ? static_cast<int64_t>(m_drawDataList.size()) - 1
                                     : -1;
                    patchesInBatch = 0;
                }
            }
        }
    }

    bool AnimDraw::addPatch(const GFX_MATERIAL* material, AnimSingleDrawData& batch, const Corner (&corners)[4],
                            bool flip, bool alphaFormat)
    {
        float alpha[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        if (alphaFormat)
        {
            for (uint32_t c = 0; c < 4; ++c)
                alpha[c] = corners[c].posed->m_alpha;
            if (alpha[0] == 0.0f && alpha[1] == 0.0f && alpha[2] == 0.0f && alpha[3] == 0.0f)
                return false;
        }
        ControlPoints points;
        computePatchControlPoints(corners, flip, points);
        writePatchConstants(material, batch, points, alpha);
        return true;
    }

    void AnimDraw::computePatchControlPoints(const Corner (&corners)[4], bool flip, ControlPoints& out)
    {
        const AnimPatchPointDyn& d0 = *corners[0].posed;
        const AnimPatchPointDyn& d1 = *corners[1].posed;
        const AnimPatchPointDyn& d2 = *corners[2].posed;
        const AnimPatchPointDyn& d3 = *corners[3].posed;
        const AnimPatchPoint& b0 = *corners[0].point;
        const AnimPatchPoint& b1 = *corners[1].point;
        const AnimPatchPoint& b2 = *corners[2].point;
        const AnimPatchPoint& b3 = *corners[3].point;

        float hA = (d0.m_position - d1.m_position).norm() * 0.5f;
        float hB = (d2.m_position - d3.m_position).norm() * 0.5f;
        if (flip)
        {
            hA = -hA;
            hB = -hB;
        }
        out.position[0] = d0.m_position;
        out.position[1] = d0.m_position + perpL(d0.m_normal) * hA;
        out.position[2] = d1.m_position + perpR(d1.m_normal) * hA;
        out.position[3] = d1.m_position;
        out.position[4] = d2.m_position;
        out.position[5] = d2.m_position + perpR(d2.m_normal) * hB;
        out.position[6] = d3.m_position + perpL(d3.m_normal) * hB;
        out.position[7] = d3.m_position;

        // Texture space is not mirrored with the pose: its handles keep their sign and turn
        // the other way from the position handles.
        const float gA = (b0.m_uv - b1.m_uv).norm() * 0.5f;
        const float gB = (b2.m_uv - b3.m_uv).norm() * 0.5f;
        out.uv[0] = b0.m_uv;
        out.uv[1] = b0.m_uv + perpR(b0.m_uvNormal) * gA;
        out.uv[2] = b1.m_uv + perpL(b1.m_uvNormal) * gA;
        out.uv[3] = b1.m_uv;
        out.uv[4] = b2.m_uv;
        out.uv[5] = b2.m_uv + perpL(b2.m_uvNormal) * gB;
        out.uv[6] = b3.m_uv + perpR(b3.m_uvNormal) * gB;
        out.uv[7] = b3.m_uv;
    }

    void AnimDraw::writePatchConstants(const GFX_MATERIAL* material, AnimSingleDrawData& batch,
                                       const ControlPoints& points, const float (&alpha)[4])
    {
        const Texture* texture = material != nullptr ? material->getTexture(0) : nullptr;
        const float ratio = texture != nullptr ? texture->getRatioXY() : 1.0f;

        GFXAdapter_shaderBuffer& buffer = batch.shaderBuffer;
        const uint32_t at0 = buffer.getCurBuffFloatPos(0);
        for (uint32_t i = 0; i < 8; ++i)
        {
            buffer.setBufferFloatAt(0, at0 + 4 * i + 0, points.position[i].x());
            buffer.setBufferFloatAt(0, at0 + 4 * i + 1, points.position[i].y());
            buffer.setBufferFloatAt(0, at0 + 4 * i + 2, points.uv[i].x());
            buffer.setBufferFloatAt(0, at0 + 4 * i + 3, points.uv[i].y() * ratio);
        }
        buffer.setCurBuffFloatPos(0, at0 + 32);
        buffer.addVector4ConstToFlush(0, 8);

        const uint32_t at1 = buffer.getCurBuffFloatPos(1);
        for (uint32_t c = 0; c < 4; ++c)
            buffer.setBufferFloatAt(1, at1 + c, alpha[c]);
        buffer.setCurBuffFloatPos(1, at1 + 4);
        buffer.addVector4ConstToFlush(1, 1);
    }

    bool AnimDraw::draw(AnimMeshScene& scene, RenderPassContext& context, GFXAdapter* adapter, float signedDistance,
                        float depth, float distance)
    {
        TYG_Mesh* mesh = scene.getFirstMesh();
        if (mesh == nullptr || adapter == nullptr)
            return true;
        AnimInfo& info = scene.getAnimInfo();
        GFXPrimitiveParam& param = scene.getCommonParam();
        param.m_boundingBox = info.m_boundingBox;
        adapter->setPrimitiveParamColors(param, context);
        PrimitiveContext primitiveContext(&context);
        primitiveContext.setPrimitiveParam(&param);
        primitiveContext.setCamZ(signedDistance, depth, distance);

        const uint32_t pass = info.m_renderPass;
        float passDepth = 0.0f;
        bool clipping = pass == 0;
        if (pass < m_passZList.size())
        {
            passDepth = m_passZList[pass];
            clipping = passDepth <= 0.0f;
        }
        const bool hasScissorBox = info.m_scissorBox.isValid();
        if (hasScissorBox && clipping)
            setScissor(scene, adapter);

        uint32_t hDiv = info.m_hDiv;
        uint32_t vDiv = info.m_vDiv;
        simd_tyg::Matrix44 matrix = mesh->getMatrix();
        adapter->prepareShaderPatch(primitiveContext, &matrix, passDepth, hDiv, vDiv);

        DrawCallContext drawCallContext(&primitiveContext);
        const GFX_MATERIAL* lastMaterial = nullptr;
        for (AnimSingleDrawData& batch : m_drawDataList)
        {
            // An empty batch (left by a skipped patch or a full one) would draw nothing: the
            // adapter's send ignores a buffer without constants.
            if (batch.renderPass != pass || batch.material == nullptr ||
                batch.shaderBuffer.getNumberVector4ConstToFlush(0) == 0)
                continue;
            if (batch.material != lastMaterial)
            {
                lastMaterial = batch.material;
                adapter->setGfxMaterial(drawCallContext, *lastMaterial);
                if (m_separateAlphaAdd)
                    drawCallContext.getStateCache().setSeparateAlphaBlend(1);
            }
            adapter->shaderPatchSendBuffer(drawCallContext, &batch.shaderBuffer, *lastMaterial, hDiv, vDiv);
        }

        if (hasScissorBox && passDepth <= 0.0f)
            adapter->clearScissorRect();
        return true;
    }

    void AnimDraw::setScissor(AnimMeshScene& scene, GFXAdapter* adapter)
    {
        const AnimInfo& info = scene.getAnimInfo();
        const AABB& box = info.m_scissorBox;
        Viewport viewport;
        adapter->getCurrentViewport(viewport);
        const float x = static_cast<float>(viewport.m_x);
        const float y = static_cast<float>(viewport.m_y);
        const float width = static_cast<float>(viewport.m_width);
        const float height = static_cast<float>(viewport.m_height);

        int32_t left = 0;
        int32_t top = 0;
        int32_t right = 0;
        int32_t bottom = 0;
        if (info.m_scissorBoxInViewportUnits)
        {
            left = truncToInt(x + box.getMin().x() * width);
            right = truncToInt(x + box.getMax().x() * width);
            top = truncToInt(y + box.getMin().y() * height);
            bottom = truncToInt(y + box.getMax().y() * height);
        }
        else
        {
            const simd_tyg::Matrix44& m = scene.getFirstMesh()->getMatrix();
            const Vec2d corners[4] = {box.getMin(), box.getMax(), Vec2d(box.getMin().x(), box.getMax().y()),
                                      Vec2d(box.getMax().x(), box.getMin().y())};
            for (uint32_t c = 0; c < 4; ++c)
            {
                // Row vector times the matrix, translation in the fourth row, at depth 0.
                const simd_tyg::Vector4 p =
                    m.getRow(0) * corners[c].x() + m.getRow(1) * corners[c].y() + m.getRow(3);
                Vec3d screen;
                adapter->compute3DTo2D(Vec3d(p.x, p.y, p.z), screen);
                const int32_t sx = truncToInt(screen.x());
                const int32_t sy = truncToInt(screen.y());
                if (c == 0)
                {
                    left = right = sx;
                    top = bottom = sy;
                    continue;
                }
                left = std::min(left, sx);
                right = std::max(right, sx);
                top = std::min(top, sy);
                bottom = std::max(bottom, sy);
            }
        }
        const int32_t x1 = viewport.m_x + viewport.m_width;
        const int32_t y1 = viewport.m_y + viewport.m_height;
        left = std::clamp(left, viewport.m_x, std::max(viewport.m_x, x1));
        right = std::clamp(right, viewport.m_x, std::max(viewport.m_x, x1));
        top = std::clamp(top, viewport.m_y, std::max(viewport.m_y, y1));
        bottom = std::clamp(bottom, viewport.m_y, std::max(viewport.m_y, y1));
        adapter->setScissorRect(left, top, right, bottom);
    }
}
