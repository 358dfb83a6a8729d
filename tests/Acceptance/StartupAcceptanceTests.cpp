// The player's start-up installs what the engine needs: every hook slot whose provider exists is
// filled, behaviours of a loaded scene wake in their scripts' execution order, and bundles built
// against other versions of the running scripts are refused. The suite writes its fixtures and
// launches one player before its first test; the tests run in any order on it.
#include <EGL/egl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Export/WWW/WWW.h"
#include "Runtime/File/File.h" // IsFileCreated
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/GlslGpuProgramGLES.h"
#include "Runtime/GfxDevice/opengles/ShaderCacheGLES.h"
#include "Runtime/Graphics/Texture.h"
#include "stand-ins/uikit/gl/GLFunctions.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Misc/AssetBundle.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Scripting/CommonScriptingClasses.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/text/Font.h"
#include "Runtime/Misc/AssetBundleUtility.h"
#include "Runtime/Misc/Player.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Misc/PreloadLevelOperation.h"
#include "Runtime/Misc/PreloadManager.h"
#include "tests/Acceptance/HookSlots.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Acceptance/StartupFixtures.h"
#include "tools/webstream/FakeDownload.h"
#include "tests/Support/TestFolders.h"

namespace
{
using Lines = std::vector<std::string>;

std::string Dump(const Lines& lines, size_t from = 0)
{
    std::string text;
    for (size_t i = from; i < lines.size(); ++i)
        text += lines[i] + "\n";
    return text;
}

const std::string& FixtureFolder()
{
    // Written by the suite's set-up into the suite's folder.
    static const std::string folder = testfolders::SuitePath("fixtures");
    return folder;
}

std::string Fixture(const char* name)
{
    return (std::filesystem::path(FixtureFolder()) / name).string();
}

// The GPU check the player's start-up installed, wrapped once the engine graphics are up (the check
// follows them): every question is counted and answered by the installed check.
std::string (*s_InstalledGPUCheck)() = nullptr;
int s_GPUChecks = 0;
std::string s_GPUAnswer = "never asked";
std::string CountedGPUCheck()
{
    ++s_GPUChecks;
    s_GPUAnswer = s_InstalledGPUCheck();
    return s_GPUAnswer;
}
void WrapGPUCheck()
{
    if (s_InstalledGPUCheck != nullptr || gPlayerEngineHooks.checkGPUSupported == nullptr)
        return;
    s_InstalledGPUCheck = gPlayerEngineHooks.checkGPUSupported;
    gPlayerEngineHooks.checkGPUSupported = &CountedGPUCheck;
}

class PlayerStartup : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        GlobalCallbacks::Get().initializedEngineGraphics.Register(&WrapGPUCheck);
        const std::string command = std::string(KESTO_MAKE_STARTUP_FIXTURES) + " " + FixtureFolder();
        s_FixturesWritten = std::system(command.c_str()) == 0;
        s_Launched = s_FixturesWritten && accept::LaunchPlayer(accept::DeviceOptions(), false);
    }
    void SetUp() override { ASSERT_TRUE(s_Launched) << "the fixtures were not written or the player did not start"; }

    static inline bool s_FixturesWritten = false;
    static inline bool s_Launched = false;
};

TEST_F(PlayerStartup, LaunchesAndWritesItsFixtures)
{
    EXPECT_TRUE(s_FixturesWritten);
    EXPECT_TRUE(std::filesystem::exists(Fixture(accept::kBundleSameScripts)));
}

TEST_F(PlayerStartup, AsksTheGPUCheckOnceAndGoesOnWithItsEmptyAnswer)
{
    EXPECT_EQ(&GraphicsCaps::CheckGPUSupported, s_InstalledGPUCheck);
    EXPECT_EQ(1, s_GPUChecks);
    EXPECT_EQ("", s_GPUAnswer);
}

TEST_F(PlayerStartup, EveryHookSlotWithAProviderIsInstalled)
{
    for (const accept::HookSlot& slot : accept::HookSlots())
    {
        SCOPED_TRACE(slot.name);
        EXPECT_TRUE(slot.installed());
    }
}

// The player runs on OpenGL ES 3.0: the back end reads the driver's limits, and "!!GLES3" program
// texts become GLSL programs that the program binary cache keeps.
TEST_F(PlayerStartup, TheOpenGLES3DeviceReadsItsLimitsAndMakesGLSLPrograms)
{
    const GraphicsCaps::GLES& gles = gGraphicsCaps.gles;
    ASSERT_TRUE(gles.isES3);
    EXPECT_NE("<unknown>", gGraphicsCaps.rendererString) << "the context is current while the device is made";
    EXPECT_TRUE(gles.hasUniformBuffers);
    GLint varyings = 0;
    gGL.GetIntegerv(GL_MAX_VARYING_VECTORS, &varyings);
    EXPECT_GT(varyings, 0);
    EXPECT_EQ(varyings, gles.maxVaryings);

    const std::string text = "!!GLES3"
                             "#ifdef VERTEX\n#version 300 es\nin vec4 _glesVertex;\n"
                             "void main() { gl_Position = _glesVertex; }\n#endif\n"
                             "#ifdef FRAGMENT\n#version 300 es\nout lowp vec4 _glesFragColor;\n"
                             "void main() { _glesFragColor = vec4(1.0); }\n#endif\n";
    CreateGpuProgramOutput output;
    std::unique_ptr<GpuProgram> program(CreateGpuProgram(text, output));
    ASSERT_NE(nullptr, program);
    EXPECT_TRUE(program->IsSupported());
    const auto* glsl = dynamic_cast<const GlslGpuProgramGLES*>(program.get());
    ASSERT_NE(nullptr, glsl);
    if (gles.hasBinaryShaders)
    {
        ASSERT_NE(nullptr, g_ShaderCachePathGLES);
        EXPECT_TRUE(IsFileCreated(std::string(g_ShaderCachePathGLES) +
                                  GetShaderCacheFileNameGLES(glsl->GetVertexSource(), glsl->GetSourceCode())));
    }
}

// The player's graphics start-up loads the built-in error shader, parsed for the player's device,
// and the settings' name registry finds "Diffuse" for the default diffuse material.
TEST_F(PlayerStartup, TheErrorShaderAndTheDiffuseShaderAreThere)
{
    Shader* error = Shader::GetDefault();
    ASSERT_NE(nullptr, error);
    ASSERT_NE(nullptr, error->GetShaderLabShader()) << "its text parses on the player's device";
    EXPECT_EQ(error->GetShaderLabShader(), Shader::GetDefaultParsedShader());
    EXPECT_STREQ("Hidden/InternalErrorShader", error->GetName());

    ScriptMapper* registry = GetScriptMapperPtr();
    ASSERT_NE(nullptr, registry);
    Shader* diffuse = registry->FindShader("Diffuse");
    ASSERT_NE(nullptr, diffuse);
    EXPECT_TRUE(diffuse->IsSupported()) << "programs for the OpenGL ES 3.0 device";
    EXPECT_EQ(diffuse, registry->FindShader(" Diffuse")) << "by its legacy name too";
    Material* material = Material::GetDefaultDiffuseMaterial();
    ASSERT_NE(nullptr, material);
    EXPECT_EQ(diffuse, material->GetShader());
    EXPECT_EQ(2000, material->GetActualRenderQueue());
}

// The settings' name registry finds the toolkit's atlas shader and the clipped variants its draw
// calls switch to, each with programs for the player's device.
TEST_F(PlayerStartup, TheToolkitsAtlasShadersAreThere)
{
    ScriptMapper* registry = GetScriptMapperPtr();
    ASSERT_NE(nullptr, registry);
    for (const char* name :
         {"Unlit/Transparent Colored", "Unlit/Transparent Colored (AlphaClip)", "Unlit/Transparent Colored (SoftClip)"})
    {
        Shader* shader = registry->FindShader(name);
        ASSERT_NE(nullptr, shader) << name;
        EXPECT_TRUE(shader->IsSupported()) << name;
    }
}

// The player's built-in font "Arial.ttf" draws from its own glyph texture (its material's main
// texture), its script handle is a KestoEngine.Font whose calls reach the glyph cache, and the
// engine finds the script side's rebuild notification by name.
TEST_F(PlayerStartup, TheBuiltInFontServesScriptsFromItsOwnTexture)
{
    auto* font = GetBuiltinResourceManager().GetResource<Font>("Arial.ttf");
    ASSERT_NE(nullptr, font);
    Material* material = font->GetMaterial();
    ASSERT_NE(nullptr, material);
    EXPECT_EQ(static_cast<Texture*>(font->GetTexture()), material->GetTexture(Fennic::FastPropertyName("_MainTex")));
    EXPECT_FALSE(GetCommonScriptingClasses().fontInvokeTextureRebuilt.IsNull());

    auto* handle = static_cast<KestoEngine::Font*>(Scripting::ScriptingWrapperFor(font));
    ASSERT_NE(nullptr, handle);
    EXPECT_TRUE(brask_class_is_subclass_of(handle->GetClass(), KestoEngine::Font::StaticClass(), false));
    EXPECT_TRUE(handle->get_dynamic());
    // The embedded face's family first, then the names the asset gives.
    std::vector<std::string> names;
    for (uintptr_t i = 0; i < handle->get_fontNames()->Length(); ++i)
        names.push_back((*handle->get_fontNames())[i]->ToUTF8());
    EXPECT_EQ((std::vector<std::string>{"Liberation Sans", "Arial"}), names);
    KestoEngine::CharacterInfo info{};
    EXPECT_FALSE(handle->GetCharacterInfo(u'Q', &info, 16, KestoEngine::FontStyle::Normal));
    handle->RequestCharactersInTexture(brask::String::New("Quiz"), 16, KestoEngine::FontStyle::Normal);
    ASSERT_TRUE(handle->GetCharacterInfo(u'Q', &info, 16, KestoEngine::FontStyle::Normal));
    EXPECT_EQ(u'Q', info.index);
    EXPECT_GT(info.width, 0.0f);
    EXPECT_GT(info.uv.width(), 0.0f);
}

// The player's device hands the shell's context between threads: released, the main thread has
// none; a worker that acquires it draws with it; the main thread takes it back.
TEST_F(PlayerStartup, TheDeviceHandsTheShellContextBetweenThreads)
{
    ASSERT_TRUE(IsGfxDevice());
    GfxDevice& device = GetGfxDevice();
    const EGLContext main = eglGetCurrentContext();
    ASSERT_NE(EGL_NO_CONTEXT, main);
    device.ReleaseThreadOwnership();
    EXPECT_EQ(EGL_NO_CONTEXT, eglGetCurrentContext());
    EGLContext workerContext = EGL_NO_CONTEXT;
    GLenum workerError = GL_INVALID_OPERATION;
    std::thread worker([&] {
        device.AcquireThreadOwnership();
        workerContext = eglGetCurrentContext();
        gGL.Finish();
        workerError = gGL.GetError();
        device.ReleaseThreadOwnership();
    });
    worker.join();
    device.AcquireThreadOwnership();
    EXPECT_EQ(main, workerContext);
    EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), workerError);
    EXPECT_EQ(main, eglGetCurrentContext());
}

// The running scripts are those the play data's script manager lists: "PlayProbe", properties hash 0.
TEST_F(PlayerStartup, BundleBuiltAgainstOtherScriptPropertiesIsRefused)
{
    // The player's own download comes back afterwards, for the hook-slot table.
    struct RestoreDownload
    {
        WWW::PlatformCreateFunction create = WWW::GetPlatformCreateFunction();
        ~RestoreDownload() { WWW::SetPlatformCreateFunction(create); }
    } restore;
    InstallFakeDownloads();
    const struct
    {
        const char* file;
        bool loads;
    } cases[] = {{accept::kBundleSameScripts, true}, {accept::kBundleOtherScripts, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file);
        std::ifstream in(Fixture(c.file), std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        ASSERT_FALSE(bytes.empty());
        const std::string url = std::string("http://example.invalid/") + c.file;
        const int from = static_cast<int>(accept::JournalLines().size());
        WWW* www = WWW::Create(url.c_str(), nullptr, 0, {}, false, false, 0, 0);
        ASSERT_NE(nullptr, www);
        LastFakeDownload()->ReceiveAll(bytes, 4096);
        AssetBundle* bundle = ExtractAssetBundle(*www);
        const Lines lines = accept::JournalLines();
        const std::string refusal = "The asset bundle '" + url +
                                    "' could not be loaded because it references scripts that are not compatible with "
                                    "the currently loaded ones. Rebuild the AssetBundle to fix this error.";
        if (c.loads)
        {
            EXPECT_NE(nullptr, bundle) << Dump(lines, from);
            if (bundle != nullptr)
                UnloadAssetBundle(*bundle, true);
        }
        else
        {
            EXPECT_EQ(nullptr, bundle);
            EXPECT_GE(accept::FindLine(lines,
                                       "AssetBundle loading failed because the PlayProbe script serialization hash "
                                       "does not match. Supported: 00000000, loading: 5eed0a0a",
                                       from, true),
                      0)
                << Dump(lines, from);
            EXPECT_GE(accept::FindLine(lines, refusal, from, true), 0) << Dump(lines, from);
        }
        www->Release();
    }
}
TEST_F(PlayerStartup, BehavioursWakeInTheirScriptsExecutionOrder)
{
    const struct
    {
        const char* scene;
        const char* first;
        const char* second;
    } cases[] = {
        {accept::kWakeSceneAB, "WakeRecorderB: Awake", "WakeRecorderA: Awake"}, // A 100, B -100
        {accept::kWakeSceneBA, "WakeRecorderA: Awake", "WakeRecorderB: Awake"}, // A -100, B 100
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.scene);
        const int from = static_cast<int>(accept::JournalLines().size());
        accept::LoadScene(Fixture(c.scene));
        const Lines lines = accept::JournalLines();
        const int first = accept::FindLine(lines, c.first, from);
        const int second = accept::FindLine(lines, c.second, from);
        ASSERT_GE(first, 0) << Dump(lines, from);
        ASSERT_GE(second, 0) << Dump(lines, from);
        EXPECT_LT(first, second) << Dump(lines, from);
    }
}

} // namespace
