/*
 * Checks that the script classes for canvases, canvas groups and canvas renderers, and the rect
 * transform utility, agree with the engine objects behind them. A typical test builds an engine
 * component on a new game object, takes its script handle, changes one side and reads the other.
 * Static state outlives a single test, so the listener log and the will-render listeners are
 * cleared before each one. The test that requests the default UI material resets it itself before
 * it ends.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasManager.h"
#include "scripting-api/canvas/Canvas.h"
#include "scripting-api/rendering/Camera.h"
#include "scripting-api/rendering/Graphics.h"
#include "scripting-api/rendering/Material.h"
#include "tests/Support/RegisteredShaders.h"
#include "scripting-api/canvas/RectTransform.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TestGameObjects.h"
#include "tests/scripting-api/canvas/CanvasScriptTest.h"

namespace
{
// Ids in the order in which the listeners ran. It sits at namespace scope because Run is reached
// through a delegate and has no other way to report back to the test.
std::vector<int> g_Order;
}

namespace CanvasApiTest
{
// A script object whose only method logs its id, so that a delegate bound to an instance shows
// both that it was called and when.
class Listener : public brask::Object
{
    BRASK_CLASS(Listener, brask::Object)
public:
    int32_t m_Id;
    void Run() { g_Order.push_back(m_Id); }
};
// The method name given here is the one the last test looks up to build its delegates, so the two
// strings must stay equal.
void Listener::Register(brask::ClassBuilder<Listener>& c)
{
    c.Name("CanvasApiTest", "Listener").Field("m_Id", &Listener::m_Id).Method("Run", &Listener::Run);
}
} // namespace CanvasApiTest

namespace
{
using KestoEngine::UIVertex;
using VertexList = System::Collections::Generic::List<UIVertex>;

class CanvasApi : public CanvasScriptTest
{
protected:
    // CanvasScriptTest has no SetUp of its own, so calling that of ScriptApiTest directly skips
    // nothing. Without the reset, listeners added by an earlier test would still be called by
    // ForceUpdateCanvases.
    void SetUp() override
    {
        ScriptApiTest::SetUp();
        KestoEngine::Canvas::ResetWillRenderCanvasesForTests();
        g_Order.clear();
    }

    // A game object with a component of the class, under `parent` when given.
    template <class T> static T* NewWith(GameObject* parent = nullptr)
    {
        GameObject* go = NewGameObjectWithTransform(nullptr, false, parent);
        // The cast is unchecked: it holds because the object is produced from the class id of T
        // itself.
        auto* c = static_cast<T*>(Object::Produce(T::kClassID));
        // The component is attached before Activate, so it is already present when the object
        // becomes active.
        go->AddComponentInternal(c);
        go->Activate();
        return c;
    }
    template <class H> static H* Handle(Object* o) { return HandleOf<H>(o); }
};

// Scale factor, pixels per unit and render mode belong to the root canvas, and a nested canvas
// passes reads and writes of them on. The sorting order stays with the nested canvas.
TEST_F(CanvasApi, NestedCanvasReadsAndWritesTheRootsValues)
{
    ::Canvas* root = NewWith<::Canvas>();
    ::Canvas* nested = NewWith<::Canvas>(&root->GetGameObject());
    nested->SetSortingOrder(5);
    auto* script = Handle<KestoEngine::Canvas>(nested);
    // Written through the nested handle, then read from the engine's root: the value must not stop
    // at the nested canvas.
    script->set_scaleFactor(2);
    EXPECT_EQ(2.0f, root->GetScaleFactor());
    EXPECT_EQ(2.0f, script->get_scaleFactor());
    script->set_referencePixelsPerUnit(50);
    EXPECT_EQ(50.0f, Handle<KestoEngine::Canvas>(root)->get_referencePixelsPerUnit());
    EXPECT_FALSE(script->get_isRootCanvas());
    EXPECT_TRUE(Handle<KestoEngine::Canvas>(root)->get_isRootCanvas());
    EXPECT_EQ(5, script->get_sortingOrder()) << "its own";
    root->SetRenderMode(::Canvas::kWorldSpace);
    EXPECT_EQ(KestoEngine::RenderMode::WorldSpace, script->get_renderMode());
}

// Zero and negative values are raised to 0.0001 by both setters, while 0.5 passes through
// unchanged.
TEST_F(CanvasApi, ScaleLimitsAndCameraModeWithoutCamera)
{
    struct Case
    {
        float set, expected;
    };
    for (const Case& c : {Case{0, 0.0001f}, Case{-3, 0.0001f}, Case{0.5f, 0.5f}})
    {
        // Each case gets a new canvas, so a value kept from the case before cannot satisfy the
        // check.
        auto* canvas = Handle<KestoEngine::Canvas>(NewWith<::Canvas>());
        canvas->set_scaleFactor(c.set);
        EXPECT_FLOAT_EQ(c.expected, canvas->get_scaleFactor()) << c.set;
        canvas->set_referencePixelsPerUnit(c.set);
        EXPECT_FLOAT_EQ(c.expected, canvas->get_referencePixelsPerUnit()) << c.set;
    }
    ::Canvas* canvas = NewWith<::Canvas>();
    // Camera mode with no camera set reads back as overlay, though the engine canvas was given the
    // camera mode.
    canvas->SetRenderMode(::Canvas::kScreenSpaceCamera);
    EXPECT_EQ(KestoEngine::RenderMode::ScreenSpaceOverlay, Handle<KestoEngine::Canvas>(canvas)->get_renderMode());
}

TEST_F(CanvasApi, GroupAndRendererDefaults)
{
    ::CanvasGroup* group = NewWith<::CanvasGroup>();
    auto* g = Handle<KestoEngine::CanvasGroup>(group);
    EXPECT_TRUE(g->IsRaycastLocationValid(KestoEngine::Vector2(1, 2), nullptr));
    // Clearing this flag is what turns the answer to false; the location is a different one, but
    // the group has no rectangle here to test it against.
    group->SetBlocksRaycasts(false);
    EXPECT_FALSE(g->IsRaycastLocationValid(KestoEngine::Vector2(-5, 9), nullptr));
    auto* r = Handle<KestoEngine::CanvasRenderer>(NewWith<::CanvasRenderer>());
    // The renderer is under no canvas, and its depth then reads -1.
    EXPECT_EQ(-1, r->get_absoluteDepth());
    r->SetColor(KestoEngine::Color{0.5f, 0.25f, 1, 1});
    EXPECT_EQ(0.25f, r->GetColor().g);
    // Clear also puts the colour back, so green goes from 0.25 to 1.
    r->Clear();
    EXPECT_EQ(1.0f, r->GetColor().g);
    const UIVertex v = UIVertex::simpleVert();
    // Position at the origin, normal along negative z, tangent along x with w = -1, all compared
    // in one go.
    EXPECT_EQ((std::vector<float>{0, 0, 0, 0, 0, -1, 1, 0, 0, -1}),
              (std::vector<float>{v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y, v.normal.z,
                                  v.tangent.x, v.tangent.y, v.tangent.z, v.tangent.w}));
    EXPECT_EQ(255, v.color.a);
}

// At most 65535 vertices are accepted. One more and nothing is uploaded, a warning is logged and
// the caller's list is emptied.
TEST_F(CanvasApi, VertexUploadsAboveTheLimitAreRefused)
{
    const std::string warning = "Number of vertices set exceeds 65535, rendering of this element will be skipped";
    struct Case
    {
        int count;
        int uploaded;
    };
    for (const Case& c : {Case{65535, 65535}, Case{65536, 0}})
    {
        SCOPED_TRACE(c.count);
        ::CanvasRenderer* engine = NewWith<::CanvasRenderer>();
        auto* r = Handle<KestoEngine::CanvasRenderer>(engine);
        VertexList* list = VertexList::New();
        UIVertex v = UIVertex::simpleVert();
        for (int i = 0; i < c.count; ++i)
        {
            // The index is stored as x, so the last vertex can be recognised after the upload.
            // Floats hold whole numbers of this size exactly, which allows an exact comparison.
            v.position.x = static_cast<float>(i);
            list->Add(v);
        }
        LogCapture log;
        r->SetVertices(list);
        EXPECT_EQ(c.uploaded, engine->GetVertexCount());
        EXPECT_EQ(c.uploaded == 0 ? 1 : 0, LogCapture::Count(warning));
        EXPECT_EQ(c.uploaded, list->get_Count()) << "a refused list is emptied";
        if (c.uploaded > 0)
        {
            float last;
            // Vertices lie 60 apart in the engine's copy and x comes first in each, so for 65535
            // vertices the last x is at 60 * 65534 = 3932040. A change of the vertex layout must
            // change this stride too.
            std::memcpy(&last, engine->GetVertexData() + 60 * (c.uploaded - 1), sizeof last);
            EXPECT_EQ(static_cast<float>(c.uploaded - 1), last);
        }
    }
    ::CanvasRenderer* engine = NewWith<::CanvasRenderer>();
    auto* r = Handle<KestoEngine::CanvasRenderer>(engine);
    auto* array = brask::Array<UIVertex>::New(3);
    r->SetVertices(array, 10);
    EXPECT_EQ(3, engine->GetVertexCount()) << "a size past the array uploads the array";
    // A new capture, so the count of 1 below does not include the warning from the loop.
    LogCapture log;
    // The limit applies to the size passed in, before it is cut to the array's length. In the
    // other order the three vertices would be uploaded without a warning.
    r->SetVertices(array, 65536);
    EXPECT_EQ(0, engine->GetVertexCount());
    EXPECT_EQ(1, LogCapture::Count(warning));
    r->SetVertices(array, -4);
    EXPECT_EQ(0, engine->GetVertexCount()) << "a negative size uploads nothing";
    // The cast gives the null a type and so selects the list overload.
    r->SetVertices(static_cast<VertexList*>(nullptr));
    EXPECT_EQ(0, engine->GetVertexCount());
}

TEST_F(CanvasApi, WorldCameraRenderOrderAndDefaultMaterialsReachTheEngine)
{
    // Registers the graphics script classes once per process, through the initialiser of a static.
    // The handles for cameras and materials below need them.
    static const bool rendering = (KestoEngine::RegisterGraphicsScriptingClasses(), true);
    (void)rendering;
    ::Canvas* root = NewWith<::Canvas>();
    ::Canvas* nested = NewWith<::Canvas>(&root->GetGameObject());
    auto* script = Handle<KestoEngine::Canvas>(nested);
    EXPECT_EQ(nullptr, script->get_worldCamera());
    ::Camera* camera = NewWith<::Camera>();
    root->SetCamera(camera);
    // The nested canvas explicitly has no camera, so the one read through its handle can only come
    // from the root.
    nested->SetCamera(nullptr);
    EXPECT_EQ(camera, EngineObject(script->get_worldCamera())) << "the root's camera";
    // Taken once both canvases exist. A listed canvas has an order below this count, and the count
    // itself is the answer for a canvas that is not in the list.
    const int listed = static_cast<int>(UI::GetCanvasManager().GetCanvases().size());
    EXPECT_EQ(UI::GetCanvasManager().GetRenderOrder(root), Handle<KestoEngine::Canvas>(root)->get_renderOrder());
    EXPECT_LT(Handle<KestoEngine::Canvas>(root)->get_renderOrder(), listed);
    EXPECT_EQ(listed, script->get_renderOrder()) << "a nested canvas is not listed";

    // The shader has to be registered before the default material is first requested.
    Shader* shader = FindOrMakeRegisteredShader("UI/Default");
    KestoEngine::Material* material = KestoEngine::Canvas::GetDefaultCanvasMaterial();
    ASSERT_NE(nullptr, material);
    EXPECT_EQ(UI::GetDefaultUIMaterial(), EngineObject(material));
    // A second request gives the same script object, not a new wrapper.
    EXPECT_EQ(material, KestoEngine::Canvas::GetDefaultCanvasMaterial());

    ::CanvasRenderer* engine = NewWith<::CanvasRenderer>();
    auto* r = Handle<KestoEngine::CanvasRenderer>(engine);
    r->SetMaterial(material, nullptr);
    EXPECT_EQ(UI::GetDefaultUIMaterial()->GetInstanceID(), engine->GetMaterialID());
    EXPECT_EQ(0, engine->GetTextureID());
    r->SetMaterial(nullptr, nullptr);
    EXPECT_EQ(0, engine->GetMaterialID()) << "null passes none";
    // The default materials are reset before the shader is destroyed, so none of them is left
    // pointing at a dead shader.
    UI::ResetDefaultUIMaterialsForTests();
    DestroySingleObject(shader);
}

TEST_F(CanvasApi, PixelAdjustmentThroughTheUtility)
{
    ::Canvas* canvas = NewWith<::Canvas>();
    auto* canvasRect = static_cast<::RectTransform*>(Object::Produce(ClassID(RectTransform)));
    canvasRect->Reset();
    canvas->GetGameObject().AddComponentInternal(canvasRect); // replaces the plain transform
    canvasRect->SetPivot(Vector2f(0, 0));
    canvas->SetRenderMode(::Canvas::kScreenSpaceOverlay); // a new canvas is in world space
    // With a scale of 2 one pixel is half a unit, so 10.3 becomes 20.6 pixels, rounds to 21 and
    // comes back as 10.5.
    canvas->SetScaleFactor(2);
    auto* script = Handle<KestoEngine::Canvas>(canvas);
    auto* element = Handle<KestoEngine::RectTransform>(canvasRect);
    using Utility = KestoEngine::RectTransformUtility;
    const float snapped = Utility::PixelAdjustPoint(KestoEngine::Vector2(10.3f, 0), element, script).x;
    EXPECT_NEAR(10.5f, snapped, 1e-5f);
    // Without a canvas there is no pixel grid, and the point is returned as it was.
    EXPECT_NEAR(10.3f, Utility::PixelAdjustPoint(KestoEngine::Vector2(10.3f, 0), element, nullptr).x, 1e-6f);
    const KestoEngine::Rect none = Utility::PixelAdjustRect(nullptr, script);
    EXPECT_EQ(0.0f, none.m_Width);
}

TEST_F(CanvasApi, ForceUpdateCallsTheListenersInOrderOfAddition)
{
    KestoEngine::Canvas::ForceUpdateCanvases(); // none: nothing happens
    BraskMethod* run = brask_class_get_method_from_name(CanvasApiTest::Listener::StaticClass(), "Run", 0);
    std::vector<KestoEngine::Canvas::WillRenderCanvases*> added;
    // The ids are neither ascending nor descending, so calling the listeners sorted by id would
    // show up in the log.
    for (int id : {3, 1, 2})
    {
        auto* l = brask::NewObject<CanvasApiTest::Listener>();
        l->m_Id = id;
        // The delegate is bound to this one listener. It is kept in the vector because removal
        // below needs the same delegate again.
        added.push_back(static_cast<KestoEngine::Canvas::WillRenderCanvases*>(
            System::MulticastDelegate::Create(KestoEngine::Canvas::WillRenderCanvases::StaticClass(), l, run)));
        KestoEngine::Canvas::add_willRenderCanvases(added.back());
    }
    KestoEngine::Canvas::ForceUpdateCanvases();
    EXPECT_EQ((std::vector<int>{3, 1, 2}), g_Order);
    KestoEngine::Canvas::remove_willRenderCanvases(added[1]);
    // Empties the log of the first pass; the next pass must show 3 and 2, still in their order.
    g_Order.clear();
    ::Canvas::WillRenderCanvases(); // the engine's hook finds the script method by name
    EXPECT_EQ((std::vector<int>{3, 2}), g_Order);
}
} // namespace
