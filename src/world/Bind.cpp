#include "world/Bind.h"

#include "core/math/Transform3d.h"
#include "core/serialize/CSerializerObject.h"
#include "core/string/StringID.h"
#include "events/EventShow.h"
#include "world/Actor.h"
#include "world/ActorComponent.h"
#include "world/WorldManager.h"
#include "world/WorldUpdate.h"
#include "world/WorldUpdateElement.h"

namespace TYG
{
    namespace
    {
        // Longest parent chain walked; deeper chains are treated as cycles.
        constexpr uint32_t kMaxBindDepth = 64;
        // Component classes that give bone anchors; looked up by class id so that the world
        // does not depend on the animation code.
        constexpr uint32_t kAnimLightComponentCRC = StrToCRC("AnimLightComponent");
        constexpr uint32_t kProceduralBoneComponentCRC = StrToCRC("ProceduralBoneComponent");

        Actor* asActor(BaseObject* object)
        {
            return object != nullptr ? object->DynamicCast<Actor>(Actor::GetClassCRCStatic()) : nullptr;
        }

        Actor* parentOf(const Actor* actor)
        {
            const Bind* bind = actor != nullptr ? actor->getParentBind() : nullptr;
            return bind != nullptr && bind->m_parentRef.isValid() ? asActor(bind->m_parentRef.getObject()) : nullptr;
        }

        WorldUpdate* worldUpdate()
        {
            WorldManager* manager = WorldManager::getptr();
            return manager != nullptr ? &manager->getWorldUpdate() : nullptr;
        }

        float divideOrZero(float value, float by) { return by == 0.0f ? 0.0f : value / by; }

        // Where a child hangs on its parent: offsets are mirrored (when flip), scaled, rotated
        // by angle and moved to pos; angles add.
        struct Anchor
        {
            Vec3d pos;
            float angle = 0.0f;
            Vec2d scale = Vec2d(1.0f, 1.0f);
            bool flip = false;
        };

        void applyAnchor(const Anchor& a, const Vec3d& posOffset, float angleOffset, Vec3d& pos, float& angle)
        {
            Vec2d xy(posOffset.x(), posOffset.y());
            if (a.flip)
                xy.x() = -xy.x();
            xy = Vec2d(xy.x() * a.scale.x(), xy.y() * a.scale.y()).Rotate(a.angle);
            pos = Vec3d(xy.x() + a.pos.x(), xy.y() + a.pos.y(), posOffset.z() + a.pos.z());
            angle = a.angle + angleOffset;
        }

        // The exact inverse of applyAnchor; false on a zero scale, which loses the offset.
        bool removeAnchor(const Anchor& a, const Vec3d& pos, float angle, Vec3d& posOffset, float& angleOffset)
        {
            if (a.scale.x() == 0.0f || a.scale.y() == 0.0f)
                return false;
            Vec2d xy = Vec2d(pos.x() - a.pos.x(), pos.y() - a.pos.y()).Rotate(-a.angle);
            xy = Vec2d(divideOrZero(xy.x(), a.scale.x()), divideOrZero(xy.y(), a.scale.y()));
            if (a.flip)
                xy.x() = -xy.x();
            posOffset = Vec3d(xy.x(), xy.y(), pos.z() - a.pos.z());
            angleOffset = angle - a.angle;
            return true;
        }

        // Bone anchors are read from the parent's animation components. Those classes are not
        // part of this build yet: without the component there is no anchor, and with one
        // (another class of that name) its bones cannot be read either.
        bool boneAnchor(const Actor* owner, const Bind& bind)
        {
            const uint32_t componentClass = bind.m_type == Bind::BoneName ? kAnimLightComponentCRC : kProceduralBoneComponentCRC;
            const bool hasComponent = bind.m_typeData != Bind::kNoTypeData && owner->getComponentByClassCRC(componentClass) != nullptr;
            return hasComponent && false; // no bone reader yet
        }

        bool currentAnchor(const Actor* owner, const Bind& bind, Anchor& out)
        {
            if (owner == nullptr)
                return false;
            if (bind.m_type != Bind::Root)
                return boneAnchor(owner, bind);
            out.pos = owner->getPos();
            out.angle = owner->getAngle();
            out.scale = owner->getScale();
            out.flip = bind.m_useParentFlip && owner->getIsFlipped();
            return true;
        }

        bool initialAnchor(const Actor* owner, const Bind& bind, Anchor& out)
        {
            if (owner == nullptr)
                return false;
            if (bind.m_type != Bind::Root)
                return boneAnchor(owner, bind);
            out.pos = owner->computeWorldInitialPos(false);
            out.angle = owner->computeWorldInitialAngle(false);
            out.scale = owner->getWorldInitialScale();
            out.flip = bind.m_useParentFlip && owner->getWorldInitialFlip();
            return true;
        }
    }

    // ---------------------------------------------------------------- Bind

    void Bind::Serialize(CSerializerObject* serializer, uint32_t flags)
    {
        if (serializeObjectGroupOpen(serializer, static_cast<uint32_t>(sizeof(Bind)), 8))
        {
            SerializeImpl(serializer, flags);
            serializeObjectGroupClose(serializer);
        }
    }

    void Bind::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        if (serializer->isFlagged(flags, 0xF0u))
        {
            serializer->serializeObjectPath(nullptr, m_parentPath, &ObjectPath::serializeFields);
            serializer->serializeVec3d(nullptr, m_initialPosOffset);
            serializer->serializeF32(nullptr, m_initialAngleOffset);
            serializer->serializeVec3d(nullptr, m_wideScreenPosOffset);
            int32_t type = static_cast<int32_t>(m_type);
            serializer->serializeEnumBegin(nullptr, type);
            if (serializer->getProperties() & CSerializerObject::kPropEnumNames)
            {
                serializer->serializeEnumValue(Root, "Root");
                serializer->serializeEnumValue(BoneName, "BoneName");
                serializer->serializeEnumValue(ProceduralBone, "ProceduralBone");
            }
            serializer->serializeEnumEnd();
            if (serializer->isReading())
                m_type = static_cast<Type>(static_cast<uint32_t>(type));
            serializer->serializeU32(nullptr, m_typeData);
        }
        if (serializer->isFlagged(flags, 0xF3u))
        {
            serializer->serializeBool(nullptr, m_useParentFlip);
            serializer->serializeBool(nullptr, m_useParentScale);
            serializer->serializeBool(nullptr, m_useParentAlpha);
            serializer->serializeBool(nullptr, m_removeWithParent);
        }
        if ((flags & (CSerializerObject::kFlagLoad | 0x10u)) != 0)
        {
            // The pickables' own test: bound and unbound objects of one level must agree.
            if (Pickable::isWideScreen())
                m_initialPosOffset += m_wideScreenPosOffset;
            m_posOffset = m_initialPosOffset;
            m_angleOffset = m_initialAngleOffset;
        }
    }

    // ---------------------------------------------------------------- BindHandler

    bool BindHandler::hasChild(const ObjectRef& child) const
    {
        for (uint64_t i = 0; i < m_children.size(); ++i)
            if (m_children[i] == child)
                return true;
        return false;
    }

    void BindHandler::addChild(Actor* child, bool recursive)
    {
        if (m_owner == nullptr || child == nullptr || child == m_owner)
            return;
        // A bind loop would make every placement recurse forever: the owner must not hang,
        // directly or not, below the child.
        uint32_t depth = 0;
        for (Actor* up = parentOf(m_owner); up != nullptr; up = parentOf(up))
            if (up == child || ++depth > kMaxBindDepth)
                return;
        // A second load of the child (world reset) must not list it twice.
        if (!hasChild(child->getRef()))
            m_children.push_back(child->getRef());
        Bind* bind = child->getParentBind();
        if (bind != nullptr)
            bind->m_parentRef = m_owner->getRef();
        WorldUpdateElement* ownerElement = m_owner->getWorldUpdateElement();
        WorldUpdateElement* childElement = child->getWorldUpdateElement();
        if (m_owner->getIsSceneActive() && child->getIsSceneActive() && ownerElement != nullptr && childElement != nullptr)
            if (WorldUpdate* update = worldUpdate())
                update->attachChildElement(ownerElement, childElement);
        if (bind == nullptr)
            return;
        updateChildTransform(child, bind, recursive);
        computeChildInitialTransform(child);
    }

    void BindHandler::removeChild(Actor* child)
    {
        if (child == nullptr)
            return;
        const ObjectRef ref = child->getRef();
        for (uint64_t i = 0; i < m_children.size(); ++i)
        {
            if (m_children[i] == ref)
            {
                m_children.removeAtUnordered(i);
                break;
            }
        }
        if (Bind* bind = child->getParentBind())
            bind->m_parentRef.invalidate();
        if (m_owner == nullptr || !m_owner->getIsSceneActive() || !child->getIsSceneActive())
            return;
        WorldUpdate* update = worldUpdate();
        if (update != nullptr)
            update->detachChildElement(m_owner->getWorldUpdateElement(), child->getWorldUpdateElement());
    }

    void BindHandler::removeAllChildren()
    {
        // Collected first: removeChild reorders the list.
        vector<Actor*, MemoryId::ID_VECTOR> children;
        for (uint64_t i = 0; i < m_children.size(); ++i)
            if (Actor* child = asActor(m_children[i].getObject()))
                children.push_back(child);
        for (uint64_t i = 0; i < children.size(); ++i)
            removeChild(children[i]);
        m_children.clear();
    }

    void BindHandler::destroyChildrenWithParent()
    {
        for (uint64_t i = 0; i < m_children.size();)
        {
            const ObjectRef ref = m_children[i];
            Actor* child = asActor(ref.getObject());
            const Bind* bind = child != nullptr ? child->getParentBind() : nullptr;
            if (bind == nullptr || bind->isRuntimeDisabled() || !bind->m_removeWithParent)
            {
                ++i;
                continue;
            }
            child->requestDestruction();
            // A child that left the list moved another into its place: look at it next.
            if (i < m_children.size() && m_children[i] == ref)
                ++i;
        }
    }

    void BindHandler::updateChildTransform(Actor* child, Bind* bind, bool recursive)
    {
        if (m_owner == nullptr || child == nullptr || child == m_owner)
            return;
        if (m_owner->getIs2D() != child->getIs2D())
            return;
        Vec3d pos;
        float angle = 0.0f;
        if (bind != nullptr && computeBoundTransform(*bind, bind->getPosOffset(), bind->getAngleOffset(), pos, angle))
        {
            if (bind->m_useParentFlip)
                child->setIsFlipped(m_owner->getIsFlipped());
            if (bind->m_useParentScale)
                child->setScale(m_owner->getScale());
            if (bind->m_useParentAlpha)
            {
                EventShow show;
                show.setAlpha(getParentAlpha(*bind));
                child->onEvent(&show);
            }
            const Actor::ComponentList& components = child->GetAllComponents();
            for (uint64_t i = 0; i < components.size(); ++i)
                if (ActorComponent* component = components[i])
                    component->adjustBoundPos(&pos);
            child->setPosAndAngle(pos, angle);
        }
        if (!recursive)
            return;
        BindHandler& handler = child->getChildrenBindHandler();
        const ChildList& grandChildren = handler.getChildren();
        for (uint64_t i = 0; i < grandChildren.size(); ++i)
            if (Actor* grandChild = asActor(grandChildren[i].getObject()))
                handler.updateChildTransform(grandChild, grandChild->getParentBind(), true);
    }

    void BindHandler::updateChildren()
    {
        if (m_owner == nullptr || m_children.empty())
            return;
        AABB3d box = m_owner->getAABB3d();
        bool grown = false;
        for (uint64_t i = 0; i < m_children.size(); ++i)
        {
            Actor* child = asActor(m_children[i].getObject());
            Bind* bind = child != nullptr ? child->getParentBind() : nullptr;
            if (child == nullptr || child == m_owner || bind == nullptr || bind->isRuntimeDisabled())
                continue;
            updateChildTransform(child, bind, false);
            box.grow(child->getAABB3d());
            grown = true;
        }
        if (grown)
            m_owner->setAABB3d(box);
    }

    void BindHandler::growOwnerAABB()
    {
        if (m_owner == nullptr || m_children.empty())
            return;
        AABB3d box = m_owner->getAABB3d();
        bool grown = false;
        for (uint64_t i = 0; i < m_children.size(); ++i)
        {
            Actor* child = asActor(m_children[i].getObject());
            const Bind* bind = child != nullptr ? child->getParentBind() : nullptr;
            if (child == nullptr || child == m_owner || bind == nullptr || bind->isRuntimeDisabled())
                continue;
            box.grow(child->getAABB3d());
            grown = true;
        }
        if (grown)
            m_owner->setAABB3d(box);
    }

    void BindHandler::computeChildInitialTransform(Actor* child)
    {
        const Bind* bind = child != nullptr ? child->getParentBind() : nullptr;
        if (bind == nullptr || child == m_owner)
            return;
        Anchor anchor;
        if (!initialAnchor(m_owner, *bind, anchor))
            return;
        if (bind->m_useParentScale)
            child->setWorldInitialScale(m_owner->getWorldInitialScale(), false, nullptr);
        if (bind->m_useParentFlip)
            child->setWorldInitialFlip(m_owner->getWorldInitialFlip(), false, nullptr);
        Vec3d pos;
        float angle = 0.0f;
        applyAnchor(anchor, bind->getInitialPosOffset(), bind->getInitialAngleOffset(), pos, angle);
        child->setWorldInitialRot(false, nullptr, angle);
        child->setWorldInitialPos(pos, false, nullptr, false);
    }

    void BindHandler::onOwnerSceneActive()
    {
        WorldUpdate* update = worldUpdate();
        if (m_owner == nullptr)
            return;
        WorldUpdateElement* own = m_owner->getWorldUpdateElement();
        for (uint64_t i = 0; i < m_children.size();)
        {
            Actor* child = asActor(m_children[i].getObject());
            if (child == m_owner)
            {
                // Bound to itself (bad data): the entry goes and so does the bind; the entry
                // moved into this place is looked at next.
                removeChild(child);
                if (i < m_children.size() && m_children[i] == m_owner->getRef())
                    m_children.removeAtUnordered(i);
                m_owner->bindToParent(nullptr, false);
                continue;
            }
            WorldUpdateElement* element = child != nullptr ? child->getWorldUpdateElement() : nullptr;
            if (update != nullptr && own != nullptr && element != nullptr && element->getParent() != own)
                update->attachChildElement(own, element);
            ++i;
        }
        Actor* parent = parentOf(m_owner);
        WorldUpdateElement* parentElement = parent != nullptr ? parent->getWorldUpdateElement() : nullptr;
        if (update != nullptr && own != nullptr && parentElement != nullptr && own->getParent() != parentElement)
            update->attachChildElement(parentElement, own);
    }

    void BindHandler::onOwnerSceneInactive()
    {
        WorldUpdate* update = worldUpdate();
        WorldUpdateElement* own = m_owner != nullptr ? m_owner->getWorldUpdateElement() : nullptr;
        if (update == nullptr || own == nullptr)
            return;
        if (own->getParent() != nullptr)
            update->detachChildElement(own->getParent(), own);
        for (uint64_t i = 0; i < m_children.size(); ++i)
        {
            Actor* child = asActor(m_children[i].getObject());
            WorldUpdateElement* element = child != nullptr ? child->getWorldUpdateElement() : nullptr;
            if (element != nullptr && element->getParent() == own)
                update->detachChildElement(own, element);
        }
    }

    // ---------------------------------------------------------------- anchors

    bool BindHandler::getAnchorTransform(const Bind& bind, Vec3d& pos, float& angle) const
    {
        pos = Vec3d();
        angle = 0.0f;
        Anchor anchor;
        if (!currentAnchor(m_owner, bind, anchor))
            return false;
        pos = anchor.pos;
        angle = anchor.angle;
        return true;
    }

    bool BindHandler::computeBoundTransform(const Bind& bind, const Vec3d& posOffset, float angleOffset, Vec3d& pos,
                                            float& angle) const
    {
        Anchor anchor;
        if (!currentAnchor(m_owner, bind, anchor))
            return false;
        applyAnchor(anchor, posOffset, angleOffset, pos, angle);
        return true;
    }

    bool BindHandler::computeOffsetsFromWorld(const Bind& bind, const Vec3d& pos, float angle, Vec3d& posOffset,
                                              float& angleOffset) const
    {
        Anchor anchor;
        return currentAnchor(m_owner, bind, anchor) && removeAnchor(anchor, pos, angle, posOffset, angleOffset);
    }

    bool BindHandler::getInitialAnchorTransform(const Bind& bind, Transform3d& out) const
    {
        Anchor anchor;
        if (!initialAnchor(m_owner, bind, anchor))
            return false;
        out.setFrom(anchor.pos, anchor.angle, anchor.scale, anchor.flip);
        return true;
    }

    bool BindHandler::computeInitialBoundTransform(const Bind& bind, const Vec3d& posOffset, float angleOffset,
                                                   Vec3d& pos, float& angle) const
    {
        Anchor anchor;
        if (!initialAnchor(m_owner, bind, anchor))
            return false;
        applyAnchor(anchor, posOffset, angleOffset, pos, angle);
        return true;
    }

    bool BindHandler::computeInitialOffsetsFromWorld(const Bind& bind, const Vec3d& pos, float angle, Vec3d& posOffset,
                                                     float& angleOffset) const
    {
        Anchor anchor;
        return initialAnchor(m_owner, bind, anchor) && removeAnchor(anchor, pos, angle, posOffset, angleOffset);
    }

    float BindHandler::getParentAlpha(const Bind& /*bind*/) const
    {
        // The graphic and animation components that carry an alpha do not exist yet.
        return 1.0f;
    }
}
