// The player's start-up gives the option controls, layouts, text input, localization, typewriter,
// chat and drag components what they need: the game's start-up makes every class known by name to
// the scenes' script assets, the text asset's internal calls are bound, and the messages the event
// camera and the controls send resolve by name.
#include <gtest/gtest.h>

#include "Runtime/Scripting/BraskLoader.h"
#include "game/patch/StartupScenes.h"
#include "scripting-api/bindings/InternalCalls.h"
#include "stand-ins/brask/BraskApi.h"
#include "tests/Support/ScriptMethodCases.h"
#include "zunda/ChatInput.h"
#include "zunda/Localization.h"
#include "zunda/UICheckbox.h"
#include "zunda/UICheckboxControlledComponent.h"
#include "zunda/UICheckboxControlledObject.h"
#include "zunda/UIDragCamera.h"
#include "zunda/UIDragObject.h"
#include "zunda/UIDraggableCamera.h"
#include "zunda/UIGrid.h"
#include "zunda/UIInput.h"
#include "zunda/UILocalize.h"
#include "zunda/UIPopupList.h"
#include "zunda/UISavedOption.h"
#include "zunda/UITable.h"

namespace
{
// Looks classes up by string, the way a scene's script asset refers to them, so a class that
// compiles but is left out of the start-up's registration shows here.
TEST(ZundaOptionsStartUp, TheGamesStartUpMakesEveryClassKnownByName)
{
    // The backend comes first and the game's own start-up second; the lookups below check the
    // state these two calls leave behind, so nothing is registered by hand in this test.
    InitializeScriptingBackend();
    game::PrepareStartupScenes();
    BraskImage* game = brask_assembly_get_image(brask_domain_assembly_open(brask_domain_get(), brask::kGameImage));
    // A fatal check, unlike the ones below: every game class lookup takes this image, so going on
    // without it would tell nothing about single classes.
    ASSERT_NE(nullptr, game);
    // The game's classes have no namespace, hence the empty string. A miss does not end the loop,
    // and the streamed name tells which class was not found, so one run reports all the missing
    // ones.
    for (const char* name :
         {"UIGrid", "UITable", "UICheckbox", "UICheckboxControlledComponent", "UICheckboxControlledObject", "UIInput",
          "UIInputValidator", "UIInputSaved", "Localization", "UILocalize", "LanguageSelection", "UIPopupList",
          "UISavedOption", "TypewriterEffect", "UITextList", "ChatInput", "UIDragObject", "UIDraggableCamera",
          "UIDragCamera"})
        EXPECT_NE(nullptr, brask_class_from_name(game, "", name)) << name;
    // Nested types are looked up under the outer and inner name joined by "+", so Validator inside
    // UIInput is "UIInput+Validator"; the bare inner name is not what is asked for here.
    for (const char* name : {"UIInput+Validator", "UIInput+OnSubmit", "UIInput+OnUpdateLabel",
                             "UICheckbox+OnStateChange", "UIPopupList+OnSelectionChange", "UITable+OnReposition"})
        EXPECT_NE(nullptr, brask_class_from_name(game, "", name)) << name;

    // TextAsset belongs to the engine's image and has a namespace, so it needs a lookup of its own
    // with both changed.
    BraskImage* engine = brask_assembly_get_image(brask_domain_assembly_open(brask_domain_get(), brask::kEngineImage));
    EXPECT_NE(nullptr, brask_class_from_name(engine, "KestoEngine", "TextAsset"));
    // The strings must match the bound names to the letter: namespace, a dot, the class, "::" and
    // the method. The Load entry also carries its parameter types in the string, while the other
    // four go by the plain name.
    for (const char* call : {"KestoEngine.TextAsset::get_text", "KestoEngine.TextAsset::get_bytes",
                             "KestoEngine.Input::set_imeCompositionMode", "KestoEngine.Input::get_compositionString",
                             "KestoEngine.Resources::Load(string,System.Type)"})
        EXPECT_NE(nullptr, InternalCalls::Resolve(call)) << call;
}

// Each row gives a class, a method name and the number of arguments the message brings, so a
// handler whose name or parameter count changes fails here although it still compiles.
// UIPopupList's OnItemHover, for example, is expected with 2 and its OnClick with 0.
TEST(ZundaOptionsStartUp, TheMessagesTheControlsAnswerResolveByName)
{
    // The game's start-up is not needed here, because the rows reach their classes through
    // StaticClass() and not by name; the test therefore does not depend on the one above having
    // run.
    InitializeScriptingBackend();
    // The count belongs to the class in the row, not to the message name: ChatInput's OnSubmit is
    // listed with 0, while OptionProbe's handler of the same name takes the text.
    testsupport::ExpectMethodsResolve({
        {zunda::UICheckbox::StaticClass(), "OnClick", 0},
        {zunda::UICheckboxControlledComponent::StaticClass(), "OnActivate", 1},
        {zunda::UICheckboxControlledComponent::StaticClass(), "OnActivateDelegate", 1},
        {zunda::UICheckboxControlledObject::StaticClass(), "OnActivate", 1},
        {zunda::UIInput::StaticClass(), "OnSelect", 1},
        {zunda::UIInput::StaticClass(), "OnInput", 1},
        {zunda::UIInput::StaticClass(), "Update", 0},
        {zunda::UIPopupList::StaticClass(), "OnClick", 0},
        {zunda::UIPopupList::StaticClass(), "OnKey", 1},
        {zunda::UIPopupList::StaticClass(), "OnSelect", 1},
        {zunda::UIPopupList::StaticClass(), "OnLocalize", 1},
        {zunda::UIPopupList::StaticClass(), "OnItemHover", 2},
        {zunda::UIPopupList::StaticClass(), "OnItemPress", 2},
        {zunda::UILocalize::StaticClass(), "OnLocalize", 1},
        {zunda::UISavedOption::StaticClass(), "SaveSelection", 1},
        {zunda::UISavedOption::StaticClass(), "SaveState", 1},
        {zunda::ChatInput::StaticClass(), "OnSubmit", 0},
        {zunda::UIGrid::StaticClass(), "Update", 0},
        {zunda::UITable::StaticClass(), "LateUpdate", 0},
        {zunda::UIDragObject::StaticClass(), "OnPress", 1},
        {zunda::UIDragObject::StaticClass(), "OnDrag", 1},
        {zunda::UIDragObject::StaticClass(), "OnScroll", 1},
        {zunda::UIDragObject::StaticClass(), "LateUpdate", 0},
        {zunda::UIDraggableCamera::StaticClass(), "Update", 0},
        {zunda::UIDragCamera::StaticClass(), "OnPress", 1},
        {zunda::UIDragCamera::StaticClass(), "OnDrag", 1},
        {zunda::UIDragCamera::StaticClass(), "OnScroll", 1},
        {zunda::Localization::StaticClass(), "Awake", 0},
    });
}
} // namespace
