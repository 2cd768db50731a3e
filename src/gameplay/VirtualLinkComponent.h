#pragma once

#include "core/string/StringID.h"
#include "world/ActorComponent.h"
#include "world/ActorComponent_Template.h"

#include <cstdint>

namespace TYG
{
    /// Joins its actor to a named channel of the virtual links manager from the end of its load
    /// to the unloading of its resources. Least form: only the registration.
    class VirtualLinkComponent : public ActorComponent
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(VirtualLinkComponent, ActorComponent)

    public:
        VirtualLinkComponent() = default;
        ~VirtualLinkComponent() override = default;

        /// The channel id, read with the actor's data.
        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

        bool needsUpdate() const override { return false; }
        bool needsDraw() const override { return false; }
        bool needsDraw2D() const override { return false; }
        bool is2DNoScreenRatio() const override { return false; }

        void onFinalizeLoad() override;
        void onUnloadResources(bool value) override;

        const StringID& getChannelID() const { return m_channelID; }
        void setChannelID(const StringID& channel) { m_channelID = channel; }

    private:
        StringID m_channelID;
    };

    class VirtualLinkComponent_Template : public ActorComponent_Template
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(VirtualLinkComponent_Template, ActorComponent_Template)

    public:
        VirtualLinkComponent_Template() = default;
        ~VirtualLinkComponent_Template() override = default;

        /// Receiver, then emitter.
        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
        ActorComponent* createComponent() const override;
        uint32_t getComponentClassCRC() const override { return VirtualLinkComponent::GetClassCRCStatic(); }

        bool isReceiver() const { return m_receiver; }
        bool isEmitter() const { return m_emitter; }
        void setReceiver(bool receiver) { m_receiver = receiver; }
        void setEmitter(bool emitter) { m_emitter = emitter; }

    private:
        bool m_receiver = false;
        bool m_emitter = false;
    };
}
