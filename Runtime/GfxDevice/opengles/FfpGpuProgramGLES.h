#pragma once
// Fixed-function programs of the OpenGL ES devices: a GL program linked from a generated vertex
// and fragment shader pair, reflected like any GLSL program, and the three caches the devices
// keep of them. The full cache maps a key to its program; the vertex and fragment caches map the
// parts of a key each stage depends on to a shader, so programs share their shaders. The caches
// only grow; a shader that failed to compile stays cached and is not tried again.
#include <map>
#include <memory>

#include "Runtime/GfxDevice/FixedFunctionState.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/opengles/UniformCacheGLES.h"

class BuiltinShaderParamValues;
class ConstantBuffersGLES;

class FfpGpuProgramGLES
{
public:
    // Links the program (Create).
    FfpGpuProgramGLES(unsigned vertexShader, unsigned fragmentShader);
    // Deletes the GL program when there is one; the shaders belong to the shader caches.
    ~FfpGpuProgramGLES();
    FfpGpuProgramGLES(const FfpGpuProgramGLES&) = delete;
    FfpGpuProgramGLES& operator=(const FfpGpuProgramGLES&) = delete;

    // Binds the attributes, links, makes the program current and reflects it, setting sampler
    // u_samplerN to unit N; 0 when linking failed (reported with the link log).
    unsigned Create(unsigned vertexShader, unsigned fragmentShader);
    // Makes the program current and uploads its values from the built-in values.
    void ApplyGpuProgramGLES(const BuiltinShaderParamValues& builtins, ConstantBuffersGLES& buffers);

    unsigned GetGLName() const { return m_GLSLProgram; }
    unsigned GetVertexShader() const { return m_VertexShader; }
    unsigned GetFragmentShader() const { return m_FragmentShader; }
    const GpuProgramParameters& GetParams() const { return m_Params; }
    UniformCacheGLES& GetUniformCache() { return m_UniformCache; }

private:
    UniformCacheGLES m_UniformCache;
    unsigned m_GLSLProgram = 0;
    unsigned m_VertexShader = 0;
    unsigned m_FragmentShader = 0;
    GpuProgramParameters m_Params;
};

class FixedFunctionProgramsGLES
{
public:
    // `version` is the generated GLSL version: 200 on the OpenGL ES 2.0 device, 300 on 3.0.
    explicit FixedFunctionProgramsGLES(int version) : m_Version(version) {}
    FixedFunctionProgramsGLES(const FixedFunctionProgramsGLES&) = delete;
    FixedFunctionProgramsGLES& operator=(const FixedFunctionProgramsGLES&) = delete;

    // The program of the key: found, or made from the cached shaders of its two stages, each
    // generated and compiled on first use. Never null; a program that did not link has GL name 0.
    FfpGpuProgramGLES* GetProgram(const FfpState& key);
    // Deletes every cached shader and program and empties the caches (the context was lost).
    void Clear();

    size_t GetProgramCount() const { return m_Programs.size(); }
    size_t GetVertexShaderCount() const { return m_VertexShaders.size(); }
    size_t GetFragmentShaderCount() const { return m_FragmentShaders.size(); }

private:
    int m_Version;
    std::map<FfpState, std::unique_ptr<FfpGpuProgramGLES>, ffp::FullStateCompare> m_Programs;
    std::map<FfpState, unsigned, ffp::VertexStateCompare> m_VertexShaders;
    std::map<FfpState, unsigned, ffp::FragmentStateCompare> m_FragmentShaders;
};
