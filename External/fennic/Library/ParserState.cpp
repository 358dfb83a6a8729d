/*
 * Defines the globals of the running parse; the reset empties the state stack without deleting the
 * states its pointers refer to.
 */
#include "External/fennic/Library/ParserState.h"

namespace Fennic
{
ParserShader* g_ParserCurrentShader = nullptr;
ShaderErrors* g_ParserCurrentErrors = nullptr;
int g_ParserCurrentRendererType = 0;
std::string g_LastParsedShaderName;
std::vector<ParserShaderState*> g_StateStack;
StackAllocator* g_ParserAllocator = nullptr;
ParserTokenTextCounts g_LastParseTokenTexts;

void ResetParserLeftovers()
{
    g_LastParsedShaderName.clear();
    g_StateStack.clear();
}
} // namespace Fennic
