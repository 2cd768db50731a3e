#include "animation/SubAnim_Template.h"

#include "animation/AnimAnimationEvent.h"
#include "animation/AnimTrack.h"
#include "animation/AnimTrackResource.h"
#include "core/serialize/CSerializerObject.h"
#include "files/resource/ResourceManager.h"

namespace TYG
{
    namespace
    {
        // At or below this a start or stop counts as unset and is resolved again.
        constexpr float kUnsetTime = 0.00001f;

        void serializeMetronome(CSerializerObject* serializer, MetronomeType& metronome)
        {
            int32_t number = static_cast<int32_t>(metronome);
            serializer->serializeEnumBegin(nullptr, number);
            if (serializer->getProperties() & CSerializerObject::kPropEnumNames)
            {
                serializer->serializeEnumValue(METRONOME_0, "");
                serializer->serializeEnumValue(METRONOME_1, "");
                serializer->serializeEnumValue(METRONOME_2, "");
                serializer->serializeEnumValue(METRONOME_NONE, "");
            }
            serializer->serializeEnumEnd();
            if (serializer->isReading())
                metronome = static_cast<MetronomeType>(number);
        }
    }

    void SubAnim_Template::Serialize(CSerializerObject* serializer, uint32_t /*flags*/)
    {
        if (!serializer->OpenObjectGroup(nullptr, this, 0))
            return;
        serializer->serializeStringID(nullptr, m_friendlyName);
        serializer->serializePath(nullptr, m_animPath);
        serializer->serializeF32(nullptr, m_playRate);
        serializer->serializeBool(nullptr, m_isLooped);
        serializer->serializeU32(nullptr, m_reserved);
        serializer->serializeBool(nullptr, m_useRootRotation);
        serializer->serializeBool(nullptr, m_isReversed);
        serializer->serializeBool(nullptr, m_defaultFlip);
        serializer->serializeStringID(nullptr, m_startMarker);
        serializer->serializeStringID(nullptr, m_stopMarker);
        serializer->serializeBool(nullptr, m_isProcedural);
        serializer->serializeBool(nullptr, m_isSync);
        serializer->serializeU32(nullptr, m_syncEigthNote);
        serializer->serializeF32(nullptr, m_syncRatio);
        serializer->serializeBool(nullptr, m_allowSyncOffset);
        serializer->serializeF32(nullptr, m_shadowMul);
        serializeMetronome(serializer, m_metronome);
        serializer->serializeBool(nullptr, m_isForceZOffset);
        serializer->serializeBool(nullptr, m_useRootFlip);
        serializer->CloseObjectGroup<SubAnim_Template>();
    }

    AnimTrack* SubAnim_Template::resolveTrack()
    {
        ResourceManager* resources = ResourceManager::getptr();
        if (resources == nullptr)
            return nullptr;
        const ResourceID id = resources->getResource(m_animPath, ResourceType_AnimTrack);
        // Only a track resource answers for type 2; anything else is left alone.
        AnimTrackResource* resource = id.isValid() && id.getResource()->getType() == ResourceType_AnimTrack
                                          ? static_cast<AnimTrackResource*>(id.getResource())
                                          : nullptr;
        AnimTrack* track = resource != nullptr ? resource->getTrack() : nullptr;
        if (track == nullptr)
            return nullptr;
        m_track = id;

        if (m_start <= kUnsetTime)
        {
            if (m_startMarker.isValid())
            {
                const float frame = track->getEventFrame(AnimAnimationEvent::GetClassCRCStatic(), m_startMarker);
                if (frame >= 0.0f)
                    m_start = frame * AnimTrack::kFrameStep;
            }
            else
                m_start = 0.0f;
        }
        if (m_stop <= kUnsetTime)
        {
            const float frame = m_stopMarker.isValid()
                                    ? track->getEventFrame(AnimAnimationEvent::GetClassCRCStatic(), m_stopMarker)
                                    : -1.0f;
            m_stop = frame >= 0.0f ? (frame + 1.0f) * AnimTrack::kFrameStep : track->getDuration();
        }
        return track;
    }
}
