#pragma once
// The front door of the shader description library: one description text in, the runtime shader
// and the collected problems out. Parses run one at a time: the parser's state is process-wide, so
// one process-wide lock guards ParseShader (a builder may parse a shader it depends on from inside,
// hence the lock can be taken again by the same thread).
#include <cstddef> // size_t
#include <vector>

class Shader;
class ShaderErrors;
template <class T> class PPtr;

namespace Fennic
{
class IntShader;
struct ParserShader;

typedef std::vector<PPtr<Shader>> ShaderPtrVector;

// Clears the errors that did not come from compiling GPU programs, parses the text and builds the
// runtime shader (IntShader::CreateFromParsedShader). The tree is handed to the caller through
// `outParsed` (none when the grammar failed), also when the result is none. None when the errors
// hold an error or when no sub-shader can run; in the last case the warning "No subshaders can run on this
// graphics card" (line -1) is added unless the shader said "Fallback Off".
IntShader* ParseShader(const char* text, size_t length, ShaderPtrVector& dependencies, bool useStoredDependencies,
                       ParserShader** outParsed, ShaderErrors& errors, int renderer, Shader* owner);
} // namespace Fennic
