// GL shader objects made from the shader groups' texts, the programs linked from a vertex and
// pixel pair, and what each program is sent before it draws.

#include "render/gles2/GFXAdapter_OpenGLES2.h"

#include "application/LogMessage.h"
#include "core/memory/Memory.h"
#include "render/TYG_shader.h"
#include "render/gles2/GLCalls.h"

#include <cstdint>
#include <cstring>
#include <algorithm>
#include <new>

namespace TYG
{
    namespace
    {
        constexpr uint32_t kNameBufferSize = 256;
        constexpr uint32_t kLogBufferSize = 1024;

        // Decimal digits at text, as atoi reads them; a sign or an absurd length gives -1 so the
        // name is refused instead of wrapping into some register.
        int64_t readNumber(const char* text)
        {
            while (*text == ' ' || *text == '\t')
                ++text;
            if (*text == '-')
                return text[1] >= '0' && text[1] <= '9' ? -1 : 0;
            if (*text == '+')
                ++text;
            int64_t value = 0;
            for (; *text >= '0' && *text <= '9'; ++text)
            {
                value = value * 10 + (*text - '0');
                if (value > 0xFFFFFF)
                    return -1;
            }
            return value;
        }

        void logShaderFailure(const char* what, uint32_t name, bool isProgram)
        {
            char text[kLogBufferSize] = {};
            GLsizei length = 0;
            if (isProgram)
                TYG_GL(glGetProgramInfoLog, name, kLogBufferSize, &length, text);
            else
                TYG_GL(glGetShaderInfoLog, name, kLogBufferSize, &length, text);
            text[length > 0 && length < static_cast<GLsizei>(kLogBufferSize) ? length : kLogBufferSize - 1] = 0;
            logMessage("GLES2: %s failed: %s", what, text);
        }

        void copyRegisters(GFX_Vector4* target, const float* data, uint32_t count)
        {
            for (uint32_t i = 0; i < count; ++i, data += 4)
                target[i].set(data[0], data[1], data[2], data[3]);
        }

        template <class Object>
        bool isObjectOf(const TYG_shader::MicrocodeMap& map, const Object* object)
        {
            for (const auto& item : map)
            {
                if (item.second.object == object)
                    return true;
            }
            return false;
        }

        // The name, array size and type of one active attribute or uniform, the name terminated
        // whatever length GL reports.
        struct ActiveVariable
        {
            char name[kNameBufferSize] = {};
            GLint size = 0;
            GLenum type = 0;
        };

        ActiveVariable readActiveVariable(GLuint program, GLint index, bool uniform)
        {
            ActiveVariable variable;
            GLsizei length = 0;
            if (uniform)
                TYG_GL(glGetActiveUniform, program, static_cast<GLuint>(index), kNameBufferSize, &length, &variable.size,
                       &variable.type, variable.name);
            else
                TYG_GL(glGetActiveAttrib, program, static_cast<GLuint>(index), kNameBufferSize, &length, &variable.size,
                       &variable.type, variable.name);
            const bool fits = length >= 0 && length < static_cast<GLsizei>(kNameBufferSize);
            variable.name[fits ? length : kNameBufferSize - 1] = 0;
            return variable;
        }
    }

    GFXAdapter_OpenGLES2::ShaderGuard::~ShaderGuard()
    {
        // The groups' objects first (their programs go with them), then programs of pairs whose
        // shaders came from elsewhere.
        // Without a context the names went with it; only the records are freed.
        adapter->m_canDeleteGLObjects = isGLCurrent();
        adapter->getShaderManager().unloadAll();
        adapter->deleteAllPrograms();
    }

    // ---- Shader objects ----

    bool GFXAdapter_OpenGLES2::loadShader(TYG_shader* group)
    {
        // No source path: the compiled file is taken as it is.
        return group != nullptr && group->loadFromFile(Path());
    }

    void GFXAdapter_OpenGLES2::releaseShader(TYG_shader* group)
    {
        if (group == nullptr)
            return;
        // Programs before their shaders: GL names are reused once deleted, and a program kept
        // under the old names would be found again for an unrelated pair.
        deleteProgramsOf(*group);
        for (const auto& item : group->getVertexMicrocodes())
        {
            auto* shader = static_cast<GLES2VertexShader*>(item.second.object);
            if (shader == nullptr)
                continue;
            if (shader == m_currentVertexShader)
                m_currentVertexShader = nullptr;
            if (shader->glShader != 0 && m_canDeleteGLObjects)
                TYG_GL(glDeleteShader, shader->glShader);
            delete shader;
        }
        for (const auto& item : group->getPixelMicrocodes())
        {
            auto* shader = static_cast<GLES2PixelShader*>(item.second.object);
            if (shader == nullptr)
                continue;
            if (shader == m_currentPixelShader)
                m_currentPixelShader = nullptr;
            if (shader->glShader != 0 && m_canDeleteGLObjects)
                TYG_GL(glDeleteShader, shader->glShader);
            delete shader;
        }
    }

    void* GFXAdapter_OpenGLES2::createShader(uint32_t type, const void* text, uint64_t size)
    {
        if (text == nullptr || size == 0 || size > 0x7FFFFFFFu)
            return nullptr;
        const GLuint shader = TYG_GL(glCreateShader, type);
        if (shader == 0)
            return nullptr;
        // The texts carry no terminator: GL is given their length.
        const char* source = static_cast<const char*>(text);
        const GLint length = static_cast<GLint>(size);
        TYG_GL(glShaderSource, shader, 1, &source, &length);
        TYG_GL(glCompileShader, shader);
        GLint compiled = GL_FALSE;
        TYG_GL(glGetShaderiv, shader, GL_COMPILE_STATUS, &compiled);
        if (compiled != GL_TRUE)
        {
            logShaderFailure(type == GL_VERTEX_SHADER ? "vertex shader compile" : "pixel shader compile", shader, false);
            TYG_GL(glDeleteShader, shader);
            return nullptr;
        }
        void* object = type == GL_VERTEX_SHADER ? static_cast<void*>(new (MemoryId::ID_GFX) GLES2VertexShader{shader})
                                                : static_cast<void*>(new (MemoryId::ID_GFX) GLES2PixelShader{shader});
        if (object == nullptr)
            TYG_GL(glDeleteShader, shader);
        return object;
    }

    void* GFXAdapter_OpenGLES2::createVertexShader(const void* text, uint64_t size)
    {
        return createShader(GL_VERTEX_SHADER, text, size);
    }

    void* GFXAdapter_OpenGLES2::createPixelShader(const void* text, uint64_t size)
    {
        return createShader(GL_FRAGMENT_SHADER, text, size);
    }

    Path GFXAdapter_OpenGLES2::getCompiledShaderPath() const
    {
        // The manager fills in its default root on first read, which is not a change of ours.
        String8 folder = const_cast<GFXAdapter_OpenGLES2*>(this)->getShaderManager().getShaderRoot();
        folder += "compiled/ios/";
        return Path(folder);
    }

    bool GFXAdapter_OpenGLES2::loadCoreShaders()
    {
        createShaderParameterDB();
        // A group that fails leaves its names unresolved (0xFF); the others still load.
        const bool isLoaded = loadCoreShaderGroups();
        resolveCoreShaderIndices();
        cleanShaderParameterDB();
        return isLoaded;
    }

    void GFXAdapter_OpenGLES2::releaseCoreShaders()
    {
        releaseCoreShaderGroups();
    }

    bool GFXAdapter_OpenGLES2::loadShaders()
    {
        deleteAllPrograms();
        // Groups still loaded would be loaded a second time beside themselves.
        releaseCoreShaders();
        return loadCoreShaders();
    }

    // ---- Constants ----

    void GFXAdapter_OpenGLES2::setVertexShaderConstantF(uint32_t firstRegister, const float* data, uint32_t count)
    {
        if (data == nullptr || count == 0 || firstRegister >= kConstantRegisterCount ||
            count > kConstantRegisterCount - firstRegister)
            return;
        copyRegisters(&m_vertexConstants[firstRegister], data, count);
        m_programDirtyFlags |= kDirtyVertexConstants;
        // Registers of the block (material UV transforms, ...) go into it too: every draw sends
        // the block whole and would put the old values back.
        if (firstRegister < kVertexConstantBlockSize && data != &m_vertexConstantBlock[firstRegister].x)
        {
            const uint32_t inBlock = std::min(count, kVertexConstantBlockSize - firstRegister);
            copyRegisters(&m_vertexConstantBlock[firstRegister], data, inBlock);
        }
    }

    void GFXAdapter_OpenGLES2::setPixelShaderConstantF(uint32_t firstRegister, const float* data, uint32_t count)
    {
        if (data == nullptr || count == 0 || firstRegister >= kConstantRegisterCount ||
            count > kConstantRegisterCount - firstRegister)
            return;
        copyRegisters(&m_pixelConstants[firstRegister], data, count);
        m_programDirtyFlags |= kDirtyPixelConstants;
    }

    // ---- Names ----

    int32_t GFXAdapter_OpenGLES2::parseAttributeName(const char* name)
    {
        // First match wins, in this order; the result indexes kVertexAttribStreams.
        static constexpr struct
        {
            const char* marker;
            int32_t index;
        } kAttributes[] = {
            {"_xPOSITION", 0},  {"_xCOLOR0", 1},    {"_xTEXCOORD0", 3},    {"_xTEXCOORD1", 4},
            {"_xTEXCOORD2", 5}, {"_xTEXCOORD3", 6}, {"_xBLENDINDICES", 2},
        };
        if (name == nullptr)
            return -1;
        for (const auto& attribute : kAttributes)
        {
            if (std::strstr(name, attribute.marker) != nullptr)
                return attribute.index;
        }
        return -1;
    }

    bool GFXAdapter_OpenGLES2::parseUniformName(const char* name, uint32_t glType, int32_t arraySize, UniformName& out)
    {
        if (name == nullptr)
            return false;
        const bool isSampler = glType == GL_SAMPLER_2D || glType == GL_SAMPLER_CUBE;
        if (!isSampler && glType != GL_FLOAT_VEC4)
            return false;
        const char* marker = std::strstr(name, isSampler ? "o_x_s" : "o_x_C");
        if (marker == nullptr)
            return false;
        int64_t reg = readNumber(marker + 5);
        if (reg < 0)
            return false;

        int64_t offset = 0;
        static constexpr char kOffset[] = "_offset_";
        for (const char* at = std::strstr(name, kOffset); at != nullptr; at = std::strstr(at + 1, kOffset))
        {
            const char* digits = at + sizeof(kOffset) - 1;
            if (std::strstr(digits, "_x") == nullptr)
                continue;
            const int64_t part = readNumber(digits);
            if (part < 0)
                return false;
            offset += part;
        }

        out.isSampler = isSampler;
        out.stage = std::strstr(name, "_ps") != nullptr   ? kStagePixel
                    : std::strstr(name, "_vs") != nullptr ? kStageVertex
                                                          : kStageNone;
        if (isSampler)
        {
            out.reg = static_cast<uint32_t>(reg);
            return reg < static_cast<int64_t>(kSamplerCount);
        }
        // Offsets are in floats and summed before they become registers.
        reg += offset / 4;
        const int64_t count = arraySize > 0 ? arraySize : 1;
        out.reg = static_cast<uint32_t>(reg);
        return reg + count <= static_cast<int64_t>(kConstantRegisterCount);
    }

    // ---- Programs ----

    uint64_t GFXAdapter_OpenGLES2::getProgramKey(const GLES2VertexShader* vs, const GLES2PixelShader* ps)
    {
        return static_cast<uint64_t>(vs != nullptr ? vs->glShader : 0) |
               (static_cast<uint64_t>(ps != nullptr ? ps->glShader : 0) << 32);
    }

    GFXAdapter_OpenGLES2::GLES2Program* GFXAdapter_OpenGLES2::getProgram(GLES2VertexShader* vs, GLES2PixelShader* ps)
    {
        if (vs == nullptr || ps == nullptr)
            return nullptr;
        const uint64_t key = getProgramKey(vs, ps);
        if (GLES2Program** cached = m_programCache.find(key))
            return *cached;
        auto* program = new (MemoryId::ID_GFX) GLES2Program;
        if (program == nullptr)
            return nullptr;
        program->vertexShader = vs;
        program->pixelShader = ps;
        // A failed link is cached too, so the pair is never linked again.
        linkProgram(*program);
        if (m_programCache.insert(key, program) == nullptr)
        {
            deleteProgram(program);
            return nullptr;
        }
        return program;
    }

    void GFXAdapter_OpenGLES2::linkProgram(GLES2Program& program)
    {
        program.glProgram = TYG_GL(glCreateProgram);
        if (program.glProgram == 0)
            return;
        TYG_GL(glAttachShader, program.glProgram, program.vertexShader->glShader);
        TYG_GL(glAttachShader, program.glProgram, program.pixelShader->glShader);
        TYG_GL(glLinkProgram, program.glProgram);
        TYG_GL(glValidateProgram, program.glProgram);
        GLint linked = GL_FALSE;
        TYG_GL(glGetProgramiv, program.glProgram, GL_LINK_STATUS, &linked);
        if (linked != GL_TRUE)
        {
            logShaderFailure("program link", program.glProgram, true);
            TYG_GL(glDeleteProgram, program.glProgram);
            program.glProgram = 0;
            return;
        }
        bindProgramAttributes(program);
        bindProgramUniforms(program);
    }

    void GFXAdapter_OpenGLES2::bindProgramAttributes(GLES2Program& program)
    {
        GLint count = 0;
        TYG_GL(glGetProgramiv, program.glProgram, GL_ACTIVE_ATTRIBUTES, &count);
        for (GLint i = 0; i < count; ++i)
        {
            const ActiveVariable attribute = readActiveVariable(program.glProgram, i, false);
            const int32_t index = parseAttributeName(attribute.name);
            if (index >= 0)
                program.attributeLocations[index] = TYG_GL(glGetAttribLocation, program.glProgram, attribute.name);
        }
    }

    void GFXAdapter_OpenGLES2::bindProgramUniforms(GLES2Program& program)
    {
        GLint count = 0;
        TYG_GL(glGetProgramiv, program.glProgram, GL_ACTIVE_UNIFORMS, &count);
        for (GLint i = 0; i < count; ++i)
        {
            const ActiveVariable uniform = readActiveVariable(program.glProgram, i, true);
            const GLint size = uniform.size;
            UniformName parsed;
            if (!parseUniformName(uniform.name, uniform.type, size, parsed))
                continue;
            const GLint location = TYG_GL(glGetUniformLocation, program.glProgram, uniform.name);
            if (location < 0)
                continue;
            if (parsed.isSampler)
            {
                program.samplerBindings.push_back(
                    {location, static_cast<uint8_t>(parsed.reg), parsed.stage});
                continue;
            }
            const GLES2_Uniform_Register_Binding_Float4 binding{location, static_cast<uint8_t>(parsed.reg), parsed.stage,
                                                                static_cast<uint16_t>(size > 0 ? size : 1)};
            if (parsed.stage == kStageVertex)
                program.vertexFloat4Bindings.push_back(binding);
            else
                program.pixelFloat4Bindings.push_back(binding);
        }
    }

    bool GFXAdapter_OpenGLES2::applyProgram(GLES2Program* program)
    {
        if (program == nullptr || program->glProgram == 0)
            return false;
        if (m_currentProgram != program)
        {
            TYG_GL(glUseProgram, program->glProgram);
            m_currentProgram = program;
            m_programDirtyFlags = 0xFFFFFFFFu;
            setVertexAttribLocations(program->attributeLocations);
        }

        const uint32_t units = (m_programDirtyFlags | getTextureDirtyBits()) & 0xFFFFu;
        if (units != 0)
        {
            for (const GLES2_Uniform_Register_Binding_Sampler& binding : program->samplerBindings)
            {
                const uint32_t unit = binding.unit;
                if ((units & (1u << unit)) == 0)
                    continue;
                setActiveTexture(GL_TEXTURE0 + unit);
                // Every texture this device binds is one of its own platform textures.
                auto* texture = static_cast<PlatformTexture*>(getBoundTexture(unit));
                // A unit with no texture keeps whatever GL had bound there.
                if (texture == nullptr)
                    continue;
                TYG_GL(glBindTexture, GL_TEXTURE_2D, texture->m_glTexture);
                // Filtering is the texture name's own state: a nearest bind (a material without
                // linear filtering) sets it, the next linear bind gives the texture's own back.
                const bool nearest = getSamplerMagFilter(unit) == GL_NEAREST;
                if (nearest != texture->m_isNearest)
                {
                    TYG_GL(glTexParameteri, GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                           nearest ? GL_NEAREST : static_cast<GLint>(texture->m_linearMinFilter));
                    TYG_GL(glTexParameteri, GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, nearest ? GL_NEAREST : GL_LINEAR);
                    texture->m_isNearest = nearest;
                }
                TYG_GL(glUniform1i, binding.location, static_cast<GLint>(unit));
                // Units hold no wrap (0) until the sampler defaults are set; GL would refuse it.
                if (getSamplerWrapS(unit) != 0)
                    TYG_GL(glTexParameteri, GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(getSamplerWrapS(unit)));
                if (getSamplerWrapT(unit) != 0)
                    TYG_GL(glTexParameteri, GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(getSamplerWrapT(unit)));
            }
        }
        clearTextureDirtyBits();
        m_programDirtyFlags &= ~0xFFFFu;

        if ((m_programDirtyFlags & kDirtyVertexConstants) != 0)
        {
            for (const GLES2_Uniform_Register_Binding_Float4& binding : program->vertexFloat4Bindings)
                TYG_GL(glUniform4fv, binding.location, binding.count, &m_vertexConstants[binding.reg].x);
            m_programDirtyFlags &= ~kDirtyVertexConstants;
        }
        if ((m_programDirtyFlags & kDirtyPixelConstants) != 0)
        {
            for (const GLES2_Uniform_Register_Binding_Float4& binding : program->pixelFloat4Bindings)
                TYG_GL(glUniform4fv, binding.location, binding.count, &m_pixelConstants[binding.reg].x);
            m_programDirtyFlags &= ~kDirtyPixelConstants;
        }
        applyVertexStreams();
        return true;
    }

    void GFXAdapter_OpenGLES2::deleteProgram(GLES2Program* program)
    {
        if (program == nullptr)
            return;
        const bool hasName = program->glProgram != 0 && m_canDeleteGLObjects;
        if (program == m_currentProgram)
        {
            // GL keeps a current program alive after its deletion: it has to stop being current.
            if (hasName)
                TYG_GL(glUseProgram, 0);
            m_currentProgram = nullptr;
        }
        if (hasName)
            TYG_GL(glDeleteProgram, program->glProgram);
        delete program;
    }

    void GFXAdapter_OpenGLES2::deleteAllPrograms()
    {
        for (const auto& item : m_programCache)
            deleteProgram(item.second);
        m_programCache.clear();
    }

    void GFXAdapter_OpenGLES2::deleteProgramsOf(const TYG_shader& group)
    {
        if (m_programCache.empty())
            return;
        // The map cannot remove single keys: the survivors are put back into an emptied one.
        BaseSacVector<GLES2Program*, MemoryId::ID_GFX> survivors;
        for (const auto& item : m_programCache)
        {
            GLES2Program* program = item.second;
            if (isObjectOf(group.getVertexMicrocodes(), program->vertexShader) ||
                isObjectOf(group.getPixelMicrocodes(), program->pixelShader))
                deleteProgram(program);
            else if (!survivors.push_back(program))
                deleteProgram(program);
        }
        m_programCache.clear();
        for (GLES2Program* program : survivors)
        {
            if (m_programCache.insert(getProgramKey(program->vertexShader, program->pixelShader), program) == nullptr)
                deleteProgram(program);
        }
    }
}
