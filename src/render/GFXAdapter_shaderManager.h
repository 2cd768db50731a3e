#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/string/String8.h"

#include <cstdint>

namespace TYG
{
    class GFXAdapter;
    class TYG_shader;

    /// The adapter's shader groups, in load order: a group's position is its index, 0xFF none.
    class GFXAdapter_shaderManager
    {
    public:
        static constexpr uint8_t kInvalidGroup = 0xFF;

        explicit GFXAdapter_shaderManager(GFXAdapter& adapter) : m_adapter(adapter) {}
        GFXAdapter_shaderManager(const GFXAdapter_shaderManager&) = delete;
        GFXAdapter_shaderManager& operator=(const GFXAdapter_shaderManager&) = delete;
        ~GFXAdapter_shaderManager();

        /// The adapter loads the group; a group it refuses is freed. False also when 255 groups
        /// are loaded already (their indices would reach "none").
        bool loadShaderGroup(const String8& name);
        /// Exact, case-sensitive name; kInvalidGroup when absent.
        uint8_t findShaderGroup(const char* name) const;
        /// Null for an index with no group.
        TYG_shader* getShaderGroup(uint8_t index) const;
        uint32_t getShaderGroupCount() const { return static_cast<uint32_t>(m_groups.size()); }
        /// Releases and frees the group when it is one of ours; else nothing.
        void unloadShaderGroup(TYG_shader* group);
        void unloadAll();
        /// "EngineData/Shaders_dev/" until set otherwise.
        const String8& getShaderRoot();
        void setShaderRoot(const String8& root) { m_shaderRoot = root; }

    private:
        GFXAdapter& m_adapter;
        BaseSacVector<TYG_shader*, MemoryId::ID_VECTOR> m_groups; // owned, memory id 82
        String8 m_shaderRoot;
    };
}
