#include "render/GFXAdapter_shaderManager.h"

#include "render/GFXAdapter.h"
#include "render/TYG_shader.h"

#include <new>

namespace TYG
{
    GFXAdapter_shaderManager::~GFXAdapter_shaderManager()
    {
        unloadAll();
    }

    bool GFXAdapter_shaderManager::loadShaderGroup(const String8& name)
    {
        if (m_groups.size() >= kInvalidGroup)
            return false;
        TYG_shader* group = new (MemoryId::ID_SHADERS) TYG_shader(name, &m_adapter);
        if (group == nullptr)
            return false;
        if (!m_adapter.loadShader(group) || !m_groups.push_back(group))
        {
            delete group;
            return false;
        }
        return true;
    }

    uint8_t GFXAdapter_shaderManager::findShaderGroup(const char* name) const
    {
        for (uint64_t i = 0; i < m_groups.size(); ++i)
        {
            if (m_groups[i]->getName() == name)
                return static_cast<uint8_t>(i);
        }
        return kInvalidGroup;
    }

    TYG_shader* GFXAdapter_shaderManager::getShaderGroup(uint8_t index) const
    {
        return index < m_groups.size() ? m_groups[index] : nullptr;
    }

    void GFXAdapter_shaderManager::unloadShaderGroup(TYG_shader* group)
    {
        for (uint64_t i = 0; i < m_groups.size(); ++i)
        {
            if (m_groups[i] == group)
            {
                m_groups.removeAt(i);
                delete group; // releases its names and objects
                return;
            }
        }
    }

    void GFXAdapter_shaderManager::unloadAll()
    {
        for (TYG_shader* group : m_groups)
            delete group;
        m_groups.clear();
    }

    const String8& GFXAdapter_shaderManager::getShaderRoot()
    {
        if (m_shaderRoot.getLen() == 0)
            m_shaderRoot = "EngineData/Shaders_dev/";
        return m_shaderRoot;
    }
}
