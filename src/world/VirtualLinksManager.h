#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/containers/Map.h"
#include "core/object/ActorRef.h"
#include "core/string/StringID.h"
#include "core/template/TemplateSingleton.h"

#include <cstdint>

namespace TYG
{
    /// Connects actors through named channels instead of references: one registration per
    /// actor and, per channel, the list of its receivers. Emitters ask for the receivers and
    /// send them their broadcasts themselves. No lock: main thread only.
    class VirtualLinksManager : public TemplateSingleton<VirtualLinksManager>
    {
    public:
        struct VirtualLinkRegister
        {
            static constexpr uint8_t kReceiver = 0x01;
            static constexpr uint8_t kEmitter = 0x02;

            ActorRef m_actor;
            StringID m_channel;
            uint8_t m_flags = 0;

            bool isReceiver() const { return (m_flags & kReceiver) != 0; }
            bool isEmitter() const { return (m_flags & kEmitter) != 0; }
        };
        using ActorRefList = vector<ActorRef, MemoryId::ID_VECTOR>;
        using RegisterMap = map<uint32_t, VirtualLinkRegister, ContainerInterface, TagMarker<false>, IsLessThanFunctor<uint32_t>>;
        using ChannelMap = map<StringID, ActorRefList, ContainerInterface, TagMarker<false>, IsLessThanFunctor<StringID>>;

        VirtualLinksManager();
        virtual ~VirtualLinksManager();

        /// Ignored for an invalid channel, without either role, or when the actor is already
        /// registered (its first registration holds). Only receivers are listed under the channel.
        void registerLink(ActorRef actor, StringID channel, bool receiver, bool emitter);
        /// Ignored for an actor never registered. A channel whose last receiver leaves is erased.
        void unregisterLink(ActorRef actor);
        /// Fills out with the channel's receivers in list order, leaving out the excluded one when
        /// it is valid; empty for a channel without receivers.
        void getLinkedActors(StringID channel, ObjectRef excluded, ActorRefList& out) const;

        /// The actor's registration; null when it has none.
        const VirtualLinkRegister* getRegistration(ObjectRef actor) const;
        /// The channel's receivers; null when the channel has no entry.
        const ActorRefList* getReceivers(StringID channel) const;
        uint32_t getChannelCount() const { return static_cast<uint32_t>(m_channels.size()); }
        uint32_t getRegistrationCount() const { return static_cast<uint32_t>(m_registrations.size()); }

    private:
        RegisterMap m_registrations;  // keyed by the actor reference's 32-bit value
        ChannelMap m_channels;        // an entry exists only while its list is not empty
    };
}
