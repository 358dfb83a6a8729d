/*
 * Small shared helpers for message boxes: sound, back key, visibility, texts, field size checks
 * and callbacks. Managers are fetched anew on each call, and when one is absent the helper quietly
 * does nothing.
 */
#include "game/ui-widgets/boxes/BoxConventions.h"

#include "game/core/AppBackButtonManager.h"
#include "game/core/CSoundManager.h"
#include "game/core/NeighbourServices.h"
#include "game/messages/WireTypes.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "scripting-api/bindings/ScriptingFormat.h"
#include "scripting-api/services/Debug.h"
#include "scripting-api/gameobjects/Component.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UILabel.h"

namespace game::boxes
{
void PlaySound(const char* name)
{
    // A manager whose object is gone compares equal to null.
    brask::Ref<CSoundManager> sound = CSoundManager::get_Instance();
    if (sound != nullptr)
        sound->PlaySound(brask::String::New(name), true);
}

// Pairs with UnregisterBackKey, which must get the same object to take the box off again.
void RegisterBackKey(brask::Object* box)
{
    brask::Ref<AppBackButtonManager> back = AppBackButtonManager::get_Instance();
    if (back != nullptr)
        back->AddObject(box);
}

void UnregisterBackKey(brask::Object* box)
{
    brask::Ref<AppBackButtonManager> back = AppBackButtonManager::get_Instance();
    if (back != nullptr)
        back->RemoveObject(box);
}

void SetShown(KestoEngine::Component* box, bool shown)
{
    brask::Ref<KestoEngine::GameObject>(box->get_gameObject())->SetActive(shown);
}

// Hides every direct child before showing the named one, so an unknown name leaves all of them
// hidden. Find therefore has to work on a child that was just deactivated.
void ShowOnlyChild(KestoEngine::Transform* parent, const std::string& name)
{
    for (int32_t i = 0; i < parent->get_childCount(); ++i)
        brask::Ref<KestoEngine::GameObject>(brask::Ref<KestoEngine::Transform>(parent->GetChild(i))->get_gameObject())
            ->SetActive(false);
    brask::Ref<KestoEngine::Transform> shown = parent->Find(brask::String::New(name));
    if (shown != nullptr)
        brask::Ref<KestoEngine::GameObject>(shown->get_gameObject())->SetActive(true);
}

// Reads the object's own active flag, the one SetShown writes, so a box under an inactive parent
// can still count as shown.
bool IsShown(KestoEngine::Component* box)
{
    return brask::Ref<KestoEngine::GameObject>(box->get_gameObject())->get_activeSelf();
}

brask::String* Text(brask::String* key)
{
    return services::GetText(key);
}

brask::String* TextWith(const char* key, int64_t value)
{
    return brask::String::New(FormatValues(Text(brask::String::New(key))->ToUTF8(), value));
}

brask::String* DateText(System::DateTime date)
{
    // Zero padding keeps the width fixed: 7 March 2024 gives "2024.03.07".
    return brask::String::New(FormatValues("{0:d4}.{1:d2}.{2:d2}", date.get_Year(), date.get_Month(), date.get_Day()));
}

brask::String* CharCountText(int32_t length, int32_t limit)
{
    // The colour code covers only the length and "[-]" ends it before the slash: 5 of 20 gives
    // "[FFFFFF]5[-]/20".
    return brask::String::New(FormatValues("[FFFFFF]{0}[-]/{1}", length, limit));
}

// Measures encoded bytes, not characters: five Hangul syllables take 15 bytes in UTF-8 and fail a
// capacity of 12. Null text passes as empty, and exactly `capacity` bytes still pass. After an
// overflow `out` holds the whole oversized text, so callers must use it only when the result is
// true.
bool FieldBytes(brask::String* text, size_t capacity, const char* field, std::string& out)
{
    out.clear();
    if (text != nullptr && !EncodeWireText(text, eTextEncoding::UTF8, out))
        return false;
    if (out.size() <= capacity)
        return true;
    KestoEngine::Debug::LogWarning(brask::String::New(
        FormatValues("The text takes {0} bytes and {1} holds {2}; nothing is sent and the text stays in the box.",
                     static_cast<int64_t>(out.size()), field, static_cast<int64_t>(capacity))));
    return false;
}

void SetLabel(zunda::UILabel* label, brask::String* text)
{
    if (brask::Ref<zunda::UILabel>(label) != nullptr)
        label->set_text(text);
}

void Notice(const char* title, const char* text)
{
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    // The manager can be alive while its notice box is not, so both are checked before opening.
    if (brask::IsAlive(boxes) && brask::IsAlive(boxes->MsgBoxNotice.Get()))
        boxes->MsgBoxNotice->Open(nullptr, brask::String::New(title), brask::String::New(text));
}

System::Action* ActionOf(brask::Object* target, BraskClass* klass, const char* method)
{
    // The 0 is the parameter count, matching Action, which takes no arguments; the method is
    // looked up by name on `klass`, so a renamed method is not caught when compiling.
    return static_cast<System::Action*>(System::MulticastDelegate::Create(
        System::Action::StaticClass(), target, brask_class_get_method_from_name(klass, method, 0)));
}

void Run(System::Action* action)
{
    // A null action means that the caller wants no callback.
    if (action != nullptr)
        action->Invoke();
}
} // namespace game::boxes
