/*
 * Builds, caches and applies the GL programs that stand in for fixed-function rendering. A state
 * key is looked up in the full cache first; on a miss each stage's shader is fetched or compiled
 * through its own cache, and a new program is linked from the pair and reflected. Applying a
 * program makes it current and then uploads its built-in values. The shader caches own the shaders
 * and the program objects own only the linked program.
 */
#include "Runtime/GfxDevice/opengles/FfpGpuProgramGLES.h"

#include <cstdio> // snprintf

#include "Runtime/GfxDevice/GfxDevice.h" // GetRealGfxDevice, SetConstantBufferInfo
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/ConstantBuffersGLES.h"
#include "Runtime/GfxDevice/opengles/DeviceStateGLES.h"
#include "Runtime/GfxDevice/opengles/GlslGpuProgramGLES.h" // attribute table, compile and error reports
#include "Runtime/GfxDevice/opengles/GpuProgramsGLES.h"    // FillParamsBaseGLES, ApplyValuesBaseGLES
#include "Runtime/GfxDevice/opengles/ShaderGeneratorGLES.h"
#include "stand-ins/uikit/gl/GLFunctions.h"

namespace
{
// The generated shaders name their samplers u_sampler0 to u_sampler7.
const int kFfpSamplerCount = kFfpMaxTexUnits;

// The cached shader of the stage the cache is ordered by; made, generated and compiled on first
// use. A shader that did not compile is kept, so the failure is not tried again.
template <class ShaderCache>
unsigned FindOrCompileShader(ShaderCache& cache, const FfpState& key, GLenum type, GLSLErrorType errorType,
                             std::string (*build)(const FfpState&, int), int version)
{
    // The cache's comparator looks at only part of the key, so the first key to arrive generates
    // the shader for all keys it calls equal. The comparator must therefore cover each field that
    // build reads, or a draw would get a shader made for another state.
    const auto found = cache.find(key);
    if (found != cache.end())
        return found->second;
    const unsigned shader = gGL.CreateShader(type);
    GlslGpuProgramGLES::CompileGlslShader(shader, errorType, build(key, version).c_str());
    cache.emplace(key, shader);
    return shader;
}

void UseProgram(unsigned program)
{
    // With a device state present the switch goes through it, so that what it holds about the
    // current program does not fall behind GL.
    if (g_DeviceStateGLES != nullptr)
        gles::UseGLSLProgram(*g_DeviceStateGLES, program);
    else
        gGL.UseProgram(program);
}
} // namespace

FfpGpuProgramGLES::FfpGpuProgramGLES(unsigned vertexShader, unsigned fragmentShader)
    : m_VertexShader(vertexShader), m_FragmentShader(fragmentShader)
{
    // Called from the body and not the initializer list because Create also fills m_Params, which
    // is declared after m_GLSLProgram and would not be constructed yet.
    m_GLSLProgram = Create(vertexShader, fragmentShader);
}

FfpGpuProgramGLES::~FfpGpuProgramGLES()
{
    if (m_GLSLProgram != 0)
        gGL.DeleteProgram(m_GLSLProgram);
}

unsigned FfpGpuProgramGLES::Create(unsigned vertexShader, unsigned fragmentShader)
{
    const unsigned program = gGL.CreateProgram();
    // Attribute bindings take effect at the next link, so they have to come before LinkProgram.
    // Locations the driver has no room for are skipped: with 16 attributes, 0 to 15 are bound.
    for (const GLSLESAttribute& attribute : g_GLSLESAttributes)
        if (attribute.location >= 0 && attribute.location < gGraphicsCaps.gles.maxAttributes)
            gGL.BindAttribLocation(program, static_cast<GLuint>(attribute.location), attribute.glslName);

    gGL.AttachShader(program, vertexShader);
    gGL.AttachShader(program, fragmentShader);
    gGL.LinkProgram(program);
    GLint linked = 0;
    gGL.GetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked == 0)
    {
        GlslGpuProgramGLES::ParseGlslErrors(program, kErrorLinkProgram, nullptr);
        gGL.DeleteProgram(program);
        return 0;
    }

    // glUniform1i writes to the current program, so the program is made current before the
    // samplers are set.
    UseProgram(program);
    FillParamsBaseGLES(program, m_Params, nullptr, false);
    // Samplers are not assigned by reflection: sampler N reads texture unit N.
    for (int i = 0; i < kFfpSamplerCount; ++i)
    {
        char name[24];
        std::snprintf(name, sizeof(name), "u_sampler%d", i);
        const GLint location = gGL.GetUniformLocation(program, name);
        // The location is -1 when the generated shader does not use this sampler.
        if (location != -1)
            gGL.Uniform1i(location, i);
    }
    if (IsGfxDevice())
        for (const GpuProgramParameters::ConstantBuffer& buffer : m_Params.GetConstantBuffers())
            GetRealGfxDevice().SetConstantBufferInfo(buffer.name, buffer.size);
    m_UniformCache.Create(&m_Params, -1, -1);
    return program;
}

void FfpGpuProgramGLES::ApplyGpuProgramGLES(const BuiltinShaderParamValues& builtins, ConstantBuffersGLES& buffers)
{
    if (g_DeviceStateGLES != nullptr)
        gles::UseGLSLProgram(*g_DeviceStateGLES, m_GLSLProgram, m_UniformCache);
    else
        UseProgram(m_GLSLProgram);
    // Earlier buffer bindings are dropped before the values of this program are applied.
    if (gGraphicsCaps.gles.hasUniformBuffers)
        buffers.ResetBinds();
    ApplyValuesBaseGLES(&m_UniformCache, m_Params, &builtins, nullptr);
}

FfpGpuProgramGLES* FixedFunctionProgramsGLES::GetProgram(const FfpState& key)
{
    const auto found = m_Programs.find(key);
    if (found != m_Programs.end())
        return found->second.get();

    // Two keys that differ only in fragment state share the vertex shader: the second key misses
    // m_Programs, finds its vertex shader, and compiles just a fragment shader before linking.
    const unsigned vertex = FindOrCompileShader(m_VertexShaders, key, GL_VERTEX_SHADER, kErrorCompileVertShader,
                                                &ffp::gles::BuildVProgSource, m_Version);
    const unsigned fragment = FindOrCompileShader(m_FragmentShaders, key, GL_FRAGMENT_SHADER, kErrorCompileFragShader,
                                                  &ffp::gles::BuildFShaderSource, m_Version);
    auto program = std::make_unique<FfpGpuProgramGLES>(vertex, fragment);
    // The map owns the program, so the returned pointer stays valid until Clear. A program that
    // failed to link is stored too and is not linked again.
    return m_Programs.emplace(key, std::move(program)).first->second.get();
}

void FixedFunctionProgramsGLES::Clear()
{
    // GL only marks a shader for deletion while it is attached to a program; it goes away when
    // m_Programs.clear() deletes the programs.
    for (const auto& entry : m_VertexShaders)
        gGL.DeleteShader(entry.second);
    for (const auto& entry : m_FragmentShaders)
        gGL.DeleteShader(entry.second);
    m_Programs.clear();
    m_VertexShaders.clear();
    m_FragmentShaders.clear();
}
