#include "animation/AnimMeshScene.h"

#include "animation/RenderInTextureData.h"
#include "core/memory/BitTweak.h"
#include "core/memory/Memory.h"
#include "render/Camera.h"
#include "render/GFXAdapter.h"
#include "render/RenderPassContext.h"
#include "render/RenderTarget.h"
#include "render/RenderTargetBinding.h"
#include "render/TYG_Mesh.h"
#include "render/View.h"
#include "render/WorldViewProj.h"

#include <algorithm>
#include <cmath>

namespace TYG
{
    AnimMeshScene::AnimMeshScene(uint32_t vertexFormat) : GFXPrimitive(0), m_vertexFormat(vertexFormat) {}

    AnimMeshScene::~AnimMeshScene()
    {
        for (uint32_t i = 0; i < m_meshes.size(); ++i)
        {
            if (m_meshes[i] != nullptr)
            {
                m_meshes[i]->removeVertexBuffer(1);
                delete m_meshes[i];
                m_meshes[i] = nullptr;
            }
        }
        m_meshes.clear();
        delete m_renderInTexture;
        m_renderInTexture = nullptr;
    }

    AnimMeshScene* AnimMeshScene::create(uint32_t vertexFormat)
    {
        auto* scene = new (MemoryId::ID_ANIM_BONES) AnimMeshScene(vertexFormat);
        if (scene != nullptr)
            scene->addMesh();
        return scene;
    }

    bool AnimMeshScene::addMesh()
    {
        if (m_meshes.size() >= kMaxMeshes)
            return false;
        auto* mesh = new (MemoryId::ID_ANIM_MESHES) TYG_Mesh();
        if (mesh == nullptr)
            return false;
        mesh->addMeshElement();
        if (!m_meshes.push_back(mesh))
        {
            delete mesh;
            return false;
        }
        return true;
    }

    void AnimMeshScene::update2DMatrix(const RenderPassContext& context)
    {
        TYG_Mesh* mesh = getFirstMesh();
        if (context.getPass() != GFX_ZLIST_PASS_2D || mesh == nullptr)
            return;
        const Vec2d& position = mesh->get2DPosition();
        const Vec2d& scale = mesh->get2DScale();
        const float rotation = mesh->get2DRotation();
        simd_tyg::Matrix44 matrix;
        matrix.setRow(0, simd_tyg::Vector4(scale.x(), 0.0f, 0.0f, 0.0f));
        matrix.setRow(1, simd_tyg::Vector4(0.0f, scale.y(), 0.0f, 0.0f));
        matrix.setRow(2, simd_tyg::Vector4(0.0f, 0.0f, 1.0f, 0.0f));
        if (rotation != 0.0f)
        {
            // Scale first, then rotation.
            simd_tyg::Matrix44 turn;
            simd_tyg::Matrix44::setRotationZ(turn, rotation);
            simd_tyg::Matrix44::mul(matrix, matrix, turn);
        }
        // 2D positions are given from the top of the target.
        matrix.setRow(3, simd_tyg::Vector4(position.x(), context.getRenderTargetSize().y - position.y(), 0.0f, 1.0f));
        mesh->setMatrix(matrix);
    }

    void AnimMeshScene::directDraw(RenderPassContext& context, GFXAdapter* adapter, float signedDistance, float depth,
                                   float distance)
    {
        update2DMatrix(context);
        m_animInfo.m_renderPass = 0;
        m_draw.draw(*this, context, adapter, signedDistance, depth, distance);
    }

    void AnimMeshScene::renderInTexture(GFXAdapter* adapter, uint32_t, float)
    {
        // Without a target the clear and the draw would land on whatever is bound: the screen.
        if (m_renderInTexture == nullptr || m_renderInTexture->m_renderTarget == nullptr || adapter == nullptr)
            return;
        RenderInTextureData& data = *m_renderInTexture;
        const uint32_t screenWidth = adapter->getScreenWidth();
        const uint32_t screenHeight = adapter->getScreenHeight();
        adapter->init2DRender();
        adapter->setDefaultGFXPrimitiveParam();

        RenderTargetBinding binding(0, data.m_renderTarget);
        binding.setViewport(0, 0, static_cast<int32_t>(data.m_usedWidth), static_cast<int32_t>(data.m_usedHeight), 0.0f,
                            1.0f);
        adapter->setRenderTarget(binding);
        adapter->clear(1, 0.0f, 0.0f, 0.0f, 0.0f);

        RenderPassContext context;
        context.getStateCache().setColorWrite(true).setAlphaWrite(true).setDepthTest(false).setDepthWrite(false);
        adapter->SetDrawCallState(context.getStateCache(), 0xFFFFFFFFu, true);

        if (WorldViewProj* matrices = adapter->getWorldViewProjMatrix())
        {
            matrices->setLookAt(Vec3d(0.0f, 0.0f, 10.0f), Vec3d(0.0f, 0.0f, 0.0f), Vec3d(0.0f, 1.0f, 0.0f));
            matrices->setOrthoOffCenter(data.m_box.getMin().x(), data.m_box.getMax().x(), data.m_box.getMin().y(),
                                        data.m_box.getMax().y(), -100.0f, 100.0f);
        }
        const View* view = View::getCurrentView();
        const float camZ = view != nullptr && view->getCamera() != nullptr ? view->getCamera()->getPos().z() : 0.0f;

        // The texture's alpha accumulates the patches' coverage for the impostor's blend.
        m_draw.setSeparateAlphaAdd(true);
        directDraw(context, adapter, 0.0f - camZ, 0.0f, std::fabs(0.0f - camZ));
        m_draw.setSeparateAlphaAdd(false);

        adapter->completeRenderTarget(data.m_renderTarget);
        adapter->end2DRender();
        adapter->forceScreenSize(screenWidth, screenHeight);
    }

    void AnimMeshScene::initRenderInTexture(GFXAdapter* adapter, uint32_t width, uint32_t height)
    {
        if (m_renderInTexture != nullptr || adapter == nullptr)
            return;
        m_renderInTexture = new (MemoryId::ID_ANIM_MESHES) RenderInTextureData();
        if (m_renderInTexture == nullptr)
            return;
        RenderInTextureData& data = *m_renderInTexture;
        data.m_maxWidth = width;
        data.m_maxHeight = height;
        // Bounded by the screen's power of two, and never past the texture: the used area must
        // fit in it.
        if (data.m_maxWidth > adapter->getScreenWidth())
            data.m_maxWidth = std::min(BitTweak::GetCeilPow2(adapter->getScreenWidth()), width);
        if (data.m_maxHeight > adapter->getScreenHeight())
            data.m_maxHeight = std::min(BitTweak::GetCeilPow2(adapter->getScreenHeight()), height);
        // The texture keeps the requested size; the bounds above only limit the area drawn.
        RenderTargetDesc desc;
        desc.m_width = width;
        desc.m_height = height;
        desc.m_mipCount = 1;
        desc.m_pixelFormat = 1;
        desc.m_renderTargetWord = 1;
        data.m_renderTarget = adapter->createRenderTarget(desc);
    }

    void AnimMeshScene::buildDrawData()
    {
        m_patchList.update(*this, true);
        m_draw.fillDrawData(*this);
        ++m_drawBuildCount;
    }
}
