#include "application/EngineSignature.h"

#include "core/memory/Memory.h"

namespace TYG
{
    EngineSignature* EngineSignature::s_instance = nullptr;

    void EngineSignature::create()
    {
        if (!s_instance)
            s_instance = new (MemoryId::ID_DATA_OBJECTS) EngineSignature();
    }

    void EngineSignature::destroy()
    {
        if (!s_instance)
            return;
        s_instance->m_factoryKeys.clear();
        delete s_instance;
        s_instance = nullptr;
    }
}
