// Feeds arbitrary bytes to the scene-configuration manager as the "sgscontainer" file it reads at
// start-up and merges from every downloaded episode folder. A file that does not read must leave
// the map as it was; one that does must write back to the same bytes, minus what a second read
// cannot tell apart.

#include "FuzzSupport.h"
#include "../tests/fixtures/MemoryFileManager.h"

#include "application/Singletons.h"
#include "core/serialize/ArchiveMemory.h"
#include "files/path/Path.h"
#include "game_management/SceneConfig.h"
#include "game_management/SceneConfigManager.h"
#include "registration/GameInterface.h"

#include <cstddef>
#include <cstdint>
#include <vector>

using namespace TYG;

namespace
{
    struct Env
    {
        Env()
        {
            game.registerObjects();
            singletons.setGameInterface(&game);
        }
        Singletons singletons;
        GameInterface game;
        Test::MemoryFileManager files;
    };
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Env* s_env = [] {
        Fuzz::prepareEngineThread();
        return new Env;
    }();
    // The shipped containers hold a few dozen small configurations.
    if (size > (64u << 10))
        return 0;

    const std::vector<unsigned char> bytes(data, data + size);
    s_env->files.put("sgscontainer", bytes);
    s_env->files.put("dlc/ep1/sgscontainer", bytes);

    // What the file says, read on its own.
    SceneConfigManager::SgsKey read;
    ArchiveMemory archive(bytes.data(), static_cast<unsigned int>(bytes.size()));
    const bool readable = !bytes.empty() && SceneConfigManager::serializeSgsKey(archive, read);
    {
        SceneConfigManager manager;
        manager.load();
        Fuzz::check(manager.getConfigs().size() == (readable ? read.m_map.size() : 0u),
                    "the start-up load kept other entries than the file holds");
        const size_t before = manager.getConfigs().size();
        manager.loadContainer(Path("dlc/ep1/sgscontainer"), true);
        Fuzz::check(manager.getConfigs().size() == before, "merging the same keys changed the key set");
        for (SceneConfigManager::SgsKey::ConfigMap::const_iterator it = manager.getConfigs().begin();
             it != manager.getConfigs().end(); ++it)
        {
            if (it->second == nullptr)
                continue;
            for (uint32_t i = 0; i < it->second->getGameModeParametersList().size(); ++i)
                Fuzz::check(it->second->getGameModeParametersList()[i] != nullptr, "a null parameters object was kept");
        }
    }
    if (readable)
    {
        // Written back and read again, the map writes the same bytes a second time.
        ArchiveMemory first(false);
        Fuzz::check(SceneConfigManager::serializeSgsKey(first, read), "a map that read could not be written");
        SceneConfigManager::SgsKey again;
        ArchiveMemory reread(first.getData(), first.getSize());
        Fuzz::check(SceneConfigManager::serializeSgsKey(reread, again), "written bytes did not read back");
        ArchiveMemory second(false);
        SceneConfigManager::serializeSgsKey(second, again);
        Fuzz::check(first.getSize() == second.getSize() &&
                        std::vector<unsigned char>(first.getData(), first.getData() + first.getSize()) ==
                            std::vector<unsigned char>(second.getData(), second.getData() + second.getSize()),
                    "a second round trip wrote other bytes");
    }
    Fuzz::check(s_env->files.getOpenCount() == s_env->files.getCloseCount(), "a container file was not closed");
    return 0;
}
