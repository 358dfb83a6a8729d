// The engine side of the list acceptance (ListEngineSide.h).
#include "tests/Acceptance/ListEngineSide.h"

#include <algorithm>

#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/rendering/Material.h"
#include "scripting-api/rendering/Texture.h"
#include "scripting-api/rendering/Camera.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Support/TestAtlas.h"
#include "tests/Support/TestList.h"
#include "zunda/UIAtlas.h"
#include "zunda/UIDraggablePanel.h"
#include "zunda/UIPanel.h"
#include "zunda/UISprite.h"

namespace listaccept
{
namespace
{
using KestoEngine::Vector2;
using KestoEngine::Vector3;

// The layer of the list's objects, the only one the pixel camera sees.
constexpr int kListLayer = 29;

// These four handles are the state the functions below share: BuildList fills them, ClipRect,
// ItemRects and Drag use them unchecked, and RemoveList empties them. The readers therefore need a
// BuildList that returned true.
brask::Ref<KestoEngine::Camera> gCamera;
brask::Ref<KestoEngine::GameObject> gRoot;
brask::Ref<KestoEngine::GameObject> gAtlasObject;
testlist::List gList;

// Takes two opposite corners in t's local space, in either order, since min and max sort them
// after projection. Screen points count y upwards and the result counts it downwards, hence the
// subtraction from the height: with a height of 480, points at y 100 and 300 give a top of 180 and
// a bottom of 380.
ScreenRect OnScreen(KestoEngine::Transform* t, Vector3 a, Vector3 b)
{
    const float height = static_cast<float>(gCamera->get_pixelHeight());
    const Vector3 s0 = gCamera->WorldToScreenPoint(t->TransformPoint(a));
    const Vector3 s1 = gCamera->WorldToScreenPoint(t->TransformPoint(b));
    return ScreenRect{std::min(s0.x, s1.x), height - std::max(s0.y, s1.y), std::max(s0.x, s1.x),
                      height - std::min(s0.y, s1.y)};
}
} // namespace

bool BuildList(int count, float softness, std::string& error)
{
    gCamera = labelaccept::BuildPixelCamera(kListLayer);
    zunda::UIAtlas* atlas = testatlas::MakeAtlas(
        "list atlas", 16, 8,
        {{"red", KestoEngine::Rect(0, 0, 8, 8), KestoEngine::Rect(0, 0, 8, 8), KestoEngine::Color32(255, 0, 0, 255)},
         {"green", KestoEngine::Rect(8, 0, 8, 8), KestoEngine::Rect(8, 0, 8, 8),
          KestoEngine::Color32(0, 255, 0, 255)}});
    if (!labelaccept::UploadAtlasTexture(atlas, error))
        return false;
    gAtlasObject = atlas->get_gameObject();

    gRoot = KestoEngine::GameObject::New(brask::String::New("list root"));
    gRoot->set_layer(kListLayer);
    testlist::ListSpec spec;
    spec.count = count;
    spec.clipping = zunda::UIDrawCall::Clipping::SoftClip;
    spec.softness = Vector2(softness, softness);
    spec.atlas = atlas;
    spec.spriteName = "red";
    spec.parent = gRoot.Get();
    gList = testlist::MakeList(spec);
    // Everything on the camera's layer before the panel makes its draw call.
    gList.panel->get_gameObject()->set_layer(kListLayer);
    gList.grid->set_layer(kListLayer);
    for (size_t i = 0; i < gList.items.size(); ++i)
    {
        gList.items[i]->get_gameObject()->set_layer(kListLayer);
        // Odd items turn green and even ones keep the spec's red; ItemRects works out its red flag
        // from the same parity, so the two must change together.
        if (i % 2 == 1)
            gList.items[i]->set_spriteName(brask::String::New("green"));
    }
    // front() needs at least one item, so count must be 1 or more.
    if (gList.items.front()->get_material() == nullptr)
    {
        error = "the items have no material";
        return false;
    }
    return true;
}

ScreenRect ClipRect()
{
    const KestoEngine::Vector4 c = gList.panel->get_clipRange();
    // The range holds its centre in x and y and its full size in z and w: (0, 0, 200, 200) gives
    // the corners (-100, -100) and (100, 100). The softness does not enter into it.
    return OnScreen(gList.panel->get_transform(), Vector3(c.x - c.z * 0.5f, c.y - c.w * 0.5f, 0),
                    Vector3(c.x + c.z * 0.5f, c.y + c.w * 0.5f, 0));
}

std::vector<Item> ItemRects()
{
    std::vector<Item> items;
    // An item's corners are half a unit from its origin, so its size comes from its transform. The
    // rectangles are not cut to the clip range.
    for (size_t i = 0; i < gList.items.size(); ++i)
        items.push_back(Item{
            OnScreen(gList.items[i]->get_transform(), Vector3(-0.5f, -0.5f, 0), Vector3(0.5f, 0.5f, 0)), i % 2 == 0});
    return items;
}

void Drag(float by)
{
    const Vector2 centre(static_cast<float>(gCamera->get_pixelWidth()) * 0.5f,
                         static_cast<float>(gCamera->get_pixelHeight()) * 0.5f);
    gList.drag->PressAt(true, 1, Vector3(0, 0, 0));
    Vector2 moved(0, 0);
    // Only whole steps are made: a `by` of 25 takes three and moves 30 pixels, while zero or less
    // just presses and releases.
    for (float done = 0; done < by; done += 10)
    {
        moved = moved + Vector2(0, 10);
        // Passes the total movement since the press, not this step's 10 pixels.
        gList.drag->DragAt(1, centre + moved, moved, gCamera.Get());
        accept::RunPasses(1);
    }
    gList.drag->PressAt(false, 1, Vector3(0, 0, 0));
}

void RemoveList()
{
    labelaccept::RemovePixelCamera();
    // Null when BuildList stopped before making the root.
    if (gRoot != nullptr)
        KestoEngine::Object::DestroyImmediate(gRoot.Get());
    if (gAtlasObject != nullptr)
        KestoEngine::Object::DestroyImmediate(gAtlasObject.Get());
    gRoot = nullptr;
    gAtlasObject = nullptr;
    gCamera = nullptr;
    gList = testlist::List();
}
} // namespace listaccept
