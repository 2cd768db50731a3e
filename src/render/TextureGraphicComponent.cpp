#include "render/TextureGraphicComponent.h"

#include "core/math/AABB.h"
#include "core/math/Scalar.h"
#include "core/memory/Memory.h"
#include "core/serialize/CSerializerObject.h"
#include "files/path/Path.h"
#include "render/GFXAdapter.h"
#include "render/Texture.h"
#include "render/UVAtlas.h"
#include "render/ZListManager.h"
#include "world/Actor.h"
#include "world/Actor_Template.h"

#include <bit>
#include <cmath>

namespace TYG
{
    namespace
    {
        constexpr uint32_t kInstanceFields = 0xC3u;
        constexpr uint32_t kEditorOnly = CSerializerObject::kMaskNotBinaryLoad;
        constexpr float kUVWrap = 8.0f; // UV windows stay within this distance of 0

        void serializeAlignment(CSerializerObject* serializer, int32_t& value)
        {
            serializer->serializeEnumBegin(nullptr, value);
            if (serializer->getProperties() & CSerializerObject::kPropEnumNames)
                for (uint32_t i = 0; i <= 8; ++i)
                    serializer->serializeEnumValue(i, "");
            serializer->serializeEnumEnd();
        }

        float wrapShift(float centre)
        {
            if (std::fabs(centre) > kUVWrap)
                return centre > 0.0f ? kUVWrap : -kUVWrap;
            return 0.0f;
        }
    }

    const TextureGraphicComponent_Template* TextureGraphicComponent::getTemplate() const
    {
        // Asked several times a frame: the class test runs once per template.
        const ActorComponent_Template* componentTemplate = ActorComponent::getTemplate();
        if (componentTemplate != m_templateSeen)
        {
            m_templateSeen = componentTemplate;
            m_textureTemplate = getTemplateAs<TextureGraphicComponent_Template>();
        }
        return m_textureTemplate;
    }

    void TextureGraphicComponent::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->openBaseClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->closeBaseClass(SuperClass::GetClassNameStatic());
        if (!serializer->isFlagged(flags, kInstanceFields))
            return;
        if (serializer->isFlagged(flags, kEditorOnly))
            m_instanceMaterial.serializeFirstTexturePath(serializer);
        serializeAlignment(serializer, m_alignment);
        m_instanceMaterial.Serialize(serializer, flags);
        uint32_t atlasIndex = static_cast<uint32_t>(m_atlasIndex);
        serializer->serializeU32(nullptr, atlasIndex);
        m_atlasIndex = static_cast<int32_t>(atlasIndex);
    }

    bool TextureGraphicComponent::needsDraw2D() const
    {
        const Actor* actor = GetActor();
        if (actor != nullptr && actor->getIs2D())
            return true;
        const TextureGraphicComponent_Template* componentTemplate = getTemplate();
        return componentTemplate != nullptr && componentTemplate->getDraw2D();
    }

    bool TextureGraphicComponent::is2DNoScreenRatio() const
    {
        const Actor* actor = GetActor();
        if (actor != nullptr && actor->getIs2DNoScreenRatio())
            return true;
        const TextureGraphicComponent_Template* componentTemplate = getTemplate();
        return componentTemplate != nullptr && componentTemplate->getDraw2DNoScreenRatio();
    }

    Vec2d TextureGraphicComponent::computeAlignmentOffset(const Vec2d& size) const
    {
        return alignmentOffset(size, needsDraw2D());
    }

    Vec2d TextureGraphicComponent::alignmentOffset(const Vec2d& size, bool draw2D) const
    {
        const Vec2d h = size * 0.5f;
        Vec2d offset(0.0f, 0.0f);
        switch (m_alignment)
        {
        case Align_TopLeft: offset = Vec2d(h.x(), h.y()); break;
        case Align_Left: offset = Vec2d(h.x(), 0.0f); break;
        case Align_Right: offset = Vec2d(-h.x(), 0.0f); break;
        case Align_Top: offset = Vec2d(0.0f, h.y()); break;
        case Align_TopRight: offset = Vec2d(-h.x(), h.y()); break;
        case Align_Bottom: offset = Vec2d(0.0f, -h.y()); break;
        case Align_BottomLeft: offset = Vec2d(h.x(), -h.y()); break;
        case Align_BottomRight: offset = Vec2d(-h.x(), -h.y()); break;
        default: break;
        }
        // The offsets are in screen terms (y down); world y points up.
        if (!draw2D)
            offset = Vec2d(offset.x(), -offset.y());
        return offset;
    }

    Vec2d TextureGraphicComponent::getTemplateSize() const
    {
        const TextureGraphicComponent_Template* componentTemplate = getTemplate();
        return componentTemplate != nullptr ? componentTemplate->getSize() : Vec2d(0.0f, 0.0f);
    }

    void TextureGraphicComponent::placeQuad(const Vec2d& actorCosSin)
    {
        // Actor and template are read once here: this runs every frame.
        const Actor* actor = GetActor();
        const TextureGraphicComponent_Template* componentTemplate = getTemplate();
        Vec2d size(0.0f, 0.0f);
        if (componentTemplate != nullptr && m_material.getTexture(0) != nullptr)
            size = componentTemplate->getSize();
        const Vec2d posOffset = componentTemplate != nullptr ? componentTemplate->getPosOffset() : Vec2d(0.0f, 0.0f);
        const bool draw2D = (actor != nullptr && actor->getIs2D()) || (componentTemplate != nullptr && componentTemplate->getDraw2D());
        Vec2d local = -posOffset - m_pivot + alignmentOffset(size, draw2D);
        float depth = 0.0f;
        if (actor != nullptr)
        {
            if (actor->getIsFlipped())
                local = Vec2d(-local.x(), local.y());
            const Vec2d& scale = actor->getScale();
            local = (local * scale).RotateCS(actorCosSin) + actor->get2DPos();
            depth = actor->getDepth();
            size = size * scale;
        }
        m_quad3D.m_pos = Vec3d(local.x(), local.y(), depth);
        m_quad3D.m_size = size * m_scale;
    }

    void TextureGraphicComponent::updateAABB(const Vec2d& actorCosSin)
    {
        Actor* actor = GetActor();
        if (actor == nullptr)
            return;
        // The box of a centred rectangle turned by the actor's angle.
        const Vec2d h = m_quad3D.m_size * 0.5f;
        const float c = std::fabs(actorCosSin.x());
        const float s = std::fabs(actorCosSin.y());
        const Vec2d turned(c * std::fabs(h.x()) + s * std::fabs(h.y()), s * std::fabs(h.x()) + c * std::fabs(h.y()));
        const Vec2d centre(m_quad3D.m_pos.x(), m_quad3D.m_pos.y());
        actor->growAABB(AABB(centre - turned, centre + turned));
    }

    Vec2d TextureGraphicComponent::actorCosSin() const
    {
        const Actor* actor = GetActor();
        if (actor == nullptr)
            return Vec2d(1.0f, 0.0f);
        // Most actors keep their angle from frame to frame: the sine is only taken on a change.
        // Bits, not values, are compared: -0 and 0 give sines of opposite sign.
        const uint32_t angleBits = std::bit_cast<uint32_t>(actor->getAngle());
        if (angleBits != m_cosSinAngleBits || !m_hasCosSin)
        {
            Vec2d::CosSin(m_cosSin, actor->getAngle());
            m_cosSinAngleBits = angleBits;
            m_hasCosSin = true;
        }
        return m_cosSin;
    }

    void TextureGraphicComponent::onActorLoaded(uint32_t hotReload)
    {
        SuperClass::onActorLoaded(hotReload);
        const TextureGraphicComponent_Template* textureTemplate = getTemplate();
        uint32_t blend = textureTemplate != nullptr ? textureTemplate->getBlendMode() : 2u;
        if (!m_instanceMaterial.hasFirstTexturePath())
        {
            if (const TextureGraphicComponent_Template* componentTemplate = getTemplate())
                setMaterial(componentTemplate->getMaterial());
        }
        else
        {
            if (Actor* actor = GetActor(); actor != nullptr && !m_instanceMaterialLoaded)
            {
                m_instanceMaterial.loadResources(&actor->getResourceContainer());
                m_instanceMaterialLoaded = true;
            }
            setMaterial(m_instanceMaterial);
            blend = m_instanceMaterial.getBlendMode();
        }
        if (const TextureGraphicComponent_Template* componentTemplate = getTemplate())
            m_rotation = Vec3d(componentTemplate->getAngleX().ToRadians(), componentTemplate->getAngleY().ToRadians(),
                               componentTemplate->getAngleZ().ToRadians());
        m_quad3D.m_blendMode = static_cast<int32_t>(blend);
        const Vec2d cs = actorCosSin();
        placeQuad(cs);
        m_quad3D.m_pos = Vec3d(m_quad3D.m_pos.x(), m_quad3D.m_pos.y(), 0.0f);
        m_currentAtlasIndex = m_atlasIndex;
        updateAABB(cs);
    }

    void TextureGraphicComponent::onActorClearComponents()
    {
        if (Actor* actor = GetActor(); actor != nullptr && m_instanceMaterialLoaded)
        {
            m_instanceMaterial.unloadResources(&actor->getResourceContainer());
            m_instanceMaterialLoaded = false;
        }
        SuperClass::onActorClearComponents();
    }

    void TextureGraphicComponent::Update(float dt)
    {
        SuperClass::Update(dt);
        Actor* actor = GetActor();

        // The quad takes the base's parameters with the actor's box. The box is swapped into the
        // base block for the one copy and put back, rather than staging a second copy.
        GFXPrimitiveParam& param = getGfxPrimitiveParam();
        if (actor != nullptr)
        {
            const AABB baseBox = param.m_boundingBox;
            param.m_boundingBox = actor->getAABB();
            m_quad3D.setCommonParam(param);
            param.m_boundingBox = baseBox;
        }
        else
            m_quad3D.setCommonParam(param);

        const TextureGraphicComponent_Template* componentTemplate = getTemplate();
        Color color = componentTemplate != nullptr ? componentTemplate->getDefaultColor() : Color(1.0f, 1.0f, 1.0f, 1.0f);
        color = color * param.m_colorFactor;
        color.a *= getAlpha();
        // Colours rarely change between frames: packing is taken again only on a change.
        if (color != m_packedFrom)
        {
            m_packedFrom = color;
            m_packedColor = color.getAsU32();
        }
        m_quad3D.m_color = m_packedColor;

        const Vec2d cs = actorCosSin();
        placeQuad(cs);

        const bool flip = actor != nullptr && actor->getIsFlipped() && !actor->getIs2D();
        const float turn = flip ? kPi : 0.0f;
        const float actorAngle = actor != nullptr ? actor->getAngle() : 0.0f;
        m_quad3D.m_rotation = Vec3d(m_rotation.x() + turn, m_rotation.y(), actorAngle + m_rotation.z() + turn);

        Vec2d uv0 = m_quad3D.getUV0() + m_material.getUVAnim(0).scrollSpeed * dt;
        Vec2d uv1 = m_quad3D.getUV1() + m_material.getUVAnim(1).scrollSpeed * dt;
        const Vec2d centre = (uv0 + uv1) * 0.5f;
        const Vec2d shift(wrapShift(centre.x()), wrapShift(centre.y()));
        uv0 = uv0 - shift;
        uv1 = uv1 - shift;
        m_quad3D.m_uvData.setUV0(uv0);
        m_quad3D.m_uvData.setUV1(uv1);

        if (componentTemplate != nullptr)
            m_rotation = m_rotation + Vec3d(componentTemplate->getSpeedRotX(), componentTemplate->getSpeedRotY(),
                                            componentTemplate->getSpeedRotZ()) * dt;

        updateAABB(cs);
        if (actor != nullptr)
            m_quad3D.m_aabb = actor->getAABB();
    }

    bool TextureGraphicComponent::canDraw() const
    {
        const Texture* texture = m_material.getTexture(0);
        return m_drawEnabled && GetActor() != nullptr && texture != nullptr && texture->isPhysicallyLoaded();
    }

    void TextureGraphicComponent::batchPrimitives(const ViewVector& views)
    {
        GFXAdapter* adapter = GFXAdapter::getptr();
        if (!canDraw() || adapter == nullptr)
            return;
        const Actor* actor = GetActor();
        const TextureGraphicComponent_Template* componentTemplate = getTemplate();
        const float depth = actor->getDepth() + getDepthOffset() + (componentTemplate != nullptr ? componentTemplate->getZOffset() : 0.0f);
        adapter->getZListManager().AddPrimitiveInZList<ZLIST_REGULAR>(views, &m_quad3D, depth, actor->getRef());
    }

    void TextureGraphicComponent::batchPrimitives2D(const ViewVector& views)
    {
        GFXAdapter* adapter = GFXAdapter::getptr();
        if (!canDraw() || adapter == nullptr)
            return;
        const Actor* actor = GetActor();
        Quad2DPrim::QuadInfo& info = m_quad2D.getQuadInfo();
        info.m_color = m_quad3D.m_color;
        info.m_width = m_quad3D.m_size.x();
        info.m_height = m_quad3D.m_size.y();
        Vec2d p(m_quad3D.m_pos.x(), m_quad3D.m_pos.y());
        if (actor->getAngle() != 0.0f)
            p = p.RotateAround(actor->get2DPos(), -actor->getAngle());
        const Vec2d corner = p - m_quad3D.m_size * 0.5f;
        info.m_position = Vec3d(corner.x(), corner.y(), 0.0f);
        info.m_angle = m_quad3D.m_rotation.z();
        info.m_pivot = actor->get2DPos();
        info.m_texture = m_material.getTexture(0);
        const Vec2d& uv0 = m_quad3D.getUV0();
        const Vec2d& uv1 = m_quad3D.getUV1();
        // A flipped screen quad mirrors its texture instead of turning.
        if (actor->getIsFlipped())
        {
            info.m_uvMin = Vec2d(uv1.x(), uv0.y());
            info.m_uvMax = Vec2d(uv0.x(), uv1.y());
        }
        else
        {
            info.m_uvMin = uv0;
            info.m_uvMax = uv1;
        }
        m_quad2D.setCommonParam(m_quad3D.getCommonParam());
        const TextureGraphicComponent_Template* componentTemplate = getTemplate();
        const float depth = actor->getDepth() + getDepthOffset() + (componentTemplate != nullptr ? componentTemplate->getZOffset() : 0.0f);
        adapter->getZListManager().AddPrimitiveInZList<ZLIST_2D>(views, &m_quad2D, depth, actor->getRef());
    }

    void TextureGraphicComponent::setMaterial(const GFX_MATERIAL& material)
    {
        m_material = material;
        m_quad3D.setMaterial(&m_material);
    }

    void TextureGraphicComponent::setMaterialOrDefault(const GFX_MATERIAL* material)
    {
        if (material == nullptr)
        {
            if (m_instanceMaterial.hasFirstTexturePath())
                material = &m_instanceMaterial;
            else if (const TextureGraphicComponent_Template* componentTemplate = getTemplate())
                material = &componentTemplate->getMaterial();
        }
        if (material != nullptr)
            setMaterial(*material);
    }

    void TextureGraphicComponent::setTexturePath(const Path& path)
    {
        if (path == m_instanceMaterial.getTexturePathSet().getTexturePath(0))
            return;
        Actor* actor = GetActor();
        if (actor != nullptr && m_instanceMaterialLoaded)
        {
            m_instanceMaterial.unloadResources(&actor->getResourceContainer());
            m_instanceMaterialLoaded = false;
        }
        m_instanceMaterial.getTexturePathSet().setTexturePath(path);
        if (actor != nullptr && !path.isEmpty())
        {
            m_instanceMaterial.loadResources(&actor->getResourceContainer());
            m_instanceMaterialLoaded = true;
        }
        setMaterial(m_instanceMaterial);
    }

    void TextureGraphicComponent::getTexturePath(Path& path) const
    {
        path = m_instanceMaterial.getTexturePathSet().getTexturePath(0);
    }

    bool TextureGraphicComponent::setAtlasIndex(int32_t index)
    {
        m_currentAtlasIndex = index;
        const Texture* texture = m_material.getTexture(0);
        const UVAtlas* atlas = texture != nullptr ? texture->getUVAtlas() : nullptr;
        if (atlas == nullptr || !atlas->hasUVData(index))
            return false;
        m_quad3D.m_uvData = atlas->getUVDataAt(index);
        return true;
    }

    // ---------------------------------------------------------------- template

    void TextureGraphicComponent_Template::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->openBaseClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->closeBaseClass(SuperClass::GetClassNameStatic());
        if (serializer->isFlagged(flags, kEditorOnly))
            m_material.serializeFirstTexturePath(serializer);
        m_material.Serialize(serializer, flags);
        serializer->SerializeField(nullptr, m_defaultColor, flags);
        serializer->SerializeField(nullptr, m_angleX, flags);
        serializer->SerializeField(nullptr, m_angleY, flags);
        serializer->SerializeField(nullptr, m_angleZ, flags);
        serializer->SerializeField(nullptr, m_speedRotX, flags);
        serializer->SerializeField(nullptr, m_speedRotY, flags);
        serializer->SerializeField(nullptr, m_speedRotZ, flags);
        serializer->SerializeField(nullptr, m_size, flags);
        serializer->SerializeField(nullptr, m_zOffset, flags);
        serializer->SerializeField(nullptr, m_draw2D, flags);
        serializer->SerializeField(nullptr, m_draw2DNoScreenRatio, flags);
    }

    ActorComponent* TextureGraphicComponent_Template::createComponent() const
    {
        return new (MemoryId::ID_COMPONENTS) TextureGraphicComponent;
    }

    bool TextureGraphicComponent_Template::onTemplateLoaded(bool hotReload)
    {
        const bool loaded = SuperClass::onTemplateLoaded(hotReload);
        if (m_material.hasFirstTexturePath() && !m_materialLoaded)
        {
            m_material.loadResources(getActorTemplateResourceContainer());
            m_materialLoaded = true;
        }
        return loaded;
    }

    void TextureGraphicComponent_Template::onTemplateDelete(bool hotReload)
    {
        if (m_materialLoaded)
        {
            m_material.unloadResources(getActorTemplateResourceContainer());
            m_materialLoaded = false;
        }
        SuperClass::onTemplateDelete(hotReload);
    }
}
