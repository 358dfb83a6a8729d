// Engine side of the canvas drawing acceptance.
#include "tests/Acceptance/CanvasDrawEngineSide.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/GraphicsHelperClear.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/RectTransform.h"
#include "Runtime/UI/UIVertex.h"
#include "tests/Acceptance/CanvasFixtures.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Acceptance/FixtureScenes.h" // FindGameObjectNamed
#include "tests/Support/TestGameObjects.h"

namespace canvasdraw
{
namespace
{
// Puts coloured quads on canvases in the running player and reads back what was drawn.
// BuildOverlay and BuildCameraCanvas create everything in code, while UseLoadedOverlay fills the
// elements of a scene that is already loaded. Overlay pixels are read from the presented frame
// through the labelaccept helpers, and camera canvas pixels from a small render texture.
// File-level pointers hold the one current canvas, camera and texture, and RemoveOverlay destroys
// these and resets the pointers. The extra materials are kept and reused from one canvas to the
// next.
constexpr int kLayer = 29;
GameObject* gCanvasObject = nullptr;
Canvas* gCanvas = nullptr;
Material* gSecond = nullptr;
Material* gInsideMask = nullptr;
// One vertex array per quad, held here so that the arrays handed to SetVertices outlive the
// function that filled them.
std::vector<std::vector<UI::UIVertex>> gVertices;
Camera* gTextureCamera = nullptr;
RenderTexture* gTexture = nullptr;
constexpr int kTextureSize = 64;

// Returns the object not yet activated, so callers can add a canvas or renderer first. Without a
// parent the rect is left alone, as the canvas sets its own root rect.
GameObject* NewRectObject(const char* name, GameObject* parent)
{
    GameObject* go = static_cast<GameObject*>(Object::Produce(ClassID(GameObject)));
    go->Reset();
    go->SetName(name);
    go->SetLayer(kLayer);
    auto* rt = static_cast<RectTransform*>(Object::Produce(ClassID(RectTransform)));
    rt->Reset();
    go->AddComponentInternal(rt);
    if (parent != nullptr)
    {
        rt->SetParent(parent->GetTransformPtr(), SetParentOption::KeepLocalPose);
        // The element's origin at the canvas's lower-left corner: vertices are screen pixels.
        rt->SetAnchorMin(Vector2f(0, 0));
        rt->SetAnchorMax(Vector2f(0, 0));
        rt->SetPivot(Vector2f(0, 0));
        // With zero size the rect contributes nothing, and what is drawn comes from the vertices
        // alone.
        rt->SetSizeDelta(Vector2f(0, 0));
    }
    return go;
}
} // namespace

namespace
{
// The two "UI/Default" materials and the one drawing inside a mask; false without the shader.
bool MakeMaterials(std::string& error)
{
    Material* first = UI::GetDefaultUIMaterial();
    if (first == nullptr)
    {
        error = "the shader \"UI/Default\" is missing";
        return false;
    }
    // Made on first use only. It is a copy of the default material and looks the same, but being a
    // separate object it cannot share a batch with it.
    if (gSecond == nullptr)
        gSecond = Material::CreateMaterial(*first, kHideAndDontSave);
    if (gInsideMask == nullptr)
    {
        // What a maskable element below one mask draws with: stencil 1, compared for equality.
        gInsideMask = Material::CreateMaterial(*first, kHideAndDontSave);
        gInsideMask->SetFloat(Fennic::FastPropertyName("_Stencil"), 1.0F);
        gInsideMask->SetFloat(Fennic::FastPropertyName("_StencilComp"), 3.0F);
    }
    return true;
}

Material* MaterialFor(int material)
{
    // 1 is the default material and 2 its copy; any other number selects the one for drawing
    // inside a mask.
    return material == 1 ? UI::GetDefaultUIMaterial() : material == 2 ? gSecond : gInsideMask;
}

// Gives the renderer the quad's geometry, colour and material.
void Fill(CanvasRenderer& renderer, std::vector<UI::UIVertex>& vertices, const Quad& q)
{
    vertices.assign(4, UI::UIVertex());
    // The corners run round the quad from the lower left: 10, 10, 60, 60 gives (10, 10), (10, 60),
    // (60, 60), (60, 10).
    const Vector3f corners[4] = {{q.x0, q.y0, 0}, {q.x0, q.y1, 0}, {q.x1, q.y1, 0}, {q.x1, q.y0, 0}};
    for (int k = 0; k < 4; ++k)
    {
        vertices[k].position = corners[k];
        vertices[k].color = ColorRGBA32(q.colour[0], q.colour[1], q.colour[2], q.colour[3]);
    }
    renderer.SetVertices(vertices.data(), 4);
    renderer.SetMaterial(MaterialFor(q.material), nullptr);
    renderer.SetIsMask(q.mask);
}
} // namespace

bool BuildOverlay(const std::vector<Quad>& quads, std::string& error)
{
    RemoveOverlay();
    // Checked before any object is created, so a missing shader leaves nothing half built.
    if (!MakeMaterials(error))
        return false;
    // The pixel camera gets the same layer as the canvas objects made here.
    labelaccept::BuildPixelCamera(kLayer);
    gCanvasObject = NewRectObject("Overlay Canvas", nullptr);
    gCanvas = static_cast<Canvas*>(Object::Produce(ClassID(Canvas)));
    gCanvas->Reset();
    gCanvas->SetRenderMode(Canvas::kScreenSpaceOverlay);
    gCanvasObject->AddComponentInternal(gCanvas);
    gCanvasObject->Activate();
    gCanvas->UpdateCanvasRectTransform(true);
    gVertices.assign(quads.size(), std::vector<UI::UIVertex>(4));
    // Starts as the canvas, so a first quad marked as a child of the previous one still gets a
    // valid parent.
    GameObject* previous = gCanvasObject;
    for (size_t i = 0; i < quads.size(); ++i)
    {
        const Quad& q = quads[i];
        // The previous quad is whichever came just before, so several marked quads in a row nest
        // ever deeper. A mask has to be listed directly before its child.
        GameObject* go = NewRectObject("Quad", q.childOfPrevious ? previous : gCanvasObject);
        previous = go;
        // The nested canvas sits on the same object as the renderer, so the quad belongs to it and
        // not to the root canvas.
        if (q.nestedCanvas)
        {
            auto* nested = static_cast<Canvas*>(Object::Produce(ClassID(Canvas)));
            nested->Reset();
            go->AddComponentInternal(nested);
        }
        auto* renderer = static_cast<CanvasRenderer*>(Object::Produce(ClassID(CanvasRenderer)));
        go->AddComponentInternal(renderer);
        go->Activate();
        Fill(*renderer, gVertices[i], q);
    }
    return true;
}

// Expects a freshly loaded scene with elements named "Quad 0", "Quad 1" and so on, one for each
// entry. Unlike the two builders it does not remove an earlier overlay first. On a missing element
// it stops with an error, and the elements before it stay filled.
bool UseLoadedOverlay(const std::vector<Quad>& quads, std::string& error)
{
    if (!MakeMaterials(error))
        return false;
    labelaccept::BuildPixelCamera(kLayer);
    // From here the scene's canvas is the current one, so RemoveOverlay destroys it and the scene
    // must be loaded again before the next use.
    gCanvasObject = accept::FindGameObjectNamed(accept::kCanvasObjectName);
    gCanvas = gCanvasObject != nullptr ? gCanvasObject->QueryComponent<Canvas>() : nullptr;
    if (gCanvas == nullptr)
    {
        error = "the loaded scene has no overlay canvas";
        return false;
    }
    // The arrays start empty because Fill gives each its four vertices.
    gVertices.assign(quads.size(), {});
    for (size_t i = 0; i < quads.size(); ++i)
    {
        GameObject* go = accept::FindGameObjectNamed(("Quad " + std::to_string(i)).c_str());
        CanvasRenderer* renderer = go != nullptr ? go->QueryComponent<CanvasRenderer>() : nullptr;
        if (renderer == nullptr)
        {
            error = "the loaded scene has no element " + std::to_string(i);
            return false;
        }
        Fill(*renderer, gVertices[i], quads[i]);
    }
    return true;
}

bool BuildCameraCanvas(std::string& error)
{
    RemoveOverlay();
    if (!MakeMaterials(error))
        return false;
    Material* material = UI::GetDefaultUIMaterial();
    gTexture = static_cast<RenderTexture*>(Object::Produce(ClassID(RenderTexture)));
    gTexture->Reset();
    gTexture->SetWidth(kTextureSize);
    gTexture->SetHeight(kTextureSize);
    gTexture->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    GameObject* cameraObject = NewGameObjectWithTransform("Canvas Texture Camera", false);
    gTextureCamera = static_cast<Camera*>(AddComponent(*cameraObject, ClassID(Camera)));
    gTextureCamera->SetClearFlags(Camera::kSolidColor);
    // Blue, so the clear can be told from the red quad and from a texture that could not be read.
    gTextureCamera->SetBackgroundColor(ColorRGBAf(0, 0, 1, 1));
    gTextureCamera->SetCullingMask(1u << kLayer);
    // Restricts the camera to the canvas's layer, keeping objects on other layers out of the
    // texture.
    gTextureCamera->SetTargetTexture(gTexture);
    cameraObject->Activate();

    gCanvasObject = NewRectObject("Camera Canvas", nullptr);
    gCanvas = static_cast<Canvas*>(Object::Produce(ClassID(Canvas)));
    gCanvas->Reset();
    gCanvas->SetRenderMode(Canvas::kScreenSpaceCamera);
    // In this mode the canvas takes its size from the camera, whose target is 64 x 64.
    gCanvas->SetCamera(gTextureCamera);
    gCanvas->SetPlaneDistance(100);
    gCanvasObject->AddComponentInternal(gCanvas);
    gCanvasObject->Activate();
    gCanvas->UpdateCanvasRectTransform(true);
    GameObject* go = NewRectObject("Quad", gCanvasObject);
    auto* renderer = static_cast<CanvasRenderer*>(Object::Produce(ClassID(CanvasRenderer)));
    go->AddComponentInternal(renderer);
    go->Activate();
    gVertices.assign(1, std::vector<UI::UIVertex>(4));
    // Covers 16 to 48 of the 64 pixels each way: (32, 32) is inside the quad and (4, 4) shows the
    // clear.
    const Vector3f corners[4] = {{16, 16, 0}, {16, 48, 0}, {48, 48, 0}, {48, 16, 0}};
    for (int k = 0; k < 4; ++k)
    {
        gVertices[0][k].position = corners[k];
        gVertices[0][k].color = ColorRGBA32(255, 0, 0, 255);
    }
    renderer->SetVertices(gVertices[0].data(), 4);
    renderer->SetMaterial(material, nullptr);
    return true;
}

void ClearCameraTexture()
{
    if (gTexture == nullptr || !IsGfxDevice())
        return;
    RenderTexture* previous = RenderTexture::GetActive();
    RenderTexture::SetActive(gTexture);
    const float blue[4] = {0, 0, 1, 1};
    // Uses the same blue as the camera's background, so only the quad's absence shows that the
    // canvas has not been redrawn. Depth and stencil are reset as well, leaving nothing of the
    // last draw to affect the next.
    GetGfxDevice().Clear(kGfxClearColor | kGfxClearDepth | kGfxClearStencil, blue, 1.0F, 0);
    RenderTexture::SetActive(previous);
}

void RenderCanvasCamera()
{
    // As the script side's Camera.Render() does.
    if (gTextureCamera != nullptr)
        gTextureCamera->StandaloneRender(Camera::kRenderFlagSetRenderTarget, nullptr, std::string());
}

// Reads the whole texture back on every call. x and y must lie in 0 to 63, as they are not
// checked. Four zeros mean that nothing could be read, which the zero alpha tells apart from an
// opaque black pixel.
std::array<unsigned char, 4> TexturePixelAt(int x, int y)
{
    if (gTexture == nullptr || !IsGfxDevice())
        return {0, 0, 0, 0};
    std::vector<unsigned char> pixels(size_t(kTextureSize) * kTextureSize * 4, 0);
    RenderTexture* previous = RenderTexture::GetActive();
    RenderTexture::SetActive(gTexture);
    const bool read = GetGfxDevice().CaptureScreenshot(0, 0, kTextureSize, kTextureSize, pixels.data());
    RenderTexture::SetActive(previous);
    if (!read)
        return {0, 0, 0, 0};
    // Four bytes per pixel, row by row: (32, 32) starts at (32 * 64 + 32) * 4 = 8320.
    const unsigned char* p = &pixels[(size_t(y) * kTextureSize + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// The canvas goes before the camera it refers to, and the camera before the texture it renders
// into. Each pointer is reset, so calling this again destroys nothing twice.
void RemoveOverlay()
{
    if (gCanvasObject != nullptr)
        DestroyObjectHighLevel(gCanvasObject);
    gCanvasObject = nullptr;
    gCanvas = nullptr;
    labelaccept::RemovePixelCamera();
    if (gTextureCamera != nullptr)
        DestroyObjectHighLevel(gTextureCamera->GetGameObjectPtr());
    gTextureCamera = nullptr;
    if (gTexture != nullptr)
        DestroySingleObject(gTexture);
    gTexture = nullptr;
}

// Adds up the slots of all the canvas's batch outputs; 0 also when there is no canvas.
int SlotCount()
{
    int slots = 0;
    if (gCanvas != nullptr)
        for (const auto& [index, output] : gCanvas->GetBatchOutputs())
            slots += output.GetSlotCount();
    return slots;
}

// Answers in the numbering of Quad's material: 1 for the default, 2 for its copy. 0 covers no
// canvas, no output, no slot and any other material, including the one for masks.
int FirstSlotMaterial()
{
    if (gCanvas == nullptr || gCanvas->GetBatchOutputs().empty())
        return 0;
    const UI::BatchOutput& output = gCanvas->GetBatchOutputs().begin()->second;
    // Must come before the read of materials[0], which needs at least one slot.
    if (output.GetSlotCount() == 0)
        return 0;
    const int id = output.materials[0].GetInstanceID();
    if (id == UI::GetDefaultUIMaterial()->GetInstanceID())
        return 1;
    return gSecond != nullptr && id == gSecond->GetInstanceID() ? 2 : 0;
}

std::array<unsigned char, 4> PixelAt(int x, int y)
{
    return labelaccept::PresentedPixel(x, y);
}

bool SaveFrame(const std::string& path)
{
    return labelaccept::SavePresentedFrame(path);
}

// Gives 0 while no frame has been presented, so a caller's minimum-size check fails cleanly before
// pixels are compared.
int FrameWidth()
{
    const CAEAGLLayer::Frame* frame = labelaccept::PresentedFrame();
    return frame != nullptr ? frame->width : 0;
}

int FrameHeight()
{
    const CAEAGLLayer::Frame* frame = labelaccept::PresentedFrame();
    return frame != nullptr ? frame->height : 0;
}
} // namespace canvasdraw
