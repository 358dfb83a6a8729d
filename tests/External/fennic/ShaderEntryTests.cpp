// The parse entry: byte-order mark, error handling before and after the parse, the runtime shader
// it builds, and one text per message of a failed parse with its exact wording and line.
#include <gtest/gtest.h>

#include "External/fennic/Library/ParserState.h"
#include "External/fennic/Library/ShaderParser.h"
#include "Runtime/BaseClasses/BaseObject.h" // PPtr
#include "tests/External/fennic/RuntimeShaderTestSupport.h"
#include "tests/External/fennic/ShaderTextTools.h"

using namespace Fennic;

namespace
{
class ShaderEntryTest : public RuntimeShaderTest
{
protected:
    // Parses through the entry; the tree goes to `parsed`.
    IntShader* Parse(const std::string& text, std::unique_ptr<ParserShader>& parsed, ShaderErrors& errors)
    {
        ShaderPtrVector dependencies;
        ParserShader* tree = nullptr;
        IntShader* shader =
            ParseShader(text.data(), text.size(), dependencies, false, &tree, errors, kTestRendererGLES30, nullptr);
        parsed.reset(tree);
        return shader;
    }
};

TEST_F(ShaderEntryTest, ByteOrderMarkIsSkippedOnlyFromTextsOfThreeBytesOrMore)
{
    const std::string bom = "\xEF\xBB\xBF";
    const std::string text = "Shader \"A\" { SubShader { Pass { Cull Front } } }";
    ParseResult plain, marked;
    ParseText(text, plain);
    ParseText(bom + text, marked);
    ASSERT_NE(nullptr, plain.shader);
    ASSERT_NE(nullptr, marked.shader);
    EXPECT_EQ(shadertext::Dump(*plain.shader), shadertext::Dump(*marked.shader));

    // Only the mark: an empty text, which the grammar refuses without a word of the mark.
    ParseResult onlyMark;
    ParseText(bom, onlyMark);
    EXPECT_EQ(nullptr, onlyMark.shader);
    ASSERT_EQ(1u, onlyMark.errors.GetErrors().size());
    EXPECT_EQ(1, onlyMark.errors.GetErrors().begin()->line);

    // Shorter than three bytes: never stripped, so the first byte is a character the grammar refuses.
    ParseResult cut;
    ParseText(bom.substr(0, 2), cut);
    EXPECT_EQ(nullptr, cut.shader);
    EXPECT_EQ("Parse error: syntax error", cut.errors.GetErrors().begin()->message);
}

TEST_F(ShaderEntryTest, ProgramErrorsSurviveAndParseMessagesAreCleared)
{
    ShaderErrors errors;
    errors.AddShaderError("GPU program failed", 4, false, true);
    errors.AddShaderError("Parse error: syntax error", 9, false);
    std::unique_ptr<ParserShader> parsed;
    IntShader* shader = Parse("Shader \"A\" { SubShader { Pass { } } }", parsed, errors);
    ASSERT_EQ(1u, errors.GetErrors().size());
    EXPECT_EQ("GPU program failed", errors.GetErrors().begin()->message);
    // The kept program error still counts as an error: no runtime shader, but the tree is handed out.
    EXPECT_EQ(nullptr, shader);
    EXPECT_NE(nullptr, parsed);
}

TEST_F(ShaderEntryTest, WarningsAloneStillGiveARuntimeShader)
{
    ShaderErrors errors;
    std::unique_ptr<ParserShader> parsed;
    IntShader* shader = Parse("Shader \"A\" {\n#warning mind this\n SubShader { Pass { } } }", parsed, errors);
    ASSERT_NE(nullptr, shader);
    EXPECT_FALSE(errors.HasErrors());
    ASSERT_EQ(1u, errors.GetErrors().size());
    EXPECT_EQ(2, errors.GetErrors().begin()->line);
    EXPECT_EQ(1, shader->GetSubShaderCount());
    delete shader;
}

TEST_F(ShaderEntryTest, NoRunnableSubShader)
{
    struct Case
    {
        const char* name;
        const char* text;
        bool warned;
    } cases[] = {
        {"warns without Fallback Off", "Shader \"A\" { SubShader { Pass { } } }", true},
        {"silent with Fallback Off", "Shader \"A\" { SubShader { Pass { } } Fallback Off }", false},
    };
    // Without a fixed-function pipeline a pass without programs cannot run: every pass goes.
    gGraphicsCaps.hasFixedFunction = false;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ShaderErrors errors;
        std::unique_ptr<ParserShader> parsed;
        EXPECT_EQ(nullptr, Parse(c.text, parsed, errors));
        EXPECT_NE(nullptr, parsed);
        if (c.warned)
        {
            ASSERT_EQ(1u, errors.GetErrors().size());
            const ShaderErrors::ShaderError& e = *errors.GetErrors().begin();
            EXPECT_EQ("No subshaders can run on this graphics card", e.message);
            EXPECT_EQ(-1, e.line);
            EXPECT_TRUE(e.warning);
        }
        else
            EXPECT_TRUE(errors.IsEmpty());
    }
}

TEST_F(ShaderEntryTest, OneTextPerMessage)
{
    struct Case
    {
        const char* name;
        const char* text;
        std::vector<std::pair<std::string, int>> messages; // in the set's order
        bool treeKept;
    } cases[] = {
        {"syntax", "Shader \"A\" {\n Pass { } }", {{"Parse error: syntax error", 2}}, false},
        {"comment",
         "Shader \"A\" {\n /* open",
         {{"Parse error: Block comment not closed (EOF in comment)", 2}, {"Parse error: syntax error", 2}},
         false},
        {"warning directive",
         "Shader \"A\" {\n#warning\n}",
         {{"Parse error: #warning not terminated", 2}, {"Parse error: syntax error", 2}},
         false},
        {"error directive",
         "Shader \"A\" {\n #error",
         {{"Parse error: #error not terminated", 2}, {"Parse error: syntax error", 2}},
         false},
        {"error directive text", "Shader \"A\" {\n#error stop here\n}", {{"stop here", 2}}, true},
        // The scanner's report ends the tokens after an accepted text: the tree stands, the error stops the rest.
        {"error directive after the end",
         "Shader \"A\" { }\n#error",
         {{"Parse error: #error not terminated", 2}},
         true},
        {"program type",
         "Shader \"A\" { SubShader { Pass {\n Program \"FP\" { } } } }",
         {{"Shader program had errors", 2}},
         true},
        {"program twice",
         "Shader \"A\" { SubShader { Pass {\n Program \"vp\" { }\n Program \"vp\" { } } } }",
         {{"Shader program of type 'vp' already exists", 3}},
         true},
        {"channel binding",
         "Shader \"A\" { SubShader { Pass {\n BindChannels { Bind \"normal\", color } } } }",
         {{"Invalid channel binding (1 to 2)", 0}},
         true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ShaderErrors errors;
        std::unique_ptr<ParserShader> parsed;
        EXPECT_EQ(nullptr, Parse(c.text, parsed, errors));
        EXPECT_EQ(c.treeKept, parsed != nullptr);
        std::vector<std::pair<std::string, int>> messages;
        for (const auto& e : errors.GetErrors())
        {
            messages.emplace_back(e.message, e.line);
            EXPECT_FALSE(e.warning);
        }
        EXPECT_EQ(c.messages, messages);
        EXPECT_TRUE(g_StateStack.empty());
    }

    std::string deep = "Shader \"A\" { ";
    for (int i = 0; i < 6000; ++i)
        deep += "Category { ";
    ShaderErrors errors;
    std::unique_ptr<ParserShader> parsed;
    EXPECT_EQ(nullptr, Parse(deep, parsed, errors));
    ASSERT_EQ(1u, errors.GetErrors().size());
    EXPECT_EQ("Parse error: memory exhausted", errors.GetErrors().begin()->message);
}
} // namespace

namespace
{
TEST_F(ShaderParserTest, TokenTextsComeFromTheParseAllocator)
{
    ParseResult small;
    ParseText("Shader \"A\" { SubShader { Pass { Name \"x\" SetTexture [_T] } } }", small);
    ASSERT_NE(nullptr, small.shader);
    EXPECT_EQ(3, g_LastParseTokenTexts.texts);
    EXPECT_EQ(0, g_LastParseTokenTexts.overflowBytes);

    // A text larger than the allocator's block goes to the heap and still arrives whole.
    const std::string big(40000, 'n');
    ParseResult large;
    ParseText("Shader \"" + big + "\" { }", large);
    ASSERT_NE(nullptr, large.shader);
    EXPECT_EQ(big, large.shader->name);
    EXPECT_GT(g_LastParseTokenTexts.overflowBytes, 40000);
}
} // namespace

// Shaders are parsed where no graphics device exists: no sub-program is usable there, and the
// parse ends in its tree (the pass, without a program that runs, makes the shader unsupported).
TEST_F(ShaderEntryTest, WithoutADeviceSubProgramsAreNotUsable)
{
    SetGfxDevice(nullptr);
    EXPECT_FALSE(CheckGpuProgramUsable("!!GLES3#version 300 es"));
    EXPECT_FALSE(CheckGpuProgramUsable("any text"));
    ShaderErrors errors;
    std::unique_ptr<ParserShader> parsed;
    std::unique_ptr<IntShader> shader(
        Parse("Shader\"\"{SubShader{Pass{Program\"vp\"{SubProgram{}}}}}", parsed, errors));
    ASSERT_NE(nullptr, parsed);
    EXPECT_FALSE(errors.HasErrors());
    EXPECT_EQ(nullptr, shader);
}
