// Programs and their variants: the choice by keywords and its cache, which parsed variants a program
// keeps, the constant buffers a variant tells the device about.
#include <gtest/gtest.h>

#include "External/fennic/Library/SubProgram.h"
#include "External/fennic/Library/program.h"
#include "External/fennic/Library/shaderstate.h"
#include "External/fennic/Library/subshader.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "tests/External/fennic/RuntimeShaderTestSupport.h"

using namespace Fennic;

namespace
{
// The fixture's helpers serve two kinds of test: some fill a Program by hand from Variant and Set,
// others build shader text and reach the parsed result through VertexProgram.
class ProgramVariantTest : public RuntimeShaderTest
{
protected:
    // The names go through keywords::Create, so a test can use made-up ones such as "A". An empty
    // list gives a set with nothing enabled, which the tests use for the plain variant.
    ShaderKeywordSet Set(const std::vector<const char*>& names)
    {
        ShaderKeywordSet set;
        for (const char* name : names)
            set.Enable(keywords::Create(name));
        return set;
    }
    // A variant the device can (or cannot) run.
    SubProgram* Variant(bool supported = true)
    {
        // The caller gets a bare pointer and hands it to AddSubProgram; after that the tests
        // release the Program and do not delete the variant themselves.
        SubProgram* variant = new SubProgram();
        variant->m_GpuProgram = new TestGpuProgram("v", supported, false);
        return variant;
    }
    // The vertex program of the first pass of the first sub-shader.
    static const Program* VertexProgram(const Built& built)
    {
        // Nothing is checked on the way down, so the shader must have been built: callers test
        // built.shader for null first.
        return built.shader->GetSubShader(0).GetPass(0)->GetState().GetProgram(kShaderVertex);
    }
};

// The scores in the row names add up per keyword of the variant: 1 for one that is enabled, -16
// for one that is not. With A on, {A, B} therefore gets 1 - 16 = -15 and loses to the empty
// variant's 0, while with A and B on it gets 2 and beats {A} with 1. On a tie, as with -16 for
// both {A} and {B}, the variant added earlier is chosen.
TEST_F(ProgramVariantTest, TheBestScoringVariantWinsAndTheFirstOfEqualScores)
{
    struct Case
    {
        const char* name;
        std::vector<std::vector<const char*>> variants;
        std::vector<const char*> enabled;
        int chosen;
    } cases[] = {
        {"{A} wins with A on (1 against 0)", {{}, {"A"}}, {"A"}, 1},
        {"{} wins with A off (0 against -16)", {{}, {"A"}}, {}, 0},
        {"equal penalties: the first", {{"A"}, {"B"}}, {}, 0},
        {"two matches beat one", {{"A", "B"}, {"A"}}, {"A", "B"}, 0},
        {"a missing keyword costs more than a match gives", {{"A", "B"}, {}}, {"A"}, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Program* program = new Program(static_cast<int>(c.variants.size()), kShaderVertex);
        std::vector<SubProgram*> added;
        for (const auto& names : c.variants)
        {
            added.push_back(Variant());
            program->AddSubProgram(added.back(), Set(names));
        }
        // Starting from -1 shows that the call itself wrote the 0 expected below.
        int result = -1;
        EXPECT_EQ(added[c.chosen], program->GetMatchingSubProgram(nullptr, Set(c.enabled), result));
        EXPECT_EQ(0, result);
        // The same set asked again must give the same variant without adding a cache entry, hence
        // the count of 1 after two asks.
        EXPECT_EQ(added[c.chosen], program->GetMatchingSubProgram(nullptr, Set(c.enabled), result)) << "cached";
        EXPECT_EQ(1u, program->GetCachedVariantCount());
        program->Release();
    }
}

// Asked in turn with different keyword sets (the latest answer is remembered apart from the
// cache), each set still gets its own variant, the first ask's as well as a repeated one's.
TEST_F(ProgramVariantTest, KeywordSetsAskedInTurnEachGetTheirOwnVariant)
{
    Program* program = new Program(3, kShaderVertex);
    SubProgram* plain = Variant();
    SubProgram* a = Variant();
    SubProgram* b = Variant();
    program->AddSubProgram(plain, Set({}));
    program->AddSubProgram(a, Set({"A"}));
    program->AddSubProgram(b, Set({"B"}));
    // The order covers a set repeated at once, a return to a set after another one came between,
    // and the empty set. An answer remembered from the previous ask and handed out without
    // comparing the keywords would fail at the third ask, where B follows A.
    const struct
    {
        std::vector<const char*> enabled;
        SubProgram* chosen;
    } asks[] = {{{"A"}, a}, {{"A"}, a}, {{"B"}, b}, {{"A"}, a}, {{}, plain}, {{}, plain}, {{"B"}, b}};
    int step = 0;
    for (const auto& ask : asks)
    {
        int result = -1;
        EXPECT_EQ(ask.chosen, program->GetMatchingSubProgram(nullptr, Set(ask.enabled), result)) << "ask " << step;
        ++step;
    }
    // Seven asks use three different sets, so repeated asks share an entry.
    EXPECT_EQ(3u, program->GetCachedVariantCount());
    program->Release();
}

// A rejected variant is not stored but leaves its mark on the program: the count stays 0 while
// HasUnsupportedSubPrograms turns true. Choosing from such a program gives null rather than some
// fallback variant.
TEST_F(ProgramVariantTest, AProgramWhoseOnlyVariantWasRejectedIsUnsupportedAndChoosesNone)
{
    Program* program = new Program(1, kShaderFragment);
    program->AddSubProgram(Variant(false), ShaderKeywordSet());
    EXPECT_FALSE(program->IsSupported(nullptr));
    EXPECT_TRUE(program->HasUnsupportedSubPrograms());
    int result = -1;
    EXPECT_EQ(nullptr, program->GetMatchingSubProgram(nullptr, ShaderKeywordSet(), result));
    EXPECT_EQ(1u, program->GetCachedVariantCount()) << "the empty choice is remembered too";
    // A null variant is accepted and adds nothing to the count.
    program->AddSubProgram(nullptr, ShaderKeywordSet());
    EXPECT_EQ(0, program->GetSubProgramCount());
    program->Release();

    // On renderer 4 (no API known) every variant is kept.
    RecordingGfxDevice none(kGfxRendererNone);
    // The same unsupported variant as above is added again, so the device's renderer makes the
    // difference between dropped and kept.
    SetGfxDevice(&none);
    Program* any = new Program(1, kShaderFragment);
    any->AddSubProgram(Variant(false), ShaderKeywordSet());
    EXPECT_TRUE(any->IsSupported(nullptr));
    any->Release();
    // The recording device is a local of this test, so the fixture's device has to be current
    // again before it goes out of scope.
    SetGfxDevice(&device);
}

// Support is judged per keyword set, not per variant: an unsupported variant does no harm while
// its set keeps a supported one, but a set left with none marks the whole program. Variants
// skipped for a missing capability or for another device's text leave no such mark.
TEST_F(ProgramVariantTest, ParsedVariantsPerKeywordSet)
{
    struct Case
    {
        const char* name;
        const char* variants; // the sub-programs of one vertex program
        std::vector<std::string> keptTexts;
        bool unsupported;
    } cases[] = {
        {"one set twice, only the second supported: only it, program unmarked",
         "SubProgram { Keywords { \"A\" } \"!!GLES3 first unsupported\" }"
         "SubProgram { Keywords { \"A\" } \"!!GLES3 second\" }",
         {"second"},
         false},
        {"one set twice, both supported: both in text order",
         "SubProgram { Keywords { \"A\" } \"!!GLES3 first\" } SubProgram { Keywords { \"A\" } \"!!GLES3 second\" }",
         {"first", "second"},
         false},
        {"a set without a supported variant marks the program",
         "SubProgram { Keywords { \"A\" } \"!!GLES3 only unsupported\" } SubProgram { \"!!GLES3 plain\" }",
         {"plain"},
         true},
        {"native shadow variants are skipped without the capability; the others keep their order",
         "SubProgram { Keywords { \"SHADOWS_NATIVE\" } \"!!GLES3 native\" }"
         "SubProgram { Keywords { \"B\" } \"!!GLES3 b\" } SubProgram { \"!!GLES3 none\" }",
         {"b", "none"},
         false},
        {"texts of another device are skipped",
         "SubProgram { \"metal_vs other device\" } SubProgram { \"!!GLES3 ours\" }",
         {"ours"},
         false},
    };
    // Set before the first build because the variants are filtered while the shader is built; the
    // row with SHADOWS_NATIVE depends on it.
    gGraphicsCaps.hasNativeShadowMap = false;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Built built;
        Build(std::string("Shader \"V\" { SubShader { Pass { Program \"vp\" { ") + c.variants +
                  " } Program \"fp\" { SubProgram { \"!!GLES3 f\" } } } } }",
              built);
        if (c.unsupported)
        {
            // The pass is then unsupported and, with fixed function, its sub-shader too.
            EXPECT_EQ(nullptr, built.shader);
            // There is no shader to look into, and VertexProgram would dereference the null
            // pointer.
            continue;
        }
        ASSERT_NE(nullptr, built.shader);
        const Program* program = VertexProgram(built);
        ASSERT_NE(nullptr, program);
        EXPECT_FALSE(program->HasUnsupportedSubPrograms());
        std::vector<std::string> texts;
        for (int i = 0; i < program->GetSubProgramCount(); ++i)
        {
            // Cuts the leading tag off the text, so "!!GLES3 second" is compared as "second". The
            // cast is unchecked and relies on the built programs being TestGpuProgram objects.
            const std::string& text = static_cast<TestGpuProgram*>(program->GetSubProgram(i)->GetGpuProgram())->text;
            texts.push_back(text.substr(text.find(' ') + 1));
        }
        EXPECT_EQ(c.keptTexts, texts);
    }
}

// The declared size of 20 is rounded up to whole rows of 16 bytes, giving 2 rows or 32. The buffer
// is bound to 1 and then to 3, and the later binding stands.
TEST_F(ProgramVariantTest, ConstantBuffersAreToldInWholeRowsWithTheirLastBinding)
{
    Built built;
    Build("Shader \"C\" { SubShader { Pass { Program \"vp\" { SubProgram {"
          " BindCB \"CB\" 1 BindCB \"CB\" 3 ConstBuffer \"CB\" 20 Vector 0 [_InCB] Vector 0 [_Plain]"
          " \"!!GLES3 v\" } } Program \"fp\" { SubProgram { \"!!GLES3 f\" } } } } }",
          built);
    ASSERT_NE(nullptr, built.shader);
    const GpuProgramParameters& params = *VertexProgram(built)->GetSubProgram(0)->GetParams(kFogDisabled);
    // Two bindings of one name must not make two buffers; the checks below index the first entry,
    // so this one has to stop the test on failure.
    ASSERT_EQ(1u, params.GetConstantBuffers().size());
    EXPECT_EQ(32, params.GetConstantBuffers()[0].size);
    EXPECT_EQ(3, params.GetConstantBuffers()[0].bindIndex);
    // The device is told once for the buffer, not once for each BindCB.
    EXPECT_EQ(1, device.CountCalls("SetConstantBufferInfo"));
}

TEST_F(ProgramVariantTest, TooManyTexturesMakeAVariantUnsupported)
{
    gGraphicsCaps.maxTexImageUnits = 1;
    Built built;
    // The fragment program sets textures 0 and 1, two units where the device now has one. The
    // variant is rejected and, as no other is there to take its place, the build ends without a
    // shader.
    Build("Shader \"T\" { SubShader { Pass { Program \"vp\" { SubProgram { \"!!GLES3 v\" } }"
          " Program \"fp\" { SubProgram { SetTexture 0 [_A] 2D SetTexture 1 [_B] 2D \"!!GLES3 f\" } } } } }",
          built);
    EXPECT_EQ(nullptr, built.shader);
}
} // namespace
