/*
 * Ties an option control to one preference key. Awake looks up a popup list and a checkbox on the
 * object and hooks the save handlers to their change delegates; OnDestroy unhooks them. Which of
 * the two was found then decides how OnEnable restores and whether OnDisable has anything to save.
 */
#include "zunda/UISavedOption.h"

#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/UICheckbox.h"
#include "zunda/UIPopupList.h"

namespace zunda
{
brask::String* UISavedOption::get_key()
{
    // An empty name counts as unset, like null. Controls left on the default need distinct object
    // names, or they share one entry.
    if (keyName != nullptr && keyName->Length() > 0)
        return keyName.Get();
    return brask::String::Concat(brask::String::New("Zunda State: "), get_name());
}

void UISavedOption::Awake()
{
    mList = GetComponent<UIPopupList>();
    mCheck = GetComponent<UICheckbox>();
    // Combine keeps the handlers already on the control. The handler is found by its name string,
    // so a rename must reach this call, OnDestroy and Register.
    if (mList != nullptr)
        mList->onSelectionChange = static_cast<UIPopupList::OnSelectionChange*>(System::MulticastDelegate::Combine(
            mList->onSelectionChange.Get(), UIPopupList::OnSelectionChange::Create(this, "SaveSelection")));
    if (mCheck != nullptr)
        mCheck->onStateChange = static_cast<UICheckbox::OnStateChange*>(System::MulticastDelegate::Combine(
            mCheck->onStateChange.Get(), UICheckbox::OnStateChange::Create(this, "SaveState")));
}

void UISavedOption::OnDestroy()
{
    // A newly created delegate is enough here: Remove compares target and method, not identity.
    if (mCheck != nullptr)
        mCheck->onStateChange = static_cast<UICheckbox::OnStateChange*>(System::MulticastDelegate::Remove(
            mCheck->onStateChange.Get(), UICheckbox::OnStateChange::Create(this, "SaveState")));
    if (mList != nullptr)
        mList->onSelectionChange = static_cast<UIPopupList::OnSelectionChange*>(System::MulticastDelegate::Remove(
            mList->onSelectionChange.Get(), UIPopupList::OnSelectionChange::Create(this, "SaveSelection")));
}

void UISavedOption::OnEnable()
{
    if (mList != nullptr)
    {
        brask::String* s = KestoEngine::PlayerPrefs::GetString(get_key());
        // With nothing stored the list keeps the selection it has.
        if (s != nullptr && s->Length() > 0)
            mList->set_selection(s);
        return;
    }
    if (mCheck != nullptr)
    {
        // An option that was never saved reads as 1 and so starts checked.
        mCheck->set_isChecked(KestoEngine::PlayerPrefs::GetInt(get_key(), 1) != 0);
        return;
    }
    brask::String* s = KestoEngine::PlayerPrefs::GetString(get_key());
    brask::Array<brask::Ref<UICheckbox>>* boxes = GetComponentsInChildren<UICheckbox>(true);
    for (uintptr_t i = 0; i < boxes->Length(); ++i)
    {
        UICheckbox* box = boxes->Data()[i].Get();
        // Each box is set, not just the match, so a stored name that fits none unchecks the whole
        // group.
        box->set_isChecked(brask::String::Equal(box->get_name(), s));
    }
}

void UISavedOption::OnDisable()
{
    // A list or checkbox has already saved at its last change.
    if (mCheck != nullptr || mList != nullptr)
        return;
    brask::Array<brask::Ref<UICheckbox>>* boxes = GetComponentsInChildren<UICheckbox>(true);
    for (uintptr_t i = 0; i < boxes->Length(); ++i)
    {
        UICheckbox* box = boxes->Data()[i].Get();
        if (box->get_isChecked())
        {
            // The first checked box is saved; with none checked, the earlier entry stays.
            KestoEngine::PlayerPrefs::SetString(get_key(), box->get_name());
            return;
        }
    }
}

void UISavedOption::SaveSelection(brask::String* selection)
{
    // Null is stored as the empty string, which OnEnable passes over.
    KestoEngine::PlayerPrefs::SetString(get_key(), selection != nullptr ? selection : brask::String::Empty());
}

void UISavedOption::SaveState(bool state)
{
    KestoEngine::PlayerPrefs::SetInt(get_key(), state ? 1 : 0);
}

void UISavedOption::Register(brask::ClassBuilder<UISavedOption>& c)
{
    using Self = UISavedOption;
    c.Name("", "UISavedOption")
        .Field("keyName", &Self::keyName)
        .Field("mList", &Self::mList, BRASK_FIELD_PRIVATE)
        .Field("mCheck", &Self::mCheck, BRASK_FIELD_PRIVATE)
        .Method("get_key", &Self::get_key)
        .Method("Awake", &Self::Awake)
        .Method("OnDestroy", &Self::OnDestroy)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("SaveSelection", &Self::SaveSelection)
        .Method("SaveState", &Self::SaveState);
}
} // namespace zunda

namespace zunda
{
// The classes of this file, for the library's registration list.
void RegisterUISavedOptionClasses()
{
    brask::ClassOf<UISavedOption>();
}
} // namespace zunda
