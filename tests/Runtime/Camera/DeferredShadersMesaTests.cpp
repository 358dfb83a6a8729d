// The deferred path's built-in shaders as the resource builder writes them, compiled on the
// OpenGL ES device on Mesa: every pass of every light-kind variant applies without a shader
// error, and the light shader keeps its pass layout (pass 0, HDR pass 1).
#include "tests/Runtime/Camera/CameraMesaWorld.h"

#include <string>
#include <vector>

#include "External/fennic/Library/intshader.h"
#include "External/fennic/Library/subshader.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "tests/Support/LogCapture.h"
#include "tools/builders/DeferredShaders.h"

namespace
{
// Runs on a real OpenGL ES driver, because the recording device would not show shader compile
// errors.
class DeferredShadersOnMesa : public CameraMesaWorld
{
};

TEST_F(DeferredShadersOnMesa, EveryPassCompilesForEveryLightKind)
{
    // A shader text with the name it must declare and its number of passes.
    struct Case
    {
        const char* name;
        std::string text;
        int passes;
    };
    const Case cases[] = {
        {"Hidden/Internal-PrePassLighting", deferredshaders::LightingShaderText(), 2},
        {"Hidden/Internal-PrePassCollectShadows", deferredshaders::CollectShadowsShaderText(), 1},
        {"Hidden/Internal-CombineDepthNormals", deferredshaders::CombineDepthNormalsShaderText(), 1},
        {"Hidden/Camera-DepthTexture", deferredshaders::DepthTextureShaderText(), 1},
        {"Hidden/Camera-DepthNormalTexture", deferredshaders::DepthNormalTextureShaderText(), 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Shader* shader = static_cast<Shader*>(Object::Produce(ClassID(Shader)));
        shader->Reset();
        // Starts before SetScript, so messages from parsing the text are caught along with those
        // from applying the passes.
        LogCapture log;
        shader->SetScript(c.text);
        // Stops the test on a null result, which the pass count below would dereference.
        ASSERT_NE(nullptr, shader->GetShaderLabShader());
        EXPECT_STREQ(c.name, shader->GetName());
        EXPECT_TRUE(shader->IsSupported());
        // Counts the passes of the subshader chosen on this device. The lighting shader must have
        // 2, since the loop picks between pass 0 and pass 1 by number.
        EXPECT_EQ(c.passes, shader->GetShaderLabShader()->GetActiveSubShader().GetValidPassCount());
        Material* material = Material::CreateMaterial(*shader, 0);
        for (const char* kind : {"POINT", "SPOT", "DIRECTIONAL"})
        {
            // Clears the previous kind first, so exactly one light keyword is on per variant.
            g_ShaderKeywords.Reset();
            g_ShaderKeywords.Enable(keywords::Create(kind));
            // The return value is not used: a variant that fails shows up as a line in the
            // captured log.
            for (int pass = 0; pass < c.passes; ++pass)
                material->SetPass(pass);
        }
        // Each captured line becomes a failure of its own, so one run reports all of them.
        for (const std::string& line : LogCapture::Lines())
            ADD_FAILURE() << line;
        // The material goes first because it was created from the shader.
        DestroySingleObject(material);
        DestroySingleObject(shader);
    }
    g_ShaderKeywords.Reset();
}
} // namespace
