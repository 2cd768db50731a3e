#include "render/AtlasAnimationComponent.h"

#include "core/math/AABB.h"
#include "core/math/Scalar.h"
#include "core/math/Transform2d.h"
#include "core/memory/Memory.h"
#include "core/serialize/CSerializerObject.h"
#include "files/path/Path.h"
#include "world/Actor.h"
#include "world/Actor_Template.h"

namespace TYG
{
    namespace
    {
        constexpr uint32_t kWhite = 0xFFFFFFFFu;
        constexpr float kMaxSteps = 4294967040.0f; // the largest float below 2^32

    }

    const AtlasAnimationComponent_Template* AtlasAnimationComponent::getTemplate() const
    {
        return getTemplateAs<AtlasAnimationComponent_Template>();
    }

    void AtlasAnimationComponent::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->openBaseClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->closeBaseClass(SuperClass::GetClassNameStatic());
    }

    void AtlasAnimationComponent::onActorLoaded(uint32_t hotReload)
    {
        SuperClass::onActorLoaded(hotReload);
        if (const AtlasAnimationComponent_Template* componentTemplate = getTemplate())
            m_quads.initialize(componentTemplate->getMaterial(), 1);
        computeCorners();
        growActorAABB();
    }

    void AtlasAnimationComponent::computeCorners()
    {
        const Actor* actor = GetActor();
        const AtlasAnimationComponent_Template* componentTemplate = getTemplate();
        if (actor == nullptr || componentTemplate == nullptr)
            return;
        const Vec2d scale = actor->getScale();
        const float hw = 0.5f * componentTemplate->getWidth() * scale.x();
        const float hh = 0.5f * componentTemplate->getHeight() * scale.y();
        const Vec2d offset = componentTemplate->getPosOffset() * scale;
        const Transform2d transform(actor->get2DPos(), actor->getAngle() + componentTemplate->getRotOffset().ToRadians(),
                                    Vec2d::One, actor->getIsFlipped());
        m_corners[0] = transform.transformPos(Vec2d(-hw, hh) + offset);
        m_corners[1] = transform.transformPos(Vec2d(-hw, -hh) + offset);
        m_corners[2] = transform.transformPos(Vec2d(hw, -hh) + offset);
        m_corners[3] = transform.transformPos(Vec2d(hw, hh) + offset);
    }

    void AtlasAnimationComponent::growActorAABB()
    {
        Actor* actor = GetActor();
        if (actor == nullptr)
            return;
        AABB box(m_corners[0]);
        for (uint32_t i = 1; i < 4; ++i)
            box.grow(m_corners[i]);
        actor->growAABB(box);
    }

    void AtlasAnimationComponent::Update(float dt)
    {
        SuperClass::Update(dt);
        if (m_cellCount == 0)
        {
            // -1 (texture not loaded yet) and an empty atlas both leave the count unknown, so it
            // is asked again on the next update instead of wrapping the cell over 2^32 values.
            const int32_t count = m_quads.getUVCount();
            m_cellCount = count > 0 ? static_cast<uint32_t>(count) : 0u;
        }
        else
        {
            computeCorners();
            advance(dt);
        }
        growActorAABB();
    }

    void AtlasAnimationComponent::advance(float dt)
    {
        // A paused game steps with dt 0: the cell count below divides by dt.
        if (!(dt > 0.0f))
            return;
        const AtlasAnimationComponent_Template* componentTemplate = getTemplate();
        m_frameTime += (componentTemplate != nullptr ? componentTemplate->getPlayRate() : 0.0f) * dt;
        // Checked before the cast: a negative, huge or not-a-number quotient has no unsigned value.
        const float steps = m_frameTime / dt;
        uint32_t n = 0;
        if (steps >= 1.0f)
            n = steps < kMaxSteps ? static_cast<uint32_t>(steps) : static_cast<uint32_t>(kMaxSteps);
        if (n > 0)
            m_frameTime = f32_Modulo(m_frameTime, static_cast<float>(n) * dt);
        m_currentCell = static_cast<uint32_t>((uint64_t(m_currentCell) + n) % m_cellCount);
    }

    void AtlasAnimationComponent::batchPrimitives(const ViewVector& views)
    {
        const Actor* actor = GetActor();
        if (actor == nullptr)
            return;
        GFXPrimitiveParam param = getGfxPrimitiveParam();
        param.m_colorFactor.a *= getAlpha();
        m_quads.getGfxPrimitiveParam() = param;
        m_quads.addQuad(static_cast<int32_t>(m_currentCell), m_corners[0], m_corners[1], m_corners[2], m_corners[3],
                        kWhite, 0.0f);
        m_quads.flushQuads(views, true, actor->getRef(), actor->getDepth(), getDepthOffset());
    }

    // ---------------------------------------------------------------- template

    void AtlasAnimationComponent_Template::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->openBaseClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->closeBaseClass(SuperClass::GetClassNameStatic());
        if (serializer->isFlagged(flags, CSerializerObject::kMaskNotBinaryLoad))
            m_material.serializeFirstTexturePath(serializer);
        m_material.Serialize(serializer, flags);
        serializer->SerializeField(nullptr, m_playRate, flags);
        serializer->SerializeField(nullptr, m_width, flags);
        serializer->SerializeField(nullptr, m_height, flags);
    }

    ActorComponent* AtlasAnimationComponent_Template::createComponent() const
    {
        return new (MemoryId::ID_COMPONENTS) AtlasAnimationComponent;
    }

    bool AtlasAnimationComponent_Template::onTemplateLoaded(bool hotReload)
    {
        const bool loaded = SuperClass::onTemplateLoaded(hotReload);
        if (!m_materialLoaded)
        {
            m_material.loadResources(getActorTemplateResourceContainer());
            m_materialLoaded = true;
        }
        return loaded;
    }

    void AtlasAnimationComponent_Template::onTemplateDelete(bool hotReload)
    {
        if (m_materialLoaded)
        {
            m_material.unloadResources(getActorTemplateResourceContainer());
            m_materialLoaded = false;
        }
        SuperClass::onTemplateDelete(hotReload);
    }
}
