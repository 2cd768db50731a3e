#include "physics/GameMaterialManager.h"

#include "application/Singletons.h"
#include "core/memory/Memory.h"
#include "core/object/ObjectRef.h"
#include "core/string/StringID.h"
#include "core/template/TemplateDatabase.h"
#include "files/path/Path.h"
#include "physics/GameMaterial_Template.h"

#include <atomic>

namespace TYG
{
    namespace
    {
        std::atomic<GameMaterialManager*> s_manager{nullptr};

        TemplateDatabase* templateDatabase()
        {
            Singletons* singletons = Singletons::get();
            return singletons != nullptr ? singletons->getTemplateDatabase() : nullptr;
        }
    }

    GameMaterialManager* GameMaterialManager::get()
    {
        GameMaterialManager* manager = s_manager.load(std::memory_order_acquire);
        if (manager != nullptr)
            return manager;
        GameMaterialManager* made = new (MemoryId::ID_MANAGERS) GameMaterialManager;
        if (made == nullptr)
            return nullptr;
        // Two first users at once: one manager wins, the other is dropped unused.
        if (!s_manager.compare_exchange_strong(manager, made, std::memory_order_acq_rel))
        {
            delete made;
            return manager;
        }
        return made;
    }

    GameMaterialManager* GameMaterialManager::getptr()
    {
        return s_manager.load(std::memory_order_acquire);
    }

    void GameMaterialManager::destroy()
    {
        delete s_manager.exchange(nullptr, std::memory_order_acq_rel);
    }

    GameMaterialManager::GameMaterialManager()
    {
        m_mutex.init();
    }

    GameMaterialManager::~GameMaterialManager()
    {
        m_mutex.destroy();
    }

    const GameMaterial_Template* GameMaterialManager::requestMaterialTemplate(const Path& path)
    {
        TemplateDatabase* templates = templateDatabase();
        return templates != nullptr ? templates->requestTemplate<GameMaterial_Template>(path, ObjectRef()) : nullptr;
    }

    const GameMaterial_Template* GameMaterialManager::requestGameMaterial(const Path& path)
    {
        return requestMaterialTemplate(path);
    }

    void GameMaterialManager::releaseGameMaterial(const GameMaterial_Template* material)
    {
        if (material == nullptr)
            return;
        if (TemplateDatabase* templates = templateDatabase())
            templates->releaseTemplate(material->getFile(), ObjectRef());
    }

    const GameMaterial_Template* GameMaterialManager::getGameMaterial(const StringID& pathId) const
    {
        if (!pathId.isValid())
            return nullptr;
        csAutoLock lock(m_mutex);
        const int32_t index = m_materials.find(pathId.GetValue());
        return index >= 0 ? m_materials.getAt(static_cast<uint32_t>(index)) : nullptr;
    }

    void GameMaterialManager::registerMaterial(GameMaterial_Template* material)
    {
        if (material == nullptr)
            return;
        csAutoLock lock(m_mutex);
        m_materials.setNewValue(material->getFile().getStringID().GetValue(), material);
    }

    void GameMaterialManager::unregisterMaterial(GameMaterial_Template* material)
    {
        if (material == nullptr)
            return;
        csAutoLock lock(m_mutex);
        m_materials.erase(material->getFile().getStringID().GetValue());
    }

    void GameMaterialManager::forgetMaterial(const GameMaterial_Template* material)
    {
        csAutoLock lock(m_mutex);
        bool held = false;
        for (uint32_t i = 0; i < m_materials.size() && !held; ++i)
            held = m_materials.getAt(i) == material;
        if (!held)
            return;
        // Rebuilt in order: an entry of the same key may belong to another material.
        KeyArray<const GameMaterial_Template*> kept;
        for (uint32_t i = 0; i < m_materials.size(); ++i)
        {
            if (m_materials.getAt(i) != material)
                kept.setNewValue(m_materials.getKeyAt(i), m_materials.getAt(i));
        }
        m_materials = kept;
    }

    uint32_t GameMaterialManager::getMaterialCount() const
    {
        csAutoLock lock(m_mutex);
        return m_materials.size();
    }
}
