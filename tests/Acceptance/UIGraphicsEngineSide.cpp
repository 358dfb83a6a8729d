// Engine side of the UI graphics acceptance.
#include "tests/Acceptance/UIGraphicsEngineSide.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasManager.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/canvas/RectTransform.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/rendering/Camera.h"
#include "scripting-api/text/TextGenerator.h"
#include "scripting-api/ui/graphics/CanvasUpdateRegistry.h"
#include "scripting-api/ui/graphics/Image.h"
#include "scripting-api/ui/graphics/Text.h"
#include "tests/Acceptance/FixtureScenes.h" // FindGameObjectNamed
#include "tests/Acceptance/UIGraphicsFixtures.h"

namespace uigraphicsaccept
{
namespace
{
namespace K = KestoEngine;
using labelaccept::ScreenRect;

// Seen by no object of the scenes: the camera only clears.
constexpr int kCameraLayer = 27;
// UseLoadedCanvas sets both pointers and RemoveCanvas clears both. They are not refreshed when
// another scene loads, so UseLoadedCanvas has to run again after each load.
GameObject* gCanvasObject = nullptr;
Canvas* gCanvas = nullptr;

// The script component of the loaded object of that name, when it is a T.
template <class T> T* LoadedGraphic(const std::string& name)
{
    GameObject* go = accept::FindGameObjectNamed(name.c_str());
    // This asks for a single script component. An object that carries several needs a walk over
    // its components, as LoadedComponent does on the layout side.
    auto* behaviour = go != nullptr ? go->QueryComponent<ZedaDurerurod>() : nullptr;
    if (behaviour == nullptr)
        return nullptr;
    auto* instance = reinterpret_cast<brask::Object*>(behaviour->GetInstance());
    // The class check is what makes the static_cast valid. An instance of another class gives
    // null, just like a missing object.
    return instance != nullptr && instance->GetClass()->IsSubclassOf(T::StaticClass()) ? static_cast<T*>(instance)
                                                                                       : nullptr;
}

K::UI::Text* LoadedText()
{
    return LoadedGraphic<K::UI::Text>(accept::kLabelName);
}

int FrameHeight()
{
    // With no frame presented the height is 0, and a y flipped against it comes out negated.
    const CAEAGLLayer::Frame* frame = labelaccept::PresentedFrame();
    return frame != nullptr ? frame->height : 0;
}

// The bounds of each four vertices, through `place`; the empty quad the generator puts at the
// text's end (where a caret would stand) is left out.
template <class Place> std::vector<ScreenRect> Quads(const K::UIVertex* vertices, int count, Place place)
{
    std::vector<ScreenRect> rects;
    // The bound drops an incomplete last quad: with 10 vertices the quads start at 0 and 4, and
    // vertices 8 and 9 are ignored.
    for (int q = 0; q + 3 < count; q += 4)
    {
        // The bounds start inverted so that the first vertex replaces all four. Taking minimum and
        // maximum also makes the result independent of corner order and of a y flip in `place`.
        ScreenRect r{1e9f, 1e9f, -1e9f, -1e9f};
        for (int k = 0; k < 4; ++k)
        {
            const K::Vector2 p = place(vertices[q + k].position);
            r.x0 = std::min(r.x0, p.x), r.x1 = std::max(r.x1, p.x);
            r.y0 = std::min(r.y0, p.y), r.y1 = std::max(r.y1, p.y);
        }
        // A quad without width or without height is dropped, so an index into the result counts
        // kept quads and is not the vertex index divided by four.
        if (r.x1 > r.x0 && r.y1 > r.y0)
            rects.push_back(r);
    }
    return rects;
}
} // namespace

bool UseLoadedCanvas(std::string& error)
{
    // The object is kept even when it turns out to have no Canvas component, so RemoveCanvas can
    // still destroy it after a failed call.
    gCanvasObject = accept::FindGameObjectNamed(accept::kGraphicsCanvasName);
    gCanvas = gCanvasObject != nullptr ? gCanvasObject->QueryComponent<Canvas>() : nullptr;
    if (gCanvas == nullptr)
    {
        error = "the loaded scene has no canvas";
        return false;
    }
    labelaccept::BuildPixelCamera(kCameraLayer);
    return true;
}

void RemoveCanvas()
{
    // Tests the object rather than the canvas, and clears both pointers afterwards, so a second
    // call destroys nothing twice.
    if (gCanvasObject != nullptr)
        DestroyObjectHighLevel(gCanvasObject);
    gCanvasObject = nullptr;
    gCanvas = nullptr;
    labelaccept::RemovePixelCamera();
}

void SetCanvasScale(float scale)
{
    if (gCanvas != nullptr)
        gCanvas->SetScaleFactor(scale);
}

int SlotCount()
{
    int slots = 0;
    if (gCanvas != nullptr)
        for (const auto& [index, output] : gCanvas->GetBatchOutputs())
            slots += output.GetSlotCount();
    return slots;
}

std::array<unsigned char, 4> PixelAt(int x, int y)
{
    std::array<unsigned char, 4> p = labelaccept::PresentedPixel(x, y);
    // The frame's own alpha is overwritten, so comparing with an opaque colour depends on red,
    // green and blue alone.
    p[3] = 255;
    return p;
}

bool SaveFrame(const std::string& path)
{
    return labelaccept::SavePresentedFrame(path);
}

bool SetSlicedFillCenter(bool fill)
{
    K::UI::Image* image = LoadedGraphic<K::UI::Image>(accept::kSlicedName);
    if (image == nullptr)
        return false;
    // No pass is run here, so PixelAt still reads the frame presented before the change.
    image->set_fillCenter(fill);
    return true;
}

std::vector<ScreenRect> TextQuadsOnScreen()
{
    K::UI::Text* text = LoadedText();
    if (text == nullptr)
        return {};
    // The text hands out the script-side renderer. The native one behind it holds the vertices,
    // which are read below as K::UIVertex, so the two vertex layouts must agree in stride and
    // position.
    auto* renderer = static_cast<::CanvasRenderer*>(
        Scripting::GetCachedPtrFromScriptingWrapper(reinterpret_cast<BraskObject*>(text->get_canvasRenderer())));
    K::Transform* t = text->get_transform();
    const float height = float(FrameHeight());
    // An overlay canvas's world space is the screen's pixels.
    return Quads(reinterpret_cast<const K::UIVertex*>(renderer->GetVertexData()), renderer->GetVertexCount(),
                 [&](const K::Vector3& v) {
                     const K::Vector3 s = t->TransformPoint(v);
                     // Screen y grows upwards and ScreenRect counts from the top, hence the flip:
                     // on a frame 640 high, y 130 becomes 510.
                     return K::Vector2(s.x, height - s.y);
                 });
}

std::vector<ScreenRect> GeneratorQuads()
{
    K::UI::Text* text = LoadedText();
    if (text == nullptr)
        return {};
    System::Collections::Generic::List<K::UIVertex>* verts = text->get_cachedTextGenerator()->get_verts();
    std::vector<K::UIVertex> copy;
    // Copied into a vector because Quads needs contiguous vertices. The positions are neither
    // transformed nor flipped, so y0 here is the smallest generator y, not the distance of the top
    // edge from the top of the screen.
    for (int32_t i = 0; i < verts->get_Count(); ++i)
        copy.push_back(verts->get_Item(i));
    return Quads(copy.data(), int(copy.size()), [](const K::Vector3& v) { return K::Vector2(v.x, v.y); });
}

ScreenRect TextElementOnScreen()
{
    K::UI::Text* text = LoadedText();
    if (text == nullptr)
        return {};
    const K::Rect r = text->get_rectTransform()->get_rect();
    K::Transform* t = text->get_transform();
    // Two opposite corners describe the rectangle only while the element is unrotated and its
    // scale positive, since they are not sorted afterwards.
    const K::Vector3 a = t->TransformPoint(r.xMin(), r.yMin(), 0);
    const K::Vector3 b = t->TransformPoint(r.xMax(), r.yMax(), 0);
    const float height = float(FrameHeight());
    // The upper corner b gives the top edge. For kLabelRect on a frame 640 high, a is (40, 30) and
    // b is (240, 130), which yields {40, 510, 240, 610}.
    return {a.x, height - b.y, b.x, height - a.y};
}

int SetEveryTintToItself()
{
    // Covers "Tint 0" to "Tint 49"; a name without an image is skipped silently.
    for (int i = 0; i < accept::kTintCount; ++i)
        if (K::UI::Image* image = LoadedGraphic<K::UI::Image>("Tint " + std::to_string(i)))
            image->set_color(image->get_color());
    // Read with no pass in between, so the length also includes graphics that were queued before
    // the loop.
    return GraphicQueueLength();
}

int DirtyRenderers()
{
    // Having no canvas and having no set for it both count as 0 below.
    const std::set<CanvasRenderer*>* dirty =
        gCanvas != nullptr ? UI::GetCanvasManager().GetDirtyRenderers(gCanvas) : nullptr;
    return dirty != nullptr ? int(dirty->size()) : 0;
}

int GraphicQueueLength()
{
    return K::UI::CanvasUpdateRegistry::get_instance()->m_GraphicRebuildQueue->get_Count();
}
} // namespace uigraphicsaccept
