#pragma once
// UIInputSaved: a UIInput that keeps its text in the player preferences under playerPrefsField:
// it starts with the stored text and stores it again on every submission and text assignment, and
// when the application quits.
#include "zunda/UIInput.h"

namespace zunda
{
class UIInputSaved : public UIInput
{
    BRASK_CLASS(UIInputSaved, UIInput)
public:
    brask::Ref<brask::String> playerPrefsField;

    brask::String* get_text() override { return UIInput::get_text(); }
    void set_text(brask::String* value) override;
    void Awake();
    void SaveToPlayerPrefs(brask::String* val);
    void OnApplicationQuit();
};
} // namespace zunda
