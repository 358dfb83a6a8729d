#pragma once
// What the OpenGL ES programs share of their parameters: the reflection of a linked program's
// uniforms and uniform blocks into GpuProgramParameters, and the upload of a prepared values block
// (or of the device's built-in values) through the program's uniform cache.
#include "Runtime/GfxDevice/GfxDeviceTypes.h"       // ShaderType, TextureDimension, TextureID
#include "Runtime/GfxDevice/GpuProgramParameters.h" // ShaderParamType, PropertyNamesSet

class BuiltinShaderParamValues;
class GfxDevice;
class Matrix4x4f;
class UniformCacheGLES;

// Arrays longer than this are cut to it (element names carry one or two digits).
enum
{
    kMaxGLSLArraySizeGLES = 99
};

// The engine's parameter name for a GLSL name of the fixed-function light state
// ("_glesLightSource[2].diffuse" is kesto_LightColor2); null for any other name.
const char* GetGLSLPropertyNameRemapGLES(const char* glslName);

// Reflects the current program: its uniform blocks (where the device has uniform buffers), then
// every active uniform except the fog uniforms and the driver's own ("gl_..."). With
// assignSamplers each sampler reads the next texture unit.
void FillParamsBaseGLES(unsigned program, GpuProgramParameters& params, PropertyNamesSet* outNames,
                        bool assignSamplers);

// Adds a vector (a matrix) parameter, or one per element of an array: element i is located as
// name[i] and added as name followed by i, the index written into nameBuffer at indexPos. A block
// member (bufferIndex 0 or more) has its offset in place of the location; its elements lie
// arrayStride bytes apart.
void AddSizedVectorParamGLES(GpuProgramParameters& params, ShaderParamType type, unsigned program, int components,
                             int location, int arraySize, int bufferIndex, const char* name, char* nameBuffer,
                             int indexPos, PropertyNamesSet* outNames, int arrayStride = 0);
void AddSizedMatrixParamGLES(GpuProgramParameters& params, unsigned program, int rows, int columns, int location,
                             int arraySize, int bufferIndex, const char* name, char* nameBuffer, int indexPos,
                             PropertyNamesSet* outNames, int arrayStride = 0);

// Uploads every plain value parameter in order: from the prepared values when given, else the
// built-in values; vectors through the cache, matrices always. Returns the values position after
// them (null without values).
const unsigned char* ApplyValuesBaseGLES(UniformCacheGLES* cache, const GpuProgramParameters& params,
                                         const BuiltinShaderParamValues* builtins, const unsigned char* values);

// Applies the entries of a material property block to the program in use.
class SetValuesFunctorGLES
{
public:
    SetValuesFunctorGLES(GfxDevice& device, UniformCacheGLES* cache) : m_Device(device), m_Cache(cache) {}

    // 1 to 4 components through the cache; other counts do nothing.
    void SetVectorVal(ShaderParamType type, int location, const float* values, int components);
    void SetMatrixVal(int location, const Matrix4x4f* matrix, int arraySize);
    // Binds the texture keeping the unit's mip bias.
    void SetTextureVal(ShaderType shaderType, int unit, int samplerUnit, TextureDimension dim, TextureID texture);

private:
    GfxDevice& m_Device;
    UniformCacheGLES* m_Cache;
};
