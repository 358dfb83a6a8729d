// Engine side of the canvas drawing acceptance.
#include "tests/Acceptance/CanvasDrawEngineSide.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/RectTransform.h"
#include "Runtime/UI/UIVertex.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Support/TestGameObjects.h"

namespace canvasdraw
{
namespace
{
constexpr int kLayer = 29;
GameObject* gCanvasObject = nullptr;
Canvas* gCanvas = nullptr;
Material* gSecond = nullptr;
Material* gInsideMask = nullptr;
std::vector<std::vector<UI::UIVertex>> gVertices;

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
        rt->SetSizeDelta(Vector2f(0, 0));
    }
    return go;
}
} // namespace

bool BuildOverlay(const std::vector<Quad>& quads, std::string& error)
{
    RemoveOverlay();
    Material* first = UI::GetDefaultUIMaterial();
    if (first == nullptr)
    {
        error = "the shader \"UI/Default\" is missing";
        return false;
    }
    if (gSecond == nullptr)
        gSecond = Material::CreateMaterial(*first, kHideAndDontSave);
    if (gInsideMask == nullptr)
    {
        // What a maskable element below one mask draws with: stencil 1, compared for equality.
        gInsideMask = Material::CreateMaterial(*first, kHideAndDontSave);
        gInsideMask->SetFloat(Fennic::FastPropertyName("_Stencil"), 1.0F);
        gInsideMask->SetFloat(Fennic::FastPropertyName("_StencilComp"), 3.0F);
    }
    labelaccept::BuildPixelCamera(kLayer);
    gCanvasObject = NewRectObject("Overlay Canvas", nullptr);
    gCanvas = static_cast<Canvas*>(Object::Produce(ClassID(Canvas)));
    gCanvas->Reset();
    gCanvas->SetRenderMode(Canvas::kScreenSpaceOverlay);
    gCanvasObject->AddComponentInternal(gCanvas);
    gCanvasObject->Activate();
    gCanvas->UpdateCanvasRectTransform(true);
    gVertices.assign(quads.size(), std::vector<UI::UIVertex>(4));
    GameObject* previous = gCanvasObject;
    for (size_t i = 0; i < quads.size(); ++i)
    {
        const Quad& q = quads[i];
        GameObject* go = NewRectObject("Quad", q.childOfPrevious ? previous : gCanvasObject);
        previous = go;
        auto* renderer = static_cast<CanvasRenderer*>(Object::Produce(ClassID(CanvasRenderer)));
        go->AddComponentInternal(renderer);
        go->Activate();
        const Vector3f corners[4] = {{q.x0, q.y0, 0}, {q.x0, q.y1, 0}, {q.x1, q.y1, 0}, {q.x1, q.y0, 0}};
        for (int k = 0; k < 4; ++k)
        {
            gVertices[i][k].position = corners[k];
            gVertices[i][k].color = ColorRGBA32(q.colour[0], q.colour[1], q.colour[2], q.colour[3]);
        }
        renderer->SetVertices(gVertices[i].data(), 4);
        renderer->SetMaterial(q.material == 1 ? first : q.material == 2 ? gSecond : gInsideMask, nullptr);
        renderer->SetIsMask(q.mask);
    }
    return true;
}

void RemoveOverlay()
{
    if (gCanvasObject != nullptr)
        DestroyObjectHighLevel(gCanvasObject);
    gCanvasObject = nullptr;
    gCanvas = nullptr;
    labelaccept::RemovePixelCamera();
}

int SlotCount()
{
    int slots = 0;
    if (gCanvas != nullptr)
        for (const auto& [index, output] : gCanvas->GetBatchOutputs())
            slots += output.GetSlotCount();
    return slots;
}

int FirstSlotMaterial()
{
    if (gCanvas == nullptr || gCanvas->GetBatchOutputs().empty())
        return 0;
    const UI::BatchOutput& output = gCanvas->GetBatchOutputs().begin()->second;
    if (output.GetSlotCount() == 0)
        return 0;
    const int id = output.materials[0].GetInstanceID();
    if (id == UI::GetDefaultUIMaterial()->GetInstanceID())
        return 1;
    return gSecond != nullptr && id == gSecond->GetInstanceID() ? 2 : 0;
}

std::array<unsigned char, 4> PixelAt(int x, int y)
{
    const CAEAGLLayer::Frame* frame = labelaccept::PresentedFrame();
    if (frame == nullptr || x < 0 || y < 0 || x >= frame->width || y >= frame->height)
        return {0, 0, 0, 0};
    const uint8_t* p = frame->pixel(x, frame->height - 1 - y);
    return {p[0], p[1], p[2], p[3]};
}

bool SaveFrame(const std::string& path)
{
    return labelaccept::SavePresentedFrame(path);
}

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
