// A camera's clear on an OpenGL ES device on Mesa (built once per device): a camera covering the
// middle of a 128 × 128 render texture clears exactly its pixels, by the device's own clear and,
// with that capability off, by the quad of the built-in clear shader, in gamma and in linear
// colour space; a clear shader without all eight passes clears nothing. Also the replacement tag id
// a camera culls with, kept between culls.
#include "tests/Runtime/Camera/CameraMesaWorld.h"

#include <string>
#include <vector>

#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/RenderBufferManager.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "tests/Support/ColorSpaceScope.h"
#include "tools/builders/BuiltinShaders.h"

namespace
{
constexpr int kTarget = 128;

// The clear shader text without its last pass.
std::string SevenPassClearShader()
{
    std::string text = builders::BuildClearShaderText();
    const size_t last = text.rfind("    Pass {");
    const size_t end = text.rfind("}\nFallback");
    text.erase(last, end - last);
    return text;
}

class CameraClearMesa : public CameraMesaWorld
{
protected:
    void SetUp() override
    {
        CameraMesaWorld::SetUp();
        if (HasFatalFailure())
            return;
        m_SavedNativeClears = gGraphicsCaps.hasNativeClears;
    }
    void TearDown() override
    {
        gGraphicsCaps.hasNativeClears = m_SavedNativeClears;
        if (m_ClearShader != nullptr)
            DestroySingleObject(m_ClearShader);
        CameraMesaWorld::TearDown();
    }
    // The built-in clear shader the player finds by name.
    void InstallClearShader(const std::string& text)
    {
        Shader::ResetForTests();
        if (m_ClearShader != nullptr)
            DestroySingleObject(m_ClearShader);
        m_ClearShader = static_cast<Shader*>(Object::Produce(ClassID(Shader)));
        m_ClearShader->SetScript(text);
        s_ClearShader = m_ClearShader;
        SetBuiltinShaderSource(
            [](const std::string& name) { return name == "Internal-Clear.shader" ? s_ClearShader : nullptr; });
    }
    // Fills the target with black, renders the camera into it and reads it back.
    std::vector<uint8_t> RenderIntoTarget(Camera& camera, RenderTexture& target)
    {
        m_Device->BeginFrame();
        RenderTexture::SetActive(&target);
        m_Device->SetViewport(0, 0, kTarget, kTarget);
        const float black[4] = {0.0F, 0.0F, 0.0F, 1.0F};
        m_Device->Clear(7, black, 1.0F, 0);
        CullResults results;
        camera.Cull(results);
        camera.Render(results, Camera::kRenderFlagSetRenderTarget);
        RenderTexture::SetActive(&target);
        std::vector<uint8_t> pixels(kTarget * kTarget * 4);
        gGL.ReadPixels(0, 0, kTarget, kTarget, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        m_Device->EndFrame();
        return pixels;
    }

    static inline Shader* s_ClearShader = nullptr;
    Shader* m_ClearShader = nullptr;
    bool m_SavedNativeClears = true;
};
} // namespace

TEST_F(CameraClearMesa, ClearsExactlyTheCamerasPixels)
{
    struct Case
    {
        const char* name;
        bool nativeClears;
        ColorSpace space;
        int grey;
    };
    const Case cases[] = {
        {"native clear", true, kGammaColorSpace, 128},
        {"native clear, linear", true, kLinearColorSpace, 55},
        {"quad", false, kGammaColorSpace, 128},
        {"quad, linear", false, kLinearColorSpace, 55},
    };
    InstallClearShader(builders::BuildClearShaderText());
    ASSERT_TRUE(m_ClearShader->IsSupported());
    RenderTexture* target = NewTexture(kTarget, kTarget);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        gGraphicsCaps.hasNativeClears = c.nativeClears;
        ColorSpaceScope space(c.space);
        Camera* camera = NewCamera(c.name);
        camera->SetClearFlags(Camera::kSolidColor);
        camera->SetBackgroundColor(ColorRGBAf(0.5F, 0.5F, 0.5F, 1.0F));
        camera->SetNormalizedViewportRect(Rectf(0.25F, 0.25F, 0.5F, 0.5F));
        camera->SetTargetTexture(target);
        const std::vector<uint8_t> pixels = RenderIntoTarget(*camera, *target);
        int wrong = 0;
        for (int y = 0; y < kTarget; ++y)
            for (int x = 0; x < kTarget; ++x)
            {
                const bool inside = x >= 32 && x <= 95 && y >= 32 && y <= 95;
                const int red = pixels[(y * kTarget + x) * 4];
                const bool ok = inside ? std::abs(red - c.grey) <= 1 : red == 0;
                if (!ok && wrong++ < 3)
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") reads " << red;
            }
        EXPECT_EQ(0, wrong);
    }
}

TEST_F(CameraClearMesa, AClearShaderWithoutEightPassesClearsNothing)
{
    InstallClearShader(SevenPassClearShader());
    gGraphicsCaps.hasNativeClears = false;
    RenderTexture* target = NewTexture(kTarget, kTarget);
    Camera* camera = NewCamera("seven passes");
    camera->SetClearFlags(Camera::kSolidColor);
    camera->SetBackgroundColor(ColorRGBAf(1.0F, 1.0F, 1.0F, 1.0F));
    camera->SetNormalizedViewportRect(Rectf(0.25F, 0.25F, 0.5F, 0.5F));
    camera->SetTargetTexture(target);
    const std::vector<uint8_t> pixels = RenderIntoTarget(*camera, *target);
    EXPECT_EQ(0, pixels[(64 * kTarget + 64) * 4]);
}

namespace
{
// The replacement tag's id a camera culls with: looked up once per tag, taken anew when the tag
// changes and when the tag table is cleared (ids are handed out again from 0 then, so an id kept
// from before would name another tag).
class CameraReplacementTag : public CameraMesaWorld
{
};

TEST_F(CameraReplacementTag, TheIdFollowsTheTagAndTheTagTable)
{
    struct Step
    {
        const char* name;
        const char* tag;
        bool clearTable;
        bool tagSet;
    };
    const Step steps[] = {
        {"first cull", "RenderType", false, true},
        {"again, the id kept", "RenderType", false, true},
        {"another tag", "Queue", false, true},
        {"the table cleared, the tag kept", "Queue", true, true},
        {"no tag", "", false, false},
    };
    Shader* replacement = static_cast<Shader*>(Object::Produce(ClassID(Shader)));
    Camera* camera = NewCamera("camera");
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        if (step.clearTable)
        {
            // Other tags first, so that the tag's new id differs from the one it had.
            const int before = Fennic::GetShaderTagID(step.tag);
            Fennic::StaticDestroyFennic();
            for (int filler = 0; filler <= before; ++filler)
                Fennic::GetShaderTagID("Filler" + std::to_string(filler));
        }
        if (camera->GetReplacementTag() != step.tag)
            camera->SetReplacementShader(replacement, step.tag);
        CullResults results;
        camera->Cull(results);
        EXPECT_EQ(Fennic::GetShaderTagID(step.tag), results.shaderReplaceData.replacementTagID);
        EXPECT_EQ(step.tagSet, results.shaderReplaceData.replacementTagSet);
        EXPECT_EQ(replacement, results.shaderReplaceData.replacementShader);
    }
    DestroySingleObject(replacement);
}
} // namespace
