/*
 * Turns what an option control sends into text lines in one list shared by every probe, so a test
 * can compare both content and order across several objects. The handlers differ only in how they
 * render their argument; each then goes through Log, which adds the receiver's name. Register ties
 * the handlers to the strings that senders look up. The two text asset functions stand apart from
 * the probe and build input for the localization tests.
 */
#include "tests/zunda/OptionProbe.h"

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Mono/TextAsset.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/text/TextAsset.h"
#include "zunda/Localization.h"
#include "zunda/UIInput.h"

namespace zundatest
{
namespace
{
// Keeps null apart from empty: a null text on "field" logs "field OnSubmit <null>", while an empty
// one logs just "field OnSubmit", as Log drops an empty argument.
std::string Utf8(brask::String* s)
{
    return s != nullptr ? s->ToUTF8() : "<null>";
}
} // namespace

std::vector<std::string>& OptionProbe::Lines()
{
    // Built on the first call and kept until the process ends, so lines from an earlier test
    // remain until Clear is called.
    static std::vector<std::string> lines;
    return lines;
}

void OptionProbe::Log(const std::string& what, const std::string& argument)
{
    std::string line = get_gameObject()->get_name()->ToUTF8() + " " + what;
    if (!argument.empty())
        line += " " + argument;
    Lines().push_back(line);
}

void OptionProbe::OnActivate(bool state)
{
    Log("OnActivate", state ? "true" : "false");
}
void OptionProbe::StateChanged(bool state)
{
    Log("StateChanged", state ? "true" : "false");
}
void OptionProbe::OnSelectionChange(brask::String* item)
{
    Log("OnSelectionChange", Utf8(item));
}
void OptionProbe::SelectionChanged(brask::String* item)
{
    Log("SelectionChanged", Utf8(item));
}
void OptionProbe::OnSubmit(brask::String* text)
{
    Log("OnSubmit", Utf8(text));
}
// Logs the text the input holds at the moment of the call, so `input` must not be null.
void OptionProbe::OnInputChanged(zunda::UIInput* input)
{
    Log("OnInputChanged", Utf8(input->get_text()));
}
void OptionProbe::OnLocalize(zunda::Localization*)
{
    Log("OnLocalize", "");
}
void OptionProbe::Finished()
{
    Log("Finished", "");
}

KestoEngine::TextAsset* NewTextAsset(const char* name, const std::string& bytes)
{
    // `::TextAsset` is the runtime's own object, a different type from the KestoEngine::TextAsset
    // handle that scripts see; the wrapper lookup at the end leads from one to the other.
    auto* asset = static_cast<::TextAsset*>(Object::Produce(ClassID(TextAsset)));
    asset->Reset();
    asset->SetName(name);
    asset->SetScript(bytes);
    return reinterpret_cast<KestoEngine::TextAsset*>(Scripting::ScriptingWrapperFor(asset));
}

void RegisterTextAssetScripting()
{
    // The initializer of a function's static runs once, so any number of tests may call this and
    // the registration still happens a single time.
    static bool registered = [] {
        KestoEngine::RegisterTextAssetInternalCalls();
        KestoEngine::RegisterTextAssetScriptingClasses();
        return true;
    }();
    (void)registered;
}

void OptionProbe::Register(brask::ClassBuilder<OptionProbe>& c)
{
    // Senders find a handler by these strings, so renaming a method in C++ alone leaves its
    // message name unchanged.
    c.Name("", "OptionProbe")
        .Method("OnActivate", &OptionProbe::OnActivate)
        .Method("StateChanged", &OptionProbe::StateChanged)
        .Method("OnSelectionChange", &OptionProbe::OnSelectionChange)
        .Method("SelectionChanged", &OptionProbe::SelectionChanged)
        .Method("OnSubmit", &OptionProbe::OnSubmit)
        .Method("OnInputChanged", &OptionProbe::OnInputChanged)
        .Method("OnLocalize", &OptionProbe::OnLocalize)
        .Method("Finished", &OptionProbe::Finished);
}
} // namespace zundatest
