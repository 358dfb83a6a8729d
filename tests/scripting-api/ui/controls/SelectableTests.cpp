/*
 * Checks the behaviour that buttons and toggles share as selectable controls, then the rules of
 * toggle groups. Events are passed straight to a control's handlers, and the tests read back its
 * selection state, its tint, the event system's selection or the list of recorded events. Tints
 * fade, so frames have to run before a final colour is compared, while states and events are
 * checked right after the call. Some tests reach past the script objects to the engine's own
 * canvas group, animator or renderer, to set up or observe what the control works with.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/UI/Canvas.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/canvas/Canvas.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/ui/controls/Button.h"
#include "scripting-api/ui/controls/Toggle.h"
#include "tests/Support/TestGameObjects.h"
#include "tests/Support/TriggerControllers.h"
#include "tests/scripting-api/ScriptTestSupport.h"
#include "tests/scripting-api/ui/controls/ControlsWorld.h"

namespace uicontrols
{
namespace
{
namespace K = KestoEngine;
namespace UI = KestoEngine::UI;
namespace ES = KestoEngine::EventSystems;
using State = UI::Selectable::SelectionState;
using Heard = std::vector<std::string>;

// Adds nothing to ControlsWorld; it gives the tests for single controls a suite of their own,
// beside the one for toggle groups.
class SelectableTest : public ControlsWorld
{
};

// The tints expected here are pure greys, so one number serves red, green and blue, and a tint
// that shifts a single channel still fails.
void ExpectTint(float grey, float alpha, K::Color c)
{
    EXPECT_NEAR(grey, c.r, 1e-5f);
    EXPECT_NEAR(grey, c.g, 1e-5f);
    EXPECT_NEAR(grey, c.b, 1e-5f);
    EXPECT_NEAR(alpha, c.a, 1e-5f);
}

TEST_F(SelectableTest, ANonInteractableControlShowsTheDisabledTintAndFadesBack)
{
    UI::Button* button = NewControl<UI::Button>("Button");
    UI::ColorBlock colors = button->get_colors();
    // The multiplier scales alpha as well as the colour, and the result is not cut off at 1: the
    // disabled tint becomes about 0.941 grey with alpha 0.602, and the normal one 1.2 throughout.
    colors.set_colorMultiplier(1.2f);
    button->set_colors(colors);
    button->set_interactable(false);
    Frames(0.2);
    ExpectTint(0.7843137f * 1.2f, 0.5019608f * 1.2f, Tint(button));
    button->set_interactable(true);
    // The fade back starts at alpha 0.602 and ends at 1.2. A jump would already show 1.2 after
    // this one short frame.
    Frame(0.02);
    EXPECT_LT(Tint(button).a, 1.1f) << "the way back fades";
    Frames(0.2);
    ExpectTint(1.2f, 1.2f, Tint(button));
}

TEST_F(SelectableTest, CanvasGroupsAboveDecideInteraction)
{
    struct Case
    {
        const char* name;
        bool innerGroup;
        bool innerIgnoresParents;
        bool interactable;
    };
    // The outer group refuses in all three cases. Its refusal reaches the button through a plain
    // parent or an inner group that does not ignore its parents; an inner group that ignores them
    // ends the search before the outer one counts.
    const Case cases[] = {
        {"a refusing group two levels up", false, false, false},
        {"an inner group that does not ignore its parents", true, false, false},
        {"an inner group that ignores its parents", true, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        K::RectTransform* outer = NewElement("Outer", Canvas()->get_gameObject(), 300, 300);
        // The flags are set on the engine's canvas group, so the pointer is taken out of the
        // script wrapper. The cast holds because the component was added in this same expression.
        auto* outerGroup = static_cast<::CanvasGroup*>(
            Scripting::GetCachedPtrFromScriptingWrapper(outer->get_gameObject()->AddComponent<K::CanvasGroup>()));
        K::RectTransform* inner = NewElement("Inner", outer->get_gameObject(), 200, 200);
        if (c.innerGroup)
        {
            auto* innerGroup = static_cast<::CanvasGroup*>(
                Scripting::GetCachedPtrFromScriptingWrapper(inner->get_gameObject()->AddComponent<K::CanvasGroup>()));
            innerGroup->SetIgnoreParentGroups(c.innerIgnoresParents);
        }
        // The button is put together by hand because it has to sit below Inner. It gets its image
        // first, so there is a graphic to tint.
        K::RectTransform* rect = NewElement("Button", inner->get_gameObject(), 100, 40);
        AddImage(rect);
        UI::Button* button = rect->get_gameObject()->AddComponent<UI::Button>();
        outerGroup->SetInteractable(false);
        // The change is announced after the flag is set, so a button that looks at its groups on
        // this message finds the new value.
        outerGroup->SendCanvasGroupChanged();
        EXPECT_EQ(c.interactable, button->IsInteractable());
        Frames(0.2);
        ExpectTint(c.interactable ? 1.0f : 0.7843137f, c.interactable ? 1.0f : 0.5019608f, Tint(button));
        // Giving the permission back must free the button in the refused cases too, which shows
        // that the refusal is not kept.
        outerGroup->SetInteractable(true);
        outerGroup->SendCanvasGroupChanged();
        EXPECT_TRUE(button->IsInteractable());
    }
}

TEST_F(SelectableTest, PointerEventsWalkTheStates)
{
    struct Step
    {
        const char* event;
        State state;
    };
    struct Case
    {
        const char* name;
        UI::Navigation::Mode mode;
        std::vector<Step> steps;
        bool selected;
    };
    // The two walks differ in what the press leaves behind. Without navigation nothing is
    // selected, so leaving during the press shows Highlighted and the release shows Normal. With
    // automatic navigation the press selects the button, and being selected keeps it Highlighted
    // after the pointer has left.
    const Case cases[] = {
        {"no navigation: a press does not select",
         UI::Navigation::Mode::None,
         {{"enter", State::Highlighted}, {"down", State::Pressed}, {"exit", State::Highlighted}, {"up", State::Normal}},
         false},
        {"automatic navigation: the press selects and the highlight stays",
         UI::Navigation::Mode::Automatic,
         {{"enter", State::Highlighted},
          {"down", State::Pressed},
          {"up", State::Highlighted},
          {"exit", State::Highlighted}},
         true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        UI::Button* button = NewControl<UI::Button>("Button");
        UI::Navigation nav = button->get_navigation();
        nav.set_mode(c.mode);
        button->set_navigation(nav);
        // Drops what an earlier case selected, so the last check sees only what this case's press
        // did.
        m_EventSystem->SetSelectedGameObject(nullptr);
        ES::PointerEventData* data = Pointer();
        for (const Step& s : c.steps)
        {
            SCOPED_TRACE(s.event);
            std::string e = s.event;
            if (e == "enter")
                button->OnPointerEnter(data);
            else if (e == "exit")
                button->OnPointerExit(data);
            else if (e == "down")
            {
                // The test keeps the press target itself: it is set before the down and cleared
                // after the up, so both handlers find the button as the pressed object.
                data->set_pointerPress(button->get_gameObject());
                button->OnPointerDown(data);
            }
            else if (e == "up")
            {
                button->OnPointerUp(data);
                data->set_pointerPress(nullptr);
            }
            EXPECT_EQ(s.state, button->get_currentSelectionState());
        }
        EXPECT_EQ(c.selected, m_EventSystem->get_currentSelectedGameObject() == button->get_gameObject());
    }
}

TEST_F(SelectableTest, AnimationTransitionsResetTheFourTriggersThenSetTheStatesOwn)
{
    triggercontrollers::GoAssets assets({triggercontrollers::PositionBinding("Box")}, [](int which, int) {
        return std::vector<float>{float(which), 0, 0};
    });
    UI::Button* button = NewControl<UI::Button>("Button");
    button->set_transition(UI::Selectable::Transition::Animation);
    // Only the highlight's trigger is a parameter of the controller.
    UI::AnimationTriggers* triggers = button->get_animationTriggers();
    triggers->set_highlightedTrigger(brask::String::New("Go"));
    // The animator is an engine component, so it is added to the engine object behind the script's
    // game object, the same one that carries the button.
    auto* go = static_cast<GameObject*>(
        Scripting::GetCachedPtrFromScriptingWrapper(reinterpret_cast<BraskObject*>(button->get_gameObject())));
    // The clips are bound to the path Box, so the animated object needs a child of that name.
    NewGameObjectWithTransform("Box", true, go);
    auto* animator = static_cast<Animator*>(AddComponent(*go, ClassID(Animator), nullptr, nullptr));
    animator->SetRuntimeAnimatorController(assets.controller);
    animator->AwakeFromLoad(kDefaultAwakeFromLoad);
    ES::PointerEventData* data = Pointer();

    // No frame runs in this test, so no animator update can use up the trigger between an event
    // and its check.
    button->OnPointerEnter(data);
    EXPECT_TRUE(animator->GetBool(triggercontrollers::GoID())) << "the highlight sets its trigger";
    button->OnPointerExit(data);
    EXPECT_FALSE(animator->GetBool(triggercontrollers::GoID())) << "the normal state resets the highlight's first";

    // A disabled animator, or one without controller, is left alone.
    animator->SetEnabled(false);
    // The animator is enabled again before the check: a trigger skipped while it was disabled is
    // not made up for later.
    button->OnPointerEnter(data);
    animator->SetEnabled(true);
    EXPECT_FALSE(animator->GetBool(triggercontrollers::GoID()));
    button->OnPointerExit(data);
    // Without a name for the normal state the exit stops before the reset, so the trigger set by
    // the enter survives. With a name, as above, the same exit cleared it.
    triggers->set_normalTrigger(nullptr);
    button->OnPointerEnter(data);
    EXPECT_TRUE(animator->GetBool(triggercontrollers::GoID()));
    button->OnPointerExit(data);
    EXPECT_TRUE(animator->GetBool(triggercontrollers::GoID())) << "no trigger name: nothing is reset or set";
}

TEST_F(SelectableTest, TheRightButtonNeitherPressesNorClicks)
{
    UI::Button* button = NewControl<UI::Button>("Button");
    button->get_onClick()->AddListener(ClickRecorder("button"));
    ES::PointerEventData* right = Pointer(ES::InputButton::Right);
    button->OnPointerEnter(right);
    // With the press target in place, the mouse button is the only thing that keeps the state from
    // becoming Pressed.
    right->set_pointerPress(button->get_gameObject());
    button->OnPointerDown(right);
    EXPECT_EQ(State::Highlighted, button->get_currentSelectionState());
    button->OnPointerClick(right);
    EXPECT_EQ(Heard{}, uievents::Heard());
    // The same call with the default pointer does click, so the silence before it came from the
    // right button and not from the listener.
    button->OnPointerClick(Pointer());
    EXPECT_EQ(Heard{"button:click"}, uievents::Heard());
}

TEST_F(SelectableTest, AutomaticNavigationPicksTheNearestAlignedControl)
{
    // The current control's right edge lies on the origin; the others are points.
    UI::Button* current = NewControl<UI::Button>("Current", -5, 0, 10, 10);
    UI::Button* near = NewControl<UI::Button>("Near", 10, 0, 0, 0);
    NewControl<UI::Button>("Far", 20, 0, 0, 0);
    NewControl<UI::Button>("Off", 10, 5, 0, 0);
    UI::Button* behind = NewControl<UI::Button>("Behind", -40, 0, 0, 0);
    // The score is the distance along the direction divided by the squared distance: 10 / 100 =
    // 0.1 for Near, 20 / 400 = 0.05 for Far and 10 / 125 = 0.08 for Off. Behind lies the other way
    // and is no candidate on the right.
    EXPECT_EQ(near, current->FindSelectableOnRight()) << "scores 0.1, 0.05 and 0.08";
    EXPECT_EQ(behind, current->FindSelectableOnLeft());
    // With Near out, Off at 0.08 beats Far at 0.05, although Far lies straight ahead.
    near->set_interactable(false);
    EXPECT_EQ("Off", current->FindSelectableOnRight()->get_gameObject()->get_name()->ToUTF8())
        << "a non-interactable control is passed over";

    // The navigation is edited in a local and handed back with set_navigation. Horizontal offers
    // nothing upwards, and Explicit follows only its links: up leads to Behind, which really lies
    // to the left.
    UI::Navigation nav = current->get_navigation();
    nav.set_mode(UI::Navigation::Mode::Horizontal);
    current->set_navigation(nav);
    EXPECT_EQ(nullptr, current->FindSelectableOnUp());
    nav.set_mode(UI::Navigation::Mode::Explicit);
    nav.set_selectOnUp(behind);
    current->set_navigation(nav);
    EXPECT_EQ(behind, current->FindSelectableOnUp());
    EXPECT_EQ(nullptr, current->FindSelectableOnRight()) << "an explicit link left empty goes nowhere";
}

TEST_F(SelectableTest, AnEqualSettingRunsNoTransition)
{
    UI::Button* button = NewControl<UI::Button>("Button");
    // The red is written straight to the renderer, behind the button's back. The normal tint has
    // green at 1, so green staying 0 shows that the three equal settings left the colour alone.
    EngineRenderer(button->get_targetGraphic())->SetColor(ColorRGBAf(1, 0, 0, 1));
    button->set_colors(button->get_colors());
    button->set_interactable(true);
    button->set_targetGraphic(button->get_targetGraphic());
    EXPECT_FLOAT_EQ(0, Tint(button).g) << "nothing re-ran the tint";
    UI::ColorBlock colors = button->get_colors();
    // One field that differs is enough to run the transition again. The 0.6 seconds outlast the
    // new fade of 0.5, so the red is gone by the check.
    colors.set_fadeDuration(0.5f);
    button->set_colors(colors);
    Frames(0.6);
    ExpectTint(1, 1, Tint(button));
}

TEST_F(SelectableTest, DisablingLeavesTheListAndClearsTheState)
{
    UI::Button* a = NewControl<UI::Button>("A");
    UI::Button* b = NewControl<UI::Button>("B");
    // The list is shared by all selectables, so the exact count also requires that no control from
    // elsewhere is still in it.
    ASSERT_EQ(2, UI::Selectable::get_allSelectables()->get_Count());
    a->OnPointerEnter(Pointer());
    a->set_enabled(false);
    EXPECT_FALSE(a->get_isPointerInside());
    // No frame has run since the disabling, so the tint must return to white at once and not by a
    // fade.
    ExpectTint(1, 1, Tint(a));
    ASSERT_EQ(1, UI::Selectable::get_allSelectables()->get_Count());
    EXPECT_EQ(b, UI::Selectable::get_allSelectables()->get_Item(0).Get());
}

TEST_F(SelectableTest, ASubmitShowsThePressedTintForOneFade)
{
    UI::Button* button = NewControl<UI::Button>("Button");
    button->get_onClick()->AddListener(ClickRecorder("button"));
    // The click is heard before any frame runs; only the tint takes time, fading to the pressed
    // grey and then back to white.
    button->OnSubmit(Plain());
    EXPECT_EQ(Heard{"button:click"}, uievents::Heard());
    Frames(0.06);
    EXPECT_LT(Tint(button).r, 0.9f) << "on the way to the pressed grey";
    Frames(0.4);
    ExpectTint(1, 1, Tint(button));

    uievents::Heard().clear();
    // The list was cleared after the first click, so anything heard from here on would come from
    // the two refused calls.
    button->set_interactable(false);
    button->OnSubmit(Plain());
    button->OnPointerClick(Pointer());
    EXPECT_EQ(Heard{}, uievents::Heard()) << "a non-interactable button ignores both";
}

class ToggleTest : public ControlsWorld
{
protected:
    // Three toggles in one group, the first on, each recording its changes.
    std::vector<UI::Toggle*> Group(bool allowSwitchOff)
    {
        UI::ToggleGroup* group = NewObject("Group")->AddComponent<UI::ToggleGroup>();
        group->set_allowSwitchOff(allowSwitchOff);
        std::vector<UI::Toggle*> toggles;
        const char* names[] = {"A", "B", "C"};
        for (int i = 0; i < 3; ++i)
        {
            // The order keeps the setup quiet: the value is set before the toggle joins, so the
            // group starts with A as the one toggle on, and the listener comes last, so none of
            // this is recorded.
            UI::Toggle* t = NewControl<UI::Toggle>(names[i], i * 120.0f);
            t->set_isOn(i == 0);
            t->set_group(group);
            t->onValueChanged->AddListener(ChangeRecorder(names[i]));
            toggles.push_back(t);
        }
        return toggles;
    }
    static std::vector<bool> Values(const std::vector<UI::Toggle*>& toggles)
    {
        std::vector<bool> out;
        for (UI::Toggle* t : toggles)
            out.push_back(t->get_isOn());
        return out;
    }
};

TEST_F(ToggleTest, GroupsKeepOneToggleOn)
{
    struct Case
    {
        const char* name;
        bool allowSwitchOff;
        // The fixture is passed in because the actions capture nothing, yet some need it to make
        // event data.
        std::function<void(std::vector<UI::Toggle*>&, ToggleTest*)> act;
        std::vector<bool> values;
        Heard heard;
    };
    // The expected events carry the order. Turning B on makes the group turn A off within the same
    // call, so A:false is heard before B:true. Clicking A where switching off is not allowed ends
    // with A on again and is still heard once, as A:true.
    const Case cases[] = {
        {"clicking the one on keeps it on",
         false,
         [](auto& t, ToggleTest* w) { t[0]->OnPointerClick(w->Pointer()); },
         {true, false, false},
         {"A:true"}},
        {"with switch-off the click turns it off",
         true,
         [](auto& t, ToggleTest* w) { t[0]->OnPointerClick(w->Pointer()); },
         {false, false, false},
         {"A:false"}},
        {"turning another on turns the first off inside",
         false,
         [](auto& t, ToggleTest*) { t[1]->set_isOn(true); },
         {false, true, false},
         {"A:false", "B:true"}},
        {"all off keeps the switch-off rule",
         false,
         [](auto& t, ToggleTest*) { t[0]->get_group()->SetAllTogglesOff(); },
         {false, false, false},
         {"A:false"}},
        {"the same value calls nothing",
         false,
         [](auto& t, ToggleTest*) { t[1]->set_isOn(false); },
         {true, false, false},
         {}},
        {"a right click does nothing",
         false,
         [](auto& t, ToggleTest* w) { t[1]->OnPointerClick(w->Pointer(ES::InputButton::Right)); },
         {true, false, false},
         {}},
        {"a submit toggles",
         false,
         [](auto& t, ToggleTest* w) { t[2]->OnSubmit(w->Plain()); },
         {false, false, true},
         {"A:false", "C:true"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<UI::Toggle*> toggles = Group(c.allowSwitchOff);
        uievents::Heard().clear();
        c.act(toggles, this);
        EXPECT_EQ(c.values, Values(toggles));
        EXPECT_EQ(c.heard, uievents::Heard());
        // SetAllTogglesOff gets past the rule against switching off, so the group's setting must
        // be the same afterwards.
        EXPECT_EQ(c.allowSwitchOff, toggles[0]->get_group()->get_allowSwitchOff());
    }
}

TEST_F(ToggleTest, AGroupRefusesAToggleThatIsNotItsMember)
{
    std::vector<UI::Toggle*> toggles = Group(false);
    UI::Toggle* stranger = NewControl<UI::Toggle>("Stranger");
    UI::ToggleGroup* group = toggles[0]->get_group();
    // The script exception is caught and turned into a type name and a message, so both can be
    // compared as strings.
    const Raised raised = CatchScriptException([&] { group->NotifyToggleOn(stranger); });
    const std::string& message = raised.message;
    EXPECT_EQ("System.ArgumentException", raised.type);
    // A find result of 0 means that the message begins with this text. The parts are matched
    // separately, which leaves the words between them open.
    EXPECT_EQ(0u, message.find("Toggle Stranger")) << message;
    EXPECT_NE(std::string::npos, message.find("is not part of ToggleGroup Group")) << message;
    EXPECT_EQ((std::vector<bool>{true, false, false}), Values(toggles));

    // Once disabled, B no longer counts as a member: turning it on leaves A on, where an enabled B
    // would have turned A off.
    toggles[1]->set_enabled(false);
    toggles[1]->set_isOn(true);
    EXPECT_EQ((std::vector<bool>{true, true, false}), Values(toggles)) << "a disabled toggle is outside the group";
}
} // namespace
} // namespace uicontrols
