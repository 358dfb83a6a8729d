#include "External/fennic/Library/ShaderParser.h"

#include <mutex>

#include "External/fennic/Library/FennicErrors.h"
#include "External/fennic/Library/SLParserData.h"
#include "External/fennic/Library/ShaderParserInterm.h"

namespace Fennic
{
namespace
{
std::recursive_mutex s_ParseMutex;
ShaderBuilder s_Builder;
// The warning has no line: it is about the shader as a whole.
const int kNoLine = -1;
} // namespace

void SetShaderBuilder(const ShaderBuilder& builder)
{
    std::lock_guard<std::recursive_mutex> lock(s_ParseMutex);
    const bool complete =
        builder.create != nullptr && builder.getSubShaderCount != nullptr && builder.destroy != nullptr;
    s_Builder = complete ? builder : ShaderBuilder();
}

IntShader* ParseShader(const char* text, size_t length, ShaderPtrVector& dependencies, bool useStoredDependencies,
                       ParserShader** outParsed, ShaderErrors& errors, int renderer, Shader* owner)
{
    std::lock_guard<std::recursive_mutex> lock(s_ParseMutex);
    errors.ClearNonProgramErrors();
    ParserShader* parsed = PreParseShader(text, length, renderer, errors);
    *outParsed = parsed;
    if (parsed == nullptr || errors.HasErrors() || s_Builder.create == nullptr)
        return nullptr;

    IntShader* shader = s_Builder.create(*parsed, dependencies, useStoredDependencies, errors, owner);
    if (shader == nullptr)
        return nullptr;
    if (s_Builder.getSubShaderCount(*shader) > 0)
        return shader;
    if (!parsed->fallbackOff)
        errors.AddShaderError("No subshaders can run on this graphics card", kNoLine, true);
    s_Builder.destroy(shader);
    return nullptr;
}
} // namespace Fennic
