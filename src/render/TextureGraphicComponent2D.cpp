#include "render/TextureGraphicComponent2D.h"

#include "application/Singletons.h"
#include "application/SystemAdapter.h"
#include "core/math/AABB.h"
#include "core/memory/Memory.h"
#include "core/serialize/CSerializerObject.h"
#include "files/resource/Resource.h"
#include "render/ComponentTemplateTexture.h"
#include "world/Actor.h"

namespace TYG
{
    namespace
    {
        constexpr uint32_t kInstanceFields = 0xC3u;
    }

    const TextureGraphicComponent2D_Template* TextureGraphicComponent2D::getTemplate() const
    {
        return getTemplateAs<TextureGraphicComponent2D_Template>();
    }

    void TextureGraphicComponent2D::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->openBaseClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->closeBaseClass(SuperClass::GetClassNameStatic());
        if (!serializer->isFlagged(flags, kInstanceFields))
            return;
        serializer->serializeEnumBegin(nullptr, m_mode);
        if (serializer->getProperties() & CSerializerObject::kPropEnumNames)
            for (uint32_t i = 0; i <= 3; ++i)
                serializer->serializeEnumValue(i, "");
        serializer->serializeEnumEnd();
        serializer->SerializeField(nullptr, m_widthPercent, flags);
        serializer->SerializeField(nullptr, m_heightPercent, flags);
        serializer->serializePath(nullptr, m_texturePath);
        serializer->SerializeField(nullptr, m_size, flags);
    }

    void TextureGraphicComponent2D::onActorLoaded(uint32_t hotReload)
    {
        SuperClass::onActorLoaded(hotReload);
        Actor* actor = GetActor();
        const TextureGraphicComponent2D_Template* componentTemplate = getTemplate();
        if (!m_texturePath.isEmpty() && actor != nullptr)
        {
            if (!m_textureID.isValid())
                m_textureID = actor->addResource(0, m_texturePath);
        }
        else if (componentTemplate != nullptr && componentTemplate->getTextureID().isValid())
            m_textureID = componentTemplate->getTextureID();
        if (componentTemplate != nullptr)
            m_depthRank = componentTemplate->getDepthRank();
        m_recomputeSize = true;
    }

    void TextureGraphicComponent2D::Update(float dt)
    {
        SuperClass::Update(dt);
        const Resource* texture = m_textureID.getResource();
        Actor* actor = GetActor();
        if (texture == nullptr || !texture->isPhysicallyLoaded() || actor == nullptr)
            return;
        if (m_recomputeSize)
        {
            const Vec2d scale = actor->getScale();
            m_widthPercent = 100.0f * m_size.x() * scale.x() / kReferenceWidth;
            m_heightPercent = 100.0f * m_size.y() * scale.y() / kReferenceHeight;
            m_recomputeSize = false;
        }
        uint32_t width = 0;
        uint32_t height = 0;
        SystemAdapter* system = Singletons::get() != nullptr ? Singletons::get()->getSystemAdapter() : nullptr;
        if (system == nullptr || !system->getScreenSize(&width, &height))
            return; // no screen yet: keep the last pixel size
        m_pixelWidth = float(width) * m_widthPercent * 0.01f;
        m_pixelHeight = float(height) * m_heightPercent * 0.01f;
        const Vec2d half(m_pixelWidth * 0.5f, m_pixelHeight * 0.5f);
        AABB box(-half, half);
        box.Translate(actor->get2DPos());
        actor->growAABB(box);
    }

    void TextureGraphicComponent2D::onActorClearComponents()
    {
        SuperClass::onActorClearComponents();
        // A template texture stays with the template.
        Actor* actor = GetActor();
        if (m_textureID.isValid() && !m_texturePath.isEmpty() && actor != nullptr)
        {
            actor->removeResource(m_textureID);
            m_textureID.invalidate();
        }
    }

    // ---------------------------------------------------------------- template

    void TextureGraphicComponent2D_Template::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->openBaseClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->closeBaseClass(SuperClass::GetClassNameStatic());
        serializer->serializePath(nullptr, m_textureFile);
        serializer->SerializeField(nullptr, m_depthRank, flags);
    }

    ActorComponent* TextureGraphicComponent2D_Template::createComponent() const
    {
        return new (MemoryId::ID_COMPONENTS) TextureGraphicComponent2D;
    }

    bool TextureGraphicComponent2D_Template::onTemplateLoaded(bool hotReload)
    {
        const bool loaded = SuperClass::onTemplateLoaded(hotReload);
        if (!m_textureID.isValid())
            m_textureID = addComponentTemplateTexture(*this, m_textureFile);
        return loaded;
    }

    void TextureGraphicComponent2D_Template::onTemplateDelete(bool hotReload)
    {
        SuperClass::onTemplateDelete(hotReload);
        removeComponentTemplateTexture(*this, m_textureID);
    }
}
