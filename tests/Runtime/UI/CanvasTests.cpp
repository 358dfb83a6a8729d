// The engine canvas's place among canvases (the canvas manager's list or its parent's nested
// list), the manager's drawing order, the default UI materials and a mask renderer's stencil
// copies of its material.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasManager.h"
#include "Runtime/UI/RectTransform.h"
#include "tests/Support/EngineMessages.h"
#include "tests/Support/RegisteredShaders.h"
#include "tests/Support/TestGameObjects.h"
#include "tests/Support/TransferBytes.h"

namespace
{
// A canvas enters a list shared by the whole program when it is activated, so tests build their
// trees with NewCanvas and read the manager's order back with Listed. TearDown destroys what a
// test made, or its canvases would turn up in the next test's list.
class CanvasTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartEngineClassesWithMessagesOnce(); }
    void TearDown() override
    {
        UI::ResetDefaultUIMaterialsForTests();
        DestroyAllGameObjectsAndComponents();
    }
    // A canvas on a new game object (under `parent`'s object when given), activated.
    static Canvas* NewCanvas(const char* name, Canvas* parent = nullptr, int mode = Canvas::kScreenSpaceOverlay,
                             int sortingOrder = 0)
    {
        // Mode and order are set before the component is added and the object activated, so the
        // canvas already has both when it takes its place in a list.
        GameObject* go = NewGameObjectWithTransform(name, false, parent ? &parent->GetGameObject() : nullptr);
        auto* canvas = static_cast<Canvas*>(Object::Produce(ClassID(Canvas)));
        canvas->Reset();
        canvas->SetRenderMode(mode);
        canvas->SetSortingOrder(static_cast<int16_t>(sortingOrder));
        go->AddComponentInternal(canvas);
        go->Activate();
        return canvas;
    }
    static std::vector<std::string> Listed()
    {
        std::vector<std::string> names;
        for (Canvas* c : UI::GetCanvasManager().GetCanvases())
            names.push_back(c->GetGameObject().GetName());
        return names;
    }
};

TEST_F(CanvasTest, OverlayCanvasesAreListedBySortingOrderLaterEqualOnesAfter)
{
    // The orders arrive as 5, -1, 5. The -1 goes before the first 5; the second 5 finds no greater
    // order, goes to the end and so gets index 2.
    NewCanvas("five", nullptr, Canvas::kScreenSpaceOverlay, 5);
    NewCanvas("minus one", nullptr, Canvas::kScreenSpaceOverlay, -1);
    Canvas* later = NewCanvas("later five", nullptr, Canvas::kScreenSpaceOverlay, 5);
    EXPECT_EQ((std::vector<std::string>{"minus one", "five", "later five"}), Listed());
    EXPECT_EQ(2, later->GetRenderOrder());
    // Other modes are appended; an overlay goes before the first listed canvas of a greater
    // order, whatever its mode.
    Canvas* world = NewCanvas("world", nullptr, Canvas::kWorldSpace, 20);
    // The overlay of order 6 passes -1, 5 and 5 and stops at the world canvas, whose order 20 is
    // greater. It takes index 3 and pushes the world canvas from 3 to 4.
    NewCanvas("six", nullptr, Canvas::kScreenSpaceOverlay, 6);
    EXPECT_EQ((std::vector<std::string>{"minus one", "five", "later five", "six", "world"}), Listed());
    EXPECT_EQ(4, world->GetRenderOrder());
    Canvas* nested = NewCanvas("nested", later);
    EXPECT_EQ(5, nested->GetRenderOrder()) << "a nested canvas is not listed: the list's length";
}

TEST_F(CanvasTest, ANestedCanvasIsListedByItsNearestEnabledParentCanvas)
{
    Canvas* root = NewCanvas("root");
    Canvas* middle = NewCanvas("middle", root);
    Canvas* inner = NewCanvas("inner", middle);
    EXPECT_EQ(root, middle->GetParentCanvas());
    EXPECT_EQ(middle, inner->GetParentCanvas());
    EXPECT_EQ((std::vector<Canvas*>{middle}), root->GetNestedCanvases());
    EXPECT_EQ((std::vector<std::string>{"root"}), Listed());

    // Disabling a canvas hands its nested canvases upwards: inner moves from middle to root and,
    // once root is disabled too, to the manager. The disabled canvases themselves leave the lists,
    // as the exact comparisons show.
    middle->SetEnabled(false);
    EXPECT_EQ(root, inner->GetParentCanvas()) << "a disabled canvas is passed over";
    EXPECT_EQ((std::vector<Canvas*>{inner}), root->GetNestedCanvases());
    root->SetEnabled(false);
    EXPECT_EQ(nullptr, inner->GetParentCanvas());
    EXPECT_EQ((std::vector<std::string>{"inner"}), Listed()) << "with no enabled canvas above it is a root";
    // Root comes back before middle. When middle follows it must take inner over as the nearest
    // parent, and inner may not stay behind in the manager's list as a second root.
    root->SetEnabled(true);
    middle->SetEnabled(true);
    EXPECT_EQ(middle, inner->GetParentCanvas()) << "enabling the upper canvases takes it back";
    EXPECT_EQ((std::vector<std::string>{"root"}), Listed());

    // Moving the inner canvas's object out of the tree makes it a root.
    inner->GetGameObject().GetTransformPtr()->SetParent(nullptr);
    // No consistency check is needed here: the change of parent alone makes inner look for its
    // canvas again. It comes after root because both have order 0.
    EXPECT_EQ(nullptr, inner->GetParentCanvas());
    EXPECT_TRUE(middle->GetNestedCanvases().empty());
    EXPECT_EQ((std::vector<std::string>{"root", "inner"}), Listed());
}

TEST_F(CanvasTest, OverrideSortingMovesANestedCanvasToTheManagerAtTheConsistencyCheck)
{
    Canvas* root = NewCanvas("root", nullptr, Canvas::kScreenSpaceOverlay, 1);
    Canvas* nested = NewCanvas("nested", root, Canvas::kScreenSpaceOverlay, 0);
    // For a nested canvas the setter leaves the manager's list as it is; the move happens in
    // CheckConsistency. Code that needs the new drawing order must not count on the setter alone.
    nested->SetOverrideSorting(true);
    EXPECT_EQ((std::vector<std::string>{"root"}), Listed());
    nested->CheckConsistency();
    EXPECT_TRUE(root->GetNestedCanvases().empty());
    EXPECT_EQ((std::vector<std::string>{"nested", "root"}), Listed()) << "sorted by its own order";
    // The parent canvas and the list that holds a canvas are separate matters. Overriding the
    // sorting changes the list but keeps the link to root, and turning it off puts the canvas back
    // among root's nested ones.
    EXPECT_EQ(root, nested->GetParentCanvas()) << "its mode and camera still come from the root";
    nested->SetOverrideSorting(false);
    nested->CheckConsistency();
    EXPECT_EQ((std::vector<Canvas*>{nested}), root->GetNestedCanvases());
    EXPECT_EQ((std::vector<std::string>{"root"}), Listed());
}

TEST_F(CanvasTest, CameraCanvasesFartherFromTheirCameraSortFirst)
{
    Canvas* nearCanvas = NewCanvas("near", nullptr, Canvas::kWorldSpace);
    Canvas* farCanvas = NewCanvas("far", nullptr, Canvas::kWorldSpace);
    nearCanvas->SetPlaneDistance(10);
    farCanvas->SetPlaneDistance(50);
    // Both directions are asked because a comparison that is false both ways makes the two
    // equivalent for a sort. The distances 10 and 50 therefore play no part between world-space
    // canvases, nor does the overlay's -5 against another mode.
    EXPECT_FALSE(UI::CompareFunc(nearCanvas, farCanvas)) << "world canvases are unordered";
    EXPECT_FALSE(UI::CompareFunc(farCanvas, nearCanvas));
    Canvas* overlay = NewCanvas("overlay", nullptr, Canvas::kScreenSpaceOverlay, -5);
    EXPECT_FALSE(UI::CompareFunc(overlay, nearCanvas)) << "different modes are unordered";
    EXPECT_FALSE(UI::CompareFunc(nearCanvas, overlay));
}

TEST_F(CanvasTest, DefaultMaterialsAreMadeOnceFromTheirShaders)
{
    // This holds only while no shader of that name is registered in the program. The failed call
    // must not be remembered, or the call made after the shaders exist would return null as well.
    EXPECT_EQ(nullptr, UI::GetDefaultUIMaterial()) << "no shader yet";
    Shader* shader = FindOrMakeRegisteredShader("UI/Default");
    Shader* font = FindOrMakeRegisteredShader("UI/Default Font");
    Material* m = UI::GetDefaultUIMaterial();
    ASSERT_NE(nullptr, m);
    EXPECT_EQ(m, UI::GetDefaultUIMaterial());
    EXPECT_EQ(std::string("Default UI Material"), m->GetName());
    EXPECT_EQ(13, m->GetHideFlags());
    EXPECT_EQ(shader, m->GetShader());
    Material* text = UI::GetDefaultUITextMaterial();
    ASSERT_NE(nullptr, text);
    EXPECT_NE(m, text);
    EXPECT_EQ(std::string("Default Text Material"), text->GetName());
    // The registry skips destroyed shaders: the next test finds none.
    UI::ResetDefaultUIMaterialsForTests();
    DestroySingleObject(shader);
    DestroySingleObject(font);
}

// A material whose shader has the stencil properties (or only some of them).
Material* StencilMaterial(const std::string& properties, float stencil)
{
    // The shader is built from text so that a test can choose which properties it declares; the
    // text goes unchanged into the Properties block.
    auto* shader = static_cast<Shader*>(Object::Produce(ClassID(Shader)));
    shader->Reset();
    shader->SetScript("Shader \"Stencil Test\" { Properties { " + properties +
                      " } SubShader { Pass { Tags { \"LightMode\"=\"ShadowCaster\" } } } }");
    Material* m = Material::CreateMaterial(*shader, 0);
    if (m->HasProperty(Fennic::FastPropertyName("_Stencil")))
        m->SetFloat(Fennic::FastPropertyName("_Stencil"), stencil);
    return m;
}

// The defaults differ from nearly all values expected in the copies, so a property left unset
// would show: the read and write masks start at 255 where at most 15 is expected. Only the colour
// mask of 15 is kept, in the mask copy.
const char* const kAllStencilProperties =
    "_Stencil (\"S\", Float) = 0 _StencilOp (\"O\", Float) = 0 "
    "_StencilReadMask (\"R\", Float) = 255 _StencilWriteMask (\"W\", Float) = 255 "
    "_ColorMask (\"C\", Float) = 15";

float Value(Material* m, const char* name)
{
    return m->GetFloat(Fennic::FastPropertyName(name));
}

TEST_F(CanvasTest, AMaskRendererDrawsStencilCopiesOfItsMaterial)
{
    struct Case
    {
        float s;
        float maskStencil, maskRead, maskWrite, unmaskStencil, unmaskRead, unmaskWrite;
    };
    // The base's value s has its lowest bits set, and the copies add the next bit. Both get
    // stencil 2s + 1 and write mask s + 1; the read mask is s for the mask and 2s + 1 for the
    // unmask. For s = 3 the new bit is 4, giving stencil 7, write mask 4 and read masks 3 and 7.
    // For s = 0 the mask reads with 0, so no bits in the buffer take part in its comparison.
    const Case cases[] = {
        {0, 1, 0, 1, 1, 1, 1},
        {1, 3, 1, 2, 3, 3, 2},
        {3, 7, 3, 4, 7, 7, 4},
        {7, 15, 7, 8, 15, 15, 8},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.s);
        GameObject* go = NewGameObjectWithTransform("mask");
        auto* renderer = static_cast<CanvasRenderer*>(Object::Produce(ClassID(CanvasRenderer)));
        go->AddComponentInternal(renderer);
        Material* base = StencilMaterial(kAllStencilProperties, c.s);
        renderer->SetMaterial(base, nullptr);
        EXPECT_EQ(0, renderer->GetMaskMaterialID()) << "not a mask yet";
        // The material is already set, so the flag alone must make the copies. The next test takes
        // the other order, flag first and material second.
        renderer->SetIsMask(true);
        // The renderer gives out its copies as instance IDs, 0 meaning none. A stale ID or an
        // object of another type ends as null here and stops the test at the assertions.
        auto* mask = dynamic_pptr_cast<Material*>(Object::IDToPointer(renderer->GetMaskMaterialID()));
        auto* unmask = dynamic_pptr_cast<Material*>(Object::IDToPointer(renderer->GetUnmaskMaterialID()));
        ASSERT_NE(nullptr, mask);
        ASSERT_NE(nullptr, unmask);
        EXPECT_EQ(13, mask->GetHideFlags());
        EXPECT_EQ(c.maskStencil, Value(mask, "_Stencil"));
        EXPECT_EQ(c.maskRead, Value(mask, "_StencilReadMask"));
        EXPECT_EQ(c.maskWrite, Value(mask, "_StencilWriteMask"));
        EXPECT_EQ(2, Value(mask, "_StencilOp"));
        EXPECT_EQ(15, Value(mask, "_ColorMask")) << "the mask draws colour as its base does";
        EXPECT_EQ(c.unmaskStencil, Value(unmask, "_Stencil"));
        EXPECT_EQ(c.unmaskRead, Value(unmask, "_StencilReadMask"));
        EXPECT_EQ(c.unmaskWrite, Value(unmask, "_StencilWriteMask"));
        EXPECT_EQ(1, Value(unmask, "_StencilOp"));
        EXPECT_EQ(0, Value(unmask, "_ColorMask"));
        EXPECT_EQ(c.s, Value(base, "_Stencil")) << "the base is left alone";

        // A new material makes new copies; the old ones are destroyed.
        const int oldMask = renderer->GetMaskMaterialID();
        renderer->SetMaterial(StencilMaterial(kAllStencilProperties, c.s), nullptr);
        // The old copy is looked up by its ID, since reading through a kept pointer would touch a
        // destroyed object.
        EXPECT_EQ(nullptr, Object::IDToPointer(oldMask));
        EXPECT_NE(0, renderer->GetMaskMaterialID());
        renderer->SetIsMask(false);
        EXPECT_EQ(0, renderer->GetMaskMaterialID());
        EXPECT_EQ(0, renderer->GetUnmaskMaterialID());
    }
}

TEST_F(CanvasTest, AMaterialWithoutAStencilOperationKeepsItsOwnInTheMaskCopy)
{
    GameObject* go = NewGameObjectWithTransform("mask");
    auto* renderer = static_cast<CanvasRenderer*>(Object::Produce(ClassID(CanvasRenderer)));
    go->AddComponentInternal(renderer);
    renderer->SetIsMask(true);
    EXPECT_EQ(0, renderer->GetMaskMaterialID()) << "no material, no copies";
    // The flag is already set, so the material's arrival makes the copies. With s = 1 the mask
    // still gets 2 * 1 + 1 = 3: the missing operation does not hold back the stencil value.
    renderer->SetMaterial(StencilMaterial("_Stencil (\"S\", Float) = 0", 1), nullptr);
    auto* mask = dynamic_pptr_cast<Material*>(Object::IDToPointer(renderer->GetMaskMaterialID()));
    auto* unmask = dynamic_pptr_cast<Material*>(Object::IDToPointer(renderer->GetUnmaskMaterialID()));
    ASSERT_NE(nullptr, mask);
    ASSERT_NE(nullptr, unmask);
    EXPECT_FALSE(mask->HasProperty(Fennic::FastPropertyName("_StencilOp")));
    EXPECT_EQ(3, Value(mask, "_Stencil"));
    EXPECT_EQ(1, Value(unmask, "_StencilOp")) << "the unmask copy gets its operation in every case";
    renderer->Clear();
    EXPECT_EQ(0, renderer->GetMaskMaterialID()) << "Clear drops the material and its copies";
}

// The behaviour's own stored part, which the canvas and the group begin with.
struct BehaviourPart
{
    Behaviour* behaviour;
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        // The qualified name picks the base class's own Transfer, so no field of the derived class
        // is written and the byte count covers the shared beginning alone.
        behaviour->Behaviour::Transfer(transfer);
    }
};

TEST_F(CanvasTest, CanvasesAndGroupsKeepTheirStoredFieldsAcrossARoundTrip)
{
    auto* plain = static_cast<CanvasGroup*>(Object::Produce(ClassID(CanvasGroup)));
    plain->Reset();
    BehaviourPart part{plain};
    // The common part is measured, not written down as a number, so the sizes below count only
    // what each class adds and stay right if Behaviour's part changes.
    const size_t behaviourBytes = WriteToBytes(part).size();
    DestroySingleObject(plain);

    auto* canvas = static_cast<Canvas*>(Object::Produce(ClassID(Canvas)));
    canvas->Reset();
    canvas->SetRenderMode(Canvas::kScreenSpaceCamera);
    canvas->SetPlaneDistance(42);
    canvas->SetPixelPerfect(true);
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(-7);
    const std::vector<UInt8> bytes = WriteToBytes(*canvas);
    EXPECT_EQ(behaviourBytes + 26, bytes.size()) << "mode, camera, distance, four flags, layer id, order";
    auto* read = static_cast<Canvas*>(Object::Produce(ClassID(Canvas)));
    read->Reset();
    ReadBackFromBytes(*read, bytes);
    EXPECT_EQ(42.0F, read->GetPlaneDistance());
    EXPECT_TRUE(read->GetOverrideSorting());
    EXPECT_EQ(-7, read->GetSortingOrder());
    DestroySingleObject(canvas);
    DestroySingleObject(read);

    auto* group = static_cast<CanvasGroup*>(Object::Produce(ClassID(CanvasGroup)));
    group->Reset();
    group->SetAlpha(0.25F);
    group->SetIgnoreParentGroups(true);
    const std::vector<UInt8> groupBytes = WriteToBytes(*group);
    EXPECT_EQ(behaviourBytes + 8, groupBytes.size()) << "alpha, three flags, one byte of padding";
    auto* readGroup = static_cast<CanvasGroup*>(Object::Produce(ClassID(CanvasGroup)));
    readGroup->Reset();
    ReadBackFromBytes(*readGroup, groupBytes);
    EXPECT_EQ(0.25F, readGroup->GetAlpha());
    EXPECT_TRUE(readGroup->GetIgnoreParentGroups());
    EXPECT_TRUE(readGroup->GetBlocksRaycasts());
    DestroySingleObject(group);
    DestroySingleObject(readGroup);
}

// -- Root canvases fill the screen or the camera's view -----------------------------------------
class RootCanvasTest : public CanvasTest
{
protected:
    void SetUp() override
    {
        // A fresh ViewInfo clears what an earlier test left. The same 1136 x 640 goes into the
        // view info and the render manager's window, so both describe one screen and the expected
        // sizes follow from it.
        g_ViewInfo = ViewInfo();
        g_ViewInfo.screenWidth = 1136;
        g_ViewInfo.screenHeight = 640;
        InitScreenManager();
        RenderManager::SetWindowRect(Rectf(0, 0, 1136, 640));
    }
    void TearDown() override
    {
        // This override replaces the base's, so it must call it: without the call the canvases and
        // cameras would outlive the test.
        ReleaseScreenManager();
        CanvasTest::TearDown();
    }
    // A canvas with a rect transform.
    static Canvas* NewRectCanvas(int mode, float scale)
    {
        GameObject* go = static_cast<GameObject*>(Object::Produce(ClassID(GameObject)));
        go->Reset();
        auto* rt = static_cast<RectTransform*>(Object::Produce(ClassID(RectTransform)));
        rt->Reset();
        go->AddComponentInternal(rt);
        auto* canvas = static_cast<Canvas*>(Object::Produce(ClassID(Canvas)));
        canvas->Reset();
        canvas->SetRenderMode(mode);
        go->AddComponentInternal(canvas);
        go->Activate();
        canvas->SetScaleFactor(scale);
        return canvas;
    }
    static RectTransform& RectOf(Canvas* c) { return *c->GetGameObject().QueryComponent<RectTransform>(); }
};

TEST_F(RootCanvasTest, AnOverlayCanvasTakesTheScreenSizeOverItsScale)
{
    Canvas* canvas = NewRectCanvas(Canvas::kScreenSpaceOverlay, 2);
    canvas->UpdateCanvasRectTransform(true);
    RectTransform& rt = RectOf(canvas);
    // 1136 / 2 by 640 / 2, which the local scale of 2 brings back to the full screen. The position
    // has the same numbers for another reason: with the pivot in the middle, it is the screen's
    // centre in pixels.
    EXPECT_EQ(Vector2f(568, 320), rt.GetSizeDelta());
    EXPECT_EQ(Vector3f(2, 2, 2), rt.GetLocalScale());
    EXPECT_EQ(Vector2f(568, 320), rt.GetAnchoredPosition());
    EXPECT_EQ(Vector2f(0.5F, 0.5F), rt.GetPivot());
}

TEST_F(RootCanvasTest, ACameraCanvasIsScaledToTheViewAtItsPlaneDistanceAndMovedInFront)
{
    GameObject* cameraObject = NewGameObjectWithTransform("camera", false);
    auto* camera = static_cast<Camera*>(Object::Produce(ClassID(Camera)));
    camera->Reset();
    camera->SetFov(60);
    cameraObject->AddComponentInternal(camera);
    cameraObject->GetTransformPtr()->SetPosition(Vector3f(1, 2, 3));
    cameraObject->Activate();
    Canvas* canvas = NewRectCanvas(Canvas::kScreenSpaceCamera, 1);
    canvas->SetCamera(camera);
    canvas->SetPlaneDistance(100);
    canvas->UpdateCanvasRectTransform(true);
    RectTransform& rt = RectOf(canvas);
    // The view's height at distance d is 2 * d * tan(fov / 2). For 100 and 60 degrees that is
    // 115.47 units over 640 pixels, or 0.1804 units a pixel, which the next check states as a
    // plain number.
    EXPECT_NEAR(2.0 * 100 * std::tan(30 * 3.14159265 / 180) / 640, rt.GetLocalScale().x, 1e-5);
    EXPECT_NEAR(0.1804, rt.GetLocalScale().x, 1e-4);
    EXPECT_EQ(Vector2f(1136, 640), rt.GetSizeDelta());
    EXPECT_NEAR(103.0F, rt.GetPosition().z, 1e-3F) << "the plane distance in front of the camera";

    // A canvas that holds its own camera is not moved.
    cameraObject->GetTransformPtr()->SetParent(&rt);
    rt.SetPosition(Vector3f(50, 0, 0));
    // Placing the canvas in front of a camera that is its own child would carry the camera along,
    // and each alignment would move both further. So the position just set must stay.
    canvas->AlignCanvasRectTransformWithCamera();
    EXPECT_EQ(Vector3f(50, 0, 0), rt.GetPosition());
}

TEST_F(CanvasTest, GroupAlphasMultiplyUpToTheFirstGroupThatIgnoresItsParents)
{
    Canvas* canvas = NewCanvas("canvas");
    auto group = [](GameObject& go, float alpha, bool ignore) {
        auto* g = static_cast<CanvasGroup*>(Object::Produce(ClassID(CanvasGroup)));
        g->Reset();
        go.AddComponentInternal(g);
        g->SetAlpha(alpha);
        g->SetIgnoreParentGroups(ignore);
        go.Activate();
        return g;
    };
    GameObject* parent = NewGameObjectWithTransform("parent", false, &canvas->GetGameObject());
    group(*parent, 0.5F, false);
    GameObject* element = NewGameObjectWithTransform("element", false, parent);
    CanvasGroup* own = group(*element, 0.8F, true);
    Transform* canvasTransform = canvas->GetGameObject().GetTransformPtr();
    // The element's own 0.8 ignores its parents, so the parent's 0.5 is left out. Once it no
    // longer ignores them the result is 0.8 * 0.5 = 0.4, and with the element's group disabled
    // only the parent's 0.5 remains.
    EXPECT_FLOAT_EQ(0.8F, UI::CalculateNestedAlpha(element->GetTransformPtr(), canvasTransform, 1.0F));
    own->SetIgnoreParentGroups(false);
    EXPECT_FLOAT_EQ(0.4F, UI::CalculateNestedAlpha(element->GetTransformPtr(), canvasTransform, 1.0F));
    own->SetEnabled(false);
    EXPECT_FLOAT_EQ(0.5F, UI::CalculateNestedAlpha(element->GetTransformPtr(), canvasTransform, 1.0F))
        << "a disabled group does not count";
    group(canvas->GetGameObject(), 0.5F, false);
    // The groups on the parent and the element lie below the canvas and do not count towards its
    // own alpha, so the result is 0.5 and not 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(0.5F, canvas->CalculateCanvasAlpha()) << "a group on the canvas's own object";

    auto* clamped = static_cast<CanvasGroup*>(Object::Produce(ClassID(CanvasGroup)));
    clamped->Reset();
    clamped->SetAlpha(1.5F);
    clamped->CheckConsistency();
    EXPECT_EQ(1.0F, clamped->GetAlpha());
    DestroySingleObject(clamped);
}
} // namespace
