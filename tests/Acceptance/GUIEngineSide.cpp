// The engine side of the GUI acceptance (GUIEngineSide.h).
#include "tests/Acceptance/GUIEngineSide.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderLayers/GUILayer.h"
#include "Runtime/Camera/RenderLayers/GUITexture.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Filters/Misc/TextMesh.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/Input/InputEvent.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/PlayerLoop.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "Runtime/Shaders/Material.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/rendering/Camera.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Support/TestGameObjects.h"

namespace guiaccept
{
namespace
{
// The layer the test cameras see; nothing of the first scene is on it.
constexpr int kTestLayer = 30;

// The styles outlive BuildControls because GUIProbe::OnGUI reads them again on every GUI event.
GUIStyle gLabelStyle;
GUIStyle gButtonStyle;
int gClicks = 0;
std::vector<int> gMouseUsed;
// The handler that RecordMouseUsed displaced. Null means there is nothing to forward to and
// nothing to put back.
void (*gSendMouseEvents)(int, int) = nullptr;
std::vector<Object*> gMade;
brask::Ref<KestoEngine::GameObject> gProbe;

// Bridges the engine-free Rect of the header to the engine's type: kLabelRect becomes Rectf(40,
// 40, 200, 60).
Rectf ToRectf(const Rect& r)
{
    return Rectf(r.x, r.y, r.width, r.height);
}

// A 4 x 4 texture of one colour, uploaded.
Texture2D* FlatTexture(const ColorRGBAf& colour)
{
    auto* texture = static_cast<Texture2D*>(Object::Produce(ClassID(Texture2D)));
    texture->Reset();
    texture->InitTexture(4, 4, kTexFormatRGBA32, 0, 1);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            texture->SetPixel(0, x, y, colour);
    // Comes after the loops, so one upload carries all sixteen pixels.
    texture->Apply(false, false);
    gMade.push_back(texture);
    return texture;
}

// Stands in for the player loop's mouse-event step: it logs the flag first, then passes both
// arguments on unchanged, so mouse events are still sent while the log is kept.
void RecordMouseUsed(int mouseUsed, int one)
{
    gMouseUsed.push_back(mouseUsed);
    if (gSendMouseEvents != nullptr)
        gSendMouseEvents(mouseUsed, one);
}

Camera* gGUICamera = nullptr;
GUITexture* gGUITexture = nullptr;
TextMesh* gTextMesh = nullptr;
KestoEngine::Camera* gTextCamera = nullptr;
} // namespace
} // namespace guiaccept

namespace game
{
// Draws the label and the button every GUI event.
class GUIProbe : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(GUIProbe, KestoEngine::ZedaDurerurod)
public:
    void OnGUI()
    {
        using namespace guiaccept;
        GUIState& state = GetGUIState();
        GUIContent label;
        label.m_Text = u"HI";
        IMGUI::GUILabel(state, ToRectf(kLabelRect), label, gLabelStyle);
        // The call both draws the button and handles its input, so it has to be made on every
        // event, not just when a click is expected. The content is empty, which leaves the state's
        // background colour as all there is to see.
        if (IMGUI::GUIButton(state, ToRectf(kButtonRect), GUIContent(), gButtonStyle))
            ++gClicks;
    }
};

void GUIProbe::Register(brask::ClassBuilder<GUIProbe>& c)
{
    // BuildControls adds the behaviour by this class name as a string, so the two spellings must
    // stay the same.
    c.Name("", "GUIProbe").Method("OnGUI", &GUIProbe::OnGUI);
}
} // namespace game

namespace accept
{
void RegisterTestScripts()
{
    game::GUIProbe::StaticClass();
}

void PrepareTestScripts()
{
    CreateMonoScriptFromScriptingType(reinterpret_cast<ScriptingClass*>(game::GUIProbe::StaticClass()));
}
} // namespace accept

namespace guiaccept
{
bool BuildControls(std::string& error)
{
    // Comes before AddComponent below, which looks the behaviour up by name and needs its script
    // to exist.
    accept::PrepareTestScripts();
    labelaccept::BuildPixelCamera(kTestLayer);
    // Starting from a fresh style drops whatever an earlier build had set.
    gLabelStyle = GUIStyle();
    gLabelStyle.m_FontSize = kLabelFontSize;
    gLabelStyle.m_States[kGUIStyleNormal].textColor = ColorRGBAf(1, 1, 1, 1);
    gButtonStyle = GUIStyle();
    // One colour per state, so a single pixel of the button tells which state was drawn: red at
    // rest, green under the pointer, blue while pressed.
    gButtonStyle.m_States[kGUIStyleNormal].background = FlatTexture(ColorRGBAf(1, 0, 0, 1));
    gButtonStyle.m_States[kGUIStyleHover].background = FlatTexture(ColorRGBAf(0, 1, 0, 1));
    gButtonStyle.m_States[kGUIStyleActive].background = FlatTexture(ColorRGBAf(0, 0, 1, 1));
    gClicks = 0;
    gMouseUsed.clear();
    // Hooks in once only. Saving the handler while RecordMouseUsed is already installed would make
    // it its own predecessor, and it would then call itself without end.
    if (gPlayerLoopServices.sendMouseEvents != &RecordMouseUsed)
    {
        gSendMouseEvents = gPlayerLoopServices.sendMouseEvents;
        gPlayerLoopServices.sendMouseEvents = &RecordMouseUsed;
    }
    gProbe = KestoEngine::GameObject::New(brask::String::New("GUI Probe"));
    if (gProbe->AddComponent(brask::String::New("GUIProbe")) == nullptr)
    {
        // A failure here leaves the camera, the mouse hook and the probe object in place;
        // RemoveControls takes them down.
        error = "the GUI behaviour could not be added";
        return false;
    }
    return true;
}

// Undoes BuildControls but leaves the click count and the mouse log alone, so both can still be
// read afterwards; the next BuildControls clears them.
void RemoveControls()
{
    labelaccept::RemovePixelCamera();
    if (gProbe != nullptr)
        KestoEngine::Object::DestroyImmediate(gProbe.Get());
    gProbe = nullptr;
    if (gSendMouseEvents != nullptr)
        gPlayerLoopServices.sendMouseEvents = gSendMouseEvents;
    gSendMouseEvents = nullptr;
}

int ButtonClicks()
{
    return gClicks;
}

int QueuedGUIEvents()
{
    return GetGUIEventManager().GetEventCount();
}

std::vector<int> MouseUsedLog()
{
    return gMouseUsed;
}

bool BuildGUITexture(std::string& error)
{
    KestoEngine::Camera* scriptCamera = labelaccept::BuildPixelCamera(kTestLayer);
    // BuildPixelCamera returns the scripting wrapper, while the GUI layer and its hit test work on
    // the engine's own camera behind it.
    gGUICamera = static_cast<Camera*>(Scripting::GetCachedPtrFromScriptingWrapper(scriptCamera));
    if (gGUICamera == nullptr)
    {
        error = "the camera could not be made";
        return false;
    }
    if (AddComponent(gGUICamera->GetGameObject(), ClassID(GUILayer)) == nullptr)
    {
        error = "the GUI layer could not be added";
        return false;
    }
    GameObject* go = NewGameObjectWithTransform("GUI texture", false);
    go->SetLayer(kTestLayer);
    go->GetTransformPtr()->SetLocalPosition(Vector3f(0.5F, 0.5F, 0.0F));
    // With no scale in x and y, the size comes from the pixel inset alone. On a screen 640 pixels
    // wide the centre is 320, so the texture spans 288 to 352.
    go->GetTransformPtr()->SetLocalScale(Vector3f(0.0F, 0.0F, 1.0F));
    gGUITexture = static_cast<GUITexture*>(AddComponent(*go, ClassID(GUITexture)));
    gGUITexture->SetTexture(FlatTexture(ColorRGBAf(1, 1, 1, 1)));
    gGUITexture->SetColor(ColorRGBAf(1, 0, 0, 1));
    gGUITexture->SetPixelInset(Rectf(-32, -32, 64, 64));
    // Activated last, once the layer, transform, texture, tint and inset are all set.
    go->Activate();
    gMade.push_back(go);
    return true;
}

// The texture's object is switched off, not destroyed. Clearing both pointers makes
// GUITextureHitAt answer false from here on.
void RemoveGUITexture()
{
    labelaccept::RemovePixelCamera();
    if (gGUITexture != nullptr)
        gGUITexture->GetGameObject().SetSelfActive(false);
    gGUITexture = nullptr;
    gGUICamera = nullptr;
}

bool GUITextureHitAt(float x, float y)
{
    if (gGUICamera == nullptr || gGUITexture == nullptr)
        return false;
    GUILayer* layer = gGUICamera->GetGameObject().QueryComponent<GUILayer>();
    // Compares identity, so a hit on some other GUI element also answers false.
    return layer != nullptr && layer->HitTest(Vector2f(x, y)) == gGUITexture;
}

bool LoadTextMeshScene(const std::string& path, std::string& error)
{
    accept::LoadScene(path);
    std::vector<Object*> meshes;
    Object::FindObjectsOfType(ClassID(TextMesh), &meshes);
    // Exactly one is required, since the later readings all go through the single gTextMesh
    // pointer.
    if (meshes.size() != 1)
    {
        error = "the scene has " + std::to_string(meshes.size()) + " text meshes";
        return false;
    }
    gTextMesh = static_cast<TextMesh*>(meshes[0]);
    auto* renderer = gTextMesh->GetGameObject().QueryComponent<MeshRenderer>();
    ::Font* builtin = GetBuiltinResourceManager().GetResource<::Font>("Arial.ttf");
    if (renderer == nullptr || builtin == nullptr || builtin->GetMaterial().Resolve() == nullptr)
    {
        error = "the text's renderer or the built-in font's material is missing";
        return false;
    }
    // The scene's renderer comes without materials, so slot 0 has to be created before it can be
    // filled.
    renderer->SetMaterialCount(1);
    renderer->SetMaterial(builtin->GetMaterial(), 0);
    // The camera is built for the text's own layer, not kTestLayer, or it would not see the text.
    gTextCamera = labelaccept::BuildPixelCamera(static_cast<int>(gTextMesh->GetGameObject().GetLayer()));
    return true;
}

void RemoveTextMeshScene()
{
    labelaccept::RemovePixelCamera();
    if (gTextMesh != nullptr)
        gTextMesh->GetGameObject().SetSelfActive(false);
    gTextMesh = nullptr;
    gTextCamera = nullptr;
}

// Projects all eight corners of the mesh's local box and keeps the extremes, because under
// rotation or perspective any corner may be the outermost. The result is empty when no text scene
// is loaded.
std::vector<float> TextMeshScreenBounds()
{
    if (gTextMesh == nullptr || gTextCamera == nullptr)
        return {};
    auto* camera = static_cast<Camera*>(Scripting::GetCachedPtrFromScriptingWrapper(gTextCamera));
    const AABB& box = gTextMesh->GetMesh()->GetBounds();
    const Transform& transform = *gTextMesh->GetGameObject().GetTransformPtr();
    const float height = camera->GetCameraRect(true).height;
    // Starts inside out, so the first corner replaces all four values.
    std::vector<float> r{1e9F, 1e9F, -1e9F, -1e9F};
    for (int corner = 0; corner < 8; ++corner)
    {
        const Vector3f e = box.GetExtent();
        // Each bit of the corner number picks the sign of one axis: corner 5, binary 101, gives
        // +x, -y, +z.
        const Vector3f local =
            box.GetCenter() + Vector3f(corner & 1 ? e.x : -e.x, corner & 2 ? e.y : -e.y, corner & 4 ? e.z : -e.z);
        const Vector3f s = camera->WorldToScreenPoint(transform.TransformPoint(local));
        r[0] = std::min(r[0], s.x), r[2] = std::max(r[2], s.x);
        // Screen points count y from the bottom, so it is flipped: at a height of 320, a y of 200
        // becomes 120 from the top.
        r[1] = std::min(r[1], height - s.y), r[3] = std::max(r[3], height - s.y);
    }
    return r;
}

std::vector<float> TextMeshUVs()
{
    if (gTextMesh == nullptr)
        return {};
    const Mesh& mesh = *gTextMesh->GetMesh();
    std::vector<Vector2f> uvs(mesh.GetVertexCount());
    // A mesh without vertices skips the read and gives an empty list.
    if (!uvs.empty())
        mesh.ExtractUvArray(0, uvs.data());
    std::vector<float> flat;
    for (const Vector2f& uv : uvs)
        flat.insert(flat.end(), {uv.x, uv.y});
    return flat;
}

bool TextMeshUVsChangedSince(const std::vector<float>& uvs)
{
    // The comparison is exact, and a different vertex count also counts as a change.
    return TextMeshUVs() != uvs;
}

// Detects the rebuild through the text mesh's coordinates, so LoadTextMeshScene must have
// succeeded first. Without a text mesh both readings are empty and the result is false.
bool RebuildBuiltinFontTexture()
{
    ::Font* builtin = GetBuiltinResourceManager().GetResource<::Font>("Arial.ttf");
    if (builtin == nullptr)
        return false;
    const std::vector<float> before = TextMeshUVs();
    std::u16string many;
    // Covers the 94 printable ASCII characters from 0x21 to 0x7E, leaving out the space.
    for (char16_t c = 0x21; c < 0x7F; ++c)
        many.push_back(c);
    // Each size needs glyphs of its own, so the nine sizes from 40 to 200 ask for up to 846. The
    // loop stops at the first size that moves the coordinates.
    for (int size = 40; size <= 200; size += 20)
    {
        builtin->RequestCharactersInTexture(many, size, 0);
        if (TextMeshUVsChangedSince(before))
            return true;
    }
    return false;
}
} // namespace guiaccept
