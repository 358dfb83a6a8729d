// The engine side of the label acceptance (LabelEngineSide.h).
#include "tests/Acceptance/LabelEngineSide.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "Classes/RenderingSurfaceGLES.h"
#include "PlatformDependent/iPhonePlayer/DeviceServices/DisplayManager.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Shaders/Material.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/rendering/Graphics.h"
#include "scripting-api/rendering/Material.h"
#include "scripting-api/text/Font.h"
#include "tests/Support/TestGameObjects.h"
#include "zunda/UIAtlas.h"
#include "zunda/UIFont.h"
#include "zunda/UIGeometry.h"
#include "zunda/UILabel.h"
#include "zunda/UIPanel.h"

namespace labelaccept
{
namespace
{
// The font's bytes are read from this path at run time, so BuildLabel fails with a message on a
// machine without the file.
const char* const kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// The engine's own camera component, held as a plain pointer that keeps nothing alive.
// BuildPixelCamera sets it and RemovePixelCamera drops it.
Camera* gCamera = nullptr;
// The script-side objects of the current label. BuildLabel fills them and RemoveLabel resets them,
// so null means there is no label.
brask::Ref<KestoEngine::GameObject> gRoot;
brask::Ref<zunda::UILabel> gLabel;
brask::Ref<KestoEngine::Camera> gScriptCamera;

// Puts each object on kLabelLayer, because the camera's culling mask would hide it on another
// layer. A null parent leaves the object at the top of the hierarchy.
KestoEngine::GameObject* NewChild(const char* name, KestoEngine::GameObject* parent)
{
    KestoEngine::GameObject* go = KestoEngine::GameObject::New(brask::String::New(name));
    go->set_layer(kLabelLayer);
    if (parent != nullptr)
        go->get_transform()->set_parent(parent->get_transform());
    return go;
}
} // namespace

KestoEngine::Camera* BuildPixelCamera(int layer)
{
    // The previous camera is switched off before gCamera is overwritten; otherwise it would keep
    // drawing with no pointer left to disable it.
    RemovePixelCamera();
    GameObject* cameraObject = NewGameObjectWithTransform("pixel camera", false);
    cameraObject->SetLayer(layer);
    gCamera = static_cast<Camera*>(AddComponent(*cameraObject, ClassID(Camera)));
    cameraObject->GetTransformPtr()->SetPosition(Vector3f(0, 0, -10));
    cameraObject->Activate();
    gCamera->SetDepth(100);
    gCamera->SetClearFlags(Camera::kSolidColor);
    gCamera->SetBackgroundColor(ColorRGBAf(0, 0, 0, 1));
    // The mask has a single bit, so `layer` must be 0 to 31. Layer 30 gives 0x40000000.
    gCamera->SetCullingMask(1u << layer);
    gCamera->SetOrthographic(true);
    auto* scriptCamera = static_cast<KestoEngine::Camera*>(Scripting::ScriptingWrapperFor(gCamera));
    // The orthographic size is half the visible height in world units. A screen 480 pixels high
    // gets 240, so 480 units span 480 pixels and the world origin falls on the screen's centre.
    gCamera->SetOrthographicSize(static_cast<float>(scriptCamera->get_pixelHeight()) * 0.5f);
    return scriptCamera;
}

void RemovePixelCamera()
{
    if (gCamera != nullptr)
        gCamera->SetEnabled(false);
    gCamera = nullptr;
}

bool UploadAtlasTexture(zunda::UIAtlas* atlas, std::string& error)
{
    // Each step passes null on, so a missing atlas, a missing material and a texture that is not a
    // Texture2D all end in the one error below.
    KestoEngine::Material* material = atlas != nullptr ? atlas->get_spriteMaterial() : nullptr;
    auto* texture = material != nullptr ? dynamic_cast<Texture2D*>(Scripting::GetCachedPtrFromScriptingWrapper(
                                              reinterpret_cast<BraskObject*>(material->get_mainTexture())))
                                        : nullptr;
    if (texture == nullptr)
    {
        error = "the atlas or its texture could not be made";
        return false;
    }
    texture->UpdateImageData();
    return true;
}

const CAEAGLLayer::Frame* PresentedFrame()
{
    const DisplayConnection* main = DisplayManager::Instance().mainDisplay();
    if (main == nullptr || main->surface == nullptr)
        return nullptr;
    // This points at the layer's own record of the frame and is no copy. To compare two moments,
    // take the earlier one with PresentedPixels, which copies the bytes. The cast is unchecked and
    // relies on the player running on OpenGL ES.
    return &static_cast<const KestoDisplaySurfaceGLES*>(main->surface)->eaglLayer->lastPresentedFrame();
}

std::vector<uint8_t> PresentedPixels()
{
    const CAEAGLLayer::Frame* frame = PresentedFrame();
    return frame != nullptr ? frame->rgba : std::vector<uint8_t>();
}

size_t ChangedMiddlePixels(const std::vector<uint8_t>& before)
{
    const CAEAGLLayer::Frame* frame = PresentedFrame();
    if (frame == nullptr || frame->rgba.size() != before.size())
        return 0;
    size_t changed = 0;
    // Integer bounds, upper end excluded: a 300 by 600 frame compares x 100 to 199 and y 200 to
    // 399, which is 20000 pixels.
    for (int y = frame->height / 3; y < frame->height * 2 / 3; ++y)
        for (int x = frame->width / 3; x < frame->width * 2 / 3; ++x)
        {
            const uint8_t* p = frame->pixel(x, y);
            // The pixel's byte offset in the current frame finds the same pixel in `before`, which
            // works because the sizes were checked to be equal.
            const uint8_t* q = before.data() + (p - frame->rgba.data());
            // Alpha is left out, so a pixel that differs in alpha alone counts as unchanged.
            changed += (p[0] != q[0] || p[1] != q[1] || p[2] != q[2]) ? 1 : 0;
        }
    return changed;
}

std::array<unsigned char, 4> PresentedPixel(int x, int y)
{
    const CAEAGLLayer::Frame* frame = PresentedFrame();
    if (frame == nullptr || x < 0 || y < 0 || x >= frame->width || y >= frame->height)
        return {0, 0, 0, 0};
    // The frame's rows run from the top while the caller counts from the bottom: in a frame 480
    // high, y = 0 reads row 479.
    const uint8_t* p = frame->pixel(x, frame->height - 1 - y);
    return {p[0], p[1], p[2], p[3]};
}

bool SavePresentedFrame(const std::string& path)
{
    const CAEAGLLayer::Frame* frame = PresentedFrame();
    return frame != nullptr && frame->width != 0 &&
           uikit::WritePNG(path, frame->width, frame->height, frame->rgba.data());
}

zunda::UIFont* MakeDynamicFont(const char* path, const char* family, int fontSize, std::string& error)
{
    ::Font* builtin = GetBuiltinResourceManager().GetResource<::Font>("Arial.ttf");
    Material* builtinMaterial = builtin != nullptr ? static_cast<Material*>(builtin->GetMaterial()) : nullptr;
    if (builtinMaterial == nullptr)
    {
        error = "the built-in font or its material is missing";
        return nullptr;
    }

    // The dynamic font and its material on the built-in font shader, showing its own cache texture.
    auto* texture = static_cast<Texture2D*>(Object::Produce(ClassID(Texture2D)));
    auto* font = static_cast<::Font*>(Object::Produce(ClassID(Font)));
    font->SetTexture(texture);
    font->SetConvertCase(::Font::kDynamicFont);
    font->SetFontSize(fontSize);
    std::ifstream in(path, std::ios::binary);
    font->GetFontData().assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A file that cannot be opened yields no characters, so this one check covers a missing file
    // as well as an empty one.
    if (font->GetFontData().empty())
    {
        error = std::string("the font file ") + path + " could not be read";
        return nullptr;
    }
    font->GetFontNames() = {family};
    // The texture, size, font bytes and family name are all set before this call, which wakes the
    // font as if those values had been loaded from disk.
    font->AwakeFromLoad(kDidLoadFromDisk);
    // A new material shares the built-in font's shader but has its own _MainTex, so the built-in
    // material keeps its texture.
    Material* material = Material::CreateMaterial(*builtinMaterial->GetShader(), 0);
    material->SetTexture(Fennic::FastPropertyName("_MainTex"), texture);
    font->SetMaterial(material);

    zunda::UIFont* uiFont = NewChild("label font", nullptr)->AddComponent<zunda::UIFont>();
    uiFont->set_dynamicFont(static_cast<KestoEngine::Font*>(Scripting::ScriptingWrapperFor(font)));
    uiFont->set_dynamicFontSize(fontSize);
    return uiFont;
}

bool BuildLabel(const std::string& text, int fontSize, std::string& error)
{
    zunda::UIFont* uiFont = MakeDynamicFont(kDejaVuSans, "DejaVu Sans", fontSize, error);
    if (uiFont == nullptr)
        return false;
    // The camera is made only once the font exists, so a font failure leaves the previous camera
    // and label references as they were.
    gScriptCamera = BuildPixelCamera(kLabelLayer);

    gRoot = NewChild("label root", nullptr);
    KestoEngine::GameObject* panel = NewChild("label panel", gRoot.Get());
    panel->AddComponent<zunda::UIPanel>();
    KestoEngine::GameObject* labelObject = NewChild("label", panel);
    // At one unit per pixel this is 60 pixels left of the screen's centre and 40 above it. On a
    // 320 by 480 screen the text's top-left corner is at (100, 200) from the top left.
    labelObject->get_transform()->set_localPosition(KestoEngine::Vector3(-60, 40, 0));
    // The transform's scale carries the text size: with fontSize 32, one local unit of the label
    // covers 32 pixels.
    labelObject->get_transform()->set_localScale(
        KestoEngine::Vector3(static_cast<float>(fontSize), static_cast<float>(fontSize), 1));
    gLabel = labelObject->AddComponent<zunda::UILabel>();
    gLabel->set_pivot(zunda::UIWidget::Pivot::TopLeft);
    gLabel->set_font(uiFont);
    gLabel->set_text(brask::String::New(text));
    if (!brask::IsAlive(gLabel->get_material()))
    {
        error = "the label has no material";
        return false;
    }
    return true;
}

// Reads the geometry the label holds at the moment of the call, so let the player run its passes
// after BuildLabel first. Without a label or geometry the list is empty.
std::vector<ScreenRect> QuadRects()
{
    std::vector<ScreenRect> rects;
    if (gLabel == nullptr || gLabel->mGeom == nullptr)
        return rects;
    const float height = static_cast<float>(gScriptCamera->get_pixelHeight());
    zunda::BetterList<KestoEngine::Vector3>* verts = gLabel->mGeom->verts.Get();
    KestoEngine::Transform* t = gLabel->get_transform();
    // Four consecutive vertices make one glyph. Eight vertices give q = 0 and 4, hence two
    // rectangles; an incomplete group at the end is skipped.
    for (int32_t q = 0; q + 3 < verts->size; q += 4)
    {
        // Starts inside out, so the first corner replaces all four bounds and the corners may come
        // in any order.
        ScreenRect r{1e9f, 1e9f, -1e9f, -1e9f};
        for (int32_t k = 0; k < 4; ++k)
        {
            const KestoEngine::Vector3 s = gScriptCamera->WorldToScreenPoint(t->TransformPoint((*verts)[q + k]));
            const float y = height - s.y; // from the top
            r.x0 = std::min(r.x0, s.x), r.x1 = std::max(r.x1, s.x);
            r.y0 = std::min(r.y0, y), r.y1 = std::max(r.y1, y);
        }
        rects.push_back(r);
    }
    return rects;
}

KestoEngine::GameObject* LabelRoot()
{
    return gRoot.Get();
}

KestoEngine::GameObject* LabelPanel()
{
    // Relies on BuildLabel making the label a direct child of the panel's object.
    return gLabel != nullptr ? gLabel->get_transform()->get_parent()->get_gameObject() : nullptr;
}

zunda::UILabel* Label()
{
    return gLabel.Get();
}

int InkOutsideQuads(const std::vector<ScreenRect>& quads, int ink, std::vector<int>* inkPerQuad,
                    std::string* firstStray)
{
    const CAEAGLLayer::Frame* frame = PresentedFrame();
    if (inkPerQuad != nullptr)
        inkPerQuad->assign(quads.size(), 0);
    if (frame == nullptr)
        return 0;
    int stray = 0;
    for (int y = 0; y < frame->height; ++y)
        for (int x = 0; x < frame->width; ++x)
        {
            if (frame->pixel(x, y)[0] < ink)
                continue;
            bool inside = false;
            for (size_t q = 0; q < quads.size(); ++q)
            {
                // A pixel's centre within the quad grown by one pixel on every side.
                const float cx = x + 0.5f, cy = y + 0.5f;
                // The extra pixel only decides what is stray; the count below uses the exact quad.
                // For x0 = 100, pixel 99 (centre 99.5) is neither stray nor counted, while pixel
                // 98 (centre 98.5) is stray. A pixel where quads overlap counts for each of them.
                if (cx >= quads[q].x0 - 1 && cx <= quads[q].x1 + 1 && cy >= quads[q].y0 - 1 && cy <= quads[q].y1 + 1)
                {
                    inside = true;
                    if (inkPerQuad != nullptr && cx >= quads[q].x0 && cx <= quads[q].x1 && cy >= quads[q].y0 &&
                        cy <= quads[q].y1)
                        ++(*inkPerQuad)[q];
                }
            }
            // The increment stands before the null check, so strays are counted even when the
            // caller does not ask for the first one's position.
            if (!inside && stray++ == 0 && firstStray != nullptr)
                *firstStray = std::to_string(x) + ", " + std::to_string(y);
        }
    return stray;
}

void RemoveLabel()
{
    RemovePixelCamera();
    // Destroying the root takes the panel and label beneath it along. With no label built this is
    // skipped, so a teardown may call the function at any time.
    if (gRoot != nullptr)
        KestoEngine::Object::DestroyImmediate(gRoot.Get());
    gRoot = nullptr;
    gLabel = nullptr;
    gScriptCamera = nullptr;
}

std::vector<int> GlyphInk(const CAEAGLLayer::Frame& frame, zunda::UILabel* label, const unsigned char* behind,
                          int margin, bool darker)
{
    std::vector<int> ink;
    if (label == nullptr || label->mGeom == nullptr)
        return ink;
    KestoEngine::Transform* local = label->get_transform();
    // World y from 1 to -1 maps to the frame's top to bottom, and x uses the same scale from the
    // centre. In a 320 by 480 frame, (0.5, 0.25) lands on pixel (280, 180).
    const auto onScreen = [&](const KestoEngine::Vector3& point) {
        const KestoEngine::Vector3 world = local->TransformPoint(point);
        return std::pair<int, int>{static_cast<int>(frame.width / 2.0f + world.x * frame.height / 2.0f),
                                   static_cast<int>(frame.height / 2.0f - world.y * frame.height / 2.0f)};
    };
    zunda::BetterList<KestoEngine::Vector3>* verts = label->mGeom->verts.Get();
    for (int32_t q = 0; q + 3 < verts->size; q += 4)
    {
        int x0 = frame.width, y0 = frame.height, x1 = -1, y1 = -1;
        for (int32_t k = 0; k < 4; ++k)
        {
            const auto [x, y] = onScreen((*verts)[q + k]);
            x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
        // A quad under two pixels wide or high starts at 1, so a space does not look like a glyph
        // that failed to draw.
        int count = x1 - x0 < 2 || y1 - y0 < 2 ? 1 : 0;
        // Samples three pixels left of the quad at half its height, clamped so that a quad at or
        // beyond the frame's edge still reads a valid pixel.
        const uint8_t* besideQuad =
            frame.pixel(std::clamp(x0 - 3, 0, frame.width - 1), std::clamp((y0 + y1) / 2, 0, frame.height - 1));
        const uint8_t* back = behind != nullptr ? behind : besideQuad;
        for (int y = std::max(y0, 0); y < std::min(y1, frame.height); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, frame.width); ++x)
            {
                const uint8_t* p = frame.pixel(x, y);
                int lighter = 0;
                bool everyChannel = true;
                for (int i = 0; i < 3; ++i)
                {
                    // Positive means a step in the wanted direction. With margin 60 over grey
                    // (100, 100, 100), (130, 120, 115) sums to 65 and counts; (200, 90, 100) sums
                    // to 90 but is refused because green went the other way.
                    const int step = darker ? back[i] - p[i] : p[i] - back[i];
                    everyChannel = everyChannel && step >= 0;
                    lighter += step;
                }
                if (everyChannel && lighter >= margin)
                    ++count;
            }
        ink.push_back(count);
    }
    return ink;
}
} // namespace labelaccept
