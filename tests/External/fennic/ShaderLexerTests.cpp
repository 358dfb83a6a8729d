// The scanner of the shader description language: one table of texts, the tokens they give (kind and
// value) and the line the scan ends on.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "External/fennic/Library/FennicErrors.h"
#include "External/fennic/Library/ParserState.h"
#include "External/fennic/Library/SLLexer.h"
#include "External/fennic/Library/SLParser.tab.hpp"

namespace
{
// One token: its kind and its value as text (a string value, a number, a code; empty for none).
struct Tok
{
    // Holds either a TOK_ constant or, for punctuation and unknown characters, the character's own
    // code.
    int kind;
    std::string value;

    bool operator==(const Tok& o) const { return kind == o.kind && value == o.value; }
};

// GoogleTest finds this operator through the type's namespace and uses it to print token lists
// that differ.
std::ostream& operator<<(std::ostream& os, const Tok& t)
{
    return os << "{" << t.kind << ", \"" << t.value << "\"}";
}

// Decides which tokens Scan reads through yylval.strval and then frees; a string kind missing here
// would compare as empty and its text would never be freed.
bool HasStringValue(int kind)
{
    return kind == TOK_IDENTIFIER || kind == TOK_STRING || kind == TOK_PROPERTY_REF;
}

// Kinds whose value is an integer code in yylval.ival. A coded kind left out of the list would get
// an empty value, so a wrong code would not show as such.
bool HasCodeValue(int kind)
{
    switch (kind)
    {
        case TOK_CULL_VALUE:
        case TOK_BLENDFACTOR_VALUE:
        case TOK_BLENDOP_VALUE:
        case TOK_COMPAREFUNC_VALUE:
        case TOK_STENCILOP_VALUE:
        case TOK_FOGMODE_VALUE:
        case TOK_COLORMASK_VALUE:
        case TOK_TEXGEN_VALUE:
        case TOK_TEXDIM_VALUE:
        case TOK_CHANNEL_VALUE:
        case TOK_COMBSRC_VALUE:
        case TOK_COLORMATERIAL_VALUE: return true;
        default: return false;
    }
}

std::string NumberText(float v)
{
    char buf[64];
    // %g drops a trailing point and zeros, so "2." becomes "2" and "-.5" becomes "-0.5"; its six
    // significant digits also hide the rounding of a float.
    snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

// Filled in place by Scan, because the scanner reports through a pointer to `errors` while it
// runs; `line` has no value until then.
struct ScanResult
{
    std::vector<Tok> tokens;
    int line;
    ShaderErrors errors;
};

// Drives the scanner alone, without the grammar, so a context can change only through the tokens
// themselves. The error pointer is set before the lexer starts, as reports can come from the first
// yylex call on.
void Scan(const std::string& text, ScanResult& out)
{
    Fennic::g_ParserCurrentErrors = &out.errors;
    SetupLexer(text.data(), text.size());
    // The bound keeps a scanner that never returns 0 from hanging the test; the list of 1000
    // tokens then fails the comparison.
    for (int guard = 0; guard < 1000; ++guard)
    {
        const int kind = yylex();
        if (kind == 0)
            break;
        Tok t{kind, ""};
        if (HasStringValue(kind))
        {
            // The copy has to come first: the pointer may not be read once FreeParserString has
            // taken the text back.
            t.value = yylval.strval;
            Fennic::FreeParserString(yylval.strval);
        }
        else if (kind == TOK_NUMBER)
            t.value = NumberText(yylval.fval);
        else if (HasCodeValue(kind))
            t.value = std::to_string(yylval.ival);
        out.tokens.push_back(t);
    }
    // Read before the teardown, so the result does not depend on what TearDownLexer does to
    // yylineno.
    out.line = yylineno;
    TearDownLexer();
    // The errors belong to the caller's ScanResult, so the global pointer would dangle once that
    // goes out of scope.
    Fennic::g_ParserCurrentErrors = nullptr;
}

Tok K(int kind)
{
    return Tok{kind, ""};
}
// Numbers and codes are given as the text Scan makes of them, for example "14" for the colour mask
// RGB.
Tok V(int kind, const std::string& value)
{
    return Tok{kind, value};
}
Tok C(char c)
{
    // Through unsigned char, so that a byte above 127 would not turn into a negative kind where
    // char is signed.
    return Tok{static_cast<unsigned char>(c), ""};
}

struct LexCase
{
    const char* name;
    // A std::string and not a C string, because one row holds a zero byte and gives its length
    // explicitly.
    std::string text;
    std::vector<Tok> tokens;
    int line;
};

TEST(ShaderLexerTest, Table)
{
    // Many rows show that a word's token depends on the context left by earlier ones: SetTexture
    // is a keyword after "ZTest LEqual" but an identifier after "ZTest Off", and One is a combiner
    // word inside a texture block and a blend factor after its closing brace. Blanks matter too:
    // "Previous Alpha" with one blank is a single source, code 4, while two blanks give code 0 and
    // an identifier. In a colour mask alpha is 1 and RGB together 14.
    const std::vector<LexCase> cases = {
        {"keywords in any case", "Pass PASS pass", {K(TOK_PASS), K(TOK_PASS), K(TOK_PASS)}, 1},
        {"a longer word is an identifier",
         "Passes ShaderX",
         {V(TOK_IDENTIFIER, "Passes"), V(TOK_IDENTIFIER, "ShaderX")},
         1},
        {"negative fraction", "-.5", {V(TOK_NUMBER, "-0.5")}, 1},
        {"minus apart from its number", "- 1", {C('-'), V(TOK_NUMBER, "1")}, 1},
        {"no exponent", "1.5e3", {V(TOK_NUMBER, "1.5"), V(TOK_IDENTIFIER, "e3")}, 1},
        {"trailing point", "2.", {V(TOK_NUMBER, "2")}, 1},
        {"property reference", "[_Color.r]", {V(TOK_PROPERTY_REF, "_Color.r")}, 1},
        {"reference with blanks and brackets", "[_A(1, 2)]", {V(TOK_PROPERTY_REF, "_A(1, 2)")}, 1},
        {"reference may not start with a blank", "[ a]", {C('['), V(TOK_IDENTIFIER, "a"), C(']')}, 1},
        {"reference may not hold a minus",
         "[a-b]",
         {C('['), V(TOK_IDENTIFIER, "a"), C('-'), V(TOK_IDENTIFIER, "b"), C(']')},
         1},
        {"string over three lines", "\"a\nb\nc\" x", {V(TOK_STRING, "a\nb\nc"), V(TOK_IDENTIFIER, "x")}, 3},
        {"no escapes in strings", "\"a\\\" b", {V(TOK_STRING, "a\\"), V(TOK_IDENTIFIER, "b")}, 1},
        {"nested block comment", "/* a /* b */ c\n */ Pass", {K(TOK_PASS)}, 2},
        {"carriage returns in a comment count", "/*\r\n*/x", {V(TOK_IDENTIFIER, "x")}, 3},
        {"line comment", "// Pass\nName", {K(TOK_NAME)}, 2},
        {"line breaks: pairs count once",
         "a\r\nb\n\rc\rd\ne",
         {V(TOK_IDENTIFIER, "a"), V(TOK_IDENTIFIER, "b"), V(TOK_IDENTIFIER, "c"), V(TOK_IDENTIFIER, "d"),
          V(TOK_IDENTIFIER, "e")},
         5},
        {"line directive", "#line 42\nPass", {K(TOK_PASS)}, 42},
        {"line directive with blanks among digits", "#LINE 4 2\nPass", {K(TOK_PASS)}, 42},
        {"line directive without digits", "#line\nPass", {K(TOK_PASS)}, 0},
        {"colour mask letters", "ColorMask RGB", {K(TOK_COLORMASK), V(TOK_COLORMASK_VALUE, "14")}, 1},
        {"colour mask zero", "ColorMask 0", {K(TOK_COLORMASK), V(TOK_COLORMASK_VALUE, "0")}, 1},
        {"colour mask alpha, lower case", "colormask a", {K(TOK_COLORMASK), V(TOK_COLORMASK_VALUE, "1")}, 1},
        {"colour mask property stays in the mask context",
         "ColorMask [_M] SetTexture",
         {K(TOK_COLORMASK), V(TOK_PROPERTY_REF, "_M"), V(TOK_IDENTIFIER, "SetTexture")},
         1},
        {"alpha source with one blank",
         "SetTexture [_T] { combine Previous Alpha }",
         {K(TOK_SETTEXTURE), V(TOK_PROPERTY_REF, "_T"), C('{'), K(TOK_COMBINE), V(TOK_COMBSRC_VALUE, "4"), C('}')},
         1},
        {"alpha source with two blanks",
         "SetTexture [_T] { combine previous  alpha }",
         {K(TOK_SETTEXTURE), V(TOK_PROPERTY_REF, "_T"), C('{'), K(TOK_COMBINE), V(TOK_COMBSRC_VALUE, "0"),
          V(TOK_IDENTIFIER, "alpha"), C('}')},
         1},
        {"texture block ends at its brace",
         "SetTexture [_T] { One } One",
         {K(TOK_SETTEXTURE), V(TOK_PROPERTY_REF, "_T"), C('{'), K(TOK_COMBINE_ONE), C('}'),
          V(TOK_BLENDFACTOR_VALUE, "1")},
         1},
        {"SetTexture after ZTest Off is an identifier",
         "ZTest Off SetTexture",
         {K(TOK_ZTEST), K(TOK_OFF), V(TOK_IDENTIFIER, "SetTexture")},
         1},
        {"SetTexture after ZTest LEqual is the keyword",
         "ZTest LEqual SetTexture",
         {K(TOK_ZTEST), V(TOK_COMPAREFUNC_VALUE, "4"), K(TOK_SETTEXTURE)},
         1},
        {"colour material mode with letters after it",
         "ColorMaterial EmissionX\nPass",
         {K(TOK_COLORMATERIAL), V(TOK_COLORMATERIAL_VALUE, "1"), V(TOK_IDENTIFIER, "X"), K(TOK_PASS)},
         2},
        {"colour material skips without counting lines",
         "ColorMaterial\n\n AmbientAndDiffuse",
         {K(TOK_COLORMATERIAL), V(TOK_COLORMATERIAL_VALUE, "2")},
         1},
        {"fog mode global and the brace back to general",
         "Fog { Mode Global Color (1,1,1,1) } Color",
         {K(TOK_FOG), C('{'), K(TOK_MODE), V(TOK_FOGMODE_VALUE, "-1"), K(TOK_COLOR), C('('), V(TOK_NUMBER, "1"), C(','),
          V(TOK_NUMBER, "1"), C(','), V(TOK_NUMBER, "1"), C(','), V(TOK_NUMBER, "1"), C(')'), C('}'), K(TOK_COLOR)},
         1},
        {"Pass in a stencil block",
         "Stencil { Comp Always Pass Replace } Pass",
         {K(TOK_STENCIL), C('{'), K(TOK_COMP), V(TOK_COMPAREFUNC_VALUE, "8"), K(TOK_STENCIL_PASS),
          V(TOK_STENCILOP_VALUE, "2"), C('}'), K(TOK_PASS)},
         1},
        {"bind components",
         "Bind \"color\", Color Bind \"t\", texcoord3 Bind \"a\", Attr15 Color",
         {K(TOK_BIND), V(TOK_STRING, "color"), C(','), V(TOK_CHANNEL_VALUE, "2"), K(TOK_BIND), V(TOK_STRING, "t"),
          C(','), V(TOK_CHANNEL_VALUE, "8"), K(TOK_BIND), V(TOK_STRING, "a"), C(','), V(TOK_CHANNEL_VALUE, "28"),
          K(TOK_COLOR)},
         1},
        {"texture dimensions and generation",
         "2D Cube { TexGen CubeReflect }",
         {V(TOK_TEXDIM_VALUE, "2"), V(TOK_TEXDIM_VALUE, "4"), C('{'), K(TOK_TEXGEN), V(TOK_TEXGEN_VALUE, "4"), C('}')},
         1},
        {"spelled forms", "True False Int", {K(TOK_ON), K(TOK_OFF), K(TOK_FLOAT)}, 1},
        {"blend values",
         "Blend SrcAlpha OneMinusSrcAlpha BlendOp LogicalOrInverted",
         {K(TOK_BLEND), V(TOK_BLENDFACTOR_VALUE, "5"), V(TOK_BLENDFACTOR_VALUE, "10"), K(TOK_BLENDOP),
          V(TOK_BLENDOP_VALUE, "20")},
         1},
        {"constant-colour factors scan as one and zero",
         "OneMinusConstantAlpha ConstantColor",
         {V(TOK_BLENDFACTOR_VALUE, "0"), V(TOK_BLENDFACTOR_VALUE, "1")},
         1},
        {"unknown characters come through", "@ ;", {C('@'), C(';')}, 1},
        {"a zero byte ends the input", std::string("Pass\0Name", 9), {K(TOK_PASS)}, 1},
    };
    for (const LexCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        ScanResult r;
        Scan(c.text, r);
        EXPECT_EQ(c.tokens, r.tokens);
        EXPECT_EQ(c.line, r.line);
        // Holds for the unknown characters as well: the scanner passes them on as tokens without a
        // message and leaves it to the grammar to refuse them.
        EXPECT_TRUE(r.errors.IsEmpty());
    }
}

TEST(ShaderLexerTest, DirectivesAndUnterminatedTexts)
{
    struct Case
    {
        const char* name;
        std::string text;
        std::vector<Tok> tokens;
        std::string message;
        // The line stored with the message, not the one the scan ends on as in LexCase: the first
        // row reports 2 although its text has three lines.
        int line;
        // A directive that is not terminated is reported as an error even when it is #warning.
        bool warning;
    };
    const std::vector<Case> cases = {
        {"warning message", "Pass\n#warning  look here\nName", {K(TOK_PASS), K(TOK_NAME)}, "look here", 2, true},
        {"error message", "#error bad\nName", {K(TOK_NAME)}, "bad", 1, false},
        {"warning without text",
         "Pass #warning\nName",
         {K(TOK_PASS)},
         "Parse error: #warning not terminated",
         1,
         false},
        {"error at the end of the input", "#error bad", {}, "Parse error: #error not terminated", 1, false},
        {"comment not closed",
         "Pass /* a /* b */\n",
         {K(TOK_PASS)},
         "Parse error: Block comment not closed (EOF in comment)",
         2,
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ScanResult r;
        Scan(c.text, r);
        EXPECT_EQ(c.tokens, r.tokens);
        // ASSERT, because the next line dereferences begin(), which is not allowed on an empty
        // set. A failure here also ends the test before the remaining rows.
        ASSERT_EQ(1u, r.errors.GetErrors().size());
        const ShaderErrors::ShaderError& e = *r.errors.GetErrors().begin();
        EXPECT_EQ(c.message, e.message);
        EXPECT_EQ(c.line, e.line);
        EXPECT_EQ(c.warning, e.warning);
    }
}
} // namespace
