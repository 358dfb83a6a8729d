#pragma once
// The world of the toolkit tests: game objects and script components, the engine's rendering
// handles (shaders, materials, meshes, renderers, cameras), the screen through the screen
// manager's view information, a virtual real-time clock, end-of-frame destruction, and a one-quad
// test widget that counts its fills.
#include <string>
#include <vector>

#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/BaseClasses/PlaceholderClasses.h"
#include "Runtime/BaseClasses/PlaceholderClasses.h"
#include "Runtime/GameCode/PlaceholderClasses.h"
#include "Runtime/Filters/Renderer.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "scripting-api/rendering/Graphics.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/QuadWidget.h"
#include "tests/scripting-api/gameobjects/ScriptApiTestSupport.h"
#include "zunda/UIDrawCall.h"
#include "zunda/UIPanel.h"
#include "zunda/UIWidget.h"

namespace zundatest
{
class ZundaWorld : public ScriptApiTest
{
public:
    // NewMaterial with the default shader, for helpers outside the fixture.
    static KestoEngine::Material* NewMaterialForTests(const char* name) { return NewMaterial(name); }

protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // A loaded engine shader of that name (Shader.Find finds it).
    static void AddShader(const char* name);
    // A material named `name` drawn with the shader `shaderName` (made when missing).
    static KestoEngine::Material* NewMaterial(const char* name, const char* shaderName = "Unlit/Transparent Colored");
    // A game object under `parent` (none: a root) with a transform.
    static KestoEngine::GameObject* NewObject(const char* name, KestoEngine::GameObject* parent = nullptr);
    // A one-quad widget on a new child of `parent`, with material and depth, already registered
    // with its panel.
    static QuadWidget* NewWidget(KestoEngine::GameObject* parent, KestoEngine::Material* material, int32_t depth,
                                 const char* name = "widget");
    // The delayed calls after a frame's updates: objects destroyed during it go.
    static void EndOfFrame();
    // Advances the real-time clock.
    static void AdvanceRealTime(double seconds);
    // The draw-call objects alive and active, by name; with `parked`, the deactivated ones a panel
    // keeps for its materials that have nothing to draw too.
    static std::vector<std::string> DrawCallObjectNames(bool parked = false);
    // The engine mesh the draw call shows.
    static Mesh* ShownMesh(zunda::UIDrawCall* dc);
    // Draws the mesh's shared buffer on a recording device and returns how many index lists
    // reached it: 1 when the triangles were given since the last draw, else 0.
    static int IndexUploadsWhenDrawn(Mesh* mesh);

    std::unique_ptr<LogCapture> log;
};
} // namespace zundatest
