#include "adapters/PlatformAdapterCreators.h"

#include "adapters/FileManager_TYG/iOS/FileManager_TYG_iOS.h"
#include "adapters/iOS/SystemAdapter_iOS.h"
#include "application/AdapterRegistry.h"
#include "application/Singletons.h"
#include "core/memory/Memory.h"
#include "core/thread/TYG_ThreadManager.h"
#include "online/TRCManagerAdapter_iOS.h"
#include "render/gles2/GFXAdapter_OpenGLES2.h"

namespace TYG
{
    namespace
    {
        // The thread manager publishes itself; the Singletons record finds it from there.
        void createThreadManager()
        {
            new (MemoryId::ID_MANAGERS) TYG_ThreadManager();
        }

        // Each creator hands its adapter over to the engine's record, which deletes it at
        // shut-down. Without a record there is nobody to own it: nothing is made.
        void createGFXAdapter_OpenGLES2()
        {
            if (Singletons* singletons = Singletons::get())
                singletons->setGFXAdapter(new (MemoryId::ID_MANAGERS) GFXAdapter_OpenGLES2(), true);
        }

        void createFileManager_TYG_iOS()
        {
            if (Singletons* singletons = Singletons::get())
                singletons->setFileManager(new (MemoryId::ID_MANAGERS) FileManager_TYG_iOS(), true);
        }

        void createSystemAdapter_iOS()
        {
            if (Singletons* singletons = Singletons::get())
                singletons->setSystemAdapter(new (MemoryId::ID_MANAGERS) SystemAdapter_iOS(), true);
        }

        void createTRCManagerAdapter_iOS()
        {
            if (Singletons* singletons = Singletons::get())
                singletons->setTRCManagerAdapter(new (MemoryId::ID_MANAGERS) TRCManagerAdapter_iOS(), true);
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
            {"GFXAdapter_OpenGLES2", &createGFXAdapter_OpenGLES2},
            {"FileManager_TYG_iOS", &createFileManager_TYG_iOS},
            {"SystemAdapter_iOS", &createSystemAdapter_iOS},
            {"Adapter_Savegame_iOS", nullptr},
            {"RewardAdapter_iOS", nullptr},
            {"TRCManagerAdapter_iOS", &createTRCManagerAdapter_iOS},
            {"NetworkServices_iOS", nullptr},
            {"Adapter_CrossPromotion_iOS", nullptr},
        };
        for (const Entry& entry : entries)
            registry.registerCreator(entry.name, entry.creator);
    }
}
