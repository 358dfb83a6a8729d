/*
 * Gathers the static helpers of the UI toolkit: sounds, building and walking the object tree,
 * switching and destroying objects, colour tags in text, files, web requests and the clipboard.
 * Most helpers keep no state and work directly on the objects passed in. The shared state is the
 * cached audio listener, the sound volume and the clipboard accessors, each filled on first use
 * and kept until the test reset. Tag handling is layered: the stripper asks the tag parser for
 * lengths, and the parser checks a colour by decoding it and encoding it again. Register exposes a
 * chosen set of the helpers to scripts by name.
 */
#include "zunda/ZundaTools.h"

#include <string>

#include "game/core/CSoundManager.h"
#include "game/core/NeighbourServices.h"
#include "game/core/Util.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/audio/AudioSource.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/input/Input.h" // KestoEngine.iPhone.SetNoBackupFlag
#include "scripting-api/physics/Collider.h"
#include "scripting-api/rendering/Graphics.h"
#include "scripting-api/services/Application.h"
#include "scripting-api/services/Debug.h"
#include "scripting-api/web/WWW.h"
#include "scripting-api/web/WWWForm.h"
#include "zunda/UIAtlas.h"
#include "zunda/UISprite.h"
#include "zunda/UIWidget.h"
#include "zunda/ZundaMath.h"
#include "zunda/ZundaStrings.h"

namespace zunda
{
using KestoEngine::Mathf;

namespace
{
// Joins with a slash and checks nothing else. A null name gives the folder path with its trailing
// slash.
brask::String* InPersistentFolder(brask::String* fileName)
{
    const std::string folder = KestoEngine::Application::get_persistentDataPath()->ToUTF8();
    return brask::String::New(folder + "/" + (fileName != nullptr ? fileName->ToUTF8() : std::string()));
}

// The object's children in order.
template <class F> void ForEachChild(KestoEngine::Transform* t, F&& f)
{
    // The count is read once, before the first call, so the callback must not add, remove or
    // reparent children of t, or the indices no longer match.
    const int32_t count = t->get_childCount();
    for (int32_t i = 0; i < count; ++i)
        f(t->GetChild(i));
}

} // namespace

brask::Ref<KestoEngine::AudioListener> ZundaTools::mListener;
// True once mGlobalVolume holds either the stored preference or a value that was set; until then
// the 1.0 below is only a placeholder.
bool ZundaTools::mLoaded = false;
float ZundaTools::mGlobalVolume = 1.0f;
ZundaTools::CopyBufferProperty ZundaTools::mSystemCopyBuffer = {false, nullptr, nullptr};

// Clears only the fields in memory. The stored "Sound" preference stays, so the next volume read
// fetches it again.
void ZundaTools::ResetForTests()
{
    mListener = nullptr;
    mLoaded = false;
    mGlobalVolume = 1.0f;
    mSystemCopyBuffer = {false, nullptr, nullptr};
}

float ZundaTools::get_soundVolume()
{
    // The preference is read once and then served from memory, so a later change to the "Sound"
    // key made elsewhere is not noticed. With no stored key the volume is 1.
    if (!mLoaded)
    {
        mLoaded = true;
        mGlobalVolume = KestoEngine::PlayerPrefs::GetFloat(brask::String::New("Sound"), 1.0f);
    }
    return mGlobalVolume;
}

void ZundaTools::set_soundVolume(float value)
{
    if (mGlobalVolume != value)
    {
        // Marks the volume as loaded so that a later get_soundVolume does not overwrite the new
        // value with a read of the preference.
        mLoaded = true;
        mGlobalVolume = value;
        KestoEngine::PlayerPrefs::SetFloat(brask::String::New("Sound"), value);
    }
}

// Returns the source that plays the clip, or null when nothing is played; callers must expect null
// for a dead clip, a volume that is too low or a listener that is off.
KestoEngine::AudioSource* ZundaTools::PlaySound(KestoEngine::AudioClip* clip, float volume, float pitch)
{
    // The caller's volume is scaled by the global one before the cut-off is tested: 0.02 at a
    // global volume of 0.4 gives 0.008, which is not above 0.01, so nothing plays. Writing the
    // test as a negated "greater than" also turns away a NaN volume.
    volume *= get_soundVolume();
    if (!brask::IsAlive(clip) || !(volume > 0.01f))
        return nullptr;
    // The scene is searched only while no listener is cached, which keeps the search out of the
    // ordinary call.
    if (mListener == nullptr)
    {
        mListener = static_cast<KestoEngine::AudioListener*>(
            KestoEngine::Object::FindObjectOfType(KestoEngine::TypeOf<KestoEngine::AudioListener>()));
        if (mListener == nullptr)
        {
            // No main-camera tag exists here: the first camera found takes the listener.
            auto* cam = static_cast<KestoEngine::Camera*>(
                KestoEngine::Object::FindObjectOfType(KestoEngine::TypeOf<KestoEngine::Camera>()));
            if (brask::IsAlive(cam))
                mListener = cam->get_gameObject()->AddComponent<KestoEngine::AudioListener>();
        }
    }
    // Still null here means the scene has neither a listener nor a live camera to carry one. A
    // listener that is disabled, or whose object is inactive in the hierarchy, also silences the
    // call.
    if (mListener == nullptr || !mListener->get_enabled() || !GetActive(mListener->get_gameObject()))
        return nullptr;
    KestoEngine::AudioSource* source = nullptr;
    // The sound manager's default source is preferred; a source component is added to the
    // listener's object only when the manager or its source is not alive.
    if (game::CSoundManager* manager = game::CSoundManager::get_Instance(); brask::IsAlive(manager))
        source = manager->GetDefaultSource();
    if (!brask::IsAlive(source))
        source = mListener->get_gameObject()->AddComponent<KestoEngine::AudioSource>();
    // Pitch is a property of the source, not of the single shot, so it has to be set before
    // playing, and it stays on a shared source until someone sets it again.
    source->set_pitch(pitch);
    source->PlayOneShot(clip, volume);
    return source;
}

// Both ends are included. The engine's integer range leaves out its upper end, hence the added
// one: RandomRange(1, 3) asks for Range(1, 4) and can give 1, 2 or 3. Equal ends return without
// drawing a random number.
int32_t ZundaTools::RandomRange(int32_t min, int32_t max)
{
    if (min == max)
        return min;
    return KestoEngine::Random::Range(min, max + 1);
}

// Makes sure the object carries a box collider fitted to its widgets, reusing one that is there.
// Calling it again refits the same box, so it can be repeated after the widgets change.
KestoEngine::BoxCollider* ZundaTools::AddWidgetCollider(GameObject* go)
{
    if (!brask::IsAlive(go))
        return nullptr;
    KestoEngine::Component* col = go->get_collider();
    KestoEngine::BoxCollider* box = nullptr;
    // The class must match exactly: a collider of another class, even one derived from
    // BoxCollider, is destroyed below and replaced.
    if (brask::IsAlive(col) && col->GetClass() == KestoEngine::BoxCollider::StaticClass())
        box = static_cast<KestoEngine::BoxCollider*>(col);
    if (box == nullptr)
    {
        if (brask::IsAlive(col))
        {
            if (KestoEngine::Application::get_isPlaying())
                KestoEngine::Object::Destroy(col);
            else
                KestoEngine::Object::DestroyImmediate(col);
        }
        box = go->AddComponent<KestoEngine::BoxCollider>();
    }
    const int32_t depth = CalculateNextDepth(go);
    const KestoEngine::Bounds b = ZundaMath::CalculateRelativeWidgetBounds(go->get_transform());
    box->set_isTrigger(true);
    // The box is pushed back by a quarter unit per depth step, so objects with higher widgets get
    // their colliders further along that direction. With a highest widget depth of 3, the next
    // depth is 4 and the shift is 1.0.
    box->set_center(b.center() + Vector3::back() * (static_cast<float>(depth) * 0.25f));
    // The bounds' thickness is dropped: the collider is a flat rectangle, and only its centre
    // carries the depth.
    box->set_size(Vector3(b.size().x, b.size().y, 0.0f));
    return box;
}

// With a dead or null parent the new object stays at the root with its default pose and layer.
ZundaTools::GameObject* ZundaTools::AddChild(GameObject* parent)
{
    GameObject* go = GameObject::New();
    if (brask::IsAlive(parent))
    {
        Transform* t = go->get_transform();
        // Parenting comes first because the three local values after it are relative to the
        // parent; they place the child exactly on it, unrotated and unscaled.
        t->set_parent(parent->get_transform());
        t->set_localPosition(Vector3::zero());
        t->set_localRotation(KestoEngine::Quaternion::identity());
        t->set_localScale(Vector3::one());
        go->set_layer(parent->get_layer());
    }
    return go;
}

KestoEngine::Component* ZundaTools::AddChild(GameObject* parent, System::Type* type)
{
    GameObject* go = AddChild(parent);
    go->set_name(GetName(type));
    return go->AddComponent(type);
}

// Looks on the object itself first and then climbs, so the nearest match wins. A null result means
// neither the object nor an ancestor has the component.
KestoEngine::Component* ZundaTools::FindInParents(GameObject* go, System::Type* type)
{
    if (!brask::IsAlive(go))
        return nullptr;
    KestoEngine::Component* comp = go->GetComponent(type);
    if (comp != nullptr)
        return comp;
    for (Transform* t = go->get_transform()->get_parent(); brask::IsAlive(t); t = t->get_parent())
    {
        comp = t->get_gameObject()->GetComponent(type);
        if (comp != nullptr)
            return comp;
    }
    return nullptr;
}

// Gives a short display name, used to name objects made by AddChild. A type without a runtime
// class gives the empty string.
brask::String* ZundaTools::GetName(System::Type* type)
{
    BraskClass* klass = brask_class_from_system_type(type);
    if (klass == nullptr)
        return brask::String::Empty();
    const std::string nameSpace = brask_class_get_namespace(klass);
    std::string name = nameSpace.empty() ? brask_class_get_name(klass) : nameSpace + "." + brask_class_get_name(klass);
    static constexpr std::string_view kToolkitPrefix = "UI";
    static constexpr std::string_view kEnginePrefix = "KestoEngine.";
    // The prefix is tested on the full name, namespace included, and at most one is removed:
    // "UISprite" without a namespace becomes "Sprite", "KestoEngine.Camera" becomes "Camera", and
    // "KestoEngine.UIThing" would become "UIThing", not "Thing".
    if (name.starts_with(kToolkitPrefix))
        name.erase(0, kToolkitPrefix.size());
    else if (name.starts_with(kEnginePrefix))
        name.erase(0, kEnginePrefix.size());
    return brask::String::New(name);
}

// Without a live parent the copy keeps the pose and layer it was instantiated with. With one, the
// pose is reset and the parent's layer is given to the copy's top object only; SetLayer is the
// helper that reaches the descendants.
ZundaTools::GameObject* ZundaTools::AddChild(GameObject* parent, GameObject* prefab)
{
    GameObject* go = static_cast<GameObject*>(KestoEngine::Object::Instantiate(prefab));
    if (brask::IsAlive(go) && brask::IsAlive(parent))
    {
        Transform* t = go->get_transform();
        t->set_parent(parent->get_transform());
        t->set_localPosition(Vector3::zero());
        t->set_localRotation(KestoEngine::Quaternion::identity());
        t->set_localScale(Vector3::one());
        go->set_layer(parent->get_layer());
    }
    return go;
}

UISprite* ZundaTools::AddSprite(GameObject* go, UIAtlas* atlas, brask::String* spriteName)
{
    UIAtlas::Sprite* entry = atlas != nullptr ? atlas->GetSprite(spriteName) : nullptr;
    UISprite* sprite = AddWidget<UISprite>(go);
    // An entry whose inner rectangle differs from its outer one has a border, so it is drawn
    // sliced. Without an atlas or a matching entry the sprite is simple.
    const bool bordered = entry != nullptr && entry->inner != entry->outer;
    sprite->set_type(bordered ? UISprite::Type::Sliced : UISprite::Type::Simple);
    sprite->set_atlas(atlas);
    sprite->set_spriteName(spriteName);
    return sprite;
}

// Starting from -1 makes an object without widgets yield 0; widgets at depths 0, 2 and 5 yield 6.
int32_t ZundaTools::CalculateNextDepth(GameObject* go)
{
    int32_t depth = -1;
    brask::Array<brask::Ref<UIWidget>>* widgets = go->GetComponentsInChildren<UIWidget>(false);
    for (uintptr_t i = 0; i < widgets->Length(); ++i)
        depth = Mathf::Max(depth, widgets->Data()[i]->get_depth());
    return depth + 1;
}

// Climbs until there is no live parent; an object without a parent is its own root. The argument
// must not be null, as it is used unchecked.
ZundaTools::GameObject* ZundaTools::GetRoot(GameObject* go)
{
    Transform* t = go->get_transform();
    for (;;)
    {
        Transform* parent = t->get_parent();
        if (!brask::IsAlive(parent))
            break;
        t = parent;
    }
    return t->get_gameObject();
}

// Climbs from child towards the root, so a descendant at any level counts, and a transform counts
// as a child of itself.
bool ZundaTools::IsChild(Transform* parent, Transform* child)
{
    if (!brask::IsAlive(parent) || !brask::IsAlive(child))
        return false;
    while (brask::IsAlive(child))
    {
        if (brask::ReferencesEqual(child, parent))
            return true;
        child = child->get_parent();
    }
    return false;
}

// Built from the object upwards by putting each ancestor's name in front. A Button under Panel
// under Root gives "Root/Panel/Button", with the double quotes as part of the result.
brask::String* ZundaTools::GetHierarchy(GameObject* obj)
{
    std::string path = obj->get_name() != nullptr ? obj->get_name()->ToUTF8() : std::string();
    for (Transform* t = obj->get_transform()->get_parent(); brask::IsAlive(t); t = t->get_parent())
    {
        brask::String* name = t->get_name();
        path = (name != nullptr ? name->ToUTF8() : std::string()) + "/" + path;
    }
    return brask::String::New("\"" + path + "\"");
}

// Recurses through the children, so the whole subtree ends up on the layer, whatever layers its
// parts had before.
void ZundaTools::SetLayer(GameObject* go, int32_t layer)
{
    go->set_layer(layer);
    ForEachChild(go->get_transform(), [layer](Transform* child) { SetLayer(child->get_gameObject(), layer); });
}

// Has to be called after reparenting, with the moved object, so that the widgets at and below it
// learn of their new parent.
void ZundaTools::MarkParentAsChanged(GameObject* go)
{
    brask::Array<brask::Ref<UIWidget>>* widgets = go->GetComponentsInChildren<UIWidget>(false);
    for (uintptr_t i = 0; i < widgets->Length(); ++i)
        widgets->Data()[i]->ParentHasChanged();
}

// Takes the first live camera whose culling mask contains the layer's bit, or null when there is
// none. Only the low five bits of the layer count, which keeps the shift within 32 bits: layer 5
// tests the mask against 32.
KestoEngine::Camera* ZundaTools::FindCameraForLayer(int32_t layer)
{
    // Any camera counts, event camera or not: anchors, stretches and panels only need the screen
    // a camera draws the layer on.
    const uint32_t bit = 1u << (static_cast<uint32_t>(layer) & 31u);
    brask::Array<brask::Ref<KestoEngine::Camera>>* cameras = FindActive<KestoEngine::Camera>();
    for (uintptr_t i = 0; cameras != nullptr && i < cameras->Length(); ++i)
    {
        KestoEngine::Camera* cam = cameras->Data()[i].Get();
        if (brask::IsAlive(cam) && (static_cast<uint32_t>(cam->get_cullingMask()) & bit) != 0)
            return cam;
    }
    return nullptr;
}

// Asks for the state in the hierarchy: an object that is switched on under a switched-off parent
// counts as inactive. Null is accepted and counts as inactive too.
bool ZundaTools::GetActive(GameObject* go)
{
    return brask::IsAlive(go) && go->get_activeInHierarchy();
}

// Changes only the object's own flag, unlike SetActive, which may go on to switch on descendants.
void ZundaTools::SetActiveSelf(GameObject* go, bool state)
{
    go->SetActive(state);
}

// Switches the object on and then decides about its children as a group. If at least one child is
// already on by its own flag, the children are left as they are; if all are off, all are switched
// on recursively. Flags off/on stay off/on, while off/off becomes on/on.
void ZundaTools::Activate(Transform* t)
{
    t->get_gameObject()->SetActive(true);
    const int32_t count = t->get_childCount();
    // This check must finish before any child is activated, since the first activation would
    // itself make the check succeed.
    for (int32_t i = 0; i < count; ++i)
        if (t->GetChild(i)->get_gameObject()->get_activeSelf())
            return;
    for (int32_t i = 0; i < count; ++i)
        Activate(t->GetChild(i));
}

// Leaves the children's own flags alone. Activate reads those flags later, so a mixed pattern of
// children survives being switched off and on again.
void ZundaTools::Deactivate(Transform* t)
{
    t->get_gameObject()->SetActive(false);
}

void ZundaTools::SetActive(GameObject* go, bool state)
{
    if (state)
        Activate(go->get_transform());
    else
        Deactivate(go->get_transform());
}

// The object's own flag is not touched; each direct child goes through the same Activate or
// Deactivate as in SetActive.
void ZundaTools::SetActiveChildren(GameObject* go, bool state)
{
    ForEachChild(go->get_transform(), [state](Transform* child) {
        if (state)
            Activate(child);
        else
            Deactivate(child);
    });
}

void ZundaTools::Destroy(KestoEngine::Object* obj)
{
    if (!brask::IsAlive(obj))
        return;
    if (KestoEngine::Application::get_isPlaying())
    {
        // The object is detached before it is destroyed, so its old parent stops listing it among
        // its children at once. Only an object whose class is exactly GameObject is detached; a
        // component is destroyed where it sits.
        if (obj->GetClass() == GameObject::StaticClass())
            static_cast<GameObject*>(obj)->get_transform()->set_parent(nullptr);
        KestoEngine::Object::Destroy(obj);
    }
    else
        KestoEngine::Object::DestroyImmediate(obj);
}

// Decides by whether the program runs in the editor, not by play mode as Destroy does: outside the
// editor it falls back to the ordinary Destroy.
void ZundaTools::DestroyImmediate(KestoEngine::Object* obj)
{
    if (!brask::IsAlive(obj))
        return;
    if (KestoEngine::Application::get_isEditor())
        KestoEngine::Object::DestroyImmediate(obj);
    else
        KestoEngine::Object::Destroy(obj);
}

void ZundaTools::Broadcast(brask::String* funcName)
{
    brask::Array<brask::Ref<GameObject>>* objects = FindActive<GameObject>();
    // Each entry is tested again just before its message, because an earlier receiver may have
    // destroyed an object further down the array. Objects that have no such method are passed over
    // without an error.
    for (uintptr_t i = 0; objects != nullptr && i < objects->Length(); ++i)
        if (brask::IsAlive(objects->Data()[i].Get()))
            objects->Data()[i]->SendMessage(funcName, KestoEngine::SendMessageOptions::DontRequireReceiver);
}

// Every receiver gets the same param object, so a change one of them makes to it is seen by those
// after it.
void ZundaTools::Broadcast(brask::String* funcName, brask::Object* param)
{
    brask::Array<brask::Ref<GameObject>>* objects = FindActive<GameObject>();
    for (uintptr_t i = 0; objects != nullptr && i < objects->Length(); ++i)
        if (brask::IsAlive(objects->Data()[i].Get()))
            objects->Data()[i]->SendMessage(funcName, param, KestoEngine::SendMessageOptions::DontRequireReceiver);
}

ZundaTools::Vector3 ZundaTools::Round(Vector3 v)
{
    return Vector3(Mathf::Round(v.x), Mathf::Round(v.y), Mathf::Round(v.z));
}

// Writes a value only when a component differs, so repeating the same pose leaves the transform
// untouched. The comparison is exact, with no tolerance: the smallest difference causes a write.
void ZundaTools::SetSnappedPose(Transform* t, Vector3 localPosition, Vector3 localScale)
{
    const auto same = [](const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
    if (!same(t->get_localPosition(), localPosition))
        t->set_localPosition(localPosition);
    if (!same(t->get_localScale(), localScale))
        t->set_localScale(localScale);
}

void ZundaTools::MakePixelPerfect(Transform* t)
{
    // A widget takes over its own snapping and ends the descent here: its children are not visited
    // by this method. Other objects are rounded and the walk goes on below them.
    UIWidget* w = t->get_gameObject()->GetComponent<UIWidget>();
    if (w != nullptr)
    {
        w->MakePixelPerfect();
        return;
    }
    t->set_localPosition(Round(t->get_localPosition()));
    t->set_localScale(Round(t->get_localScale()));
    ForEachChild(t, [](Transform* child) { MakePixelPerfect(child); });
}

// Reads six hex digits starting at offset and sets alpha to 1. No length is checked, so the caller
// must make sure that offset + 5 lies inside the text. "FF8000" gives the bytes 255, 128 and 0,
// and so about (1, 0.502, 0).
ZundaTools::Color ZundaTools::ParseColor(brask::String* text, int32_t offset)
{
    const uint16_t* s = text->Chars() + offset;
    const auto byte = [s](int i) { return (ZundaMath::HexToDecimal(s[i]) << 4) | ZundaMath::HexToDecimal(s[i + 1]); };
    // This is 1/255, which maps a byte onto the range 0 to 1.
    const float inv = 0.003921569f;
    return Color(static_cast<float>(byte(0)) * inv, static_cast<float>(byte(2)) * inv,
                 static_cast<float>(byte(4)) * inv, 1.0f);
}

// Needs eight readable characters from offset. The first six go through ParseColor and the last
// two replace its alpha: "80" is 128, about 0.502.
ZundaTools::Color ZundaTools::ParseColorEx(brask::String* text, int32_t offset)
{
    Color c = ParseColor(text, offset);
    const uint16_t* s = text->Chars() + offset;
    c.a = static_cast<float>((ZundaMath::HexToDecimal(s[6]) << 4) | ZundaMath::HexToDecimal(s[7])) * 0.003921569f;
    return c;
}

brask::String* ZundaTools::EncodeColor(Color c)
{
    // The shift drops the lowest byte of the packed colour. It is done unsigned so that a set top
    // bit is not smeared downwards: 0xFF8000FF becomes 0x00FF8000, where a signed shift would give
    // 0xFFFF8000.
    return ZundaMath::DecimalToHex(static_cast<int32_t>(static_cast<uint32_t>(ZundaMath::ColorToInt(c)) >> 8));
}

// Appends alpha as two digits, high nibble first: 0.5 times 255 is 127.5 before rounding, while
// 0.2 gives 51, which is written "33".
brask::String* ZundaTools::EncodeColorEx(Color c)
{
    static const char kDigits[] = "0123456789ABCDEF";
    const int32_t a = Mathf::RoundToInt(c.a * 255.0f);
    std::string text = EncodeColor(c)->ToUTF8();
    text += kDigits[(a >> 4) & 0xF];
    text += kDigits[a & 0xF];
    return brask::String::New(text);
}

// Scales the colour channels by alpha and leaves alpha itself: (1, 0.5, 0, 0.5) becomes (0.5,
// 0.25, 0, 0.5).
ZundaTools::Color ZundaTools::ApplyPMA(Color c)
{
    if (c.a != 1.0f)
    {
        c.r *= c.a;
        c.g *= c.a;
        c.b *= c.a;
    }
    return c;
}

// Returns how many characters the tag at index takes up, or 0 when there is none, and applies it
// to colors unless that is null. It never looks at the character at index itself: the caller must
// already have seen the "[" there, as StripSymbols does.
int32_t ZundaTools::ParseSymbol(brask::String* text, int32_t index, ColorList* colors, bool premultiply)
{
    const int32_t length = text->Length();
    if (index < 0 || index + 2 >= length)
        return 0;
    const uint16_t* s = text->Chars();
    if (s[index + 1] == u'-')
    {
        if (s[index + 2] != u']')
            return 0;
        // The bottom colour is never removed, so surplus "[-]" tags cannot empty the list. The tag
        // still counts as read and its 3 characters are consumed.
        if (colors != nullptr && colors->size > 1)
            colors->RemoveAt(colors->size - 1);
        return 3;
    }
    if (index + 7 >= length)
        return 0;
    // The bracket's position tells the two colour forms apart. Found here, it rules out the
    // eight-digit form, since a bracket is not a hex digit.
    if (s[index + 7] == u']')
    {
        Color c = ParseColor(text, index + 1);
        // Encoding the parsed colour again and comparing it with the text rejects words of the
        // right length: "[button]" has its bracket in the right place, but its letters cannot come
        // back from the encoder, so it stays ordinary text.
        if (!SameUpperCase(text, index + 1, 6, EncodeColor(c)))
            return 0;
        if (colors != nullptr && colors->size > 0)
        {
            // A six-digit tag carries no alpha, so it takes that of the first colour in the list;
            // text faded through its base colour stays faded inside the tag.
            const float alpha = (*colors)[0].a;
            c.a = alpha;
            if (premultiply && alpha != 1.0f)
                c = Color::Lerp(Color(0, 0, 0, 0), c, alpha);
            colors->Add(c);
        }
        else if (colors != nullptr)
            colors->Add(c);
        return 8;
    }
    if (index + 9 < length && s[index + 9] == u']')
    {
        // An eight-digit tag brings its own alpha, so the first colour in the list is not
        // consulted.
        const Color c = ParseColorEx(text, index + 1);
        if (!SameUpperCase(text, index + 1, 8, EncodeColorEx(c)))
            return 0;
        if (colors != nullptr)
            colors->Add(c);
        return 10;
    }
    return 0;
}

brask::String* ZundaTools::StripSymbols(brask::String* text)
{
    if (text == nullptr)
        return nullptr;
    // A symbol is read forward from its "[", so the text left after a removed one is the rest of
    // the original: one pass over it, without copying the text for every "[".
    const int32_t length = text->Length();
    const char16_t* chars = reinterpret_cast<const char16_t*>(text->Chars());
    // A text without a symbol is given back as it is (a string does not change): a label measured
    // again copies nothing.
    int32_t first = 0;
    // Passing no colour list makes ParseSymbol a pure length check. The scan stops at the first
    // real tag; a "[" that starts none is passed over like any character.
    while (first < length && (chars[first] != u'[' || ParseSymbol(text, first, nullptr, false) <= 0))
        ++first;
    if (first == length)
        return text;
    std::u16string out;
    out.reserve(static_cast<size_t>(length));
    out.append(chars, static_cast<size_t>(first));
    // Resumes on the first tag. For "a[-]b" the prefix "a" is already copied, the tag moves i from
    // 1 to 4, and "b" follows. Characters brought together by a removal are not read again:
    // "[-[-]]" comes out as "[-]".
    for (int32_t i = first; i < length;)
    {
        if (chars[i] == u'[')
        {
            const int32_t symbol = ParseSymbol(text, i, nullptr, false);
            if (symbol > 0)
            {
                i += symbol;
                continue;
            }
        }
        out.push_back(chars[i]);
        ++i;
    }
    return brask::String::NewUTF16(reinterpret_cast<const uint16_t*>(out.data()), static_cast<int32_t>(out.size()));
}

bool ZundaTools::get_fileAccess()
{
    // The two web-player platforms have no files of their own; every other platform has.
    using KestoEngine::RuntimePlatform;
    const RuntimePlatform platform = KestoEngine::Application::get_platform();
    return platform != RuntimePlatform::OSXWebPlayer && platform != RuntimePlatform::WindowsWebPlayer;
}

// The name is relative to the persistent data folder. Null is returned straight away on platforms
// without file access.
ZundaTools::ByteArray* ZundaTools::Load(brask::String* fileName)
{
    if (!get_fileAccess())
        return nullptr;
    return game::Util::LoadFromPath(InPersistentFolder(fileName));
}

// Without file access it returns false and ActionFail is not called; otherwise the callback is
// handed on to the save routine.
bool ZundaTools::Save(brask::String* fileName, ByteArray* bytes, System::Action* ActionFail)
{
    if (!get_fileAccess())
        return false;
    if (!game::Util::Save(fileName, bytes, ActionFail))
        return false;
    // The flag is set last, once the save has reported success, and needs the full path, whereas
    // the save call above takes the bare name.
    if (bytes != nullptr)
        KestoEngine::iPhone::SetNoBackupFlag(InPersistentFolder(fileName));
    return true;
}

namespace
{
// The message of a script error, "<null>" when it has none.
std::string MessageOf(const brask::ScriptException& e)
{
    auto* exception = static_cast<System::Exception*>(e.Exception());
    brask::String* message = exception != nullptr ? exception->get_Message() : nullptr;
    return message != nullptr ? message->ToUTF8() : std::string("<null>");
}
} // namespace

// A script exception thrown while the request is created is logged and turned into null, so
// callers must check the result. Exceptions of other kinds pass through.
KestoEngine::WWW* ZundaTools::OpenURL(brask::String* url)
{
    try
    {
        return KestoEngine::WWW::New(url);
    }
    catch (const brask::ScriptException& e)
    {
        KestoEngine::Debug::LogError(brask::String::New(MessageOf(e)));
    }
    return nullptr;
}

KestoEngine::WWW* ZundaTools::OpenURL(brask::String* url, KestoEngine::WWWForm* form)
{
    if (form == nullptr)
        return OpenURL(url);
    try
    {
        return KestoEngine::WWW::New(url, form);
    }
    catch (const brask::ScriptException& e)
    {
        KestoEngine::Debug::LogError(brask::String::New(MessageOf(e)));
    }
    return nullptr;
}

namespace
{
// The accessors of the GUI utility's non-public static "systemCopyBuffer" property.
void FindCopyBuffer(ZundaTools::CopyBufferProperty& property)
{
    if (property.searched)
        return;
    // Set before the lookup, so a failed search is not repeated on each clipboard call; the
    // accessors then simply stay null.
    property.searched = true;
    BraskImage* engine = brask_assembly_get_image(brask_domain_assembly_open(brask_domain_get(), brask::kEngineImage));
    BraskClass* utility = engine != nullptr ? brask_class_from_name(engine, "KestoEngine", "GUIUtility") : nullptr;
    if (utility == nullptr)
        return;
    // The last argument is the parameter count: none for the getter, one for the setter.
    property.getter = brask_class_get_method_from_name(utility, "get_systemCopyBuffer", 0);
    property.setter = brask_class_get_method_from_name(utility, "set_systemCopyBuffer", 1);
}
} // namespace

// Gives null both when the getter was not found and when it threw; the exception is caught in the
// local variable and dropped.
brask::String* ZundaTools::get_clipboard()
{
    FindCopyBuffer(mSystemCopyBuffer);
    if (mSystemCopyBuffer.getter == nullptr)
        return nullptr;
    BraskObject* exception = nullptr;
    BraskObject* text = brask_runtime_invoke(mSystemCopyBuffer.getter, nullptr, nullptr, &exception);
    return exception == nullptr ? reinterpret_cast<brask::String*>(text) : nullptr;
}

void ZundaTools::set_clipboard(brask::String* value)
{
    FindCopyBuffer(mSystemCopyBuffer);
    if (mSystemCopyBuffer.setter == nullptr)
        return;
    // The invoke call takes an array of arguments, and a string, being a reference, goes in as the
    // pointer itself. The instance passed below is null because the property is static.
    void* args[] = {value};
    BraskObject* exception = nullptr;
    brask_runtime_invoke(mSystemCopyBuffer.setter, nullptr, args, &exception);
}

// Scripts find these methods by the names given here, so renaming a C++ method must not change its
// string. Where a name is overloaded, brask::Overload picks the signature, as the bare address
// would be ambiguous; the two OpenURL entries share a name and differ only in their parameters.
void ZundaTools::Register(brask::ClassBuilder<ZundaTools>& c)
{
    c.Name("", "ZundaTools")
        .Method("CalculateNextDepth", &ZundaTools::CalculateNextDepth)
        .Method("GetRoot", &ZundaTools::GetRoot)
        .Method("IsChild", &ZundaTools::IsChild)
        .Method("GetHierarchy", &ZundaTools::GetHierarchy)
        .Method("SetLayer", &ZundaTools::SetLayer)
        .Method("MarkParentAsChanged", &ZundaTools::MarkParentAsChanged)
        .Method("AddWidgetCollider", &ZundaTools::AddWidgetCollider)
        .Method("AddSprite", &ZundaTools::AddSprite)
        .Method("get_soundVolume", &ZundaTools::get_soundVolume)
        .Method("set_soundVolume", &ZundaTools::set_soundVolume)
        .Method("RandomRange", &ZundaTools::RandomRange)
        .Method("FindCameraForLayer", &ZundaTools::FindCameraForLayer)
        .Method("GetActive", &ZundaTools::GetActive)
        .Method("SetActiveSelf", &ZundaTools::SetActiveSelf)
        .Method("SetActive", &ZundaTools::SetActive)
        .Method("SetActiveChildren", &ZundaTools::SetActiveChildren)
        .Method("Destroy", &ZundaTools::Destroy)
        .Method("DestroyImmediate", &ZundaTools::DestroyImmediate)
        .Method("Round", &ZundaTools::Round)
        .Method("ParseColor", &ZundaTools::ParseColor)
        .Method("ParseColorEx", &ZundaTools::ParseColorEx)
        .Method("EncodeColor", &ZundaTools::EncodeColor)
        .Method("EncodeColorEx", &ZundaTools::EncodeColorEx)
        .Method("ApplyPMA", &ZundaTools::ApplyPMA)
        .Method("ParseSymbol", &ZundaTools::ParseSymbol)
        .Method("StripSymbols", &ZundaTools::StripSymbols)
        .Method("get_fileAccess", &ZundaTools::get_fileAccess)
        .Method("Load", &ZundaTools::Load)
        .Method("Save", &ZundaTools::Save)
        .Method("FindInParents",
                brask::Overload<KestoEngine::Component*(GameObject*, System::Type*)>(&ZundaTools::FindInParents))
        .Method("AddChild", brask::Overload<KestoEngine::Component*(GameObject*, System::Type*)>(&ZundaTools::AddChild))
        .Method("GetName", brask::Overload<brask::String*(System::Type*)>(&ZundaTools::GetName))
        .Method("OpenURL", brask::Overload<KestoEngine::WWW*(brask::String*)>(&ZundaTools::OpenURL))
        .Method("OpenURL",
                brask::Overload<KestoEngine::WWW*(brask::String*, KestoEngine::WWWForm*)>(&ZundaTools::OpenURL))
        .Method("get_clipboard", &ZundaTools::get_clipboard)
        .Method("set_clipboard", &ZundaTools::set_clipboard);
}
} // namespace zunda

namespace zunda
{
// The classes of this file, for the library's registration list.
void RegisterZundaToolsClasses()
{
    brask::ClassOf<ZundaTools>();
}
} // namespace zunda
