// Parameter reflection and value upload of the OpenGL ES programs.
#include "Runtime/GfxDevice/opengles/GpuProgramsGLES.h"

#include <algorithm> // std::clamp, std::max
#include <cstdio>    // snprintf
#include <cstring>   // strcmp, strncmp, memcpy, strlen
#include <limits>    // infinity

#include "External/fennic/Library/FastPropertyName.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h" // BuiltinShaderParamValues
#include "Runtime/GfxDevice/GLSLUtilities.h"       // IsShaderParameterArray
#include "Runtime/GfxDevice/GfxDevice.h"           // SetTexture
#include "Runtime/GfxDevice/GraphicsCaps.h"        // uniform buffers
#include "Runtime/GfxDevice/opengles/ExtensionsGLES.h"
#include "Runtime/GfxDevice/opengles/UniformCacheGLES.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Utilities/LogAssert.h" // ErrorString
#include "stand-ins/uikit/gl/GLFunctions.h"

namespace
{
// Pairs the exact GLSL spelling of a uniform, subscript and member included, with the parameter
// name it is reflected under. The table is searched by whole-string comparison, so a row matches
// one array element only.
struct NameRemap
{
    const char* glsl;
    const char* param;
};
// The fixed-function light state of the GLSL texts, under the engine's built-in names.
const NameRemap kNameRemaps[] = {
    {"_glesLightSource[0].diffuse", "kesto_LightColor0"},
    {"_glesLightSource[1].diffuse", "kesto_LightColor1"},
    {"_glesLightSource[2].diffuse", "kesto_LightColor2"},
    {"_glesLightSource[3].diffuse", "kesto_LightColor3"},
    {"_glesLightSource[0].position", "kesto_LightPosition0"},
    {"_glesLightSource[1].position", "kesto_LightPosition1"},
    {"_glesLightSource[2].position", "kesto_LightPosition2"},
    {"_glesLightSource[3].position", "kesto_LightPosition3"},
    {"_glesLightSource[0].spotDirection", "kesto_SpotDirection0"},
    {"_glesLightSource[1].spotDirection", "kesto_SpotDirection1"},
    {"_glesLightSource[2].spotDirection", "kesto_SpotDirection2"},
    {"_glesLightSource[3].spotDirection", "kesto_SpotDirection3"},
    {"_glesLightSource[0].atten", "kesto_LightAtten0"},
    {"_glesLightSource[1].atten", "kesto_LightAtten1"},
    {"_glesLightSource[2].atten", "kesto_LightAtten2"},
    {"_glesLightSource[3].atten", "kesto_LightAtten3"},
    {"_glesLightModel.ambient", "glstate_lightmodel_ambient"},
};

// Room for a reflected name (1024 characters) and an element index "[99]".
enum
{
    // Passed to GL as the buffer size, which counts the terminator, so a reflected name holds at
    // most 1023 characters.
    kMaxUniformNameLength = 1024,
    kNameBufferSize = kMaxUniformNameLength + 8,
};

// Writes "[i]" (subscript) or "i" at pos and ends the name there.
void WriteIndex(char* nameBuffer, int pos, int i, bool subscript)
{
    // Both forms end with a terminator, so writing the shorter one over the longer drops the
    // leftover characters: at pos 4, "_Arr[12]" becomes "_Arr12". The size passed is what remains
    // after pos, so pos must lie inside the buffer.
    snprintf(nameBuffer + pos, kNameBufferSize - size_t(pos), subscript ? "[%d]" : "%d", i);
}

// Where element i of an array lives: a block member's offset, else the element's location.
int ElementLocation(unsigned program, int location, int bufferIndex, int arrayStride, char* nameBuffer, int indexPos,
                    int i)
{
    // The subscripted form has to be in the buffer for the GL lookup, and the plain form is put
    // back afterwards because callers add the parameter under whatever nameBuffer then holds. A
    // block member needs no lookup: offset 32 with stride 16 puts element 2 at 64.
    WriteIndex(nameBuffer, indexPos, i, true);
    const int found = bufferIndex >= 0 ? location + i * arrayStride : gGL.GetUniformLocation(program, nameBuffer);
    WriteIndex(nameBuffer, indexPos, i, false);
    return found;
}

bool HasPrefix(const char* text, const char* prefix)
{
    return strncmp(text, prefix, strlen(prefix)) == 0;
}

// Rebuilds the constant buffer list so that a block's position in it equals its GL block index,
// which is also its binding point. FillParamsBaseGLES relies on this when it checks a member's
// block index against the list size. When an entry point is missing, it returns before touching
// the list.
void ReflectUniformBlocks(unsigned program, GpuProgramParameters& params)
{
    const ExtFuncGLES* ext = gExtFuncGLES;
    if (ext == nullptr || ext->glGetActiveUniformBlockName == nullptr || ext->glGetActiveUniformBlockiv == nullptr ||
        ext->glUniformBlockBinding == nullptr)
        return;
    GLint count = 0;
    gGL.GetProgramiv(program, GL_ACTIVE_UNIFORM_BLOCKS, &count);
    std::vector<GpuProgramParameters::ConstantBuffer>& buffers = params.GetConstantBuffers();
    // Clearing first keeps blocks of an earlier reflection into the same params from shifting the
    // positions of the new ones.
    buffers.clear();
    buffers.reserve(size_t(std::max(count, 0)));
    for (GLint j = 0; j < count; ++j)
    {
        char name[kMaxUniformNameLength + 1] = {};
        GLsizei length = 0;
        ext->glGetActiveUniformBlockName(program, GLuint(j), kMaxUniformNameLength, &length, name);
        GLint size = 0;
        ext->glGetActiveUniformBlockiv(program, GLuint(j), GL_UNIFORM_BLOCK_DATA_SIZE, &size);
        params.AddConstantBuffer(Fennic::FastPropertyName(name).index, size, j);
        // After linking, GL has every block on binding point 0. Giving block j point j lets
        // several blocks read different buffers.
        ext->glUniformBlockBinding(program, GLuint(j), GLuint(j));
    }
}
} // namespace

// The result points at a string literal, so it stays valid for the whole run and must not be
// freed. The comparison is case-sensitive and needs the name as GL reports it, before its index is
// rewritten.
const char* GetGLSLPropertyNameRemapGLES(const char* glslName)
{
    for (const NameRemap& remap : kNameRemaps)
        if (strcmp(remap.glsl, glslName) == 0)
            return remap.param;
    return nullptr;
}

// Sizes 0 and 1 are added once under name, and nameBuffer and indexPos are not touched. From size
// 2 on, name is ignored: each element gets its own parameter named from nameBuffer, so indexPos
// must then be a valid position in it.
void AddSizedVectorParamGLES(GpuProgramParameters& params, ShaderParamType type, unsigned program, int components,
                             int location, int arraySize, int bufferIndex, const char* name, char* nameBuffer,
                             int indexPos, PropertyNamesSet* outNames, int arrayStride)
{
    if (arraySize < 2)
    {
        params.AddVectorParam(location, type, components, name, bufferIndex, outNames);
        return;
    }
    for (int i = 0; i < arraySize; ++i)
    {
        // Must run before the parameter is added, since it also leaves this element's plain name,
        // such as "_Arr2", in nameBuffer.
        const int element = ElementLocation(program, location, bufferIndex, arrayStride, nameBuffer, indexPos, i);
        params.AddVectorParam(element, type, components, nameBuffer, bufferIndex, outNames);
    }
}

// Works like the vector version, with each array element becoming a separate matrix parameter. The
// type is fixed to float, as the only matrix types the reflection lets through are float ones.
void AddSizedMatrixParamGLES(GpuProgramParameters& params, unsigned program, int rows, int columns, int location,
                             int arraySize, int bufferIndex, const char* name, char* nameBuffer, int indexPos,
                             PropertyNamesSet* outNames, int arrayStride)
{
    if (arraySize < 2)
    {
        params.AddMatrixParam(location, kShaderParamFloat, name, rows, columns, bufferIndex, outNames);
        return;
    }
    for (int i = 0; i < arraySize; ++i)
    {
        const int element = ElementLocation(program, location, bufferIndex, arrayStride, nameBuffer, indexPos, i);
        params.AddMatrixParam(element, kShaderParamFloat, nameBuffer, rows, columns, bufferIndex, outNames);
    }
}

// With assignSamplers the program must already be in use, because the sampler units are set with
// glUniform1i, which acts on the current program. Parameters are added in the order GL lists the
// uniforms.
void FillParamsBaseGLES(unsigned program, GpuProgramParameters& params, PropertyNamesSet* outNames, bool assignSamplers)
{
    // Blocks come before uniforms because the loop below needs their count to decide whether a
    // block member has a buffer.
    if (g_GraphicsCapsGLES != nullptr && g_GraphicsCapsGLES->hasUniformBuffers)
        ReflectUniformBlocks(program, params);
    const int blockCount = int(params.GetConstantBuffers().size());

    GLint count = 0;
    gGL.GetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i)
    {
        char glslName[kMaxUniformNameLength + 1] = {};
        GLsizei length = 0;
        GLint arraySize = 0;
        GLenum type = 0;
        // GL lists an array of a basic type as one uniform with its element count, commonly under
        // the name of its first element: "vec4 _Arr[3]" gives "_Arr[0]" with size 3.
        gGL.GetActiveUniform(program, GLuint(i), kMaxUniformNameLength, &length, &arraySize, &type, glslName);
        // The program sets its fog uniforms itself; the driver's own uniforms are not parameters.
        if (strcmp(glslName, "_kesto_FogParams") == 0 || strcmp(glslName, "_kesto_FogColor") == 0 ||
            HasPrefix(glslName, "gl_"))
            continue;
        // Looked up with the untouched GLSL name, because the table rows contain subscripts that
        // the name handling below could rewrite.
        const char* remapped = GetGLSLPropertyNameRemapGLES(glslName);

        // GL returns -1 for a uniform that lives in a block, and that is what leads into the
        // offset queries.
        int location = gGL.GetUniformLocation(program, glslName);
        int bufferIndex = -1;
        int arrayStride = 0;
        if (location == -1 && gExtFuncGLES != nullptr && gExtFuncGLES->glGetActiveUniformsiv != nullptr)
        {
            // A member of a uniform block: its byte offset takes the place of the location.
            const GLuint index = GLuint(i);
            // From here on location holds a byte offset, and a bufferIndex of 0 or more is what
            // tells later code to read it that way.
            gExtFuncGLES->glGetActiveUniformsiv(program, 1, &index, GL_UNIFORM_OFFSET, &location);
            gExtFuncGLES->glGetActiveUniformsiv(program, 1, &index, GL_UNIFORM_BLOCK_INDEX, &bufferIndex);
            gExtFuncGLES->glGetActiveUniformsiv(program, 1, &index, GL_UNIFORM_ARRAY_STRIDE, &arrayStride);
            // A block this device did not reflect has no buffer to land in.
            if (bufferIndex >= blockCount)
                continue;
        }

        char nameBuffer[kNameBufferSize] = {};
        const size_t nameLength = strlen(glslName);
        // Copies no terminator; the zero-filled buffer supplies it.
        memcpy(nameBuffer, glslName, nameLength);
        int indexPos = -1;
        bool nameEndsInIndex = false;
        if (IsShaderParameterArray(glslName, unsigned(nameLength), arraySize, &nameEndsInIndex))
        {
            // Cutting to 99 elements keeps the highest index at 98, so an index never takes more
            // than two digits. Elements past that get no parameter.
            if (arraySize > kMaxGLSLArraySizeGLES)
            {
                ErrorString("GLSL: array sizes larger than 99 not supported");
                arraySize = kMaxGLSLArraySizeGLES;
            }
            if (nameEndsInIndex)
            {
                // "_Arr[0]" becomes "_Arr0"; element indices go where the '[' stood.
                indexPos = int(nameLength) - 3;
                // For "_Arr[0]" the length is 7, so indexPos is 4 and the name ends at position 5.
                // This form is used as it stands when the array has a single element; longer
                // arrays overwrite it per element.
                nameBuffer[indexPos] = '0';
                nameBuffer[indexPos + 1] = '\0';
            }
            else
                indexPos = int(nameLength);
        }
        // A remapped name reaches only uniforms added as one parameter, since array elements take
        // their names from nameBuffer.
        const char* name = remapped != nullptr ? remapped : nameBuffer;

        int components = 0;
        ShaderParamType paramType = kShaderParamFloat;
        int matrixSize = 0;
        TextureDimension dim = kTexDimNone;
        // Each accepted type sets just one of components, matrixSize and dim, and the branches
        // below choose by which one is set. A new type must keep to that.
        switch (type)
        {
            case GL_FLOAT: components = 1; break;
            case GL_FLOAT_VEC2: components = 2; break;
            case GL_FLOAT_VEC3: components = 3; break;
            case GL_FLOAT_VEC4: components = 4; break;
            case GL_INT: components = 1, paramType = kShaderParamInt; break;
            case GL_INT_VEC2: components = 2, paramType = kShaderParamInt; break;
            case GL_INT_VEC3: components = 3, paramType = kShaderParamInt; break;
            case GL_INT_VEC4: components = 4, paramType = kShaderParamInt; break;
            case GL_BOOL: components = 1, paramType = kShaderParamBool; break;
            case GL_BOOL_VEC2: components = 2, paramType = kShaderParamBool; break;
            case GL_BOOL_VEC3: components = 3, paramType = kShaderParamBool; break;
            case GL_BOOL_VEC4: components = 4, paramType = kShaderParamBool; break;
            case GL_FLOAT_MAT3: matrixSize = 3; break;
            case GL_FLOAT_MAT4: matrixSize = 4; break;
            case GL_SAMPLER_2D:
            case GL_SAMPLER_2D_SHADOW: dim = kTexDim2D; break;
            case GL_SAMPLER_3D: dim = kTexDim3D; break;
            case GL_SAMPLER_CUBE:
            case GL_SAMPLER_CUBE_SHADOW: dim = kTexDimCUBE; break;
            // This continue belongs to the uniform loop, not the switch, so the uniform is skipped
            // altogether.
            default: continue; // other types (GL_FLOAT_MAT2 among them) are not parameters
        }

        if (dim != kTexDimNone)
        {
            // Without assignSamplers a sampler gets neither a unit nor a texture parameter.
            if (!assignSamplers)
                continue;
            // One unit per sampler, arrays included.
            const int unit = int(params.GetTextureParams().size());
            // The unit is the number of texture parameters held so far, so samplers added to an
            // empty params get 0, 1, 2 and so on. Parameters already present push the numbering
            // up.
            gGL.Uniform1i(location, unit);
            params.AddTextureParam(unit, -1, name, dim, outNames);
        }
        else if (matrixSize != 0)
            AddSizedMatrixParamGLES(params, program, matrixSize, matrixSize, location, arraySize, bufferIndex, name,
                                    nameBuffer, indexPos, outNames, arrayStride);
        else
            AddSizedVectorParamGLES(params, paramType, program, components, location, arraySize, bufferIndex, name,
                                    nameBuffer, indexPos, outNames, arrayStride);
    }
}

// The values block carries no names or types, so it must have been written in the same order as
// GetValueParams. A vector takes kVectorValueSize bytes; a matrix takes an int count followed by
// that many floats. One wrong size shifts every later value.
const unsigned char* ApplyValuesBaseGLES(UniformCacheGLES* cache, const GpuProgramParameters& params,
                                         const BuiltinShaderParamValues* builtins, const unsigned char* values)
{
    for (const GpuProgramParameters::ValueParameter& param : params.GetValueParams())
    {
        Fennic::FastPropertyName name;
        name.index = param.name;
        if (param.rows == 1 && param.arraySize == 1)
        {
            float vector[4];
            if (values != nullptr)
            {
                // Four floats are copied whatever param.cols is, and memcpy keeps this independent
                // of the block's alignment.
                memcpy(vector, values, sizeof(vector));
                values += GpuProgramParameters::kVectorValueSize;
            }
            else if (builtins != nullptr && name.IsBuiltinVector() && name.BuiltinIndex() < kShaderVecCount)
                memcpy(vector, builtins->GetVectorParam(name.BuiltinIndex()).GetPtr(), sizeof(vector));
            else
                continue;
            switch (param.cols)
            {
                case 1: CachedUniform1(cache, param.type, param.index, vector); break;
                case 2: CachedUniform2(cache, param.type, param.index, vector); break;
                case 3: CachedUniform3(cache, param.type, param.index, vector); break;
                case 4: CachedUniform4(cache, param.type, param.index, vector); break;
                default: break;
            }
            // A parameter with neither prepared nor built-in values also moves on without an
            // upload, leaving the uniform as the program last had it.
            continue;
        }

        Matrix4x4f matrix;
        if (values != nullptr)
        {
            int count = 0;
            memcpy(&count, values, sizeof(count));
            values += sizeof(count);
            // At most 16 floats are copied, but the position moves by the full count so that the
            // next parameter is still found. A count of 20 copies 64 bytes and advances 80; a
            // negative count copies nothing and advances only past the count itself.
            memcpy(matrix.m_Data, values, size_t(std::clamp(count, 0, 16)) * sizeof(float));
            values += size_t(std::max(count, 0)) * sizeof(float);
        }
        else if (builtins != nullptr && name.IsBuiltinMatrix() && name.BuiltinIndex() < kShaderMatCount)
            matrix = builtins->GetMatrixParam(name.BuiltinIndex());
        else
            continue;
        if (param.rows == 3 && param.cols == 3)
        {
            const float* m = matrix.m_Data;
            // The data is column by column, four floats each, so indices 3, 7 and 11 are skipped
            // to leave the tightly packed 3x3 that glUniformMatrix3fv expects.
            const float upperLeft[9] = {m[0], m[1], m[2], m[4], m[5], m[6], m[8], m[9], m[10]};
            gGL.UniformMatrix3fv(param.index, 1, GL_FALSE, upperLeft);
        }
        else
            gGL.UniformMatrix4fv(param.index, 1, GL_FALSE, matrix.m_Data);
        // The matrix went straight to GL, so the cache is told that what it holds for this
        // location no longer applies.
        if (cache != nullptr)
            cache->ForgetMatrix(param.index);
    }
    return values;
}

// Takes the same cached path as ApplyValuesBaseGLES, so property block values and ordinary values
// share one record of what the program holds.
void SetValuesFunctorGLES::SetVectorVal(ShaderParamType type, int location, const float* values, int components)
{
    switch (components)
    {
        case 1: CachedUniform1(m_Cache, type, location, values); break;
        case 2: CachedUniform2(m_Cache, type, location, values); break;
        case 3: CachedUniform3(m_Cache, type, location, values); break;
        case 4: CachedUniform4(m_Cache, type, location, values); break;
        default: break;
    }
}

void SetValuesFunctorGLES::SetMatrixVal(int location, const Matrix4x4f* matrix, int arraySize)
{
    (void)arraySize;
    // Sent directly, as in ApplyValuesBaseGLES, and therefore followed by the same ForgetMatrix
    // call when there is a cache.
    gGL.UniformMatrix4fv(location, 1, GL_FALSE, matrix->GetPtr());
    if (m_Cache != nullptr)
        m_Cache->ForgetMatrix(location);
}

void SetValuesFunctorGLES::SetTextureVal(ShaderType shaderType, int unit, int samplerUnit, TextureDimension dim,
                                         TextureID texture)
{
    // An infinite bias leaves the unit's bias as it is.
    m_Device.SetTexture(shaderType, unit, samplerUnit, texture, dim, std::numeric_limits<float>::infinity());
}
