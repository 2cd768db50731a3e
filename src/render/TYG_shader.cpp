#include "render/TYG_shader.h"

#include "core/memory/Memory.h"
#include "files/file/File.h"
#include "files/file/FileManager.h"
#include "files/path/Path.h"
#include "render/GFXAdapter.h"
#include "render/ShaderFile.h"

#include <cstring>
#include <new>

namespace TYG
{
    namespace
    {
        constexpr uint32_t kMicrocodeBuckets = 64;
        // The compiled file's name keeps this much of the group's name.
        constexpr uint32_t kMaxCompiledNameLength = 65;

        bool hasName(const String8& name, const char* text)
        {
            const size_t length = std::strlen(text);
            return name.getLen() == length && (length == 0 || std::memcmp(name.cStr(), text, length) == 0);
        }
    }

    // The adapter compiles each microcode before the file's buffer goes away.
    class TYG_shader::Filler : public ShaderFileVisitor
    {
    public:
        explicit Filler(TYG_shader& group) : m_group(group) {}

        void onMicrocode(uint32_t stage, uint64_t key, const uint8_t* bytes, uint64_t size) override
        {
            GFXAdapter* adapter = m_group.m_adapter;
            microcodeStruct value;
            if (adapter != nullptr)
                value.object = stage == 0 ? adapter->createVertexShader(bytes, size) : adapter->createPixelShader(bytes, size);
            store(stage, key, value);
        }

        void onShare(uint32_t stage, uint64_t key, uint64_t reference) override
        {
            microcodeStruct value;
            value.reference = reference;
            store(stage, key, value);
        }

        void onNameListStart(uint32_t list) override
        {
            if (list == 0)
                clearList(m_group.m_vertexEntries);
            else if (list == 1)
                clearList(m_group.m_pixelEntries);
            else
                clearList(m_group.m_defines);
        }

        void onName(uint32_t list, const char* text, uint32_t length) override
        {
            if (list == ShaderFile::kDefineList)
            {
                shaderDefine* define = new (MemoryId::ID_SHADERS) shaderDefine();
                if (define == nullptr)
                    return;
                define->name.setText(text, length);
                if (!m_group.m_defines.push_back(define))
                    delete define;
                return;
            }
            shaderEntry* entry = new (MemoryId::ID_SHADERS) shaderEntry();
            if (entry == nullptr)
                return;
            entry->name.setText(text, length);
            if (!(list == 0 ? m_group.m_vertexEntries : m_group.m_pixelEntries).push_back(entry))
                delete entry;
        }

        template <class List>
        static void clearList(List& list)
        {
            for (auto* item : list)
                delete item;
            list.clear();
        }

    private:
        void store(uint32_t stage, uint64_t key, const microcodeStruct& value)
        {
            MicrocodeMap& map = m_group.getMap(stage);
            // A key read twice would otherwise leak the object it had.
            if (const microcodeStruct* old = map.find(key); old != nullptr && old->object != nullptr)
                m_group.releaseObject(stage, key, *old);
            if (map.insert(key, value) == nullptr && value.object != nullptr)
                m_group.releaseObject(stage, key, value);
        }

        TYG_shader& m_group;
    };

    TYG_shader::TYG_shader(const String8& name, GFXAdapter* adapter)
        : m_vertexMicrocodes(kMicrocodeBuckets), m_pixelMicrocodes(kMicrocodeBuckets), m_name(name),
          m_adapter(adapter)
    {
    }

    TYG_shader::~TYG_shader()
    {
        release();
    }

    uint8_t TYG_shader::findEntry(const char* name, uint32_t stage) const
    {
        const EntryList& entries = getEntries(stage);
        // Indices past 0xFE cannot be told from "none".
        for (uint32_t i = 0; i < entries.size() && i < kInvalidIndex; ++i)
        {
            if (hasName(entries[i]->name, name))
                return static_cast<uint8_t>(i);
        }
        return kInvalidIndex;
    }

    uint64_t TYG_shader::findDefine(const char* name) const
    {
        for (uint32_t i = 0; i < m_defines.size(); ++i)
        {
            if (hasName(m_defines[i]->name, name))
                return uint64_t(1) << (i % 64);
        }
        return kInvalidDefine;
    }

    void* TYG_shader::getVertexShaderBinary(uint8_t entry, uint64_t mask)
    {
        mask &= m_enabledDefines;
        void* object = getShaderBinary(getKey(entry, mask), m_vertexKeyCache, m_vertexMicrocodes);
        reportInvalidShader<ShaderType_Vertex>(object, entry, mask);
        return object;
    }

    void* TYG_shader::getPixelShaderBinary(uint8_t entry, uint64_t mask)
    {
        mask &= m_enabledDefines;
        void* object = getShaderBinary(getKey(entry, mask), m_pixelKeyCache, m_pixelMicrocodes);
        reportInvalidShader<ShaderType_Pixel>(object, entry, mask);
        return object;
    }

    void* TYG_shader::getShaderBinary(uint64_t key, ShaderKeyCache& cache, const MicrocodeMap& map)
    {
        if (cache.key == key)
            return cache.object;
        cache.key = key;
        cache.object = findMicrocode(key, map);
        return cache.object;
    }

    void* TYG_shader::findMicrocode(uint64_t key, const MicrocodeMap& map)
    {
        // An honest chain visits each entry at most once; more steps mean a cycle.
        for (uint32_t steps = 0; steps < map.size(); ++steps)
        {
            const microcodeStruct* value = map.find(key);
            if (value == nullptr)
                return nullptr;
            if (value->reference == microcodeStruct::kOwnObject)
                return value->object;
            key = value->reference;
        }
        return nullptr;
    }

    Path TYG_shader::getCompiledFilePath() const
    {
        Path path = m_adapter != nullptr ? m_adapter->getCompiledShaderPath() : Path();
        const uint32_t length = m_name.getLen() < kMaxCompiledNameLength ? m_name.getLen() : kMaxCompiledNameLength;
        // Path lower-cases A-Z on the way in.
        path += String8(m_name.cStr(), length);
        path.append(String8(".fxb"));
        return path;
    }

    uint32_t TYG_shader::getCompiledFileState(const Path& sourcePath, const Path& compiledPath) const
    {
        FileManager* files = FileManager::getptr();
        if (files == nullptr)
            return 1;
        const uint64_t sourceTime = files->getFileTime(sourcePath);
        const uint64_t compiledTime = files->getFileTime(compiledPath);
        if (compiledTime == 0)
            return 1;
        return sourceTime > compiledTime ? 2 : 0;
    }

    bool TYG_shader::loadFromFile(const Path& sourcePath)
    {
        const Path compiledPath = getCompiledFilePath();
        if (!sourcePath.isEmpty() && m_adapter != nullptr && m_adapter->isShaderSourceCheckEnabled())
        {
            // Whatever the check finds, the compiled file is read below.
            if (getCompiledFileState(sourcePath, compiledPath) == 2 && m_adapter->isShaderRecompileEnabled())
            {
                m_adapter->compileShaders();
                getCompiledFileState(sourcePath, compiledPath);
            }
        }
        return readCompiledFile(compiledPath);
    }

    bool TYG_shader::readCompiledFile(const Path& compiledPath)
    {
        FileManager* files = FileManager::getptr();
        if (files == nullptr || !files->fileExistsAnywhere(compiledPath))
            return false;
        File* file = files->openFile(compiledPath, File::kModeRead);
        if (file == nullptr)
            return false;
        const uint64_t length = file->getLength();
        // One read moves at most 4 GiB; no shader file comes near it.
        if (length == 0 || length > 0xFFFFFFFFu)
        {
            files->closeFile(file);
            return false;
        }
        auto* buffer = static_cast<uint8_t*>(Memory::mallocCategory(length, MemoryId::ID_SHADERS));
        if (buffer == nullptr)
        {
            files->closeFile(file);
            return false;
        }
        const bool isRead = file->read(buffer, static_cast<uint32_t>(length));
        files->closeFile(file);
        const bool isLoaded = isRead && readCompiledBytes(buffer, length);
        Memory::free(buffer);
        return isLoaded;
    }

    bool TYG_shader::readCompiledBytes(const uint8_t* data, uint64_t size)
    {
        // A new key resolves differently from now on: forget the last lookups.
        m_vertexKeyCache = ShaderKeyCache();
        m_pixelKeyCache = ShaderKeyCache();
        Filler filler(*this);
        return ShaderFile::read(data, size, filler);
    }

    void TYG_shader::clearNames()
    {
        Filler::clearList(m_vertexEntries);
        Filler::clearList(m_pixelEntries);
        Filler::clearList(m_defines);
    }

    void TYG_shader::releaseObject(uint32_t stage, uint64_t key, const microcodeStruct& value)
    {
        if (m_adapter == nullptr)
            return;
        // The adapter frees objects a group at a time: hand it a group of this one.
        TYG_shader single(String8(), m_adapter);
        single.getMap(stage).insert(key, value);
    }

    void TYG_shader::release()
    {
        clearNames();
        if (m_adapter != nullptr)
            m_adapter->releaseShader(this);
        m_vertexMicrocodes.clear();
        m_pixelMicrocodes.clear();
        m_vertexKeyCache = ShaderKeyCache();
        m_pixelKeyCache = ShaderKeyCache();
    }
}
