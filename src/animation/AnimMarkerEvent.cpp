#include "animation/AnimMarkerEvent.h"

#include "animation/AnimAnimationEvent.h"
#include "animation/AnimFXEvent.h"
#include "animation/AnimGameplayEvent.h"
#include "animation/AnimPartitionEvent.h"
#include "animation/AnimPolylineEvent.h"
#include "core/serialize/ArchiveMemory.h"
#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    void AnimMarkerEvent::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->beginSuperClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->endSuperClass(SuperClass::GetClassNameStatic());
        serializer->serializeStringID(nullptr, m_name);
        serializer->serializeVec2d(nullptr, m_position);
    }

    void AnimMarkerEvent::serializeCooked(ArchiveMemory& archive)
    {
        // The stored value is the id itself, never hashed again.
        m_name.serialize(archive);
        m_position.serialize(archive);
        // -1 travels as 0xFFFFFFFF.
        uint32_t boneParent = static_cast<uint32_t>(m_boneParent);
        archive.serialize(boneParent);
        m_boneParent = static_cast<int32_t>(boneParent);
    }

    AnimMarkerEvent* createAnimMarkerEvent(uint32_t cookedType)
    {
        switch (cookedType)
        {
        case 1:
            return new (MemoryId::ID_ANIMATION) AnimFXEvent;
        case 2:
            return new (MemoryId::ID_ANIMATION) AnimAnimationEvent;
        case 3:
            return new (MemoryId::ID_ANIMATION) AnimGameplayEvent;
        case 4:
            return new (MemoryId::ID_ANIMATION) AnimPolylineEvent;
        case 5:
            return new (MemoryId::ID_ANIMATION) AnimPartitionEvent;
        default:
            return nullptr;
        }
    }
}
