#include "world/Bind.h"

#include "core/serialize/CSerializerObject.h"
#include "world/Actor.h"
#include "world/WorldManager.h"
#include "world/WorldUpdateElement.h"

namespace TYG
{
    namespace
    {
        constexpr float kWideScreenAspect = 1.8f;

        float screenAspectRatio() { return 1.0f; }

        Actor* asActor(BaseObject* object)
        {
            return object != nullptr ? object->DynamicCast<Actor>(Actor::GetClassCRCStatic()) : nullptr;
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
            serializer->serializeObjectPath(nullptr, m_parentPath);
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
            if (screenAspectRatio() >= kWideScreenAspect)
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

    void BindHandler::addChild(Actor* child, bool /*recursive*/)
    {
        if (m_owner == nullptr || child == nullptr)
            return;
        // A second load of the child (world reset) must not list it twice.
        if (!hasChild(child->getRef()))
            m_children.push_back(child->getRef());
        if (Bind* bind = child->getParentBind())
            bind->m_parentRef = m_owner->getRef();
        WorldUpdateElement* ownerElement = m_owner->getWorldUpdateElement();
        WorldUpdateElement* childElement = child->getWorldUpdateElement();
        if (m_owner->getIsSceneActive() && child->getIsSceneActive() && ownerElement != nullptr &&
            childElement != nullptr)
            if (WorldManager* manager = WorldManager::getptr())
                manager->getWorldUpdate().attachChildElement(ownerElement, childElement);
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
        if (m_owner == nullptr)
            return;
        WorldUpdateElement* ownerElement = m_owner->getWorldUpdateElement();
        WorldUpdateElement* childElement = child->getWorldUpdateElement();
        if (m_owner->getIsSceneActive() && child->getIsSceneActive() && childElement != nullptr &&
            ownerElement != nullptr && childElement->getParent() == ownerElement)
            childElement->detachFromParent();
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
}
