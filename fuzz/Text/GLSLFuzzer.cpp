// Fuzz target: GLSL source handling of the GLES device: "#version" parsing, the directive skipper,
// the varying budget and the fog patch of a vertex and fragment pair. Input: one selector byte
// (fog mode, optimized patch), then the vertex source, a NUL, the fragment source.
#include <algorithm>
#include <cstring>
#include <string>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/GLSLUtilities.h"
#include "fuzz/Common/FuzzTarget.h"

// Splits each input into a selector and two shader texts, then runs the version parser, the
// directive skipper and the fog patch over them in that order. The only result checked is the
// skipper's offset, which must not pass the end of its text. The first text also serves as a
// parameter name for the array check. Seeds pair shaders of the same GLSL version.
void KestoFuzzInitialize()
{
    SilenceFuzzConsole();
}

void KestoFuzzOne(const uint8_t* data, size_t size)
{
    if (size < 1)
        return;
    const uint8_t selector = data[0];
    const char* text = reinterpret_cast<const char*>(data + 1);
    const size_t length = size - 1;
    // Without a NUL the whole text becomes the vertex source and the fragment source stays empty.
    const char* nul = static_cast<const char*>(std::memchr(text, 0, length));
    std::string vertex(text, nul ? size_t(nul - text) : length);
    std::string fragment = nul ? std::string(nul + 1, text + length) : std::string();

    ParseGLSLVersion(vertex);
    ParseGLSLVersion(fragment);
    if (SkipGLSLDirectives(vertex) > vertex.size() || SkipGLSLDirectives(fragment) > fragment.size())
        __builtin_trap(); // an offset past the text
    const bool optimized = (selector & 4) && CanUseOptimizedFogCodeGLES(vertex);
    // The modulo keeps the mode within 1 to 3. The selector's uses overlap: 0x16 gives mode 2,
    // sets the optimized bit and leaves 1 in the upper four bits.
    const FogMode mode = FogMode(1 + selector % 3);
    PatchShaderFogGLES(vertex, fragment, mode, optimized);

    bool nameHasIndex = false;
    // Takes the raw input up to the first NUL, not the vertex string, which has already been
    // through the patch.
    IsShaderParameterArray(text, unsigned(std::min<size_t>(length, nul ? size_t(nul - text) : length)), selector >> 4,
                           &nameHasIndex);
}

std::vector<std::vector<uint8_t>> KestoFuzzSeeds()
{
    const char* const vertex[] = {
        "#version 100\nattribute vec4 _glesVertex;\nuniform highp mat4 glstate_matrix_mvp;\n"
        "varying lowp vec4 xlv_COLOR;\nvoid main ()\n{\n  xlv_COLOR = vec4(1.0);\n"
        "  gl_Position = (glstate_matrix_mvp * _glesVertex);\n}\n",
        "#version 300 es\n#define SHADER_API_GLES3 1\nin highp vec4 _glesVertex;\n"
        "uniform highp mat4 glstate_matrix_mvp;\nout lowp vec4 xlv_COLOR;\nvoid main ()\n{\n"
        "  xlv_COLOR = vec4(1.0);\n  gl_Position = (glstate_matrix_mvp * _glesVertex);\n}\n",
    };
    const char* const fragment[] = {
        "#version 100\nvarying lowp vec4 xlv_COLOR;\nvoid main ()\n{\n  gl_FragColor = xlv_COLOR;\n"
        "  gl_FragColor.a = 1.0;\n}\n",
        "#version 300 es\nprecision mediump float;\nin lowp vec4 xlv_COLOR;\nout lowp vec4 _glesFragColor;\n"
        "void main ()\n{\n  _glesFragColor = xlv_COLOR;\n}\n",
    };
    std::vector<std::vector<uint8_t>> seeds;
    for (int pair = 0; pair < 2; ++pair)
        for (uint8_t selector : {uint8_t(0x00), uint8_t(0x05), uint8_t(0x16)})
        {
            std::vector<uint8_t> seed = {selector};
            // The extra 1 copies the terminator, which becomes the separator between the sources;
            // the fragment is added without one.
            seed.insert(seed.end(), vertex[pair], vertex[pair] + std::strlen(vertex[pair]) + 1);
            seed.insert(seed.end(), fragment[pair], fragment[pair] + std::strlen(fragment[pair]));
            seeds.push_back(seed);
        }
    // The leading 0x20 is the selector, so its upper four bits pass 2. Dropping the terminator
    // leaves no NUL, hence an empty fragment.
    const char uniform[] = "\x20_LightColor[0]";
    seeds.push_back(std::vector<uint8_t>(uniform, uniform + sizeof(uniform) - 1));
    return seeds;
}
