#include "world/VirtualLinksManager.h"

namespace TYG
{
    VirtualLinksManager::VirtualLinksManager() = default;
    VirtualLinksManager::~VirtualLinksManager() = default;

    void VirtualLinksManager::registerLink(ActorRef actor, StringID channel, bool receiver, bool emitter)
    {
        if (!channel.isValid() || (!receiver && !emitter))
            return;
        if (m_registrations.find(actor.getValue()) != m_registrations.end())
            return;

        VirtualLinkRegister reg;
        reg.m_actor = actor;
        reg.m_channel = channel;
        reg.m_flags = static_cast<uint8_t>((receiver ? VirtualLinkRegister::kReceiver : 0) |
                                           (emitter ? VirtualLinkRegister::kEmitter : 0));
        if (m_registrations.insert(RegisterMap::value_type(actor.getValue(), reg)).first == m_registrations.end())
            return;

        if (receiver)
        {
            ChannelMap::iterator it = m_channels.find(channel);
            if (it == m_channels.end())
                it = m_channels.insert(ChannelMap::value_type(channel, ActorRefList())).first;
            // Without the channel node the actor could never be reached: drop the registration
            // so that the two maps keep agreeing.
            if (it == m_channels.end() || !it->second.push_back(actor))
            {
                if (it != m_channels.end() && it->second.empty())
                    m_channels.erase(it);
                m_registrations.erase(actor.getValue());
            }
        }
    }

    void VirtualLinksManager::unregisterLink(ActorRef actor)
    {
        RegisterMap::iterator reg = m_registrations.find(actor.getValue());
        if (reg == m_registrations.end())
            return;

        if (reg->second.isReceiver())
        {
            ChannelMap::iterator channel = m_channels.find(reg->second.m_channel);
            if (channel != m_channels.end())
            {
                ActorRefList& receivers = channel->second;
                for (uint64_t i = 0; i < receivers.size(); ++i)
                {
                    if (receivers[i] == actor)
                    {
                        receivers.removeAtUnordered(i);
                        break;
                    }
                }
                if (receivers.empty())
                    m_channels.erase(channel);
            }
        }
        m_registrations.erase(reg);
    }

    void VirtualLinksManager::getLinkedActors(StringID channel, ObjectRef excluded, ActorRefList& out) const
    {
        out.clear();
        ChannelMap::iterator it = m_channels.find(channel);
        if (it == m_channels.end())
            return;
        const ActorRefList& receivers = it->second;
        if (!excluded.isValid())
        {
            out = receivers;
            return;
        }
        for (const ActorRef& receiver : receivers)
        {
            if (receiver != excluded)
                out.push_back(receiver);
        }
    }

    const VirtualLinksManager::VirtualLinkRegister* VirtualLinksManager::getRegistration(ObjectRef actor) const
    {
        RegisterMap::iterator it = m_registrations.find(actor.getValue());
        return it == m_registrations.end() ? nullptr : &it->second;
    }

    const VirtualLinksManager::ActorRefList* VirtualLinksManager::getReceivers(StringID channel) const
    {
        ChannelMap::iterator it = m_channels.find(channel);
        return it == m_channels.end() ? nullptr : &it->second;
    }
}
