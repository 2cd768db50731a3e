#include "core/math/AABB.h"
#include "core/math/Scalar.h"
#include "frieze/Frise.h"
#include "frieze/FriseRecords.h"
#include "frieze/config/FriseConfig.h"
#include "render/GFXAdapter.h"
#include "render/GFX_UVANIM.h"
#include "render/TYG_Mesh.h"

namespace TYG
{
    namespace
    {
        // Only sets bits: a material's own animation stays on when the texture asks for none.
        void addUvAnimation(GFX_UVANIM& anim, const Vec2d& scrollSpeed, float rotationSpeed)
        {
            if (scrollSpeed.x() != 0.0f || scrollSpeed.y() != 0.0f)
            {
                anim.flags |= GFX_UVANIM::kFlagScroll;
                anim.scrollSpeed = scrollSpeed;
            }
            if (rotationSpeed != 0.0f)
            {
                anim.flags |= GFX_UVANIM::kFlagRotate;
                anim.rotationSpeed = rotationSpeed;
            }
        }
    }

    void Frise::pruneIndexLists(IndexListVector& lists)
    {
        // Backwards, so that a survivor's position is still the one it had before pruning: the
        // index of its texture configuration.
        for (uint64_t i = lists.size(); i-- > 0;)
        {
            if (lists[i].m_indices.size() < 3)
                lists.removeAt(i);
            else
                lists[i].m_textureConfigIndex = static_cast<uint32_t>(i);
        }
    }

    uint32_t Frise::setupMeshElement(TYG_Mesh& mesh, const FriseTextureConfig& texture, uint32_t indexCount) const
    {
        const uint32_t elementIndex = mesh.addMeshElementWithMaterial(texture.getGFXMaterial());
        if (elementIndex == TYG_Mesh::kInvalidIndex)
            return elementIndex;
        TYG_MeshElement& element = mesh.getMeshElement(elementIndex);
        GFX_MATERIAL& material = mesh.getMaterial(element.m_materialIndex);
        if (m_materialShaderOverride != nullptr)
            material.setShaderTemplate(m_materialShaderOverride);

        GFXAdapter* adapter = GFXAdapter::getptr();
        element.m_indexBuffer = adapter != nullptr ? adapter->createIndexBuffer(indexCount, false) : nullptr;
        element.m_startIndex = 0;
        element.m_count = indexCount;

        addUvAnimation(material.getUVAnim(0), texture.uvScrollSpeed, texture.uvRotationSpeed);
        if (texture.hasUvAnim2)
        {
            GFX_UVANIM& second = material.getUVAnim(1);
            second.flags |= GFX_UVANIM::kFlagForceTransform;
            second.tiling = texture.uvScale2;
            addUvAnimation(second, texture.uvScrollSpeed2, texture.uvRotationSpeed2);
        }
        return elementIndex;
    }

    void Frise::growAnimBounds(AABB& box) const
    {
        const FriseConfig* config = getConfig();
        if (config == nullptr)
            return;
        const float margin = Max(f32_Abs(config->vertexAnim.amplitudeX), f32_Abs(config->vertexAnim.amplitudeY));
        box.grow(box.getMin() - Vec2d(margin, margin));
        box.grow(box.getMax() + Vec2d(margin, margin));
    }
}
