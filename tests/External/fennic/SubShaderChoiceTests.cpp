// Choosing sub-shaders: queue names, levels of detail, rendering paths, and the support test that
// drops passes the device cannot run.
#include <gtest/gtest.h>

#include "External/fennic/Library/fennic.h"
#include "External/fennic/Library/subshader.h"
#include "tests/External/fennic/RuntimeShaderTestSupport.h"

using namespace Fennic;

namespace
{
typedef RuntimeShaderTest SubShaderChoiceTest;

// The offset is added to the named queue's own number, so "Geometry+1" gives 2000 + 1 = 2001 and
// "Overlay-10" gives 4000 - 10 = 3990. Names match without regard to case, but the whole word must
// match: in "GeometryX" the trailing letter is neither part of a name nor an offset, so the text
// is refused.
TEST_F(SubShaderChoiceTest, QueueNamesAndOffsets)
{
    struct Case
    {
        const char* text;
        bool named;
        int queue;
    } cases[] = {
        {"Transparent", true, 3000}, {"Geometry+1", true, 2001}, {"Overlay-10", true, 3990},
        {"geometry", true, 2000},    {"GeometryX", false, 77},   {"Background", true, 1000},
        {"AlphaTest+5", true, 2455}, {"Nothing", false, 77},     {"", false, 77},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        // 77 is no queue of any name here. Finding it again after a refused text shows that the
        // parser leaves the output alone on failure, so a caller's preset value survives.
        int queue = 77;
        EXPECT_EQ(c.named, ParseQueueAndOffset(c.text, queue));
        EXPECT_EQ(c.queue, queue);
    }
}

// A tag that cannot be parsed has two different results: the sub-shader reports -1, meaning no
// queue of its own, while the shader falls back to 2000, the Geometry queue.
TEST_F(SubShaderChoiceTest, TheShaderAndEachSubShaderTakeTheirQueueTags)
{
    struct Case
    {
        const char* tag;
        int shaderQueue;
        int subShaderQueue;
        bool undefined;
    } cases[] = {
        {"Transparent+1", 3001, 3001, false},
        {"Geometry-10", 1990, 1990, false},
        {"GeometryX", 2000, -1, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.tag);
        // The capture has to exist before Build, because the messages about undefined queues are
        // logged while the shader is being built.
        LogCapture log;
        Built built;
        Build(std::string("Shader \"Q\" { SubShader { Tags { \"Queue\"=\"") + c.tag + "\" } Pass { } } }", built);
        ASSERT_NE(nullptr, built.shader);
        EXPECT_EQ(c.shaderQueue, built.shader->GetRenderQueue());
        EXPECT_EQ(c.subShaderQueue, built.shader->GetSubShader(0).GetRenderQueue());
        EXPECT_EQ(c.undefined ? 2 : 0, LogCapture::Count(std::string("Undefined Queue: '") + c.tag + "'"))
            << "once for the sub-shader, once for the shader";
    }
}

// The first sub-shader whose LOD does not exceed the limit wins. With a limit of 250, 400 and 300
// are too high and 200 fits, so index 2 is chosen.
TEST_F(SubShaderChoiceTest, LevelOfDetailChoosesTheActiveSubShader)
{
    const std::string text = "Shader \"L\" { SubShader { LOD 400 Pass { } } SubShader { LOD 300 Pass { } }"
                             " SubShader { LOD 200 Pass { } } }";
    struct Case
    {
        const char* name;
        int globalLimit;
        int active;
        // This is kept apart from the active index because the two disagree when nothing fits.
        // Under a limit of 100 the active index still reads 0, while the path slot says -1, so
        // only the slot tells that no sub-shader qualified.
        int forwardSlot;
    } cases[] = {
        {"under 250", 250, 2, 2},
        {"no limit", 1 << 30, 0, 0},
        {"under 100: every one skipped", 100, 0, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The limit is set before Build, so that the choice made for the new shader already sees
        // it.
        g_GlobalMaximumShaderLOD = c.globalLimit;
        Built built;
        Build(text, built);
        ASSERT_NE(nullptr, built.shader);
        EXPECT_EQ(c.active, built.shader->GetActiveSubShaderIndex());
        EXPECT_EQ(c.forwardSlot, built.shader->GetSubShaderWithRenderPath(2));
    }
}

// Slot 0 belongs to vertex-lit and slot 2 to forward, and each holds the index of the sub-shader
// that serves the path, or -1. Order matters: a vertex-lit sub-shader in front leaves the forward
// slot empty, whereas with forward in front both slots are filled, slot 2 with index 0 and slot 0
// with index 1.
TEST_F(SubShaderChoiceTest, RenderPathSlots)
{
    const char* vertexSub = "SubShader { Pass { Tags { \"LightMode\"=\"Vertex\" } } }";
    const char* forwardSub = "SubShader { Pass { Tags { \"LightMode\"=\"ForwardBase\" } } }";
    const char* alwaysSub = "SubShader { Pass { } }";
    struct Case
    {
        const char* name;
        std::string subShaders;
        int slots[4];
    } cases[] = {
        {"vertex-lit first hides forward", std::string(vertexSub) + forwardSub, {0, -1, -1, -1}},
        {"forward first", std::string(forwardSub) + vertexSub, {1, -1, 0, -1}},
        {"only ALWAYS passes serve vertex-lit and forward", alwaysSub, {0, -1, 0, -1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Built built;
        Build("Shader \"P\" { " + c.subShaders + " }", built);
        ASSERT_NE(nullptr, built.shader);
        for (int path = 0; path < 4; ++path)
            EXPECT_EQ(c.slots[path], built.shader->GetSubShaderWithRenderPath(path)) << "path " << path;
    }
    Built always;
    Build(std::string("Shader \"A\" { ") + alwaysSub + " }", always);
    // The flags hold one bit per path slot: 5 is bit 0 plus bit 2, the same two slots that the
    // last case above finds filled.
    EXPECT_EQ(5u, always.shader->GetSubShader(0).GetPathFlags());
}

// The device kind decides how much an unsupported pass costs. With fixed function it takes the
// whole sub-shader with it, unless it is a lightmapped RGBM pass. Without fixed function only the
// pass itself goes, with a console warning, and the sub-shader lasts as long as one pass is left.
TEST_F(SubShaderChoiceTest, UnsupportedPassesAreDroppedByDeviceKind)
{
    // A pass whose only program the device cannot run is unsupported.
    const std::string unsupportedProgram = "Program \"vp\" { SubProgram { \"!!GLES3 unsupported\" } }"
                                           " Program \"fp\" { SubProgram { \"!!GLES3 f\" } }";
    const std::string goodProgram = "Program \"vp\" { SubProgram { \"!!GLES3 v\" } }"
                                    " Program \"fp\" { SubProgram { \"!!GLES3 f\" } }";
    struct Case
    {
        const char* name;
        bool fixedFunction;
        std::string passes;
        bool supported;
        int passesLeft;
        bool needsDefaultPass;
        const char* console;
    } cases[] = {
        {"fixed function: a lightmapped RGBM pass goes silently", true,
         "Pass { " + goodProgram + " } Pass { Tags { \"LightMode\"=\"VertexLMRGBM\" } " + unsupportedProgram + " }",
         true, 1, false, ""},
        {"fixed function: any other unsupported pass drops the sub-shader", true,
         "Pass { Tags { \"LightMode\"=\"ForwardBase\" } " + unsupportedProgram + " }", false, 0, false, ""},
        {"no fixed function: a forward pass goes, the caster asks for the default pass", false,
         "Pass { Name \"FWD\" Tags { \"LightMode\"=\"ForwardBase\" } " + unsupportedProgram +
             " } Pass { Tags { \"LightMode\"=\"ShadowCaster\" } " + goodProgram + " }",
         true, 1, true, "WARNING: Shader Unsupported: 'D' - Pass 'FWD' removed.\n"},
        {"no fixed function: every pass gone", false, "Pass { Name \"FWD\" " + unsupportedProgram + " }", false, 0,
         false, "Unsupported: 'D' - All passes removed\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Support is settled during Build, so the capability must be in place before the shader is
        // made.
        gGraphicsCaps.hasFixedFunction = c.fixedFunction;
        ConsoleCapture console;
        Built built;
        Build("Shader \"D\" { SubShader { " + c.passes + " } }", built);
        // Each text has a single sub-shader, so dropping it leaves no shader at all and Build
        // yields null.
        ASSERT_EQ(c.supported, built.shader != nullptr);
        if (c.supported)
        {
            const SubShader& sub = built.shader->GetSubShader(0);
            EXPECT_EQ(c.passesLeft, sub.GetTotalPassCount());
            EXPECT_EQ(c.needsDefaultPass, sub.NeedsDefaultPass());
        }
        // An empty expectation stands for silence. "removed" occurs in both console messages of
        // the table, so its absence rules out either of them.
        if (*c.console != '\0')
        {
            EXPECT_TRUE(console.Contains(c.console)) << console.Text();
        }
        else
        {
            EXPECT_FALSE(console.Contains("removed")) << console.Text();
        }
    }
}

// A pass can be unsupported and still stay in the list. The total then counts both passes, while
// the valid count covers only the one in use.
TEST_F(SubShaderChoiceTest, AnUnsupportedShadowPassIsCountedOutAndAFallbackCopyCountsItAgain)
{
    Built built;
    Build("Shader \"S\" { SubShader { Tags { \"ForceNoShadowCasting\"=\"TRUE\" } Pass { }"
          " Pass { Tags { \"LightMode\"=\"ShadowCaster\" } Program \"vp\" { SubProgram { \"!!GLES3 unsupported\" } } } "
          "} }",
          built);
    ASSERT_NE(nullptr, built.shader) << (built.errors.IsEmpty() ? "" : built.errors.GetErrors().begin()->message);
    const SubShader& sub = built.shader->GetSubShader(0);
    EXPECT_EQ(2, sub.GetTotalPassCount());
    EXPECT_EQ(1, sub.GetValidPassCount());
    EXPECT_EQ(-1, sub.GetShadowCasterPassIndex()) << "only passes in use are searched";
    EXPECT_FALSE(sub.CastsShadows());
    std::unique_ptr<SubShader> copy(SubShader::CreateFromSubShader(sub));
    // The copy does not inherit the valid count of 1: it counts both passes as valid, including
    // the one its source had counted out.
    EXPECT_EQ(2, copy->GetValidPassCount());
    EXPECT_EQ(sub.GetPass(1), copy->GetPass(1)) << "passes are shared";
    // One reference belongs to the original sub-shader and one to the copy.
    EXPECT_EQ(2, sub.GetPass(1)->GetRefCount());
}
} // namespace
