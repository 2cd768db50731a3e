#include "events/Event.h"

#include "application/Singletons.h"
#include "core/serialize/CSerializerObject.h"
#include "registration/GameInterface.h"

namespace TYG
{
    void Event::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        if (serializer->isFlagged(flags, CSerializerObject::kFlagLoad | CSerializerObject::kFlagSave))
            serializer->serializeObjectRef(nullptr, m_sender);
        serializer->endFlagged();
    }

    ObjectFactory* getEventFactory()
    {
        const Singletons* singletons = Singletons::get();
        const GameInterface* gameInterface = singletons != nullptr ? singletons->getGameInterface() : nullptr;
        return gameInterface != nullptr ? gameInterface->getEventFactory() : nullptr;
    }
}
