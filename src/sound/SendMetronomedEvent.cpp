#include "sound/SendMetronomedEvent.h"

#include "core/serialize/BinaryClone.h"
#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    namespace
    {
        Event* cloneEvent(const Event* source)
        {
            if (source == nullptr)
                return nullptr;
            Event* clone = source->CreateNewObject();
            if (clone != nullptr)
                // Serializing only reads the source; the binary form needs a mutable object.
                BinaryClone<Event>(const_cast<Event*>(source), clone);
            return clone;
        }
    }

    SendMetronomedEvent::SendMetronomedEvent(MetronomeType metronomeID, PlayAt playAt, StringID playAtCue)
        : m_metronomeID(metronomeID), m_playAt(playAt), m_playAtCue(playAtCue)
    {
    }

    SendMetronomedEvent::SendMetronomedEvent(const SendMetronomedEvent& other)
        : Event(other),
          m_metronomeID(other.m_metronomeID),
          m_playAt(other.m_playAt),
          m_playAtCue(other.m_playAtCue),
          m_onPlayEvent(cloneEvent(other.m_onPlayEvent)),
          m_onPlayEventObjectPath(other.m_onPlayEventObjectPath)
    {
    }

    SendMetronomedEvent& SendMetronomedEvent::operator=(const SendMetronomedEvent& other)
    {
        if (this != &other)
        {
            Event::operator=(other);
            m_metronomeID = other.m_metronomeID;
            m_playAt = other.m_playAt;
            m_playAtCue = other.m_playAtCue;
            setOnPlayEvent(other.m_onPlayEvent);
            m_onPlayEventObjectPath = other.m_onPlayEventObjectPath;
        }
        return *this;
    }

    SendMetronomedEvent::~SendMetronomedEvent()
    {
        delete m_onPlayEvent;
    }

    void SendMetronomedEvent::setOnPlayEvent(const Event* source)
    {
        // Cloned before the delete: the source may be the event held now.
        Event* clone = cloneEvent(source);
        delete m_onPlayEvent;
        m_onPlayEvent = clone;
    }

    void SendMetronomedEvent::serializeMetronomeType(CSerializerObject* serializer, MetronomeType& value)
    {
        int32_t number = static_cast<int32_t>(value);
        serializer->serializeEnumBegin(nullptr, number);
        serializer->serializeEnumValue(0, "0");
        serializer->serializeEnumValue(1, "1");
        serializer->serializeEnumValue(2, "2");
        serializer->serializeEnumValue(METRONOME_NONE, "None");
        serializer->serializeEnumEnd();
        if (serializer->isReading())
            value = static_cast<MetronomeType>(number);
    }

    void SendMetronomedEvent::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->beginSuperClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->endSuperClass(SuperClass::GetClassNameStatic());

        serializeMetronomeType(serializer, m_metronomeID);

        int32_t playAt = static_cast<int32_t>(m_playAt);
        serializer->serializeEnumBegin(nullptr, playAt);
        serializer->serializeEnumValue(PlayAt_Immediate, "Immediate");
        serializer->serializeEnumValue(PlayAt_NextGrid, "NextGrid");
        serializer->serializeEnumValue(PlayAt_NextBar, "NextBar");
        serializer->serializeEnumValue(PlayAt_NextBeat, "NextBeat");
        serializer->serializeEnumValue(PlayAt_NextCue, "NextCue");
        serializer->serializeEnumValue(PlayAt_CustomCue, "CustomCue");
        serializer->serializeEnumValue(PlayAt_EntryCue, "EntryCue");
        serializer->serializeEnumValue(PlayAt_ExitCue, "ExitCue");
        serializer->serializeEnumEnd();
        if (serializer->isReading())
            m_playAt = static_cast<PlayAt>(playAt);

        if (m_playAt == PlayAt_CustomCue)
            serializer->SerializeField(nullptr, m_playAtCue, flags);
        // An unknown class in the data fails the read and leaves the event held before (none
        // in a fresh object).
        serializer->SerializeObject(nullptr, m_onPlayEvent, getEventFactory(), flags);
        serializer->SerializeField(nullptr, m_onPlayEventObjectPath, flags);
    }
}
