// The GUI layer and its elements: the registry's delayed adds and removes, the hit test's order
// (larger z, then instance id; never layer 2; nothing outside the viewport), a GUI texture's box,
// a GUI text's screen rectangle by alignment, the camera drawing its layer after the scene.
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderLayers/GUILayer.h"
#include "Runtime/Camera/RenderLayers/GUIText.h"
#include "Runtime/Camera/RenderLayers/GUITexture.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Filters/Misc/Font.h"
#include "External/fennic/Library/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/GfxDevice/Recording/RecordingGfxDevice.h"
#include "Runtime/IMGUI/DrawGUITexture.h"
#include "Runtime/IMGUI/TextMeshGenerator2.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Shaders/Material.h"
#include "tests/Support/EngineMessages.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TestGameObjects.h"

namespace
{
// GUI elements do not enter the registry when they are enabled: adds and removes wait until
// GUILayer::ApplyDelayed runs, which a draw of the layer does. The hit test reads only the applied
// registry, so a test calls Members or draws before it expects an answer. The registry, window
// rectangle, text meshes and graphics device are shared by the whole process, which is why SetUp
// and TearDown both reset them. With the 640 × 480 window, viewport position (0.5, 0.5) is pixel
// (320, 240).
class GUILayerTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartEngineClassesWithMessagesOnce(); }
    void SetUp() override
    {
        SetGfxDevice(&device);
        RenderManager::SetWindowRect({0.0F, 0.0F, 640.0F, 480.0F});
        GUILayer::ResetForTests();
        TextMeshGenerator2::Flush();
        GameObject* go = NewGameObjectWithTransform("camera", false);
        camera = static_cast<Camera*>(AddComponent(*go, ClassID(Camera)));
        layer = static_cast<GUILayer*>(AddComponent(*go, ClassID(GUILayer)));
        go->Activate();
    }
    void TearDown() override
    {
        TextMeshGenerator2::Flush();
        // The components go before the fonts, materials, textures and shaders in objects, since
        // they may still point to those.
        DestroyAllGameObjectsAndComponents();
        for (Object* object : objects)
            DestroySingleObject(object);
        GUILayer::ResetForTests();
        RenderManager::SetWindowRect({});
        SetGfxDevice(nullptr);
    }
    // A GUI texture at viewport position (x, y, z) with scale 0 and a pixel inset.
    GUITexture* NewTexture(const char* name, const Vector3f& position, const Rectf& inset, int layerIndex = 0)
    {
        // The object is inactive while position, scale, layer and inset are set, so the element is
        // complete when activation queues its add. With x and y scale 0, the inset alone gives the
        // size.
        GameObject* go = NewGameObjectWithTransform(name, false);
        go->GetTransformPtr()->SetLocalPosition(position);
        go->GetTransformPtr()->SetLocalScale(Vector3f(0.0F, 0.0F, 1.0F));
        go->SetLayer(layerIndex);
        auto* element = static_cast<GUITexture*>(AddComponent(*go, ClassID(GUITexture)));
        element->SetPixelInset(inset);
        go->Activate();
        return element;
    }
    // The layer's registry after the waiting operations.
    static std::vector<int> Members()
    {
        // This changes state: the waiting adds and removes take effect here. Several tests call
        // Members only for that and ignore the returned ids.
        GUILayer::ApplyDelayed();
        return std::vector<int>(GUILayer::ms_GUIElements->members.begin(), GUILayer::ms_GUIElements->members.end());
    }

    RecordingGfxDevice device;
    Camera* camera = nullptr;
    GUILayer* layer = nullptr;
    std::vector<Object*> objects;
};

// The box starts at 0.5 × 640 - 32 = 288 and 0.5 × 480 - 32 = 208, and its size is the inset's 64
// × 64.
TEST_F(GUILayerTest, ATextureAtTheCentreWithAnInsetGetsItsPixelBox)
{
    GUITexture* element = NewTexture("box", Vector3f(0.5F, 0.5F, 0.0F), Rectf(-32, -32, 64, 64));
    const Rectf box = element->CalculateDrawBox(camera->GetCameraRect(true));
    EXPECT_EQ(Rectf(288, 208, 64, 64), box);
    EXPECT_EQ(box, element->GetScreenRect(camera->GetCameraRect(true)));
}

TEST_F(GUILayerTest, RegistryFollowsEnablingOnlyAtTheNextDraw)
{
    GUITexture* a = NewTexture("a", Vector3f(0.5F, 0.5F, 0.0F), Rectf(-10, -10, 20, 20));
    GUITexture* b = NewTexture("b", Vector3f(0.5F, 0.5F, 0.0F), Rectf(-10, -10, 20, 20));
    // Not applied yet: the hit test sees none of them.
    EXPECT_EQ(nullptr, layer->HitTest(Vector2f(320, 240)));
    // Enabled and disabled again before the draw: never a member.
    b->SetEnabled(false);
    // The draw applies the waiting operations. The add and the remove of b cancel out, so only a
    // becomes a member.
    layer->RenderGUILayer();
    EXPECT_EQ(std::vector<int>{a->GetInstanceID()}, Members());
    // The remove is only queued, so the hit test still answers with the disabled element until
    // Members applies it.
    a->SetEnabled(false);
    EXPECT_EQ(a, layer->HitTest(Vector2f(320, 240)));
    EXPECT_TRUE(Members().empty());
}

TEST_F(GUILayerTest, HitTestPrefersLargerZThenInstanceOrderAndNeverLayerTwo)
{
    // Around the centre (320, 240) this covers x from 300 to 340 and y from 220 to 260, so the
    // edge checks below use 300 and 340.
    const Rectf inset(-20, -20, 40, 40);
    GUITexture* low = NewTexture("low", Vector3f(0.5F, 0.5F, 1.0F), inset);
    GUITexture* high = NewTexture("high", Vector3f(0.5F, 0.5F, 2.0F), inset);
    GUITexture* sameAsHigh = NewTexture("same", Vector3f(0.5F, 0.5F, 2.0F), inset);
    // It has the largest z of all, so it would win every hit test if layer 2 were not left out.
    GUITexture* ignored = NewTexture("ignored", Vector3f(0.5F, 0.5F, 9.0F), inset, 2);
    // Without this call the four adds would still be waiting and every hit test would find
    // nothing.
    Members();
    // Of two equal z the first in instance-id order.
    GUITexture* first = high->GetInstanceID() < sameAsHigh->GetInstanceID() ? high : sameAsHigh;
    EXPECT_EQ(first, layer->HitTest(Vector2f(320, 240)));
    // The left edge is inside, the right one outside.
    EXPECT_EQ(first, layer->HitTest(Vector2f(300, 240)));
    EXPECT_EQ(nullptr, layer->HitTest(Vector2f(340, 240)));
    EXPECT_EQ(nullptr, layer->HitTest(Vector2f(10, 10)));
    // With the others gone the layer-2 element is still never answered.
    high->SetEnabled(false);
    sameAsHigh->SetEnabled(false);
    Members();
    // The element at z 1 answers although the one on layer 2 lies over it at z 9.
    EXPECT_EQ(low, layer->HitTest(Vector2f(320, 240)));
    low->SetEnabled(false);
    Members();
    EXPECT_EQ(nullptr, layer->HitTest(Vector2f(320, 240)));
    (void)ignored;
}

TEST_F(GUILayerTest, APointOutsideTheViewportFindsNothingEvenOverAnElement)
{
    // The viewport is the left half of the window and ends at x = 320. The element is 800 pixels
    // wide around the viewport's centre and covers both test points, so at x = 500 only the
    // viewport check can refuse it.
    camera->SetNormalizedViewportRect(Rectf(0.0F, 0.0F, 0.5F, 1.0F));
    NewTexture("wide", Vector3f(0.5F, 0.5F, 0.0F), Rectf(-400, -100, 800, 200));
    Members();
    EXPECT_NE(nullptr, layer->HitTest(Vector2f(100, 240)));
    EXPECT_EQ(nullptr, layer->HitTest(Vector2f(500, 240)));
}

TEST_F(GUILayerTest, CentredTextShiftsByRoundedHalfWidthWithPixelCorrection)
{
    Font* font = static_cast<Font*>(Object::Produce(ClassID(Font)));
    objects.push_back(font);
    font->Reset();
    font->SetFontSize(10);
    font->SetAsciiStartOffset(32);
    font->SetLineSpacing(12.0F);
    Font::CharacterInfo info;
    // Characters are stored relative to the start offset, so 'A' (65) becomes 33.
    info.index = 'A' - 32;
    info.width = 7.0F;
    info.vert = Rectf(0.0F, 0.0F, 7.0F, -10.0F);
    font->GetCharacterRects() = {info};
    font->CacheRects();
    Material* material = Material::CreateObjectFromCode();
    objects.push_back(material);

    GameObject* go = NewGameObjectWithTransform("text", false);
    go->GetTransformPtr()->SetLocalPosition(Vector3f(0.5F, 0.5F, 0.0F));
    auto* text = static_cast<GUIText*>(AddComponent(*go, ClassID(GUIText)));
    text->SetText("A");
    text->SetFont(font);
    text->SetMaterial(material);
    go->Activate();
    const Rectf cameraRect = camera->GetCameraRect(true);
    struct Case
    {
        int alignment;
        bool pixelCorrect;
        float shiftInPixels;
    };
    // The left-aligned rectangle is the base for the shifts below. Its width is that of the single
    // character, 7 pixels.
    const Rectf left = text->GetScreenRect(cameraRect);
    ASSERT_EQ(7.0F, left.width);
    text->SetPixelCorrect(false);
    // Without pixel correction the text has another scale, so it needs a base of its own.
    const Rectf leftScaled = text->GetScreenRect(cameraRect);
    // Alignment 1 shifts by half the width: 7 / 2 = 3.5, rounded to 4 with pixel correction and
    // left at 3.5 without. Alignment 2 shifts by the full 7 in both modes.
    for (const Case& c : {Case{1, true, 4.0F}, Case{2, true, 7.0F}, Case{1, false, 3.5F}, Case{2, false, 7.0F}})
    {
        // The trace number joins both inputs: 11 is alignment 1 with pixel correction, 20 is
        // alignment 2 without it.
        SCOPED_TRACE(c.alignment * 10 + c.pixelCorrect);
        text->SetAlignment(c.alignment);
        text->SetPixelCorrect(c.pixelCorrect);
        const Rectf r = text->GetScreenRect(cameraRect);
        const Rectf& base = c.pixelCorrect ? left : leftScaled;
        // Without pixel correction one pixel is 0.05 × the pixel scale of the viewport.
        const float perPixel = c.pixelCorrect ? 1.0F : font->GetPixelScale() * 0.05F * 640.0F;
        EXPECT_NEAR(base.x + c.shiftInPixels * perPixel, r.x, 1e-3F);
        // Alignment moves the rectangle but must not change its width.
        EXPECT_NEAR(base.width, r.width, 1e-3F);
        EXPECT_GT(r.height, 0.0F);
    }
}

// Global because the lambda installed as the font service captures nothing. Assigning it later
// changes what the installed service returns, without setting the services again.
Font* gBuiltinFont = nullptr;

// Goes through the fallback in three stages. Without a builtin font the rectangle is empty and the
// font is reported, with a font but no material both results are null and the material is
// reported, and with both the pair comes back.
TEST_F(GUILayerTest, ATextWithoutAFontFallsBackToTheBuiltinFontOrReportsItMissing)
{
    GameObject* go = NewGameObjectWithTransform("text", false);
    auto* text = static_cast<GUIText*>(AddComponent(*go, ClassID(GUIText)));
    text->SetText("A");
    go->Activate();
    Font::Services services;
    services.builtinFont = [] { return gBuiltinFont; };
    Font::SetServices(services);
    const Rectf cameraRect = camera->GetCameraRect(true);
    {
        // Each stage has its own capture in its own block, so its message is counted apart from
        // the other's.
        LogCapture log;
        EXPECT_EQ(Rectf(), text->GetScreenRect(cameraRect));
        EXPECT_EQ(1, LogCapture::Count("Couldn't load default font!"));
    }
    gBuiltinFont = static_cast<Font*>(Object::Produce(ClassID(Font)));
    objects.push_back(gBuiltinFont);
    gBuiltinFont->Reset();
    {
        LogCapture log;
        EXPECT_EQ(std::make_pair(static_cast<Font*>(nullptr), static_cast<Material*>(nullptr)),
                  text->GetFontAndMaterial());
        EXPECT_EQ(1, LogCapture::Count("Couldn't load default font material!"));
    }
    Material* material = Material::CreateObjectFromCode();
    objects.push_back(material);
    gBuiltinFont->SetMaterial(material);
    EXPECT_EQ(std::make_pair(gBuiltinFont, material), text->GetFontAndMaterial());
    // The services are put back because TearDown destroys the font, and a later test must not get
    // it through this lambda.
    Font::SetServices(Font::Services());
    gBuiltinFont = nullptr;
}

// Global for the same reason as the font: the resource lookup below captures nothing.
Shader* gGUIShader = nullptr;

TEST_F(GUILayerTest, TheSheetScalesATextureInALargerSurfaceAndIsRebuiltWhenTheSizeChanges)
{
    static Fennic::FastPropertyName mainTex("_MainTex");
    // The GUI texture shader as far as its properties go.
    gGUIShader = static_cast<Shader*>(Object::Produce(ClassID(Shader)));
    objects.push_back(gGUIShader);
    gGUIShader->Reset();
    gGUIShader->SetScript("Shader \"Hidden/Internal-GUITexture\" { Properties { _MainTex (\"Texture\", 2D) = "
                          "\"white\" {} } SubShader { Pass { Tags { \"LightMode\"=\"ShadowCaster\" } } } }");
    CleanupGUIMaterials();
    // Answers for the one shader file the sheet needs and gives null for any other name.
    SetGUIBuiltinResourceLookup([](int, const char* name) -> Object* {
        return std::string(name) == "Internal-GUITexture.shader" ? gGUIShader : nullptr;
    });
    auto* texture = static_cast<Texture2D*>(Object::Produce(ClassID(Texture2D)));
    objects.push_back(texture);
    texture->Reset();
    texture->InitTexture(100, 60, kTexFormatRGBA32, 0, 1);
    // The image is 100 × 60 in a surface of 128 × 64, so the sheet may show only the filled part:
    // 100 / 128 = 0.78125 across and 60 / 64 = 0.9375 down.
    texture->SetGLSize(128, 64);
    GUITexture* element = NewTexture("box", Vector3f(0.5F, 0.5F, 0.0F), Rectf(-32, -32, 64, 64));
    element->SetTexture(texture);
    element->BuildSheet();
    ASSERT_NE(nullptr, element->GetSheet());
    EXPECT_EQ(texture, element->GetSheet()->GetTexture(mainTex));
    EXPECT_FLOAT_EQ(0.78125F, element->GetSheet()->GetTextureScale(mainTex).x);
    EXPECT_FLOAT_EQ(0.9375F, element->GetSheet()->GetTextureScale(mainTex).y);
    // A new data size makes a new sheet at the next draw.
    const int first = element->GetSheet()->GetInstanceID();
    // The first draw makes its own sheet even after the direct BuildSheet call. From then on a
    // draw keeps the sheet while the size stays the same.
    element->RenderGUIElement(camera->GetCameraRect(true));
    const int drawn = element->GetSheet()->GetInstanceID();
    EXPECT_NE(first, drawn);
    element->RenderGUIElement(camera->GetCameraRect(true));
    EXPECT_EQ(drawn, element->GetSheet()->GetInstanceID()) << "same size, same sheet";
    // Image and surface are now both 64 × 64, so the next draw must replace the sheet and use a
    // scale of 1.
    texture->InitTexture(64, 64, kTexFormatRGBA32, 0, 1);
    texture->SetGLSize(64, 64);
    element->RenderGUIElement(camera->GetCameraRect(true));
    EXPECT_NE(drawn, element->GetSheet()->GetInstanceID());
    EXPECT_EQ(Vector2f(1.0F, 1.0F), element->GetSheet()->GetTextureScale(mainTex));
    // The lookup is removed while the shader still exists, so no later test reaches it after
    // TearDown has destroyed it.
    SetGUIBuiltinResourceLookup(nullptr);
    CleanupGUIMaterials();
}

// The member count shows whether the layer was drawn, because drawing is what applies waiting
// adds: it becomes 1 after the first call and stays 1 after the second, although another element
// is waiting.
TEST_F(GUILayerTest, TheCameraDrawsItsEnabledLayerAfterTheScene)
{
    NewTexture("box", Vector3f(0.5F, 0.5F, 0.0F), Rectf(-32, -32, 64, 64));
    ASSERT_NE(nullptr, GetCameraGUILayerRenderer());
    // The camera reaches the GUI layer through this installed function, so the test calls it
    // directly and needs no scene render.
    GetCameraGUILayerRenderer()(*camera);
    EXPECT_EQ(1u, GUILayer::ms_GUIElements->members.size());
    GUITexture* later = NewTexture("later", Vector3f(0.5F, 0.5F, 0.0F), Rectf(-32, -32, 64, 64));
    layer->SetEnabled(false);
    GetCameraGUILayerRenderer()(*camera);
    // A disabled layer draws nothing, so its waiting adds stay waiting.
    EXPECT_EQ(1u, GUILayer::ms_GUIElements->members.size());
    (void)later;
}
} // namespace
