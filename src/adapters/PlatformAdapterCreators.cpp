#include "adapters/PlatformAdapterCreators.h"

#include "adapters/Adapter_WWISE/Adapter_WWISE.h"
#include "adapters/FileManager_TYG/iOS/FileManager_TYG_iOS.h"
#include "adapters/iOS/SystemAdapter_iOS.h"
#include "application/AdapterRegistry.h"
#include "application/Singletons.h"
#include "core/memory/Memory.h"
#include "core/thread/TYG_ThreadManager.h"
#include "online/Adapter_CrossPromotion_iOS.h"
#include "online/NetworkServices_iOS.h"
#include "online/TRCManagerAdapter_iOS.h"
#include "persistence/Adapter_Savegame_iOS.h"
#include "persistence/RewardAdapter_iOS.h"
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
        void createAdapter_WWISE()
        {
            if (Singletons* singletons = Singletons::get())
                singletons->setAdapter_AudioMiddleware(new (MemoryId::ID_MANAGERS) Adapter_WWISE(), true);
        }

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

        void createAdapter_Savegame_iOS()
        {
            if (Singletons* singletons = Singletons::get())
                singletons->setAdapter_Savegame(new (MemoryId::ID_MANAGERS) Adapter_Savegame_iOS(), true);
        }

        void createRewardAdapter_iOS()
        {
            if (Singletons* singletons = Singletons::get())
                singletons->setRewardAdapter(new (MemoryId::ID_MANAGERS) RewardAdapter_iOS(), true);
        }

        void createTRCManagerAdapter_iOS()
        {
            if (Singletons* singletons = Singletons::get())
                singletons->setTRCManagerAdapter(new (MemoryId::ID_MANAGERS) TRCManagerAdapter_iOS(), true);
        }

        void createNetworkServices_iOS()
        {
            if (Singletons* singletons = Singletons::get())
                singletons->setNetworkServices(new (MemoryId::ID_MANAGERS) NetworkServices_iOS(), true);
        }

        void createAdapter_CrossPromotion_iOS()
        {
            if (Singletons* singletons = Singletons::get())
                singletons->setCrossPromotionAdapter(new (MemoryId::ID_MANAGERS) Adapter_CrossPromotion_iOS(), true);
        }
    }

    // The platform's adapter names in registration order.
    void registerPlatformAdapterCreators(AdapterRegistry& registry)
    {
        struct Entry
        {
            const char* name;
            AdapterCreator creator;
        };
        const Entry entries[] = {
            {"TYG_ThreadManager", &createThreadManager},
            {"Adapter_WWISE", &createAdapter_WWISE},
            {"GFXAdapter_OpenGLES2", &createGFXAdapter_OpenGLES2},
            {"FileManager_TYG_iOS", &createFileManager_TYG_iOS},
            {"SystemAdapter_iOS", &createSystemAdapter_iOS},
            {"Adapter_Savegame_iOS", &createAdapter_Savegame_iOS},
            {"RewardAdapter_iOS", &createRewardAdapter_iOS},
            {"TRCManagerAdapter_iOS", &createTRCManagerAdapter_iOS},
            {"NetworkServices_iOS", &createNetworkServices_iOS},
            {"Adapter_CrossPromotion_iOS", &createAdapter_CrossPromotion_iOS},
        };
        for (const Entry& entry : entries)
            registry.registerCreator(entry.name, entry.creator);
    }
}
