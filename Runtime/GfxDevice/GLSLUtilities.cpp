/*
 * Edits GLSL source as plain text to add fog, and answers small questions about shader text and
 * uniform names. PatchShaderFogGLES declares matching variables in both shaders, computes the fog
 * factor after the vertex position is written, and redirects the fragment output to a local colour
 * that is blended just before the closing brace. The optimized variant moves the multiplication of
 * the fog colour into the vertex shader. Places to edit are found by string search, without
 * parsing.
 */
#include "Runtime/GfxDevice/GLSLUtilities.h"

#include "Runtime/GfxDevice/GraphicsCaps.h"

#include <cstring>

namespace
{
bool IsGLSLWhitespace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

size_t SkipWhitespace(const std::string& s, size_t pos)
{
    while (pos < s.size() && IsGLSLWhitespace(s[pos]))
        ++pos;
    return pos;
}

// Past the ';' that ends the statement at pos, then past the line breaks after it.
size_t SkipUntilStatementEnd(const std::string& s, size_t pos)
{
    pos = s.find(';', pos);
    // Without a ';' the result is the text's size, which the caller treats as failure.
    if (pos == std::string::npos)
        return s.size();
    ++pos;
    while (pos < s.size() && (s[pos] == '\n' || s[pos] == '\r'))
        ++pos;
    return pos;
}

// The first index is the variant, the second the syntax: version 100 takes varying, 300 takes out.
// Names and types must match the same cell of the fragment table, or the two shaders do not link.
const char* const kVertexDeclarations[2][2] = {
    // plain: version < 150, version >= 150
    {"uniform highp vec4 _kesto_FogParams;\nvarying lowp float _kesto_FogVar;\n",
     "uniform highp vec4 _kesto_FogParams;\nout lowp float _kesto_FogVar;\n"},
    // optimized
    {"uniform highp vec4 _kesto_FogParams;\nuniform lowp vec4 _kesto_FogColor;\nvarying lowp vec4 "
     "_kesto_FogColorPreMul;\nvarying lowp vec4 _kesto_FogVar;\n",
     "uniform highp vec4 _kesto_FogParams;\nuniform lowp vec4 _kesto_FogColor;\nout lowp vec4 "
     "_kesto_FogColorPreMul;\nout lowp vec4 _kesto_FogVar;\n"},
};

const char* const kFragmentDeclarations[2][2] = {
    {"uniform lowp vec4 _kesto_FogColor;\nvarying lowp float _kesto_FogVar;\n",
     "uniform lowp vec4 _kesto_FogColor;\nin lowp float _kesto_FogVar;\n"},
    {"varying lowp vec4 _kesto_FogColorPreMul;\nvarying lowp vec4 _kesto_FogVar;\n",
     "in lowp vec4 _kesto_FogColorPreMul;\nin lowp vec4 _kesto_FogVar;\n"},
};

// Vertex fog code per mode (index 1..3).
const char* const kVertexFogCode[2][4] = {
    {nullptr, "  _kesto_FogVar = clamp (_kesto_FogParams.z * gl_Position.z + _kesto_FogParams.w, 0.0, 1.0);\n",
     "  float _patchFog = _kesto_FogParams.y * gl_Position.z;\n"
     "  _kesto_FogVar = clamp (exp2(-_patchFog), 0.0, 1.0);\n",
     "  float _patchFog = _kesto_FogParams.x * gl_Position.z;\n"
     "  _patchFog = _patchFog * _patchFog;\n"
     "  _kesto_FogVar = clamp (exp2(-_patchFog), 0.0, 1.0);\n"},
    {nullptr,
     "  _kesto_FogVar = vec4(clamp (_kesto_FogParams.z * gl_Position.z + _kesto_FogParams.w, 0.0, 1.0)); "
     "_kesto_FogVar.a = 1.0;\n"
     "  _kesto_FogColorPreMul = _kesto_FogColor * (vec4(1.0)-_kesto_FogVar);\n",
     "  float _patchFog = _kesto_FogParams.y * gl_Position.z;\n"
     "  _kesto_FogVar = vec4(clamp (exp2(-_patchFog), 0.0, 1.0)); _kesto_FogVar.a = 1.0;\n"
     "  _kesto_FogColorPreMul = _kesto_FogColor * (vec4(1.0)-_kesto_FogVar);\n",
     "  float _patchFog = _kesto_FogParams.x * gl_Position.z;\n"
     "  _patchFog = _patchFog * _patchFog;\n"
     "  _kesto_FogVar = vec4(clamp (exp2(-_patchFog), 0.0, 1.0)); _kesto_FogVar.a = 1.0;\n"
     "  _kesto_FogColorPreMul = _kesto_FogColor * (vec4(1.0)-_kesto_FogVar);\n"},
};

const char* const kFragmentOutputNames[] = {"gl_FragData[0]", "gl_FragColor", "_glesFragData[0]", "_glesFragColor"};
} // namespace

// For "#version 100", one newline and then "void" the result is 13, the offset of the v.
// Declarations inserted there stay behind the #version line, which has to come first.
size_t SkipGLSLDirectives(const std::string& source)
{
    size_t pos = 0;
    for (;;)
    {
        pos = SkipWhitespace(source, pos);
        if (pos >= source.size() || source[pos] != '#')
            return pos;
        while (pos < source.size() && source[pos] != '\n' && source[pos] != '\r')
            ++pos;
    }
}

int ParseGLSLVersion(const std::string& source)
{
    size_t pos = SkipWhitespace(source, 0);
    if (pos >= source.size() || source[pos] != '#')
        return 0;
    pos = SkipWhitespace(source, pos + 1);
    // pos is at most the text's size here, so compare cannot throw; a shorter remainder compares
    // unequal.
    if (source.compare(pos, 7, "version") != 0)
        return 0;
    pos = SkipWhitespace(source, pos + 7);
    int version = 0;
    // Once the value reaches 100000 no more digits are read, so it stays below 1000000 and cannot
    // overflow int.
    while (pos < source.size() && source[pos] >= '0' && source[pos] <= '9' && version < 100000)
        version = version * 10 + (source[pos++] - '0');
    return version;
}

bool PatchShaderFogGLES(std::string& vertexSource, std::string& fragmentSource, FogMode mode, bool optimized)
{
    const int variant = optimized ? 1 : 0;
    const int version = ParseGLSLVersion(optimized ? vertexSource : fragmentSource);
    const int inOut = version >= 150 ? 1 : 0;

    vertexSource.insert(SkipGLSLDirectives(vertexSource), kVertexDeclarations[variant][inOut]);
    fragmentSource.insert(SkipGLSLDirectives(fragmentSource), kFragmentDeclarations[variant][inOut]);

    // Vertex: the fog factor right after the statement that writes gl_Position.
    const size_t position = vertexSource.find("gl_Position");
    if (position == std::string::npos)
        return false;
    const size_t vertexInsert = SkipUntilStatementEnd(vertexSource, position);
    if (vertexInsert >= vertexSource.size())
        return false;
    // The table's first column is null, so the range check also keeps a null pointer out of
    // insert.
    if (mode >= kFogLinear && mode <= kFogExp2)
        vertexSource.insert(vertexInsert, kVertexFogCode[variant][mode]);

    // Fragment: which output the shader writes.
    const char* output = nullptr;
    for (const char* name : kFragmentOutputNames)
    {
        if (fragmentSource.find(name) != std::string::npos)
        {
            output = name;
            break;
        }
    }
    if (!output)
        return false;

    const size_t mainPos = fragmentSource.find("main");
    if (mainPos == std::string::npos)
        return false;
    const size_t brace = fragmentSource.find('{', mainPos);
    if (brace == std::string::npos)
        return false;
    static const char kLocalDeclaration[] = "\nlowp vec4 _patchFragColor;\n";
    // Declared ahead of main's first statement, so the redirected writes have the variable in
    // scope. The insertion lies after the brace, which leaves that offset valid.
    fragmentSource.insert(brace + 1, kLocalDeclaration);

    // Every write of the output inside main goes to the local colour instead.
    const std::string outputName = output;
    static const std::string kLocal = "_patchFragColor";
    // Starting after the brace leaves a declaration of the output above main untouched; resuming
    // behind the replacement avoids scanning it again.
    for (size_t pos = fragmentSource.find(outputName, brace + 1); pos != std::string::npos;
         pos = fragmentSource.find(outputName, pos + kLocal.size()))
        fragmentSource.replace(pos, outputName.size(), kLocal);

    const size_t lastBrace = fragmentSource.rfind('}');
    if (lastBrace == std::string::npos || lastBrace <= brace)
        return false;
    std::string finalCode;
    // The optimized vertex code sets the factor's alpha to 1 before premultiplying, so the
    // premultiplied fog alpha is 0. At factor 0.75 the result is 0.75 of the shader's colour plus
    // 0.25 of the fog's, and alpha passes through. The plain form gets the same with mix on rgb
    // alone; in both, factor 1 means no fog.
    if (optimized)
        finalCode = "\n  " + outputName + " = _patchFragColor * _kesto_FogVar + _kesto_FogColorPreMul;\n";
    else
        finalCode = "\n  _patchFragColor.rgb = mix (_kesto_FogColor.rgb, _patchFragColor.rgb, _kesto_FogVar); " +
                    outputName + " = _patchFragColor;\n";
    // Right before main's closing brace, so a last statement written flush against it ("...;}")
    // stays whole.
    fragmentSource.insert(lastBrace, finalCode);
    return true;
}

// Each occurrence of the keyword counts as one vector whatever its type, and the patch's pair is
// added on top: six existing varyings need a limit of at least 8.
bool CanUseOptimizedFogCodeGLES(const std::string& vertexSource)
{
    int varyings = 0;
    for (size_t pos = vertexSource.find("varying "); pos != std::string::npos;
         pos = vertexSource.find("varying ", pos + 8))
        ++varyings;
    return varyings + 2 <= gGraphicsCaps.gles.maxVaryings;
}

bool IsShaderParameterArray(const char* name, unsigned length, int arraySize, bool* nameHasIndex)
{
    // Length 4 is the shortest indexed name, one character and "[0]". "bones[0]" with size 1 is an
    // array, "bones" with size 1 is not.
    const bool hasIndex = length >= 4 && std::memcmp(name + length - 3, "[0]", 3) == 0;
    if (nameHasIndex)
        *nameHasIndex = hasIndex;
    return hasIndex || arraySize > 1;
}
