// The library's process-wide state: set-up once, clean-up, the default environments and tags.
#include "tests/External/fennic/FennicTestSupport.h"

#include "External/fennic/Library/FastPropertyName.h"
#include "External/fennic/Library/ParserState.h"
#include "External/fennic/Library/properties.h"
#include "Runtime/Shaders/ShaderKeywords.h"

using namespace Fennic;

// The fixture resets the library around each test. The tests rely on it, because they expect exact
// numbers such as tag 0 or keyword 19.
class FennicState : public FennicTest
{
};

TEST_F(FennicState, TagsCompareWithoutCaseAndKeepTheFirstText)
{
    EXPECT_EQ(0, GetShaderTagID("LIGHTMODE"));
    // Finds the tag entered by the line above. That first spelling is the one the name lookup
    // returns.
    EXPECT_EQ(0, GetShaderTagID("LightMode"));
    EXPECT_EQ(1, GetShaderTagID("RenderType"));
    EXPECT_EQ("LIGHTMODE", GetShaderTagName(0));
    EXPECT_EQ("RenderType", GetShaderTagName(1));
    EXPECT_EQ("<unknown tag>", GetShaderTagName(-1));
    // Two tags exist, so 2 is the first number not handed out.
    EXPECT_EQ("<unknown tag>", GetShaderTagName(2));
}

TEST_F(FennicState, ASecondInitKeepsTheGlobalSheet)
{
    PropertySheet* sheet = g_GlobalProperties;
    ASSERT_NE(nullptr, sheet);
    sheet->SetFloat(FastPropertyName("_Kept"), 2.0F);
    // Must neither replace the sheet nor drop the value stored in it, so both the pointer and the
    // value are checked.
    InitFennic();
    EXPECT_EQ(sheet, g_GlobalProperties);
    EXPECT_EQ(2.0F, *g_GlobalProperties->GetFloat(FastPropertyName("_Kept")));
    EXPECT_EQ(2147483647, g_GlobalMaximumShaderLOD);
}

TEST_F(FennicState, DefaultEnvironmentsHaveNoTextureAndTheirOwnDimension)
{
    for (int dimension = kTexDimNone; dimension < kTexDimCount; ++dimension)
    {
        SCOPED_TRACE(dimension);
        const TexEnv& env = GetDefaultTexEnv(static_cast<TextureDimension>(dimension));
        EXPECT_EQ(dimension, env.GetTexDim());
        EXPECT_EQ(dimension, env.GetDeclaredDim());
        EXPECT_FALSE(env.GetTextureID().IsValid());
        EXPECT_TRUE(env.IsIdentityMatrix());
        // A scale of 1 and an offset of 0 leave texture coordinates as they are.
        EXPECT_EQ(Vector4f(1, 1, 0, 0), env.GetScaleOffset());
    }
    EXPECT_EQ(kTexDimAny, GetDefaultTexEnv(static_cast<TextureDimension>(9)).GetTexDim());
}

TEST_F(FennicState, CleanupClearsTheTablesAndInitRunsOnlyOnce)
{
    const FastPropertyName ordinary("_ClearedByCleanup");
    GetShaderTagID("Queue");
    GetShaderTagID("LIGHTMODE");
    EXPECT_EQ(19, keywords::Create("FENNIC_STATE_NEW"));
    g_LastParsedShaderName = "Custom/Last";
    // A null entry is enough here, since only the stack's emptiness is checked afterwards.
    g_StateStack.push_back(nullptr);

    CleanupFennic();
    EXPECT_EQ(nullptr, g_GlobalProperties);
    EXPECT_STREQ("<noninit>", ordinary.GetName());
    EXPECT_EQ(0, GetShaderTagID("LIGHTMODE")) << "tags start again at 0";
    // A different text gets 19 again, which shows that the keyword added before the clean-up is
    // gone.
    EXPECT_EQ(19, keywords::Create("ANOTHER_NEW"));
    EXPECT_TRUE(g_LastParsedShaderName.empty());
    EXPECT_TRUE(g_StateStack.empty());

    InitFennic();
    // CleanupFennic doesn't allow another set-up. The fixture gets one for each test by calling
    // ResetFennicForTests first.
    EXPECT_EQ(nullptr, g_GlobalProperties) << "the library is set up once per process";
}
