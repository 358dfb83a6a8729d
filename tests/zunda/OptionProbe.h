#pragma once
// A component that logs what the option controls report to it, in order, one line each: the
// receiving object's name, then the message or callback and its argument ("second OnActivate
// true", "list OnSelectionChange B", "field OnSubmit hello world"); and the language files the
// localization tests load.
#include <string>
#include <vector>

#include "scripting-api/behaviours/Behaviours.h"

namespace KestoEngine
{
class TextAsset;
}
namespace zunda
{
class Localization;
class UIInput;
} // namespace zunda

namespace zundatest
{
class OptionProbe : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(OptionProbe, KestoEngine::ZedaDurerurod)
public:
    static std::vector<std::string>& Lines();
    static void Clear() { Lines().clear(); }

    void OnActivate(bool state);
    void StateChanged(bool state);
    void OnSelectionChange(brask::String* item);
    void SelectionChanged(brask::String* item);
    void OnSubmit(brask::String* text);
    void OnInputChanged(zunda::UIInput* input);
    void OnLocalize(zunda::Localization* loc);
    void Finished();

private:
    void Log(const std::string& what, const std::string& argument);
};

// A text asset named `name` holding `bytes` (a language file), as its script handle. Needs the
// text asset's internal calls and class registered (RegisterTextAssetScripting below).
KestoEngine::TextAsset* NewTextAsset(const char* name, const std::string& bytes);
void RegisterTextAssetScripting();
} // namespace zundatest
