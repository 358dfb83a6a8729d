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

// How a parse tree becomes a runtime shader. The runtime shader code installs it; until then
// ParseShader stops after the parse and gives none.
struct ShaderBuilder
{
    // The runtime shader of the tree, or none; problems go to the errors.
    IntShader* (*create)(ParserShader& parsed, ShaderPtrVector& dependencies, bool useStoredDependencies,
                         ShaderErrors& errors, Shader* owner) = nullptr;
    int (*getSubShaderCount)(const IntShader& shader) = nullptr;
    void (*destroy)(IntShader* shader) = nullptr;
};
// Installs the builder (one that lacks any of its three functions removes it).
void SetShaderBuilder(const ShaderBuilder& builder);

// Clears the errors that did not come from compiling GPU programs, parses the text and builds the
// runtime shader. The tree is handed to the caller through `outParsed` (none when the grammar
// failed), also when the result is none. None when the errors hold an error, when the builder gives
// none, or when no sub-shader can run; in the last case the warning "No subshaders can run on this
// graphics card" (line -1) is added unless the shader said "Fallback Off".
IntShader* ParseShader(const char* text, size_t length, ShaderPtrVector& dependencies, bool useStoredDependencies,
                       ParserShader** outParsed, ShaderErrors& errors, int renderer, Shader* owner);
} // namespace Fennic
