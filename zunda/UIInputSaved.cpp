/*
 * Keeps an input's text and a stored preference in step: Awake loads the stored value through
 * set_text, while assignment, submission and quitting end in SaveToPlayerPrefs, which does nothing
 * as long as the key is empty.
 */
#include "zunda/UIInputSaved.h"
#include "zunda/ZundaStrings.h"

#include "scripting-api/application/TimeAndRandom.h"

namespace zunda
{
namespace
{
} // namespace

void UIInputSaved::set_text(brask::String* value)
{
    UIInput::set_text(value);
    SaveToPlayerPrefs(value);
}

void UIInputSaved::Awake()
{
    // Any submit handler set before is replaced by the saving one.
    onSubmit = OnSubmit::Create(this, "SaveToPlayerPrefs");
    // Without a stored value the input keeps the text it already has. A stored one goes through
    // set_text, so loading also writes the same value back.
    if (!IsEmpty(playerPrefsField.Get()) && KestoEngine::PlayerPrefs::HasKey(playerPrefsField.Get()))
        set_text(KestoEngine::PlayerPrefs::GetString(playerPrefsField.Get()));
}

void UIInputSaved::SaveToPlayerPrefs(brask::String* val)
{
    // A null text is stored as an empty string, so the key still exists for the next Awake.
    if (!IsEmpty(playerPrefsField.Get()))
        KestoEngine::PlayerPrefs::SetString(playerPrefsField.Get(), val != nullptr ? val : brask::String::Empty());
}

void UIInputSaved::OnApplicationQuit()
{
    SaveToPlayerPrefs(get_text());
}

void UIInputSaved::Register(brask::ClassBuilder<UIInputSaved>& c)
{
    using Self = UIInputSaved;
    c.Name("", "UIInputSaved")
        .Field("playerPrefsField", &Self::playerPrefsField)
        .Method("get_text", &Self::get_text)
        .Method("set_text", &Self::set_text)
        .Method("Awake", &Self::Awake)
        .Method("SaveToPlayerPrefs", &Self::SaveToPlayerPrefs)
        .Method("OnApplicationQuit", &Self::OnApplicationQuit);
}
} // namespace zunda

namespace zunda
{
// The classes of this file, for the library's registration list.
void RegisterUIInputSavedClasses()
{
    brask::ClassOf<UIInputSaved>();
}
} // namespace zunda
