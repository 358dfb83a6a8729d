#pragma once
// A component that logs what the option controls report to it, in order, one line each: the
// receiving object's name, then the message or callback and its argument ("second OnActivate
// true", "list OnSelectionChange B", "field OnSubmit hello world").
#include <string>
#include <vector>

#include "scripting-api/behaviours/Behaviours.h"

namespace zunda
{
class Localization;
class UIInput;
}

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
} // namespace zundatest
