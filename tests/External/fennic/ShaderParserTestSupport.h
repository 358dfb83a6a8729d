#pragma once
// Shared by the parser tests: a fixture with a fresh library and keyword registry, and a parse of a
// text into its tree and errors.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "External/fennic/Library/FennicErrors.h"
#include "External/fennic/Library/SLParserData.h"
#include "External/fennic/Library/ShaderParserInterm.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "tests/External/fennic/FennicTestSupport.h"

// Renderer ids the tests choose sub-programs for.
enum
{
    kTestRendererGLES20 = 8,
    kTestRendererGLES30 = 11,
    kTestRendererMetal = 16,
};

struct ParseResult
{
    std::unique_ptr<Fennic::ParserShader> shader;
    ShaderErrors errors;
};

inline void ParseText(const std::string& text, ParseResult& out, int renderer = kTestRendererGLES30)
{
    out.shader.reset(Fennic::PreParseShader(text.data(), text.size(), renderer, out.errors));
}

class ShaderParserTest : public FennicTest
{
protected:
    void SetUp() override
    {
        FennicTest::SetUp();
        keywords::Cleanup();
    }
    void TearDown() override
    {
        keywords::Cleanup();
        FennicTest::TearDown();
    }
};

// The first pass of the first sub-shader, which must be a normal pass.
inline const Fennic::ParserPass& FirstPass(const Fennic::ParserShader& s, size_t subShader = 0, size_t pass = 0)
{
    return static_cast<const Fennic::ParserPass&>(*s.subShaders.at(subShader)->passes.at(pass));
}
