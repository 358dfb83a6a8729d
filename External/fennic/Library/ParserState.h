#pragma once
// The process-wide state one shader parse works in (one parse at a time): the parse tree being
// filled, its error set, the renderer the sub-programs are chosen for, the shader's name, the stack
// of render states and the allocator of token texts. The parse entry sets them up and clears them;
// only g_LastParsedShaderName keeps a value afterwards (messages quote it, the shader asset takes it
// as its name). The library's clean-up empties the name and the stack.
#include <cstdint> // int64_t
#include <string>
#include <vector>

class ShaderErrors;
class StackAllocator;

namespace Fennic
{
struct ParserShader;
struct ParserShaderState;

extern ParserShader* g_ParserCurrentShader;
extern ShaderErrors* g_ParserCurrentErrors;
// The running device's renderer id (GfxDeviceRenderer).
extern int g_ParserCurrentRendererType;
extern std::string g_LastParsedShaderName;
// The grammar pushes a copy of the top state for each nested block and pops it at the block's end;
// the bottom entry is the parse entry's root state.
extern std::vector<ParserShaderState*> g_StateStack;
// Token texts of the running parse.
extern StackAllocator* g_ParserAllocator;

// Token texts of the last parse: how many the scanner took from the parse's allocator, and the most
// bytes that did not fit its block and went to the heap at once (0 while texts stay ordinary).
struct ParserTokenTextCounts
{
    int texts = 0;
    int64_t overflowBytes = 0;
};
extern ParserTokenTextCounts g_LastParseTokenTexts;

// Forgets the last parsed name and empties the state stack.
void ResetParserLeftovers();
} // namespace Fennic
