/*
 * Provides the world that the image and text tests run in, with default UI shaders, canvases,
 * sized elements and access to what the renderer received. The UI classes keep queues, registries
 * and materials in static state, which is reset before and after each test so that none sees
 * another's leftovers. Elements are built through the script API, while vertices are read from the
 * engine's renderer behind the script wrapper. Script objects are collected after each test and
 * once more at the end of the run.
 */
#include "tests/scripting-api/ui/graphics/UIGraphicsWorld.h"

#include <cstring>
#include <string>

#include "Runtime/UI/Canvas.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/ui/graphics/CanvasUpdateRegistry.h"
#include "scripting-api/ui/graphics/FontUpdateTracker.h"
#include "scripting-api/ui/graphics/LayoutRebuilder.h"
#include "scripting-api/ui/graphics/StencilMaterial.h"
#include "scripting-api/ui/graphics/Text.h"
#include "tests/Support/RegisteredShaders.h"
#include "tests/scripting-api/ScriptTestSupport.h"
#include "tests/scripting-api/ui/graphics/GraphicProbes.h"

namespace uigraphics
{
namespace K = KestoEngine;

namespace
{
// What the last test's frames still held is finalized once they are gone.
const ::testing::Environment* const kCollect = ::testing::AddGlobalTestEnvironment(new CollectScriptObjectsAtTheEnd());

// A shader of the name with a main texture, a tint and the stencil properties masks set.
void RegisterUIShader(const char* name)
{
    ScriptMapper& registry = TestShaderRegistry();
    // SetUp runs for each test but the registry outlives them, so a shader registered earlier is
    // kept and not added twice.
    if (registry.FindShader(name) != nullptr)
        return;
    auto* shader = static_cast<Shader*>(Object::Produce(ClassID(Shader)));
    shader->Reset();
    // The stencil properties matter: StencilMaterial::Add refuses a material whose shader lacks
    // them, and masked graphics would get no copy.
    shader->SetScript(std::string("Shader \"") + name +
                      "\" { Properties { _MainTex (\"Base\", 2D) = \"white\" {} _Color (\"Tint\", Color) = (1, 1, 1, 1)"
                      " _StencilComp (\"Stencil Comparison\", Float) = 8 _Stencil (\"Stencil ID\", Float) = 0 }"
                      " SubShader { Pass { Tags { \"LightMode\"=\"ShadowCaster\" } } } }");
    registry.AddShader(shader, name);
}

void ResetGraphicsState()
{
    K::UI::CanvasUpdateRegistry::ResetForTests();
    K::UI::GraphicRegistry::ResetForTests();
    K::UI::StencilMaterial::ResetForTests();
    K::UI::FontUpdateTracker::ResetForTests();
    K::UI::LayoutRebuilder::ResetForTests();
    K::UI::Graphic::ResetSharedStateForTests();
    K::UI::Text::ResetDefaultMaterialForTests();
    K::Canvas::ResetWillRenderCanvasesForTests();
    UI::ResetDefaultUIMaterialsForTests();
}
} // namespace

void UIGraphicsWorld::SetUpTestSuite()
{
    // Before the script manager starts, so it lists the probes with the game's classes.
    RegisterGraphicProbes();
    UIEventWorld::SetUpTestSuite();
}

void UIGraphicsWorld::SetUp()
{
    UIEventWorld::SetUp();
    // Comes after the base setup, so marks and registrations made while the world starts are
    // cleared as well.
    ResetGraphicsState();
    // The default canvas materials are made from these shaders on first use.
    RegisterUIShader("UI/Default");
    RegisterUIShader("UI/Default Font");
}

void UIGraphicsWorld::TearDown()
{
    UIEventWorld::TearDown();
    // The order matters: the world's objects go first, then the static state that may still refer
    // to them, and only then the collection, which could not free objects that are still
    // referenced.
    ResetGraphicsState();
    // The native layouts of the texts' generators go when their script objects are finalized.
    brask_gc_collect(brask_gc_max_generation());
    brask_gc_invoke_finalizers();
}

K::Canvas* UIGraphicsWorld::NewCanvas(const char* name, K::GameObject* parent)
{
    // Canvases get a fixed 400 x 300 rectangle before the Canvas component is added to the same
    // object.
    K::RectTransform* rect = NewElement(name, parent, 400, 300);
    return rect->get_gameObject()->AddComponent<K::Canvas>();
}

K::RectTransform* UIGraphicsWorld::NewElement(const char* name, K::GameObject* parent, float width, float height)
{
    K::GameObject* go = NewObject(name, parent);
    auto* rect = static_cast<K::RectTransform*>(go->AddComponent(K::TypeOf<K::RectTransform>()));
    // With both anchors on one point the size delta is the size itself, whatever the parent
    // measures. Pivot and position then centre the element on the parent's middle, so 100 x 40
    // spans -50 to 50 and -20 to 20 in its own space.
    rect->set_anchorMin(K::Vector2(0.5f, 0.5f));
    rect->set_anchorMax(K::Vector2(0.5f, 0.5f));
    rect->set_pivot(K::Vector2(0.5f, 0.5f));
    rect->set_sizeDelta(K::Vector2(width, height));
    rect->set_anchoredPosition(K::Vector2(0, 0));
    return rect;
}

::CanvasRenderer* UIGraphicsWorld::EngineRenderer(K::UI::Graphic* g)
{
    return static_cast<::CanvasRenderer*>(Scripting::GetCachedPtrFromScriptingWrapper(g->get_canvasRenderer()));
}

std::vector<K::UIVertex> UIGraphicsWorld::UploadedVertices(K::UI::Graphic* g)
{
    ::CanvasRenderer* r = EngineRenderer(g);
    std::vector<K::UIVertex> out(static_cast<size_t>(r->GetVertexCount()));
    // The bytes are copied as they are, so the script vertex must have the same layout as the
    // engine's. With no vertices the copy is skipped, as there may be no data to point to.
    if (!out.empty())
        std::memcpy(out.data(), r->GetVertexData(), out.size() * sizeof(K::UIVertex));
    return out;
}

int UIGraphicsWorld::GraphicQueueCount()
{
    // Counts the graphic queue only. Layout marks are kept elsewhere, in LayoutRebuilder.
    return K::UI::CanvasUpdateRegistry::get_instance()->m_GraphicRebuildQueue->get_Count();
}
} // namespace uigraphics
