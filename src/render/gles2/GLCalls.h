#pragma once

// Every GL call of the engine goes through these wrappers: each checks that it runs on the
// graphics thread (GL contexts belong to one thread; a call from another lands in no context or
// in the wrong one) and counts calls per entry point, so tests can see what a state cache saved.
//   TYG_GL(glBindTexture, GL_TEXTURE_2D, name);

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <cstdint>

// The entry points the engine calls. Add a name here before calling it through TYG_GL.
#define TYG_GL_ENTRY_POINTS(X)                                                                                       \
    X(glActiveTexture)                                                                                               \
    X(glAttachShader)                                                                                                \
    X(glBindAttribLocation)                                                                                          \
    X(glBindBuffer)                                                                                                  \
    X(glBindFramebuffer)                                                                                             \
    X(glBindRenderbuffer)                                                                                            \
    X(glBindTexture)                                                                                                 \
    X(glBlendColor)                                                                                                  \
    X(glBlendEquation)                                                                                               \
    X(glBlendEquationSeparate)                                                                                       \
    X(glBlendFunc)                                                                                                   \
    X(glBlendFuncSeparate)                                                                                           \
    X(glBufferData)                                                                                                  \
    X(glBufferSubData)                                                                                               \
    X(glCheckFramebufferStatus)                                                                                      \
    X(glClear)                                                                                                       \
    X(glClearColor)                                                                                                  \
    X(glClearDepthf)                                                                                                 \
    X(glClearStencil)                                                                                                \
    X(glColorMask)                                                                                                   \
    X(glCompileShader)                                                                                               \
    X(glCompressedTexImage2D)                                                                                        \
    X(glCompressedTexSubImage2D)                                                                                     \
    X(glCopyTexSubImage2D)                                                                                           \
    X(glCreateProgram)                                                                                               \
    X(glCreateShader)                                                                                                \
    X(glCullFace)                                                                                                    \
    X(glDeleteBuffers)                                                                                               \
    X(glDeleteFramebuffers)                                                                                          \
    X(glDeleteProgram)                                                                                               \
    X(glDeleteRenderbuffers)                                                                                         \
    X(glDeleteShader)                                                                                                \
    X(glDeleteTextures)                                                                                              \
    X(glDepthFunc)                                                                                                   \
    X(glDepthMask)                                                                                                   \
    X(glDepthRangef)                                                                                                 \
    X(glDetachShader)                                                                                                \
    X(glDisable)                                                                                                     \
    X(glDisableVertexAttribArray)                                                                                    \
    X(glDrawArrays)                                                                                                  \
    X(glDrawElements)                                                                                                \
    X(glEnable)                                                                                                      \
    X(glEnableVertexAttribArray)                                                                                     \
    X(glFinish)                                                                                                      \
    X(glFlush)                                                                                                       \
    X(glFramebufferRenderbuffer)                                                                                     \
    X(glFramebufferTexture2D)                                                                                        \
    X(glFrontFace)                                                                                                   \
    X(glGenBuffers)                                                                                                  \
    X(glGenFramebuffers)                                                                                             \
    X(glGenRenderbuffers)                                                                                            \
    X(glGenTextures)                                                                                                 \
    X(glGenerateMipmap)                                                                                              \
    X(glGetActiveAttrib)                                                                                             \
    X(glGetActiveUniform)                                                                                            \
    X(glGetAttribLocation)                                                                                           \
    X(glGetError)                                                                                                    \
    X(glGetIntegerv)                                                                                                 \
    X(glGetProgramInfoLog)                                                                                           \
    X(glGetRenderbufferParameteriv)                                                                                  \
    X(glGetProgramiv)                                                                                                \
    X(glGetShaderInfoLog)                                                                                            \
    X(glGetShaderiv)                                                                                                 \
    X(glGetString)                                                                                                   \
    X(glGetUniformLocation)                                                                                          \
    X(glIsBuffer)                                                                                                    \
    X(glIsFramebuffer)                                                                                               \
    X(glIsRenderbuffer)                                                                                              \
    X(glIsTexture)                                                                                                   \
    X(glLinkProgram)                                                                                                 \
    X(glPixelStorei)                                                                                                 \
    X(glPolygonOffset)                                                                                               \
    X(glReadPixels)                                                                                                  \
    X(glRenderbufferStorage)                                                                                         \
    X(glScissor)                                                                                                     \
    X(glShaderSource)                                                                                                \
    X(glStencilFunc)                                                                                                 \
    X(glStencilMask)                                                                                                 \
    X(glStencilOp)                                                                                                   \
    X(glTexImage2D)                                                                                                  \
    X(glTexParameteri)                                                                                               \
    X(glTexSubImage2D)                                                                                               \
    X(glUniform1i)                                                                                                   \
    X(glUniform4fv)                                                                                                  \
    X(glUniformMatrix4fv)                                                                                            \
    X(glUseProgram)                                                                                                  \
    X(glValidateProgram)                                                                                             \
    X(glVertexAttribPointer)                                                                                         \
    X(glViewport)

namespace TYG::GLCalls
{
#define TYG_GL_ENTRY_ENUM(name) name,
    enum class Entry : uint32_t
    {
        TYG_GL_ENTRY_POINTS(TYG_GL_ENTRY_ENUM) Count
    };
#undef TYG_GL_ENTRY_ENUM

    /// Checks the calling thread and counts the call; run by TYG_GL before the call itself.
    void enter(Entry entry);

    /// Calls of that entry point since the last reset.
    uint64_t getCount(Entry entry);
    /// Calls of every entry point since the last reset.
    uint64_t getTotalCount();
    void resetCounts();
    /// The entry point's name, for messages and test output.
    const char* getName(Entry entry);
}

#define TYG_GL(fn, ...) (::TYG::GLCalls::enter(::TYG::GLCalls::Entry::fn), ::fn(__VA_ARGS__))
