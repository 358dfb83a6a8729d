#pragma once
// What one shader parse leaves behind in the process: the name of the last parsed shader (messages
// quote it) and the parser's stack of render states. The library's clean-up empties both.
#include <string>
#include <vector>

namespace Fennic
{
struct ParserShaderState;

extern std::string g_LastParsedShaderName;
// The grammar pushes a copy of the top state for each nested block and pops it at the block's end.
extern std::vector<ParserShaderState*> g_StateStack;

// Forgets the last parsed name and empties the state stack.
void ResetParserLeftovers();
} // namespace Fennic
