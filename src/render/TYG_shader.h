#pragma once

#include "core/containers/Functors.h"
#include "core/containers/HashMap.h"
#include "core/containers/SafeArray.h"
#include "core/string/String8.h"
#include "files/Fwd.h"

#include <cstdint>

namespace TYG
{
    class GFXAdapter;

    /// A vertex or pixel entry of a shader group.
    struct shaderEntry
    {
        String8 name;
    };

    /// A compile-time define of a shader group; its position in the group gives its bit.
    struct shaderDefine
    {
        String8 name;
    };

    /// One compiled variant of a group.
    struct microcodeStruct
    {
        static constexpr uint64_t kOwnObject = ~uint64_t(0);

        uint64_t reference = kOwnObject; // kOwnObject, or the key of the entry whose object this one shares
        void* object = nullptr;           // the adapter's shader object; null for a share
    };

    /// One effect file ("renderPCT.fx"): its named entries and defines and one compiled shader
    /// object per variant the file holds, addressed by a key of entry index and define mask.
    class TYG_shader
    {
    public:
        enum ShaderType : uint8_t
        {
            ShaderType_Vertex = 0,
            ShaderType_Pixel = 1,
        };

        /// The last lookup of a stage: repeated draws of one variant skip the map.
        struct ShaderKeyCache
        {
            uint64_t key = ~uint64_t(0);
            void* object = nullptr;
        };

        using MicrocodeMap = hashmap<uint64_t, microcodeStruct>;
        using EntryList = SafeArray<shaderEntry*, 8, MemoryId::ID_SAFE_ARRAY>;
        using DefineList = SafeArray<shaderDefine*, 8, MemoryId::ID_SAFE_ARRAY>;

        static constexpr uint8_t kInvalidIndex = 0xFF;
        static constexpr uint64_t kInvalidDefine = ~uint64_t(0);
        static constexpr uint32_t kEntryShift = 56;
        /// Define bits below the entry index; a file with more defines is refused.
        static constexpr uint32_t kMaxDefines = 56;

        /// adapter (may be null: variants then hold no objects) makes and frees the shader objects.
        TYG_shader(const String8& name, GFXAdapter* adapter);
        TYG_shader(const TYG_shader&) = delete;
        TYG_shader& operator=(const TYG_shader&) = delete;
        ~TYG_shader();

        const String8& getName() const { return m_name; }
        GFXAdapter* getAdapter() const { return m_adapter; }

        /// stage: a ShaderType. kInvalidIndex when no entry has exactly that name.
        uint8_t findEntry(const char* name, uint32_t stage) const;
        /// 1 << position, or kInvalidDefine when no define has exactly that name.
        uint64_t findDefine(const char* name) const;
        void disableDefine(uint64_t mask) { m_enabledDefines &= ~mask; }
        uint64_t getEnabledDefines() const { return m_enabledDefines; }

        static uint64_t getKey(uint8_t entry, uint64_t mask) { return (uint64_t(entry) << kEntryShift) | mask; }

        /// The object of the variant, or null when the file holds none for it.
        void* getVertexShaderBinary(uint8_t entry, uint64_t mask);
        void* getPixelShaderBinary(uint8_t entry, uint64_t mask);
        static void* getShaderBinary(uint64_t key, ShaderKeyCache& cache, const MicrocodeMap& map);
        /// Follows shares for at most as many steps as the map has entries, so a cycle gives null.
        static void* findMicrocode(uint64_t key, const MicrocodeMap& map);
        template <ShaderType Type>
        static void reportInvalidShader(void* object, uint8_t entry, uint64_t mask)
        {
            (void)object;
            (void)entry;
            (void)mask;
        }

        /// Reads the compiled file; sourcePath (may be empty) is checked for staleness first.
        bool loadFromFile(const Path& sourcePath);
        /// The adapter's compiled folder, the lower-cased name, then ".fxb".
        Path getCompiledFilePath() const;
        /// 0 up to date, 1 no compiled file, 2 older than its source.
        uint32_t getCompiledFileState(const Path& sourcePath, const Path& compiledPath) const;
        bool readCompiledFile(const Path& compiledPath);
        /// Reads a whole compiled file; a malformed one is refused before anything changes.
        bool readCompiledBytes(const uint8_t* data, uint64_t size);
        /// Frees the names, lets the adapter free the objects, then empties the maps.
        void release();

        const MicrocodeMap& getVertexMicrocodes() const { return m_vertexMicrocodes; }
        const MicrocodeMap& getPixelMicrocodes() const { return m_pixelMicrocodes; }
        const EntryList& getEntries(uint32_t stage) const { return stage == ShaderType_Vertex ? m_vertexEntries : m_pixelEntries; }
        const DefineList& getDefines() const { return m_defines; }

    private:
        class Filler; // fills the group from a checked file

        void clearNames();
        /// Gives a replaced own object back to the adapter.
        void releaseObject(uint32_t stage, uint64_t key, const microcodeStruct& value);
        MicrocodeMap& getMap(uint32_t stage) { return stage == ShaderType_Vertex ? m_vertexMicrocodes : m_pixelMicrocodes; }

        MicrocodeMap m_vertexMicrocodes;
        MicrocodeMap m_pixelMicrocodes;
        ShaderKeyCache m_vertexKeyCache;
        ShaderKeyCache m_pixelKeyCache;
        String8 m_name;
        EntryList m_vertexEntries; // owned, memory id 82
        EntryList m_pixelEntries;  // owned, memory id 82
        DefineList m_defines;      // owned, memory id 82
        uint64_t m_enabledDefines = ~uint64_t(0);
        GFXAdapter* m_adapter; // not owned; may be null
    };
}
