// Program texts by renderer: which can run where, which the back ends' makers receive (without
// their kind prefix), how unusable texts are reported; and the binding of a pass's programs to a
// threadable device with values prepared from the property sheet.
#include <algorithm> // std::max
#include <cstring>
#include <string>
#include <vector>

#include "tests/External/fennic/FennicTestSupport.h"
#include "tests/Support/LogCapture.h"

#include "External/fennic/Library/FennicErrors.h"
#include "External/fennic/Library/SubProgram.h"
#include "External/fennic/Library/properties.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/GraphicsHelper.h"
#include "Runtime/GfxDevice/Recording/RecordingGfxDevice.h"

namespace
{
// Keeps the text the maker was handed so that a test can compare it. ApplyGpuProgram does nothing:
// these tests look at what reaches the device, not at what a program does once applied.
class TestProgram : public GpuProgram
{
public:
    explicit TestProgram(const std::string& source) : source(source) {}
    void ApplyGpuProgram(const GpuProgramParameters&, const unsigned char*) override {}
    std::string source;
};

// Stands in for the maker of both back ends. The program is allocated here and belongs to whoever
// asked for it; the creation test gives it back through DestroyGpuProgram. The output is left
// untouched, so an error found in it was put there by the code around the maker.
GpuProgram* MakeTestProgram(const std::string& source, CreateGpuProgramOutput&)
{
    return new TestProgram(source);
}

class GpuProgramTest : public FennicTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs before the makers are registered, and TearDown undoes the two in
        // the opposite order. Since both kinds get the same maker, a created program can be cast
        // to TestProgram whichever back end was chosen.
        FennicTest::SetUp();
        SetGpuProgramFactory(kGpuProgramFactoryGLSL, MakeTestProgram);
        SetGpuProgramFactory(kGpuProgramFactoryMetal, MakeTestProgram);
    }
    void TearDown() override
    {
        // The makers and the published device are global and would otherwise reach the next test.
        // The device is a local of the test body, already destroyed at this point, so its pointer
        // must be cleared before the base class tears down.
        SetGpuProgramFactory(kGpuProgramFactoryGLSL, nullptr);
        SetGpuProgramFactory(kGpuProgramFactoryMetal, nullptr);
        SetGfxDevice(nullptr);
        FennicTest::TearDown();
    }
};

// Flattens the reported errors into their messages, in the order GetErrors yields them. No errors
// object and an errors object without entries both give an empty vector, so a test that must tell
// them apart asks GetShaderErrors itself.
std::vector<std::string> ErrorMessages(const CreateGpuProgramOutput& output)
{
    std::vector<std::string> messages;
    if (output.GetShaderErrors() != nullptr)
        for (const ShaderErrors::ShaderError& error : output.GetShaderErrors()->GetErrors())
            messages.push_back(error.message);
    return messages;
}
} // namespace

TEST_F(GpuProgramTest, UsabilityFollowsTheRenderer)
{
    struct Case
    {
        const char* text;
        bool gles20, gles20Desktop, gles30, metal, none;
    };
    // "!!GLES3" begins with "!!GLES", so the longer prefix has to be told apart first: the first
    // row must fail on both ES 2.0 renderers and the second must fail on ES 3.0. Text without a
    // known prefix passes everywhere, and the none renderer accepts every row, even the kinds that
    // the four others refuse.
    const Case cases[] = {
        {"!!GLES3#version 300 es", false, false, true, false, true},
        {"!!GLES#version 100", true, true, false, false, true},
        {"metal_fs#include", false, false, false, true, true},
        {"metal_vs#include", false, false, false, true, true},
        {"vs_2_0 dcl_position v0", false, false, false, false, true},
        {"!!ARBfp1.0", false, false, false, false, true},
        {"3.0-!!ARBvp1.0", false, false, false, false, true},
        {"sce_gs", false, false, false, false, true},
        {"something else", true, true, true, true, true},
    };
    LogCapture log;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.gles20, CheckGpuProgramUsable(c.text, kGfxRendererOpenGLES20));
        EXPECT_EQ(c.gles20Desktop, CheckGpuProgramUsable(c.text, kGfxRendererOpenGLES20Desktop));
        EXPECT_EQ(c.gles30, CheckGpuProgramUsable(c.text, kGfxRendererOpenGLES30));
        EXPECT_EQ(c.metal, CheckGpuProgramUsable(c.text, kGfxRendererMetal));
        EXPECT_EQ(c.none, CheckGpuProgramUsable(c.text, kGfxRendererNone));
    }
    // The overload without a renderer asks the published device, so publishing has to come before
    // the two calls. With an ES 3.0 device "!!GLES3x" passes and "!!GLESx" does not.
    RecordingGfxDevice device(kGfxRendererOpenGLES30);
    SetGfxDevice(&device);
    EXPECT_TRUE(CheckGpuProgramUsable("!!GLES3x")) << "the device in use";
    EXPECT_FALSE(CheckGpuProgramUsable("!!GLESx"));
}

TEST_F(GpuProgramTest, CreationHandsTheTextWithoutItsPrefixToTheBackEnd)
{
    struct Case
    {
        GfxDeviceRenderer renderer;
        const char* text;
        const char* made; // null: no program
    };
    // The whole prefix must go: cutting only the six characters of "!!GLES" from the first text
    // would leave "3void main(){}". Metal texts lose nothing, so "metal_fs fragment" arrives
    // complete with its marker.
    const Case cases[] = {
        {kGfxRendererOpenGLES30, "!!GLES3void main(){}", "void main(){}"},
        {kGfxRendererOpenGLES20, "!!GLES3void main(){}", nullptr},
        {kGfxRendererOpenGLES20, "!!GLESvoid main(){}", "void main(){}"},
        {kGfxRendererOpenGLES20Desktop, "!!GLESvoid main(){}", "void main(){}"},
        {kGfxRendererOpenGLES30, "!!GLESvoid main(){}", nullptr},
        {kGfxRendererMetal, "metal_fs fragment", "metal_fs fragment"},
        {kGfxRendererOpenGLES30, "metal_vs vertex", nullptr},
        {kGfxRendererMetal, "ps_3_0", nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.text) + " on renderer " + std::to_string(c.renderer));
        // The renderer is fixed at construction, so each row needs its own device, published
        // before creation.
        RecordingGfxDevice device(c.renderer);
        SetGfxDevice(&device);
        CreateGpuProgramOutput output;
        GpuProgram* program = device.CreateGpuProgram(c.text, output);
        if (c.made == nullptr)
            EXPECT_EQ(nullptr, program);
        else
        {
            // Stops the test before the cast below would read through a null program.
            ASSERT_NE(nullptr, program);
            EXPECT_EQ(c.made, static_cast<TestProgram*>(program)->source);
        }
        // Holds for the refused rows too: a text meant for another renderer gives a null program
        // without any message, unlike the unusable texts of the next test.
        EXPECT_TRUE(ErrorMessages(output).empty());
        // Reached with null for the refused rows, so destroying a null program has to be harmless.
        device.DestroyGpuProgram(program);
    }
}

TEST_F(GpuProgramTest, UnusableTextsAreReported)
{
    RecordingGfxDevice device(kGfxRendererOpenGLES20);
    SetGfxDevice(&device);
    struct Case
    {
        const char* text;
        const char* error;   // in the output's errors
        const char* console; // on the console
    };
    // Each row names either an error or a console line, never both, and the loop branches on which
    // one is set. An unrecognized text is quoted up to ten characters: the thirty-character row is
    // cut after "0123456789", while "abcde" appears whole and still gets the trailing dots.
    const Case cases[] = {
        {"", "Empty program string", nullptr},
        {"abcde", "Unrecognized program string: abcde ...", nullptr},
        {"0123456789abcdefghijklmnopqrst", "Unrecognized program string: 0123456789 ...", nullptr},
        {"!!error", nullptr, "Shader had programs with errors, disabling subshader"},
        {"!!ATIfs1.0", nullptr, "@TODO: found ATIfs1.0 shader; those are not supported anymore"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        // A new capture for each row, so that the count of one below covers this text's message
        // alone.
        LogCapture log;
        CreateGpuProgramOutput output;
        EXPECT_EQ(nullptr, CreateGpuProgram(c.text, output));
        if (c.error != nullptr)
        {
            // Comparing whole vectors also fixes the number of errors at one.
            EXPECT_EQ(std::vector<std::string>{c.error}, ErrorMessages(output));
            const ShaderErrors::ShaderError& error = *output.GetShaderErrors()->GetErrors().begin();
            // The complaint concerns the text as a whole, so the line stays at -1, and it must
            // count as an error, not as a warning.
            EXPECT_EQ(-1, error.line);
            EXPECT_FALSE(error.warning);
        }
        else
        {
            // Null, not merely empty: a text reported on the console must not bring an errors
            // object into being.
            EXPECT_EQ(nullptr, output.GetShaderErrors());
            EXPECT_EQ(1, log.Count(c.console));
        }
    }
}

namespace
{
// Keeps what SetShadersThreadable received, prepared blocks copied; makes parameters on demand.
class CapturingDevice : public RecordingGfxDevice
{
public:
    // Programs, parameters and channels are kept as pointers for identity checks, but the value
    // bytes are copied, because the buffers belong to the caller and need not outlast this call.
    void SetShadersThreadable(const ChannelAssigns* channels, GpuProgram* programs[kShaderTypeCount],
                              const GpuProgramParameters* params[kShaderTypeCount],
                              const unsigned char* const paramsBuffer[kShaderTypeCount]) override
    {
        boundChannels = channels;
        for (int type = 0; type < kShaderTypeCount; ++type)
        {
            boundPrograms[type] = programs[type];
            boundParams[type] = params[type];
            // The buffer carries no length of its own; its size comes from the matching
            // parameters, and a stage without parameters counts as zero bytes.
            const int size = params[type] != nullptr ? params[type]->GetValuesSize() : 0;
            // A null buffer gives an empty range whatever the size says, so the stage's block ends
            // up empty and nothing is read through null.
            blocks[type].assign(paramsBuffer[type], paramsBuffer[type] + (paramsBuffer[type] != nullptr ? size : 0));
        }
        // Still passes the call on, so that the base device handles it as usual.
        RecordingGfxDevice::SetShadersThreadable(channels, programs, params, paramsBuffer);
    }
    // SetShaders asks for this when a program's parameters for the current fog mode are not ready.
    // Marking them ready is all that is needed here; the noted mode lets a test check both how
    // often it was asked and for which mode. The entry for that mode must not be null, which Wire
    // ensures.
    void CreateShaderParameters(Fennic::SubProgram* program, FogMode fog) override
    {
        createdFor.push_back(fog);
        program->m_Params[fog]->MakeReady();
    }

    const ChannelAssigns* boundChannels = nullptr;
    GpuProgram* boundPrograms[kShaderTypeCount] = {};
    const GpuProgramParameters* boundParams[kShaderTypeCount] = {};
    std::vector<unsigned char> blocks[kShaderTypeCount];
    std::vector<FogMode> createdFor;
};

// A sub-program on the test's stack whose program and parameters (for every fog mode) are the
// test's own.
void Wire(Fennic::SubProgram& sub, GpuProgram& program, GpuProgramParameters& params)
{
    // All fog modes share one parameters object, so whichever mode the device is in finds it, and
    // making it ready for one mode makes it ready for all.
    sub.m_GpuProgram = &program;
    for (GpuProgramParameters*& each : sub.m_Params)
        each = &params;
}
// Lets go of them again: they live on the test's stack, not in the sub-program.
void Unwire(Fennic::SubProgram& sub)
{
    // Must run before the sub-program goes out of scope, so that it no longer points at objects it
    // does not own.
    sub.m_GpuProgram = nullptr;
    for (GpuProgramParameters*& each : sub.m_Params)
        each = nullptr;
}
} // namespace

TEST_F(GpuProgramTest, SetShadersPreparesValuesForThreadableDevices)
{
    CapturingDevice device;
    SetGfxDevice(&device);
    Fennic::PropertySheet* sheet = new Fennic::PropertySheet;
    sheet->SetVector(Fennic::FastPropertyName("_Tint"), 1, 2, 3, 4);

    TestProgram vertexProgram("v"), fragmentProgram("f");
    GpuProgramParameters vertexParams, fragmentParams;
    // The vertex parameters are deliberately left unready while the fragment ones are made ready
    // below; exactly one creation request is then expected.
    vertexParams.AddVectorParam(0, kShaderParamFloat, 4, "_Tint", -1, nullptr);
    Fennic::SubProgram vertex, fragment;
    Wire(vertex, vertexProgram, vertexParams);
    Wire(fragment, fragmentProgram, fragmentParams);
    fragmentParams.MakeReady();

    // The stages not set here stay null, and SetShaders has to hand them on as null programs, as
    // the geometry check shows.
    Fennic::SubProgram* programs[kShaderTypeCount] = {};
    programs[kShaderVertex] = &vertex;
    programs[kShaderFragment] = &fragment;
    GfxFogParams fog;
    // The fog mode selects which parameters entry is used, so it must be enabled before
    // SetShaders; the recorded request then carries kFogExp2.
    fog.mode = kFogExp2;
    device.EnableFog(fog);
    GraphicsHelper::SetShaders(device, programs, sheet);

    EXPECT_EQ(std::vector<FogMode>{kFogExp2}, device.createdFor) << "only the parameters not yet ready";
    EXPECT_EQ(&vertex.GetChannels(), device.boundChannels) << "the vertex program's wiring";
    EXPECT_EQ(&vertexProgram, device.boundPrograms[kShaderVertex]);
    EXPECT_EQ(&fragmentProgram, device.boundPrograms[kShaderFragment]);
    EXPECT_EQ(nullptr, device.boundPrograms[kShaderGeometry]);
    // One four-component float vector is 4 × 4 = 16 bytes. The assertion comes first because the
    // copy below reads that many bytes from the block.
    ASSERT_EQ(16u, device.blocks[kShaderVertex].size());
    Vector4f tint;
    std::memcpy(&tint, device.blocks[kShaderVertex].data(), sizeof(tint));
    EXPECT_EQ(Vector4f(1, 2, 3, 4), tint);
    EXPECT_TRUE(device.blocks[kShaderFragment].empty()) << "no values, no block";
    sheet->Release();
    Unwire(vertex);
    Unwire(fragment);
}

// Each program's block holds its own values, whether it is a usual small one or larger than a
// kilobyte.
TEST_F(GpuProgramTest, SetShadersGivesEachProgramItsOwnValuesAtAnySize)
{
    struct Case
    {
        const char* name;
        int vertexValues, fragmentValues;
    };
    // A value takes 16 bytes, so a kilobyte is 64 of them. The rows give 32 and 48 bytes, then
    // 1280 and 16, then 1120 and 1440: both blocks below the limit, one on each side, and both
    // above it.
    const Case cases[] = {{"small blocks", 2, 3}, {"a large vertex block", 80, 1}, {"two large blocks", 70, 90}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CapturingDevice device;
        SetGfxDevice(&device);
        Fennic::PropertySheet* sheet = new Fennic::PropertySheet;
        TestProgram vertexProgram("v"), fragmentProgram("f");
        GpuProgramParameters vertexParams, fragmentParams;
        std::vector<std::string> names;
        // Twice the larger count covers both programs' names: with 70 and 90 there are 180, and
        // the fragment program's last one is index 2 × 89 + 1 = 179.
        for (int i = 0; i < std::max(c.vertexValues, c.fragmentValues) * 2; ++i)
            names.push_back("_Value" + std::to_string(i));
        // Each vector is derived from its index, so a value taken from the wrong name or the wrong
        // program's block shows up. These small numbers and quarters are exact in a float, which
        // allows the exact comparison below.
        for (int i = 0; i < int(names.size()); ++i)
            sheet->SetVector(Fennic::FastPropertyName(names[i].c_str()), float(i), float(i) + 0.25F, -float(i), 1.0F);
        // The vertex program reads the even names, the fragment program the odd ones.
        for (int i = 0; i < c.vertexValues; ++i)
            vertexParams.AddVectorParam(i, kShaderParamFloat, 4, names[2 * i].c_str(), -1, nullptr);
        for (int i = 0; i < c.fragmentValues; ++i)
            fragmentParams.AddVectorParam(i, kShaderParamFloat, 4, names[2 * i + 1].c_str(), -1, nullptr);
        // Both are made ready beforehand, so this test depends on neither the fog mode nor a
        // creation request.
        vertexParams.MakeReady();
        fragmentParams.MakeReady();
        Fennic::SubProgram vertex, fragment;
        Wire(vertex, vertexProgram, vertexParams);
        Wire(fragment, fragmentProgram, fragmentParams);
        Fennic::SubProgram* programs[kShaderTypeCount] = {};
        programs[kShaderVertex] = &vertex;
        programs[kShaderFragment] = &fragment;
        GraphicsHelper::SetShaders(device, programs, sheet);

        const std::pair<int, int> blocks[] = {{kShaderVertex, c.vertexValues}, {kShaderFragment, c.fragmentValues}};
        for (const auto& [type, count] : blocks)
        {
            ASSERT_EQ(size_t(count) * 16u, device.blocks[type].size());
            for (int i = 0; i < count; ++i)
            {
                // Turns a slot back into the name it was filled from: slot 3 is "_Value6" for the
                // vertex program and "_Value7" for the fragment program.
                const int name = type == kShaderVertex ? 2 * i : 2 * i + 1;
                Vector4f value;
                std::memcpy(&value, device.blocks[type].data() + 16 * i, sizeof(value));
                EXPECT_EQ(Vector4f(float(name), float(name) + 0.25F, -float(name), 1.0F), value) << type << " " << i;
            }
        }
        sheet->Release();
        Unwire(vertex);
        Unwire(fragment);
        // The device ends with this iteration, so it is withdrawn while it still exists.
        SetGfxDevice(nullptr);
    }
}
