// The script handles of cameras, lights, meshes, renderers and particle systems, started as the
// player starts its script runtime: what scripts set reaches the engine components, the engine's
// lists and refusals come back as the values, exceptions and log lines scripts see.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <gc.h>

#include "Runtime/BaseClasses/Tags.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystem.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/IMGUI/DrawGUITexture.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Shaders/Material.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/rendering/Graphics.h"
#include "tests/Support/LogCapture.h"
#include "Runtime/Scripting/BraskLoader.h"
#include "Runtime/Scripting/MonoManager_Brask.h"
#include "tests/Support/EngineMessages.h"
#include "tests/Support/RegisteredShaders.h"
#include "tests/scripting-api/ScriptTestSupport.h"

namespace
{
namespace K = KestoEngine;
using CameraArray = brask::Array<brask::Ref<K::Camera>>;

// The raise that carries no text. The empty message is part of the comparison, so a raise of the
// same type with the text "(null)" does not equal it.
const Raised kNullReference{"System.NullReferenceException", ""};

// Goes from a script handle to the engine object behind it. It returns a reference, so call it
// while the engine object is alive. Tests that destroy an object take what they need from it
// first.
template <class T> T& EngineOf(brask::Object* handle)
{
    return ReadOnlyScriptingObjectOfType<T>(handle).GetReference();
}
// The reverse of EngineOf. The cast is unchecked, so T has to be the script class of the object or
// one of its bases, as K::Renderer is for a MeshRenderer. Tests compare the returned pointers
// directly, which relies on one engine object having one wrapper.
template <class T> T* HandleOf(Object* object)
{
    return static_cast<T*>(Scripting::ScriptingWrapperFor(object));
}

// Shares one started runtime between the tests and gives each test an empty scene. Objects made
// through the helpers are recorded in one list and destroyed in TearDown. Several tests check
// exact camera counts, so an enabled camera left out of that list would break tests that run after
// it.
class ScriptScene : public ::testing::Test
{
protected:
    // As the player's start-up does: the classes with their hooks (the render manager) and message
    // tables, then the script runtime with the scripting interface.
    static void SetUpTestSuite()
    {
        StartEngineClassesWithMessagesOnce();
        // The function-local static starts the backend once per process, even if the suite is set
        // up again, as happens when the test program repeats its tests. The engine classes have to
        // be up before this runs.
        static const bool started = [] {
            InitializeScriptingBackend();
            // Component queries by script type map the engine's script classes to class ids.
            StartEngineScriptManager();
            return true;
        }();
        (void)started;
    }
    void SetUp() override
    {
        ASSERT_NE(nullptr, GetRenderManagerPtr()) << "made by the graphics settings' class start-up";
        // Gives cameras without a target texture the same 320 by 240 screen in each test, before a
        // test body makes one.
        RenderManager::SetWindowRect({0.0F, 0.0F, 320.0F, 240.0F});
    }
    void TearDown() override
    {
        // Newest first, so copies and children made later go before the objects they came from. An
        // entry whose object the test has already destroyed, or that was recorded twice, resolves
        // to null and is passed over.
        for (auto it = objects.rbegin(); it != objects.rend(); ++it)
            if (Object* o = it->Resolve())
                DestroyObjectHighLevel(o);
        objects.clear();
    }

    // An active game object with the named component (and a transform), destroyed after the test.
    GameObject& NewObject(const char* name, const char* component = nullptr)
    {
        // The component names form a list ended by a null pointer. Without a component the list
        // ends right after "Transform", and the final nullptr is not reached.
        GameObject& go = CreateGameObject(name, "Transform", component, nullptr);
        objects.push_back(PPtr<Object>(&go));
        return go;
    }
    // The query result is dereferenced unchecked, so the object must have been made with this
    // component.
    template <class T> T& Component(GameObject& go) { return *go.QueryComponent<T>(); }
    // A camera on its own object, added to the frame order with this depth (and target).
    Camera& NewCamera(const char* name, float depth, RenderTexture* target = nullptr)
    {
        // The object starts inactive so that depth and target are in place before Activate brings
        // the camera into the render manager's lists. Activating first would sort it by its
        // default depth and put it among the on-screen cameras.
        GameObject& go = CreateGameObjectWithHideFlags(name, false, 0, "Camera", nullptr);
        objects.push_back(PPtr<Object>(&go));
        Camera& camera = Component<Camera>(go);
        camera.SetDepth(depth);
        camera.SetTargetTexture(target);
        go.Activate();
        return camera;
    }
    RenderTexture& NewRenderTexture(int width, int height)
    {
        // The order matters: Reset comes first so that it cannot undo the size, and AwakeFromLoad
        // comes last so that it finishes the object with the width and height already set.
        auto* rt = static_cast<RenderTexture*>(Object::Produce(ClassID(RenderTexture)));
        rt->Reset();
        rt->SetWidth(width);
        rt->SetHeight(height);
        rt->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        objects.push_back(PPtr<Object>(rt));
        return *rt;
    }
    // Hands an object made elsewhere to the fixture for destruction and returns it, so the call
    // can wrap the expression that creates it. Script-made meshes and the copies made by mesh and
    // material getters need this, because no helper records them.
    template <class T> T* Made(T* object)
    {
        objects.push_back(PPtr<Object>(object));
        return object;
    }
    // The cameras GetAllCameras writes, by game-object name ("null" for an empty element).
    static std::vector<std::string> Names(CameraArray* cameras)
    {
        std::vector<std::string> names;
        for (uintptr_t i = 0; i < cameras->Length(); ++i)
        {
            // An empty element has to be caught here, since EngineOf needs a handle with an engine
            // object behind it.
            K::Camera* c = cameras->Data()[i].Get();
            names.push_back(c != nullptr ? EngineOf<Camera>(c).GetName() : "null");
        }
        return names;
    }

    // Holds PPtr instead of plain pointers, so that an object destroyed during the test resolves
    // to null in TearDown instead of dangling.
    std::vector<PPtr<Object>> objects;
};

// ---- Cameras ----

TEST_F(ScriptScene, MainIsTheFirstTaggedObjectsEnabledCameraAndNullWhenThatCameraIsDisabled)
{
    // The three cameras share depth 0, so depth cannot decide which one is the main camera. What
    // sets first and second apart is the order in which they are tagged.
    Camera& first = NewCamera("first", 0);
    Camera& second = NewCamera("second", 0);
    NewCamera("untagged", 0);
    first.GetGameObject().SetTag(kMainCameraTag);
    second.GetGameObject().SetTag(kMainCameraTag);
    EXPECT_EQ(HandleOf<K::Camera>(&first), K::Camera::get_main());

    // Searched again on every call: the second tagged object has a camera, but the first one
    // tagged is the one asked.
    first.SetEnabled(false);
    // With the first camera disabled the answer is the second one, without any other call in
    // between to refresh it.
    EXPECT_EQ(HandleOf<K::Camera>(&second), K::Camera::get_main());
    second.SetEnabled(false);
    EXPECT_EQ(nullptr, K::Camera::get_main()) << "other cameras exist, but none tagged and enabled";
    first.SetEnabled(true);
    // The second camera is still disabled here, so this shows that enabling the first one again is
    // noticed. Which of two enabled cameras wins is settled by the check at the top.
    EXPECT_EQ(HandleOf<K::Camera>(&first), K::Camera::get_main());
}

TEST_F(ScriptScene, OneEngineCameraIsAlwaysTheSameScriptObject)
{
    Camera& camera = NewCamera("main", 0);
    camera.GetGameObject().SetTag(kMainCameraTag);
    // The same engine camera is reached by three routes: the main camera, the filled array and a
    // direct wrapper lookup. Scripts compare such references, so the routes must agree on the
    // pointer and not merely on the engine object.
    K::Camera* a = K::Camera::get_main();
    ASSERT_NE(nullptr, a);
    EXPECT_EQ(a, K::Camera::get_main());
    CameraArray* all = CameraArray::New(static_cast<uintptr_t>(K::Camera::get_allCamerasCount()));
    K::Camera::GetAllCameras(all);
    // Element 0 can be no other camera, because this test makes one and earlier tests destroyed
    // theirs.
    EXPECT_EQ(a, all->Data()[0].Get());
    EXPECT_EQ(a, HandleOf<K::Camera>(&camera));
}

TEST_F(ScriptScene, GetAllCamerasListsOnScreenCamerasByDepthThenOffScreenOnesThenNulls)
{
    RenderTexture& target = NewRenderTexture(64, 64);
    // This camera has the lowest depth of all, -5, and is still expected after the on-screen ones.
    // A plain sort by depth would put it first.
    NewCamera("into texture", -5, &target);
    NewCamera("depth 1", 1);
    NewCamera("depth -1", -1);
    Camera& stale = NewCamera("depth 1 too", 1);
    // Disabling takes the camera out of the count, so four cameras are made and three are listed.
    // Its handle then serves as a filler that must not survive in the arrays below.
    stale.SetEnabled(false);
    const int count = K::Camera::get_allCamerasCount();
    ASSERT_EQ(3, count);

    struct Case
    {
        const char* name;
        int length;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"exactly the count", 3, {"depth -1", "depth 1", "into texture"}},
        {"one more: the last is null", 4, {"depth -1", "depth 1", "into texture", "null"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CameraArray* cameras = CameraArray::New(static_cast<uintptr_t>(c.length));
        // Stale entries are overwritten.
        for (int i = 0; i < c.length; ++i)
            cameras->Data()[i] = HandleOf<K::Camera>(&stale);
        // The return value is the number of cameras and not the array's length: it stays 3 for the
        // array of four.
        EXPECT_EQ(count, K::Camera::GetAllCameras(cameras));
        EXPECT_EQ(c.expected, Names(cameras));
    }
}

TEST_F(ScriptScene, GetAllCamerasRefusesANullOrShortArrayAndWritesNothing)
{
    NewCamera("a", 0);
    NewCamera("b", 1);
    // Camera c has the highest depth and would be written last. Its handle is put in element 0,
    // where a partial write would place camera a, so even one element written before the refusal
    // would show.
    K::Camera* kept = HandleOf<K::Camera>(&NewCamera("c", 2));
    CameraArray* shortArray = CameraArray::New(2);
    shortArray->Data()[0] = kept;
    EXPECT_EQ((Raised{"System.ArgumentException",
                      "Passed in array to fill with cameras is to small to hold the number of cameras. Use "
                      "Camera.allCamerasCount to get the needed size."}),
              CatchScriptException([&] { K::Camera::GetAllCameras(shortArray); }));
    EXPECT_EQ(kept, shortArray->Data()[0].Get());
    EXPECT_EQ(nullptr, shortArray->Data()[1].Get());
    // A null array raises a different exception type from a short one, and with the text "(null)",
    // so kNullReference would not match here.
    EXPECT_EQ((Raised{"System.NullReferenceException", "(null)"}),
              CatchScriptException([] { K::Camera::GetAllCameras(nullptr); }));
}

TEST_F(ScriptScene, ADestroyedRenderTextureAsTargetSendsTheCameraBackToTheScreen)
{
    Camera& camera = NewCamera("camera", 0);
    K::Camera* handle = HandleOf<K::Camera>(&camera);
    RenderTexture& target = NewRenderTexture(32, 32);
    K::RenderTexture* texture = HandleOf<K::RenderTexture>(&target);
    handle->set_targetTexture(texture);
    EXPECT_EQ(texture, handle->get_targetTexture());
    // Setting a target moves the camera between the render manager's lists, and this is the
    // starting point for the checks after the texture is gone.
    ASSERT_EQ(1u, GetRenderManager().GetOffscreenCameras().size());

    DestroyObjectHighLevel(&target);
    // The script handle outlives its engine texture. Passing it now has the effect of passing
    // null: the target reads back as null and the camera is listed on screen again.
    handle->set_targetTexture(texture);
    EXPECT_EQ(nullptr, handle->get_targetTexture());
    EXPECT_EQ(0u, GetRenderManager().GetOffscreenCameras().size());
    EXPECT_EQ(1u, GetRenderManager().GetOnscreenCameras().size());
}

TEST_F(ScriptScene, CameraSettingsReadBackAsStored)
{
    Camera& camera = NewCamera("camera", 3);
    K::Camera* handle = HandleOf<K::Camera>(&camera);
    // SolidColor and Color are two names for one value, so setting one and reading the other must
    // match.
    handle->set_clearFlags(K::CameraClearFlags::SolidColor);
    EXPECT_EQ(K::CameraClearFlags::Color, handle->get_clearFlags());
    // Takes a value outside the enumeration through the setter and reads it on the engine side, to
    // show that the binding neither clamps nor rejects it.
    handle->set_clearFlags(static_cast<K::CameraClearFlags>(77));
    EXPECT_EQ(77u, camera.GetClearFlags()) << "stored unchecked";

    // The flag is set through one property and read through both names. Going through true and
    // false rules out a getter that returns a constant.
    for (bool ortho : {true, false})
    {
        handle->set_isOrthoGraphic(ortho);
        EXPECT_EQ(ortho, handle->get_orthographic());
        EXPECT_EQ(handle->get_orthographic(), handle->get_isOrthoGraphic());
    }
    // A negative angle makes no sense for a view, yet it comes back as it was set: the range is
    // not checked here either.
    handle->set_fieldOfView(-30);
    EXPECT_EQ(-30.0f, handle->get_fieldOfView());
    handle->set_orthographicSize(7);
    EXPECT_EQ(7.0f, camera.GetOrthographicSize());
    handle->set_eventMask(-2);
    // Script masks are signed and the engine's are unsigned, and the bits pass through unchanged:
    // -2 is 0xFFFFFFFE, which is all layers except layer 0. The culling mask below is compared by
    // the same conversion, in the other direction.
    EXPECT_EQ(0xFFFFFFFEu, camera.GetEventMask());
    EXPECT_EQ(3.0f, handle->get_depth());
    EXPECT_EQ(static_cast<int32_t>(camera.GetCullingMask()), handle->get_cullingMask());
    EXPECT_EQ(camera.GetNear(), handle->get_nearClipPlane());
    EXPECT_EQ(camera.GetFar(), handle->get_farClipPlane());
}

TEST_F(ScriptScene, PixelRectIsTheViewportClampedToTheTarget)
{
    RenderTexture& target = NewRenderTexture(64, 32);
    Camera& camera = NewCamera("camera", 0, &target);
    K::Camera* handle = HandleOf<K::Camera>(&camera);
    // On the 64 by 32 target this rectangle starts at pixel (32, 16) and would reach to (96, 48).
    // Clamping to the target leaves 64 - 32 = 32 pixels of width and 32 - 16 = 16 of height, while
    // the stored rectangle keeps its width of 1.
    handle->set_rect(K::Rect(0.5f, 0.5f, 1, 1));
    const K::Rect rect = handle->get_rect();
    EXPECT_EQ(1.0f, rect.width()) << "the normalized rectangle is stored unclamped";
    const K::Rect pixels = handle->get_pixelRect();
    EXPECT_EQ(32.0f, pixels.x());
    EXPECT_EQ(16.0f, pixels.y());
    EXPECT_EQ(32.0f, pixels.width());
    EXPECT_EQ(16.0f, pixels.height());
    EXPECT_EQ(32.0f, handle->get_pixelWidth());
    EXPECT_EQ(16.0f, handle->get_pixelHeight());
}

TEST_F(ScriptScene, ScreenPointToRayIgnoresZAndTheConversionsRoundTrip)
{
    // The size makes the conversions easy to follow: screen point (30, 20) on 100 by 50 is
    // viewport point (0.3, 0.4), and (50, 25) is the centre.
    RenderTexture& target = NewRenderTexture(100, 50);
    Camera& camera = NewCamera("camera", 0, &target);
    K::Camera* handle = HandleOf<K::Camera>(&camera);
    // The two projections treat depth differently, so the round trips have to hold for both.
    for (bool ortho : {true, false})
    {
        SCOPED_TRACE(ortho ? "orthographic" : "perspective");
        handle->set_orthographic(ortho);
        const K::Ray near = handle->ScreenPointToRay(K::Vector3(30, 20, 0));
        const K::Ray far = handle->ScreenPointToRay(K::Vector3(30, 20, 100));
        // Compared exactly and not within a tolerance: if z plays no part, both calls do the same
        // arithmetic and give the same bits.
        EXPECT_EQ(near.m_Origin, far.m_Origin);
        EXPECT_EQ(near.m_Direction, far.m_Direction);
        EXPECT_NEAR(1.0f, near.m_Direction.magnitude(), 1e-5f);

        // Here z does count: it is the distance in front of the camera, and it has to come back as
        // 5 after the way through the projection and its inverse. The tolerances cover float
        // rounding on that way.
        const K::Vector3 world = handle->ScreenToWorldPoint(K::Vector3(30, 20, 5));
        const K::Vector3 screen = handle->WorldToScreenPoint(world);
        EXPECT_NEAR(30, screen.x, 1e-3f);
        EXPECT_NEAR(20, screen.y, 1e-3f);
        EXPECT_NEAR(5, screen.z, 1e-3f);
        const K::Vector3 viewport = handle->WorldToViewportPoint(world);
        EXPECT_NEAR(0.3f, viewport.x, 1e-5f);
        EXPECT_NEAR(0.4f, viewport.y, 1e-5f);
        const K::Vector3 back = handle->ViewportToWorldPoint(viewport);
        EXPECT_NEAR(world.x, back.x, 1e-3f);
        EXPECT_NEAR(world.y, back.y, 1e-3f);
        // This conversion scales x and y by the target's size and passes z on as it is, so the
        // result is exact and 9 stays 9.
        const K::Vector3 fromScreen = handle->ScreenToViewportPoint(K::Vector3(50, 25, 9));
        EXPECT_EQ(K::Vector3(0.5f, 0.5f, 9), fromScreen);
    }
}

TEST_F(ScriptScene, LightColourReadsBackAsStored)
{
    GameObject& go = NewObject("lamp", "Light");
    K::Light* light = HandleOf<K::Light>(&Component<Light>(go));
    // The four components differ so that a swap would show, and blue is above 1 so that clamping
    // would show. The colour is read back by the script getter and from the engine light, since
    // two matching errors in getter and setter would cancel out.
    light->set_color(K::Color(0.25f, 0.5f, 2.0f, 0.75f));
    const K::Color c = light->get_color();
    EXPECT_EQ(0.25f, c.r);
    EXPECT_EQ(0.5f, c.g);
    EXPECT_EQ(2.0f, c.b);
    EXPECT_EQ(0.75f, c.a);
    EXPECT_EQ(ColorRGBAf(0.25f, 0.5f, 2.0f, 0.75f), Component<Light>(go).GetColor());
}

// ---- Meshes ----

K::Mesh* NewMesh()
{
    // The mesh is not recorded for clean-up here. The caller passes its engine mesh to Made, or
    // destroys it itself.
    return K::Mesh::New();
}
// Builds a script array exactly as long as the list, so the length checks in the setters see the
// count written in the test.
brask::Array<K::Vector3>* Positions(std::initializer_list<K::Vector3> list)
{
    auto* out = brask::Array<K::Vector3>::New(list.size());
    std::copy(list.begin(), list.end(), out->Data());
    return out;
}
// An empty list gives an array of length zero and not null, a difference that setters may care
// about.
brask::Array<int32_t>* Indices(std::initializer_list<int32_t> list)
{
    auto* out = brask::Array<int32_t>::New(list.size());
    std::copy(list.begin(), list.end(), out->Data());
    return out;
}
// Reads the indices from the engine mesh instead of through the script getter. It works on an
// unreadable mesh too, which lets the test of locked meshes check that nothing changed.
std::vector<uint32_t> TrianglesOf(const Mesh& mesh)
{
    std::vector<uint32_t> list;
    mesh.GetTriangles(list);
    return list;
}

TEST_F(ScriptScene, TrianglesThatDoNotFitAreRefusedAndTheOldOnesStay)
{
    K::Mesh* handle = NewMesh();
    Mesh& mesh = *Made(&EngineOf<Mesh>(handle));
    handle->set_vertices(Positions({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}));
    EXPECT_EQ(4, handle->get_vertexCount());
    handle->set_triangles(Indices({0, 1, 2, 2, 3, 0}));
    EXPECT_EQ((std::vector<uint32_t>{0, 1, 2, 2, 3, 0}), TrianglesOf(mesh));

    struct Case
    {
        const char* name;
        std::function<void()> set;
        const char* refusal;
    };
    // One case for each refusal, measured against four vertices and a triangle list whose highest
    // index is 3. Index 4 is the first one out of range, two vertices no longer cover index 3, and
    // one normal does not match four vertices. A refused call changes nothing, so the cases do not
    // depend on their order.
    const Case cases[] = {
        {"five indices",
         [&] {
             handle->set_triangles(Indices({0, 1, 2, 2, 3}));
         },
         "Failed setting triangles. The number of supplied triangle indices must be a multiple of 3."},
        {"an index past the vertices",
         [&] {
             handle->set_triangles(Indices({0, 1, 4}));
         },
         "Failed setting triangles. Some indices are referencing out of bounds vertices."},
        {"fewer vertices than the triangles use",
         [&] {
             handle->set_vertices(Positions({{0, 0, 0}, {1, 0, 0}}));
         },
         "Mesh.vertices is too small. The supplied vertex array has less vertices than are referenced by the "
         "triangles array."},
        {"normals of another length",
         [&] {
             handle->set_normals(Positions({{0, 0, 1}}));
         },
         "Mesh.normals is out of bounds. The supplied array needs to be the same size as the Mesh.vertices array."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new capture per case ties the count of 1 to this call: the refusal must be logged, and
        // logged once.
        LogCapture log;
        c.set();
        EXPECT_EQ(1, LogCapture::Count(c.refusal)) << LogCapture::All();
        EXPECT_EQ((std::vector<uint32_t>{0, 1, 2, 2, 3, 0}), TrianglesOf(mesh));
        EXPECT_EQ(4, handle->get_vertexCount());
    }
}

TEST_F(ScriptScene, TheCountedSettersTakeTheHeadOfTheirArraysAndRefuseACountPastTheEnd)
{
    K::Mesh* handle = NewMesh();
    Mesh& mesh = *Made(&EngineOf<Mesh>(handle));
    // Six positions and nine indices, of which the first four and the first six are used. Indices
    // 4 and 5 in the tail point past the four vertices, so reading beyond the count would bring a
    // refusal instead of a quad.
    brask::Array<K::Vector3>* positions = Positions({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {9, 9, 9}, {8, 8, 8}});
    brask::Array<int32_t>* indices = Indices({0, 1, 2, 2, 3, 0, 4, 5, 0});
    handle->SetVertices(positions, 4);
    handle->SetTriangles(indices, 6);
    EXPECT_EQ(4, handle->get_vertexCount());
    EXPECT_EQ((std::vector<uint32_t>{0, 1, 2, 2, 3, 0}), TrianglesOf(mesh));
    EXPECT_EQ(Vector3f(0, 1, 0), mesh.GetVertexBegin()[3]);
    // The whole arrays still fit a range write though they hold more than the mesh.
    EXPECT_TRUE(handle->SetVertexRange(1, 1, positions, nullptr, nullptr));

    struct Case
    {
        const char* name;
        std::function<void()> set;
    };
    // The counts are checked against each array's own length: 7 against six positions, 4 against
    // two colours, 12 against nine indices. A null array counts as having no elements, so 4 uvs
    // from it are refused too.
    const Case cases[] = {
        {"positions", [&] { handle->SetVertices(positions, 7); }},
        {"a negative count", [&] { handle->SetVertices(positions, -1); }},
        {"uvs", [&] { handle->SetUVs(nullptr, 4); }},
        {"colours", [&] { handle->SetColors32(brask::Array<K::Color32>::New(2), 4); }},
        {"triangles", [&] { handle->SetTriangles(indices, 12); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LogCapture log;
        c.set();
        // Looks for the part of the message that the five cases have in common.
        EXPECT_EQ(1, LogCapture::Count("is outside the array given to mesh")) << LogCapture::All();
        EXPECT_EQ((std::vector<uint32_t>{0, 1, 2, 2, 3, 0}), TrianglesOf(mesh));
        EXPECT_EQ(4, handle->get_vertexCount());
    }
}

TEST_F(ScriptScene, OnlyAChangeOfTheVertexCountRecomputesTheBounds)
{
    K::Mesh* handle = NewMesh();
    Mesh& mesh = *Made(&EngineOf<Mesh>(handle));
    handle->set_vertices(Positions({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}}));
    EXPECT_EQ(Vector3f(1, 1, 0), mesh.GetBounds().GetCenter());
    // The triangle is moved by 10 along x but still has three vertices, so the old centre (1, 1,
    // 0) is expected until RecalculateBounds gives (10 + 12) / 2 = 11 for x. Scripts that move
    // vertices in place depend on making that call.
    handle->set_vertices(Positions({{10, 0, 0}, {12, 0, 0}, {12, 2, 0}}));
    EXPECT_EQ(Vector3f(1, 1, 0), mesh.GetBounds().GetCenter()) << "same count: bounds kept";
    handle->RecalculateBounds();
    EXPECT_EQ(Vector3f(11, 1, 0), mesh.GetBounds().GetCenter());
    // Going from three vertices to four is what triggers the recomputation: x and y now run from 0
    // to 4, which puts the centre at 2.
    handle->set_vertices(Positions({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}}));
    EXPECT_EQ(Vector3f(2, 2, 0), mesh.GetBounds().GetCenter()) << "new count: recomputed";
}

TEST_F(ScriptScene, ClearKeepsOrDropsTheLayoutAndANullArrayRemovesAChannel)
{
    K::Mesh* handle = NewMesh();
    Mesh& mesh = *Made(&EngineOf<Mesh>(handle));
    handle->set_vertices(Positions({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}));
    handle->set_normals(Positions({{0, 0, 1}, {0, 0, 1}, {0, 0, 1}}));
    const uint32_t withNormals = mesh.GetAvailableChannels();
    handle->set_normals(nullptr);
    const uint32_t withoutNormals = mesh.GetAvailableChannels();
    EXPECT_NE(withNormals, withoutNormals);
    // The channel of the positions is still there, so the null array took away the normals alone.
    EXPECT_NE(0u, withoutNormals);

    handle->Clear();
    EXPECT_EQ(0, handle->get_vertexCount());
    EXPECT_EQ(withoutNormals, mesh.GetAvailableChannels()) << "Clear() keeps the layout";
    // Fills the mesh again so that the next Clear has both vertices and a layout to remove.
    handle->set_vertices(Positions({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}));
    handle->Clear(false);
    EXPECT_EQ(0, handle->get_vertexCount());
    EXPECT_EQ(0u, mesh.GetAvailableChannels());
}

TEST_F(ScriptScene, AnUnreadableMeshRefusesEverySetterByNameAndStaysUnchanged)
{
    K::Mesh* handle = NewMesh();
    Mesh& mesh = *Made(&EngineOf<Mesh>(handle));
    mesh.SetName("Locked");
    handle->set_vertices(Positions({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}));
    handle->set_triangles(Indices({0, 1, 2}));
    // Locking comes after the data is in place, because the setters above would be refused
    // otherwise.
    mesh.SetIsReadable(false);
    struct Case
    {
        const char* refusal;
        std::function<void()> set;
    };
    // Most of these arguments would be accepted on a readable mesh: null removes a channel and an
    // empty array removes the triangles. The refusal therefore has to come from the lock, before
    // the argument is acted on.
    const Case cases[] = {
        {"Not allowed to access vertices on mesh 'Locked'",
         [&] {
             handle->set_vertices(Positions({{5, 5, 5}}));
         }},
        {"Not allowed to access normals on mesh 'Locked'", [&] { handle->set_normals(nullptr); }},
        {"Not allowed to access tangents on mesh 'Locked'", [&] { handle->set_tangents(nullptr); }},
        {"Not allowed to access uv on mesh 'Locked'", [&] { handle->set_uv(nullptr); }},
        {"Not allowed to access colors on mesh 'Locked'", [&] { handle->set_colors32(nullptr); }},
        {"Not allowed to call RecalculateBounds() on mesh 'Locked'", [&] { handle->RecalculateBounds(); }},
        {"Not allowed to access triangles on mesh 'Locked'", [&] { handle->set_triangles(Indices({})); }},
    };
    const uint32_t channels = mesh.GetAvailableChannels();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.refusal);
        LogCapture log;
        c.set();
        EXPECT_EQ(1, LogCapture::Count(c.refusal)) << LogCapture::All();
        EXPECT_EQ(3, handle->get_vertexCount());
        EXPECT_EQ(channels, mesh.GetAvailableChannels());
        EXPECT_EQ((std::vector<uint32_t>{0, 1, 2}), TrianglesOf(mesh));
    }
    LogCapture log;
    handle->MarkDynamic();
    EXPECT_FALSE(mesh.IsDynamic());
    EXPECT_EQ(0u, LogCapture::Size()) << "silently ignored";
    // Unlocking and repeating the same call shows that the lock alone kept the flag from being
    // set.
    mesh.SetIsReadable(true);
    handle->MarkDynamic();
    EXPECT_TRUE(mesh.IsDynamic());
}

TEST_F(ScriptScene, MeshFilterMeshIsTheFiltersOwnCopyAndTheSetterTakesTheMeshItself)
{
    GameObject& go = NewObject("shape", "MeshFilter");
    K::MeshFilter* filter = HandleOf<K::MeshFilter>(&Component<MeshFilter>(go));
    K::Mesh* source = NewMesh();
    // Recorded because the filter does not destroy the meshes it is given. The same goes for the
    // copies further down, which the filter lets go of when another mesh is set.
    Mesh& sourceMesh = *Made(&EngineOf<Mesh>(source));
    sourceMesh.SetName("Quad");
    source->set_vertices(Positions({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}));
    Component<MeshFilter>(go).SetSharedMesh(&sourceMesh);

    // The first read makes the copy and stores it in the filter, so later reads return that same
    // mesh. The copy takes the source's name with " Instance" added, without the brackets used for
    // materials.
    K::Mesh* copy = filter->get_mesh();
    Made(&EngineOf<Mesh>(copy));
    EXPECT_NE(source, copy);
    EXPECT_STREQ("Quad Instance", EngineOf<Mesh>(copy).GetName());
    EXPECT_EQ(3, copy->get_vertexCount());
    EXPECT_EQ(copy, filter->get_mesh()) << "made once";

    filter->set_mesh(source);
    EXPECT_EQ(PPtr<Mesh>(&sourceMesh), Component<MeshFilter>(go).GetSharedMesh()) << "not copied";
    // Empties the filter, so that the next read has no mesh to copy from.
    filter->set_mesh(nullptr);
    EXPECT_TRUE(Component<MeshFilter>(go).GetSharedMesh().IsNull());
    // Without a mesh the filter's copy is a new empty mesh named after the filter.
    K::Mesh* fresh = filter->get_mesh();
    Made(&EngineOf<Mesh>(fresh));
    EXPECT_EQ(0, fresh->get_vertexCount());
    EXPECT_STREQ("shape", EngineOf<Mesh>(fresh).GetName());
}

// ---- Renderers ----

TEST_F(ScriptScene, MaterialCopiesOnceAndSharedMaterialThenGivesTheCopy)
{
    GameObject& go = NewObject("box", "MeshRenderer");
    MeshRenderer& renderer = Component<MeshRenderer>(go);
    K::Renderer* handle = HandleOf<K::Renderer>(&renderer);
    Shader* shader = FindOrMakeRegisteredShader("Test/Scene Tint");
    Material* shared = Made(Material::CreateMaterial(*shader, 0));
    shared->SetName("Tint");
    // The slot has to exist before a material can be put at index 0.
    renderer.SetMaterialCount(1);
    renderer.SetMaterial(shared, 0);
    EXPECT_EQ(HandleOf<K::Material>(shared), handle->get_sharedMaterial());

    // The first read clones the material and puts the clone into the slot, which is why
    // sharedMaterial returns the clone from then on. The original is left as it was, and scripts
    // changing the copy do not touch other users of it.
    K::Material* copy = handle->get_material();
    ASSERT_NE(nullptr, copy);
    Made(&EngineOf<Material>(copy));
    EXPECT_STREQ("Tint (Instance)", EngineOf<Material>(copy).GetName());
    EXPECT_EQ(copy, handle->get_material());
    EXPECT_EQ(copy, handle->get_sharedMaterial());
    // The copy replaced the material in slot 0 and was not added after it.
    EXPECT_EQ(1, renderer.GetMaterialCount());
}

TEST_F(ScriptScene, ARendererWithoutMaterialsGetsADefaultDiffuseCopyAndNoSharedMaterial)
{
    // Registered before get_material needs the default diffuse material.
    FindOrMakeRegisteredShader("Diffuse");
    GameObject& go = NewObject("bare", "MeshRenderer");
    MeshRenderer& renderer = Component<MeshRenderer>(go);
    K::Renderer* handle = HandleOf<K::Renderer>(&renderer);
    EXPECT_EQ(nullptr, handle->get_sharedMaterial());
    K::Material* copy = handle->get_material();
    ASSERT_NE(nullptr, copy);
    Made(&EngineOf<Material>(copy));
    // The expected name is built from the default material's current name, so the test does not
    // depend on what that name is.
    EXPECT_EQ(std::string(Material::GetDefaultDiffuseMaterial()->GetName()) + " (Instance)",
              EngineOf<Material>(copy).GetName());
    // The renderer had no material before, yet the copy is kept in it and is not just handed to
    // the caller.
    EXPECT_EQ(copy, handle->get_sharedMaterial());
}

TEST_F(ScriptScene, SharedMaterialsStoreExactlyTheArrayWithDestroyedEntriesEmpty)
{
    GameObject& go = NewObject("box", "MeshRenderer");
    MeshRenderer& renderer = Component<MeshRenderer>(go);
    K::Renderer* handle = HandleOf<K::Renderer>(&renderer);
    Shader* shader = FindOrMakeRegisteredShader("Test/Scene Tint");
    Material* kept = Made(Material::CreateMaterial(*shader, 0));
    Material* gone = Material::CreateMaterial(*shader, 0);
    // The handle is taken while the material is alive. It stays a non-null script reference after
    // the engine object is gone, which is the case to test.
    K::Material* goneHandle = HandleOf<K::Material>(gone);
    DestroyObjectHighLevel(gone);

    using MaterialArray = brask::Array<brask::Ref<K::Material>>;
    MaterialArray* materials = MaterialArray::New(3);
    materials->Data()[0] = HandleOf<K::Material>(kept);
    materials->Data()[1] = goneHandle;
    materials->Data()[2] = nullptr;
    handle->set_sharedMaterials(materials);
    // The destroyed and the null entry keep their places as empty slots. Dropping them would shift
    // later materials to other parts of the mesh.
    ASSERT_EQ(3, renderer.GetMaterialCount());
    EXPECT_EQ(PPtr<Material>(kept), renderer.GetMaterial(0));
    EXPECT_TRUE(renderer.GetMaterial(1).IsNull());
    MaterialArray* back = handle->get_sharedMaterials();
    ASSERT_EQ(3u, back->Length());
    EXPECT_EQ(HandleOf<K::Material>(kept), back->Data()[0].Get());
    EXPECT_EQ(nullptr, back->Data()[1].Get());
    EXPECT_EQ(nullptr, back->Data()[2].Get());

    // Null and a zero-length array both mean no materials. The three slots are set again at the
    // start of each round, so the second round does not begin with an already empty renderer.
    for (MaterialArray* none : {static_cast<MaterialArray*>(nullptr), MaterialArray::New(0)})
    {
        handle->set_sharedMaterials(materials);
        handle->set_sharedMaterials(none);
        EXPECT_EQ(0, renderer.GetMaterialCount());
        // Scripts get an empty array here and not null, so they can read its length without a
        // check.
        EXPECT_EQ(0u, handle->get_sharedMaterials()->Length());
    }
}

TEST_F(ScriptScene, SortingOrderIsSignExtendedAndTheDefaultLayerIsZero)
{
    GameObject& go = NewObject("box", "MeshRenderer");
    MeshRenderer& renderer = Component<MeshRenderer>(go);
    // A negative order is the telling case: widened without its sign, -5 would come back as a
    // large positive number.
    renderer.SetSortingOrder(-5);
    K::Renderer* handle = HandleOf<K::Renderer>(&renderer);
    EXPECT_EQ(-5, handle->get_sortingOrder());
    EXPECT_EQ(0, handle->get_sortingLayerID());
}

// ---- Particle systems ----

TEST_F(ScriptScene, PlayAndStopWithChildrenWalkOnlyThroughChildrenWithSystems)
{
    // R(A(C), B(D)): B has no system, so D is left out.
    GameObject& r = NewObject("R", "ParticleSystem");
    GameObject& a = NewObject("A", "ParticleSystem");
    GameObject& b = NewObject("B");
    GameObject& c = NewObject("C", "ParticleSystem");
    GameObject& d = NewObject("D", "ParticleSystem");
    a.GetTransformPtr()->SetParent(r.GetTransformPtr());
    b.GetTransformPtr()->SetParent(r.GetTransformPtr());
    c.GetTransformPtr()->SetParent(a.GetTransformPtr());
    d.GetTransformPtr()->SetParent(b.GetTransformPtr());
    ParticleSystem* systems[] = {&Component<ParticleSystem>(r), &Component<ParticleSystem>(a),
                                 &Component<ParticleSystem>(c), &Component<ParticleSystem>(d)};
    // Emitting: playing, not stopping, in the frame update's list.
    auto emitting = [&] {
        // The results follow the order of systems: R, A, C, D. A manager index of -1 means that
        // the system is not in the update list, so a system that merely claims to play does not
        // count as emitting.
        std::vector<bool> out;
        for (ParticleSystem* system : systems)
            out.push_back(system->IsPlaying() && !system->GetState().stopEmitting && system->GetManagerIndex() != -1);
        return out;
    };
    K::ParticleSystem* root = HandleOf<K::ParticleSystem>(systems[0]);
    // Each played on awake; stopped and cleared, all leave the list.
    for (ParticleSystem* system : systems)
    {
        EXPECT_TRUE(system->IsPlaying());
        // The systems start playing on their own, which would hide what Play does. Stopping and
        // clearing each one gives a known idle state, from which a true below must come from the
        // script call.
        system->Stop();
        system->Clear();
    }
    EXPECT_EQ((std::vector<bool>{false, false, false, false}), emitting());

    root->Play();
    // The walk goes from R to A and on to C. It ends at B, which has no system, so D stays idle
    // although it has one itself.
    EXPECT_EQ((std::vector<bool>{true, true, true, false}), emitting());
    root->Stop();
    EXPECT_EQ((std::vector<bool>{false, false, false, false}), emitting());
    // D is left out because the call on the root does not reach it. Its idle state comes from the
    // loop above.
    for (ParticleSystem* system : {systems[0], systems[1], systems[2]})
        EXPECT_TRUE(system->GetState().stopped && system->GetState().stopEmitting);
    // Without children the root alone starts, and A and C stay stopped.
    root->Play(false);
    EXPECT_EQ((std::vector<bool>{true, false, false, false}), emitting());
    for (ParticleSystem* system : systems)
        system->Stop();
    ParticleSystem::EndUpdateAll(); // the stopped, empty systems leave the list
    EXPECT_TRUE(gParticleSystemManager.activeEmitters.empty());
}

TEST_F(ScriptScene, NullOrDestroyedThisRaisesTheNullReferenceExceptionBeforeAnythingElse)
{
    GameObject& go = NewObject("gone", "ParticleSystem");
    K::ParticleSystem* system = HandleOf<K::ParticleSystem>(&Component<ParticleSystem>(go));
    Camera& camera = NewCamera("gone camera", 0);
    K::Camera* cameraHandle = HandleOf<K::Camera>(&camera);
    GameObject& lamp = NewObject("gone lamp", "Light");
    K::Light* light = HandleOf<K::Light>(&Component<Light>(lamp));
    GameObject& box = NewObject("gone box", "MeshRenderer");
    K::Renderer* renderer = HandleOf<K::Renderer>(&Component<MeshRenderer>(box));
    K::Mesh* mesh = NewMesh();
    DestroyObjectHighLevel(&EngineOf<Mesh>(mesh));
    // Counted while the camera still exists, so the check after the destruction shows that it has
    // really left the list.
    const int cameras = K::Camera::get_allCamerasCount();
    DestroyObjectHighLevel(&go);
    DestroyObjectHighLevel(&lamp);
    DestroyObjectHighLevel(&box);
    DestroyObjectHighLevel(&camera.GetGameObject());
    ASSERT_EQ(cameras - 1, K::Camera::get_allCamerasCount());

    struct Case
    {
        const char* name;
        std::function<void()> call;
    };
    // The arguments are ones a live object would accept, such as null for the shared materials, so
    // the exception can come only from the destroyed object behind the handle. The names matter
    // too: "(true)" in a name turns off the comparison of the message text below.
    const Case cases[] = {
        {"ParticleSystem.Play(true)", [&] { system->Play(true); }},
        {"ParticleSystem.Stop(true)", [&] { system->Stop(true); }},
        {"ParticleSystem.Play(false)", [&] { system->Play(false); }},
        {"Camera.depth", [&] { cameraHandle->get_depth(); }},
        {"Camera.ScreenPointToRay", [&] { cameraHandle->ScreenPointToRay(K::Vector3()); }},
        {"Camera.Render", [&] { cameraHandle->Render(); }},
        {"Light.color", [&] { light->set_color(K::Color(1, 1, 1, 1)); }},
        {"Renderer.material", [&] { renderer->get_material(); }},
        {"Renderer.sharedMaterials", [&] { renderer->set_sharedMaterials(nullptr); }},
        {"Mesh.vertices", [&] { mesh->set_vertices(nullptr); }},
        {"Mesh.Clear", [&] { mesh->Clear(); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LogCapture log;
        const Raised raised = CatchScriptException(c.call);
        EXPECT_EQ("System.NullReferenceException", raised.type);
        // The script's own raise for a destroyed root carries the runtime's text; the bodies' none.
        if (std::string(c.name).find("(true)") == std::string::npos)
        {
            EXPECT_EQ(kNullReference, raised);
        }
        // No log line means that the call ended before its body could report or change anything.
        EXPECT_EQ(0u, LogCapture::Size()) << LogCapture::All();
    }
    // Neither the destroyed system nor the refused Play calls may leave an entry in the update
    // list.
    EXPECT_TRUE(gParticleSystemManager.activeEmitters.empty());
}

// ---- Value types and gradients ----

TEST_F(ScriptScene, BoneWeightsAlmostEqualAreEqualByOperatorButNotByEquals)
{
    K::BoneWeight a{};
    a.set_weight0(0.5f);
    a.set_weight1(0.5f);
    a.set_boneIndex0(3);
    a.set_boneIndex1(-7);
    K::BoneWeight b = a;
    // Floats just above 0.5 are about 6e-8 apart, so adding 1e-7 gives a different value. It is
    // still close enough for the tolerant operator, while Equals and the hash go by the exact
    // value.
    b.set_weight0(0.5f + 1e-7f);
    ASSERT_NE(a.get_weight0(), b.get_weight0());
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a != b);
    EXPECT_FALSE(a.Equals(b));
    EXPECT_NE(a.GetHashCode(), b.GetHashCode());
    EXPECT_TRUE(a.Equals(a));

    K::BoneWeight otherBone = a;
    // The tolerance covers weights alone: a different bone index makes the values unequal for the
    // operator as well, even where that bone's weight is 0.
    otherBone.set_boneIndex3(1);
    EXPECT_FALSE(a == otherBone);
    // The cast picks the overload that takes any object, and null is simply not equal there.
    EXPECT_FALSE(a.Equals(static_cast<brask::Object*>(nullptr)));

    // The hash of the Part's formula for one known value: index 1 shifted left 2 is 4, index 0's
    // 3 stays, weight 0.5's pattern 0x3F000000 shifted left 5 is 0xE0000000.
    K::BoneWeight known{};
    known.set_boneIndex0(3);
    known.set_boneIndex1(1);
    known.set_weight0(0.5f);
    // 3 ^ 4 is 7, so the whole is 0xE0000007, a negative number as a signed 32-bit value. The
    // members left at zero add nothing.
    EXPECT_EQ(static_cast<int32_t>(3u ^ 4u ^ 0xE0000000u), known.GetHashCode());
}

// Made in a frame of its own so that no reference stays on the test's stack.
__attribute__((noinline)) void MakeGradients(int count)
{
    for (int i = 0; i < count; ++i)
        K::Gradient::New();
}

TEST_F(ScriptScene, ACollectedGradientFreesItsEngineGradientOnce)
{
    // The counter is shared by the whole process, so the test works with differences from this
    // value.
    const size_t before = K::LiveScriptGradientCount();
    K::Gradient* kept = K::Gradient::New();
    ASSERT_NE(0, kept->m_Ptr);
    MakeGradients(20);
    // The twenty unreachable gradients and the kept one.
    EXPECT_EQ(before + 21, K::LiveScriptGradientCount());
    // Collection and finalizing are separate steps: the collector finds the dead objects, and the
    // engine gradients are freed when the pending finalizers run. One round may not reach them
    // all, because the collector can take stale stack values for references, so up to ten are
    // allowed.
    for (int round = 0; round < 10 && K::LiveScriptGradientCount() > before + 1; ++round)
    {
        GC_gcollect();
        brask::RunPendingFinalizers();
    }
    // At most and not exactly, since gradients left over from before the test may be collected as
    // well. The kept one is used again below.
    EXPECT_LE(K::LiveScriptGradientCount(), before + 1) << "the unreachable gradients were freed";

    // Freeing twice frees once: the second clean-up finds m_Ptr cleared.
    const size_t live = K::LiveScriptGradientCount();
    kept->Cleanup();
    EXPECT_EQ(0, kept->m_Ptr);
    kept->Cleanup();
    EXPECT_EQ(live - 1, K::LiveScriptGradientCount());
}

// ---- Graphics.DrawTexture ----

TEST_F(ScriptScene, DrawTextureReportsAMissingTextureAndDrawsTheRest)
{
    auto* picture = Made(static_cast<Texture2D*>(Object::Produce(ClassID(Texture2D))));
    picture->Reset();
    picture->InitTexture(4, 4, kTexFormatARGB32, 0, 1);
    auto* gone = static_cast<Texture2D*>(Object::Produce(ClassID(Texture2D)));
    // This texture needs no pixels, since it is destroyed before it is drawn. Its handle is taken
    // first and stays non-null.
    gone->Reset();
    K::Texture* goneHandle = HandleOf<K::Texture>(gone);
    DestroyObjectHighLevel(gone);

    K::InternalDrawTextureArguments args{};
    args.screenRect = K::Rect(1, 2, 30, 40);
    args.sourceRect = K::Rect(0, 0, 1, 1);
    args.leftBorder = 3;
    args.bottomBorder = 4;
    args.color = K::Color32(10, 20, 30, 40);
    // The two ways a texture can be missing, a null reference and a handle whose engine object is
    // gone, must give the same single report. The arguments are otherwise unchanged, so the
    // texture is the one difference between the calls.
    for (K::Texture* missing : {static_cast<K::Texture*>(nullptr), goneHandle})
    {
        LogCapture log;
        args.texture = missing;
        K::Graphics::DrawTexture(&args);
        EXPECT_EQ(1, LogCapture::Count("DrawGUITexture: texture is null")) << LogCapture::All();
    }
    // A live texture goes through to the GUI quad without a report.
    LogCapture log;
    args.texture = HandleOf<K::Texture>(picture);
    K::Graphics::DrawTexture(&args);
    EXPECT_EQ(0, LogCapture::Count("DrawGUITexture: texture is null")) << LogCapture::All();
}
} // namespace
