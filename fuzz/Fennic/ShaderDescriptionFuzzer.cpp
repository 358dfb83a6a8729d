// Fuzz target: the shader description language's scanner, grammar and parse entry over any bytes.
// Every input must end in a tree or in a parse error, with the parser's state stack emptied; a
// broken promise aborts, so the run reports it as a finding.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "External/fennic/Library/FennicErrors.h"
#include "External/fennic/Library/ParserState.h"
#include "External/fennic/Library/SLParserData.h"
#include "External/fennic/Library/ShaderParser.h"
#include "External/fennic/Library/fennic.h"
#include "Runtime/BaseClasses/BaseObject.h" // PPtr
#include "fuzz/Common/FuzzTarget.h"
#include "tests/External/fennic/ShaderCorpus.h"

namespace
{
// Renderer ids: OpenGL ES 2.0 filters sub-programs by platform, OpenGL ES 3.0 keeps them all.
const int kRendererGLES20 = 8;
const int kRendererGLES30 = 11;

int s_Parsed = 0;
int s_Refused = 0;

// Whether the set holds a report that goes through the grammar's error report. `grammarOnly`: only
// the grammar's own (a syntax error, an exhausted stack); the scanner's may also follow an
// accepted text (a comment or directive left open after the last brace).
bool HasParseError(const ShaderErrors& errors, bool grammarOnly)
{
    for (const ShaderErrors::ShaderError& e : errors.GetErrors())
    {
        if (e.warning)
            continue;
        if (grammarOnly ? e.message == "Parse error: syntax error" || e.message == "Parse error: memory exhausted"
                        : e.message.rfind("Parse error: ", 0) == 0)
            return true;
    }
    return false;
}

void Fail(const char* what)
{
    std::fprintf(stderr, "ShaderDescriptionFuzzer: %s\n", what);
    std::abort();
}
} // namespace

void KestoFuzzInitialize()
{
    SilenceFuzzConsole();
    Fennic::InitFennic();
}

void KestoFuzzOne(const uint8_t* data, size_t size)
{
    ShaderErrors errors;
    Fennic::ShaderPtrVector dependencies;
    Fennic::ParserShader* tree = nullptr;
    const int renderer = (size & 1) != 0 ? kRendererGLES20 : kRendererGLES30;
    Fennic::ParseShader(reinterpret_cast<const char*>(data), size, dependencies, false, &tree, errors, renderer,
                        nullptr);
    if (!Fennic::g_StateStack.empty())
        Fail("states left on the stack");
    if (Fennic::g_ParserCurrentShader != nullptr || Fennic::g_ParserCurrentErrors != nullptr ||
        Fennic::g_ParserAllocator != nullptr)
        Fail("parse state left set");
    // Result 0 gives a tree; results 1 and 2 (syntax error, stack exhausted) give none and say so.
    if (tree != nullptr && HasParseError(errors, true))
        Fail("a tree despite a parse error");
    if (tree == nullptr && !HasParseError(errors, false))
        Fail("no tree and no parse error");
    (tree != nullptr ? s_Parsed : s_Refused)++;
    delete tree;
}

std::vector<std::vector<uint8_t>> KestoFuzzSeeds()
{
    std::vector<std::vector<uint8_t>> seeds;
    for (const std::string& name : ShaderCorpusNames())
    {
        const std::string text = ReadShaderCorpus(name);
        seeds.emplace_back(text.begin(), text.end());
    }
    const char* const small[] = {
        "Shader \"A\" { SubShader { Pass { } } }",
        "Shader \"A\" { /* open",
        "Shader \"A\" {\n#warning\n}",
        "\xEF\xBB\xBFShader \"B\" { Fallback Off }",
    };
    for (const char* s : small)
        seeds.emplace_back(s, s + std::strlen(s));
    return seeds;
}

bool KestoFuzzReplayReached()
{
    if (s_Parsed > 0 && s_Refused > 0)
        return true;
    std::fprintf(stderr, "ShaderDescriptionFuzzer: %d inputs parsed, %d refused\n", s_Parsed, s_Refused);
    return false;
}
