#include "External/fennic/Library/ShaderParserInterm.h"

#include <cstring>

#include "External/fennic/Library/FennicErrors.h"
#include "External/fennic/Library/ParserState.h"
#include "External/fennic/Library/SLLexer.h"
#include "External/fennic/Library/SLParserData.h"
#include "External/fennic/Library/SLParserSupport.h"
#include "Runtime/Allocator/StackAllocator.h"

namespace Fennic
{
namespace
{
// Token texts of one parse are taken from a block this size and released as the rules use them.
const size_t kTokenTextBlockSize = 32 * 1024;
// Room kept in the name so that setting it during the parse does not allocate.
const size_t kReservedNameLength = 99;

struct PlatformWord
{
    int renderer;
    const char* word;
};
// The word a sub-program's platform text must contain to be read on each renderer. The trailing
// blanks keep "gles " from matching "glesdesktop ".
const PlatformWord kPlatformWords[] = {
    {0, "opengl"}, {1, "d3d9"},          {2, "d3d11"}, {3, "ps3"},  {6, "xbox360"},  {8, "gles "},
    {9, "flash"},  {10, "glesdesktop "}, {12, "psp2"}, {13, "ps4"}, {14, "xboxone"},
};
} // namespace

bool ComputeIgnoreCurrentSubProgram(int renderer, const char* platformName)
{
    if (platformName == nullptr)
        return false;
    for (const PlatformWord& p : kPlatformWords)
        if (p.renderer == renderer)
            return std::strstr(platformName, p.word) == nullptr;
    return false;
}

ParserShader* PreParseShader(const char* text, size_t length, int renderer, ShaderErrors& errors)
{
    if (length >= 3 && static_cast<unsigned char>(text[0]) == 0xEF && static_cast<unsigned char>(text[1]) == 0xBB &&
        static_cast<unsigned char>(text[2]) == 0xBF)
    {
        text += 3;
        length -= 3;
    }
    g_ParserCurrentRendererType = renderer;

    ParserShaderState root;
    CreateDefaultShaderState(root);
    g_StateStack.push_back(&root);

    g_LastParsedShaderName.assign(kReservedNameLength, ' ');
    g_LastParsedShaderName.clear();

    g_ParserCurrentErrors = &errors;
    ParserShader* shader = new ParserShader();
    g_ParserCurrentShader = shader;

    int result;
    {
        StackAllocator tokenTexts(kTokenTextBlockSize, "ALLOC_TEMP_STRINGS");
        g_ParserAllocator = &tokenTexts;
        g_LastParseTokenTexts = ParserTokenTextCounts();
        SetupLexer(text, length);
        result = yyparse();
        TearDownLexer();
        ResetGrammarLeftovers();
        g_LastParseTokenTexts.overflowBytes = tokenTexts.GetPeakOverflowBytes();
        g_ParserAllocator = nullptr;
    }

    g_LastParsedShaderName.shrink_to_fit();
    g_ParserCurrentShader = nullptr;
    g_ParserCurrentErrors = nullptr;

    // After a syntax error the states of the open blocks are still on the stack.
    while (g_StateStack.size() > 1)
    {
        delete g_StateStack.back();
        g_StateStack.pop_back();
    }
    std::vector<ParserShaderState*>().swap(g_StateStack);

    if (result != 0)
    {
        delete shader;
        return nullptr;
    }
    return shader;
}
} // namespace Fennic
