/*
 * Fills shader assets inside a FileBuild: a pair of text shaders linked by a dependency, and a
 * compute shader with two kernels and three constant buffers. Each builder gets its object from
 * Produce under a fixed path id and then fills it in place.
 */
#include "tools/builders/ShaderBuilders.h"

#include "Runtime/Shaders/ComputeShader.h"
#include "Runtime/Shaders/Shader.h"
#include "tools/builders/BuilderRegistry.h"

namespace builders
{
void BuildShaderPair(FileBuild& build)
{
    // Stored as text: the player parses both for its own device when it loads them.
    auto* b = build.Produce<Shader>(kShaderBPathID);
    b->SetScriptDontDirty(kShaderBText);
    b->SetName("B");
    auto* a = build.Produce<Shader>(kShaderAPathID);
    a->SetScriptDontDirty(kShaderAText);
    a->SetName("A");
    // B has to be produced before this point, since the dependency pointer is made from its
    // object.
    a->GetDependencies().push_back(PPtr<Shader>(b));
}

namespace
{
ComputeShaderResource Resource(const char* name, int bindPoint)
{
    ComputeShaderResource resource;
    resource.name.Init(name);
    resource.bindPoint = bindPoint;
    return resource;
}

// The size is stored as given, not summed from the single parameter: Buffer("Second", 64) holds
// just "SecondValue" at offset 0, one row by four columns.
ComputeShaderCB Buffer(const char* name, int size)
{
    ComputeShaderCB cb;
    cb.name.Init(name);
    cb.byteSize = size;
    ComputeShaderParam param;
    param.name.Init((std::string(name) + "Value").c_str());
    param.type = 0;
    param.offset = 0;
    param.arraySize = 1;
    param.rowCount = 1;
    param.colCount = 4;
    cb.params.push_back(param);
    return cb;
}
} // namespace

void BuildComputeShader(FileBuild& build)
{
    auto* shader = build.Produce<ComputeShader>(kComputeShaderPathID);
    shader->SetName("Spread");
    ComputeShaderKernel main;
    main.name.Init("CSMain");
    // Bind point 3 is not the buffer's position in the shader's list below, where "Second" has
    // index 1.
    main.cbs.push_back(Resource("Second", 3));
    main.textures.push_back(Resource("_Source", 2));
    main.builtinSamplers.push_back({3, 1});
    main.inBuffers.push_back(Resource("_In", 4));
    main.outBuffers.push_back(Resource("_Out", 5));
    main.code.assign(12, 0xC5);
    ComputeShaderKernel clear;
    clear.name.Init("CSClear");
    clear.code.assign(8, 0x0C);
    // The braces copy both kernels, so they must be complete by here.
    shader->GetKernels() = {main, clear};
    shader->GetConstantBuffers() = {Buffer("First", 16), Buffer("Second", 64), Buffer("Third", 48)};
}
} // namespace builders
