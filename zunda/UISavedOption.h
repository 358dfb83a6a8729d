#pragma once
// UISavedOption: remembers an option control's state in the player preferences: the choice of the
// popup list on its object, the state of its checkbox, or, when it has neither, the name of the
// checked checkbox of the radio group below it. It restores at every enable and saves at every
// change (list, checkbox) or when disabled (radio group).
#include "scripting-api/behaviours/Behaviours.h"

namespace zunda
{
class UICheckbox;
class UIPopupList;

class UISavedOption : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(UISavedOption, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<brask::String> keyName;
    brask::Ref<UIPopupList> mList;
    brask::Ref<UICheckbox> mCheck;

    // keyName when set, else "Zunda State: " and the object's name.
    brask::String* get_key();
    void Awake();
    void OnDestroy();
    void OnEnable();
    void OnDisable();
    void SaveSelection(brask::String* selection);
    void SaveState(bool state);
};
} // namespace zunda
