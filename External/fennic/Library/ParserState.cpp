#include "External/fennic/Library/ParserState.h"

namespace Fennic
{
std::string g_LastParsedShaderName;
std::vector<ParserShaderState*> g_StateStack;

void ResetParserLeftovers()
{
    g_LastParsedShaderName.clear();
    g_StateStack.clear();
}
} // namespace Fennic
