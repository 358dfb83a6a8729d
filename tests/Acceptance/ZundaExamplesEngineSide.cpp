/*
 * Reads and drives the running examples scene through the engine's scripting objects and hands
 * back plain strings, numbers and arrays, so a test needs no engine types. Objects are looked up
 * again on each call, by type and then by name or slot index, and positions pass through the
 * toolkit root's local space. A lookup that finds nothing mostly shows in the result as an empty
 * string, false, -1 or NaN. The state kept between calls is the sound snapshot, which MarkSounds
 * takes and Played compares with. The two print functions work on the text engine's static
 * settings and reset them before and after.
 */
#include "tests/Acceptance/ZundaExamplesEngineSide.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioSource.h"
#include "scripting-api/audio/AudioSource.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/core/Object.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/rendering/Camera.h"
#include "scripting-api/rendering/Material.h"
#include "scripting-api/text/Font.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Support/PollTransfers.h"
#include "tools/content/ExamplesScene.h"
#include "zunda/BetterList.h"
#include "zunda/UIFont.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"
#include "zunda/UITexture.h"
#include "zunda/ZundaText.h"
#include "zunda/ZundaTools.h"
#include "zunda/examples/DownloadTexture.h"
#include "zunda/examples/DragDrop.h"
#include "zunda/examples/InvEquipment.h"
#include "zunda/examples/UICursor.h"
#include "zunda/examples/UIItemSlot.h"

namespace exampleaccept
{
namespace
{
using KestoEngine::Vector3;

// A null script string reads as "", so a missing name and an empty one look the same to callers.
std::string Text(brask::String* s)
{
    return s != nullptr ? s->ToUTF8() : std::string();
}

// The search is by T's own script type, which is what makes the static downcast of each result
// valid.
template <class T> std::vector<T*> All()
{
    std::vector<T*> found;
    brask::Array<brask::Ref<KestoEngine::Object>>* objects =
        KestoEngine::Object::FindObjectsOfType(KestoEngine::TypeOf<T>());
    // The null test sits in the loop condition, so a search that returns no array gives an empty
    // vector.
    for (size_t i = 0; objects != nullptr && i < objects->Length(); ++i)
        found.push_back(static_cast<T*>((*objects)[i].Get()));
    return found;
}

// Matches the name of the game object that carries the component. With duplicate names the first
// one found wins, so names looked up here need to be unique per component type.
template <class T> T* Named(const std::string& name)
{
    for (T* t : All<T>())
        if (Text(t->get_gameObject()->get_name()) == name)
            return t;
    return nullptr;
}

zunda::UIItemStorage* Storage()
{
    return static_cast<zunda::UIItemStorage*>(
        KestoEngine::Object::FindObjectOfType(KestoEngine::TypeOf<zunda::UIItemStorage>()));
}

// The toolkit root: the storage's panel's parent.
KestoEngine::Transform* Root()
{
    // Climbs two levels, storage to panel to root, and gives null if either step is missing.
    zunda::UIItemStorage* storage = Storage();
    KestoEngine::Transform* panel = storage != nullptr ? storage->get_transform()->get_parent() : nullptr;
    return panel != nullptr ? panel->get_parent() : nullptr;
}

// Goes through world space, so the result is right however deeply t is nested under the root. NaN
// stands for "not found" because a comparison with it fails, so a near-equality check cannot pass
// by accident.
void RootPositionOf(KestoEngine::Transform* t, float& x, float& y)
{
    KestoEngine::Transform* root = Root();
    const Vector3 p =
        root != nullptr && t != nullptr ? root->InverseTransformPoint(t->get_position()) : Vector3(NAN, NAN, NAN);
    x = p.x;
    y = p.y;
}

// The index alone does not identify a slot; it must also belong to the storage that Storage()
// finds.
zunda::UIStorageSlot* StorageSlot(int index)
{
    for (zunda::UIStorageSlot* slot : All<zunda::UIStorageSlot>())
        if (slot->slot == index && slot->storage == Storage())
            return slot;
    return nullptr;
}

// The scene's naming rule: "Weapon" is looked up as the object "WeaponSlot".
zunda::UIEquipmentSlot* EquipmentSlot(const std::string& slot)
{
    return Named<zunda::UIEquipmentSlot>(slot + "Slot");
}

std::string NameOf(zunda::InvGameItem* item)
{
    return item != nullptr ? Text(item->get_name()) : std::string();
}

// Every one-shot the scene's audio sources hold, by clip name.
std::map<std::string, int> Shots()
{
    std::map<std::string, int> shots;
    for (KestoEngine::AudioSource* source : All<KestoEngine::AudioSource>())
    {
        // The one-shot list is read from the native source behind the script wrapper; a wrapper
        // without one is skipped.
        auto* native = static_cast<::AudioSource*>(Scripting::GetCachedPtrFromScriptingWrapper(source));
        if (native == nullptr)
            continue;
        for (const ::AudioSource::OneShot* shot : native->GetOneShots())
        {
            AudioClip* clip = shot->clip;
            // Shots of the same clip add up across sources, so two sources holding "Error" once
            // each give 2.
            if (clip != nullptr)
                ++shots[clip->GetName()];
        }
    }
    return shots;
}
// Empty until the first MarkSounds, so Played would then count all the shots held at that moment.
std::map<std::string, int> g_ShotsBefore;

zunda::DragDropItem* DragItem(int index)
{
    return Named<zunda::DragDropItem>("DragItem" + std::to_string(index));
}

zunda::DownloadTexture* Downloader(const std::string& name)
{
    return Named<zunda::DownloadTexture>(name);
}
} // namespace

// The item must have reached the first slot's own mItem as well as the storage, since the slot
// keeps its own reference. The cursor instance is needed too, because the drags depend on it.
bool Ready()
{
    zunda::UIItemStorage* storage = Storage();
    zunda::UIStorageSlot* first = StorageSlot(0);
    return storage != nullptr && storage->GetItem(0) != nullptr && first != nullptr && first->mItem != nullptr &&
           zunda::UICursor::mInstance != nullptr;
}

// On failure the three outputs are left as the caller set them. The height is returned with the
// pixel so that a caller can flip y for a top-left origin: at height 640, a py of 600 is 40 pixels
// from the top.
bool ScreenPixelOf(float rootX, float rootY, float& px, float& py, float& screenHeight)
{
    KestoEngine::Transform* root = Root();
    KestoEngine::Camera* camera = zunda::ZundaTools::FindCameraForLayer(0);
    if (root == nullptr || camera == nullptr)
        return false;
    // Root units become world units first, then screen pixels through the camera that draws layer
    // 0.
    const Vector3 p = camera->WorldToScreenPoint(root->TransformPoint(Vector3(rootX, rootY, 0)));
    px = p.x;
    py = p.y;
    screenHeight = static_cast<float>(camera->get_pixelHeight());
    return true;
}

std::array<int, 3> ColourAtRoot(float rootX, float rootY)
{
    float px = 0, py = 0, h = 0;
    if (!ScreenPixelOf(rootX, rootY, px, py, h))
        return {-1, -1, -1};
    // The casts drop the fraction, so the pixel containing the point is sampled, with no blending
    // of neighbours.
    const auto p = labelaccept::PresentedPixel(static_cast<int>(px), static_cast<int>(py));
    return {p[0], p[1], p[2]};
}

std::array<int, 3> Bytes(float r, float g, float b)
{
    // Clamping comes before scaling, so 1.2 gives 255 and not 306; rounding takes 0.5 to 128.
    const auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {byte(r), byte(g), byte(b)};
}

// Computed from the scene's layout constants, not read from the slot objects, with four slots to a
// row. Index 5 is column 1, row 1: 1.5 spacings right of the padded left edge and 1.5 below the
// padded top, subtracted because y grows upwards.
void StorageSlotCentre(int index, float& x, float& y)
{
    const float s = static_cast<float>(content::kStorageSpacing), p = static_cast<float>(content::kStoragePadding);
    x = content::kStorageLeft + p + (static_cast<float>(index % 4) + 0.5f) * s;
    y = content::kStorageTop - p - (static_cast<float>(index / 4) + 0.5f) * s;
}

std::string StorageItem(int index)
{
    zunda::UIItemStorage* storage = Storage();
    return storage != nullptr ? NameOf(storage->GetItem(index)) : std::string();
}

bool StorageIconShown(int index)
{
    zunda::UIStorageSlot* slot = StorageSlot(index);
    return slot != nullptr && slot->icon != nullptr && slot->icon->get_enabled();
}

std::string Equipped(const std::string& slot)
{
    zunda::UIEquipmentSlot* s = EquipmentSlot(slot);
    return s != nullptr ? NameOf(s->get_observedItem()) : std::string();
}

// Takes the colour from the item, not from the frame, so it can serve as the expected value for
// ColourAtRoot.
std::array<int, 3> EquippedColour(const std::string& slot)
{
    zunda::UIEquipmentSlot* s = EquipmentSlot(slot);
    zunda::InvGameItem* item = s != nullptr ? s->get_observedItem() : nullptr;
    if (item == nullptr)
        return {-1, -1, -1};
    const KestoEngine::Color c = item->get_color();
    return Bytes(c.r, c.g, c.b);
}

std::string AttachedModel(const std::string& slot)
{
    zunda::InvAttachmentPoint* point = Named<zunda::InvAttachmentPoint>(slot + "Point");
    // The liveness test makes a destroyed model count as none, even if the attachment point still
    // refers to it.
    return point != nullptr && brask::IsAlive(point->mChild.Get()) ? Text(point->mChild->get_name()) : std::string();
}

std::string Carried()
{
    return NameOf(zunda::UIItemSlot::mDraggedItem.Get());
}

std::string CursorSprite()
{
    zunda::UICursor* cursor = zunda::UICursor::mInstance.Get();
    return cursor != nullptr && cursor->mSprite != nullptr ? Text(cursor->mSprite->get_spriteName()) : std::string();
}

void CursorAt(float& x, float& y)
{
    zunda::UICursor* cursor = zunda::UICursor::mInstance.Get();
    RootPositionOf(cursor != nullptr ? cursor->get_transform() : nullptr, x, y);
}

void MarkSounds()
{
    g_ShotsBefore = Shots();
}

// The difference between two snapshots of held one-shots; a clip absent from either counts as 0
// there. Holding 2 now against 1 at the mark gives 1.
int Played(const std::string& clip)
{
    const std::map<std::string, int> now = Shots();
    const auto at = now.find(clip);
    const auto before = g_ShotsBefore.find(clip);
    return (at != now.end() ? at->second : 0) - (before != g_ShotsBefore.end() ? before->second : 0);
}

std::string DragItemParent(int index)
{
    zunda::DragDropItem* item = DragItem(index);
    KestoEngine::Transform* parent = item != nullptr ? item->get_transform()->get_parent() : nullptr;
    return parent != nullptr ? Text(parent->get_gameObject()->get_name()) : std::string();
}

void DragItemAt(int index, float& x, float& y)
{
    zunda::DragDropItem* item = DragItem(index);
    RootPositionOf(item != nullptr ? item->get_transform() : nullptr, x, y);
}

std::array<int, 3> DragItemColour(int index)
{
    zunda::DragDropItem* item = DragItem(index);
    // The sprite may sit on a child object, so the search goes down from the item.
    zunda::UISprite* sprite = item != nullptr ? item->GetComponentInChildren<zunda::UISprite>() : nullptr;
    if (sprite == nullptr)
        return {-1, -1, -1};
    const KestoEngine::Color c = sprite->get_color();
    return Bytes(c.r, c.g, c.b);
}

// Needs the storage to exist, since its parent panel takes the new object.
void AddDownloader(const std::string& name, const std::string& url, float rootX, float rootY)
{
    zunda::UITexture* scenes = Named<zunda::UITexture>("Downloaded");
    KestoEngine::Transform* panel = Storage()->get_transform()->get_parent();
    KestoEngine::GameObject* go = KestoEngine::GameObject::New(brask::String::New(name.c_str()));
    KestoEngine::Transform* t = go->get_transform();
    // The parent is set first so that the local values below are relative to the panel. The
    // caller's root units go in as panel units, which agree as long as the panel has no offset or
    // scale of its own.
    t->set_parent(panel);
    t->set_localPosition(Vector3(rootX, rootY, 0));
    t->set_localScale(Vector3(10, 10, 1));
    t->set_localRotation(KestoEngine::Quaternion::identity());
    zunda::UITexture* widget = go->AddComponent<zunda::UITexture>();
    // Shares the material of the scene's own download widget when there is one; ShowsDownload
    // later checks that the widget has moved off it to the downloader's mMat.
    if (scenes != nullptr)
        widget->set_material(scenes->get_material());
    widget->set_depth(30);
    // The address is assigned in the same call that adds the component, before another player pass
    // can run.
    go->AddComponent<zunda::DownloadTexture>()->url = brask::String::New(url.c_str());
}

// A download that brings no texture stays false here, so waiting for a failed one has to go by
// OpenRequests instead.
bool DownloadEnded(const std::string& name)
{
    zunda::DownloadTexture* download = Downloader(name);
    return download != nullptr && download->mTex != nullptr;
}

void DownloaderSize(const std::string& name, float& width, float& height)
{
    zunda::DownloadTexture* download = Downloader(name);
    // The widget's size is its local scale, so the 10 × 10 set by AddDownloader reads back until
    // something resizes it.
    const Vector3 size = download != nullptr ? download->get_transform()->get_localScale() : Vector3(NAN, NAN, NAN);
    width = size.x;
    height = size.y;
}

// Both halves must match: the downloaded texture on the widget, and the downloader's own material
// in place of the shared one.
bool ShowsDownload(const std::string& name)
{
    zunda::DownloadTexture* download = Downloader(name);
    zunda::UITexture* widget = download != nullptr ? download->GetComponent<zunda::UITexture>() : nullptr;
    return widget != nullptr && download->mTex != nullptr && widget->get_mainTexture() == download->mTex.Get() &&
           widget->get_material() == download->mMat.Get();
}

size_t OpenRequests()
{
    return testsupport::ActiveTransferCount();
}

PrintedColours PrintOnBitmapFont(const std::string& text)
{
    using zunda::ZundaText;
    // A throwaway font on its own object, destroyed at the end so that later name and type
    // searches do not meet it.
    zunda::UIFont* font = KestoEngine::GameObject::New(brask::String::New("PrintFont"))->AddComponent<zunda::UIFont>();
    zunda::BMFont* table = font->get_bmFont();
    table->set_charSize(20);
    table->set_baseOffset(16);
    table->set_texWidth(256);
    table->set_texHeight(64);
    const std::u16string characters = u"abcdef ";
    // Glyphs stand 16 texels apart, from x 0 for "a" to 96 for the space, inside the 256-wide
    // texture. Text outside these seven characters has no glyph here.
    for (size_t i = 0; i < characters.size(); ++i)
    {
        zunda::BMGlyph* glyph = table->GetGlyph(characters[i], true);
        glyph->x = static_cast<int32_t>(16 * i);
        glyph->width = 8;
        glyph->height = 16;
        glyph->advance = 10;
    }
    ZundaText::ResetForTests();
    ZundaText::bitmapFont = font;
    ZundaText::fontSize = 20;
    ZundaText::encoding = true;
    // Comes after the settings and before the print, so that the values derived from them are
    // current.
    ZundaText::Update();
    auto* verts = zunda::BetterList<Vector3>::New();
    auto* uvs = zunda::BetterList<KestoEngine::Vector2>::New();
    auto* cols = zunda::BetterList<KestoEngine::Color32>::New();
    ZundaText::Print(brask::String::New(text.c_str()), verts, uvs, cols);
    PrintedColours printed;
    printed.vertices = verts->size;
    // The array holds two glyphs' worth of colours, four vertices each. Longer text still reports
    // its full vertex count, but colours past the eighth are dropped.
    for (int32_t i = 0; i < cols->size && i < 8; ++i)
    {
        const KestoEngine::Color32 c = (*cols)[i];
        printed.colours[static_cast<size_t>(i)] = {c.r, c.g, c.b, c.a};
    }
    // The static settings let go of the font before its object is destroyed.
    ZundaText::ResetForTests();
    KestoEngine::Object::Destroy(font->get_gameObject());
    return printed;
}

int PrintOnDynamicFont(const std::string& text, bool& heldBefore, bool& heldAfter)
{
    using zunda::ZundaText;
    zunda::UILabel* label = Named<zunda::UILabel>("Label");
    zunda::UIFont* font = label != nullptr ? label->get_font() : nullptr;
    KestoEngine::Font* dynamic = font != nullptr ? font->get_dynamicFont() : nullptr;
    // -1 cannot be mistaken for a font size; the two flags are then left untouched.
    if (dynamic == nullptr)
        return -1;
    brask::String* chars = brask::String::New(text.c_str());
    const std::u16string characters(reinterpret_cast<const char16_t*>(chars->Chars()),
                                    static_cast<size_t>(chars->Length()));
    // True if the font has all the characters at that exact size; one missing character is enough
    // for false.
    const auto held = [&](int32_t size) {
        KestoEngine::CharacterInfo info;
        for (char16_t ch : characters)
            if (!dynamic->GetCharacterInfo(ch, &info, size))
                return false;
        return true;
    };
    ZundaText::ResetForTests();
    ZundaText::dynamicFont = dynamic;
    ZundaText::fontSize = 16;
    ZundaText::pixelDensity = 2;
    ZundaText::encoding = true;
    ZundaText::Update();
    // Valid after Update, which derives it from the font size and density; the same size is then
    // used for both lookups.
    const int finalSize = ZundaText::finalSize;
    auto* verts = zunda::BetterList<Vector3>::New();
    auto* uvs = zunda::BetterList<KestoEngine::Vector2>::New();
    auto* cols = zunda::BetterList<KestoEngine::Color32>::New();
    // Must be read before Print, which is what asks the font for the characters.
    heldBefore = held(finalSize);
    ZundaText::Print(brask::String::New(text.c_str()), verts, uvs, cols);
    heldAfter = held(finalSize);
    ZundaText::ResetForTests();
    return finalSize;
}
} // namespace exampleaccept
