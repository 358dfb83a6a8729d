/*
 * Takes one shader text through parse and build under a process-wide lock: PreParseShader makes a
 * tree, IntShader::CreateFromParsedShader builds from it, and a result without sub-shaders is
 * discarded.
 */
#include "External/fennic/Library/ShaderParser.h"

#include <mutex>

#include "External/fennic/Library/FennicErrors.h"
#include "External/fennic/Library/SLParserData.h"
#include "External/fennic/Library/ShaderParserInterm.h"
#include "External/fennic/Library/intshader.h"

namespace Fennic
{
namespace
{
std::recursive_mutex s_ParseMutex;
// The warning has no line: it is about the shader as a whole.
const int kNoLine = -1;
} // namespace

IntShader* ParseShader(const char* text, size_t length, ShaderPtrVector& dependencies, bool useStoredDependencies,
                       ParserShader** outParsed, ShaderErrors& errors, int renderer, Shader* owner)
{
    std::lock_guard<std::recursive_mutex> lock(s_ParseMutex);
    errors.ClearNonProgramErrors();
    ParserShader* parsed = PreParseShader(text, length, renderer, errors);
    *outParsed = parsed;
    // A tree can come back although errors were recorded, so both are tested; the caller holds the
    // tree by now and must free it.
    if (parsed == nullptr || errors.HasErrors())
        return nullptr;

    IntShader* shader = IntShader::CreateFromParsedShader(*parsed, dependencies, useStoredDependencies, errors, owner);
    // The count is taken after fallback sub-shaders were added and unsupported ones removed.
    if (shader->GetSubShaderCount() > 0)
        return shader;
    if (!parsed->fallbackOff)
        errors.AddShaderError("No subshaders can run on this graphics card", kNoLine, true);
    delete shader;
    return nullptr;
}
} // namespace Fennic
