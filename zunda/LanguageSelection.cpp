/*
 * Ties a popup list to the shared Localization in both directions. Start caches the list, fills it
 * through UpdateList and then names this object as receiver, so that a choice comes back through
 * OnLanguageSelection. The entries are asset names, which are also what set_currentLanguage
 * compares, so the chosen text is passed on unchanged.
 */
#include "zunda/LanguageSelection.h"

#include "scripting-api/text/TextAsset.h"
#include "zunda/Localization.h"
#include "zunda/UIPopupList.h"

namespace zunda
{
void LanguageSelection::Start()
{
    mList = GetComponent<UIPopupList>();
    if (mList == nullptr)
        return;
    UpdateList();
    mList->eventReceiver = get_gameObject();
    mList->functionName = brask::String::New("OnLanguageSelection");
}

void LanguageSelection::UpdateList()
{
    // The check comes before get_instance because that call would search for or create a
    // Localization; with none registered the list just keeps its items.
    if (mList == nullptr || !Localization::get_isActive())
        return;
    Localization* loc = Localization::get_instance();
    if (loc->languages == nullptr)
        return;
    // Emptied first so that a repeated call does not double the entries.
    mList->items->Clear();
    for (uintptr_t i = 0; i < loc->languages->Length(); ++i)
        if (KestoEngine::TextAsset* asset = loc->languages->Data()[i].Get(); asset != nullptr)
            mList->items->Add(asset->get_name());
    mList->set_selection(loc->get_currentLanguage());
}

void LanguageSelection::OnLanguageSelection(brask::String* language)
{
    if (Localization::get_isActive())
        Localization::get_instance()->set_currentLanguage(language);
}

void LanguageSelection::Register(brask::ClassBuilder<LanguageSelection>& c)
{
    using Self = LanguageSelection;
    c.Name("", "LanguageSelection")
        .Field("mList", &Self::mList, BRASK_FIELD_PRIVATE)
        .Method("Start", &Self::Start)
        .Method("UpdateList", &Self::UpdateList)
        .Method("OnLanguageSelection", &Self::OnLanguageSelection);
}
} // namespace zunda

namespace zunda
{
// The classes of this file, for the library's registration list.
void RegisterLanguageSelectionClasses()
{
    brask::ClassOf<LanguageSelection>();
}
} // namespace zunda
