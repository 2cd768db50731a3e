#include "animation/AnimMeshScene.h"

#include "animation/RenderInTextureData.h"
#include "core/memory/Memory.h"
#include "render/GFXAdapter.h"
#include "render/RenderPassContext.h"
#include "render/TYG_Mesh.h"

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

    void AnimMeshScene::update2DMatrix(const RenderPassContext&) {}

    void AnimMeshScene::directDraw(RenderPassContext& context, GFXAdapter* adapter, float signedDistance, float depth,
                                   float distance)
    {
        update2DMatrix(context);
        m_animInfo.m_renderPass = 0;
        m_draw.draw(*this, context, adapter, signedDistance, depth, distance);
    }

    void AnimMeshScene::renderInTexture(GFXAdapter*, uint32_t, float) {}

    void AnimMeshScene::initRenderInTexture(GFXAdapter*, uint32_t, uint32_t) {}

    void AnimMeshScene::buildDrawData()
    {
        m_patchList.update(*this, true);
        m_draw.fillDrawData(*this);
        ++m_drawBuildCount;
    }
}
