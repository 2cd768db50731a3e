#pragma once

#include "core/containers/BaseSacVector.h"
#include "events/Event.h"
#include "files/path/PathRef.h"

namespace TYG
{
    /// Asks the audio middleware to release each listed sound bank, for the event's sender.
    class EventUnloadWwiseBank : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventUnloadWwiseBank, Event)

        using BankList = vector<PathRef, MemoryId::ID_VECTOR>;

        EventUnloadWwiseBank() = default;

        /// Bank files; the adapter uses each path's text.
        const BankList& getBankList() const { return m_bankList; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        BankList m_bankList;
    };
}
