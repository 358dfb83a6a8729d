#include "tools/screencheck/ScreenCheck.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <set>
#include <string_view>
#include <tuple>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/BaseClasses/HideFlagsChanges.h"
#include "Runtime/Graphics/PixelChanges.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "stand-ins/physics-kit/PhysicsKit.h"
#include "game/core/NeighbourServices.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/input/Input.h"
#include "scripting-api/physics/Collider.h"
#include "scripting-api/physics/Physics.h"
#include "scripting-api/rendering/Camera.h"
#include "scripting-api/rendering/Material.h"
#include "scripting-api/rendering/Shader.h"
#include "scripting-api/rendering/Texture.h"
#include "zunda/Localization.h"
#include "zunda/UIAtlas.h"
#include "zunda/UIButtonColor.h" // UIButton
#include "zunda/UIButtonMessage.h"
#include "zunda/UICamera.h"
#include "zunda/UICheckbox.h"
#include "zunda/UIDrawCall.h"
#include "zunda/UIEventListener.h"
#include "zunda/UIGeometry.h"
#include "zunda/UILabel.h"
#include "zunda/UIPanel.h"
#include "zunda/UIPauseSpriteAnimation.h"
#include "zunda/UISprite.h"
#include "zunda/UISpriteAnimation.h"
#include "zunda/UITexture.h"
#include "zunda/UIWidget.h"
#include "zunda/TouchReach.h"
#include "zunda/ZundaTools.h"

namespace screencheck
{
namespace
{
using KestoEngine::GameObject;
using KestoEngine::Transform;
using KestoEngine::Vector3;

// A rectangle of the screen in pixels, origin bottom left.
struct Box
{
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float Width() const { return x1 - x0; }
    float Height() const { return y1 - y0; }
    float Area() const { return Width() > 0 && Height() > 0 ? Width() * Height() : 0.0f; }
    bool Empty() const { return !(x1 > x0 && y1 > y0); }
    void Add(const Box& b)
    {
        if (b.Empty())
            return;
        if (Empty())
        {
            *this = b;
            return;
        }
        x0 = std::min(x0, b.x0);
        y0 = std::min(y0, b.y0);
        x1 = std::max(x1, b.x1);
        y1 = std::max(y1, b.y1);
    }
    bool Contains(float x, float y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
    bool Contains(const Box& b, float slack) const
    {
        return b.x0 >= x0 - slack && b.y0 >= y0 - slack && b.x1 <= x1 + slack && b.y1 <= y1 + slack;
    }
};

Box Intersect(const Box& a, const Box& b)
{
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

// A colour as the screen shows it (its channels as written to the frame, 0 to 1).
struct Shown
{
    float r = 0, g = 0, b = 0;
};

// `over` drawn with `alpha` on `under`, as the frame's blending mixes them.
Shown Blend(const Shown& under, const Shown& over, float alpha)
{
    const float a = std::clamp(alpha, 0.0f, 1.0f);
    return {under.r + (over.r - under.r) * a, under.g + (over.g - under.g) * a, under.b + (over.b - under.b) * a};
}

// The relative luminance of a shown colour (its channels taken from the screen's gamma to light).
float Luminance(const Shown& c)
{
    const auto linear = [](float v) {
        v = std::clamp(v, 0.0f, 1.0f);
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

// The contrast ratio of two shown colours, 1 (none) to 21 (white on black).
float Contrast(const Shown& a, const Shown& b)
{
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// Glyphs that only touch (a pixel of rounding, a line's descender on the next line's ascender)
// are no overlap.
constexpr float kOverlapPixels = 2.0f;
// A text may stand this far past its box or the screen's edge (antialiasing, rounding).
constexpr float kSlackPixels = 2.0f;
// A text keeps this much room inside its box's left and right sides, so that it does not read as
// filling the box edge to edge.
constexpr float kSideRoomPixels = 3.0f;
// Drawn this opaque, a widget hides what lies under it.
constexpr float kOpaqueAlpha = 0.5f;
// A backdrop dims the screen behind a popup at least this much.
constexpr float kBackdropAlpha = 0.25f;
// A widget covering this share of the screen is a backdrop; a box is a smaller one that still
// takes this much of it.
constexpr float kBackdropShare = 0.9f;
constexpr float kBoxShare = 0.05f;
// The name of a shade's object that leaves the screen behind it live (see Checker::LeavesLive).
constexpr std::string_view kLiveShadeName = "LiveShade";
// A text of the screen behind a popup that still stands out from its ground this much after the
// popup's backdrop has shaded both (a contrast ratio of relative luminances, 1 to 21) reads as
// plainly as text meant to be read at length: nothing covers it. A screen behind shown dimmed
// stays below it (a half black shade leaves white on black 5.3:1 at most, and the screen's usual
// light texts on darker plates under 5).
constexpr float kReadThroughContrast = 7.0f;

// A run of the checker's shared lists (a widget's quads, its line of transforms): one list for the
// whole check instead of one allocation per widget.
struct Span
{
    uint32_t begin = 0, count = 0;
};

struct Drawn
{
    zunda::UIWidget* widget = nullptr;
    zunda::UIPanel* panel = nullptr;
    Transform* panelAt = nullptr; // the panel's transform
    zunda::UILabel* label = nullptr;
    std::string_view text;             // of a label, markup removed (in the check's list of texts)
    uint32_t textAt = 0, textSize = 0; // its place in that list
    brask::String* shown = nullptr;    // the label's own text when `text` is all of it, unchanged
    int32_t depth = 0;                 // the widget's depth in its panel
    Span quads;                        // drawn quads as the panel's clip leaves them (a label's glyphs)
    Box bounds;                        // of those
    Box unclipped;                     // of the quads before clipping
    Box screen;                        // the screen of the camera drawing it
    float alpha = 0;                   // the alpha it is drawn with
    KestoEngine::Color color;          // the widget's own colour (a label's ink, a picture's tint)
    float ax = 0, ay = 0;              // a label's anchor (its pivot) on the screen
    bool flat = false;                 // a picture that shows one flat colour or nothing (see Checker::Flat)
    bool transparent = false;          // a picture whose cell is empty
    bool frameless = false;            // a sprite whose atlas has no frame for it
    // The colour the picture's cell shows at its middle (its texture's, before the widget's tint),
    // where the texture keeps its pixels.
    bool cellKnown = false;
    ColorRGBAf cell;
    // A picture whose flatness its pixels tell: read only when a rule asks (Checker::Flat).
    const Texture2D* pixels = nullptr;
    KestoEngine::Rect uv;
    // A picture's cell in its texture's pixels (0 when not known), and what draws it: a texture
    // widget (an image of its own) or a simple sprite (one cell drawn whole, not a frame or a bar).
    float cellWidth = 0, cellHeight = 0;
    bool image = false;
    bool simple = false;
    // A sprite that draws the whole of its box: a simple one, or a sliced one whose centre is
    // filled (not a hollow frame, a window over what lies under it).
    bool solid = false;
    // A picture drawn without a texture to take its cell from (a missing image): a box of no
    // picture at all.
    bool textureless = false;
    // A sliced sprite; one whose borders take more room than its widget's rectangle, and that
    // rectangle on the screen (the sprite is drawn past it).
    bool sliced = false;
    bool spills = false;
    Box rect;
    // The widget's transform and its ancestors, up to the root.
    Span line;
    // Taken as the check before read it (its widget unchanged since): the per-widget rules' findings
    // about it stand unless a widget that changed lies where they looked (see Checker::PlanRules).
    bool retaken = false;
};

// What the cameras sort a drawn widget by (see Checker::Order).
using DrawKey = std::tuple<float, int, float, int, int, int, int>;

std::string NameOf(KestoEngine::Object* o)
{
    brask::String* name = brask::IsAlive(o) ? o->get_name() : nullptr;
    return name != nullptr ? name->ToUTF8() : std::string();
}

bool IsUnder(Transform* t, Transform* root)
{
    for (Transform* at = t; brask::IsAlive(at); at = at->get_parent())
        if (at == root)
            return true;
    return false;
}

// Whether a touch at `pixel` (the screen's pixels) reaches the native collider `button`'s object:
// zunda::TouchReaches's answer, worked out step for step as zunda::UICamera::Raycast works it out
// (the listed cameras in their order, each one alive, switched on and active, the pixel inside its
// screen rectangle, its ray, mask and reach; with its clipping, its hits by distance and the first
// that the panel above it shows, else the next camera; without, the closest hit), but with the
// physics manager's queries answered into `hits`, kept by the caller, instead of the script
// layer's array made anew for each cast, and the toolkit's current camera left alone. The hit's
// object is then looked for among the button's object and those under it, as the toolkit's answer
// is read. A standing check asks it of the colliders it takes as unmoved; a whole check asks the
// toolkit itself.
bool TouchReachesNative(::Collider* button, const Vector3& pixel, std::vector<::RaycastHit>& hits)
{
    PhysicsManager* physics = GetPhysicsManagerPtr();
    zunda::UICamera::CameraList* cameras = zunda::UICamera::get_list();
    if (button == nullptr || cameras == nullptr)
        return false;
    // The physics query's ray as the script layer's binding makes it: the direction normalized,
    // none (no hit) for a direction too short to give one.
    constexpr float kMinRayDirectionLength = 1e-5f;
    const auto queryRay = [](const KestoEngine::Ray& ray, Ray& out) {
        const Vector3f d(ray.m_Direction.x, ray.m_Direction.y, ray.m_Direction.z);
        const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        if (!(length > kMinRayDirectionLength))
            return false;
        out = Ray(Vector3f(ray.m_Origin.x, ray.m_Origin.y, ray.m_Origin.z), d / length);
        return true;
    };
    ::Collider* taken = nullptr;
    bool met = false;
    for (int32_t i = 0; i < cameras->get_Count() && !met; ++i)
    {
        zunda::UICamera* cam = cameras->get_Item(i).Get();
        if (!brask::IsAlive(cam) || !cam->get_enabled() || !zunda::ZundaTools::GetActive(cam->get_gameObject()))
            continue;
        KestoEngine::Camera* camera = cam->get_cachedCamera();
        if (!brask::IsAlive(camera))
            continue;
        const Vector3 viewport = camera->ScreenToViewportPoint(pixel);
        if (viewport.x < 0.0f || viewport.x > 1.0f || viewport.y < 0.0f || viewport.y > 1.0f)
            continue;
        const KestoEngine::Ray scriptRay = camera->ScreenPointToRay(pixel);
        const int32_t mask = camera->get_cullingMask() & cam->eventReceiverMask;
        const float dist =
            cam->rangeDistance > 0.0f ? cam->rangeDistance : camera->get_farClipPlane() - camera->get_nearClipPlane();
        Ray ray;
        const bool cast = physics != nullptr && queryRay(scriptRay, ray);
        if (!cam->clipRaycasts)
        {
            ::RaycastHit hit{};
            if (cast && physics->Raycast(ray, dist, hit, mask))
            {
                met = true;
                taken = Scripting::ScriptingWrapperFor(hit.collider) != nullptr ? hit.collider : nullptr;
            }
            continue;
        }
        if (!cast)
            continue;
        const std::vector<::RaycastHit>& all = physics->RaycastAll(ray, dist, mask);
        hits.assign(all.begin(), all.end());
        std::stable_sort(hits.begin(), hits.end(),
                         [](const ::RaycastHit& a, const ::RaycastHit& b) { return a.distance < b.distance; });
        for (const ::RaycastHit& h : hits)
        {
            KestoEngine::RaycastHit shown{};
            shown.m_Point = Vector3(h.point.x, h.point.y, h.point.z);
            shown.m_Collider = static_cast<KestoEngine::Collider*>(Scripting::ScriptingWrapperFor(h.collider));
            if (zunda::UICamera::IsVisible(shown))
            {
                met = true;
                taken = shown.m_Collider != nullptr ? h.collider : nullptr;
                break;
            }
        }
    }
    if (!met || taken == nullptr)
        return false;
    ::GameObject* object = button->GetGameObjectPtr();
    ::GameObject* takenObject = taken->GetGameObjectPtr();
    const ::Transform* target = object != nullptr ? object->GetTransformPtr() : nullptr;
    if (target == nullptr || takenObject == nullptr)
        return false;
    for (const ::Transform* at = takenObject->GetTransformPtr(); at != nullptr; at = at->GetParent())
        if (at == target)
            return true;
    return false;
}

bool Hex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The text without its colour markup: "[rrggbb]" and "[-]".
std::string WithoutColours(const std::string& text)
{
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '[' && text.compare(i, 3, "[-]") == 0)
        {
            i += 2;
            continue;
        }
        if (text[i] == '[' && i + 7 < text.size() && text[i + 7] == ']' &&
            std::all_of(text.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                        text.begin() + static_cast<std::ptrdiff_t>(i) + 7, Hex))
        {
            i += 7;
            continue;
        }
        plain.push_back(text[i]);
    }
    return plain;
}

// The label's text without the colour markup ("[ff8000]", "[-]") it is printed with, trimmed,
// appended to `texts` (the check's one list of texts); `same` (may be null) gets the label's own
// string when that is the text unchanged. Returns the text's length.
size_t AppendPlainText(zunda::UILabel* label, std::string& texts, brask::String** same)
{
    brask::String* raw = label->get_text();
    const size_t start = texts.size();
    if (raw != nullptr)
        texts += raw->ToUTF8();
    const size_t size = texts.size() - start;
    if (label->get_supportEncoding() && texts.find('[', start) != std::string::npos)
    {
        const std::string plain = WithoutColours(texts.substr(start));
        texts.replace(start, std::string::npos, plain);
    }
    const size_t first = texts.find_first_not_of(" \t\r\n", start);
    if (first == std::string::npos)
    {
        texts.resize(start);
        return 0;
    }
    const size_t last = texts.find_last_not_of(" \t\r\n");
    texts.erase(last + 1);
    texts.erase(start, first - start);
    if (same != nullptr)
        *same = texts.size() - start == size ? raw : nullptr;
    return texts.size() - start;
}

std::string PlainText(zunda::UILabel* label)
{
    std::string text;
    AppendPlainText(label, text, nullptr);
    return text;
}

[[gnu::cold, gnu::noinline]] std::string Quoted(std::string_view text)
{
    return "\"" + std::string(text) + "\"";
}

bool Lower(char c)
{
    return c >= 'a' && c <= 'z';
}

bool Letter(char c)
{
    return Lower(c) || (c >= 'A' && c <= 'Z');
}

// Words joined by underscores, as the text tables' keys are written: lower-case ones
// ("ui_ch_level", "tx_ch_10302"), or three words or more in any case ("Gacha_info_Notice3"); a
// name of two words in capitals ("Player_12") is not taken for one.
bool ReadsLikeKey(std::string_view text)
{
    if (text.empty() || !Letter(text[0]))
        return false;
    int joins = 0;
    bool lower = true;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (c == '_')
        {
            if (i + 1 == text.size() || text[i + 1] == '_')
                return false;
            ++joins;
        }
        else if (!Letter(c) && !(c >= '0' && c <= '9'))
            return false;
        else if (c >= 'A' && c <= 'Z')
            lower = false;
    }
    return joins >= (lower ? 1 : 2);
}

// Whether the string says `text` (UTF-8): compared in place where it is all ASCII, else through
// its UTF-8 copy.
bool Says(brask::String* s, std::string_view text)
{
    const uint16_t* chars = s->Chars();
    const auto length = static_cast<size_t>(s->Length());
    if (std::any_of(chars, chars + length, [](uint16_t c) { return c >= 0x80; }))
        return s->ToUTF8() == text;
    return length == text.size() &&
           std::equal(chars, chars + length, text.begin(), [](uint16_t c, char t) { return c == uint8_t(t); });
}

// A static label's reference to a text ("<@ui_cardinfo_skins>") printed as it stands: the label
// that should resolve it is one that does not (a plain label given a static label's text).
bool ShowsTextReference(std::string_view text)
{
    const size_t open = text.find("<@");
    if (open == std::string_view::npos)
        return false;
    const size_t close = text.find('>', open + 2);
    return close != std::string_view::npos && close > open + 2;
}

// A key of the game's text table (its lookup answers something else than the key) or of the
// toolkit's language dictionary.
bool IsKnownKey(std::string_view text, brask::String* same)
{
    if (text.empty() || text.find('\n') != std::string::npos)
        return false;
    brask::String* key = same != nullptr ? same : brask::String::New(text);
    brask::String* answer = game::services::GetText(key);
    if (answer != nullptr && !Says(answer, text) && !Says(answer, "undefined"))
        return true;
    if (zunda::Localization::get_isActive())
    {
        zunda::Localization* languages = zunda::Localization::mInstance.Get();
        if (brask::IsAlive(languages) && languages->mDictionary != nullptr && languages->mDictionary->ContainsKey(key))
            return true;
    }
    return false;
}

// A text that is only a number: digits with the signs and marks a count, an amount, a share or a
// ratio is written with ("+120", "1,234", "50%", "3/5"), no word. A time ("04:12", "1:29:58") is
// not among them: its form says what it is.
bool IsBareNumber(std::string_view text)
{
    bool digit = false;
    for (const char c : text)
    {
        if (c >= '0' && c <= '9')
            digit = true;
        else if (c == '\0' || std::strchr("+-,.%/ ", c) == nullptr)
            return false;
    }
    return digit;
}

// A text that can say what a number counts: a word ("Best", "Matches") or a sign (a page's
// arrows), with no figure of its own. A value with its unit ("0 pts", "8101 matches"), a name with
// digits ("Lena90") or a heading with its number ("Round 1") names nothing beside it.
bool IsCaption(std::string_view text)
{
    return !text.empty() && std::none_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A name: a text that starts with a letter ("Opening league, match 2", "Lena90"). Right after a
// number on its line it says whose the number is (a place before a rival's name), digits or not.
bool IsName(std::string_view text)
{
    return !text.empty() && std::isalpha(static_cast<unsigned char>(text.front())) != 0;
}

bool SaysUndefined(std::string_view text)
{
    const std::string_view word = "undefined";
    const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    for (size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1))
        if ((at == 0 || !letter(text[at - 1])) && (at + word.size() == text.size() || !letter(text[at + word.size()])))
            return true;
    return false;
}

// The texture's pixels, or null when it keeps none to read.
const Texture2D* PixelsOf(KestoEngine::Texture* texture)
{
    if (!brask::IsAlive(texture))
        return nullptr;
    ::Object* native = Scripting::GetCachedPtrFromScriptingWrapper(texture);
    if (native == nullptr || !::Object::IsDerivedFromClassID(native->GetClassID(), ClassID(Texture2D)))
        return nullptr;
    const auto* pixels = static_cast<const Texture2D*>(native);
    return pixels->HasPixelData() ? pixels : nullptr;
}

// The pixels inside uv rectangle `uv` are sampled on a grid of kSamples x kSamples.
constexpr int kSamples = 8;

ColorRGBAf Sample(const Texture2D* pixels, const KestoEngine::Rect& uv, int i, int j)
{
    const float u = uv.x() + uv.width() * (i + 0.5f) / kSamples;
    const float v = uv.y() + uv.height() * (j + 0.5f) / kSamples;
    return pixels->GetPixelBilinear(0, u, v);
}

// Whether the cell shows nothing: no sample is more than faintly opaque. Stops at the first that is.
bool ClearCell(const Texture2D* pixels, const KestoEngine::Rect& uv)
{
    for (int j = 0; j < kSamples; ++j)
        for (int i = 0; i < kSamples; ++i)
            if (Sample(pixels, uv, i, j).a >= 0.05f)
                return false;
    return true;
}

// Whether a cell that is not clear shows one flat colour: one colour over (nearly) the whole cell
// is a plain box, its corners rounded or not; a glyph of one colour leaves much of its cell clear
// and is a shape a person reads. Stops as soon as the samples tell.
bool FlatCell(const Texture2D* pixels, const KestoEngine::Rect& uv)
{
    constexpr float kBoxOpaqueShare = 0.85f;
    constexpr int kAll = kSamples * kSamples;
    float lo[3] = {1, 1, 1}, hi[3] = {0, 0, 0};
    int opaque = 0, seen = 0;
    for (int j = 0; j < kSamples; ++j)
        for (int i = 0; i < kSamples; ++i)
        {
            const ColorRGBAf c = Sample(pixels, uv, i, j);
            ++seen;
            // The colour of a transparent pixel is not seen.
            if (c.a >= 0.5f)
            {
                ++opaque;
                const float channels[3] = {c.r, c.g, c.b};
                for (int k = 0; k < 3; ++k)
                {
                    lo[k] = std::min(lo[k], channels[k]);
                    hi[k] = std::max(hi[k], channels[k]);
                    if (hi[k] - lo[k] >= 0.1f)
                        return false;
                }
            }
            // Too many clear samples already for a box.
            if (opaque + (kAll - seen) < kAll * kBoxOpaqueShare)
                return false;
        }
    return true;
}

// Maps the panel's space to the screen of the camera that draws it: an orthographic camera's
// mapping is affine and taken from three points, any other camera maps each point.
// What a check asks of a camera, asked once: where it draws on the screen, how it sorts its draw
// calls, and an orthographic camera's affine mapping of the world to the screen (three points).
struct CameraView
{
    KestoEngine::Camera* camera = nullptr;
    bool orthographic = false;
    Vector3 origin, x, y, z; // the world's origin and axes on the screen (orthographic)
    Vector3 forward, eye;
    float depth = 0;
    int id = 0;
    Box screen;
    Vector3 OnScreen(const Vector3& world) const
    {
        return orthographic ? origin + x * world.x + y * world.y + z * world.z : camera->WorldToScreenPoint(world);
    }
    explicit CameraView(KestoEngine::Camera* c) : camera(c), orthographic(c->get_orthographic())
    {
        const KestoEngine::Rect pixels = c->get_pixelRect();
        screen = Box{pixels.xMin(), pixels.yMin(), pixels.xMax(), pixels.yMax()};
        forward = c->get_transform()->get_forward();
        eye = c->get_transform()->get_position();
        depth = c->get_depth();
        id = c->GetInstanceID();
        if (orthographic)
        {
            origin = c->WorldToScreenPoint(Vector3(0, 0, 0));
            x = c->WorldToScreenPoint(Vector3(1, 0, 0)) - origin;
            y = c->WorldToScreenPoint(Vector3(0, 1, 0)) - origin;
            z = c->WorldToScreenPoint(Vector3(0, 0, 1)) - origin;
        }
    }
};

class ToScreen
{
public:
    // An orthographic camera's mapping after the panel's own (both affine) is one affine mapping.
    ToScreen(const CameraView& view, const KestoEngine::Matrix4x4& panelToWorld)
        : m_Camera(view.camera), m_ToWorld(panelToWorld), m_Affine(view.orthographic)
    {
        if (m_Affine)
        {
            const auto onScreen = [&view](float wx, float wy, float wz) {
                return view.x * wx + view.y * wy + view.z * wz;
            };
            const KestoEngine::Matrix4x4& m = panelToWorld;
            m_Origin = view.origin + onScreen(m.m03, m.m13, m.m23);
            m_X = onScreen(m.m00, m.m10, m.m20);
            m_Y = onScreen(m.m01, m.m11, m.m21);
            m_Z = onScreen(m.m02, m.m12, m.m22);
        }
    }
    Vector3 operator()(const Vector3& p) const
    {
        if (!m_Affine)
            return Map(p);
        return m_Origin + m_X * p.x + m_Y * p.y + m_Z * p.z;
    }
    // The screen's bounds of the rectangle (x0, y0)-(x1, y1) at depth z. An affine map's each
    // screen axis is a sum of one term per panel axis, so its least and most are those of each
    // term: two products an axis instead of four mapped corners.
    bool Affine() const { return m_Affine; }
    void Bounds(float x0, float y0, float x1, float y1, float z, float out[4]) const
    {
        const float ox = m_Origin.x + m_Z.x * z, oy = m_Origin.y + m_Z.y * z;
        const float ax = m_X.x * x0, bx = m_X.x * x1, cx = m_Y.x * y0, dx = m_Y.x * y1;
        const float ay = m_X.y * x0, by = m_X.y * x1, cy = m_Y.y * y0, dy = m_Y.y * y1;
        out[0] = ox + std::min(ax, bx) + std::min(cx, dx);
        out[1] = oy + std::min(ay, by) + std::min(cy, dy);
        out[2] = ox + std::max(ax, bx) + std::max(cx, dx);
        out[3] = oy + std::max(ay, by) + std::max(cy, dy);
    }

private:
    Vector3 Map(const Vector3& p) const { return m_Camera->WorldToScreenPoint(m_ToWorld.MultiplyPoint3x4(p)); }
    KestoEngine::Camera* m_Camera;
    KestoEngine::Matrix4x4 m_ToWorld;
    bool m_Affine;
    Vector3 m_Origin, m_X, m_Y, m_Z;
};

bool Shows(KestoEngine::Behaviour* b)
{
    // The engine's behaviour read directly (its switch and its object's activity), without the
    // script layer's calls; a wrapper whose object is gone goes the script layer's way.
    ::Object* native = b != nullptr ? Scripting::GetCachedPtrFromScriptingWrapper(b) : nullptr;
    if (native != nullptr && ::Object::IsDerivedFromClassID(native->GetClassID(), ClassID(Behaviour)))
    {
        const auto* behaviour = static_cast<const ::Behaviour*>(native);
        const ::GameObject* go = behaviour->GetGameObjectPtr();
        return behaviour->GetEnabled() && go != nullptr && go->IsActive();
    }
    return brask::IsAlive(b) && b->get_enabled() &&
           zunda::ZundaTools::GetActive(brask::Ref<GameObject>(b->get_gameObject()).Get());
}

// Whether a scene search (FindObjectsOfType) would find the engine object: not left out of saving,
// not an asset, on an active game object.
bool FoundBySceneSearch(::Object& object, ::GameObject* owner)
{
    return (object.GetHideFlags() & kDontSave) == 0 && !object.IsPersistent() && owner != nullptr && owner->IsActive();
}

// The lists the searches below work in, kept from one check to the next.
struct Scratch
{
    std::vector<::Camera*> cameras;
    std::vector<::Collider*> colliders;
    struct Found
    {
        int id;
        brask::Object* handle;
        ::Object* native;
    };
    std::vector<Found> found;
};

// The script objects of `natives`, those a scene search finds, in its order (by instance id), into
// `found`; their engine objects, in the same order, into `foundNatives` when it is not null.
template <class Script, class Native>
void InSearchOrder(const std::vector<Native*>& natives, Scratch& scratch, std::vector<Script*>& found,
                   std::vector<Native*>* foundNatives = nullptr)
{
    std::vector<Scratch::Found>& kept = scratch.found;
    kept.clear();
    for (Native* native : natives)
    {
        if (native == nullptr || !FoundBySceneSearch(*native, native->GetGameObjectPtr()))
            continue;
        brask::Object* handle = Scripting::ScriptingWrapperFor(native);
        if (handle != nullptr && brask_class_is_subclass_of(handle->GetClass(), brask::ClassOf<Script>(), true))
            kept.push_back({native->GetInstanceID(), handle, native});
    }
    std::sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    found.clear();
    for (const auto& entry : kept)
        found.push_back(static_cast<Script*>(entry.handle));
    if (foundNatives == nullptr)
        return;
    foundNatives->clear();
    for (const auto& entry : kept)
        foundNatives->push_back(static_cast<Native*>(entry.native));
}

// The enabled cameras of active objects, from the render manager's lists (those drawing on the
// screen and those drawing into a texture; outside the drawing none wait to be added), in the
// order a scene search gives: the few cameras without a walk over every object of the scene.
// False without a render manager.
bool EnabledCameras(std::vector<KestoEngine::Camera*>& cameras, Scratch& scratch)
{
    RenderManager* manager = GetRenderManagerPtr();
    if (manager == nullptr)
        return false;
    std::vector<::Camera*>& natives = scratch.cameras;
    natives.clear();
    for (const RenderManager::CameraContainer* list : {&manager->GetOnscreenCameras(), &manager->GetOffscreenCameras()})
        for (const PPtr<::Camera>& entry : *list)
            if (::Camera* camera = entry.Resolve(); camera != nullptr && camera->GetEnabled() &&
                                                    std::find(natives.begin(), natives.end(), camera) == natives.end())
                natives.push_back(camera);
    InSearchOrder(natives, scratch, cameras);
    return true;
}

// The enabled colliders of active objects: those that hold a shape in the physics scenes, in the
// order a scene search gives (their engine colliders in `inOrder`, in the same order). False
// without a physics scene.
bool EnabledColliders(std::vector<KestoEngine::Collider*>& colliders, std::vector<::Collider*>& inOrder,
                      Scratch& scratch)
{
    std::vector<::Collider*>& natives = scratch.colliders;
    natives.clear();
    bool any = false;
    for (NxScene* scene : {GetDynamicsScene(), GetInactiveDynamicsScene()})
    {
        if (scene == nullptr)
            continue;
        any = true;
        NxActor* const* actors = scene->getActors();
        for (int a = 0; a < scene->getNbActors(); ++a)
        {
            NxShape* const* shapes = actors[a]->getShapes();
            for (int k = 0; k < actors[a]->getNbShapes(); ++k)
                if (auto* collider = static_cast<::Collider*>(shapes[k]->userData);
                    collider != nullptr && collider->GetEnabled())
                    natives.push_back(collider);
        }
    }
    if (!any)
        return false;
    std::sort(natives.begin(), natives.end());
    natives.erase(std::unique(natives.begin(), natives.end()), natives.end());
    InSearchOrder(natives, scratch, colliders, &inOrder);
    return true;
}

// The camera on the screen that draws the layer: the first enabled camera of an active object, in
// the order a scene search gives, whose mask holds the layer, unless it draws into a texture.
KestoEngine::Camera* ScreenCameraFor(const std::vector<KestoEngine::Camera*>& cameras, int32_t layer)
{
    const uint32_t bit = 1u << (static_cast<uint32_t>(layer) & 31u);
    for (KestoEngine::Camera* camera : cameras)
    {
        if (!brask::IsAlive(camera) || !Shows(camera) || (static_cast<uint32_t>(camera->get_cullingMask()) & bit) == 0)
            continue;
        return camera->get_targetTexture() == nullptr ? camera : nullptr;
    }
    return nullptr;
}

// A texture's cell: the texture and the uv rectangle of the cell.
struct CellKey
{
    const Texture2D* pixels;
    float x, y, width, height;
    bool operator==(const CellKey&) const = default;
};

// A panel's draw call, one per material: where it stands, as the cameras sort them, and the
// widgets it draws.
struct Batch
{
    Vector3 min{1e30f, 1e30f, 1e30f}, max{-1e30f, -1e30f, -1e30f};
    std::vector<size_t> members;
};

// How a panel mapped onto the screen in a check: its camera's view, its own pose, clip and alpha.
// Two readings equal bit for bit map every point of the panel to the same place.
struct PanelReading
{
    zunda::UIPanel* panel = nullptr;
    KestoEngine::Camera* camera = nullptr;
    float values[38] = {};
    bool operator==(const PanelReading& o) const
    {
        return panel == o.panel && camera == o.camera && std::memcmp(values, o.values, sizeof(values)) == 0;
    }
};

// What a check read of a widget of a panel, kept for the next check. While the widget's revision
// and its transform's change stamp are those it was read at, and its panel maps onto the screen as
// it did, the widget draws what it drew then: the next check takes this instead of reading the
// widget again.
struct KeptWidget
{
    zunda::UIWidget* widget = nullptr;
    uint64_t revision = 0;
    ::Transform* native = nullptr; // its engine transform
    uint32_t stamp = 0;
    uint32_t reading = 0; // its panel's reading, in the same check's list
    uint8_t kinds = 0;    // which of a sprite and a texture widget it is (Checker::Kind)
    bool drawn = false;   // whether it drew anything (else the rest is unset)
    bool label = false;   // whether it is a label
    // Its drawn entry in the kept list of drawn widgets (its spans in the kept lists of quads,
    // lines and texts): the reading is not copied, the check's own entry is kept.
    uint32_t drawnAt = 0;
    KestoEngine::Material* material = nullptr;
    KestoEngine::Texture* texture = nullptr; // the texture its picture's cell was read from
    const Texture2D* pixels = nullptr;       // that texture's pixels, when it keeps them
    uint64_t pixelRevision = 0;              // and their revision, when read
    Vector3 lowest, highest;                 // of its vertices, for its draw call's bounds
    // A drawn sprite's reading but for its colour and alpha, as a digest (Checker::SpriteKey): 0
    // for any other widget.
    uint64_t key = 0;
};

// The widgets one check read, for the next one: each widget's reading, the lists their spans
// point into, the panels' readings, and an index by widget (open addressing, `slots` a power of
// two, each place an entry's number plus one).
struct KeptCheck
{
    std::vector<KeptWidget> widgets;
    // The check's own lists of drawn widgets, quads, lines and texts that the readings point
    // into: the check that read the widgets hands its lists over when the next one starts
    // (Checker::Lists::Clear).
    std::vector<Drawn> drawn;
    std::vector<Box> quads;
    std::vector<Transform*> lines;
    std::string texts;
    // Whether the check that read these widgets finished reading them: only then are its lists
    // the ones to hand over.
    bool complete = false;
    std::vector<PanelReading> readings;
    std::vector<uint32_t> slots;
    // The drawn widgets by their engine transforms, sorted (a transform's widgets, by their
    // places in `widgets`).
    std::vector<std::pair<::Transform*, uint32_t>> byNative;
    // The count of all textures' pixel changes as the check that read these widgets began: while
    // it stands, every kept picture's pixels are those its cell was read from.
    uint64_t pixelChanges = 0;
    void Clear()
    {
        pixelChanges = 0;
        widgets.clear();
        drawn.clear();
        quads.clear();
        lines.clear();
        texts.clear();
        complete = false;
        readings.clear();
        byNative.clear();
    }
    static size_t Place(const zunda::UIWidget* w, size_t mask)
    {
        return (reinterpret_cast<uintptr_t>(w) >> 4) * 0x9E3779B97F4A7C15ull >> 40 & mask;
    }
    void Index()
    {
        size_t size = 64;
        while (size < widgets.size() * 2)
            size *= 2;
        slots.assign(size, 0);
        for (size_t i = 0; i < widgets.size(); ++i)
        {
            size_t at = Place(widgets[i].widget, size - 1);
            while (slots[at] != 0)
                at = (at + 1) & (size - 1);
            slots[at] = static_cast<uint32_t>(i + 1);
        }
        byNative.clear();
        for (size_t i = 0; i < widgets.size(); ++i)
            if (widgets[i].drawn)
                byNative.emplace_back(widgets[i].native, static_cast<uint32_t>(i));
        std::sort(byNative.begin(), byNative.end());
    }
    const KeptWidget* Find(const zunda::UIWidget* w) const
    {
        if (slots.empty())
            return nullptr;
        const size_t mask = slots.size() - 1;
        for (size_t at = Place(w, mask); slots[at] != 0; at = (at + 1) & mask)
            if (widgets[slots[at] - 1].widget == w)
                return &widgets[slots[at] - 1];
        return nullptr;
    }
};

// The scripts a sprite walk found (each with its toolkit kinds), in its order, and what it walked:
// the shown panels' transforms and the engine's counts of changes to children, activity and
// components at the time.
struct KeptWalk
{
    bool valid = false;
    uint32_t hierarchy = 0, activity = 0, components = 0;
    std::vector<::Transform*> panels;
    // A script found, and for a sprite the revision at which its check found nothing (0: not
    // found clean), under the root of the check that found it so.
    struct Script
    {
        brask::Object* script;
        uint8_t kinds;
        uint64_t clean;
    };
    std::vector<Script> scripts;
    GameObject* root = nullptr;
};

// What a walk of the physics scenes found (EnabledColliders), for the next checks: the enabled
// colliders a scene search finds in its order with their engine colliders, and each one's world
// bounds once asked; with what the walk rests on (Checker::ColliderGround).
struct KeptColliders
{
    bool valid = false;
    std::array<uint64_t, 6> ground{};
    std::vector<KestoEngine::Collider*> colliders;
    std::vector<::Collider*> natives;
    std::vector<AABB> bounds;
    std::vector<uint8_t> bounded;
};

// What the per-widget rules found in one check, for the next: in the drawing order, each drawn
// widget's findings by rule and the area of the screen the rules looked at for it, with what the
// findings rest on besides (the widgets in that order, their sort keys, the buttons' objects, the
// backdrops, the root, the engine's counts of hierarchy, activity, component and name changes).
struct KeptRules
{
    bool valid = false;
    GameObject* root = nullptr;
    uint32_t hierarchy = 0, activity = 0, components = 0, names = 0;
    std::vector<zunda::UIWidget*> widgets;
    std::vector<DrawKey> keys;
    std::vector<Transform*> buttonObjects;
    std::vector<size_t> backdrops;
    // Per place: where its rules looked (Checker::ReachOf), where it stood (its bounds and its
    // quads before clipping), whether its text was found in sight (its words are tested anew).
    std::vector<Box> reach, extent;
    std::vector<char> inSight;
    // Per place and rule (place * kRules + rule): its findings, in the order they were made.
    std::vector<Span> spans;
    // A finding made: the object's path and the detail, in `details`, each where and how long (the
    // path stands while the objects' names and the hierarchy do, as the findings do).
    struct Record
    {
        Transform* at;
        const char* rule;
        uint32_t pathAt, pathSize, detailAt, detailSize;
    };
    std::vector<Record> records;
    std::string details;
    void Clear(size_t places, size_t rules)
    {
        valid = false;
        widgets.clear();
        keys.clear();
        buttonObjects.clear();
        backdrops.clear();
        reach.assign(places, Box{});
        extent.assign(places, Box{});
        inSight.assign(places, 0);
        spans.assign(places * rules, Span{});
        records.clear();
        details.clear();
    }
};

// What a check that finds the screen standing compares with the check before it (see
// Checker::Stands): the engine's and the toolkit's counts of changes, as they were when that check
// began; the cameras, the panels and the draw calls' materials as it read them; each plain field
// its rules read that no count sees change (a message's name, a check box's handler, a radio
// button's state, a flip-book's prefix, an object's layer), with the value read; each text whose
// words it looked up in the text tables and the answer; and its findings.
struct Standing
{
    bool valid = false;
    GameObject* root = nullptr;
    uint64_t revisions = 0, pixels = 0, queries = 0;
    uintptr_t scene = 0;
    uint32_t hierarchy = 0, activity = 0, components = 0, names = 0, hideFlags = 0, switches = 0;
    std::vector<uint32_t> ground, groundNow;
    std::vector<KestoEngine::Camera*> cameras; // the listed cameras, in their order
    // A plain field read, by what reads it (Checker::ReadField).
    enum Kind : uint8_t
    {
        kPointer,     // a reference field (a string, a handler, an object)
        kByte,        // a one-byte field (a radio button's state)
        kFloat,       // a float field (a panel's alpha)
        kLayer,       // a game object's layer, through the script layer
        kNativeLayer, // an engine object's layer
        kMainTexture, // a material's main texture
        kPictures,    // the count of an atlas's pictures
        kSpriteFound, // whether a sprite's atlas finds the picture it names
    };
    struct Field
    {
        Kind kind;
        const void* at;
        uint64_t value;
    };
    std::vector<Field> fields;
    // The draw calls' materials as the drawing order read them (Checker::Order's keys): the
    // panel, the material, the material drawn with and its shader's id.
    // Besides, the call's place in the drawing order (its widgets' key but for their places in
    // it) and the bounds of the vertices it draws, in its panel's space (a widget drawn behind
    // the screen cover since takes its place there when its vertices lie inside them).
    struct Call
    {
        zunda::UIPanel* panel;
        KestoEngine::Material* material;
        KestoEngine::Material* drawnWith;
        int shader;
        DrawKey key;
        Vector3 lowest, highest;
    };
    std::vector<Call> calls;
    // A text looked up (IsKnownKey): its place in `texts`, the label's own string, the answer.
    struct Lookup
    {
        uint32_t at, size;
        brask::String* same;
        bool known;
    };
    std::vector<Lookup> lookups;
    std::string texts;
    std::vector<Finding> findings;
    Seen seen;
    // The widgets whose colour or alpha a rule read as a value (a shade's or a plate's colour, a
    // picture's tint), not only against a threshold, sorted: kept over the checks since one ran
    // every rule (a check that takes a rule's findings from the check before read what that one
    // read), and a widget recoloured among them is read anew.
    std::vector<const zunda::UIWidget*> tinted, tintedNow;
    // Every collider the physics scenes' walk found, with its world bounds as that check began
    // its buttons (Checker::BehindCover compares them when the queries' count moved), and its
    // physics shape then (none for a collider without one, whose bounds are its transform's).
    std::vector<std::pair<::Collider*, AABB>> shapes;
    std::vector<const NxShape*> kits;
    // The sprites a flip-book without a name prefix steps (CheckFlipbook tests them besides their
    // own check), sorted; and whether the findings hold any of the sprite walk's (a missing
    // picture, a flip-book over a whole atlas), which test sprites whether drawn or not.
    std::vector<const zunda::UIWidget*> stepped;
    bool walkFindings = false;
    void Clear()
    {
        valid = false;
        shapes.clear();
        kits.clear();
        stepped.clear();
        tintedNow.clear();
        ground.clear();
        fields.clear();
        calls.clear();
        lookups.clear();
        texts.clear();
        findings.clear();
        cameras.clear();
    }
};

// The standing check's record, one for the thread's checks (the rules' static helpers add to it).
Standing& StandingRecord()
{
    static thread_local Standing standing;
    return standing;
}

// Whether a check is recording what its rules read for the next (a full check, as it runs).
thread_local bool gRecording = false;

void RecordField(Standing::Kind kind, const void* at, uint64_t value)
{
    if (gRecording && at != nullptr)
        StandingRecord().fields.push_back({kind, at, value});
}

// A reference field of the script layer is one pointer.
static_assert(sizeof(brask::Ref<brask::String>) == sizeof(uintptr_t));

// A widget whose colour or alpha a rule reads as a value (see Standing::tinted).
void NoteTinted(const zunda::UIWidget* widget)
{
    if (gRecording)
        StandingRecord().tintedNow.push_back(widget);
}

void RecordPointer(const void* field)
{
    if (gRecording && field != nullptr)
    {
        uintptr_t value = 0;
        std::memcpy(&value, field, sizeof value);
        StandingRecord().fields.push_back({Standing::kPointer, field, value});
    }
}

class Checker
{
public:
    Checker(const std::string& screen, GameObject* root, bool whole)
        : m_Screen(screen), m_Root(root), m_RootTransform(root != nullptr ? root->get_transform() : nullptr),
          m_Whole(whole)
    {
    }

    std::vector<Finding> Run(Seen* seen)
    {
        // A screen that stands as the check before found it gets that check's findings, unread.
        Standing& standing = StandingRecord();
        if (!m_Whole && Stands(standing))
        {
            std::vector<Finding> findings = standing.findings;
            for (Finding& f : findings)
                f.screen = m_Screen;
            if (seen != nullptr)
            {
                *seen = standing.seen;
                seen->widgets += m_Lists.added.widgets;
                seen->texts += m_Lists.added.texts;
            }
            return findings;
        }
        m_Lists.Clear();
        // A check that does not finish leaves nothing for the next: what it found is half written,
        // and what it read of the widgets may not be what the findings kept were made from.
        m_RulesValid = std::exchange(m_Lists.rules.valid, false);
        standing.Clear();
        CountsAt(standing);
        // The physics shapes changed from here on are those a check that finds the screen standing
        // reads the bounds of (CollidersBehind).
        NxScene::takeShapeJournal(m_Lists.shapesNow);
        m_Lists.shapesCarried.clear();
        m_Lists.shapesWhole = true;
        gRecording = true;
        struct StopRecording
        {
            ~StopRecording() { gRecording = false; }
        } stopRecording;
        Collect();
        Order();
        ListCovers();
        FindButtons();
        PlanRules();
        for (size_t i = 0; i < m_Drawn.size(); ++i)
        {
            if (Replay(kTextRule, i))
            {
                if (m_Lists.rules.inSight[i] != 0)
                    CheckWords(i);
                continue;
            }
            if ((m_Flags[i] & kDrawnLabel) != 0)
            {
                if (Checked(m_Drawn[i]))
                    CheckText(i);
                else
                    CheckCoveredByCheckedButton(i);
            }
            Recorded(kTextRule, i);
        }
        CheckOverlaps();
        CheckBackdrops();
        CheckPopupBackdrops();
        CheckTapThrough();
        CheckButtons();
        CheckBareCaptions();
        CheckBlankPictures();
        CheckPlaceholders();
        CheckDarkPictures();
        CheckSpills();
        CheckHiddenPictures();
        CheckCaptionsOnFaces();
        CheckMergedPlates();
        CheckSprites();
        CheckRadioGroups();
        // This check's findings are the next one's to take.
        std::swap(m_Lists.rules, m_Lists.rulesKeeping);
        m_Lists.rules.valid = true;
        Seen counted;
        for (const Drawn& d : m_Drawn)
            if (Checked(d))
            {
                ++counted.widgets;
                counted.texts += d.label != nullptr ? 1 : 0;
            }
        counted.buttons = m_Buttons;
        if (seen != nullptr)
            *seen = counted;
        // What the next check compares with to find the screen standing.
        gRecording = false;
        standing.cameras = m_AllCameras;
        Ground(standing.ground, standing.cameras);
        standing.findings = m_Findings;
        standing.walkFindings = std::any_of(m_Findings.begin(), m_Findings.end(), [](const Finding& f) {
            return f.rule == "missing-sprite" || f.rule == "whole-atlas-flipbook";
        });
        std::sort(standing.stepped.begin(), standing.stepped.end());
        standing.seen = counted;
        if (const KeptColliders& found = m_Lists.found; found.valid)
            for (size_t c = 0; c < found.natives.size(); ++c)
            {
                standing.shapes.emplace_back(found.natives[c],
                                             found.bounded[c] != 0 ? found.bounds[c] : found.natives[c]->GetBounds());
                standing.kits.push_back(found.natives[c]->GetShape());
            }
        // A check that ran every rule read every colour the findings rest on.
        if (m_Whole || !m_RulesValid)
            standing.tinted.clear();
        standing.tinted.insert(standing.tinted.end(), standing.tintedNow.begin(), standing.tintedNow.end());
        std::sort(standing.tinted.begin(), standing.tinted.end());
        standing.tinted.erase(std::unique(standing.tinted.begin(), standing.tinted.end()), standing.tinted.end());
        standing.root = m_Root;
        standing.valid = true;
        return std::move(m_Findings);
    }

private:
    // The engine's and the toolkit's counts of changes, as a check begins.
    static void CountsAt(Standing& st)
    {
        st.revisions = zunda::UIWidget::Revisions();
        st.pixels = GetPixelChangeCount();
        st.queries = NxScene::getQueryRevision();
        st.scene = reinterpret_cast<uintptr_t>(GetDynamicsScene());
        st.hierarchy = ::Transform::GetHierarchyChangeCount();
        st.activity = ::GameObject::GetActivityChangeCount();
        st.components = ::GameObject::GetComponentListChangeCount();
        st.names = ::GameObject::GetNameChangeCount();
        st.hideFlags = GetHideFlagsChangeCount();
        st.switches = ::Behaviour::GetEnabledChangeCount();
    }

    // At most this many widgets recoloured since the check before, for a check to find the screen
    // standing.
    static constexpr size_t kStandingRecoloured = 16;

    // A digest of what a check reads of a drawn sprite but for its colour and alpha (see
    // Picture, Spill and CollectPanel): its panel, geometry, material and texture, depth, atlas,
    // name and entry, cell, type, and its vertices in its own space and in its panel's. Never 0.
    uint64_t SpriteKey(zunda::UISprite* sprite, KestoEngine::Material* material)
    {
        // Eight bytes a step (the vertex lists are most of what it reads), each word multiplied
        // and turned before it is mixed in, and the digest multiplied and turned after each, so a
        // change of any bit moves every bit after it; the tail in a last, zero-filled word.
        uint64_t h = 1469598103934665603ull;
        const auto step = [&h](uint64_t word) {
            word *= 0x87c37b91114253d5ull;
            word = std::rotl(word, 31) * 0x4cf5ad432745937full;
            h = std::rotl(h ^ word, 27) * 0x9E3779B97F4A7C15ull + 0x52dce729;
        };
        const auto mix = [&step](const void* data, size_t size) {
            const auto* bytes = static_cast<const unsigned char*>(data);
            size_t i = 0;
            for (; i + 8 <= size; i += 8)
            {
                uint64_t word;
                std::memcpy(&word, bytes + i, 8);
                step(word);
            }
            uint64_t tail = 0;
            std::memcpy(&tail, bytes + i, size - i);
            step(tail ^ (static_cast<uint64_t>(size) << 56));
        };
        const auto value = [&mix](const auto& v) { mix(&v, sizeof v); };
        const auto list = [&mix, &value](auto* l) {
            const int32_t size = l != nullptr && l->buffer.Get() != nullptr && l->size <= l->Capacity() ? l->size : -1;
            value(size);
            if (size > 0)
                mix(l->buffer.Get()->Data(), sizeof(*l->buffer.Get()->Data()) * static_cast<size_t>(size));
        };
        zunda::UIGeometry* geometry = sprite->mGeom.Get();
        value(sprite->mPanel.Get());
        value(sprite->mVisibleByPanel);
        value(geometry);
        value(material);
        value(brask::IsAlive(material) ? MainTextureOf(material) : nullptr);
        value(sprite->get_depth());
        value(sprite->mAtlas.Get());
        value(sprite->mSpriteName.Get());
        value(sprite->mSprite.Get());
        value(sprite->mSpriteSet);
        value(sprite->mOuterUV);
        value(sprite->mType);
        value(sprite->mFillCenter);
        if (brask::IsAlive(sprite->mAtlas.Get()))
            value(sprite->mAtlas->get_coordinates());
        if (geometry != nullptr)
        {
            list(geometry->verts.Get());
            list(geometry->uvs.Get());
            list(geometry->mRtpVerts.Get());
        }
        return h | 1;
    }

    // Whether a widget revised since the check before only drew in another colour or alpha that
    // none of that check's findings rest on: a sprite it drew, read the same but for its colour
    // and alpha (SpriteKey), on the same side of every alpha the rules test, and not a widget
    // whose colour a rule read as a value (Standing::tinted) unless its colour and alpha are
    // those read.
    bool RecolouredOnly(zunda::UIWidget* w, const KeptWidget* k, const Standing& st)
    {
        if (k == nullptr || !k->drawn || k->label || k->key == 0 || (k->kinds & kSprite) == 0 ||
            k->drawnAt >= m_Drawn.size() || m_Drawn[k->drawnAt].widget != w || w->mPanel.Get() == nullptr)
            return false;
        const Drawn& d = m_Drawn[k->drawnAt];
        auto* sprite = static_cast<zunda::UISprite*>(w);
        if (SpriteKey(sprite, sprite->get_material()) != k->key)
            return false;
        const float alpha = w->get_finalAlpha();
        const KestoEngine::Color color = w->get_color();
        if (alpha == d.alpha && color.r == d.color.r && color.g == d.color.g && color.b == d.color.b &&
            color.a == d.color.a)
            return true;
        // Drawn (well above the alpha under which nothing is), hiding and covering as it did.
        constexpr float kShown = 0.01f;
        if (alpha <= kShown || d.alpha <= kShown || (alpha >= kOpaqueAlpha) != (d.alpha >= kOpaqueAlpha) ||
            (alpha >= kBackdropAlpha) != (d.alpha >= kBackdropAlpha))
            return false;
        return !std::binary_search(st.tinted.begin(), st.tinted.end(), w);
    }

    // Whether every change since the check before lies wholly behind the screen cover
    // (UIPanel::SetScreenCover), where none of that check's findings can see it: the cover drawn
    // by that check opaque (at full alpha) over the whole screen, one of its backdrops, neither
    // revised nor moved since; each widget revised other than recoloured, and each drawn widget
    // whose transform moved, drawn by that check before the cover, its quads then and now inside
    // the cover's rectangle, on the same panel (not moved, not the cover's), at the same depth and
    // material, its vertices at the same distance (an orthographic camera draws it before the
    // cover still), on the same side of the alpha that hides. The rules pass over what an opaque
    // picture drawn after it hides; the no-backdrop rule, which reads draw order only, passes
    // over a box with a backdrop drawn after it and a text with one between it and the box, and a
    // hiding picture counts besides to its panel's share of the screen, so its panel draws
    // nothing in front of the cover. Each collider moved or resized (the queries' count moved)
    // lies inside the screen then and now (so inside the cover's rectangle), farther from the
    // camera than an unmoved collider over the whole screen that a touch at its middle reaches
    // (the cover's touch: no ray meets the moved one first, nor one behind it).
    bool BehindCover(const Standing& st, const std::vector<zunda::UIWidget*>& revised,
                     const std::vector<::Transform*>& moved, bool queried)
    {
        zunda::UIWidget* coverWidget = zunda::UIPanel::GetScreenCover();
        const KeptWidget* kc = brask::IsAlive(coverWidget) ? m_Lists.kept.Find(coverWidget) : nullptr;
        if (kc == nullptr || !kc->drawn || kc->drawnAt >= m_Drawn.size() || m_Drawn[kc->drawnAt].widget != coverWidget)
            return false;
        const size_t c = kc->drawnAt;
        const Drawn& cover = m_Drawn[c];
        const auto wasMoved = [&moved](::Transform* t) { return std::binary_search(moved.begin(), moved.end(), t); };
        constexpr float kFull = 0.999f;
        if (!Hides(cover) || cover.alpha < kFull || coverWidget->get_finalAlpha() < kFull ||
            !cover.bounds.Contains(cover.screen, 0.0f) || wasMoved(kc->native) ||
            !std::binary_search(m_Backdrops.begin(), m_Backdrops.end(), c) ||
            std::binary_search(m_Lists.carriedRevised.begin(), m_Lists.carriedRevised.end(), coverWidget))
            return false;
        KestoEngine::Camera* camera = CameraFor(brask::Ref<GameObject>(cover.panel->get_gameObject())->get_layer());
        if (camera == nullptr)
            return false;
        const CameraView& view = ViewOf(camera);
        if (!view.orthographic)
            return false;
        // The changed widgets, with their kept readings (none for a widget that check did not read).
        std::vector<std::pair<zunda::UIWidget*, const KeptWidget*>>& changed = m_Lists.behindKept;
        changed.clear();
        for (zunda::UIWidget* w : revised)
            changed.emplace_back(w, m_Lists.kept.Find(w));
        const size_t revisedCount = changed.size();
        const auto& byNative = m_Lists.kept.byNative;
        for (::Transform* t : moved)
            for (auto at = std::lower_bound(byNative.begin(), byNative.end(), std::make_pair(t, uint32_t{0}));
                 at != byNative.end() && at->first == t; ++at)
                if (const KeptWidget& k = m_Lists.kept.widgets[at->second];
                    !std::binary_search(revised.begin(), revised.end(), k.widget, std::less<>()))
                    changed.emplace_back(k.widget, &k);
        const Standing::Call* coverCall = CallOf(st, cover.panel, kc->material);
        if (coverCall == nullptr)
            return false;
        Transform* mappedPanel = nullptr;
        bool mapped = false;
        ToScreen mapping(view, KestoEngine::Matrix4x4());
        for (size_t n = 0; n < changed.size(); ++n)
        {
            const auto [w, k] = changed[n];
            // A revised sprite's own check and its flip-book's, which the walk makes whether it is
            // drawn or not, find what they found.
            if (n < revisedCount && !WalkAgrees(w, st))
                return false;
            if (k == nullptr || !k->drawn)
            {
                if (!Unread(w, k, cover, c, camera, *coverCall, st, wasMoved))
                    return false;
                continue;
            }
            if (k->drawnAt >= c || m_Drawn[k->drawnAt].widget != k->widget)
                return false;
            const Drawn& d = m_Drawn[k->drawnAt];
            if (d.panel == cover.panel || w->mPanel.Get() != d.panel || !w->mVisibleByPanel || w->mGeom == nullptr ||
                !w->mGeom->get_hasTransformed() || w->get_depth() != d.depth || w->get_material() != k->material ||
                wasMoved(NativeTransform(d.panelAt)) ||
                CameraFor(brask::Ref<GameObject>(d.panel->get_gameObject())->get_layer()) != camera)
                return false;
            const float alpha = w->get_finalAlpha();
            if (alpha <= 0.001f || (alpha >= kOpaqueAlpha) != (d.alpha >= kOpaqueAlpha))
                return false;
            zunda::BetterList<Vector3>* verts = w->mGeom->mRtpVerts.Get();
            if (verts == nullptr || verts->buffer.Get() == nullptr || verts->size > verts->Capacity())
                return false;
            Vector3 lowest(1e30f, 1e30f, 1e30f), highest(-1e30f, -1e30f, -1e30f);
            const Vector3* vertex = verts->buffer.Get()->Data();
            for (int32_t v = 0; v < verts->size; ++v)
            {
                lowest = Vector3(std::min(lowest.x, vertex[v].x), std::min(lowest.y, vertex[v].y),
                                 std::min(lowest.z, vertex[v].z));
                highest = Vector3(std::max(highest.x, vertex[v].x), std::max(highest.y, vertex[v].y),
                                  std::max(highest.z, vertex[v].z));
            }
            if (lowest.z != k->lowest.z || highest.z != k->highest.z)
                return false;
            // One mapping a panel (most of what changed lies on one).
            if (!mapped || mappedPanel != d.panelAt)
            {
                mapped = true;
                mappedPanel = d.panelAt;
                mapping = ToScreen(view, d.panelAt->get_localToWorldMatrix());
            }
            const ToScreen& toScreen = mapping;
            float near[4], far[4];
            toScreen.Bounds(lowest.x, lowest.y, highest.x, highest.y, lowest.z, near);
            toScreen.Bounds(lowest.x, lowest.y, highest.x, highest.y, highest.z, far);
            const Box now{std::min(near[0], far[0]), std::min(near[1], far[1]), std::max(near[2], far[2]),
                          std::max(near[3], far[3])};
            const Box then{std::min(d.bounds.x0, d.unclipped.x0), std::min(d.bounds.y0, d.unclipped.y0),
                           std::max(d.bounds.x1, d.unclipped.x1), std::max(d.bounds.y1, d.unclipped.y1)};
            if (!cover.bounds.Contains(now, 0.0f) || !cover.bounds.Contains(then, 0.0f))
                return false;
            // A hiding picture's share of the screen is its panel's: none of it in front.
            if (alpha >= kOpaqueAlpha && d.label == nullptr)
                for (size_t j = c + 1; j < m_Drawn.size(); ++j)
                    if (m_Drawn[j].panel == d.panel)
                        return false;
        }
        return !queried || CollidersBehind(st, cover, view);
    }

    // The check before's draw call of the panel's material, if it drew one.
    static const Standing::Call* CallOf(const Standing& st, const zunda::UIPanel* panel,
                                        const KestoEngine::Material* material)
    {
        for (const Standing::Call& call : st.calls)
            if (call.panel == panel && call.material == material)
                return &call;
        return nullptr;
    }

    // Whether the sprite walk's tests of a widget revised since the check before find what they
    // found then, which they do whether it is drawn or not: nothing, for a sprite found shown with
    // its picture in its atlas now, while that check's findings hold none of the walk's and no
    // flip-book without a name prefix steps it (a flip-book's test reads the sprite's atlas).
    bool WalkAgrees(zunda::UIWidget* w, const Standing& st)
    {
        auto* sprite = AsKind<zunda::UISprite>(w, kSprite);
        if (sprite == nullptr)
            return true;
        if (st.walkFindings || std::binary_search(st.stepped.begin(), st.stepped.end(), w))
            return false;
        Transform* at = nullptr;
        return SpriteFault(sprite, at) == nullptr;
    }

    // Whether a widget the check before did not draw (it read it drawing nothing, or did not read
    // it at all: a widget shown, or put in its panel's list, only since) is drawn now, if at all,
    // wholly behind the cover as BehindCover asks of a drawn one, read as that check would read
    // it (CollectPanel). One that draws nothing now (switched off, on an inactive object, in no
    // shown panel's list, faded out, without vertices) is read by no rule but the sprite walk's,
    // which WalkAgrees tested. One drawn now joins a draw call of its panel that the check before
    // drew before the cover's, its vertices inside that call's bounds (so every call keeps its
    // place in the drawing order, and each widget its place among the others), its quads clipped
    // and whole inside the cover's rectangle; it is no backdrop (the rules over popups read those
    // wherever they lie), and a hiding picture's panel draws nothing in front of the cover. The
    // check before drew nothing of it, nor counted its vertices in a call. A drawn one is counted
    // among what the check saw (Lists::added), and a sprite so taken may have been given its
    // panel since (Lists::unread: the walk's reading of it tested above).
    template <typename Moved>
    bool Unread(zunda::UIWidget* w, const KeptWidget* k, const Drawn& cover, size_t c, KestoEngine::Camera* coverCamera,
                const Standing::Call& coverCall, const Standing& st, const Moved& wasMoved)
    {
        if (!brask::IsAlive(w))
            return false;
        // Every widget a check draws it keeps a reading of, so one it did not read it did not draw.
        for (const Drawn& d : m_Drawn)
            if (d.widget == w)
                return false;
        const bool counted = k != nullptr && k->material != nullptr;
        m_Lists.unread.push_back(w);
        zunda::UIPanel* panel = w->mPanel.Get();
        if (!Shows(w) || !brask::IsAlive(panel))
            return !counted;
        zunda::UIPanel::PanelList* panels = zunda::UIPanel::get_list();
        int32_t index = -1;
        for (int32_t p = 0; panels != nullptr && p < panels->get_Count() && index < 0; ++p)
            if (panels->get_Item(p).Get() == panel)
                index = p;
        if (index < 0 || !Shows(panel) || panel->get_alpha() < 0.001f)
            return !counted;
        KestoEngine::Camera* camera = CameraFor(brask::Ref<GameObject>(panel->get_gameObject())->get_layer());
        if (camera == nullptr)
            return !counted;
        zunda::BetterList<brask::Ref<zunda::UIWidget>>* widgets = panel->get_widgets();
        bool listed = false;
        for (int32_t i = 0; widgets != nullptr && i < widgets->size && !listed; ++i)
            listed = (*widgets)[i].Get() == w;
        if (!listed || !w->mVisibleByPanel || w->mGeom == nullptr)
            return !counted;
        const float alpha = w->get_finalAlpha();
        if (alpha <= 0.001f || !w->mGeom->get_hasTransformed())
            return !counted;
        KestoEngine::Material* material = w->get_material();
        zunda::BetterList<Vector3>* verts = w->mGeom->mRtpVerts.Get();
        if (!brask::IsAlive(material) || verts == nullptr || verts->buffer.Get() == nullptr ||
            verts->size > verts->Capacity())
            return !counted;
        // Its vertices count in a draw call now.
        Transform* panelAt = panel->get_cachedTransform();
        const Standing::Call* call = CallOf(st, panel, material);
        // (The calls' keys leave out their widgets' places: a call of another panel before the
        // cover's is less.)
        if (counted || panel == cover.panel || camera != coverCamera || call == nullptr ||
            !(call->key < coverCall.key) || wasMoved(NativeTransform(panelAt)))
            return false;
        const CameraView& view = ViewOf(camera);
        const ToScreen toScreen(view, panelAt->get_localToWorldMatrix());
        const bool clipped = panel->get_clipping() != zunda::UIPanel::Clipping::None;
        const Box clip{panel->mMin.x, panel->mMin.y, panel->mMax.x, panel->mMax.y};
        const Vector3* vertex = verts->buffer.Get()->Data();
        Box bounds, unclipped;
        bool drawn = false;
        for (int32_t q = 0; q + 3 < verts->size; q += 4)
        {
            Box local{1e30f, 1e30f, -1e30f, -1e30f};
            for (int32_t v = 0; v < 4; ++v)
            {
                const Vector3 at = vertex[q + v];
                if (at.x < call->lowest.x || at.y < call->lowest.y || at.z < call->lowest.z || at.x > call->highest.x ||
                    at.y > call->highest.y || at.z > call->highest.z)
                    return false;
                local = {std::min(local.x0, at.x), std::min(local.y0, at.y), std::max(local.x1, at.x),
                         std::max(local.y1, at.y)};
            }
            const float z = vertex[q].z;
            const Box whole = ScreenBox(toScreen, local, z);
            unclipped.Add(whole);
            if (clipped)
                local = Intersect(local, clip);
            if (local.Empty())
                continue;
            drawn = true;
            bounds.Add(clipped ? ScreenBox(toScreen, local, z) : whole);
        }
        if ((!unclipped.Empty() && !cover.bounds.Contains(unclipped, 0.0f)) ||
            (!bounds.Empty() && !cover.bounds.Contains(bounds, 0.0f)))
            return false;
        if (!drawn)
            return true;
        const bool label = AsKind<zunda::UILabel>(w, kLabel) != nullptr;
        if (!label && alpha >= kBackdropAlpha &&
            Intersect(bounds, cover.screen).Area() >= cover.screen.Area() * kBackdropShare)
            return false;
        if (!label && alpha >= kOpaqueAlpha)
            for (size_t j = c + 1; j < m_Drawn.size(); ++j)
                if (m_Drawn[j].panel == panel)
                    return false;
        if (m_Root == nullptr || IsUnder(w->get_cachedTransform(), m_RootTransform))
        {
            ++m_Lists.added.widgets;
            m_Lists.added.texts += label ? 1 : 0;
        }
        return true;
    }

    // The colliders moved or resized since the check before, behind the cover's touch (see
    // BehindCover).
    bool CollidersBehind(const Standing& st, const Drawn& cover, const CameraView& view)
    {
        if (st.shapes.empty() || !m_Lists.found.valid || m_Lists.found.natives.size() != st.shapes.size())
            return false;
        const auto screenBox = [&view](const AABB& b) {
            const Vector3f lo3 = b.GetMin(), hi3 = b.GetMax();
            const Vector3 lo = view.OnScreen(Vector3(lo3.x, lo3.y, lo3.z));
            const Vector3 hi = view.OnScreen(Vector3(hi3.x, hi3.y, hi3.z));
            return Box{std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::max(lo.x, hi.x), std::max(lo.y, hi.y)};
        };
        // A box's least and greatest distance along the camera's view.
        const auto along = [&view](const AABB& b, float& least, float& most) {
            const Vector3f c = b.GetCenter(), e = b.GetExtent();
            const Vector3 f = view.forward;
            const float mid = (c.x - view.eye.x) * f.x + (c.y - view.eye.y) * f.y + (c.z - view.eye.z) * f.z;
            const float reach = std::fabs(e.x * f.x) + std::fabs(e.y * f.y) + std::fabs(e.z * f.z);
            least = mid - reach;
            most = mid + reach;
        };
        const auto same = [](const AABB& a, const AABB& b) {
            return a.GetCenter() == b.GetCenter() && a.GetExtent() == b.GetExtent();
        };
        std::vector<std::pair<size_t, AABB>>& shifted = m_Lists.shifted;
        shifted.clear();
        // The physics shapes changed since the check before (its own bounds stand for the rest),
        // while the physics' journal lists every change since.
        std::vector<const NxShape*>& changedShapes = m_Lists.shapesCarried;
        const bool listed = m_Lists.shapesWhole && st.kits.size() == st.shapes.size();
        if (listed)
        {
            std::sort(changedShapes.begin(), changedShapes.end());
            changedShapes.erase(std::unique(changedShapes.begin(), changedShapes.end()), changedShapes.end());
        }
        for (size_t n = 0; n < st.shapes.size(); ++n)
        {
            if (st.shapes[n].first != m_Lists.found.natives[n])
                return false;
            if (listed && st.kits[n] != nullptr &&
                !std::binary_search(changedShapes.begin(), changedShapes.end(), st.kits[n]))
                continue;
            const AABB now = st.shapes[n].first->GetBounds();
            if (!same(now, st.shapes[n].second))
                shifted.emplace_back(n, now);
        }
        for (const auto& [n, now] : shifted)
        {
            const AABB& then = st.shapes[n].second;
            ::GameObject* object = st.shapes[n].first->GetGameObjectPtr();
            if (object == nullptr || CameraFor(static_cast<int32_t>(object->GetLayer())) != view.camera)
                return false;
            // Inside the screen (which the cover holds) then and now, and on the same side of the
            // sizes the buttons' search takes: the same buttons are counted.
            const Box after = screenBox(now), before = screenBox(then);
            const Box& screen = cover.screen;
            const auto button = [&screen](const Box& b) {
                return b.Area() < screen.Area() * 0.5f && b.Width() >= 1.0f && b.Height() >= 1.0f;
            };
            if (!screen.Contains(after, 0.0f) || !screen.Contains(before, 0.0f) || button(after) != button(before))
                return false;
            float least = 0, most = 0, thenLeast = 0;
            along(now, least, most);
            along(then, thenLeast, most);
            least = std::min(least, thenLeast);
            const float mx = (after.x0 + after.x1) * 0.5f, my = (after.y0 + after.y1) * 0.5f;
            bool guarded = false;
            for (size_t g = 0; g < st.shapes.size() && !guarded; ++g)
            {
                const AABB& touch = st.shapes[g].second;
                float touchLeast = 0, touchMost = 0;
                along(touch, touchLeast, touchMost);
                ::GameObject* guard = st.shapes[g].first->GetGameObjectPtr();
                guarded = touchMost < least && guard != nullptr &&
                          CameraFor(static_cast<int32_t>(guard->GetLayer())) == view.camera &&
                          screenBox(touch).Contains(cover.screen, 0.0f) &&
                          std::none_of(shifted.begin(), shifted.end(), [g](const auto& s) { return s.first == g; }) &&
                          TouchReachesNative(st.shapes[g].first, Vector3(mx, my, 0), m_Lists.rayHits);
            }
            if (!guarded)
                return false;
        }
        return true;
    }

    // Whether a field read by the check before is one of the sprite walk's over a sprite that check
    // did not draw and that BehindCover took as drawn behind the cover (Checker::Unread): its
    // panel (a sprite shown only since may have been given one) or its atlas's search for its
    // picture, read by no rule but the walk's test of that sprite (WalkAgrees asked it anew).
    bool UnreadSprites(const Standing::Field& f) const
    {
        for (zunda::UIWidget* w : m_Lists.unread)
            if ((f.kind == Standing::kPointer && f.at == &w->mPanel) || (f.kind == Standing::kSpriteFound && f.at == w))
                return true;
        return false;
    }

    // A plain field's value as the rules read it.
    uint64_t ReadField(Standing::Kind kind, const void* at)
    {
        switch (kind)
        {
            case Standing::kPointer:
            {
                uintptr_t value = 0;
                std::memcpy(&value, at, sizeof value);
                return value;
            }
            case Standing::kByte: return *static_cast<const uint8_t*>(at);
            case Standing::kFloat: return std::bit_cast<uint32_t>(*static_cast<const float*>(at));
            case Standing::kLayer:
                return static_cast<uint32_t>(const_cast<GameObject*>(static_cast<const GameObject*>(at))->get_layer());
            case Standing::kNativeLayer: return static_cast<const ::GameObject*>(at)->GetLayer();
            case Standing::kMainTexture:
                return reinterpret_cast<uintptr_t>(
                    MainTextureOf(const_cast<KestoEngine::Material*>(static_cast<const KestoEngine::Material*>(at))));
            case Standing::kPictures:
            {
                auto* list = const_cast<zunda::UIAtlas*>(static_cast<const zunda::UIAtlas*>(at))->get_spriteList();
                return list != nullptr ? static_cast<uint64_t>(list->get_Count()) + 1 : 0;
            }
            case Standing::kSpriteFound:
                return Finds(const_cast<zunda::UISprite*>(static_cast<const zunda::UISprite*>(at))) ? 1 : 0;
        }
        return 0;
    }

    // A material's main texture, as get_mainTexture gives it, the property's id asked once a check
    // (get_mainTexture asks the shaders' table for the id of the property's name each time).
    KestoEngine::Texture* MainTextureOf(KestoEngine::Material* material)
    {
        if (!m_MainTexAsked)
        {
            m_MainTexAsked = true;
            m_MainTex = KestoEngine::Shader::PropertyToID(brask::String::New("_MainTex"));
        }
        return material->GetTexture(m_MainTex);
    }

    // Whether the sprite's atlas finds the picture it names (CheckSprite's search).
    static bool Finds(zunda::UISprite* sprite)
    {
        zunda::UIAtlas* atlas = sprite->get_atlas();
        brask::String* name = sprite->get_spriteName();
        return brask::IsAlive(atlas) && name != nullptr && atlas->GetSprite(name) != nullptr;
    }

    // What the check reads of the cameras and the panels besides the widgets: each UI camera and
    // each panel as a touch ray reads it (TouchGround); each panel's alpha, clipping, clip
    // rectangle and layer; each listed camera's view of the screen (CameraView), mask and target.
    void Ground(std::vector<uint32_t>& out, const std::vector<KestoEngine::Camera*>& cameras)
    {
        TouchGround(out);
        const auto word = [&out](uint64_t v) {
            out.push_back(static_cast<uint32_t>(v));
            out.push_back(static_cast<uint32_t>(v >> 32));
        };
        const auto bits = [&out](float f) { out.push_back(std::bit_cast<uint32_t>(f)); };
        const auto vector = [&bits](const Vector3& v) {
            bits(v.x);
            bits(v.y);
            bits(v.z);
        };
        zunda::UIPanel::PanelList* panels = zunda::UIPanel::get_list();
        for (int32_t i = 0; panels != nullptr && i < panels->get_Count(); ++i)
        {
            zunda::UIPanel* panel = panels->get_Item(i).Get();
            word(reinterpret_cast<uintptr_t>(panel));
            if (!brask::IsAlive(panel))
                continue;
            bits(panel->mAlpha);
            out.push_back(static_cast<uint32_t>(panel->get_clipping()));
            for (const float f : {panel->mMin.x, panel->mMin.y, panel->mMax.x, panel->mMax.y})
                bits(f);
            out.push_back(static_cast<uint32_t>(brask::Ref<GameObject>(panel->get_gameObject())->get_layer()));
        }
        for (KestoEngine::Camera* camera : cameras)
        {
            word(reinterpret_cast<uintptr_t>(camera));
            const bool alive = brask::IsAlive(camera);
            out.push_back(alive ? 1u : 0u);
            if (!alive)
                continue;
            out.push_back(static_cast<uint32_t>(camera->get_cullingMask()));
            word(reinterpret_cast<uintptr_t>(camera->get_targetTexture()));
            // As this check maps onto the screen with it (nothing changes while a check runs).
            const CameraView& view = ViewOf(camera);
            out.push_back(view.orthographic ? 1u : 0u);
            for (const Vector3& v : {view.origin, view.x, view.y, view.z, view.forward, view.eye})
                vector(v);
            bits(view.depth);
            out.push_back(static_cast<uint32_t>(view.id));
            for (const float f : {view.screen.x0, view.screen.y0, view.screen.x1, view.screen.y1})
                bits(f);
        }
    }

    // Whether nothing the check before read changed since it began, or only behind the screen
    // cover (BehindCover): every count stands, no transform moved (the engine's journal, whose
    // list is handed to the next full check), every plain field its rules read holds the value
    // read, the draw calls' materials and the cameras and panels are as read, and the text tables
    // answer each text looked up as they did. Then that check's findings are this one's: every
    // rule reads only what these cover.
    bool Stands(Standing& st)
    {
        if (!st.valid || st.root != m_Root || GetPixelChangeCount() != st.pixels ||
            reinterpret_cast<uintptr_t>(GetDynamicsScene()) != st.scene ||
            ::Transform::GetHierarchyChangeCount() != st.hierarchy ||
            ::GameObject::GetActivityChangeCount() != st.activity ||
            ::GameObject::GetComponentListChangeCount() != st.components ||
            ::GameObject::GetNameChangeCount() != st.names || GetHideFlagsChangeCount() != st.hideFlags ||
            ::Behaviour::GetEnabledChangeCount() != st.switches)
            return false;
        // The physics shapes changed since the check before (CollidersBehind reads those alone).
        const bool shapesListed = NxScene::takeShapeJournal(m_Lists.shapesNow);
        m_Lists.shapesWhole = m_Lists.shapesWhole && shapesListed;
        m_Lists.shapesCarried.insert(m_Lists.shapesCarried.end(), m_Lists.shapesNow.begin(), m_Lists.shapesNow.end());
        // What the comparisons below read, asked for at once: the frame since left it out of the
        // caches, and these reads do not wait on one another (the colliders only while the
        // shapes' journal does not tell which of them changed).
        for (const Standing::Field& f : st.fields)
            __builtin_prefetch(f.at);
        if (!m_Lists.shapesWhole)
            for (const auto& [collider, bounds] : st.shapes)
                __builtin_prefetch(collider);
        for (const Standing::Call& c : st.calls)
        {
            __builtin_prefetch(c.panel);
            __builtin_prefetch(c.material);
        }
        for (const Standing::Lookup& l : st.lookups)
            __builtin_prefetch(l.same);
        for (KestoEngine::Camera* camera : st.cameras)
            __builtin_prefetch(camera);
        // The transforms moved since the check before (the next full check takes them with its
        // own journal): only behind the screen cover (BehindCover).
        std::vector<::Transform*>& carried = m_Lists.carried;
        std::vector<::Transform*>& fresh = m_Lists.movedNow;
        const bool whole = ::Transform::TakeChangeJournal(fresh);
        if (!whole || !fresh.empty() || m_Lists.carriedPending)
        {
            carried.insert(carried.end(), fresh.begin(), fresh.end());
            m_Lists.carriedWhole = m_Lists.carriedWhole && whole;
            m_Lists.carriedPending = true;
            if (!m_Lists.carriedWhole)
                return false;
            std::sort(carried.begin(), carried.end());
            carried.erase(std::unique(carried.begin(), carried.end()), carried.end());
        }
        // The cameras' views are read anew (the full check before left its own).
        m_Views.clear();
        std::vector<zunda::UIWidget*>& behind = m_Lists.behind;
        behind.clear();
        m_Lists.unread.clear();
        m_Lists.added = Seen{};
        // The widgets revised since: a few sprites recoloured only, none of them a widget whose
        // colour a rule reads as a value, and each on the same side of every alpha a rule tests
        // (the next full check reads them anew).
        if (zunda::UIWidget::Revisions() != st.revisions)
        {
            std::vector<zunda::UIWidget*>& revised = m_Lists.carriedRevised;
            std::vector<zunda::UIWidget*>& fresh = m_Lists.revisedNow;
            const bool listed = zunda::UIWidget::TakeRevisionJournal(fresh);
            revised.insert(revised.end(), fresh.begin(), fresh.end());
            m_Lists.carriedRevisedWhole = m_Lists.carriedRevisedWhole && listed;
            m_Lists.carriedRevisedPending = true;
            std::sort(revised.begin(), revised.end());
            revised.erase(std::unique(revised.begin(), revised.end()), revised.end());
            if (!m_Lists.carriedRevisedWhole || revised.size() > kStandingRecoloured)
                return false;
            for (zunda::UIWidget* w : revised)
            {
                // One whose transform moved as well is read by BehindCover (its vertices moved
                // with it), without a digest first.
                const KeptWidget* k = m_Lists.kept.Find(w);
                if ((k != nullptr && std::binary_search(carried.begin(), carried.end(), k->native)) ||
                    !RecolouredOnly(w, k, st))
                    behind.push_back(w);
            }
        }
        // The ground begins with the queries' count, which BehindCover lets move (read first: the
        // cameras' views it reads are then those BehindCover maps with).
        Ground(st.groundNow, st.cameras);
        constexpr size_t kQueryWords = 2;
        const size_t from = NxScene::getQueryRevision() != st.queries ? kQueryWords : 0;
        if (st.groundNow.size() != st.ground.size() || st.ground.size() < from ||
            !std::equal(st.groundNow.begin() + from, st.groundNow.end(), st.ground.begin() + from))
            return false;
        if ((!behind.empty() || !carried.empty() || NxScene::getQueryRevision() != st.queries) &&
            !BehindCover(st, behind, carried, NxScene::getQueryRevision() != st.queries))
            return false;
        for (const Standing::Field& f : st.fields)
            if (ReadField(f.kind, f.at) != f.value && !UnreadSprites(f))
                return false;
        for (const Standing::Call& c : st.calls)
        {
            if (!brask::IsAlive(c.material) || !brask::IsAlive(c.panel))
                return false;
            KestoEngine::Material* drawnWith = DrawnMaterial(c.panel, c.material);
            if (drawnWith != c.drawnWith)
                return false;
            KestoEngine::Shader* shader = drawnWith->get_shader();
            if ((brask::IsAlive(shader) ? shader->GetInstanceID() : 0) != c.shader)
                return false;
        }
        for (const Standing::Lookup& l : st.lookups)
            if (IsKnownKey(std::string_view(st.texts.data() + l.at, l.size), l.same) != l.known)
                return false;
        return true;
    }

public:
private:
    bool Under(const Drawn& d, Transform* t) const
    {
        const auto first = m_Lines.begin() + d.line.begin;
        return std::find(first, first + d.line.count, t) != first + d.line.count;
    }

    // The quads of a widget drawn, in the shared list.
    struct Quads
    {
        const Box* first;
        const Box* last;
        const Box* begin() const { return first; }
        const Box* end() const { return last; }
        const Box& front() const { return *first; }
    };
    Quads QuadsOf(const Drawn& d) const
    {
        const Box* first = m_Quads.data() + d.quads.begin;
        return {first, first + d.quads.count};
    }

    bool Checked(const Drawn& d) const { return m_Root == nullptr || Under(d, m_RootTransform); }

    // The toolkit's classes the check tells apart, as bits of a class's kinds.
    enum Kind : uint8_t
    {
        kLabel = 1,
        kSprite = 2,
        kTexture = 4,
        kMessage = 8,
        kListener = 16,
        kCheckbox = 32,
        kFlipbook = 64,
        kPauseFlipbook = 128,
    };
    // Which of `asked` kinds the object's class is (its own or a base class): each kind asked once
    // a check for each class.
    uint8_t KindsOf(brask::Object* o, uint8_t asked)
    {
        if (o == nullptr)
            return 0;
        BraskClass* klass = o->GetClass();
        ClassKinds* entry = nullptr;
        for (ClassKinds& known : m_Lists.kinds)
            if (known.klass == klass)
            {
                entry = &known;
                break;
            }
        if (entry == nullptr)
            entry = &m_Lists.kinds.emplace_back(ClassKinds{klass, 0, 0});
        const auto ask = [entry, klass, asked](BraskClass* base, uint8_t kind) {
            if ((asked & kind) != 0 && (entry->asked & kind) == 0)
            {
                entry->asked |= kind;
                if (brask_class_is_subclass_of(klass, base, true))
                    entry->kinds |= kind;
            }
        };
        ask(brask::ClassOf<zunda::UILabel>(), kLabel);
        ask(brask::ClassOf<zunda::UISprite>(), kSprite);
        ask(brask::ClassOf<zunda::UITexture>(), kTexture);
        ask(brask::ClassOf<zunda::UIButtonMessage>(), kMessage);
        ask(brask::ClassOf<zunda::UIEventListener>(), kListener);
        ask(brask::ClassOf<zunda::UICheckbox>(), kCheckbox);
        ask(brask::ClassOf<zunda::UISpriteAnimation>(), kFlipbook);
        ask(brask::ClassOf<zunda::UIPauseSpriteAnimation>(), kPauseFlipbook);
        return entry->kinds & asked;
    }
    struct ClassKinds
    {
        BraskClass* klass;
        uint8_t asked, kinds;
    };
    // The object as a T when its class is of `kind`, else null.
    template <class T> T* AsKind(brask::Object* o, Kind kind)
    {
        return KindsOf(o, kind) != 0 ? static_cast<T*>(o) : nullptr;
    }

    // ScreenCameraFor, asked once per layer, over one list of the cameras for the whole check.
    KestoEngine::Camera* CameraFor(int32_t layer)
    {
        for (const auto& [known, camera] : m_Cameras)
            if (known == layer)
                return camera;
        if (!m_CamerasListed)
        {
            m_CamerasListed = true;
            if (!EnabledCameras(m_AllCameras, m_Lists.scratch))
            {
                // Without a render manager: a search over the scene.
                brask::Ref<brask::Array<brask::Ref<KestoEngine::Camera>>> found =
                    zunda::ZundaTools::FindActive<KestoEngine::Camera>();
                for (uintptr_t i = 0; found != nullptr && i < found->Length(); ++i)
                    m_AllCameras.push_back((*found)[i].Get());
            }
        }
        KestoEngine::Camera* camera = ScreenCameraFor(m_AllCameras, layer);
        m_Cameras.emplace_back(layer, camera);
        return camera;
    }

    const CameraView& ViewOf(KestoEngine::Camera* camera)
    {
        for (const CameraView& view : m_Views)
            if (view.camera == camera)
                return view;
        m_Views.emplace_back(camera);
        return m_Views.back();
    }

    // A finding, made only when a rule fails: out of line, like the texts it is made of.
    [[gnu::cold, gnu::noinline]] void Add(Transform* at, const char* rule, const std::string& detail)
    {
        Add(at, PathOf(at), rule, detail);
    }
    [[gnu::cold, gnu::noinline]] void Add(Transform* at, std::string_view path, const char* rule,
                                          std::string_view detail)
    {
        // Kept for the next check, as made (a finding already reported still counts as made).
        if (m_Recording)
        {
            KeptRules& keeping = m_Lists.rulesKeeping;
            const auto pathAt = static_cast<uint32_t>(keeping.details.size());
            keeping.details += path;
            keeping.records.push_back({at, rule, pathAt, static_cast<uint32_t>(path.size()),
                                       static_cast<uint32_t>(keeping.details.size()),
                                       static_cast<uint32_t>(detail.size())});
            keeping.details += detail;
        }
        std::string key;
        key.reserve(path.size() + detail.size() + 32);
        key.append(path).append("\n").append(rule).append("\n").append(detail);
        if (m_Reported.insert(std::move(key)).second)
            m_Findings.push_back({m_Screen, std::string(path), rule, std::string(detail)});
    }

    // The rules that test each drawn widget by itself, or with what lies near it on the screen: a
    // check takes their findings about a widget from the check before while nothing that changed
    // lies where they looked (PlanRules). The others (the buttons and their captions and plates,
    // the backdrops over other panels, the sprites, the radio groups) run over the whole screen
    // every check.
    enum Rule : uint8_t
    {
        kTextRule,        // CheckText: what of it is placed on the screen (its words are tested anew)
        kOverlapRule,     // CheckOverlaps, the text with each text drawn after it
        kBlankRule,       // CheckBlankPictures
        kPlaceholderRule, // CheckPlaceholders
        kDarkRule,        // CheckDarkPictures
        kSpillRule,       // CheckSpills
        kHiddenRule,      // CheckHiddenPictures
        kRules
    };

    // Where a widget stands: its bounds and its quads before clipping.
    static Box Extent(const Drawn& d) { return Around(d.bounds, d.unclipped); }
    // The box around both boxes, whatever their sizes.
    static Box Around(const Box& a, const Box& b)
    {
        return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
    }
    // Whether the two boxes have a point in common, their edges included.
    static bool Meet(const Box& a, const Box& b)
    {
        return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
    }

    // Where the per-widget rules look for the widget at `k`: the widget itself and, for a text, its
    // pivot, the box it sits on (HolderOf) and the captions' reach around it (CheckCaptioned: two
    // lines across and one and a half up or down, six lines along its line). Another widget enters
    // a rule's test of this one only where it stands within this area (its bounds, or its quads
    // before clipping, meet it; one over the whole screen meets every area on it).
    Box ReachOf(size_t k)
    {
        const Drawn& d = m_Drawn[k];
        Box reach = Extent(d);
        if (d.label == nullptr || d.quads.count == 0)
            return reach;
        const float line = std::fabs(QuadsOf(d).front().Height());
        reach = Around(reach, {d.bounds.x0 - 6 * line, d.bounds.y0 - 1.5f * line, d.bounds.x1 + 6 * line,
                               d.bounds.y1 + 1.5f * line});
        reach = Around(reach, {d.ax, d.ay, d.ax, d.ay});
        if (const Drawn* holder = HolderOf(k))
            reach = Around(reach, holder->unclipped);
        return reach;
    }

    // Which drawn widgets the per-widget rules test this check. All of them in a whole check, or
    // when the check before did not finish, checked under another root, or saw another hierarchy
    // (a transform's children, an object's activity or components changed since), other widgets
    // drawn or in another order, other buttons' objects or other backdrops, or when a widget taken
    // as it was read changed its sort key, or when a quarter of them or more changed. Else the
    // widgets read anew (they changed) and those whose rules looked where one of those stands or
    // stood; the findings of the rest are the check before's.
    void PlanRules()
    {
        KeptRules& kept = m_Lists.rules;
        KeptRules& keeping = m_Lists.rulesKeeping;
        const size_t n = m_Drawn.size();
        keeping.Clear(n, kRules);
        keeping.root = m_Root;
        keeping.hierarchy = ::Transform::GetHierarchyChangeCount();
        keeping.activity = ::GameObject::GetActivityChangeCount();
        keeping.components = ::GameObject::GetComponentListChangeCount();
        keeping.names = ::GameObject::GetNameChangeCount();
        for (size_t k = 0; k < n; ++k)
        {
            keeping.widgets.push_back(m_Drawn[k].widget);
            keeping.keys.push_back(m_Keys[k].first);
            keeping.extent[k] = Extent(m_Drawn[k]);
        }
        keeping.buttonObjects = m_ButtonObjects;
        keeping.backdrops = m_Backdrops;
        std::vector<char>& affected = m_Lists.affected;
        affected.assign(n, 1);
        if (!m_Whole && m_RulesValid && kept.root == m_Root && kept.hierarchy == keeping.hierarchy &&
            kept.activity == keeping.activity && kept.components == keeping.components && kept.names == keeping.names &&
            kept.widgets == keeping.widgets && kept.buttonObjects == keeping.buttonObjects &&
            kept.backdrops == keeping.backdrops)
        {
            // Where the changed widgets stand now and stood before.
            std::vector<Box>& changed = m_Lists.changed;
            changed.clear();
            bool same = true;
            for (size_t k = 0; k < n && same; ++k)
                if (!m_Drawn[k].retaken)
                {
                    changed.push_back(kept.extent[k]);
                    changed.push_back(keeping.extent[k]);
                }
                else
                    same = kept.keys[k] == keeping.keys[k];
            if (same && changed.size() * 2 < n)
                for (size_t k = 0; k < n; ++k)
                {
                    if (!m_Drawn[k].retaken)
                        continue;
                    const Box& reach = kept.reach[k];
                    if (std::none_of(changed.begin(), changed.end(), [&reach](const Box& b) { return Meet(b, reach); }))
                    {
                        affected[k] = 0;
                        keeping.reach[k] = reach;
                        keeping.inSight[k] = kept.inSight[k];
                    }
                }
        }
        for (size_t k = 0; k < n; ++k)
            if (affected[k] != 0)
                keeping.reach[k] = ReachOf(k);
    }

    // Whether the check before's findings of `rule` about the widget at `place` stand: then they
    // are made again (and kept for the next check) and true is returned; else the findings the
    // rule makes until Recorded are kept.
    bool Replay(Rule rule, size_t place)
    {
        KeptRules& keeping = m_Lists.rulesKeeping;
        m_Recording = true;
        m_RecordedFrom = static_cast<uint32_t>(keeping.records.size());
        if (m_Lists.affected[place] != 0)
            return false;
        const KeptRules& kept = m_Lists.rules;
        const Span span = kept.spans[place * kRules + rule];
        for (uint32_t r = span.begin; r < span.begin + span.count; ++r)
        {
            const KeptRules::Record& record = kept.records[r];
            const std::string_view details = kept.details;
            Add(record.at, details.substr(record.pathAt, record.pathSize), record.rule,
                details.substr(record.detailAt, record.detailSize));
        }
        Recorded(rule, place);
        return true;
    }
    void Recorded(Rule rule, size_t place)
    {
        KeptRules& keeping = m_Lists.rulesKeeping;
        keeping.spans[place * kRules + rule] = {m_RecordedFrom,
                                                static_cast<uint32_t>(keeping.records.size()) - m_RecordedFrom};
        m_Recording = false;
    }

    // Every visible widget of every active panel, with its quads on the screen.
    void Collect()
    {
        // The toolkit's own list of enabled panels, in the order a scene search gives.
        zunda::UIPanel::PanelList* panels = zunda::UIPanel::get_list();
        m_Lists.keeping.Clear();
        // Read before any picture's pixels are: a change while this check reads them shows in the
        // next check's count.
        m_Lists.keeping.pixelChanges = GetPixelChangeCount();
        m_PixelsUnchanged = m_Lists.kept.pixelChanges == m_Lists.keeping.pixelChanges;
        // The transforms that changed since the check before began, from the engine's journal:
        // a kept widget's transform is looked up there instead of read, while the journal holds
        // every change since.
        m_Lists.journalWhole = ::Transform::TakeChangeJournal(m_Lists.moved);
        if (m_Lists.carriedPending)
        {
            m_Lists.moved.insert(m_Lists.moved.end(), m_Lists.carried.begin(), m_Lists.carried.end());
            m_Lists.journalWhole = m_Lists.journalWhole && m_Lists.carriedWhole;
            m_Lists.carried.clear();
            m_Lists.carriedWhole = true;
            m_Lists.carriedPending = false;
        }
        std::sort(m_Lists.moved.begin(), m_Lists.moved.end());
        // The same of the widgets' revisions, from the toolkit's journal.
        m_Lists.revisedWhole = zunda::UIWidget::TakeRevisionJournal(m_Lists.revised);
        if (m_Lists.carriedRevisedPending)
        {
            m_Lists.revised.insert(m_Lists.revised.end(), m_Lists.carriedRevised.begin(), m_Lists.carriedRevised.end());
            m_Lists.revisedWhole = m_Lists.revisedWhole && m_Lists.carriedRevisedWhole;
            m_Lists.carriedRevised.clear();
            m_Lists.carriedRevisedWhole = true;
            m_Lists.carriedRevisedPending = false;
        }
        std::sort(m_Lists.revised.begin(), m_Lists.revised.end());
        m_Drawn.reserve(256);
        m_Quads.reserve(2048);
        m_Lines.reserve(4096);
        for (int32_t p = 0; p < panels->get_Count(); ++p)
        {
            zunda::UIPanel* panel = panels->get_Item(p).Get();
            if (!Shows(panel) || panel->get_alpha() < 0.001f)
                continue;
            KestoEngine::Camera* camera = CameraFor(brask::Ref<GameObject>(panel->get_gameObject())->get_layer());
            if (camera == nullptr)
                continue;
            CollectPanel(panel, ViewOf(camera), static_cast<int>(p));
        }
        // What this check read is the next one's to take, with this check's lists.
        std::swap(m_Lists.kept, m_Lists.keeping);
        m_Lists.keeping.Clear();
        m_Lists.kept.Index();
        // The texts' list grows no more: each text's view into it.
        for (Drawn& d : m_Drawn)
            d.text = std::string_view(m_Texts.data() + d.textAt, d.textSize);
    }

    // How the panel maps onto the screen this check (see PanelReading).
    static PanelReading ReadingOf(zunda::UIPanel* panel, const CameraView& view,
                                  const KestoEngine::Matrix4x4& panelToWorld, bool clipped, const Box& clip)
    {
        PanelReading r;
        r.panel = panel;
        r.camera = view.camera;
        float* v = r.values;
        for (const Vector3& axis : {view.origin, view.x, view.y, view.z})
        {
            *v++ = axis.x;
            *v++ = axis.y;
            *v++ = axis.z;
        }
        for (const float f : {view.screen.x0, view.screen.y0, view.screen.x1, view.screen.y1, clip.x0, clip.y0, clip.x1,
                              clip.y1, clipped ? 1.0f : 0.0f, panel->get_alpha()})
            *v++ = f;
        for (int k = 0; k < 16; ++k)
            *v++ = panelToWorld[k];
        return r;
    }

    void CollectPanel(zunda::UIPanel* panel, const CameraView& view, int panelIndex)
    {
        Transform* const panelAt = panel->get_cachedTransform();
        const KestoEngine::Matrix4x4 panelToWorld = panelAt->get_localToWorldMatrix();
        const ToScreen toScreen(view, panelToWorld);
        const Box screen = view.screen;
        const bool clipped = panel->get_clipping() != zunda::UIPanel::Clipping::None;
        const Box clip{panel->mMin.x, panel->mMin.y, panel->mMax.x, panel->mMax.y};
        const Vector3 forward = view.forward;
        const Vector3 eye = view.eye;
        const bool orthographic = view.orthographic;
        // The last check's reading of this panel, when it mapped as it does now: its widgets that
        // did not change since are taken from that check (a camera that is not orthographic maps
        // each point, and is read anew each time).
        const KeptCheck& kept = m_Lists.kept;
        KeptCheck& keeping = m_Lists.keeping;
        const PanelReading reading = ReadingOf(panel, view, panelToWorld, clipped, clip);
        uint32_t keptReading = UINT32_MAX;
        for (size_t r = 0; orthographic && r < kept.readings.size() && keptReading == UINT32_MAX; ++r)
            if (kept.readings[r] == reading)
                keptReading = static_cast<uint32_t>(r);
        const auto readingNow = static_cast<uint32_t>(keeping.readings.size());
        keeping.readings.push_back(reading);
        // The panel's draw calls, one per material (the kept list's first `used` entries).
        auto& batches = m_Lists.batches;
        size_t used = 0;
        const auto batchOf = [&batches, &used](KestoEngine::Material* material) -> Batch& {
            for (size_t b = 0; b < used; ++b)
                if (batches[b].first == material)
                    return batches[b].second;
            if (used == batches.size())
                batches.emplace_back();
            auto& entry = batches[used++];
            entry.first = material;
            entry.second.min = Vector3(1e30f, 1e30f, 1e30f);
            entry.second.max = Vector3(-1e30f, -1e30f, -1e30f);
            entry.second.members.clear();
            return entry.second;
        };
        zunda::BetterList<brask::Ref<zunda::UIWidget>>* widgets = panel->get_widgets();
        const int32_t count = widgets != nullptr ? widgets->size : 0;
        std::vector<Showing>& showing = m_Lists.showing;
        showing.assign(static_cast<size_t>(std::max(count, 0)), Showing{});
        // Each widget's revision and its transform's change stamp, then whether each widget not
        // taken from the last check shows (the widget, its engine behaviour, the behaviour's
        // object), each read in steps over all of the panel's widgets: the reads of one step do not
        // wait on one another, so their trips to memory overlap, where one widget after another
        // would wait on each in turn.
        // A widget that the toolkit's journal does not list has the revision it was kept at,
        // unread.
        const bool revisedWhole = m_Lists.revisedWhole && keptReading != UINT32_MAX;
        for (int32_t i = 0; i < count; ++i)
        {
            zunda::UIWidget* w = (*widgets)[i].Get();
            showing[i].widget = w;
            if (w != nullptr && !revisedWhole)
                showing[i].revision = w->mRevision;
        }
        // A widget kept at its revision is the same widget on the same transform (a widget's
        // revision is no other's): its engine transform is the one kept.
        const std::vector<zunda::UIWidget*>& revised = m_Lists.revised;
        for (Showing& at : showing)
        {
            const KeptWidget* k = at.widget != nullptr && keptReading != UINT32_MAX ? kept.Find(at.widget) : nullptr;
            if (at.widget != nullptr && revisedWhole)
                at.revision = k != nullptr && !std::binary_search(revised.begin(), revised.end(), at.widget)
                                  ? k->revision
                                  : at.widget->mRevision;
            if (k != nullptr && k->revision == at.revision && k->reading == keptReading)
            {
                at.native = k->native;
                at.kept = k;
            }
            else if (at.widget != nullptr && at.widget->mTrans.Get() != nullptr)
                at.native = NativeTransform(at.widget->mTrans.Get());
        }
        for (Showing& at : showing)
        {
            const KeptWidget* k = at.kept;
            at.kept = nullptr;
            if (k == nullptr ||
                (m_Lists.journalWhole ? std::binary_search(m_Lists.moved.begin(), m_Lists.moved.end(), at.native)
                                      : k->stamp != at.native->GetChangeStamp()))
                continue;
            // Its material still there, and its picture's texture still the one its cell was read
            // from (a material can be given another texture without its widgets knowing).
            if (k->material != nullptr && !brask::IsAlive(k->material))
                continue;
            if (k->drawn && !k->label && PictureTexture(*k) != k->texture)
                continue;
            // Nor its pixels written since (its cell shows what it showed): no texture's pixels
            // changed since the check before began, or its own stand at the revision read.
            if (k->texture != nullptr && !m_PixelsUnchanged && !PixelsStand(*k))
                continue;
            at.kept = k;
        }
        for (int32_t i = 0; i < count; ++i)
        {
            zunda::UIWidget* w = showing[i].widget;
            ::Object* native =
                w != nullptr && showing[i].kept == nullptr ? Scripting::GetCachedPtrFromScriptingWrapper(w) : nullptr;
            if (native != nullptr && ::Object::IsDerivedFromClassID(native->GetClassID(), ClassID(Behaviour)))
                showing[i].behaviour = static_cast<const ::Behaviour*>(native);
        }
        for (Showing& at : showing)
            if (at.behaviour != nullptr)
                at.go = at.behaviour->GetEnabled() ? at.behaviour->GetGameObjectPtr() : nullptr;
        for (Showing& at : showing)
            if (at.kept == nullptr)
                at.shows = at.behaviour != nullptr ? at.go != nullptr && at.go->IsActive() : Shows(at.widget);
        for (int32_t i = 0; i < count; ++i)
        {
            zunda::UIWidget* w = showing[i].widget;
            if (const KeptWidget* k = showing[i].kept)
            {
                Retake(*k, kept);
                if (k->material != nullptr)
                    AddToBatch(batchOf(k->material), k->lowest, k->highest, k->drawn ? m_Drawn.size() - 1 : SIZE_MAX);
                // Its pixels stand as they were read (see PixelsStand).
                m_PicturePixels = k->pixels;
                Keep(showing[i], readingNow, k->drawn ? &m_Drawn.back() : nullptr, k->material, k->texture, k->kinds,
                     k->lowest, k->highest);
                continue;
            }
            // A widget whose showing was read through the engine, and that draws nothing, is kept
            // as drawing nothing.
            const bool keepable = showing[i].behaviour != nullptr && showing[i].native != nullptr;
            const auto nothing = [&] {
                if (keepable)
                    Keep(showing[i], readingNow, nullptr, nullptr, nullptr, 0, Vector3(), Vector3());
            };
            // The widget's panel is this one itself (a live panel has one script object).
            if (!showing[i].shows || !w->mVisibleByPanel || w->mGeom == nullptr || w->mPanel.Get() != panel)
            {
                nothing();
                continue;
            }
            const float alpha = w->get_finalAlpha();
            if (alpha <= 0.001f || !w->mGeom->get_hasTransformed())
            {
                nothing();
                continue;
            }
            KestoEngine::Material* material = w->get_material();
            zunda::BetterList<Vector3>* verts = w->mGeom->mRtpVerts.Get();
            if (!brask::IsAlive(material) || verts == nullptr || verts->buffer.Get() == nullptr ||
                verts->size > verts->Capacity())
            {
                nothing();
                continue;
            }
            Drawn d;
            d.widget = w;
            d.line.begin = static_cast<uint32_t>(m_Lines.size());
            AddLine(w->get_cachedTransform());
            d.line.count = static_cast<uint32_t>(m_Lines.size()) - d.line.begin;
            d.panel = panel;
            d.panelAt = panelAt;
            d.color = w->get_color();
            d.label = AsKind<zunda::UILabel>(w, kLabel);
            d.screen = screen;
            d.alpha = alpha;
            d.depth = w->get_depth();
            d.textAt = static_cast<uint32_t>(m_Texts.size());
            if (d.label != nullptr)
            {
                d.textSize = static_cast<uint32_t>(AppendPlainText(d.label, m_Texts, &d.shown));
                const Vector3 anchor = view.OnScreen(w->get_cachedTransform()->get_position());
                d.ax = anchor.x;
                d.ay = anchor.y;
            }
            // The vertices as the geometry holds them (its size is within its buffer, above).
            const Vector3* vertex = verts->buffer.Get()->Data();
            d.quads.begin = static_cast<uint32_t>(m_Quads.size());
            // The widget's own bounds of its vertices, kept in locals and added to its draw call's
            // after the loop; the quads' boxes likewise.
            Vector3 lowest(1e30f, 1e30f, 1e30f), highest(-1e30f, -1e30f, -1e30f);
            Box unclipped = d.unclipped, bounds = d.bounds;
            for (int32_t q = 0; q + 3 < verts->size; q += 4)
            {
                Box local{1e30f, 1e30f, -1e30f, -1e30f};
                float zLow = 1e30f, zHigh = -1e30f;
                for (int32_t k = 0; k < 4; ++k)
                {
                    const Vector3 v = vertex[q + k];
                    local = {std::min(local.x0, v.x), std::min(local.y0, v.y), std::max(local.x1, v.x),
                             std::max(local.y1, v.y)};
                    zLow = std::min(zLow, v.z);
                    zHigh = std::max(zHigh, v.z);
                }
                lowest = Vector3(std::min(lowest.x, local.x0), std::min(lowest.y, local.y0), std::min(lowest.z, zLow));
                highest =
                    Vector3(std::max(highest.x, local.x1), std::max(highest.y, local.y1), std::max(highest.z, zHigh));
                const float z = vertex[q].z;
                const Box whole = ScreenBox(toScreen, local, z);
                unclipped.Add(whole);
                if (clipped)
                    local = Intersect(local, clip);
                if (local.Empty())
                    continue;
                // Unclipped, the quad is on the screen where it was mapped above.
                const Box onScreen = clipped ? ScreenBox(toScreen, local, z) : whole;
                m_Quads.push_back(onScreen);
                bounds.Add(onScreen);
            }
            d.unclipped = unclipped;
            d.bounds = bounds;
            d.quads.count = static_cast<uint32_t>(m_Quads.size()) - d.quads.begin;
            if (d.quads.count == 0)
            {
                // Its draw call's bounds still take its vertices (its mesh holds them).
                AddToBatch(batchOf(material), lowest, highest, SIZE_MAX);
                m_Lines.resize(d.line.begin);
                m_Texts.resize(d.textAt);
                if (keepable)
                    Keep(showing[i], readingNow, nullptr, material, nullptr, 0, lowest, highest);
                continue;
            }
            m_PictureTexture = nullptr;
            m_PicturePixels = nullptr;
            if (d.label == nullptr)
            {
                Picture(d, material);
                if (d.sliced)
                    Spill(d, toScreen);
            }
            AddToBatch(batchOf(material), lowest, highest, m_Drawn.size());
            m_Drawn.push_back(std::move(d));
            m_Keys.emplace_back(DrawKey{}, m_Drawn.size() - 1);
            if (keepable)
                Keep(showing[i], readingNow, &m_Drawn.back(), material, m_PictureTexture,
                     KindsOf(w, kSprite | kTexture), lowest, highest);
        }
        for (size_t b = 0; b < used; ++b)
        {
            KestoEngine::Material* material = batches[b].first;
            const Batch& batch = batches[b].second;
            // The draw call's mesh bounds' centre, as the render loop sorts transparent objects:
            // the farthest first, then by shader and material.
            const Vector3 centre = panelToWorld.MultiplyPoint3x4((batch.min + batch.max) * 0.5f);
            const Vector3 away = centre - eye;
            const float distance = orthographic ? -(away.x * forward.x + away.y * forward.y + away.z * forward.z)
                                                : -(away.x * away.x + away.y * away.y + away.z * away.z);
            KestoEngine::Material* drawnWith = DrawnMaterial(panel, material);
            KestoEngine::Shader* shader = drawnWith->get_shader();
            const int shaderId = brask::IsAlive(shader) ? shader->GetInstanceID() : 0;
            const DrawKey key{view.depth, view.id, distance, shaderId, drawnWith->GetInstanceID(), panelIndex, 0};
            StandingRecord().calls.push_back({panel, material, drawnWith, shaderId, key, batch.min, batch.max});
            for (size_t n = 0; n < batch.members.size(); ++n)
            {
                m_Keys[batch.members[n]].first = key;
                std::get<6>(m_Keys[batch.members[n]].first) = static_cast<int>(n);
            }
        }
    }

    // The transform and its ancestors up to the root, into m_Lines: the engine's parents, each
    // asked for its script object (as the script layer's parent would give it).
    void AddLine(Transform* t)
    {
        ::Transform* native = NativeTransform(t);
        if (native == nullptr)
        {
            for (Transform* at = t; brask::IsAlive(at); at = at->get_parent())
                m_Lines.push_back(at);
            return;
        }
        for (::Transform* at = native; at != nullptr; at = at->GetParent())
            m_Lines.push_back(static_cast<Transform*>(Scripting::ScriptingWrapperFor(at)));
    }

    // What tells whether a widget of a panel shows (see Shows): its engine behaviour and object.
    struct Showing
    {
        zunda::UIWidget* widget = nullptr;
        const ::Behaviour* behaviour = nullptr;
        const ::GameObject* go = nullptr;
        bool shows = false;
        uint64_t revision = 0;
        ::Transform* native = nullptr;    // the widget's engine transform, once it has cached it
        const KeptWidget* kept = nullptr; // the last check's reading, when it still holds
    };

    // Adds a widget's vertex bounds to its draw call's, and the widget (its place in m_Drawn) to
    // the call's members unless it is SIZE_MAX (a widget its panel's clip leaves nothing of).
    static void AddToBatch(Batch& batch, const Vector3& lowest, const Vector3& highest, size_t member)
    {
        batch.min =
            Vector3(std::min(batch.min.x, lowest.x), std::min(batch.min.y, lowest.y), std::min(batch.min.z, lowest.z));
        batch.max = Vector3(std::max(batch.max.x, highest.x), std::max(batch.max.y, highest.y),
                            std::max(batch.max.z, highest.z));
        if (member != SIZE_MAX)
            batch.members.push_back(member);
    }

    // Whether the pixels of a kept picture's texture are those its cell was read from, at the same
    // revision.
    static bool PixelsStand(const KeptWidget& k)
    {
        const Texture2D* pixels = PixelsOf(k.texture);
        return pixels == k.pixels && (pixels == nullptr || pixels->GetPixelRevision() == k.pixelRevision);
    }

    // The texture a kept picture's cell is read from (see Picture): a sprite's material's, a
    // texture widget's own; none for another widget. Its kind is the one kept (a class stands).
    KestoEngine::Texture* PictureTexture(const KeptWidget& k)
    {
        if ((k.kinds & kSprite) != 0)
            return TextureOf(static_cast<zunda::UISprite*>(k.widget), k.material);
        if ((k.kinds & kTexture) != 0)
            return static_cast<zunda::UITexture*>(k.widget)->get_mainTexture();
        return nullptr;
    }

    // The kept reading of a widget, drawn again as it was: its quads, line and text copied into
    // this check's lists.
    void Retake(const KeptWidget& k, const KeptCheck& kept)
    {
        if (!k.drawn)
            return;
        Drawn& d = m_Drawn.emplace_back(kept.drawn[k.drawnAt]);
        d.retaken = true;
        const auto quads = kept.quads.begin() + d.quads.begin;
        d.quads.begin = static_cast<uint32_t>(m_Quads.size());
        m_Quads.insert(m_Quads.end(), quads, quads + d.quads.count);
        const auto line = kept.lines.begin() + d.line.begin;
        d.line.begin = static_cast<uint32_t>(m_Lines.size());
        m_Lines.insert(m_Lines.end(), line, line + d.line.count);
        m_Texts.append(kept.texts, d.textAt, d.textSize);
        d.textAt = static_cast<uint32_t>(m_Texts.size() - d.textSize);
        m_Keys.emplace_back(DrawKey{}, m_Drawn.size() - 1);
    }

    // Keeps what this check read of a widget for the next one (`d` its drawn entry, null when it
    // draws nothing; `material` the draw call its vertices count in, if any).
    void Keep(const Showing& at, uint32_t reading, const Drawn* d, KestoEngine::Material* material,
              KestoEngine::Texture* texture, uint8_t kinds, const Vector3& lowest, const Vector3& highest)
    {
        KeptCheck& keeping = m_Lists.keeping;
        KeptWidget& k = keeping.widgets.emplace_back();
        k.widget = at.widget;
        k.revision = at.revision;
        k.native = at.native;
        // A widget taken as it was read has the transform's stamp it was read at.
        k.stamp = at.kept != nullptr ? at.kept->stamp : at.native->GetChangeStamp();
        k.reading = reading;
        k.kinds = kinds;
        k.drawn = d != nullptr;
        k.material = material;
        k.texture = texture;
        // A widget taken as it was read has its pixels at the revision they were read at.
        if (texture != nullptr && at.kept != nullptr)
        {
            k.pixels = at.kept->pixels;
            k.pixelRevision = at.kept->pixelRevision;
        }
        else if (texture != nullptr)
        {
            k.pixels = m_PicturePixels;
            k.pixelRevision = m_PicturePixels != nullptr ? m_PicturePixels->GetPixelRevision() : 0;
        }
        k.lowest = lowest;
        k.highest = highest;
        if (d == nullptr)
            return;
        if (at.kept != nullptr)
            k.key = at.kept->key;
        else if ((kinds & kSprite) != 0 && d->label == nullptr)
            k.key = SpriteKey(static_cast<zunda::UISprite*>(at.widget), material);
        // Its entry in this check's list of drawn widgets, which the next check is handed; its
        // place there until the drawing order moves it (Order gives the place it moves to).
        k.label = d->label != nullptr;
        k.drawnAt = static_cast<uint32_t>(d - m_Drawn.data());
    }

    // The material the panel's draw call of `material` draws with (its clipping copy, if any).
    static KestoEngine::Material* DrawnMaterial(zunda::UIPanel* panel, KestoEngine::Material* material)
    {
        zunda::BetterList<brask::Ref<zunda::UIDrawCall>>* calls = panel->mDrawCalls.Get();
        for (int32_t i = 0; calls != nullptr && i < calls->size; ++i)
        {
            zunda::UIDrawCall* dc = (*calls)[i].Get();
            if (brask::IsAlive(dc) && brask::ReferencesEqual(dc->get_material(), material))
                return brask::IsAlive(dc->mClippedMat.Get()) ? dc->mClippedMat.Get() : material;
        }
        return material;
    }

    static Box ScreenBox(const ToScreen& toScreen, const Box& local, float z)
    {
        if (toScreen.Affine())
        {
            float b[4];
            toScreen.Bounds(local.x0, local.y0, local.x1, local.y1, z, b);
            return {b[0], b[1], b[2], b[3]};
        }
        const Vector3 a = toScreen(Vector3(local.x0, local.y0, z));
        const Vector3 b = toScreen(Vector3(local.x1, local.y1, z));
        const Vector3 c = toScreen(Vector3(local.x0, local.y1, z));
        const Vector3 e = toScreen(Vector3(local.x1, local.y0, z));
        return {std::min({a.x, b.x, c.x, e.x}), std::min({a.y, b.y, c.y, e.y}), std::max({a.x, b.x, c.x, e.x}),
                std::max({a.y, b.y, c.y, e.y})};
    }

    // A picture's cell: empty, or one flat colour, where its texture keeps the pixels to tell. Only
    // emptiness is read here, for every picture (an empty cell hides nothing); whether the cell is
    // of one colour is read when a button asks (Flat).
    void Picture(Drawn& d, KestoEngine::Material* material)
    {
        const auto read = [&d, this](KestoEngine::Texture* texture, const KestoEngine::Rect& uv) {
            d.pixels = PixelsOf(texture);
            m_PicturePixels = d.pixels;
            if (d.pixels == nullptr)
                return false;
            d.uv = uv;
            const Cell& cell = CellOf(d.pixels, uv);
            d.cell = cell.middle;
            d.cellKnown = true;
            d.transparent = cell.clear;
            // An empty cell is flat; so is one of a frame or a bar (below): nothing is left to read.
            if (d.transparent)
            {
                d.flat = true;
                d.pixels = nullptr;
            }
            return true;
        };
        if (auto* sprite = AsKind<zunda::UISprite>(d.widget, kSprite))
        {
            // A sprite without its atlas's frame draws whatever its quads last held: nothing to see.
            if (sprite->GetAtlasSprite() == nullptr)
            {
                d.frameless = true;
                return;
            }
            // The sprite's texture is its material's (asked once a check for each material); its
            // cell the outer rectangle it was drawn with (the getter would first look at its
            // scale again).
            KestoEngine::Texture* texture = TextureOf(sprite, material);
            m_PictureTexture = texture;
            d.textureless = !brask::IsAlive(texture);
            const bool pixels = read(texture, sprite->mOuterUV);
            d.simple = sprite->get_type() == zunda::UISprite::Type::Simple;
            d.sliced = sprite->get_type() == zunda::UISprite::Type::Sliced;
            d.solid = d.simple || (sprite->get_type() == zunda::UISprite::Type::Sliced && sprite->get_fillCenter() &&
                                   (!d.cellKnown || d.cell.a >= kOpaqueAlpha));
            // The entry's own cell (the sprite draws one pixel less of it).
            if (brask::IsAlive(texture))
            {
                const KestoEngine::Rect outer = sprite->GetAtlasSprite()->outer;
                const bool inPixels = sprite->get_atlas()->get_coordinates() == zunda::UIAtlas::Coordinates::Pixels;
                d.cellWidth = outer.width() * (inPixels ? 1.0f : static_cast<float>(texture->get_width()));
                d.cellHeight = outer.height() * (inPixels ? 1.0f : static_cast<float>(texture->get_height()));
            }
            // A frame or a bar (sliced, tiled, filled) is a box whatever its cell shows.
            if (!d.simple)
            {
                d.flat = true;
                d.pixels = nullptr;
            }
            if (pixels || d.flat || d.cellHeight <= 0)
                return;
            // Without the atlas's pixels: a cell stretched to several times its size is a box; an
            // icon is drawn near its size.
            constexpr float kStretched = 3.0f;
            const float drawnWidth = d.cellWidth - 1.0f;
            d.flat = drawnWidth > 0 && d.unclipped.Width() >= drawnWidth * kStretched &&
                     d.unclipped.Height() >= d.cellHeight * kStretched;
        }
        else if (auto* texture = AsKind<zunda::UITexture>(d.widget, kTexture))
        {
            KestoEngine::Texture* image = texture->get_mainTexture();
            m_PictureTexture = image;
            d.textureless = !brask::IsAlive(image);
            const KestoEngine::Rect uv = texture->get_uvRect();
            read(image, uv);
            d.image = true;
            CellSize(d, image, uv);
        }
    }

    // Whether a sliced sprite's quads stand past its widget's rectangle, and where that rectangle
    // is on the screen. The sprite fills the unit rectangle of its own space (moved by its pivot):
    // its borders, when they take more of it than there is, push its quads past the rectangle's
    // sides, and the sprite is drawn larger than its widget.
    static void Spill(Drawn& d, const ToScreen& toScreen)
    {
        constexpr float kUnitSlack = 0.001f;
        zunda::UIWidget* w = d.widget;
        const zunda::BetterList<Vector3>* local = w->mGeom->verts.Get();
        if (local == nullptr || local->buffer.Get() == nullptr || local->size > local->Capacity() || local->size == 0)
            return;
        const KestoEngine::Vector2 size = w->get_relativeSize();
        const KestoEngine::Vector2 pivot = w->get_pivotOffset();
        const Box unit{pivot.x * size.x, pivot.y * size.y - size.y, pivot.x * size.x + size.x, pivot.y * size.y};
        const Vector3* v = local->buffer.Get()->Data();
        bool past = false;
        for (int32_t i = 0; i < local->size && !past; ++i)
            past = v[i].x < unit.x0 - kUnitSlack || v[i].x > unit.x1 + kUnitSlack || v[i].y < unit.y0 - kUnitSlack ||
                   v[i].y > unit.y1 + kUnitSlack;
        if (!past)
            return;
        // The rectangle's corners in the panel's space, then on the screen.
        const KestoEngine::Matrix4x4& toPanel = w->mLocalToPanel;
        Box inPanel{1e30f, 1e30f, -1e30f, -1e30f};
        float z = 0;
        for (const Vector3 corner : {Vector3(unit.x0, unit.y0, 0), Vector3(unit.x1, unit.y1, 0),
                                     Vector3(unit.x0, unit.y1, 0), Vector3(unit.x1, unit.y0, 0)})
        {
            const Vector3 p = toPanel.MultiplyPoint3x4(corner);
            inPanel = {std::min(inPanel.x0, p.x), std::min(inPanel.y0, p.y), std::max(inPanel.x1, p.x),
                       std::max(inPanel.y1, p.y)};
            z = p.z;
        }
        d.spills = true;
        d.rect = ScreenBox(toScreen, inPanel, z);
    }

    // The size in its texture's pixels of the cell `uv` a picture is drawn from.
    static void CellSize(Drawn& d, KestoEngine::Texture* texture, const KestoEngine::Rect& uv)
    {
        if (!brask::IsAlive(texture))
            return;
        d.cellWidth = std::fabs(uv.width()) * static_cast<float>(texture->get_width());
        d.cellHeight = std::fabs(uv.height()) * static_cast<float>(texture->get_height());
    }

    // The main texture of the sprite's material, as the sprite's own getter gives it.
    KestoEngine::Texture* TextureOf(zunda::UISprite* sprite, KestoEngine::Material* material)
    {
        for (const auto& [known, texture] : m_Textures)
            if (known == material)
                return texture;
        KestoEngine::Texture* texture = MainTextureOf(material);
        RecordField(Standing::kMainTexture, material, reinterpret_cast<uintptr_t>(texture));
        if (!brask::IsAlive(texture))
            return sprite->get_mainTexture();
        m_Textures.emplace_back(material, texture);
        return texture;
    }

    // Whether the picture shows one flat colour or nothing, its pixels read on the first ask.
    bool Flat(size_t index)
    {
        Drawn& d = m_Drawn[index];
        if (d.pixels != nullptr)
        {
            Cell& cell = CellOf(d.pixels, d.uv);
            if (cell.flat < 0)
                cell.flat = FlatCell(d.pixels, d.uv) ? 1 : 0;
            d.flat = cell.flat == 1;
            d.pixels = nullptr;
        }
        return d.flat;
    }

    // What a texture's cell shows, read once however many widgets draw it (the frames, bars and
    // boxes of a screen mostly share a few cells of their atlas), and kept for the next checks
    // while its texture's pixels stand at the revision they were read at.
    struct Cell
    {
        ColorRGBAf middle;
        bool clear = false;
        int flat = -1;         // not read yet
        uint64_t revision = 0; // of the texture's pixels, when read
        bool used = false;     // asked for by this check
    };
    Cell& CellOf(const Texture2D* pixels, const KestoEngine::Rect& uv)
    {
        const CellKey key{pixels, uv.x(), uv.y(), uv.width(), uv.height()};
        const uint64_t revision = pixels->GetPixelRevision();
        Cell* cell = nullptr;
        for (auto& [known, kept] : m_Cells)
            if (known == key)
            {
                cell = &kept;
                break;
            }
        if (cell == nullptr)
            cell = &m_Cells.emplace_back(key, Cell{}).second;
        else if (cell->revision == revision)
        {
            cell->used = true;
            return *cell;
        }
        *cell = Cell{};
        cell->revision = revision;
        cell->used = true;
        cell->middle = Sample(pixels, uv, kSamples / 2, kSamples / 2);
        cell->clear = ClearCell(pixels, uv);
        return *cell;
    }

    // The frame's drawing order: cameras by depth, then as each camera sorts its draw calls, then
    // the widgets of one draw call in their panel's order.
    void Order()
    {
        // The keys with their widgets' places, sorted: among equal keys by place, as a stable sort
        // of the places would leave them, with no buffer of its own.
        std::sort(m_Keys.begin(), m_Keys.end());
        std::vector<size_t>& order = m_Lists.order;
        order.resize(m_Drawn.size());
        for (size_t rank = 0; rank < order.size(); ++rank)
            order[rank] = m_Keys[rank].second;
        // Each widget moved once into its place in the list itself, along the cycles of the order
        // (a second list would be one more that the frame left out of the caches).
        std::vector<char>& placed = m_Lists.placed;
        placed.assign(m_Drawn.size(), 0);
        for (size_t start = 0; start < m_Drawn.size(); ++start)
        {
            // A widget already in its place stays there.
            if (placed[start] != 0 || order[start] == start)
                continue;
            Drawn held = std::move(m_Drawn[start]);
            for (size_t at = start;;)
            {
                placed[at] = 1;
                const size_t from = order[at];
                if (from == start)
                {
                    m_Drawn[at] = std::move(held);
                    break;
                }
                m_Drawn[at] = std::move(m_Drawn[from]);
                at = from;
            }
        }
        // The kept readings' entries go where their widgets went; only then are this check's
        // readings complete, to be handed to the next check.
        std::vector<uint32_t>& rankOf = m_Lists.rankOf;
        rankOf.resize(order.size());
        for (size_t rank = 0; rank < order.size(); ++rank)
            rankOf[order[rank]] = static_cast<uint32_t>(rank);
        for (KeptWidget& k : m_Lists.kept.widgets)
            if (k.drawn)
                k.drawnAt = rankOf[k.drawnAt];
        m_Lists.kept.complete = true;
        m_OnObject.reserve(m_Drawn.size());
        for (size_t i = 0; i < m_Drawn.size(); ++i)
        {
            m_Bounds.push_back(m_Drawn[i].bounds);
            m_Flags.push_back(FlagsOf(m_Drawn[i]));
            m_OnObject.emplace_back(m_Lines[m_Drawn[i].line.begin], i);
            if (m_Drawn[i].line.count > 1)
                m_OnParent.emplace_back(m_Lines[m_Drawn[i].line.begin + 1], i);
        }
        std::sort(m_OnObject.begin(), m_OnObject.end());
        std::sort(m_OnParent.begin(), m_OnParent.end());
    }

    bool Hides(const Drawn& d) const { return d.label == nullptr && d.alpha >= kOpaqueAlpha && !d.transparent; }

    // What the rules ask of every drawn widget before they read its entry, as bits of a byte a
    // widget (m_Flags, in the drawing order beside m_Bounds).
    enum DrawnFlag : uint8_t
    {
        kDrawnLabel = 1,      // a label
        kDrawnText = 2,       // a label with a text
        kDrawnOpaque = 4,     // drawn at kOpaqueAlpha or more
        kDrawnClear = 8,      // a picture whose cell is empty (Drawn::transparent)
        kDrawnImage = 16,     // a texture widget (Drawn::image)
        kDrawnFrameless = 32, // a sprite without its atlas frame (Drawn::frameless)
    };
    static uint8_t FlagsOf(const Drawn& d)
    {
        return (d.label != nullptr ? kDrawnLabel : 0) | (d.label != nullptr && d.textSize > 0 ? kDrawnText : 0) |
               (d.alpha >= kOpaqueAlpha ? kDrawnOpaque : 0) | (d.transparent ? kDrawnClear : 0) |
               (d.image ? kDrawnImage : 0) | (d.frameless ? kDrawnFrameless : 0);
    }

    // The widgets that hide what lies under them (Hides) and those covering the whole screen
    // (Backdrop), each in their drawing order with their bounds: the rules' searches for what is
    // drawn between two widgets go through these short lists.
    void ListCovers()
    {
        for (size_t k = 0; k < m_Drawn.size(); ++k)
        {
            const Drawn& w = m_Drawn[k];
            if (Hides(w))
                m_Hiders.push_back({k, w.bounds});
            if (w.label == nullptr && w.alpha >= kBackdropAlpha && !w.transparent &&
                Intersect(w.bounds, w.screen).Area() >= w.screen.Area() * kBackdropShare)
                m_Backdrops.push_back(k);
        }
    }
    struct Hider
    {
        size_t index;
        Box bounds;
    };
    // The hiders drawn after `first`.
    const Hider* HidersAfter(size_t first) const
    {
        return std::upper_bound(m_Hiders.data(), m_Hiders.data() + m_Hiders.size(), first,
                                [](size_t at, const Hider& h) { return at < h.index; });
    }

    // Whether a widget drawn after `first` and before `second` (both indices in order) hides `area`.
    bool CoveredBetween(size_t first, size_t second, const Box& area) const
    {
        const Hider* end = m_Hiders.data() + m_Hiders.size();
        for (const Hider* h = HidersAfter(first); h != end && h->index < second; ++h)
            if (h->bounds.Contains(area, 0.0f))
                return true;
        return false;
    }

    // Whether a widget drawn after `index` hides all of `area`.
    bool CoveredAfter(size_t index, const Box& area) const { return CoveredBetween(index, m_Drawn.size(), area); }

    void CheckText(size_t i)
    {
        const Drawn& d = m_Drawn[i];
        // The text's transform, read from the widget only for a finding.
        const auto at = [&d] { return d.widget->get_cachedTransform(); };
        // A text wholly off the screen (on a page slid away) is not seen, nor one hidden under a
        // popup or a page in front.
        if (Intersect(d.bounds, d.screen).Empty() || CheckCovered(i) || CoveredAfter(i, d.bounds))
            return;
        if (!d.screen.Contains(d.bounds, kSlackPixels))
            Add(at(), "text-off-screen",
                Quoted(d.text) + " is printed past the screen's edge (" + Describe(d.bounds) + " on " +
                    Describe(d.screen) + ")");
        // A glyph's quad reaches above and below its ink (the line's room for capitals and
        // descenders): a fifth of the line's height past the box is still inside. Across the line
        // the quads end about where the ink ends, and a text whose ends touch its box's sides (or
        // pass them by a pixel or two) fills it edge to edge and reads as too long for it: it keeps
        // a little room on both sides.
        const float slack = std::max(kSlackPixels, QuadsOf(d).front().Height() * 0.2f);
        if (const Drawn* holder = HolderOf(i))
            if (!FitsIn(d.unclipped, holder->unclipped, slack))
                Add(at(), "text-outside-widget",
                    Quoted(d.text) + " (" + Describe(d.unclipped) + ") runs out of " +
                        PathOf(holder->widget->get_cachedTransform()) + " (" + Describe(holder->unclipped) + ")");
        if (IsBareNumber(d.text))
            CheckCaptioned(i);
        CheckPlate(i);
        // Its words are tested anew every check (the text tables keep no count of their changes).
        m_Lists.rulesKeeping.inSight[i] = 1;
        const bool recording = std::exchange(m_Recording, false);
        CheckWords(i);
        m_Recording = recording;
    }

    // The text tables' answer for a drawn text, kept for the check after (Stands asks again).
    bool Looked(const Drawn& d, bool known)
    {
        Standing& st = StandingRecord();
        st.lookups.push_back(
            {static_cast<uint32_t>(st.texts.size()), static_cast<uint32_t>(d.text.size()), d.shown, known});
        st.texts.append(d.text);
        return known;
    }

    // A text in sight that says "undefined" or a key of the text tables.
    void CheckWords(size_t i)
    {
        const Drawn& d = m_Drawn[i];
        const auto at = [&d] { return d.widget->get_cachedTransform(); };
        if (d.text == "undefined" || SaysUndefined(d.text))
            Add(at(), "undefined", "the text says " + Quoted(d.text));
        else if (Looked(d, IsKnownKey(d.text, d.shown)))
            Add(at(), "raw-key", Quoted(d.text) + " is a key of the text tables, shown untranslated");
        else if (ReadsLikeKey(d.text))
            Add(at(), "raw-key", Quoted(d.text) + " reads like a text key");
        else if (ShowsTextReference(d.text))
            Add(at(), "raw-key", Quoted(d.text) + " holds a text reference, shown unresolved");
    }

    // A number tells nothing by itself ("+120" of what?): a caption or an icon beside it says
    // what it counts. One stands near it (within two of its line's heights across, one and a half
    // up or down: a lock over the level it opens at), or a caption on its line (a table's row: "Attack   54"; a page
    // count between its arrows) within six line heights, or a caption on its line of the box it sits on (a row's
    // caption at the row's left end, its value at the right). A caption holds no figure of its own (see IsCaption), and
    // a word of another button, beside the number or far along its line, says what that button does, not what the
    // number counts (a sum just above the "Sell" that spends it).
    void CheckCaptioned(size_t i)
    {
        const Drawn& d = m_Drawn[i];
        const float line = QuadsOf(d).front().Height();
        const Box near{d.bounds.x0 - 2 * line, d.bounds.y0 - 1.5f * line, d.bounds.x1 + 2 * line,
                       d.bounds.y1 + 1.5f * line};
        const Box row{d.bounds.x0 - 6 * line, d.bounds.y0, d.bounds.x1 + 6 * line, d.bounds.y1};
        const Drawn* holder = HolderOf(i);
        const float mid = (d.bounds.y0 + d.bounds.y1) * 0.5f;
        for (size_t k = 0; k < m_Drawn.size(); ++k)
        {
            if (k == i)
                continue;
            const Box& bounds = m_Bounds[k];
            const bool text = (m_Flags[k] & kDrawnLabel) != 0;
            const float cx = (bounds.x0 + bounds.x1) * 0.5f, cy = (bounds.y0 + bounds.y1) * 0.5f;
            const bool onTheLine = std::fabs(cy - mid) <= line * 0.5f;
            const bool beside =
                !Intersect(bounds, near).Empty() || (text && onTheLine && !Intersect(bounds, row).Empty());
            const bool onTheRow =
                holder != nullptr && &m_Drawn[k] != holder && onTheLine && holder->unclipped.Contains(cx, cy);
            if (!beside && !onTheRow)
                continue;
            const Drawn& w = m_Drawn[k];
            // A name just after the number, on its line, captions it whatever figures it holds.
            const bool nameAfter = beside && onTheLine && !Intersect(w.bounds, near).Empty() &&
                                   w.bounds.x0 >= d.bounds.x1 - line * 0.5f && IsName(w.text);
            if (w.label != nullptr ? (!IsCaption(w.text) && !nameAfter) || OnOtherButton(w, d)
                                   : w.alpha < kOpaqueAlpha || w.transparent || Flat(k))
                continue;
            if (!Intersect(w.bounds, w.screen).Empty() && !CoveredAfter(k, w.bounds))
                return;
        }
        Add(d.widget->get_cachedTransform(), "number-without-caption",
            Quoted(d.text) + " stands with no caption or icon beside it saying what it counts");
    }

    // A text printed on a plate (a box, a bar, a picture) of another panel: the picture drawn last
    // under the text belongs to a panel that neither is the text's own nor holds it (a page's title
    // on the top bar, a row's text on the box of a panel beside). A backdrop between them, or a
    // picture over the whole screen (the scene's background), is no plate.
    void CheckPlate(size_t i)
    {
        const Drawn& d = m_Drawn[i];
        const float cx = (d.bounds.x0 + d.bounds.x1) * 0.5f, cy = (d.bounds.y0 + d.bounds.y1) * 0.5f;
        for (size_t k = i; k-- > 0;)
        {
            if (!m_Bounds[k].Contains(cx, cy))
                continue;
            const Drawn& w = m_Drawn[k];
            if (w.label != nullptr || w.transparent)
                continue;
            const float share = Intersect(w.bounds, w.screen).Area() / std::max(1.0f, w.screen.Area());
            if (share >= kBackdropShare && w.alpha >= kBackdropAlpha)
                return;
            if (w.alpha < kOpaqueAlpha || Intersect(w.bounds, d.bounds).Area() < d.bounds.Area() * 0.5f)
                continue;
            if (w.panel == d.panel || Under(d, w.panelAt))
                return;
            Add(d.widget->get_cachedTransform(), "text-over-other-plate",
                Quoted(d.text) + " is printed on " + PathOf(w.widget->get_cachedTransform()) +
                    ", a plate of the panel " + PathOf(w.panel->get_cachedTransform()));
            return;
        }
    }

    [[gnu::cold, gnu::noinline]] static std::string HexOf(const std::array<float, 3>& colour)
    {
        char text[8];
        const auto byte = [](float c) { return static_cast<unsigned>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255)); };
        std::snprintf(text, sizeof text, "#%02x%02x%02x", byte(colour[0]), byte(colour[1]), byte(colour[2]));
        return text;
    }

    [[gnu::cold, gnu::noinline]] static std::string Describe(const Box& b)
    {
        const auto n = [](float v) { return std::to_string(static_cast<int>(std::lround(v))); };
        return n(b.x0) + "," + n(b.y0) + "-" + n(b.x1) + "," + n(b.y1);
    }

    // The box a text sits on: going up from the label, the first level at which the object
    // itself, or one of the objects beside the way up, draws a picture drawn before the text that
    // holds the text's pivot point; the smallest of those. Null when none within three levels.
    // Whether a text's quads `text` stand inside `box`: up to `slack` past its top and bottom,
    // and at least kSideRoomPixels inside its sides.
    static bool FitsIn(const Box& text, const Box& box, float slack)
    {
        return text.x0 >= box.x0 + kSideRoomPixels && text.x1 <= box.x1 - kSideRoomPixels &&
               text.y0 >= box.y0 - slack && text.y1 <= box.y1 + slack;
    }

    const Drawn* HolderOf(size_t i)
    {
        if (m_Holders.empty())
            m_Holders.assign(m_Drawn.size(), kHolderUnknown);
        if (m_Holders[i] == kHolderUnknown)
            m_Holders[i] = FindHolder(i);
        return m_Holders[i] == kNoHolder ? nullptr : &m_Drawn[m_Holders[i]];
    }
    static constexpr size_t kHolderUnknown = ~size_t{0}, kNoHolder = ~size_t{0} - 1;

    size_t FindHolder(size_t i) const
    {
        const Drawn& d = m_Drawn[i];
        // The label's pivot: where its text is placed, inside the box it belongs to.
        const float ax = d.ax, ay = d.ay;
        for (uint32_t level = 0; level < 3 && level + 1 < d.line.count; ++level)
        {
            Transform* t = m_Lines[d.line.begin + level];
            Transform* parent = m_Lines[d.line.begin + level + 1];
            size_t best = kNoHolder;
            const auto consider = [&](size_t k) {
                if ((m_Flags[k] & (kDrawnLabel | kDrawnClear | kDrawnOpaque)) != kDrawnOpaque || k > i)
                    return;
                const Drawn* w = &m_Drawn[k];
                if (w->unclipped.Area() >= d.screen.Area() * kBackdropShare || !w->unclipped.Contains(ax, ay))
                    return;
                if (best == kNoHolder || w->unclipped.Area() < m_Drawn[best].unclipped.Area())
                    best = k;
            };
            // The parent's own widgets, then those of the objects beside the way up (the parent's
            // other children).
            for (auto own = std::lower_bound(m_OnObject.begin(), m_OnObject.end(), std::make_pair(parent, size_t{0}));
                 own != m_OnObject.end() && own->first == parent; ++own)
                consider(own->second);
            for (auto child = std::lower_bound(m_OnParent.begin(), m_OnParent.end(), std::make_pair(parent, size_t{0}));
                 child != m_OnParent.end() && child->first == parent; ++child)
                if (m_Lines[m_Drawn[child->second].line.begin] != t)
                    consider(child->second);
            if (best != kNoHolder)
                return best;
        }
        return kNoHolder;
    }

    // A picture of the same panel drawn over the text although the text's depth puts it above, or
    // one at the text's own depth under its glyphs: at one depth the font's draw call and the
    // atlas's are ordered by the camera's sort of materials, not by the panel, so either may end
    // up on top, whichever this frame drew last (a shade over the whole screen drawn before the
    // text is the popup's backdrop); true when it found one.
    bool CheckCovered(size_t i)
    {
        const Drawn& d = m_Drawn[i];
        const int depth = d.depth;
        for (const Hider& hider : m_Hiders)
        {
            const size_t k = hider.index;
            if (k == i || Intersect(hider.bounds, d.bounds).Empty())
                continue;
            const Drawn& w = m_Drawn[k];
            if (w.panel != d.panel)
            {
                if (CoveredByButton(i, k))
                    return true;
                continue;
            }
            const int over = w.depth;
            if (over > depth || (over < depth && k < i))
                continue;
            if (k < i && w.bounds.Area() >= w.screen.Area() * kBackdropShare)
                continue;
            for (const Box& glyph : QuadsOf(d))
                if (Intersect(glyph, w.bounds).Area() >= glyph.Area() * 0.5f && glyph.Area() > 0)
                {
                    Add(d.widget->get_cachedTransform(), "covered-text",
                        Quoted(d.text) + " (depth " + std::to_string(depth) + ") is drawn " +
                            (over == depth ? "at the depth of " : "under ") + PathOf(w.widget->get_cachedTransform()) +
                            " (depth " + std::to_string(over) + ")");
                    return true;
                }
        }
        return false;
    }

    // A tappable button of another panel over part of a text's glyphs, with nothing drawn between
    // them (the match's command laid over a card's name): drawn after the text it hides the
    // letters under it ("covered-text"); drawn before it, the letters run onto the button and read
    // as part of it ("text-over-other-plate"; a text whose middle stands on it is CheckPlate's).
    // A text that the button holds is its caption; a shade over the whole screen between them
    // puts one of them on the screen behind a popup; a text that a box drawn after it hides whole
    // is not seen.
    bool CoveredByButton(size_t i, size_t k)
    {
        constexpr uint32_t kButtonDepth = 4;
        const Drawn& d = m_Drawn[i];
        const Drawn& w = m_Drawn[k];
        if (w.bounds.Area() >= w.screen.Area() * kBackdropShare)
            return false;
        const bool after = k > i;
        if (!after && w.bounds.Contains((d.bounds.x0 + d.bounds.x1) * 0.5f, (d.bounds.y0 + d.bounds.y1) * 0.5f))
            return false;
        Transform* button = nullptr;
        for (uint32_t level = 0; level < w.line.count && level <= kButtonDepth && button == nullptr; ++level)
            if (Transform* at = m_Lines[w.line.begin + level];
                std::binary_search(m_ButtonObjects.begin(), m_ButtonObjects.end(), at))
                button = at;
        if (button == nullptr || Under(d, button) || (after ? Backdrop(i, k) : Backdrop(k, i)) ||
            CoveredAfter(i, d.bounds))
            return false;
        for (const Box& glyph : QuadsOf(d))
        {
            const Box both = Intersect(glyph, w.bounds);
            if (glyph.Area() <= 0 || both.Area() < glyph.Area() * 0.5f ||
                (after ? CoveredBetween(i, k, both) : CoveredBetween(k, i, both)))
                continue;
            if (after)
                Add(d.widget->get_cachedTransform(), "covered-text",
                    Quoted(d.text) + " is drawn under " + PathOf(w.widget->get_cachedTransform()) +
                        ", a picture of the button " + PathOf(button) + " of another panel");
            else
                Add(d.widget->get_cachedTransform(), "text-over-other-plate",
                    Quoted(d.text) + " runs onto " + PathOf(w.widget->get_cachedTransform()) +
                        ", a picture of the button " + PathOf(button) + " of another panel");
            return true;
        }
        return false;
    }

    // A text outside the root checked, seen on the screen, under a button of the root drawn over
    // part of it: the button, laid over what stands beside its panel, is the fault found.
    void CheckCoveredByCheckedButton(size_t i)
    {
        const Drawn& d = m_Drawn[i];
        if (Intersect(d.bounds, d.screen).Empty())
            return;
        for (const Hider* h = m_Hiders.data(); h != m_Hiders.data() + m_Hiders.size(); ++h)
            if (h->index != i && !Intersect(h->bounds, d.bounds).Empty() && m_Drawn[h->index].panel != d.panel &&
                Checked(m_Drawn[h->index]) && CoveredByButton(i, h->index))
                return;
    }

    // Two texts whose glyphs overlap, neither hidden by something drawn between them. A label drawn
    // twice on purpose (the same text a pixel or two aside, as a hand-made shadow) is one text.
    void CheckOverlaps()
    {
        std::vector<size_t>& texts = m_Lists.texts;
        for (size_t i = 0; i < m_Drawn.size(); ++i)
            if ((m_Flags[i] & kDrawnText) != 0)
                texts.push_back(i);
        for (size_t a = 0; a < texts.size(); ++a)
        {
            if (Replay(kOverlapRule, texts[a]))
                continue;
            for (size_t b = a + 1; b < texts.size(); ++b)
            {
                const Box both = Intersect(m_Bounds[texts[a]], m_Bounds[texts[b]]);
                if (both.Width() < kOverlapPixels || both.Height() < kOverlapPixels)
                    continue;
                const Drawn& first = m_Drawn[texts[a]];
                const Drawn& second = m_Drawn[texts[b]];
                if (!Checked(first) && !Checked(second))
                    continue;
                if (first.text == second.text && std::fabs(first.bounds.x0 - second.bounds.x0) <= 4.0f &&
                    std::fabs(first.bounds.y0 - second.bounds.y0) <= 4.0f)
                    continue;
                Box seen;
                if (!GlyphsMeet(first, second, seen) || CoveredBetween(texts[a], texts[b], seen) ||
                    CoveredAfter(texts[b], seen))
                    continue;
                const Drawn& named = Checked(second) ? second : first;
                const Drawn& other = &named == &second ? first : second;
                Add(named.widget->get_cachedTransform(), "text-overlap",
                    Quoted(named.text) + " is printed over " + Quoted(other.text) + " (" +
                        PathOf(other.widget->get_cachedTransform()) + ") at " + Describe(seen));
            }
            Recorded(kOverlapRule, texts[a]);
        }
    }

    // Whether glyphs of the two texts meet on the screen: texts stacked where no one sees them
    // (cards waiting below the screen to slide in) do not.
    bool GlyphsMeet(const Drawn& a, const Drawn& b, Box& where) const
    {
        for (const Box& ga : QuadsOf(a))
            for (const Box& gb : QuadsOf(b))
            {
                const Box both = Intersect(Intersect(ga, gb), a.screen);
                if (both.Width() >= kOverlapPixels && both.Height() >= kOverlapPixels)
                {
                    where = both;
                    return true;
                }
            }
        return false;
    }

    // A box of one panel over texts of another (one the box's panel does not hold), with nothing
    // over the whole screen between them. A popup is a box, or a panel whose pictures together take
    // as much of the screen as a box (a menu of small buttons standing over a page): each of its
    // pictures hides what lies under it.
    void CheckBackdrops()
    {
        const auto ShareOf = [](const Drawn& d) { return d.bounds.Area() / std::max(1.0f, d.screen.Area()); };
        // Each panel's share of the screen under its pictures, added up.
        std::vector<std::pair<zunda::UIPanel*, float>>& shares = m_Lists.panelShares;
        for (const Hider& h : m_Hiders)
            if (const Drawn& d = m_Drawn[h.index]; Checked(d) && ShareOf(d) < kBackdropShare)
                shares.emplace_back(d.panel, ShareOf(d));
        std::sort(shares.begin(), shares.end());
        size_t panels = 0;
        for (size_t i = 0; i < shares.size(); ++i)
            if (panels > 0 && shares[panels - 1].first == shares[i].first)
                shares[panels - 1].second += shares[i].second;
            else
                shares[panels++] = shares[i];
        shares.resize(panels);
        const auto PanelShare = [&shares](zunda::UIPanel* panel) {
            const auto at = std::lower_bound(shares.begin(), shares.end(), std::make_pair(panel, 0.0f),
                                             [](const auto& a, const auto& b) { return a.first < b.first; });
            return at != shares.end() && at->first == panel ? at->second : 0.0f;
        };
        std::set<zunda::UIPanel*> named;
        for (const Hider& h : m_Hiders)
        {
            const size_t k = h.index;
            const Drawn& box = m_Drawn[k];
            const float share = ShareOf(box);
            // A box under a shade drawn after it is part of the screen behind another popup.
            if (share >= kBackdropShare || !Checked(box) || named.count(box.panel) != 0 ||
                (share < kBoxShare && PanelShare(box.panel) < kBoxShare) || Backdrop(k, m_Drawn.size()))
                continue;
            // The texts drawn before it (CheckOverlaps listed them in drawing order).
            for (size_t i : m_Lists.texts)
            {
                if (i >= k)
                    break;
                const Drawn& text = m_Drawn[i];
                if (text.panel == box.panel)
                    continue;
                const Box both = Intersect(text.bounds, box.bounds);
                // A text of a panel that the box's panel holds is of the box's own screen; one that
                // a picture drawn before the box already hides does not mix with the box.
                if (both.Width() < kOverlapPixels || both.Height() < kOverlapPixels || Backdrop(i, k) ||
                    Under(text, box.panelAt) || CoveredBetween(i, k, both))
                    continue;
                named.insert(box.panel);
                Add(box.panel->get_cachedTransform(), "no-backdrop",
                    PathOf(box.widget->get_cachedTransform()) + " is drawn over " + Quoted(text.text) + " (" +
                        PathOf(text.widget->get_cachedTransform()) + ") with nothing covering the screen behind it");
                break;
            }
        }
    }

    // What a popup's backdrop must do: the shade covering the whole screen between a popup and the
    // screen behind it. A backdrop stands for a popup when something of its popup is drawn in front
    // of it; its popup is what the backdrop's parent holds (the backdrop is laid under the popup's
    // node, or beside its box under one node), or its panel's objects when it stands at the root.
    // Two faults break it: a shade so thin that the texts behind still read plainly through it
    // ("thin-backdrop"), and a picture of the screen behind drawn in front of the shade, over the
    // popup or beside it, up to the next popup's backdrop ("over-backdrop").
    void CheckPopupBackdrops()
    {
        for (size_t n = 0; n < m_Backdrops.size(); ++n)
        {
            const size_t b = m_Backdrops[n];
            const Drawn& shade = m_Drawn[b];
            const size_t next = n + 1 < m_Backdrops.size() ? m_Backdrops[n + 1] : m_Drawn.size();
            Transform* popup = PopupOf(shade);
            bool stands = false;
            for (size_t k = b + 1; k < next && !stands; ++k)
                stands = Under(m_Drawn[k], popup);
            if (!stands || !Checked(shade))
                continue;
            // An opaque backdrop with no text behind it is the background of a page over the whole
            // screen: a screen built on its own root (a level of its own), nothing of the screen
            // behind drawn under it. A picture of another root standing in front of it is a piece
            // of the screen behind out of place (what its own root holds is the page's).
            if (CheckReadThrough(b, popup))
                CheckOverBackdrop(b, next, popup);
            else if (Opaque(shade))
                CheckOverBackdrop(b, next, m_Lines[shade.line.begin + shade.line.count - 1]);
        }
    }

    // What a backdrop must do besides hiding or dimming the screen behind: take the touches that
    // miss its popup's or page's buttons (a popup on a see-through shade is as modal as one on an
    // opaque backdrop: the dimmed screen behind is not there to be tapped). The backdrop's screen
    // is the nearest object above it that holds something drawn in front of it (the popup beside
    // it, a level's screen beside the panel the backdrop stands alone on); a tappable button of
    // none of it (the screen behind) whose widgets are all drawn before the backdrop, under it, and
    // that a touch at its middle still reaches answers a person tapping an empty spot of the
    // backdrop ("tap-through"). One finding for each backdrop, naming the first such button.
    void CheckTapThrough()
    {
        for (const size_t b : m_Backdrops)
        {
            const Drawn& shade = m_Drawn[b];
            if (!Checked(shade) || !Covers(shade) || LeavesLive(shade))
                continue;
            Transform* screen = nullptr;
            for (const Tappable& t : m_Tappable)
            {
                const float mx = (t.box.x0 + t.box.x1) * 0.5f, my = (t.box.y0 + t.box.y1) * 0.5f;
                if (!shade.bounds.Contains(mx, my) || !HiddenUnder(t.button, b))
                    continue;
                if (screen == nullptr && (screen = ScreenOf(b)) == nullptr)
                    break;
                if (IsUnder(t.button, screen) || !Reaches(t.collider, mx, my))
                    continue;
                Add(shade.widget->get_cachedTransform(), "tap-through",
                    PathOf(t.button) + " (" + Describe(t.box) +
                        ") of the screen behind, hidden under it, answers a tap at its middle: the backdrop of " +
                        PathOf(screen) + " takes no touch");
                break;
            }
        }
    }

    // Whether a touch at the screen's point (x, y) reaches the collider's button
    // (zunda::TouchReaches). The toolkit's touch ray answers from the physics scenes' shapes, the
    // listed cameras, the enabled panels' clipping and the objects' components and children
    // (TouchGround); while none of it changed, a ray at a pixel meets what it met before, and its
    // answer is taken from the check that asked it (a check after a frame of the standing lobby
    // casts none of the tap-through rule's rays under the package box anew). A whole check asks
    // every ray.
    bool Reaches(KestoEngine::Collider* collider, float x, float y)
    {
        if (!m_TouchGroundRead)
        {
            m_TouchGroundRead = true;
            std::vector<uint32_t>& now = m_Lists.touchGroundNow;
            TouchGround(now);
            if (now != m_Lists.touchGround)
            {
                m_Lists.touches.clear();
                std::swap(now, m_Lists.touchGround);
            }
        }
        TouchAnswer* kept = nullptr;
        for (TouchAnswer& a : m_Lists.touches)
            if (a.collider == collider && a.x == x && a.y == y)
            {
                kept = &a;
                break;
            }
        if (kept != nullptr && !m_Whole)
            return kept->reaches;
        // A whole check asks the ray anew and keeps its answer in the place of the one before, so
        // that checks over a standing screen keep one answer for each ray, not one per check.
        const bool reaches = zunda::TouchReaches(collider, Vector3(x, y, 0));
        if (kept != nullptr)
            kept->reaches = reaches;
        else
            m_Lists.touches.push_back({collider, x, y, reaches});
        return reaches;
    }

    // What zunda::UICamera::Raycast answers from besides the pixel, as bits: the count of changes
    // to the shapes the physics scenes' queries meet and the scenes themselves, the counts of
    // changes to objects' components and transforms' children (which collider is whose, and the
    // panel above it), each listed camera as the ray reads it (alive, switched on, its mask,
    // reach, screen rectangle, mappings and clip planes), and each enabled panel's clipping.
    static void TouchGround(std::vector<uint32_t>& out)
    {
        out.clear();
        const auto word = [&out](uint64_t v) {
            out.push_back(static_cast<uint32_t>(v));
            out.push_back(static_cast<uint32_t>(v >> 32));
        };
        const auto bits = [&out](float f) { out.push_back(std::bit_cast<uint32_t>(f)); };
        word(NxScene::getQueryRevision());
        word(reinterpret_cast<uintptr_t>(GetDynamicsScene()));
        out.push_back(::GameObject::GetComponentListChangeCount());
        out.push_back(::Transform::GetHierarchyChangeCount());
        zunda::UICamera::CameraList* cameras = zunda::UICamera::get_list();
        for (int32_t i = 0; cameras != nullptr && i < cameras->get_Count(); ++i)
        {
            zunda::UICamera* cam = cameras->get_Item(i).Get();
            word(reinterpret_cast<uintptr_t>(cam));
            const bool on =
                brask::IsAlive(cam) && cam->get_enabled() && zunda::ZundaTools::GetActive(cam->get_gameObject());
            out.push_back(on ? 1u : 0u);
            if (!on)
                continue;
            KestoEngine::Camera* camera = cam->get_cachedCamera();
            word(reinterpret_cast<uintptr_t>(camera));
            auto* native = brask::IsAlive(camera)
                               ? static_cast<::Camera*>(Scripting::GetCachedPtrFromScriptingWrapper(camera))
                               : nullptr;
            out.push_back(native != nullptr ? 1u : 0u);
            if (native == nullptr)
                continue;
            out.push_back(static_cast<uint32_t>(cam->eventReceiverMask));
            out.push_back(cam->clipRaycasts ? 1u : 0u);
            bits(cam->rangeDistance);
            out.push_back(native->GetCullingMask());
            out.push_back(native->GetOrthographic() ? 1u : 0u);
            bits(native->GetNear());
            bits(native->GetFar());
            const Rectf rect = native->GetCameraRect(true);
            for (const float f : {rect.x, rect.y, rect.width, rect.height})
                bits(f);
            for (const Matrix4x4f* m : {&native->GetWorldToClipMatrix(), &native->GetCameraToWorldMatrix()})
                for (const float f : m->m_Data)
                    bits(f);
        }
        zunda::UIPanel::PanelList* panels = zunda::UIPanel::get_list();
        for (int32_t i = 0; panels != nullptr && i < panels->get_Count(); ++i)
        {
            zunda::UIPanel* panel = panels->get_Item(i).Get();
            word(reinterpret_cast<uintptr_t>(panel));
            if (brask::IsAlive(panel))
                panel->AppendVisibilityState(out);
        }
    }

    // The screen of the backdrop drawn as widget `b` (see CheckTapThrough), or null when nothing
    // is drawn in front of it.
    Transform* ScreenOf(size_t b) const
    {
        const Drawn& shade = m_Drawn[b];
        for (uint32_t k = 1; k < shade.line.count; ++k)
        {
            Transform* at = m_Lines[shade.line.begin + k];
            for (size_t i = b + 1; i < m_Drawn.size(); ++i)
                if (Under(m_Drawn[i], at))
                    return at;
        }
        return nullptr;
    }

    // Whether the button draws widgets (on its object or under it), each before widget `i`.
    bool HiddenUnder(Transform* button, size_t i) const
    {
        auto at = std::lower_bound(m_UnderButton.begin(), m_UnderButton.end(), std::make_pair(button, size_t{0}));
        if (at == m_UnderButton.end() || at->first != button)
            return false;
        for (; at != m_UnderButton.end() && at->first == button; ++at)
            if (at->second > i)
                return false;
        return true;
    }

    // Whether a shade is one that dims the screen behind while leaving it live (a menu that slides
    // out over a screen whose buttons still answer and close it): its object is named "LiveShade".
    // It still stands between texts as a backdrop does; it takes no touch by design.
    static bool LeavesLive(const Drawn& shade)
    {
        return NameOf(brask::Ref<GameObject>(shade.widget->get_gameObject()).Get()) == kLiveShadeName;
    }

    // Whether a backdrop hides all that is drawn under it: drawn at full alpha from an opaque cell.
    static bool Opaque(const Drawn& shade) { return Covers(shade, 0.99f); }

    // Whether a backdrop draws the whole of its box, from a cell it tints to at least `least` (by
    // default a backdrop's least: a shade that dims the screen behind).
    static bool Covers(const Drawn& shade, float least = kBackdropAlpha)
    {
        float alpha = 0;
        ColourOf(shade, alpha);
        return !shade.transparent && (shade.image || shade.solid) && alpha >= least;
    }

    // The object holding a backdrop's popup (see CheckPopupBackdrops).
    Transform* PopupOf(const Drawn& shade) const
    {
        return shade.line.count > 1 ? m_Lines[shade.line.begin + 1] : shade.panelAt;
    }

    // The colour a widget is drawn in (its cell's middle, tinted) and the alpha it is drawn with.
    static Shown ColourOf(const Drawn& d, float& alpha)
    {
        NoteTinted(d.widget);
        alpha = d.alpha;
        Shown c{d.color.r, d.color.g, d.color.b};
        if (d.cellKnown)
        {
            c = {c.r * d.cell.r, c.g * d.cell.g, c.b * d.cell.b};
            alpha *= d.cell.a;
        }
        return c;
    }

    // What the pictures drawn before widget `i` show at the screen's point (x, y), one laid on the
    // other in their drawing order over the frame's black (a hollow frame or a bar draws nothing
    // at its middle).
    Shown GroundAt(size_t i, float x, float y) const
    {
        Shown ground;
        for (size_t k = 0; k < i; ++k)
        {
            if ((m_Flags[k] & (kDrawnLabel | kDrawnClear)) != 0 || !m_Bounds[k].Contains(x, y))
                continue;
            const Drawn& w = m_Drawn[k];
            if (!w.image && !w.solid)
                continue;
            float alpha = 0;
            const Shown colour = ColourOf(w, alpha);
            ground = Blend(ground, colour, alpha);
        }
        return ground;
    }

    // Whether a picture drawn after widget `i`, smaller than the screen, hides all of `area`: a
    // popup's box over a text behind it hides the text whatever the shade does.
    bool HiddenByBox(size_t i, const Box& area) const
    {
        const Hider* end = m_Hiders.data() + m_Hiders.size();
        for (const Hider* h = HidersAfter(i); h != end; ++h)
            if (h->bounds.Contains(area, 0.0f) && h->bounds.Area() < m_Drawn[h->index].screen.Area() * kBackdropShare)
                return true;
        return false;
    }

    // The texts of the screen behind the popup: drawn before its backdrop, on the screen, not of the
    // popup and not hidden by a box in front of them. Whether there is one (a backdrop over none is
    // the screen's own background, with its page in front of it), and "thin-backdrop" when one of
    // them still stands out from its ground at kReadThroughContrast or more once every shade over
    // the whole screen drawn after it (this backdrop among them) has dimmed both: the screen behind
    // reads through the backdrop and mixes with the popup.
    bool CheckReadThrough(size_t b, Transform* popup)
    {
        const Drawn& shade = m_Drawn[b];
        // White on black under this shade alone: a shade that leaves no more than the threshold
        // there leaves less for any text (more shades dim it further), and no text is read.
        float shadeAlpha = 0;
        const Shown shadeColour = ColourOf(shade, shadeAlpha);
        const bool thin = Contrast(Blend({1, 1, 1}, shadeColour, shadeAlpha), Blend({}, shadeColour, shadeAlpha)) >=
                          kReadThroughContrast;
        bool behind = false;
        for (size_t i = 0; i < b; ++i)
        {
            if ((m_Flags[i] & kDrawnText) == 0)
                continue;
            const Drawn& text = m_Drawn[i];
            const Box seen = Intersect(text.bounds, text.screen);
            if (seen.Empty() || Under(text, popup) || HiddenByBox(i, text.bounds))
                continue;
            behind = true;
            if (!thin)
                return true;
            Shown ground = GroundAt(i, (seen.x0 + seen.x1) * 0.5f, (seen.y0 + seen.y1) * 0.5f);
            float inkAlpha = 0;
            const Shown inkColour = ColourOf(text, inkAlpha);
            Shown ink = Blend(ground, inkColour, inkAlpha);
            const float before = Contrast(ink, ground);
            if (before < kReadThroughContrast)
                continue;
            for (const size_t k : m_Backdrops)
            {
                if (k <= i || (k > b && Under(text, PopupOf(m_Drawn[k]))))
                    continue;
                float alpha = 0;
                const Shown colour = ColourOf(m_Drawn[k], alpha);
                ground = Blend(ground, colour, alpha);
                ink = Blend(ink, colour, alpha);
            }
            const float after = Contrast(ink, ground);
            if (after < kReadThroughContrast)
                continue;
            char ratios[64];
            std::snprintf(ratios, sizeof ratios, "%.1f:1 (%.1f:1 unshaded)", after, before);
            Add(shade.widget->get_cachedTransform(), "thin-backdrop",
                "the screen behind reads through it: " + Quoted(text.text) + " (" +
                    PathOf(text.widget->get_cachedTransform()) + ") stands out from its ground at " + ratios);
            return true;
        }
        return behind;
    }

    // A picture of neither the popup nor the shade drawn in front of the backdrop (before the next
    // popup's backdrop) and not hidden after: a piece of the screen behind standing undimmed in
    // front of it, over the popup's texts or beside them.
    void CheckOverBackdrop(size_t b, size_t next, Transform* popup)
    {
        const Drawn& shade = m_Drawn[b];
        for (size_t k = b + 1; k < next; ++k)
        {
            if ((m_Flags[k] & (kDrawnLabel | kDrawnClear)) != 0)
                continue;
            const Drawn& w = m_Drawn[k];
            const Box seen = Intersect(w.bounds, w.screen);
            if (w.alpha < kBackdropAlpha || seen.Width() < kOverlapPixels || seen.Height() < kOverlapPixels ||
                Under(w, popup) || !Checked(w) || CoveredAfter(k, seen))
                continue;
            std::string over;
            for (size_t i = b + 1; i < k && over.empty(); ++i)
                if ((m_Flags[i] & kDrawnText) != 0 && Under(m_Drawn[i], popup))
                    for (const Box& glyph : QuadsOf(m_Drawn[i]))
                        if (Intersect(glyph, seen).Area() >= glyph.Area() * 0.5f && glyph.Area() > 0)
                        {
                            over = ", over " + Quoted(m_Drawn[i].text) + " (" +
                                   PathOf(m_Drawn[i].widget->get_cachedTransform()) + ")";
                            break;
                        }
            Add(w.widget->get_cachedTransform(), "over-backdrop",
                PathOf(w.widget->get_cachedTransform()) + " (" + Describe(seen) +
                    ") of the screen behind is drawn in front of " + PathOf(shade.widget->get_cachedTransform()) +
                    ", the backdrop of " + PathOf(popup) + over);
        }
    }

    // A picture drawn blank where a person looks for what it hides: an opaque picture of one flat
    // colour (or a sprite without its frame) over texts or pictures of other panels drawn before it, with nothing
    // drawn on it (a plate holds its own texts and icons; a shade over the whole screen is a
    // backdrop, a thin line or a small mark hides no content).
    void CheckBlankPictures()
    {
        for (const Hider& h : m_Hiders)
        {
            const size_t k = h.index;
            if (Replay(kBlankRule, k))
            {
                // Its one finding is its being blank.
                if (m_Lists.rulesKeeping.spans[k * kRules + kBlankRule].count != 0)
                    m_Blanks.push_back(k);
                continue;
            }
            TestBlank(k);
            Recorded(kBlankRule, k);
        }
    }

    void TestBlank(size_t k)
    {
        constexpr float kLeastSide = 8.0f;
        {
            const Drawn& plate = m_Drawn[k];
            if (!Checked(plate) || plate.bounds.Width() < kLeastSide || plate.bounds.Height() < kLeastSide ||
                Intersect(plate.bounds, plate.screen).Area() >= plate.screen.Area() * kBackdropShare)
                return;
            const Drawn* hidden = nullptr;
            // What it hides of other panels (over its own panel's texts the depths tell, see
            // CheckCovered); a popup's plate over the screen its backdrop shades hides nothing.
            for (size_t i = 0; i < k && hidden == nullptr; ++i)
                if (Intersect(m_Bounds[i], plate.bounds).Area() >= m_Bounds[i].Area() * 0.5f &&
                    m_Drawn[i].panel != plate.panel && Content(i) && !Backdrop(i, k))
                    hidden = &m_Drawn[i];
            if (hidden == nullptr || (!plate.frameless && !Flat(k)) || CoveredAfter(k, plate.bounds) || HoldsContent(k))
                return;
            m_Blanks.push_back(k);
            Add(plate.widget->get_cachedTransform(), "blank-picture",
                PathOf(plate.widget->get_cachedTransform()) + " (" + Describe(plate.bounds) + ") is drawn " +
                    (plate.frameless ? "without its atlas frame" : "in one flat colour") + " over \"" +
                    (hidden->label != nullptr ? std::string(hidden->text)
                                              : PathOf(hidden->widget->get_cachedTransform())) +
                    "\" with nothing on it");
        }
    }

    // A picture drawn from a placeholder where an image is expected: a cell of one or two pixels
    // (a 1x1 sprite) stretched to a picture's size, or a flat white cell blown up far past its own
    // size, shown white. A texture widget holds an image of its own: one drawn so is a placeholder
    // whatever stands on it; a sprite so drawn with texts or icons on it is the plate they stand on.
    // A flat white sprite laid on a picture, its middle on it, is the same at any size from a small
    // mark's up: the empty stand-in of a badge or an icon over a thumbnail.
    void CheckPlaceholders()
    {
        constexpr float kLeastSide = 24.0f;
        constexpr float kLeastMark = 8.0f;
        constexpr float kTinyCell = 2.0f;
        constexpr float kWhite = 0.9f;
        for (const Hider& h : m_Hiders)
        {
            const size_t k = h.index;
            if (Replay(kPlaceholderRule, k))
                continue;
            [&] {
                const Drawn& d = m_Drawn[k];
                if (!Checked(d) || (!d.image && !d.simple) || d.frameless || d.cellWidth <= 0 || d.cellHeight <= 0 ||
                    d.bounds.Width() < kLeastMark || d.bounds.Height() < kLeastMark ||
                    std::find(m_Blanks.begin(), m_Blanks.end(), k) != m_Blanks.end())
                    return;
                const bool large = d.bounds.Width() >= kLeastSide && d.bounds.Height() >= kLeastSide;
                const bool tiny = d.cellWidth <= kTinyCell && d.cellHeight <= kTinyCell;
                // Stretched: a texture's whole cell three times over, an atlas's cell eight times (an
                // atlas's white cell tinted is the toolkit's plain box, drawn at any size).
                const float stretch = d.image ? 3.0f : 8.0f;
                const bool stretched =
                    d.unclipped.Width() >= d.cellWidth * stretch && d.unclipped.Height() >= d.cellHeight * stretch;
                NoteTinted(d.widget);
                const KestoEngine::Color tint = d.color;
                const bool white = d.cellKnown && tint.r * d.cell.r >= kWhite && tint.g * d.cell.g >= kWhite &&
                                   tint.b * d.cell.b >= kWhite;
                const Drawn* on = nullptr;
                if (!large || (!tiny && !stretched))
                {
                    if (d.image || !white || (on = PictureUnder(k)) == nullptr)
                        return;
                }
                else if (!(d.image && tiny) && !white)
                    return;
                if (!Flat(k) || CoveredAfter(k, d.bounds) || Intersect(d.bounds, d.screen).Empty())
                    return;
                if (!d.image && HoldsContent(k))
                    return;
                const auto n = [](float v) { return std::to_string(static_cast<int>(std::lround(v))); };
                Add(d.widget->get_cachedTransform(), "placeholder-picture",
                    PathOf(d.widget->get_cachedTransform()) + " (" + Describe(d.bounds) + ") is drawn from a " +
                        n(d.cellWidth) + "x" + n(d.cellHeight) + (white ? " white" : "") + " cell " +
                        (on != nullptr ? "on " + PathOf(on->widget->get_cachedTransform()) + " with nothing on it"
                                       : std::string("stretched over it")));
            }();
            Recorded(kPlaceholderRule, k);
        }
    }

    // A dark box where a picture belongs: an image or a simple sprite of a picture's size and
    // shape, drawn from no texture (a missing image) or from a cell of one flat dark colour, with
    // nothing on it. A shade dims what lies under it and a silhouette is a shape on a clear cell:
    // neither is one flat box standing alone.
    void CheckDarkPictures()
    {
        for (size_t k = 0; k < m_Drawn.size(); ++k)
        {
            if (Replay(kDarkRule, k))
                continue;
            TestDark(k);
            Recorded(kDarkRule, k);
        }
    }

    void TestDark(size_t k)
    {
        constexpr float kLeastSide = 24.0f;
        constexpr float kLongest = 2.5f; // the longer side at most this many times the shorter
        constexpr float kDark = 0.2f;    // the shown colour's lightness at most this
        const Drawn& d = m_Drawn[k];
        const float w = d.bounds.Width(), h = d.bounds.Height();
        if (d.label != nullptr || !Checked(d) || (!d.image && !d.simple) || d.alpha < kOpaqueAlpha || d.transparent ||
            d.frameless || w < kLeastSide || h < kLeastSide || std::max(w, h) > kLongest * std::min(w, h) ||
            Intersect(d.bounds, d.screen).Empty() ||
            Intersect(d.bounds, d.screen).Area() >= d.screen.Area() * kBackdropShare ||
            std::find(m_Blanks.begin(), m_Blanks.end(), k) != m_Blanks.end())
            return;
        NoteTinted(d.widget);
        const KestoEngine::Color tint = d.color;
        const float lightness = 0.299f * tint.r * d.cell.r + 0.587f * tint.g * d.cell.g + 0.114f * tint.b * d.cell.b;
        if (!d.textureless && !(d.cellKnown && lightness <= kDark && Flat(k)))
            return;
        if (CoveredAfter(k, d.bounds) || HoldsContent(k) || Shades(k))
            return;
        Add(d.widget->get_cachedTransform(), "dark-picture",
            PathOf(d.widget->get_cachedTransform()) + " (" + Describe(d.bounds) + ") is drawn " +
                (d.textureless ? std::string("without a texture") : "in one flat dark colour") +
                " with nothing on it, a dark box where a picture belongs");
    }

    // Whether the picture dims something drawn before it: most of a text or a picture lies under it.
    bool Shades(size_t k)
    {
        const Box& box = m_Bounds[k];
        for (size_t i = 0; i < k; ++i)
            if (Intersect(m_Bounds[i], box).Area() >= m_Bounds[i].Area() * 0.5f && Content(i) && !Backdrop(i, k))
                return true;
        return false;
    }

    // A sliced sprite drawn larger than its widget: its borders take more room than the widget's
    // rectangle has, so that its quads stand past the rectangle's sides over what lies beside
    // it. What the panel's clip cuts away is not seen.
    void CheckSpills()
    {
        for (size_t k = 0; k < m_Drawn.size(); ++k)
        {
            if (Replay(kSpillRule, k))
                continue;
            TestSpill(k);
            Recorded(kSpillRule, k);
        }
    }

    void TestSpill(size_t k)
    {
        const Drawn& d = m_Drawn[k];
        if (!d.spills || !Checked(d) || d.rect.Contains(d.bounds, kSlackPixels) ||
            Intersect(d.bounds, d.screen).Empty() || CoveredAfter(k, d.bounds))
            return;
        Add(d.widget->get_cachedTransform(), "sprite-past-widget",
            "the sliced sprite is drawn at " + Describe(d.bounds) + ", past its widget's rectangle " +
                Describe(d.rect) + ": its borders are larger than the widget");
    }

    // The larger picture (not a plain box) drawn before widget `k` under its middle, with nothing
    // covering the whole screen between them; null when there is none.
    const Drawn* PictureUnder(size_t k)
    {
        const Drawn& d = m_Drawn[k];
        const float cx = (d.bounds.x0 + d.bounds.x1) * 0.5f, cy = (d.bounds.y0 + d.bounds.y1) * 0.5f;
        for (size_t i = k; i-- > 0;)
        {
            if (!m_Bounds[i].Contains(cx, cy) || m_Bounds[i].Area() <= d.bounds.Area())
                continue;
            if ((m_Flags[i] & kDrawnLabel) != 0)
                continue;
            const Drawn& under = m_Drawn[i];
            if (Checked(under) && !Backdrop(i, k) && Content(i))
                return &under;
        }
        return nullptr;
    }

    // Whether two widgets are drawn by draw calls of their own (another material or panel): the
    // order between them is the draw calls' order, not their depths.
    // `a` and `b` are places in the drawing order, which is that of the sorted keys (see Order).
    bool ApartInDrawing(size_t a, size_t b) const
    {
        const DrawKey& x = m_Keys[a].first;
        const DrawKey& y = m_Keys[b].first;
        return std::get<4>(x) != std::get<4>(y) || std::get<5>(x) != std::get<5>(y);
    }

    // A texture widget shown with its image where a person sees none of it: drawn a pixel or two
    // across (a texture left at its unit size), or drawn before an opaque picture of one flat colour
    // of its own panel, or of a panel holding it, that covers the whole of it (the plate it was to
    // fill, drawn over it), a sliced plate of its group whose centre is filled included (a hollow
    // frame is a window over it). A sprite the same, under such a plate of another draw call (a badge of a
    // part with a panel of its own, drawn before the box's cover). Another panel's box over it (a
    // popup over a card) hides it on purpose.
    void CheckHiddenPictures()
    {
        for (size_t k = 0; k < m_Drawn.size(); ++k)
        {
            if (Replay(kHiddenRule, k))
                continue;
            TestHidden(k);
            Recorded(kHiddenRule, k);
        }
    }

    void TestHidden(size_t k)
    {
        constexpr float kLeastSide = 2.0f;
        // An opaque texture widget, or an opaque picture whose cell is not empty.
        const uint8_t flags = m_Flags[k];
        if ((flags & kDrawnOpaque) == 0 || ((flags & kDrawnImage) == 0 && (flags & (kDrawnLabel | kDrawnClear)) != 0))
            return;
        const Drawn& d = m_Drawn[k];
        const bool sprite = !d.image && d.label == nullptr && !d.transparent;
        if ((!d.image && !sprite) || !Checked(d) || d.alpha < kOpaqueAlpha || Intersect(d.unclipped, d.screen).Empty())
            return;
        const auto at = [&d] { return d.widget->get_cachedTransform(); };
        if (d.image && (d.unclipped.Width() <= kLeastSide || d.unclipped.Height() <= kLeastSide))
        {
            Add(at(), "hidden-picture",
                PathOf(at()) + " is drawn at " + Describe(d.unclipped) + ", too small to show its image");
            return;
        }
        // An image drawn from a clear cell of a pixel or two (the stand-in texture until its own
        // has loaded) stretched to a picture's size shows nothing where its picture belongs.
        constexpr float kTinyCell = 2.0f, kLeastPicture = 16.0f;
        if (d.image && d.transparent && d.cellWidth > 0 && d.cellWidth <= kTinyCell && d.cellHeight <= kTinyCell &&
            d.bounds.Width() >= kLeastPicture && d.bounds.Height() >= kLeastPicture && !CoveredAfter(k, d.bounds))
        {
            const auto n = [](float v) { return std::to_string(static_cast<int>(std::lround(v))); };
            Add(at(), "hidden-picture",
                PathOf(at()) + " (" + Describe(d.bounds) + ") is drawn from a clear " + n(d.cellWidth) + "x" +
                    n(d.cellHeight) + " texture: nothing of its picture is seen");
            return;
        }
        // The widgets that hide what lies under them, drawn after it: those the list's own
        // bounds show covering all of it are read further.
        const float area = d.bounds.Area();
        for (const Hider* h = HidersAfter(k); h != m_Hiders.data() + m_Hiders.size(); ++h)
        {
            if (Intersect(h->bounds, d.bounds).Area() < area)
                continue;
            const size_t j = h->index;
            const Drawn& over = m_Drawn[j];
            if (over.label != nullptr || !over.solid || (sprite && !ApartInDrawing(k, j)) ||
                Intersect(over.bounds, over.screen).Area() >= over.screen.Area() * kBackdropShare ||
                (over.panel != d.panel && !Under(d, over.panelAt)) || !Flat(j) ||
                (!over.simple && !OfItsGroup(d, over)))
                continue;
            Add(at(), "hidden-picture",
                PathOf(at()) + " (" + Describe(d.bounds) + ") is drawn under " +
                    PathOf(over.widget->get_cachedTransform()) + ", a plate of its panel covering all of it");
            break;
        }
    }

    // Whether a sliced plate is of the picture's own group (its parent holds the picture: a row's
    // background and the row's thumbnail), not the box of a popup laid over another piece of the
    // panel's screen.
    bool OfItsGroup(const Drawn& picture, const Drawn& plate) const
    {
        return plate.line.count > 1 && Under(picture, m_Lines[plate.line.begin + 1]);
    }

    // Whether something a person reads or recognises is drawn on the picture after it (its centre
    // within the picture, smaller than it).
    bool HoldsContent(size_t k)
    {
        const Box plate = m_Bounds[k];
        for (size_t j = k + 1; j < m_Drawn.size(); ++j)
        {
            const Box& on = m_Bounds[j];
            const float cx = (on.x0 + on.x1) * 0.5f, cy = (on.y0 + on.y1) * 0.5f;
            if (plate.Contains(cx, cy) && on.Area() < plate.Area() && Content(j))
                return true;
        }
        return false;
    }

    // Two buttons whose plates touch or overlap along a side read as one plate with two captions:
    // a person cannot tell where one ends and the next begins. A button's plate is the largest
    // opaque picture it draws; plates of different colours, a small button laid on another (its
    // middle on the other's plate) and a button inside another are told apart.
    void CheckMergedPlates()
    {
        constexpr float kTouch = 1.0f;
        constexpr float kSharedSide = 0.5f;
        constexpr float kSameColour = 0.1f;
        // A plate on the ground needs less to stand apart than two plates side by side: a row a
        // shade lighter than the page behind it still reads as a row (a twelfth of a channel).
        constexpr float kGroundColour = 0.06f;
        std::vector<Plate>& plates = m_Lists.plates;
        for (const Tappable& t : m_Tappable)
        {
            size_t best = m_Drawn.size();
            for (auto at =
                     std::lower_bound(m_UnderButton.begin(), m_UnderButton.end(), std::make_pair(t.button, size_t{0}));
                 at != m_UnderButton.end() && at->first == t.button; ++at)
            {
                const Drawn& d = m_Drawn[at->second];
                if (d.label == nullptr && d.alpha >= kOpaqueAlpha && !d.transparent &&
                    (best == m_Drawn.size() || d.bounds.Area() > m_Drawn[best].bounds.Area()))
                    best = at->second;
            }
            if (best == m_Drawn.size() || CoveredAfter(best, m_Drawn[best].bounds) ||
                Intersect(m_Drawn[best].bounds, m_Drawn[best].screen).Empty())
                continue;
            // A button drawn on another button's plate is the same plate: one of them is enough.
            if (std::any_of(plates.begin(), plates.end(), [best](const Plate& p) { return p.widget == best; }))
                continue;
            plates.push_back({&t, best});
        }
        const auto shown = [](const Drawn& d) {
            NoteTinted(d.widget);
            const KestoEngine::Color tint = d.color;
            return std::array<float, 3>{tint.r * d.cell.r, tint.g * d.cell.g, tint.b * d.cell.b};
        };
        const auto alike = [&shown](const Drawn& a, const Drawn& b, float apart) {
            const std::array<float, 3> ca = shown(a), cb = shown(b);
            for (size_t c = 0; c < 3; ++c)
                if (std::fabs(ca[c] - cb[c]) >= apart)
                    return false;
            return true;
        };
        // A plate of nearly the colour of what it stands on (the picture drawn last under its
        // middle, larger than it, not the button's own) cannot be told from it: the button reads
        // as a caption on the ground. A plate is a box of one colour: a card's portrait is told
        // by its picture. A small button laid on another's plate is told by its own
        // icon or caption (a card's favourite mark), as above.
        for (const Plate& p : plates)
        {
            const Drawn& plate = m_Drawn[p.widget];
            if (!p.button->checked || !plate.cellKnown)
                continue;
            const float cx = (plate.bounds.x0 + plate.bounds.x1) * 0.5f;
            const float cy = (plate.bounds.y0 + plate.bounds.y1) * 0.5f;
            for (size_t k = p.widget; k-- > 0;)
            {
                const Drawn& w = m_Drawn[k];
                if (!m_Bounds[k].Contains(cx, cy) || w.label != nullptr || w.transparent || w.alpha < kOpaqueAlpha ||
                    w.bounds.Area() <= plate.bounds.Area() || Under(w, p.button->button))
                    continue;
                const auto isPlate = [k](const Plate& other) { return other.widget == k; };
                if (w.cellKnown && alike(plate, w, kGroundColour) &&
                    std::none_of(plates.begin(), plates.end(), isPlate) && Flat(p.widget))
                    Add(p.button->button, "plate-like-ground",
                        "the plate of " + PathOf(p.button->button) + " (" + Describe(plate.bounds) + ", " +
                            HexOf(shown(plate)) + ") is nearly the colour of " +
                            PathOf(w.widget->get_cachedTransform()) + " under it (" + HexOf(shown(w)) +
                            "): the two cannot be told apart");
                break;
            }
        }
        for (size_t i = 0; i < plates.size(); ++i)
            for (size_t j = i + 1; j < plates.size(); ++j)
            {
                const Tappable& first = *plates[i].button;
                const Tappable& second = *plates[j].button;
                if (!first.checked && !second.checked)
                    continue;
                const Drawn& a = m_Drawn[plates[i].widget];
                const Drawn& b = m_Drawn[plates[j].widget];
                const float shareX = std::min(a.bounds.x1, b.bounds.x1) - std::max(a.bounds.x0, b.bounds.x0);
                const float shareY = std::min(a.bounds.y1, b.bounds.y1) - std::max(a.bounds.y0, b.bounds.y0);
                if (shareX < -kTouch || shareY < -kTouch)
                    continue;
                const float side = std::max(shareX / std::min(a.bounds.Width(), b.bounds.Width()),
                                            shareY / std::min(a.bounds.Height(), b.bounds.Height()));
                if (side < kSharedSide)
                    continue;
                // Asked of the scene only for plates that meet.
                if (IsUnder(first.button, second.button) || IsUnder(second.button, first.button))
                    continue;
                const auto middleOn = [](const Drawn& small, const Drawn& big) {
                    return big.bounds.Contains((small.bounds.x0 + small.bounds.x1) * 0.5f,
                                               (small.bounds.y0 + small.bounds.y1) * 0.5f);
                };
                if (middleOn(a, b) || middleOn(b, a))
                    continue;
                if (a.cellKnown && b.cellKnown && !alike(a, b, kSameColour))
                    continue;
                // Named by the one further along (right, or below), when it is checked.
                const bool secondOn =
                    b.bounds.x0 + b.bounds.x1 > a.bounds.x0 + a.bounds.x1 ||
                    (b.bounds.x0 + b.bounds.x1 == a.bounds.x0 + a.bounds.x1 && b.bounds.y0 < a.bounds.y0);
                const bool nameSecond = second.checked && (secondOn || !first.checked);
                const Tappable& named = nameSecond ? second : first;
                const Tappable& other = nameSecond ? first : second;
                Add(named.button, "merged-plates",
                    "the plate of " + PathOf(named.button) + " (" + Describe((nameSecond ? b : a).bounds) + ") " +
                        (shareX > 0 && shareY > 0 ? "overlaps" : "touches") + " that of " + PathOf(other.button) +
                        ": the two read as one");
            }
    }

    // A group of radio buttons (a page's tabs, a list's filters) shown with none of them chosen:
    // a person cannot tell which page or list stands. A group is the shown boxes of one radio
    // root; a box is shown when something under it is drawn and not hidden.
    void CheckRadioGroups()
    {
        if (m_Radios.empty())
            return;
        // A box's object and its place in m_Radios, sorted.
        std::vector<std::pair<Transform*, size_t>>& boxes = m_Lists.radioBoxes;
        for (size_t r = 0; r < m_Radios.size(); ++r)
            boxes.emplace_back(m_Radios[r]->get_transform(), r);
        std::sort(boxes.begin(), boxes.end());
        std::vector<char>& seen = m_Lists.radioSeen;
        seen.assign(m_Radios.size(), 0);
        for (size_t i = 0; i < m_Drawn.size(); ++i)
        {
            const Drawn& d = m_Drawn[i];
            if (CoveredAfter(i, d.bounds) || Intersect(d.bounds, d.screen).Empty())
                continue;
            for (uint32_t k = 0; k < d.line.count; ++k)
                for (auto at = std::lower_bound(boxes.begin(), boxes.end(),
                                                std::make_pair(m_Lines[d.line.begin + k], size_t{0}));
                     at != boxes.end() && at->first == m_Lines[d.line.begin + k]; ++at)
                    seen[at->second] = 1;
        }
        // The shown boxes by their root, sorted: each root's run is its group, the roots in order.
        std::vector<std::pair<Transform*, size_t>>& shown = m_Lists.radioRoots;
        for (size_t r = 0; r < m_Radios.size(); ++r)
            if (seen[r] != 0)
                shown.emplace_back(m_Radios[r]->radioButtonRoot.Get(), r);
        std::sort(shown.begin(), shown.end());
        for (size_t begin = 0, end = 0; begin < shown.size(); begin = end)
        {
            Transform* root = shown[begin].first;
            // The group's shown boxes, and whether one of them is chosen.
            std::pair<int, bool> group{0, false};
            for (end = begin; end < shown.size() && shown[end].first == root; ++end)
            {
                ++group.first;
                zunda::UICheckbox* box = m_Radios[shown[end].second];
                RecordField(Standing::kByte, &box->mChecked, box->mChecked ? 1 : 0);
                group.second = group.second || box->get_isChecked();
            }
            if (group.first < 2 || group.second || !brask::IsAlive(root))
                continue;
            if (m_Root != nullptr && !IsUnder(root, m_RootTransform))
                continue;
            Add(root, "none-chosen",
                "none of the " + std::to_string(group.first) + " radio buttons shown under " + PathOf(root) +
                    " is chosen");
        }
    }

    // Whether the widget shows something a person reads or recognises: a text, or a picture that
    // is neither blank nor a plain box.
    bool Content(size_t i)
    {
        const uint8_t flags = m_Flags[i];
        if ((flags & kDrawnLabel) != 0)
            return (flags & kDrawnText) != 0;
        return (flags & (kDrawnOpaque | kDrawnClear | kDrawnFrameless)) == kDrawnOpaque && !Flat(i);
    }

    // Whether something drawn after `behind` and before `front` covers the whole screen.
    bool Backdrop(size_t behind, size_t front) const
    {
        const auto after = std::upper_bound(m_Backdrops.begin(), m_Backdrops.end(), behind);
        return after != m_Backdrops.end() && *after < front;
    }

    // Every shown sprite finds the picture it names: a name its atlas lacks (or a sprite naming a
    // picture with no atlas at all) draws nothing, or the picture the sprite had before. The
    // sprites are found down the active objects under the shown panels (a sprite without an atlas
    // has no material, so no panel lists it), not by a search over every object of the scene.
    // An object of the sprites' walk: its place, whether it is active, and its children's places.
    struct Node
    {
        ::Transform* t = nullptr;
        ::GameObject* go = nullptr;
        bool active = false;
        uint32_t firstChild = 0, children = 0;
    };
    // A script component of an active object of the walk.
    struct Script
    {
        uint32_t node;
        ::Component* native;
        brask::Object* wrapper;
    };

    void CheckSprites()
    {
        std::vector<::Transform*>& panels = m_Lists.panels;
        zunda::UIPanel::PanelList* list = zunda::UIPanel::get_list();
        for (int32_t p = 0; p < list->get_Count(); ++p)
        {
            zunda::UIPanel* panel = list->get_Item(p).Get();
            if (!Shows(panel))
                continue;
            if (auto* native = NativeTransform(panel->get_cachedTransform()))
                panels.push_back(native);
        }
        std::sort(panels.begin(), panels.end());
        panels.erase(std::unique(panels.begin(), panels.end()), panels.end());
        // The walk finds the scripts the last check's walk found while the shown panels, every
        // transform's children, every object's activity and every object's components are those
        // that walk saw.
        KeptWalk& kept = m_Lists.walk;
        const uint32_t hierarchy = ::Transform::GetHierarchyChangeCount();
        const uint32_t activity = ::GameObject::GetActivityChangeCount();
        const uint32_t components = ::GameObject::GetComponentListChangeCount();
        if (kept.valid && kept.hierarchy == hierarchy && kept.activity == activity && kept.components == components &&
            kept.panels == panels)
        {
            // A sprite whose check found nothing at its revision under the same root finds nothing
            // again: everything its check reads is the widget's own (its switch, alpha, name and
            // atlas) or its place in the walk, which stands.
            const bool sameRoot = kept.root == m_Root;
            for (KeptWalk::Script& entry : kept.scripts)
            {
                if ((entry.kinds & kSprite) == 0)
                {
                    CheckScript(entry.script, entry.kinds);
                    continue;
                }
                auto* sprite = static_cast<zunda::UISprite*>(entry.script);
                const uint64_t revision = sprite->mRevision;
                if (sameRoot && entry.clean == revision)
                    continue;
                entry.clean = CheckSprite(sprite) ? revision : 0;
            }
            kept.root = m_Root;
            return;
        }
        kept.valid = false;
        kept.scripts.clear();
        // The walk's roots, in the order it visits them (the last pushed first).
        std::vector<Node>& nodes = m_Lists.nodes;
        for (size_t p = panels.size(); p-- > 0;)
        {
            ::Transform* panel = panels[p];
            // Each panel's objects once: a panel under another shown panel is walked with it.
            bool nested = false;
            for (::Transform* up = panel->GetParent(); up != nullptr && !nested; up = up->GetParent())
                nested = std::binary_search(panels.begin(), panels.end(), up);
            if (!nested)
                nodes.push_back({panel});
        }
        const size_t roots = nodes.size();
        // The objects are read level by level, each kind of read over the whole level in one loop
        // (the objects, then whether they are active, then their components, then their script
        // objects): the reads of one loop do not wait on one another, so their trips to memory overlap.
        std::vector<Script>& scripts = m_Lists.scripts;
        for (size_t begin = 0, end = roots; begin < end; begin = end, end = nodes.size())
        {
            for (size_t n = begin; n < end; ++n)
                nodes[n].go = nodes[n].t->GetGameObjectPtr();
            for (size_t n = begin; n < end; ++n)
                nodes[n].active = nodes[n].go != nullptr && nodes[n].go->IsActive();
            const size_t firstScript = scripts.size();
            for (size_t n = begin; n < end; ++n)
            {
                if (!nodes[n].active)
                    continue;
                ::GameObject* go = nodes[n].go;
                for (int c = 0; c < go->GetComponentCount(); ++c)
                    if (::Object::IsDerivedFromClassID(go->GetComponentClassIDAtIndex(c), ClassID(ZedaDurerurod)))
                        scripts.push_back({static_cast<uint32_t>(n), go->GetComponentPtrAtIndex(c), nullptr});
            }
            for (size_t k = firstScript; k < scripts.size(); ++k)
                scripts[k].wrapper = Scripting::ScriptingWrapperFor(scripts[k].native);
            for (size_t n = begin; n < end; ++n)
            {
                if (!nodes[n].active)
                    continue;
                ::Transform* t = nodes[n].t;
                nodes[n].firstChild = static_cast<uint32_t>(nodes.size());
                for (int k = 0; k < t->GetChildrenCount(); ++k)
                    if (::Transform* child = t->GetChildPtr(k))
                        nodes.push_back({child});
                nodes[n].children = static_cast<uint32_t>(nodes.size()) - nodes[n].firstChild;
            }
        }
        // The sprites checked in the order of a walk down each root: an object's own, then each
        // child's in turn (the script components are listed by object already: nodes are numbered
        // level by level, and so are their components).
        std::vector<uint32_t>& pending = m_Lists.pending;
        for (size_t r = roots; r-- > 0;)
            pending.push_back(static_cast<uint32_t>(r));
        while (!pending.empty())
        {
            const Node& node = nodes[pending.back()];
            const uint32_t at = pending.back();
            pending.pop_back();
            if (!node.active)
                continue;
            for (auto script = std::lower_bound(scripts.begin(), scripts.end(), at,
                                                [](const Script&a, uint32_t node) { return a.node < node; });
                 script != scripts.end() && script->node == at; ++script)
            {
                const uint8_t kinds = KindsOf(script->wrapper, kSprite | kCheckbox | kFlipbook | kPauseFlipbook);
                if (kinds == 0)
                    continue;
                const uint64_t revision =
                    (kinds & kSprite) != 0 ? static_cast<zunda::UISprite*>(script->wrapper)->mRevision : 0;
                const bool clean = CheckScript(script->wrapper, kinds);
                kept.scripts.push_back({script->wrapper, kinds, clean ? revision : 0});
            }
            for (uint32_t k = node.children; k-- > 0;)
                pending.push_back(node.firstChild + k);
        }
        kept.valid = true;
        kept.hierarchy = hierarchy;
        kept.activity = activity;
        kept.components = components;
        kept.panels = panels;
        kept.root = m_Root;
    }

    // A script the sprite walk found, of the toolkit kinds `kinds`: a sprite's and a flip-book's
    // checks, a radio button listed for CheckRadioGroups. False when a sprite's check found a fault.
    bool CheckScript(brask::Object* script, uint8_t kinds)
    {
        if ((kinds & kSprite) != 0)
            return CheckSprite(static_cast<zunda::UISprite*>(script));
        else if ((kinds & kFlipbook) != 0)
        {
            auto* flipbook = static_cast<zunda::UISpriteAnimation*>(script);
            RecordPointer(&flipbook->mPrefix);
            CheckFlipbook(flipbook, flipbook->mPrefix.Get());
        }
        else if ((kinds & kPauseFlipbook) != 0)
        {
            auto* flipbook = static_cast<zunda::UIPauseSpriteAnimation*>(script);
            RecordPointer(&flipbook->mPrefix);
            CheckFlipbook(flipbook, flipbook->mPrefix.Get());
        }
        else if (auto* box = (kinds & kCheckbox) != 0 ? static_cast<zunda::UICheckbox*>(script) : nullptr)
        {
            RecordPointer(&box->radioButtonRoot);
            if (box->radioButtonRoot != nullptr && box->get_enabled())
                m_Radios.push_back(box);
        }
        return true;
    }

    static ::Transform* NativeTransform(Transform* t)
    {
        ::Object* native = brask::IsAlive(t) ? Scripting::GetCachedPtrFromScriptingWrapper(t) : nullptr;
        return native != nullptr && ::Object::IsDerivedFromClassID(native->GetClassID(), ClassID(Transform))
                   ? static_cast<::Transform*>(native)
                   : nullptr;
    }

    // The transform of a sprite the check looks at: enabled, drawn with some alpha (read without
    // making the widget a panel) and under the checked root; null otherwise.
    Transform* ShownSprite(zunda::UISprite* sprite)
    {
        if (!brask::IsAlive(sprite) || !sprite->get_enabled())
            return nullptr;
        zunda::UIPanel* panel = sprite->mPanel.Get();
        RecordPointer(&sprite->mPanel);
        if (brask::IsAlive(panel))
            RecordField(Standing::kFloat, &panel->mAlpha, std::bit_cast<uint32_t>(panel->mAlpha));
        const float alpha =
            sprite->get_color().a * sprite->get_effAlpha() * (brask::IsAlive(panel) ? panel->get_alpha() : 1.0f);
        if (alpha <= 0.001f)
            return nullptr;
        Transform* at = sprite->get_cachedTransform();
        return m_Root != nullptr && !IsUnder(at, m_RootTransform) ? nullptr : at;
    }

    // Why a shown sprite's picture is missing: no atlas, or none of that name in its atlas; null
    // when it is not (or the sprite is not shown, `at` then null).
    const char* SpriteFault(zunda::UISprite* sprite, Transform*& at)
    {
        at = ShownSprite(sprite);
        if (at == nullptr)
            return nullptr;
        brask::String* name = sprite->get_spriteName();
        if (name == nullptr || name->Length() == 0)
            return nullptr;
        zunda::UIAtlas* atlas = sprite->get_atlas();
        if (!brask::IsAlive(atlas))
            return "no atlas";
        // The entry the sprite holds for its name, when it holds one, is its atlas's: no search of
        // the atlas's list.
        zunda::UIAtlas::Sprite* held = sprite->mSpriteSet ? sprite->mSprite.Get() : nullptr;
        const bool holds = held != nullptr && held->name != nullptr && held->name->Length() == name->Length() &&
                           std::memcmp(held->name->Chars(), name->Chars(),
                                       sizeof(uint16_t) * static_cast<size_t>(name->Length())) == 0;
        if (holds)
            return nullptr;
        const bool found = Finds(sprite);
        RecordField(Standing::kSpriteFound, sprite, found ? 1 : 0);
        return found ? nullptr : "not in its atlas";
    }

    // False when it found the sprite's picture missing.
    bool CheckSprite(zunda::UISprite* sprite)
    {
        Transform* at = nullptr;
        const char* fault = SpriteFault(sprite, at);
        if (fault == nullptr)
            return true;
        const std::string name = sprite->get_spriteName()->ToUTF8();
        if (!brask::IsAlive(sprite->get_atlas()))
            Add(at, "missing-sprite", "the sprite \"" + name + "\" has no atlas to take it from");
        else
            Add(at, "missing-sprite", "the atlas " + NameOf(sprite->get_atlas()) + " has no sprite \"" + name + "\"");
        return false;
    }

    // A flip-book steps through the pictures of its sprite's atlas whose names start with its
    // prefix: without one, through every picture of the atlas, shown in turn where it stands.
    void CheckFlipbook(KestoEngine::ZedaDurerurod* flipbook, brask::String* prefix)
    {
        if (!brask::IsAlive(flipbook) || !flipbook->get_enabled() || (prefix != nullptr && prefix->Length() > 0))
            return;
        zunda::UISprite* sprite = flipbook->GetComponent<zunda::UISprite>();
        // A sprite so stepped is tested here as well as by its own check (see Standing::stepped).
        if (gRecording)
            StandingRecord().stepped.push_back(sprite);
        Transform* at = ShownSprite(sprite);
        if (at == nullptr)
            return;
        zunda::UIAtlas* atlas = sprite->get_atlas();
        zunda::UIAtlas::SpriteList* pictures = brask::IsAlive(atlas) ? atlas->get_spriteList() : nullptr;
        if (brask::IsAlive(atlas))
            RecordField(Standing::kPictures, atlas, ReadField(Standing::kPictures, atlas));
        if (pictures == nullptr || pictures->get_Count() < 2)
            return;
        Add(at, "whole-atlas-flipbook",
            "its flip-book has no name prefix: it steps through all " + std::to_string(pictures->get_Count()) +
                " pictures of the atlas " + NameOf(atlas));
    }

    // Whether the button sends a message when tapped (a check box's change counts).
    bool SendsMessage(GameObject* go)
    {
        ::Object* native = Scripting::GetCachedPtrFromScriptingWrapper(go);
        if (native == nullptr || !::Object::IsDerivedFromClassID(native->GetClassID(), ClassID(GameObject)))
            return SendsMessage(go, go->GetComponent<zunda::UIButtonMessage>(),
                                go->GetComponent<zunda::UIEventListener>(), go->GetComponent<zunda::UICheckbox>());
        const Sender& sender = SenderOf(static_cast<::GameObject*>(native));
        return SendsMessage(go, sender.message, sender.listener, sender.box);
    }

    // What of an engine object a button's test reads through the script layer: its script
    // object, its transform's and the first of each kind among its script components (as
    // GetComponent would find each, in one walk of the engine's list).
    struct Sender
    {
        ::GameObject* object = nullptr;
        uint32_t mark = 0;
        GameObject* go = nullptr;
        Transform* transform = nullptr;
        zunda::UIButtonMessage* message = nullptr;
        zunda::UIEventListener* listener = nullptr;
        zunda::UICheckbox* box = nullptr;
    };
    static constexpr size_t kSenderSlots = 256;

    // The object's Sender, read once for each object while the objects' components and the
    // transforms' children stand (Lists::mark, as the button table): a button's components are
    // then those read, and the kept script objects theirs. What they hold (a message's name, a
    // listener, a check box's receiver) is read anew each time.
    const Sender& SenderOf(::GameObject* object)
    {
        const size_t mask = kSenderSlots - 1;
        size_t place = (reinterpret_cast<uintptr_t>(object) >> 4) * 0x9E3779B97F4A7C15ull >> 56 & mask;
        Sender* slot = nullptr;
        for (size_t tried = 0; tried < kSenderSlots && slot == nullptr; ++tried, place = (place + 1) & mask)
        {
            Sender& at = m_Lists.senders[place];
            if (at.mark == m_Lists.mark && at.object == object)
                return at;
            if (at.mark != m_Lists.mark)
                slot = &at;
        }
        // With the table full, the last place is read anew each time.
        Sender& sender = slot != nullptr ? *slot : m_Lists.sender;
        sender = Sender{object, slot != nullptr ? m_Lists.mark : 0};
        sender.go = static_cast<GameObject*>(Scripting::ScriptingWrapperFor(object));
        sender.transform = static_cast<Transform*>(Scripting::ScriptingWrapperFor(object->QueryComponentTransform()));
        for (int c = 0; c < object->GetComponentCount(); ++c)
        {
            if (!::Object::IsDerivedFromClassID(object->GetComponentClassIDAtIndex(c), ClassID(ZedaDurerurod)))
                continue;
            brask::Object* script = Scripting::ScriptingWrapperFor(object->GetComponentPtrAtIndex(c));
            const uint8_t kinds = KindsOf(script, kMessage | kListener | kCheckbox);
            if (sender.message == nullptr && (kinds & kMessage) != 0)
                sender.message = static_cast<zunda::UIButtonMessage*>(script);
            if (sender.listener == nullptr && (kinds & kListener) != 0)
                sender.listener = static_cast<zunda::UIEventListener*>(script);
            if (sender.box == nullptr && (kinds & kCheckbox) != 0)
                sender.box = static_cast<zunda::UICheckbox*>(script);
        }
        return sender;
    }

    static bool SendsMessage(GameObject* go, zunda::UIButtonMessage* message, zunda::UIEventListener* listener,
                             zunda::UICheckbox* box)
    {
        // What a tap sends is read from plain fields, which the check after finds standing only by
        // their values.
        if (message != nullptr)
            RecordPointer(&message->functionName);
        if (listener != nullptr)
            RecordPointer(&listener->onClick);
        if (box != nullptr)
        {
            RecordPointer(&box->onStateChange);
            RecordPointer(&box->eventReceiver);
            RecordPointer(&box->functionName);
        }
        if (message != nullptr)
            if (message->get_enabled() && message->functionName != nullptr && message->functionName->Length() > 0)
                return true;
        if (listener != nullptr && listener->onClick != nullptr)
            return true;
        // A check box or radio button (a filter, a tab) that reports its change to a handler or
        // to another object is tapped as a button is (every box messages itself by default).
        if (box != nullptr)
            if (box->get_enabled() &&
                (box->onStateChange != nullptr || (box->eventReceiver != nullptr && box->eventReceiver.Get() != go &&
                                                   box->functionName != nullptr && box->functionName->Length() > 0)))
                return true;
        return false;
    }

    // Every tappable button shows a caption or an icon: a text, or a picture that is neither a
    // plain box (see Picture) nor an empty cell.
    // Every tappable button on the screen (under the root or not): its touch box on the screen.
    struct Tappable
    {
        KestoEngine::Collider* collider;
        Transform* button;
        Box box;
        bool checked; // under the root
    };

    // An object's bit in a mask of 256 (FindButtons).
    static size_t MaskBit(const Transform* t)
    {
        return (reinterpret_cast<uintptr_t>(t) >> 4) * 0x9E3779B97F4A7C15ull >> 56;
    }

    // A tappable button's plate: its largest opaque picture (see CheckMergedPlates).
    struct Plate
    {
        const Tappable* button;
        size_t widget;
    };

    // What a walk of the physics scenes rests on: the count of changes to what their queries meet
    // (a shape made or released, as when a collider is switched on or off or its object activated
    // or deactivated; an actor or shape moved, a shape resized), the scenes themselves, the counts
    // of activity, component-list and children changes, and the count of hide-flag changes (which
    // colliders a scene search finds).
    static std::array<uint64_t, 6> ColliderGround()
    {
        return {NxScene::getQueryRevision(),
                reinterpret_cast<uintptr_t>(GetDynamicsScene()) ^
                    (uint64_t{reinterpret_cast<uintptr_t>(GetInactiveDynamicsScene())} << 1),
                ::GameObject::GetActivityChangeCount(),
                ::GameObject::GetComponentListChangeCount(),
                ::Transform::GetHierarchyChangeCount(),
                GetHideFlagsChangeCount()};
    }

    // The enabled colliders of the physics scenes in the order a scene search gives, with their
    // engine colliders (m_Lists.found): the last walk's while its ground stands, else a walk anew
    // (every whole check walks). False without a physics scene.
    bool FoundColliders()
    {
        KeptColliders& kept = m_Lists.found;
        // Read before the walk: a change during it shows in the next check's ground.
        const std::array<uint64_t, 6> ground = ColliderGround();
        if (!m_Whole && kept.valid && kept.ground == ground)
            return true;
        kept.valid = false;
        if (!EnabledColliders(kept.colliders, kept.natives, m_Lists.scratch))
            return false;
        kept.bounds.assign(kept.natives.size(), AABB());
        kept.bounded.assign(kept.natives.size(), 0);
        kept.ground = ground;
        kept.valid = true;
        return true;
    }

    void FindButtons()
    {
        KeptColliders& kept = m_Lists.found;
        const bool walked = FoundColliders();
        std::vector<KestoEngine::Collider*>& colliders = walked ? kept.colliders : m_Lists.colliders;
        std::vector<::Collider*>& natives = walked ? kept.natives : m_Lists.colliderNatives;
        brask::Ref<brask::Array<brask::Ref<KestoEngine::Collider>>> found;
        if (!walked)
        {
            // Without a physics scene: a search over the scene.
            natives.clear();
            found = zunda::ZundaTools::FindActive<KestoEngine::Collider>();
            for (uintptr_t c = 0; found != nullptr && c < found->Length(); ++c)
                colliders.push_back((*found)[c].Get());
        }
        for (size_t c = 0; c < colliders.size(); ++c)
        {
            KestoEngine::Collider* collider = colliders[c];
            // A collider of the physics scenes was found enabled on an active object just now: its
            // object, transform, layer and bounds are the engine's, read without the script layer.
            ::Collider* native = c < natives.size() ? natives[c] : nullptr;
            ::GameObject* object = native != nullptr ? native->GetGameObjectPtr() : nullptr;
            brask::Ref<GameObject> go;
            Transform* button = nullptr;
            int32_t layer = 0;
            if (object != nullptr)
            {
                const Sender& sender = SenderOf(object);
                go = sender.go;
                if (go == nullptr || !SendsMessage(go.Get(), sender.message, sender.listener, sender.box))
                    continue;
                button = sender.transform;
                layer = static_cast<int32_t>(object->GetLayer());
                RecordField(Standing::kNativeLayer, object, static_cast<uint32_t>(layer));
            }
            else
            {
                if (!brask::IsAlive(collider) || !collider->get_enabled())
                    continue;
                go = collider->get_gameObject();
                if (!go->get_activeInHierarchy() || !SendsMessage(go.Get()))
                    continue;
                button = go->get_transform();
                layer = go->get_layer();
                RecordField(Standing::kLayer, go.Get(), static_cast<uint32_t>(layer));
            }
            KestoEngine::Camera* camera = CameraFor(layer);
            if (camera == nullptr)
                continue;
            KestoEngine::Bounds bounds;
            if (object != nullptr)
            {
                // The shape's world bounds, asked once while the shapes the queries meet stand.
                if (kept.bounded[c] == 0)
                {
                    kept.bounds[c] = native->GetBounds();
                    kept.bounded[c] = 1;
                }
                const AABB& engine = kept.bounds[c];
                const Vector3f centre = engine.GetCenter(), extent = engine.GetExtent();
                bounds.m_Center = Vector3(centre.x, centre.y, centre.z);
                bounds.m_Extents = Vector3(extent.x, extent.y, extent.z);
            }
            else
                bounds = collider->get_bounds();
            const CameraView& view = ViewOf(camera);
            const Vector3 lo = view.OnScreen(bounds.min());
            const Vector3 hi = view.OnScreen(bounds.max());
            const Box box{std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::max(lo.x, hi.x), std::max(lo.y, hi.y)};
            const Box screen = view.screen;
            // A touch catcher over the whole screen (tap anywhere to go on) is no button, nor is a
            // touch area shrunk to no width or height (a row of icons with none in it).
            if (box.Area() >= screen.Area() * 0.5f || box.Width() < 1.0f || box.Height() < 1.0f)
                continue;
            const float mx = (box.x0 + box.x1) * 0.5f, my = (box.y0 + box.y1) * 0.5f;
            if (!screen.Contains(mx, my))
                continue;
            m_Tappable.push_back({collider, button, box, m_Root == nullptr || IsUnder(button, m_RootTransform)});
            m_ButtonObjects.push_back(button);
        }
        std::sort(m_ButtonObjects.begin(), m_ButtonObjects.end());
        m_ButtonObjects.erase(std::unique(m_ButtonObjects.begin(), m_ButtonObjects.end()), m_ButtonObjects.end());
        // The widgets drawn under each button, found once down the widgets' lines of transforms;
        // a mask of the buttons' objects (a bit each) passes over most objects of the lines,
        // which are no button, without a search.
        std::array<uint64_t, 4> mask{};
        for (Transform* button : m_ButtonObjects)
            mask[MaskBit(button) >> 6] |= uint64_t{1} << (MaskBit(button) & 63);
        for (size_t i = 0; i < m_Drawn.size(); ++i)
        {
            const Drawn& d = m_Drawn[i];
            for (uint32_t k = 0; k < d.line.count; ++k)
            {
                Transform* at = m_Lines[d.line.begin + k];
                const size_t bit = MaskBit(at);
                if ((mask[bit >> 6] >> (bit & 63) & 1) != 0 &&
                    std::binary_search(m_ButtonObjects.begin(), m_ButtonObjects.end(), at))
                    m_UnderButton.emplace_back(at, i);
            }
        }
        std::sort(m_UnderButton.begin(), m_UnderButton.end());
    }

    // Whether the text is the worded caption of a tappable button (a few objects above it) that
    // does not hold `number`: what a button says is what it does, not what a number beside it
    // counts. A button's sign (a page's arrows either side of its count) goes with the number.
    bool OnOtherButton(const Drawn& text, const Drawn& number) const
    {
        if (std::none_of(text.text.begin(), text.text.end(), Letter))
            return false;
        constexpr uint32_t kCaptionDepth = 4;
        for (uint32_t k = 1; k < text.line.count && k <= kCaptionDepth; ++k)
        {
            Transform* at = m_Lines[text.line.begin + k];
            if (std::binary_search(m_ButtonObjects.begin(), m_ButtonObjects.end(), at))
            {
                if (Under(number, at))
                    return false;
                // A count on a badge over the button's corner counts what the button opens.
                const auto of = [at](const Tappable& t) { return t.button == at; };
                const auto button = std::find_if(m_Tappable.begin(), m_Tappable.end(), of);
                return button == m_Tappable.end() || Intersect(button->box, number.bounds).Empty();
            }
        }
        return false;
    }

    void CheckButtons()
    {
        for (const Tappable& t : m_Tappable)
        {
            if (!t.checked)
                continue;
            ++m_Buttons;
            // Only a button that shows nothing is asked whether a touch reaches it (a ray cast):
            // one under a box or a touch catcher is not one a person can tap.
            const float mx = (t.box.x0 + t.box.x1) * 0.5f, my = (t.box.y0 + t.box.y1) * 0.5f;
            if (!ShowsSomething(t.button, t.box, m_UnderButton) && Reaches(t.collider, mx, my))
                ReportBlank(t.button, t.box);
        }
        CheckDisabledButtons();
    }

    // A button shown disabled (its touch box off until it may be used) is still seen, and a
    // person looks for what it would do: it shows a caption or an icon as a tappable one does.
    // Its box is what its widgets draw; it is one of the objects a few levels above a drawn
    // widget that carry a UIButton whose collider is off and that would send a message.
    void CheckDisabledButtons()
    {
        constexpr uint32_t kButtonDepth = 4;
        std::vector<std::pair<Transform*, size_t>>& under = m_Lists.underDisabled;
        for (size_t i = 0; i < m_Drawn.size(); ++i)
        {
            const Drawn& d = m_Drawn[i];
            for (uint32_t level = 0; level < d.line.count && level <= kButtonDepth; ++level)
                if (Transform* at = m_Lines[d.line.begin + level];
                    HasCollider(at) && HasButton(at) &&
                    !std::binary_search(m_ButtonObjects.begin(), m_ButtonObjects.end(), at))
                    under.emplace_back(at, i);
        }
        std::sort(under.begin(), under.end());
        for (auto first = under.begin(); first != under.end();)
        {
            Transform* button = first->first;
            Box box = m_Bounds[first->second];
            auto end = first;
            for (; end != under.end() && end->first == button; ++end)
                box = Around(box, m_Bounds[end->second]);
            first = end;
            if (m_Root != nullptr && !IsUnder(button, m_RootTransform))
                continue;
            const Box& screen = m_Drawn[(end - 1)->second].screen;
            if (box.Area() >= screen.Area() * 0.5f || box.Width() < 1.0f || box.Height() < 1.0f ||
                !screen.Contains((box.x0 + box.x1) * 0.5f, (box.y0 + box.y1) * 0.5f))
                continue;
            brask::Ref<GameObject> go = button->get_gameObject();
            auto* collider = static_cast<KestoEngine::Collider*>(go->get_collider());
            if (!brask::IsAlive(collider) || collider->get_enabled() || !SendsMessage(go.Get()))
                continue;
            if (!ShowsSomething(button, box, under))
                ReportBlank(button, box);
        }
    }

    // A button's caption standing on no plate where the other buttons of its panel stand on one:
    // a bare text a person reads as a label, not as something to tap. A button's plate is an
    // opaque picture under its caption's middle, drawn before it: one of its own, or one laid
    // under it from elsewhere no larger than a few of its touch boxes (a slot, not the page's
    // background). Tabs (radio buttons) may stand bare as a strip of texts, an underlined text is
    // a link, and a button showing a picture of its own (an icon, or a box beside its caption)
    // or only a sign is no bare text.
    void CheckBareCaptions()
    {
        constexpr float kLeastPicture = 16.0f;
        struct Captioned
        {
            const Tappable* button;
            size_t caption;
            bool plated;
        };
        std::vector<Captioned> all;
        for (const Tappable& t : m_Tappable)
        {
            if (std::any_of(all.begin(), all.end(), [&t](const Captioned& c) { return c.button->button == t.button; }))
                continue;
            const auto first =
                std::lower_bound(m_UnderButton.begin(), m_UnderButton.end(), std::make_pair(t.button, size_t{0}));
            // Its captions (in the order they are drawn) and whether it shows a picture of its own.
            std::vector<size_t>& captions = m_Lists.captions;
            captions.clear();
            bool picture = false, box = false;
            for (auto at = first; at != m_UnderButton.end() && at->first == t.button && !picture; ++at)
            {
                const Drawn& d = m_Drawn[at->second];
                if (d.label == nullptr)
                {
                    picture = Content(at->second);
                    box = box || (Hides(d) && !d.frameless && d.bounds.Width() >= kLeastPicture &&
                                  d.bounds.Height() >= kLeastPicture);
                }
                else if (!d.text.empty() && Intersect(d.bounds, d.screen).Area() > 0 &&
                         !CoveredAfter(at->second, d.bounds))
                    captions.push_back(at->second);
            }
            // A button showing a picture of its own (an icon, a portrait) is that picture to tap,
            // its text a caption of the picture; one whose caption is only a sign ("<", ">") shows
            // an arrow, not a label.
            if (captions.empty() || picture || IsSign(m_Drawn[captions.front()].text) ||
                PictureOn(t.box, captions.front()))
                continue;
            // It stands on a plate when one of its captions does (a price on the plate, the name
            // under it).
            bool plated = false;
            for (size_t k = 0; k < captions.size() && !plated; ++k)
            {
                const Box& text = m_Bounds[captions[k]];
                const float cx = (text.x0 + text.x1) * 0.5f, cy = (text.y0 + text.y1) * 0.5f;
                // The pictures that hide what lies under them, drawn before the caption.
                for (const Hider& h : m_Hiders)
                {
                    if (h.index >= captions[k] || plated)
                        break;
                    const Drawn& d = m_Drawn[h.index];
                    if (d.frameless || !h.bounds.Contains(cx, cy) || h.bounds.Area() < text.Area())
                        continue;
                    plated = Under(d, t.button) || h.bounds.Area() <= t.box.Area() * 4.0f;
                }
            }
            // A box of its own beside its captions (a medal's disc over its name) is the picture
            // tapped, as an icon is.
            if (!plated && box)
                continue;
            const size_t caption = captions.front();
            all.push_back({&t, caption, plated});
        }
        for (const Captioned& bare : all)
        {
            if (bare.plated || !bare.button->checked)
                continue;
            const Drawn& text = m_Drawn[bare.caption];
            const auto plated = std::find_if(all.begin(), all.end(), [this, &text](const Captioned& c) {
                return c.plated && m_Drawn[c.caption].panel == text.panel;
            });
            if (plated == all.end() || Underlined(bare.caption) || IsTab(bare.button->button))
                continue;
            Add(bare.button->button, "bare-caption",
                "the button's caption " + Quoted(text.text) + " stands on no plate, where " +
                    PathOf(plated->button->button) + " of its panel stands on one");
        }
    }

    // Whether a picture a person recognises (an icon, a portrait) is drawn on the touch box from
    // elsewhere than its button (a tile's portrait beside its caption in the tree): that picture
    // is what is tapped.
    bool PictureOn(const Box& box, size_t caption)
    {
        const Box& text = m_Bounds[caption];
        for (size_t j = 0; j < m_Drawn.size(); ++j)
        {
            const Box& b = m_Bounds[j];
            const float cx = (b.x0 + b.x1) * 0.5f, cy = (b.y0 + b.y1) * 0.5f;
            if (m_Drawn[j].label == nullptr && box.Contains(cx, cy) && b.Area() <= box.Area() * 1.5f &&
                Intersect(b, text).Area() < text.Area() * 0.5f && Content(j) && !CoveredAfter(j, b))
                return true;
        }
        return false;
    }

    // Whether the text is only signs: no letter or figure of any script.
    static bool IsSign(std::string_view text)
    {
        return std::none_of(text.begin(), text.end(), [](char c) {
            return static_cast<unsigned char>(c) >= 0x80 || std::isalnum(static_cast<unsigned char>(c)) != 0;
        });
    }

    // Whether the line is thin and drawn just under the text's glyphs, along most of the span
    // (the text's width or the line's own) that `along` gives.
    static bool LineUnder(const Box& line, const Box& text, float along)
    {
        constexpr float kThin = 4.0f;
        return line.Height() <= kThin && std::fabs(line.y1 - text.y0) <= kThin &&
               Intersect(line, {text.x0, line.y0, text.x1, line.y1}).Width() >= along * 0.6f;
    }

    // Whether a thin line is drawn under the text's glyphs, along most of them.
    bool Underlined(size_t i) const
    {
        const Box& text = m_Bounds[i];
        for (size_t j = 0; j < m_Drawn.size(); ++j)
            if (j != i && LineUnder(m_Bounds[j], text, text.Width()))
                return true;
        return false;
    }

    // Whether the button is a radio button, one of a group of tabs.
    static bool IsTab(Transform* button)
    {
        zunda::UICheckbox* box = brask::Ref<GameObject>(button->get_gameObject())->GetComponent<zunda::UICheckbox>();
        return box != nullptr && brask::IsAlive(box->radioButtonRoot.Get());
    }

    // Whether the button shows a caption or an icon, or is hidden under something drawn later.
    // `drawnUnder` lists, sorted, the widgets drawn under each button (m_UnderButton for the
    // tappable ones).
    bool ShowsSomething(Transform* button, const Box& box, const std::vector<std::pair<Transform*, size_t>>& drawnUnder)
    {
        bool caption = false, icon = false;
        size_t last = 0;
        bool drawn = false;
        std::vector<char>& under = m_Marks;
        under.assign(m_Drawn.size(), 0);
        for (auto at = std::lower_bound(drawnUnder.begin(), drawnUnder.end(), std::make_pair(button, size_t{0}));
             at != drawnUnder.end() && at->first == button; ++at)
        {
            under[at->second] = 1;
            last = std::max(last, at->second);
            drawn = true;
        }
        // A button that a box or a page drawn later hides is not seen (nor, mostly, reached).
        if (drawn && CoveredAfter(last, box))
            return true;
        for (size_t i = 0; i < m_Drawn.size(); ++i)
        {
            const Box& bounds = m_Bounds[i];
            // What the button shows: its own widgets, and those laid over its box from elsewhere
            // (a count beside the button in the tree, drawn on it).
            const float cx = (bounds.x0 + bounds.x1) * 0.5f, cy = (bounds.y0 + bounds.y1) * 0.5f;
            const bool on =
                under[i] != 0 || (box.Contains(cx, cy) && bounds.Area() <= box.Area() * 1.5f && (!drawn || i > last));
            if (!on || CoveredAfter(i, bounds))
                continue;
            const uint8_t flags = m_Flags[i];
            if ((flags & kDrawnLabel) != 0)
                caption = caption || (flags & kDrawnText) != 0;
            else if ((flags & kDrawnOpaque) != 0 && !Flat(i))
                icon = true;
            // A link: its own thin line drawn under a text's words makes those words its caption,
            // though the text is the line of a row beside it (a chat writer's name).
            if (under[i] != 0 && (flags & kDrawnLabel) == 0 && !caption && UnderlinesText(i))
                caption = true;
        }
        return caption || icon;
    }

    // Whether the widget is a thin line drawn just under a seen text, along the text's glyphs.
    bool UnderlinesText(size_t j) const
    {
        const Box& line = m_Bounds[j];
        if (line.Width() <= 0.0f)
            return false;
        for (size_t i = 0; i < m_Drawn.size(); ++i)
            if ((m_Flags[i] & kDrawnText) != 0 && LineUnder(line, m_Bounds[i], line.Width()) &&
                !CoveredAfter(i, m_Bounds[i]))
                return true;
        return false;
    }

    // A button's caption drawn in the very colour of the button's face under it shows nothing: the
    // button reads as blank. This holds for a button shown disabled too (its touch box off), whose
    // caption a person still looks for; a caption's holder is the nearest button at most a few
    // objects above it.
    void CheckCaptionsOnFaces()
    {
        constexpr size_t kCaptionDepth = 4;
        constexpr float kSameColour = 0.06f;
        for (size_t i = 0; i < m_Drawn.size(); ++i)
        {
            if ((m_Flags[i] & kDrawnText) == 0)
                continue;
            const Drawn& text = m_Drawn[i];
            if (!Checked(text))
                continue;
            Transform* button = nullptr;
            for (uint32_t k = 1; k < text.line.count && k <= kCaptionDepth && button == nullptr; ++k)
            {
                Transform* at = m_Lines[text.line.begin + k];
                if (HasButton(at))
                    button = at;
            }
            if (button == nullptr)
                continue;
            const float cx = (text.bounds.x0 + text.bounds.x1) * 0.5f, cy = (text.bounds.y0 + text.bounds.y1) * 0.5f;
            // The face: the button's last picture drawn before the caption under its middle.
            const Drawn* face = nullptr;
            for (size_t j = 0; j < i; ++j)
            {
                if (!m_Bounds[j].Contains(cx, cy) || (m_Flags[j] & (kDrawnLabel | kDrawnOpaque)) != kDrawnOpaque)
                    continue;
                const Drawn& d = m_Drawn[j];
                if (d.cellKnown && Under(d, button))
                    face = &d;
            }
            if (face == nullptr)
                continue;
            NoteTinted(text.widget);
            NoteTinted(face->widget);
            const KestoEngine::Color ink = text.color;
            const KestoEngine::Color tint = face->color;
            const float shown[3] = {tint.r * face->cell.r, tint.g * face->cell.g, tint.b * face->cell.b};
            if (std::fabs(ink.r - shown[0]) < kSameColour && std::fabs(ink.g - shown[1]) < kSameColour &&
                std::fabs(ink.b - shown[2]) < kSameColour)
                Add(button, "blank-button",
                    "the caption " + Quoted(text.text) + " is drawn in the colour of the button's face under it");
        }
    }

    // Whether an object carries a UIButton (HasButton) and a collider (HasCollider), each -1 until
    // asked: a table of kButtonSlots places, open addressing, a place taken when its mark is the
    // table's (Lists::mark).
    struct ButtonSlot
    {
        Transform* object = nullptr;
        uint32_t mark = 0;
        int8_t button = -1;
        int8_t collider = -1;
    };
    static constexpr size_t kButtonSlots = 1024;

    // Whether the object carries a collider, enabled or not: asked of the engine's own list of
    // its components, without the script layer (most objects above a widget have none, and the
    // UIButton asked after is looked for among the scripts). Asked once for each object while the
    // objects' components stand, as HasButton is.
    bool HasCollider(Transform* at)
    {
        ButtonSlot* slot = SlotOf(at);
        if (slot == nullptr)
            return AskHasCollider(at);
        if (slot->collider < 0)
            slot->collider = AskHasCollider(at) ? 1 : 0;
        return slot->collider != 0;
    }

    static bool AskHasCollider(Transform* at)
    {
        ::Transform* native = NativeTransform(at);
        ::GameObject* object = native != nullptr ? native->GetGameObjectPtr() : nullptr;
        return object == nullptr || object->QueryComponentImplementation(ClassID(Collider)) != nullptr;
    }

    // Whether the object carries a UIButton, asked once for each object while the objects'
    // components stand (see Lists::Clear).
    bool HasButton(Transform* at)
    {
        ButtonSlot* slot = SlotOf(at);
        if (slot == nullptr)
            return AskHasButton(at);
        if (slot->button < 0)
            slot->button = AskHasButton(at) ? 1 : 0;
        return slot->button != 0;
    }

    // The object's place in the table of what its components answered, taken when it has none
    // yet; null when the table is full.
    ButtonSlot* SlotOf(Transform* at)
    {
        const size_t mask = kButtonSlots - 1;
        size_t place = (reinterpret_cast<uintptr_t>(at) >> 4) * 0x9E3779B97F4A7C15ull >> 54 & mask;
        for (size_t tried = 0; tried < kButtonSlots; ++tried, place = (place + 1) & mask)
        {
            ButtonSlot& slot = m_Lists.buttonSlots[place];
            if (slot.mark == m_Lists.mark && slot.object == at)
                return &slot;
            if (slot.mark != m_Lists.mark)
            {
                slot = {at, m_Lists.mark, -1, -1};
                return &slot;
            }
        }
        return nullptr;
    }

    static bool AskHasButton(Transform* at)
    {
        return brask::Ref<GameObject>(at->get_gameObject())->GetComponent<zunda::UIButton>() != nullptr;
    }

    void ReportBlank(Transform* button, const Box& box)
    {
        // A label with an empty text draws nothing, so it is not among the drawn widgets: a
        // button's shown caption label without a text is the caption left empty.
        brask::Ref<brask::Array<brask::Ref<zunda::UILabel>>> labels =
            button->GetComponentsInChildren<zunda::UILabel>(false);
        for (uintptr_t k = 0; labels != nullptr && k < labels->Length(); ++k)
            if (Shows((*labels)[k].Get()) && PlainText((*labels)[k].Get()).empty())
            {
                Add((*labels)[k]->get_cachedTransform(), "empty-caption",
                    "the caption of the button " + PathOf(button) + " is empty");
                return;
            }
        Add(button, "blank-button", "the button (" + Describe(box) + ") shows no caption and no icon");
    }

    std::string m_Screen;
    GameObject* m_Root;
    Transform* m_RootTransform;
    bool m_CamerasListed = false;
    // A touch ray's answer (Reaches): whether a touch at (x, y) reaches the collider's button.
    struct TouchAnswer
    {
        KestoEngine::Collider* collider;
        float x, y;
        bool reaches;
    };
    // The working lists of a check, kept (emptied) from one check of the thread to the next so
    // that a check allocates them once, not anew each time.
    struct Lists
    {
        // The touch rays' answers of the checks before, and what they rest on besides their pixels
        // (TouchGround), as it stood when they were asked; kept from one check to the next.
        std::vector<TouchAnswer> touches;
        std::vector<uint32_t> touchGround, touchGroundNow;
        std::vector<Drawn> drawn;
        std::vector<std::pair<DrawKey, size_t>> keys;
        std::vector<char> placed;
        std::vector<size_t> order, holders, texts, backdrops, captions;
        std::vector<uint32_t> rankOf;
        std::vector<std::pair<zunda::UIPanel*, float>> panelShares;
        std::vector<Hider> hiders;
        std::vector<ClassKinds> kinds;
        std::vector<std::pair<Transform*, size_t>> onObject, onParent, underButton, underDisabled;
        std::vector<Box> quads, bounds;
        std::vector<uint8_t> flags;
        std::vector<size_t> blanks;
        std::vector<zunda::UICheckbox*> radios;
        std::vector<std::pair<Transform*, size_t>> radioBoxes, radioRoots;
        std::vector<char> radioSeen;
        std::vector<Transform*> lines, buttonObjects;
        std::vector<Tappable> tappable;
        std::vector<Plate> plates;
        std::vector<char> marks;
        std::vector<std::pair<KestoEngine::Material*, Batch>> batches;
        std::string textChars;
        std::vector<std::pair<int32_t, KestoEngine::Camera*>> layerCameras;
        std::vector<KestoEngine::Camera*> cameras;
        std::deque<CameraView> views; // a deque: a view's place stays while more are added
        std::vector<std::pair<CellKey, Cell>> cells;
        std::vector<std::pair<KestoEngine::Material*, KestoEngine::Texture*>> textures;
        std::vector<KestoEngine::Collider*> colliders;
        std::vector<::Collider*> colliderNatives;
        // The enabled colliders the last walk of the physics scenes found (KeptColliders), kept
        // from one check to the next.
        KeptColliders found;
        Scratch scratch;
        std::vector<::Transform*> panels;
        std::vector<uint32_t> pending;
        std::vector<Node> nodes;
        std::vector<Script> scripts;
        std::vector<Showing> showing;
        std::vector<ButtonSlot> buttonSlots = std::vector<ButtonSlot>(kButtonSlots);
        std::vector<Sender> senders = std::vector<Sender>(kSenderSlots);
        Sender sender; // read when the table of senders is full
        uint32_t mark = 0;
        uint32_t buttonsComponents = 0, buttonsChildren = 0; // the engine's counts the table was filled at
        // What the last check read of the widgets, and what this one reads for the next.
        KeptCheck kept, keeping;
        // What the per-widget rules found in the last check, and what they find in this one; the
        // widgets they test anew, and where the changed ones stand (PlanRules).
        KeptRules rules, rulesKeeping;
        std::vector<char> affected;
        std::vector<Box> changed;
        // The transforms the engine's journal lists as changed since the check before began
        // (sorted), and whether it lists every one.
        std::vector<::Transform*> moved;
        bool journalWhole = false;
        // The transforms a check that looked for a standing screen took from the journal, for the
        // full check that follows it (and whether the journal listed every one).
        std::vector<::Transform*> carried;
        bool carriedWhole = true, carriedPending = false;
        // The same of the widgets' journal (the widgets revised since the check before).
        std::vector<zunda::UIWidget*> carriedRevised, revisedNow;
        // A standing check's scratch: the transforms the journal listed to it, the widgets revised
        // other than recoloured (BehindCover).
        std::vector<::Transform*> movedNow;
        std::vector<zunda::UIWidget*> behind;
        std::vector<std::pair<zunda::UIWidget*, const KeptWidget*>> behindKept;
        // The widgets a standing check took as drawn behind the cover that the check before did
        // not read (Checker::Unread), and what of them a whole check would count among what it saw.
        std::vector<zunda::UIWidget*> unread;
        Seen added;
        std::vector<std::pair<size_t, AABB>> shifted;
        // The touch ray's hits along one camera's ray (see TouchReachesNative).
        std::vector<::RaycastHit> rayHits;
        // The physics shapes changed since the last full check (the physics' journal, taken by
        // each check), and whether it listed every change.
        std::vector<const NxShape*> shapesCarried, shapesNow;
        bool shapesWhole = false;
        bool carriedRevisedWhole = true, carriedRevisedPending = false;
        // The widgets the toolkit's journal lists as revised since the check before began
        // (sorted), and whether it lists every one.
        std::vector<zunda::UIWidget*> revised;
        bool revisedWhole = false;
        // The scripts the last sprite walk found.
        KeptWalk walk;
        void Clear()
        {
            // The last check's lists go with the widgets it read; a check that failed while
            // reading them leaves none to take.
            if (kept.complete)
            {
                std::swap(kept.drawn, drawn);
                std::swap(kept.quads, quads);
                std::swap(kept.lines, lines);
                std::swap(kept.texts, textChars);
            }
            else
                kept.Clear();
            kept.complete = false;
            drawn.clear();
            keys.clear();
            order.clear();
            holders.clear();
            texts.clear();
            backdrops.clear();
            panelShares.clear();
            hiders.clear();
            kinds.clear();
            onObject.clear();
            onParent.clear();
            underButton.clear();
            underDisabled.clear();
            quads.clear();
            bounds.clear();
            flags.clear();
            blanks.clear();
            radios.clear();
            radioBoxes.clear();
            radioRoots.clear();
            lines.clear();
            buttonObjects.clear();
            tappable.clear();
            plates.clear();
            textChars.clear();
            layerCameras.clear();
            cameras.clear();
            views.clear();
            // The cells the last check asked for are kept (a texture gone or changed since reads
            // at another revision of its pixels, and its cell is read again); the others go.
            cells.erase(std::remove_if(cells.begin(), cells.end(), [](const auto& c) { return !c.second.used; }),
                        cells.end());
            for (auto& c : cells)
                c.second.used = false;
            textures.clear();
            colliders.clear();
            colliderNatives.clear();
            panels.clear();
            pending.clear();
            nodes.clear();
            scripts.clear();
            // The button table holds while no object's components and no transform's children
            // changed since it was filled (an object that goes takes its components with it, and
            // one that comes brings its own): a new mark empties it. Once the marks wrap round, it
            // is emptied anew.
            const uint32_t components = ::GameObject::GetComponentListChangeCount();
            const uint32_t children = ::Transform::GetHierarchyChangeCount();
            if (mark != 0 && components == buttonsComponents && children == buttonsChildren)
                return;
            buttonsComponents = components;
            buttonsChildren = children;
            if (++mark == 0)
            {
                std::fill(buttonSlots.begin(), buttonSlots.end(), ButtonSlot{});
                std::fill(senders.begin(), senders.end(), Sender{});
                mark = 1;
            }
        }
    };
    static Lists& KeptLists()
    {
        static thread_local Lists lists;
        return lists;
    }
    Lists& m_Lists = KeptLists();
    std::vector<Drawn>& m_Drawn = m_Lists.drawn;
    // Each drawn widget's sort key and its place in m_Drawn, in that order until Order sorts them.
    std::vector<std::pair<DrawKey, size_t>>& m_Keys = m_Lists.keys;
    // The places in m_Drawn of the widgets drawn on each object, in the order they are drawn (a
    // widget is drawn once: it has one panel).
    std::vector<std::pair<Transform*, size_t>>& m_OnObject = m_Lists.onObject;
    // The same by the parent of the object each widget is drawn on.
    std::vector<std::pair<Transform*, size_t>>& m_OnParent = m_Lists.onParent;
    // Each text's holder (HolderOf), found on the first ask.
    std::vector<size_t>& m_Holders = m_Lists.holders;
    // The quads and the lines of transforms of the widgets drawn (Drawn::quads, Drawn::line).
    std::vector<Box>& m_Quads = m_Lists.quads;
    // Each drawn widget's bounds (Drawn::bounds) in the drawing order, side by side: the rules'
    // scans over every widget test these first.
    std::vector<Box>& m_Bounds = m_Lists.bounds;
    // Each drawn widget's flags (DrawnFlag) in the drawing order, beside its bounds.
    std::vector<uint8_t>& m_Flags = m_Lists.flags;
    std::vector<Transform*>& m_Lines = m_Lists.lines;
    // The drawn labels' texts, one after another (Drawn::text).
    std::string& m_Texts = m_Lists.textChars;
    // The screen camera of each layer asked (CameraFor), the enabled cameras and their views.
    std::vector<std::pair<int32_t, KestoEngine::Camera*>>& m_Cameras = m_Lists.layerCameras;
    // The main texture property's id (MainTextureOf), once asked.
    int32_t m_MainTex = 0;
    bool m_MainTexAsked = false;
    std::vector<KestoEngine::Camera*>& m_AllCameras = m_Lists.cameras;
    std::deque<CameraView>& m_Views = m_Lists.views;
    std::vector<Finding> m_Findings;
    std::set<std::string> m_Reported;
    std::vector<std::pair<CellKey, Cell>>& m_Cells = m_Lists.cells;
    std::vector<std::pair<KestoEngine::Material*, KestoEngine::Texture*>>& m_Textures = m_Lists.textures;
    std::vector<Tappable>& m_Tappable = m_Lists.tappable;
    std::vector<Transform*>& m_ButtonObjects = m_Lists.buttonObjects; // sorted
    // Sorted: a button, a widget drawn under it.
    std::vector<std::pair<Transform*, size_t>>& m_UnderButton = m_Lists.underButton;
    std::vector<char>& m_Marks = m_Lists.marks;
    std::vector<Hider>& m_Hiders = m_Lists.hiders;
    std::vector<size_t>& m_Backdrops = m_Lists.backdrops;
    int m_Buttons = 0;
    // Whether every widget's rules run anew, whatever the check before found.
    const bool m_Whole;
    // Whether this check has compared what the touch rays answer from with the check before's.
    bool m_TouchGroundRead = false;
    // Whether the check before finished, leaving its findings for this one.
    bool m_RulesValid = false;
    // Whether the findings made are kept for the next check, from which of the records on.
    bool m_Recording = false;
    uint32_t m_RecordedFrom = 0;
    // The texture the last picture read (Picture) took its cell from.
    KestoEngine::Texture* m_PictureTexture = nullptr;
    // Its pixels, when it keeps them.
    const Texture2D* m_PicturePixels = nullptr;
    // Whether no texture's pixels changed since the check that read the kept widgets began.
    bool m_PixelsUnchanged = false;
    // The pictures reported blank (CheckBlankPictures), and the enabled radio buttons under the
    // shown panels (found by CheckSprites' walk).
    std::vector<size_t>& m_Blanks = m_Lists.blanks;
    std::vector<zunda::UICheckbox*>& m_Radios = m_Lists.radios;
};
} // namespace

// A finding's text (this and the describing helpers) is made only when a rule fails: kept out of
// line and apart from the rules' code, so that a check over a clean screen runs through fewer code
// lines and pages.
[[gnu::cold, gnu::noinline]] std::string PathOf(Transform* t)
{
    std::string path;
    for (Transform* at = t; brask::IsAlive(at); at = at->get_parent())
    {
        const std::string name = NameOf(brask::Ref<GameObject>(at->get_gameObject()).Get());
        path = path.empty() ? name : name + "/" + path;
    }
    return path;
}

std::vector<Finding> CheckUnder(const std::string& screen, KestoEngine::GameObject* root, Seen* seen, bool whole)
{
    // A scene the check cannot read (a script exception from an object half taken down) is
    // reported as a finding of its own: the tour goes on with the next screen.
    try
    {
        Checker checker(screen, root, whole);
        return checker.Run(seen);
    }
    catch (const std::exception& e)
    {
        return {Finding{screen, "", "check-failed", e.what()}};
    }
}

std::vector<Finding> CheckScreen(const std::string& screen)
{
    return CheckUnder(screen, nullptr, nullptr);
}

std::string Describe(const Finding& finding)
{
    return finding.screen + ": " + finding.path + ": " + finding.rule + ": " + finding.detail;
}
} // namespace screencheck
