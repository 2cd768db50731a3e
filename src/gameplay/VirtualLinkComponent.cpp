#include "gameplay/VirtualLinkComponent.h"

#include "core/memory/Memory.h"
#include "core/object/ActorRef.h"
#include "core/serialize/CSerializerObject.h"
#include "world/Actor.h"
#include "world/VirtualLinksManager.h"

namespace TYG
{
    void VirtualLinkComponent::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->openBaseClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->closeBaseClass(SuperClass::GetClassNameStatic());
        serializer->SerializeField(nullptr, m_channelID, flags);
    }

    void VirtualLinkComponent::onFinalizeLoad()
    {
        Actor* actor = GetActor();
        VirtualLinksManager* manager = VirtualLinksManager::getptr();
        const auto* componentTemplate = static_cast<const VirtualLinkComponent_Template*>(getTemplate());
        if (actor == nullptr || manager == nullptr || componentTemplate == nullptr)
            return;
        manager->registerLink(ActorRef(actor->getRef()), m_channelID, componentTemplate->isReceiver(),
                              componentTemplate->isEmitter());
    }

    void VirtualLinkComponent::onUnloadResources(bool /*value*/)
    {
        Actor* actor = GetActor();
        VirtualLinksManager* manager = VirtualLinksManager::getptr();
        if (actor != nullptr && manager != nullptr)
            manager->unregisterLink(ActorRef(actor->getRef()));
    }

    void VirtualLinkComponent_Template::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->openBaseClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->closeBaseClass(SuperClass::GetClassNameStatic());
        serializer->SerializeField(nullptr, m_receiver, flags);
        serializer->SerializeField(nullptr, m_emitter, flags);
    }

    ActorComponent* VirtualLinkComponent_Template::createComponent() const
    {
        return new (MemoryId::ID_COMPONENTS) VirtualLinkComponent;
    }
}
