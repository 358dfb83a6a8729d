// Capability detection and entry-point lookup of the OpenGL ES back ends against drivers that
// exist only in the GL table: strings, extension lists, limits and exported names this machine's
// GPU does not have.
#include <gtest/gtest.h>

#include <cstring>  // memcpy
#include <iterator> // std::size
#include <string>
#include <vector>

#include "Runtime/Allocator/MemoryMacros.h" // KESTO_DELETE
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/ExtensionsGLES.h"
#include "Runtime/GfxDevice/opengles/GlslGpuProgramGLES.h"
#include "Runtime/GfxDevice/opengles20/CombinerGLES20.h"
#include "Runtime/GfxDevice/opengles20/KestoGLES20Ext.h"
#include "Runtime/GfxDevice/opengles30/CombinerGLES30.h"
#include "Runtime/GfxDevice/opengles30/KestoGLES30Ext.h"
#include "stand-ins/uikit/gl/GLFunctions.h"
// After the GL table's header, which brings the OpenGL ES 3.0 declarations it builds on.
#include <GLES2/gl2ext.h> // GL_MAX_SAMPLES_APPLE, _IMG

namespace
{
// DriverVersionFromGLESVersion drops everything up to and including the number, so both strings
// give "FakeDriver 1.2" as the driver version; the common-capabilities test expects exactly that
// text.
const char kVersion20[] = "OpenGL ES 2.0 FakeDriver 1.2";
const char kVersion30[] = "OpenGL ES 3.0 FakeDriver 1.2";

// Fixture for tests that swap the global GL table for a described driver. Each test starts from
// cleared capability and extension globals, installs a driver, runs an init function and checks
// the globals it filled; TearDown puts the GL table back, so nothing leaks into the next test.
class GLESFakeDriver : public ::testing::Test
{
protected:
    void SetUp() override { Reset(); }
    void TearDown() override
    {
        RestoreGLFunctions();
        Reset();
    }

    // Also called inside the loops over cases, so that a capability or entry point found for one
    // case cannot make the next one pass. gExtFuncGLES stays null until a test or an init function
    // points it at a table.
    static void Reset()
    {
        // Assigned in place, so gGraphicsCaps keeps its address and pointers to its members stay
        // valid across a Reset.
        gGraphicsCaps = GraphicsCaps();
        g_GraphicsCapsGLES = &gGraphicsCaps.gles;
        gExtFuncGLES2 = ExtFuncGLES2();
        gExtFuncGLES3 = ExtFuncGLES();
        gExtFuncGLES = nullptr;
        ResetQueriedExtensions();
    }

    // The extension state is cleared after the swap because some tests install several drivers in
    // a row without a Reset between them, and each must be judged by its own extension list.
    static void Install(const FakeGLDriver& driver)
    {
        InstallFakeGLDriver(driver);
        ResetQueriedExtensions();
    }

    // Fills in the strings only. Limits, exported entry points and the framebuffer status keep the
    // defaults of FakeGLDriver unless the test sets them before Install.
    static FakeGLDriver Driver(const char* version, const char* extensions, const char* renderer = "FakeGPU")
    {
        FakeGLDriver driver;
        driver.renderer = renderer;
        driver.vendor = "FakeVendor";
        driver.version = version;
        driver.extensions = extensions;
        return driver;
    }
};
} // namespace

// The text must start with "OpenGL", then a word beginning with "ES", then a number starting with
// a digit, then a space; a mismatch gives "n/a". The space decides the shortest cases: "OpenGL ES
// 2.0" has none and gives "n/a", while "OpenGL ES 2.0 " gives an empty driver version.
TEST_F(GLESFakeDriver, DriverVersionIsTheTextAfterTheVersionNumber)
{
    struct Case
    {
        const char* version;
        const char* expected;
    } cases[] = {
        {"OpenGL ES 2.0 Mesa 22.3.6", "Mesa 22.3.6"},
        {"OpenGL ES 3.0 build 1.2@3 (x)", "build 1.2@3 (x)"},
        {"OpenGL ES-CM 2.0 Driver", "Driver"}, // the second word only has to begin with "ES"
        {"OpenGL GL 2.0 Driver", "n/a"},
        {"OpenGL ES v2.0 Driver", "n/a"},
        {"OpenGL ES 2.0", "n/a"},
        {"OpenGL ES 2.0 ", ""},
        {"WebGL ES 2.0 Driver", "n/a"},
        {"OpenGL", "n/a"},
        {"", "n/a"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.version);
        EXPECT_EQ(c.expected, DriverVersionFromGLESVersion(c.version));
    }
    EXPECT_EQ("n/a", DriverVersionFromGLESVersion(nullptr));
}

// GetString may return null, which must not reach a std::string. The three strings copied from the
// driver fall back to "<unknown>", while the driver version is parsed out of the version text and
// so has its own fallback, "n/a".
TEST_F(GLESFakeDriver, NullDriverStringsReadUnknown)
{
    FakeGLDriver driver; // no strings at all
    Install(driver);
    InitCapsCommonGLES(&gGraphicsCaps);
    EXPECT_EQ("<unknown>", gGraphicsCaps.rendererString);
    EXPECT_EQ("<unknown>", gGraphicsCaps.vendorString);
    EXPECT_EQ("<unknown>", gGraphicsCaps.fixedVersionString);
    EXPECT_EQ("n/a", gGraphicsCaps.driverVersionString);
    EXPECT_TRUE(gGraphicsCaps.gles.isPvrGpu) << "the player's devices all have PowerVR GPUs";
}

// The rounding goes to a power of two, not to a multiple of 256: 1000 MB counts as 1024 and gives
// 256, 1025 MB counts as 2048 and gives 512, and 512 MB is already a power of two and gives 128.
// Zero stays zero.
TEST_F(GLESFakeDriver, VideoMemoryIsAQuarterOfThePhysicalMemoryRoundedUp)
{
    struct Case
    {
        int physical;
        float expected;
    } cases[] = {{1024, 256.0F}, {1000, 256.0F}, {1025, 512.0F}, {512, 128.0F}, {0, 0.0F}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.physical);
        EXPECT_EQ(c.expected, VideoMemoryMBFromPhysicalMemory(c.physical));
    }
}

TEST_F(GLESFakeDriver, CommonCapabilitiesFromStringsAndLimits)
{
    // The renderer string contains both "Adreno" and "Mali", which shows that the GPU flags are
    // matched independently: one match does not stop the search for the others.
    FakeGLDriver driver =
        Driver(kVersion20, "GL_EXT_debug_marker GL_QCOM_alpha_test GL_KHR_debug", "Adreno (TM) 320 Mali-ish");
    driver.integers = {
        {GL_MAX_VERTEX_ATTRIBS, 16}, {GL_MAX_VARYING_VECTORS, 12}, {GL_MAX_VERTEX_TEXTURE_IMAGE_UNITS, 4}};
    // The markers exist; the alpha test's entry does not, so the extension alone does not offer it.
    driver.entryPoints = {"glPushGroupMarkerEXT", "glPopGroupMarkerEXT", "glDebugMessageControlKHR",
                          "glDebugMessageCallbackKHR"};
    Install(driver);
    // A local table stands in for a back end's own one. It is filled before InitCapsCommonGLES
    // runs, because capabilities such as the alpha test depend on the entry points found as well
    // as on the extension string.
    ExtFuncGLES table;
    gExtFuncGLES = &table;
    ExtFuncGLES_InitCommonExt(&table);
    InitCapsCommonGLES(&gGraphicsCaps);
    const GraphicsCaps::GLES& gles = gGraphicsCaps.gles;
    // The common step reports the driver's limit unchanged; InitGLES30 lowers it afterwards, from
    // 16 to 11 in the combiner test below.
    EXPECT_EQ(16, gles.maxAttributes);
    EXPECT_EQ(12, gles.maxVaryings);
    EXPECT_EQ(4, gles.maxVertexTextureUnits);
    EXPECT_EQ(unsigned(GL_MAX_SAMPLES), gles.maxSamplesEnum);
    EXPECT_TRUE(gles.isAdrenoGpu);
    EXPECT_TRUE(gles.isMaliGpu);
    EXPECT_FALSE(gles.isTegraGpu);
    EXPECT_TRUE(gles.isPvrGpu);
    EXPECT_TRUE(gles.hasDebugMarkers);
    EXPECT_FALSE(gles.hasQualcommAlphaTest);
    EXPECT_TRUE(gles.hasDebugOutput);
    EXPECT_EQ("FakeDriver 1.2", gGraphicsCaps.driverVersionString);
}

// The two names are chosen as a pair, so suffixed and unsuffixed functions are never mixed. With
// only glDebugMessageControlKHR exported, the callback stays null even though the driver also
// exports glDebugMessageCallback.
TEST_F(GLESFakeDriver, UnsuffixedDebugNamesOnlyWhenBothKHRNamesAreMissing)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> exported;
        bool control, callback;
    } cases[] = {
        {"both KHR", {"glDebugMessageControlKHR", "glDebugMessageCallbackKHR", "glDebugMessageControl"}, true, true},
        {"one KHR", {"glDebugMessageControlKHR", "glDebugMessageControl", "glDebugMessageCallback"}, true, false},
        {"no KHR", {"glDebugMessageControl", "glDebugMessageCallback"}, true, true},
        {"none", {}, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FakeGLDriver driver = Driver(kVersion30, "");
        driver.entryPoints = c.exported;
        Install(driver);
        ExtFuncGLES table;
        ExtFuncGLES_InitCommonExt(&table);
        EXPECT_EQ(c.control, table.glDebugMessageControl != nullptr);
        EXPECT_EQ(c.callback, table.glDebugMessageCallback != nullptr);
        // The pointers alone cannot tell which name was used, so the recorded lookups are searched
        // for the unsuffixed one.
        bool unsuffixedAsked = false;
        for (const std::string& name : GetFakeGLDriverLookups())
            unsuffixedAsked = unsuffixedAsked || name == "glDebugMessageControl";
        // The expectation is keyed on the case names, so renaming "no KHR" or "none" in the table
        // changes what is checked here.
        EXPECT_EQ(std::string(c.name) == "no KHR" || std::string(c.name) == "none", unsuffixedAsked);
    }
}

// Lookup tries the plain name, then KHR, OES and EXT, and stops at the first one exported. Only
// glGenQueriesEXT exists here, so glDeleteQueries goes through its names and stays null.
TEST_F(GLESFakeDriver, SuffixChainFindsTheEXTQueryOnTheFourthName)
{
    FakeGLDriver driver = Driver(kVersion20, "GL_EXT_occlusion_query_boolean");
    driver.entryPoints = {"glGenQueriesEXT"};
    Install(driver);
    ExtFuncGLES2_InitExt();
    EXPECT_NE(nullptr, gExtFuncGLES2.glGenQueries);
    EXPECT_EQ(nullptr, gExtFuncGLES2.glDeleteQueries);
    // Initialising the 2.0 table also makes it the one that shared code reaches through
    // gExtFuncGLES.
    EXPECT_EQ(&gExtFuncGLES2, gExtFuncGLES);
    std::vector<std::string> asked;
    for (const std::string& name : GetFakeGLDriverLookups())
        if (name.rfind("glGenQueries", 0) == 0)
            asked.push_back(name);
    const std::vector<std::string> expected = {"glGenQueries", "glGenQueriesKHR", "glGenQueriesOES", "glGenQueriesEXT"};
    EXPECT_EQ(expected, asked);
}

// A path counts only when its extension is listed and both of its functions are exported. If APPLE
// and render-to-texture are both complete, the sample query is the IMG one; if IMG lacks
// glFramebufferTexture2DMultisampleIMG, the query falls back to APPLE's.
TEST_F(GLESFakeDriver, MultisamplingPaths)
{
    const std::vector<std::string> apple = {"glRenderbufferStorageMultisampleAPPLE",
                                            "glResolveMultisampleFramebufferAPPLE"};
    struct Case
    {
        const char* name;
        const char* extensions;
        std::vector<std::string> exported;
        bool apple, renderToTexture;
        int query; // 0: left as it was
    } cases[] = {
        {"APPLE and IMG complete",
         "GL_APPLE_framebuffer_multisample GL_IMG_multisampled_render_to_texture",
         {apple[0], apple[1], "glRenderbufferStorageMultisampleIMG", "glFramebufferTexture2DMultisampleIMG"},
         true,
         true,
         GL_MAX_SAMPLES_IMG},
        {"APPLE without its resolve", "GL_APPLE_framebuffer_multisample", {apple[0]}, false, false, 0},
        {"APPLE with an incomplete IMG",
         "GL_APPLE_framebuffer_multisample GL_IMG_multisampled_render_to_texture",
         {apple[0], apple[1], "glRenderbufferStorageMultisampleIMG"},
         true,
         false,
         GL_MAX_SAMPLES_APPLE},
        {"IMG preferred over EXT",
         "GL_EXT_multisampled_render_to_texture GL_IMG_multisampled_render_to_texture",
         {"glRenderbufferStorageMultisampleIMG", "glFramebufferTexture2DMultisampleIMG",
          "glRenderbufferStorageMultisampleEXT", "glFramebufferTexture2DMultisampleEXT"},
         false,
         true,
         GL_MAX_SAMPLES_IMG},
        {"names without the extension", "", apple, false, false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Reset();
        FakeGLDriver driver = Driver(kVersion20, c.extensions);
        driver.entryPoints = c.exported;
        Install(driver);
        ExtFuncGLES2_InitExt();
        // The outputs start at false and 0, so a query that is still 0 afterwards shows that no
        // path wrote to it.
        bool appleOut = false, renderToTextureOut = false;
        int query = 0;
        ExtFuncGLES2_InitMSAASupport(&appleOut, &renderToTextureOut, &query);
        EXPECT_EQ(c.apple, appleOut);
        EXPECT_EQ(c.renderToTexture, renderToTextureOut);
        EXPECT_EQ(c.query, query);
        EXPECT_EQ(c.apple, gExtFuncGLES2.glResolveMultisampleFramebufferAPPLE != nullptr);
        // Both paths share this one storage pointer, so either of them fills it. In the case
        // without the resolve function, the APPLE storage name is exported and the pointer must
        // still be null.
        EXPECT_EQ(c.apple || c.renderToTexture, gExtFuncGLES2.glRenderbufferStorageMultisample != nullptr);
        EXPECT_EQ(c.renderToTexture, gExtFuncGLES2.glFramebufferTexture2DMultisample != nullptr);
    }
}

// A single driver limit feeds all three texture counts. 48 is cut to 32, 0 is raised to 1 and 8
// passes unchanged; the last case names no limit and also expects 32.
TEST_F(GLESFakeDriver, TextureUnitsAreClampedTo1Through32)
{
    struct Case
    {
        std::vector<std::pair<GLenum, GLint>> integers;
        int expected;
    } cases[] = {{{{GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, 48}}, 32},
                 {{{GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, 0}}, 1},
                 {{{GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, 8}}, 8},
                 {{}, 32}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.expected);
        Reset();
        FakeGLDriver driver = Driver(kVersion20, "");
        driver.integers = c.integers;
        Install(driver);
        gGraphicsCaps.InitGLES20();
        EXPECT_EQ(c.expected, gGraphicsCaps.maxTexUnits);
        EXPECT_EQ(c.expected, gGraphicsCaps.maxTexImageUnits);
        EXPECT_EQ(c.expected, gGraphicsCaps.maxTexCoords);
    }
}

// Only the use as an attachment is withdrawn, and the camera depth texture with it; packed
// depth-stencil and native depth textures are still reported. Listing
// GL_OES_depth_texture_cube_map restores both on the same Adreno renderer, and the PowerVR
// renderer needs no such extension.
TEST_F(GLESFakeDriver, AdrenoWithoutCubeDepthTexturesLosesPackedDepthStencilAttachments)
{
    struct Case
    {
        const char* renderer;
        const char* extensions;
        bool attachment;
    } cases[] = {
        {"Adreno (TM) 320", "GL_OES_packed_depth_stencil GL_OES_depth_texture", false},
        {"Adreno (TM) 320", "GL_OES_packed_depth_stencil GL_OES_depth_texture GL_OES_depth_texture_cube_map", true},
        {"PowerVR SGX 543", "GL_OES_packed_depth_stencil GL_OES_depth_texture", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.renderer) + " / " + c.extensions);
        Reset();
        Install(Driver(kVersion20, c.extensions, c.renderer));
        gGraphicsCaps.InitGLES20();
        EXPECT_TRUE(gGraphicsCaps.hasPackedDepthStencil);
        EXPECT_TRUE(gGraphicsCaps.hasTwoSidedStencil);
        EXPECT_EQ(c.attachment, gGraphicsCaps.gles.hasPackedDepthStencilAttachment);
        EXPECT_TRUE(gGraphicsCaps.hasNativeDepthTexture);
        EXPECT_EQ(c.attachment, gGraphicsCaps.hasCameraDepthTexture);
    }
}

// Capabilities an extension decides on 2.0 and the version fixes on 3.0: sRGB read/write needs
// both extensions on 2.0 and is off on 3.0; linear half-float filtering needs its extension on 2.0
// and is core on 3.0. Each capability starts at the opposite of the expected value.
TEST_F(GLESFakeDriver, CapabilitiesThatExtensionsDecideOn20AndTheVersionOn30)
{
    // Taken once for the whole table of cases; Reset assigns into gGraphicsCaps, so the pointers
    // keep naming the live fields.
    bool* const srgb = &gGraphicsCaps.hasSRGBReadWrite;
    bool* const halfLinear = &gGraphicsCaps.gles.hasLinearHalfFloatFiltering;
    struct Case
    {
        const char* version;
        const char* extensions;
        bool* capability;
        bool expected;
    } cases[] = {
        {kVersion20, "GL_EXT_sRGB GL_NV_sRGB_formats", srgb, true},
        {kVersion20, "GL_EXT_sRGB", srgb, false},
        {kVersion20, "", srgb, false},
        {kVersion30, "GL_EXT_sRGB GL_NV_sRGB_formats", srgb, false},
        {kVersion20, "GL_OES_texture_half_float GL_OES_texture_half_float_linear", halfLinear, true},
        {kVersion20, "GL_OES_texture_half_float", halfLinear, false},
        {kVersion30, "", halfLinear, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.version) + " / " + c.extensions + (c.capability == srgb ? " / sRGB" : " / half"));
        // Must come before the capability is given its starting value, which it would otherwise
        // wipe out.
        Reset();
        *c.capability = !c.expected;
        Install(Driver(c.version, c.extensions));
        // Compares addresses, not text, so the cases must name kVersion20 itself; an equal string
        // literal would run the 3.0 set-up.
        if (c.version == kVersion20)
            gGraphicsCaps.InitGLES20();
        else
            gGraphicsCaps.InitGLES30();
        EXPECT_EQ(c.expected, *c.capability);
    }
}

// The stage count plus three must stay below maxAttributes, not merely reach it. InitGLES30 turns
// the driver's 16 into 11, so 8 stages (8 + 3 = 11) are refused and 7 (10) are accepted.
TEST_F(GLESFakeDriver, CombinerStagesMustLeaveRoomForThreeAttributes)
{
    FakeGLDriver driver = Driver(kVersion30, "");
    driver.integers = {{GL_MAX_VERTEX_ATTRIBS, 16}};
    Install(driver);
    gGraphicsCaps.InitGLES30();
    EXPECT_EQ(11, gGraphicsCaps.gles.maxAttributes);
    EXPECT_EQ(nullptr, TextureCombinersGLES3::Create(8, nullptr));
    TextureCombinersGLES3* seven = TextureCombinersGLES3::Create(7, nullptr);
    ASSERT_NE(nullptr, seven);
    EXPECT_EQ(7, seven->count);
    // The caller owns what Create returns, and the two classes are freed differently: this one
    // through KESTO_DELETE with its memory label, the 2.0 one with plain delete.
    KESTO_DELETE(seven, kMemGfxDevice);

    // Create reads the limit at the time of the call, so it can be set directly. With 8, five
    // stages (5 + 3 = 8) are refused and four (7) are accepted.
    gGraphicsCaps.gles.maxAttributes = 8;
    EXPECT_EQ(nullptr, TextureCombinersGLES2::Create(5, nullptr));
    TextureCombinersGLES2* four = TextureCombinersGLES2::Create(4, nullptr);
    ASSERT_NE(nullptr, four);
    delete four;
}

// The full-float extension turns on both groups of formats, the half-float one only 2, 13 and 15.
// With half-float alone, 11, 12 and 14 therefore keep the false set before the init, and 9 keeps
// its true.
TEST_F(GLESFakeDriver, FloatRenderTextureFormatsOn30)
{
    struct Case
    {
        const char* extensions;
        bool full, half;
    } cases[] = {
        {"GL_EXT_color_buffer_float", true, true}, {"GL_EXT_color_buffer_half_float", false, true}, {"", false, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.extensions);
        Reset();
        // Formats the half-float extension does not reach keep the values they had.
        for (int format : {9, 11, 12, 14})
            gGraphicsCaps.supportsRenderTextureFormat[format] = format == 9;
        Install(Driver(kVersion30, c.extensions));
        gGraphicsCaps.InitGLES30();
        for (int format : {2, 13, 15})
            EXPECT_EQ(c.half, gGraphicsCaps.supportsRenderTextureFormat[format]) << format;
        for (int format : {11, 12, 14})
            EXPECT_EQ(c.full, gGraphicsCaps.supportsRenderTextureFormat[format]) << format;
        EXPECT_TRUE(gGraphicsCaps.supportsRenderTextureFormat[9]);
        EXPECT_FALSE(gGraphicsCaps.supportsRenderTextureFormat[10]);
    }
}

// The first case would pass a framebuffer check, yet format 11 stays off, because the missing
// extension rules it out beforehand. With the extension listed, the framebuffer status decides.
// Format 4 follows the status in all three cases.
TEST_F(GLESFakeDriver, FloatFormatsAreNotProbedWithoutColorBufferFloatOn20)
{
    struct Case
    {
        const char* extensions;
        GLenum status;
        bool expected;
    } cases[] = {
        {"GL_OES_texture_float", GL_FRAMEBUFFER_COMPLETE, false},
        {"GL_OES_texture_float GL_EXT_color_buffer_float", GL_FRAMEBUFFER_COMPLETE, true},
        {"GL_OES_texture_float GL_EXT_color_buffer_float", GL_FRAMEBUFFER_UNSUPPORTED, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.extensions);
        Reset();
        FakeGLDriver driver = Driver(kVersion20, c.extensions);
        driver.framebufferStatus = c.status;
        Install(driver);
        gGraphicsCaps.InitGLES20();
        EXPECT_EQ(c.expected, gGraphicsCaps.supportsRenderTextureFormat[11]);
        EXPECT_EQ(c.status == GL_FRAMEBUFFER_COMPLETE, gGraphicsCaps.supportsRenderTextureFormat[4]);
    }
}

// The filling benchmarks run on: every entry can be called, none answers anything, and the back
// end's set-up and program creation go through it without a driver.
TEST_F(GLESFakeDriver, TheNoOpFillingTakesEveryCallAndAnswersNothing)
{
    SetGLNoOpFunctions();
    // Views the table as a plain array of pointers, so entries added later are covered without
    // naming them. This relies on GLFunctions holding nothing but pointers of this size; the
    // assertion catches a total size that is not a whole number of them.
    void* entries[sizeof(GLFunctions) / sizeof(void*)];
    static_assert(sizeof(entries) == sizeof(GLFunctions));
    memcpy(entries, &gGL, sizeof(entries));
    for (size_t i = 0; i < std::size(entries); ++i)
        EXPECT_NE(nullptr, entries[i]) << "entry " << i;
    EXPECT_EQ(nullptr, gGL.GetString(GL_VERSION));
    EXPECT_EQ(0u, gGL.CreateProgram());

    // Set-up must cope with a null version string and with limit queries that write nothing, which
    // leaves maxVaryings at 0.
    gGraphicsCaps.InitGLES30();
    EXPECT_EQ("<unknown>", gGraphicsCaps.rendererString);
    EXPECT_EQ("n/a", gGraphicsCaps.driverVersionString);
    EXPECT_EQ(0, gGraphicsCaps.gles.maxVaryings);
    EXPECT_FALSE(gGraphicsCaps.gles.hasBinaryShaders);

    // One source text carries both stages, separated by VERTEX and FRAGMENT. Since CreateProgram
    // returns 0 here, creation must end in an unsupported program rather than a crash.
    CreateGpuProgramOutput output;
    GlslGpuProgramGLES program("#ifdef VERTEX\nvoid main() {}\n#endif\n#ifdef FRAGMENT\nvoid main() {}\n#endif\n",
                               output);
    EXPECT_FALSE(program.IsSupported());
}
