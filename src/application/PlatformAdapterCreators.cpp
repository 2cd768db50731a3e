#include "application/AdapterRegistry.h"

#include "core/memory/Memory.h"
#include "core/thread/TYG_ThreadManager.h"

namespace TYG
{
    namespace
    {
        // The thread manager publishes itself; the Singletons record finds it from there.
        void createThreadManager()
        {
            new (MemoryId::ID_MANAGERS) TYG_ThreadManager();
        }
    }

    // The platform's adapter names in registration order. A null creator stands for a class
    // that is not built yet: the registry then creates nothing for that name, and the
    // suffix completion still lands on the name, so start-up requests resolve the same way.
    void registerPlatformAdapterCreators(AdapterRegistry& registry)
    {
        struct Entry
        {
            const char* name;
            AdapterCreator creator;
        };
        const Entry entries[] = {
            {"TYG_ThreadManager", &createThreadManager},
            {"Adapter_WWISE", nullptr},
            {"GFXAdapter_OpenGLES2", nullptr},
            {"FileManager_TYG_iOS", nullptr},
            {"SystemAdapter_iOS", nullptr},
            {"Adapter_Savegame_iOS", nullptr},
            {"RewardAdapter_iOS", nullptr},
            {"TRCManagerAdapter_iOS", nullptr},
            {"NetworkServices_iOS", nullptr},
            {"Adapter_CrossPromotion_iOS", nullptr},
        };
        for (const Entry& entry : entries)
            registry.registerCreator(entry.name, entry.creator);
    }
}
