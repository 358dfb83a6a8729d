// The grammar: outer structure, render-state commands, texture stages, program blocks, and the
// messages of a failed parse.
#include <functional>

#include <gtest/gtest.h>

#include "External/fennic/Library/ParserState.h"
#include "External/fennic/Library/fennic.h"
#include "tests/External/fennic/ShaderParserTestSupport.h"

using namespace Fennic;

namespace
{
// Feeds short shader texts to the parser and checks the tree, the collected errors and the global
// state left behind. Most tests go through ParseText, which stores the tree from PreParseShader
// and its errors in one ParseResult, and then walk from sub-shaders to passes to single fields.
// The table tests run many texts through one set of checks and name the running case with
// SCOPED_TRACE. A null shader means that the parse failed, but a tree can also come back together
// with errors, so tests that care check both. The fixture clears the keyword registry around each
// test that uses it.
TEST_F(ShaderParserTest, SmallestShaders)
{
    ParseResult a;
    ParseText("Shader \"A\" { SubShader { Pass { } } }", a);
    // A fatal check, because the lines below dereference the tree.
    ASSERT_NE(nullptr, a.shader);
    EXPECT_EQ("A", a.shader->name);
    EXPECT_EQ("A", g_LastParsedShaderName);
    ASSERT_EQ(1u, a.shader->subShaders.size());
    ASSERT_EQ(1u, a.shader->subShaders[0]->passes.size());
    EXPECT_EQ(kParserPassNormal, a.shader->subShaders[0]->passes[0]->type);
    // The stack is a global, so an entry left on it would outlive this parse.
    EXPECT_TRUE(g_StateStack.empty());

    // A shader without sub-shaders is accepted: the tree exists, its list is empty and no error is
    // reported.
    ParseResult b;
    ParseText("Shader \"B\" { }", b);
    ASSERT_NE(nullptr, b.shader);
    EXPECT_TRUE(b.shader->subShaders.empty());
    EXPECT_TRUE(b.errors.IsEmpty());
}

// A syntax error gives no tree and exactly one error, whatever the cause. The cases fix the order
// the grammar demands: state commands come before the passes of a sub-shader and before the
// texture stages of a pass, and they may not stand directly in the shader body.
TEST_F(ShaderParserTest, SyntaxErrors)
{
    struct Case
    {
        const char* name;
        const char* text;
        int line;
    } cases[] = {
        {"state after the last pass", "Shader \"A\" {\n SubShader { Pass { } ZWrite Off }\n}", 2},
        {"state in the shader body", "Shader \"A\" { ZWrite Off SubShader { Pass { } } }", 1},
        {"empty sub-shader", "Shader \"A\" { SubShader { } }", 1},
        {"unknown character", "Shader \"A\" {\n\n ; }", 3},
        {"cut block", "Shader \"A\" { SubShader { Pass {", 1},
        {"state command after a texture stage", "Shader \"A\" { SubShader { Pass { SetTexture [_A] Cull Off } } }", 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ParseResult r;
        ParseText(c.text, r);
        EXPECT_EQ(nullptr, r.shader);
        // Must be fatal: begin() of an empty collection could not be read below.
        ASSERT_EQ(1u, r.errors.GetErrors().size());
        EXPECT_EQ("Parse error: syntax error", r.errors.GetErrors().begin()->message);
        EXPECT_EQ(c.line, r.errors.GetErrors().begin()->line);
        // Holds for failed parses too. The cut block, for example, stops with three braces still
        // open, and the stack must be emptied all the same.
        EXPECT_TRUE(g_StateStack.empty());
    }
}

// Settings of a category flow into the sub-shaders inside it and stop at its closing brace.
TEST_F(ShaderParserTest, CategoriesAndTags)
{
    ParseResult r;
    ParseText("Shader \"A\" {\n"
              " Category { ZWrite Off Tags { \"Queue\" = \"Transparent\" }\n"
              "  SubShader { Tags { \"Queue\" = \"Geometry\" \"RenderType\" = \"Opaque\" } LOD 200 Pass { } }\n"
              " }\n"
              " SubShader { Pass { } }\n"
              "}",
              r);
    ASSERT_NE(nullptr, r.shader);
    ASSERT_EQ(2u, r.shader->subShaders.size());
    const ParserSubShader& inCategory = *r.shader->subShaders[0];
    // The outer tag wins: the category has already set the queue to Transparent, so the
    // sub-shader's own Geometry does not replace it. The lookup spells the tag in lower case on
    // purpose, as tag ids ignore case. Tag values are ids as well and need GetShaderTagName to
    // become text.
    EXPECT_EQ("Transparent", GetShaderTagName(inCategory.tags.at(GetShaderTagID("queue"))));
    // A tag that the category does not set is simply added by the sub-shader.
    EXPECT_EQ("Opaque", GetShaderTagName(inCategory.tags.at(GetShaderTagID("RenderType"))));
    EXPECT_EQ(200, inCategory.lod);
    // ZWrite Off, written on the category, reaches the pass as 0; the untouched default, seen in
    // the second sub-shader, is 1.
    EXPECT_EQ(0.0F, FirstPass(*r.shader, 0).state.depthWrite.val);
    // The sub-shader's LOD is kept twice, on the sub-shader itself and in the state its passes
    // inherit.
    EXPECT_EQ(200, FirstPass(*r.shader, 0).state.lod);
    // The category's settings end with it.
    EXPECT_EQ(1.0F, FirstPass(*r.shader, 1).state.depthWrite.val);
    EXPECT_TRUE(r.shader->subShaders[1]->tags.empty());
}

// A repeated Fallback takes the last name, unlike tags, where the first value stays. The number
// after the comma is accepted and does not become part of the name.
TEST_F(ShaderParserTest, ShaderLevelLines)
{
    struct Case
    {
        const char* text;
        std::string fallback;
        // Tells Fallback Off apart by a flag of its own, since the name is then just empty.
        bool off;
    } cases[] = {
        {"Shader \"A\" { Fallback \"Diffuse\", 2 }", "Diffuse", false},
        {"Shader \"A\" { Fallback Off }", "", true},
        {"Shader \"A\" { Fallback \"X\" Fallback \"Y\" }", "Y", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        ParseResult r;
        ParseText(c.text, r);
        ASSERT_NE(nullptr, r.shader);
        EXPECT_EQ(c.fallback, r.shader->fallback);
        EXPECT_EQ(c.off, r.shader->fallbackOff);
    }
    ParseResult r;
    ParseText("Shader \"A\" { Dependency \"Base\" = \"Other/Shader\" CustomEditor \"MyEditor\" }", r);
    ASSERT_NE(nullptr, r.shader);
    ASSERT_EQ(1u, r.shader->dependencies.size());
    EXPECT_EQ("Base", r.shader->dependencies[0].first);
    EXPECT_EQ("Other/Shader", r.shader->dependencies[0].second);
    // The CustomEditor name ends up in extraName.
    EXPECT_EQ("MyEditor", r.shader->extraName);
}

// One block with six properties, checked by position, so a new line in the text shifts the indices
// below it.
TEST_F(ShaderParserTest, Properties)
{
    ParseResult r;
    ParseText("Shader \"A\" { Properties {\n"
              " _Vec (\"V\", Float) = (1,2,3)\n"
              " _F (\"F\", Int) = 2\n"
              " [HideInInspector] [Header(x)] _R (\"R\", Range(0.5, 4)) = 1\n"
              " _Tex (\"T\", Cube) = \"white\" { TexGen CubeReflect Matrix [_M] }\n"
              " _Plain (\"P\", 2D) = \"black\" {}\n"
              " _C (\"C\", Color) = (1,0,0,0.5)\n"
              "} }",
              r);
    ASSERT_NE(nullptr, r.shader);
    const auto& p = r.shader->properties;
    ASSERT_EQ(6u, p.size());
    // The form of the default decides, not the declared type: _Vec says Float, but a value in
    // parentheses makes it a vector.
    EXPECT_EQ(kParserPropVector, p[0].type);
    // Only three numbers were given for _Vec, so the fourth is filled with 1.
    EXPECT_EQ(1.0F, p[0].values[3]);
    EXPECT_EQ(3.0F, p[0].values[2]);
    // Int has no type of its own here and is stored as a float property.
    EXPECT_EQ(kParserPropFloat, p[1].type);
    EXPECT_EQ(2.0F, p[1].values[0]);
    EXPECT_EQ(kParserPropRange, p[2].type);
    // HideInInspector turns into a flag bit and is not kept as text, which is why just one
    // attribute, Header(x), remains.
    EXPECT_EQ(1u, p[2].flags);
    ASSERT_EQ(1u, p[2].attributes.size());
    EXPECT_EQ("Header(x)", p[2].attributes[0].text);
    // A range keeps its default first and then its limits: Range(0.5, 4) = 1 gives the values 1,
    // 0.5, 4.
    EXPECT_EQ(1.0F, p[2].values[0]);
    EXPECT_EQ(0.5F, p[2].values[1]);
    EXPECT_EQ(4.0F, p[2].values[2]);
    EXPECT_EQ(kParserPropTexture, p[3].type);
    EXPECT_EQ(kTexDimCUBE, p[3].texture.dimension);
    // The texture settings come from the braces after the default name. Those braces may also be
    // empty, as for _Plain.
    EXPECT_EQ(kTexGenCubeReflect, p[3].texture.texGen);
    EXPECT_EQ("_M", p[3].texture.matrixName);
    EXPECT_EQ("white", p[3].texture.defaultTextureName);
    EXPECT_EQ(kTexDim2D, p[4].texture.dimension);
    EXPECT_EQ(kParserPropColor, p[5].type);
    // A fourth number that is written is kept, here 0.5, instead of the filled-in 1.
    EXPECT_EQ(0.5F, p[5].values[3]);
}

// Grab, use and normal passes share one list in the order of the text.
TEST_F(ShaderParserTest, Passes)
{
    ParseResult r;
    ParseText("Shader \"A\" { SubShader {\n"
              " GrabPass { \"_Grab\" Name \"first\" Tags { \"A\" = \"1\" } Tags { \"A\" = \"2\" } }\n"
              " UsePass \"Other/BASE\"\n"
              " Pass { Name \"pass one\" }\n"
              "} }",
              r);
    ASSERT_NE(nullptr, r.shader);
    const auto& passes = r.shader->subShaders[0]->passes;
    ASSERT_EQ(3u, passes.size());
    // static_cast checks nothing, so the class named here must match the kind of pass at that
    // index.
    const auto& grab = static_cast<const ParserGrabPass&>(*passes[0]);
    EXPECT_EQ(kParserPassGrab, grab.type);
    EXPECT_EQ("_Grab", grab.textureName);
    // Pass names are turned to upper case: "first" becomes FIRST.
    EXPECT_EQ("FIRST", grab.name);
    // With two Tags blocks the first value of a tag stays, the same rule as between a category and
    // its sub-shader.
    EXPECT_EQ("1", GetShaderTagName(grab.tags.at(GetShaderTagID("A"))));
    // The path of a UsePass is kept as written: the mixed case of Other survives.
    EXPECT_EQ("Other/BASE", static_cast<const ParserUsePass&>(*passes[1]).name);
    // A normal pass has its name in its state, while a grab pass holds it directly.
    EXPECT_EQ("PASS ONE", FirstPass(*r.shader, 0, 2).state.name);
}

// One state command inside a pass, and the fields it should leave.
struct StateCase
{
    // Put between the braces of a Pass, so it can hold several commands in a row.
    const char* commands;
    // A std::function rather than a function pointer, because one of the checks captures a local
    // variable.
    std::function<void(const ParserShaderState&)> check;
};

// A state value has two parts: val for a literal and name for a property in square brackets. The
// cases check which part a command fills, how keywords map to numbers and what a later command
// overwrites.
TEST_F(ShaderParserTest, StateCommands)
{
    // Declared before the table because a lambda in it captures this by reference.
    const FastPropertyName src("_Src");
    const std::vector<StateCase> cases = {
        {"Blend SrcAlpha OneMinusSrcAlpha",
         [](const ParserShaderState& s) {
             // One pair of factors serves colour and alpha alike, so 5 and 10 each appear twice.
             EXPECT_EQ(5.0F, s.srcBlend.val);
             EXPECT_EQ(5.0F, s.srcBlendAlpha.val);
             EXPECT_EQ(10.0F, s.dstBlend.val);
             EXPECT_EQ(10.0F, s.dstBlendAlpha.val);
         }},
        {"Blend One One, Zero One",
         [](const ParserShaderState& s) {
             // A second pair after the comma goes to alpha alone: colour gets 1 and 1, alpha gets
             // 0 and 1.
             EXPECT_EQ(1.0F, s.srcBlend.val);
             EXPECT_EQ(1.0F, s.dstBlend.val);
             EXPECT_EQ(0.0F, s.srcBlendAlpha.val);
             EXPECT_EQ(1.0F, s.dstBlendAlpha.val);
         }},
        {"Blend [_Src] [_Dst]",
         [&](const ParserShaderState& s) {
             // The binding is copied to the alpha factor just as a literal would be, and the
             // literal part stays 0.
             EXPECT_EQ(src, s.srcBlend.name);
             EXPECT_EQ(src, s.srcBlendAlpha.name);
             EXPECT_EQ(FastPropertyName("_Dst"), s.dstBlend.name);
             EXPECT_EQ(0.0F, s.srcBlend.val);
         }},
        {"Blend SrcAlpha One Blend Off",
         [](const ParserShaderState& s) {
             // Blend Off resets the factors to One and Zero, so nothing of the earlier SrcAlpha
             // One is left.
             EXPECT_EQ(1.0F, s.srcBlend.val);
             EXPECT_EQ(0.0F, s.dstBlendAlpha.val);
         }},
        {"ZTest On", [](const ParserShaderState& s) { EXPECT_EQ(4.0F, s.depthFunc.val); }},
        {"ZTest Off", [](const ParserShaderState& s) { EXPECT_EQ(0.0F, s.depthFunc.val); }},
        {"ZTest Always", [](const ParserShaderState& s) { EXPECT_EQ(8.0F, s.depthFunc.val); }},
        {"AlphaTest Greater 0.5 AlphaTest Off",
         [](const ParserShaderState& s) {
             // Off clears just the function; the reference 0.5 from the earlier command stays.
             EXPECT_EQ(0.0F, s.alphaTestFunc.val);
             EXPECT_EQ(0.5F, s.alphaTestRef.val);
         }},
        {"AlphaTest On [_Cut]",
         [](const ParserShaderState& s) {
             // On gives 4, the same number as ZTest On above.
             EXPECT_EQ(4.0F, s.alphaTestFunc.val);
             EXPECT_EQ(FastPropertyName("_Cut"), s.alphaTestRef.name);
         }},
        {"Color (1, 0, 0)",
         [](const ParserShaderState& s) {
             // A colour of three numbers gets an alpha of 1.
             EXPECT_EQ(1.0F, s.color.val[0].val);
             EXPECT_EQ(1.0F, s.color.val[3].val);
             EXPECT_FALSE(s.color.name.IsValid());
         }},
        {"Color (1, [_G], 0, 1)",
         [](const ParserShaderState& s) { EXPECT_EQ(FastPropertyName("_G"), s.color.val[1].name); }},
        {"Color [_Tint]",
         [](const ParserShaderState& s) {
             // A property for the whole colour sits on the colour itself, not on its four
             // components, and its text is kept beside the id.
             EXPECT_EQ(FastPropertyName("_Tint"), s.color.name);
             EXPECT_EQ("_Tint", s.color.nameText);
         }},
        {"Stencil { Ref 2 Comp Always Pass Replace }",
         [](const ParserShaderState& s) {
             // Commands without a face suffix fill stencilOp alone. The front and back records
             // keep their defaults; merging them is left to the conversion into a device state.
             EXPECT_EQ(2.0F, s.stencilRef.val);
             EXPECT_EQ(8.0F, s.stencilOp.comp.val);
             EXPECT_EQ(2.0F, s.stencilOp.pass.val);
             EXPECT_EQ(0.0F, s.stencilOpFront.pass.val);
             EXPECT_EQ(0.0F, s.stencilOpBack.pass.val);
         }},
        {"Fog { Mode Global Density 0.5 Range 1, 2 }",
         [](const ParserShaderState& s) {
             // Global is stored as -1, apart from real modes such as Exp2, which is 3.
             EXPECT_EQ(-1, s.fogMode);
             EXPECT_EQ(0.5F, s.fogDensity.val);
             EXPECT_FALSE(s.fogDensity.name.IsValid());
             // The second number of Range is the end of the fog.
             EXPECT_EQ(2.0F, s.fogEnd.val);
         }},
        {"Fog { Mode Exp2 }", [](const ParserShaderState& s) { EXPECT_EQ(3, s.fogMode); }},
        {"ColorMask RGB Cull Front Offset -1, [_Units]",
         [](const ParserShaderState& s) {
             // RGB is 8 + 4 + 2 = 14, which leaves the lowest bit clear.
             EXPECT_EQ(14.0F, s.colorMask.val);
             EXPECT_EQ(1.0F, s.cullMode.val);
             // The two operands of Offset are independent: one is a literal here and the other is
             // bound to a property.
             EXPECT_EQ(-1.0F, s.slopeDepthBias.val);
             EXPECT_EQ(FastPropertyName("_Units"), s.depthBias.name);
         }},
        {"Cull Off ColorMask Off",
         [](const ParserShaderState& s) {
             // Off means 0 for both commands: no face is culled and no channel is written.
             EXPECT_EQ(0.0F, s.cullMode.val);
             EXPECT_EQ(0.0F, s.colorMask.val);
         }},
        {"BlendOp RevSub, Max",
         [](const ParserShaderState& s) {
             EXPECT_EQ(2.0F, s.blendOp.val);
             EXPECT_EQ(4.0F, s.blendOpAlpha.val);
         }},
        {"Lighting On SeparateSpecular On ColorMaterial AmbientAndDiffuse GpuProgramID 7 LOD 3.9",
         [](const ParserShaderState& s) {
             EXPECT_TRUE(s.lighting);
             EXPECT_TRUE(s.specularLighting);
             EXPECT_EQ(2, s.colorMaterial);
             EXPECT_EQ(7, s.programOption);
             // LOD 3.9 is cut down to the whole number 3, not rounded to 4.
             EXPECT_EQ(3, s.lod);
         }},
        {"ZWrite [_ZW] AlphaToMask On",
         [](const ParserShaderState& s) {
             EXPECT_EQ(FastPropertyName("_ZW"), s.depthWrite.name);
             EXPECT_EQ(1.0F, s.alphaToMask.val);
         }},
        {"BindChannels { Bind \"Vertex\", vertex Bind \"texcoord\", texcoord0 }",
         [](const ParserShaderState& s) {
             // sourceOf is indexed by the component and holds the source: component 1 reads source
             // 0 and component 5 reads source 3. The mask has one bit per bound component, here 2
             // + 32 = 34.
             EXPECT_EQ(0, s.channels.sourceOf[1]);
             EXPECT_EQ(3, s.channels.sourceOf[5]);
             EXPECT_EQ((1u << 1) | (1u << 5), s.channels.boundComponents);
         }},
    };
    for (const StateCase& c : cases)
    {
        SCOPED_TRACE(c.commands);
        ParseResult r;
        ParseText(std::string("Shader \"A\" { SubShader { Pass { ") + c.commands + " } } }", r);
        ASSERT_NE(nullptr, r.shader);
        // A tree alone does not prove success, because some mistakes are reported without failing
        // the parse.
        EXPECT_TRUE(r.errors.IsEmpty());
        c.check(FirstPass(*r.shader).state);
    }
}

// A Material block in the pass changes only the values it names. Diffuse is set there, while
// ambient and shininess come down from the sub-shader.
TEST_F(ShaderParserTest, MaterialBlockKeepsTheEnclosingValues)
{
    ParseResult r;
    ParseText("Shader \"A\" { SubShader { Material { Ambient (0.5, 0.5, 0.5, 1) Shininess 0.7 }\n"
              " Pass { Material { Diffuse (1,1,1,1) } } } }",
              r);
    ASSERT_NE(nullptr, r.shader);
    const ParserShaderState& s = FirstPass(*r.shader).state;
    EXPECT_EQ(1.0F, s.diffuse.val[0].val);
    EXPECT_EQ(0.5F, s.ambient.val[0].val);
    EXPECT_EQ(0.7F, s.shininess.val);
}

// A bad binding is skipped with a message and the parse goes on. Of the three, the second binds a
// component that is already taken and the third names an unknown source.
TEST_F(ShaderParserTest, BadChannelBindingIsReportedAndTheEarlierOneKept)
{
    ParseResult r;
    ParseText("Shader \"A\" { SubShader { Pass {\n"
              " BindChannels { Bind \"Color\", color Bind \"NORMAL\", color Bind \"position\", normal }\n"
              "} } }",
              r);
    ASSERT_NE(nullptr, r.shader);
    const ParserShaderState& s = FirstPass(*r.shader).state;
    EXPECT_EQ(2, s.channels.sourceOf[kParserVertexCompColor]);
    EXPECT_EQ(-1, s.channels.sourceOf[kParserVertexCompNormal]);
    // The pairs in the messages are source and component: NORMAL is source 1 and colour is
    // component 2, hence (1 to 2). An unknown source shows as -1. The errors do not come back in
    // text order, since the third binding's message is first.
    std::vector<std::string> messages;
    for (const auto& e : r.errors.GetErrors())
    {
        messages.push_back(e.message);
        EXPECT_EQ(0, e.line);
    }
    EXPECT_EQ((std::vector<std::string>{"Invalid channel binding (-1 to 3)", "Invalid channel binding (1 to 2)"}),
              messages);
}

// Checks how a combine expression is packed into one 32-bit word for colour and one for alpha.
TEST_F(ShaderParserTest, TextureStages)
{
    struct Case
    {
        const char* stage;
        // The top byte is the scale: 1, 2 for double, 4 for quad. With two plain operands the next
        // byte is the first operand, then comes the operator and last the second operand. So
        // texture * primary double is 02 01 01 03. "one -" adds 8 to an operand (texture 01
        // becomes 09), and "alpha" adds 4 (previous 00 becomes 04). Without a comma both words are
        // equal. A lone texture after the comma gives the same alpha word as a stage without
        // braces.
        unsigned color, alpha;
    } cases[] = {
        {"SetTexture [_MainTex]", 0x01010000u, 0x01050004u},
        {"SetTexture [_MainTex] { combine texture * primary double }", 0x02010103u, 0x02010103u},
        {"SetTexture [_MainTex] { combine previous lerp(texture) constant }", 0x01008102u, 0x01008102u},
        {"SetTexture [_MainTex] { combine texture * primary, texture }", 0x01010103u, 0x01050004u},
        {"SetTexture [_MainTex] { combine one - texture + primary quad }", 0x04090203u, 0x04090203u},
        {"SetTexture [_MainTex] { combine texture +- primary }", 0x01010303u, 0x01010303u},
        {"SetTexture [_MainTex] { combine texture - primary }", 0x01010403u, 0x01010403u},
        {"SetTexture [_MainTex] { combine texture dot3 primary }", 0x01010603u, 0x01010603u},
        {"SetTexture [_MainTex] { combine texture dot3rgba primary }", 0x01010703u, 0x01010703u},
        {"SetTexture [_MainTex] { combine texture * constant + previous }", 0x0101A200u, 0x0101A200u},
        {"SetTexture [_MainTex] { combine texture * constant + - previous }", 0x0101C200u, 0x0101C200u},
        {"SetTexture [_MainTex] { combine texture * constant - previous alpha }", 0x0101E204u, 0x0101E204u},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.stage);
        ParseResult r;
        ParseText(std::string("Shader \"A\" { SubShader { Pass { ") + c.stage + " } } }", r);
        ASSERT_NE(nullptr, r.shader);
        ASSERT_EQ(1u, FirstPass(*r.shader).textures.size());
        const ParserSetTexture& t = FirstPass(*r.shader).textures[0];
        EXPECT_EQ(FastPropertyName("_MainTex"), t.textureName);
        EXPECT_EQ(c.color, t.colorCombiner);
        EXPECT_EQ(c.alpha, t.alphaCombiner);
    }

    ParseResult r;
    ParseText("Shader \"A\" { SubShader { Pass { SetTexture [_A] { ConstantColor (1,0,0,1) Matrix [_M] }"
              " SetTexture [_B] } } }",
              r);
    ASSERT_NE(nullptr, r.shader);
    const auto& stages = FirstPass(*r.shader).textures;
    ASSERT_EQ(2u, stages.size());
    EXPECT_TRUE(stages[0].hasConstantColor);
    EXPECT_EQ(1.0F, stages[0].constantColor.val[0].val);
    EXPECT_EQ(FastPropertyName("_M"), stages[0].matrixName);
    // The constant colour belongs to its own stage and does not carry over to the next one.
    EXPECT_FALSE(stages[1].hasConstantColor);
}

// Covers replaced, empty and rejected program blocks and each kind of parameter line. The order
// inside the long sub-program matters: a parameter after ConstBuffer belongs to that buffer.
TEST_F(ShaderParserTest, ProgramBlocks)
{
    ParseResult r;
    ParseText("Shader \"A\" { SubShader { Pass {\n"
              " Program \"vp\" { SubProgram \"gles \" { \"first\" } }\n"
              " Program \"vp\" { SubProgram \"gles \" {\n"
              "   Keywords { \"A_ON\" \"B_ON\" } Keywords { \"C_ON\" }\n"
              "   Bind \"vertex\" Vertex Bind \"texcoord\" TexCoord0\n"
              "   Vector 3 [_Color] 2 Vector 4 [_V] Float 5 [_F] VectorInt 6 [_I] 3 ScalarBool 7 [_B]\n"
              "   Matrix 0 [_Object2World] 3 MatrixHalf 8 [_H]\n"
              "   ConstBuffer \"CB\" 32 Vector 0 [_InCB] BindCB \"CB\" 1 SetBuffer 2 [_Buf]\n"
              "   SetTexture [_A] 2D SetTexture [_B] 2D SetTexture 5 [_C] 2D 1 SetTexture 6 [_D] Cube\n"
              "   \"text one\" \"text two\"\n"
              " } SubProgram { \"no platform\" } }\n"
              " Program \"fp\" { }\n"
              " Program \"FP\" { SubProgram { \"dropped\" } }\n"
              "} } }",
              r);
    // Both mistakes in this text are reported without losing the tree.
    ASSERT_NE(nullptr, r.shader);
    std::vector<std::pair<std::string, int>> messages;
    for (const auto& e : r.errors.GetErrors())
        messages.emplace_back(e.message, e.line);
    EXPECT_EQ((std::vector<std::pair<std::string, int>>{{"Shader program of type 'vp' already exists", 11},
                                                        {"Shader program had errors", 13}}),
              messages);
    const ParserPass& pass = FirstPass(*r.shader);
    EXPECT_EQ(nullptr, pass.programs[0]);
    ASSERT_NE(nullptr, pass.programs[kParserShaderFragment]);
    // An empty fp block still creates a program, and the sub-program of the rejected FP block is
    // not added to it.
    EXPECT_TRUE(pass.programs[kParserShaderFragment]->subPrograms.empty());
    ASSERT_NE(nullptr, pass.programs[kParserShaderVertex]);
    const auto& subs = pass.programs[kParserShaderVertex]->subPrograms;
    // Both come from the second vp block, which replaces the first one despite the message.
    ASSERT_EQ(2u, subs.size());
    const ParserSubProgram& sp = *subs[0];
    // Of two texts in a sub-program the last one counts.
    EXPECT_EQ("text two", sp.source);
    // The second Keywords line replaces the first, so A_ON and B_ON leave no bit. The 1 is widened
    // to 64 bits before the shift to match the mask.
    EXPECT_EQ(uint64_t(1) << keywords::Create("C_ON"), sp.keywords.GetMask());
    EXPECT_EQ(0, sp.channels.sourceOf[1]);
    EXPECT_EQ(3, sp.channels.sourceOf[5]);
    // Five and not six: _InCB follows ConstBuffer and is stored in that buffer.
    ASSERT_EQ(5u, sp.vectorParams.size());
    EXPECT_EQ(3, sp.vectorParams[0].index);
    // The number after the name is the size of the vector. Without it a Vector has 4 components
    // and a Float has 1.
    EXPECT_EQ(2, sp.vectorParams[0].dim);
    EXPECT_EQ(4, sp.vectorParams[1].dim);
    EXPECT_EQ(1, sp.vectorParams[2].dim);
    EXPECT_EQ(kParserParamInt, sp.vectorParams[3].type);
    EXPECT_EQ(3, sp.vectorParams[3].dim);
    EXPECT_EQ(kParserParamBool, sp.vectorParams[4].type);
    ASSERT_EQ(2u, sp.matrixParams.size());
    EXPECT_EQ(3, sp.matrixParams[0].rows);
    EXPECT_EQ(kParserParamHalf, sp.matrixParams[1].type);
    // Without a count after the name a matrix has 4 rows.
    EXPECT_EQ(4, sp.matrixParams[1].rows);
    ASSERT_EQ(1u, sp.constantBuffers.size());
    EXPECT_EQ(32, sp.constantBuffers[0].size);
    EXPECT_EQ("_InCB", sp.constantBuffers[0].vectorParams.at(0).name);
    EXPECT_EQ(1, sp.constantBufferBindings.at(0).index);
    EXPECT_EQ("_Buf", sp.bufferParams.at(0).name);
    ASSERT_EQ(4u, sp.textureParams.size());
    // Textures without an index are numbered in turn, 0 and 1, and use the sampler of the same
    // number.
    EXPECT_EQ(0, sp.textureParams[0].index);
    EXPECT_EQ(1, sp.textureParams[1].index);
    EXPECT_EQ(1, sp.textureParams[1].samplerIndex);
    EXPECT_EQ(5, sp.textureParams[2].index);
    // The number after the dimension picks another sampler, here 1 for texture 5. Without it
    // texture 6 uses sampler 6.
    EXPECT_EQ(1, sp.textureParams[2].samplerIndex);
    EXPECT_EQ(6, sp.textureParams[3].samplerIndex);
    EXPECT_EQ(kTexDimCUBE, sp.textureParams[3].dim);
    EXPECT_EQ("no platform", subs[1]->source);
}

// A Program directly in a sub-shader is accepted by the grammar, but the passes do not inherit it.
TEST_F(ShaderParserTest, ProgramOutsideAPassIsDiscarded)
{
    ParseResult r;
    ParseText("Shader \"A\" { SubShader { Program \"vp\" { SubProgram { \"x\" } } Pass { } } }", r);
    ASSERT_NE(nullptr, r.shader);
    EXPECT_EQ(nullptr, FirstPass(*r.shader).programs[kParserShaderVertex]);
}

// Filtering happens during the parse, so a dropped sub-program never reaches the tree. One without
// a platform is kept for each renderer tried here.
TEST_F(ShaderParserTest, SubProgramsForAnotherRendererAreDropped)
{
    const char* text = "Shader \"A\" { SubShader { Pass { Program \"vp\" {\n"
                       " SubProgram \"d3d9 \" { \"d3d9\" }\n"
                       " SubProgram \"glesdesktop \" { \"glesdesktop\" }\n"
                       " SubProgram \"gles \" { Vector 0 [_X] \"gles\" }\n"
                       " SubProgram { \"any\" }\n"
                       "} } } }";
    struct Case
    {
        int renderer;
        std::vector<std::string> kept;
    } cases[] = {
        {kTestRendererGLES20, {"gles", "any"}},
        {kTestRendererGLES30, {"d3d9", "glesdesktop", "gles", "any"}},
        {kTestRendererMetal, {"d3d9", "glesdesktop", "gles", "any"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.renderer);
        ParseResult r;
        ParseText(text, r, c.renderer);
        ASSERT_NE(nullptr, r.shader);
        std::vector<std::string> kept;
        for (const auto& sp : FirstPass(*r.shader).programs[kParserShaderVertex]->subPrograms)
            kept.push_back(sp->source);
        // Compares the order too: the kept sub-programs stay in the order of the text.
        EXPECT_EQ(c.kept, kept);
    }
}

// Calls the filter directly and parses nothing, so it needs no fixture.
TEST(ComputeIgnoreCurrentSubProgramTest, PatternTable)
{
    struct Case
    {
        int renderer;
        const char* platform;
        // True means dropped. For renderer 8 the pattern may stand anywhere in the text, as in
        // "d3d9 gles ", but its case must match, so "GLES " is dropped. A null platform is kept,
        // and renderers 11 and 16 also keep names of other platforms.
        bool ignored;
    } cases[] = {
        {8, "gles ", false},  {8, "glesdesktop ", true},   {8, "d3d9 gles ", false}, {8, "GLES ", true},
        {8, nullptr, false},  {10, "glesdesktop ", false}, {0, "opengl", false},     {0, "d3d9", true},
        {11, "d3d9 ", false}, {16, "anything", false},     {1, "d3d9", false},       {14, "ps4", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.renderer << " " << (c.platform ? c.platform : "(none)"));
        EXPECT_EQ(c.ignored, ComputeIgnoreCurrentSubProgram(c.renderer, c.platform));
    }
}

} // namespace
