#pragma once
// ZundaTools: the toolkit's static helpers: children and widgets under a parent, activation,
// layers, the camera of a layer, destruction, messages to every object, pixel snapping, the
// colour tags of the toolkit's text, and whole-file load and save in the persistent data folder.
#include <cstdint>

#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/math/Shapes.h"
#include "stand-ins/brask/Brask.h"
#include "zunda/BetterList.h"
#include "zunda/UIWidget.h"

namespace System
{
class Action;
class Type;
} // namespace System
namespace KestoEngine
{
class AudioClip;
class AudioListener;
class AudioSource;
class BoxCollider;
class Camera;
class Component;
class WWW;
class WWWForm;
} // namespace KestoEngine

namespace zunda
{
class UIAtlas;
class UISprite;
class UIWidget;

class ZundaTools : public brask::Object
{
    BRASK_CLASS(ZundaTools, brask::Object)
public:
    using ByteArray = brask::Array<uint8_t>;
    using GameObject = KestoEngine::GameObject;
    using Transform = KestoEngine::Transform;
    using Color = KestoEngine::Color;
    using Vector3 = KestoEngine::Vector3;
    using ColorList = BetterList<Color>;

    // Interface sounds: the volume is the "Sound" preference (1 when absent), read once.
    static float get_soundVolume();
    static void set_soundVolume(float value);
    // Plays the clip once at volume x soundVolume through the sound manager's effect source (or
    // one on the listener's object); null when nothing played.
    static KestoEngine::AudioSource* PlaySound(KestoEngine::AudioClip* clip) { return PlaySound(clip, 1.0f, 1.0f); }
    static KestoEngine::AudioSource* PlaySound(KestoEngine::AudioClip* clip, float volume)
    {
        return PlaySound(clip, volume, 1.0f);
    }
    static KestoEngine::AudioSource* PlaySound(KestoEngine::AudioClip* clip, float volume, float pitch);
    // min when equal, else an engine random integer from min to max inclusive.
    static int32_t RandomRange(int32_t min, int32_t max);

    // Object creation and hierarchy.
    static GameObject* AddChild(GameObject* parent);
    static GameObject* AddChild(GameObject* parent, GameObject* prefab);
    static int32_t CalculateNextDepth(GameObject* go);
    static GameObject* GetRoot(GameObject* go);
    static bool IsChild(Transform* parent, Transform* child);
    static brask::String* GetHierarchy(GameObject* obj);
    static void SetLayer(GameObject* go, int32_t layer);
    static void MarkParentAsChanged(GameObject* go);
    // Sizes the object's trigger box to its widgets, in front of them by their next depth.
    static KestoEngine::BoxCollider* AddWidgetCollider(GameObject* go);
    // The first active camera whose culling mask holds the layer (bit taken modulo 32); null when none.
    static KestoEngine::Camera* FindCameraForLayer(int32_t layer);
    // A child of go carrying a new widget T one depth above go's widgets; scale (100, 100, 1).
    template <class T> static T* AddWidget(GameObject* go);
    // A sprite widget under go showing the atlas entry, sliced when the entry has a border.
    static UISprite* AddSprite(GameObject* go, UIAtlas* atlas, brask::String* spriteName);
    // Every active object of class T in the loaded scenes.
    template <class T> static brask::Array<brask::Ref<T>>* FindActive()
    {
        return reinterpret_cast<brask::Array<brask::Ref<T>>*>(
            KestoEngine::Object::FindObjectsOfType(KestoEngine::TypeOf<T>()));
    }
    // The component T on go or its nearest ancestor that has one; null when go is null.
    template <class T> static T* FindInParents(GameObject* go)
    {
        return static_cast<T*>(FindInParents(go, KestoEngine::TypeOf<T>()));
    }
    // The T on a new child of parent (AddChild(parent)) named GetName<T>().
    template <class T> static T* AddChild(GameObject* parent)
    {
        return static_cast<T*>(AddChild(parent, KestoEngine::TypeOf<T>()));
    }
    // The type's full name without a leading "UI" or "KestoEngine.": "Sprite" for UISprite.
    template <class T> static brask::String* GetName() { return GetName(KestoEngine::TypeOf<T>()); }
    // The forms of the three above for a type known at run time (scripts call these by name).
    static KestoEngine::Component* FindInParents(GameObject* go, System::Type* type);
    static KestoEngine::Component* AddChild(GameObject* parent, System::Type* type);
    static brask::String* GetName(System::Type* type);

    // Activation.
    static bool GetActive(GameObject* go);
    static void SetActiveSelf(GameObject* go, bool state);
    static void SetActive(GameObject* go, bool state);
    static void SetActiveChildren(GameObject* go, bool state);

    // Destruction and messages.
    static void Destroy(KestoEngine::Object* obj);
    static void DestroyImmediate(KestoEngine::Object* obj);
    static void Broadcast(brask::String* funcName);
    static void Broadcast(brask::String* funcName, brask::Object* param);

    // Pixel snapping.
    static Vector3 Round(Vector3 v);
    static void MakePixelPerfect(Transform* t);
    // Gives the transform the snapped local position and scale, each only when it differs from
    // the one it holds: a widget snapped again where it stands (a flip-book's frame of the same
    // size) does not tell every transform watcher, its panel among them, that it moved.
    static void SetSnappedPose(Transform* t, Vector3 localPosition, Vector3 localScale);

    // Colours and the colour tags ([rrggbb], [rrggbbaa], [-]).
    static Color ParseColor(brask::String* text, int32_t offset);
    static Color ParseColorEx(brask::String* text, int32_t offset);
    static brask::String* EncodeColor(Color c);
    static brask::String* EncodeColorEx(Color c);
    static Color ApplyPMA(Color c);
    // The length of the colour tag at index (3, 8 or 10), 0 for none; pushes or pops `colors`.
    static int32_t ParseSymbol(brask::String* text, int32_t index, ColorList* colors, bool premultiply);
    static brask::String* StripSymbols(brask::String* text);

    // Files in the persistent data folder.
    static bool get_fileAccess();
    // All bytes of persistent data folder + "/" + fileName; null when file access is off or the
    // file does not exist.
    static ByteArray* Load(brask::String* fileName);
    // Writes the bytes to persistent data folder + "/" + fileName (null bytes delete the file) and
    // marks the file to be left out of device backups. False when file access is off; a failed
    // write is logged, calls ActionFail when given and returns false.
    static bool Save(brask::String* fileName, ByteArray* bytes, System::Action* ActionFail);

    // A web request for url (posting form when given); null, with the error logged, when the
    // request cannot be made.
    static KestoEngine::WWW* OpenURL(brask::String* url);
    static KestoEngine::WWW* OpenURL(brask::String* url, KestoEngine::WWWForm* form);

    // The system copy buffer: null to read and nothing written when the engine offers none.
    static brask::String* get_clipboard();
    static void set_clipboard(brask::String* value);

    // Forgets the cached listener, volume and clipboard (tests start from a fresh process's state).
    static void ResetForTests();

    static brask::Ref<KestoEngine::AudioListener> mListener;
    static bool mLoaded;
    static float mGlobalVolume;
    // The engine's copy-buffer property (its two accessors), looked up once.
    struct CopyBufferProperty
    {
        bool searched;
        BraskMethod* getter;
        BraskMethod* setter;
    };
    static CopyBufferProperty mSystemCopyBuffer;

private:
    static void Activate(Transform* t);
    static void Deactivate(Transform* t);
};

template <class T> T* ZundaTools::AddWidget(GameObject* go)
{
    const int32_t depth = CalculateNextDepth(go);
    T* widget = AddChild<T>(go);
    widget->set_depth(depth);
    Transform* t = widget->get_transform();
    t->set_localPosition(Vector3::zero());
    t->set_localRotation(KestoEngine::Quaternion::identity());
    t->set_localScale(Vector3(100.0f, 100.0f, 1.0f));
    widget->get_gameObject()->set_layer(go->get_layer());
    return widget;
}

} // namespace zunda
