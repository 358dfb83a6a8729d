#pragma once
// LanguageSelection: fills the popup list on its object with the names of the known languages,
// selects the current one, and switches the language when the list reports a choice
// ("OnLanguageSelection").
#include "scripting-api/behaviours/Behaviours.h"

namespace zunda
{
class UIPopupList;

class LanguageSelection : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(LanguageSelection, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<UIPopupList> mList;

    void Start();
    void UpdateList();
    void OnLanguageSelection(brask::String* language);
};
} // namespace zunda
