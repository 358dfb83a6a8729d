// Buttons: the colour button's disabled state at start and its fades, the scale and offset
// buttons' hover, press and release values, the message button's triggers and children, the
// sound button's clip and the effect-sound option, key selection and the tween button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Input/InputManager.h"
#include "game/core/CSoundManager.h"
#include "game/core/OptionManager.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/audio/AudioSource.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/physics/Collider.h"
#include "tests/Support/StartedAudio.h"
#include "tests/zunda/TouchWorld.h"
#include "zunda/TweenColor.h"
#include "zunda/TweenPosition.h"
#include "zunda/TweenScale.h"
#include "zunda/UIButtonColor.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UIButtonScale.h"
#include "zunda/UIButtonTween.h"
#include "zunda/UISlider.h"
#include "zunda/UISoundVolume.h"
#include "zunda/ZundaTools.h"

namespace zundatest
{
// Receives the message buttons' calls: the receiving object and the argument.
class MessageProbe : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MessageProbe, KestoEngine::ZedaDurerurod)
public:
    // One list shared by all probes, so the order of its lines is the order of delivery across
    // objects. It outlives a test, which is why SetUp clears it.
    static std::vector<std::string>& Calls()
    {
        static std::vector<std::string> calls;
        return calls;
    }
    void Released(KestoEngine::GameObject* go)
    {
        // The receiver's name comes first and the argument's last: "screen Released button" means
        // screen was called and was handed the button.
        Calls().push_back(get_gameObject()->get_name()->ToUTF8() + " Released " + go->get_name()->ToUTF8());
    }
};
void MessageProbe::Register(brask::ClassBuilder<MessageProbe>& c)
{
    // Messages find the method by this string, so it must equal the functionName the tests give
    // their buttons.
    c.Name("", "MessageProbe").Method("Released", &MessageProbe::Released);
}

namespace
{
using KestoEngine::Color;
using KestoEngine::GameObject;
using KestoEngine::Vector3;
using zunda::UIButton;
using Lines = std::vector<std::string>;

// Fixture with an event camera and one shared material. Tests either send touches through the
// camera with Touch and Frame, or call a button's handler directly when the routing is not the
// point.
class ZundaButtons : public TouchWorld
{
protected:
    // This hides the base's function of the same name, so the base has to be called explicitly. It
    // goes first because the probe's class is then registered with the runtime.
    static void SetUpTestSuite()
    {
        TouchWorld::SetUpTestSuite();
        MessageProbe::StaticClass();
    }
    void SetUp() override
    {
        TouchWorld::SetUp();
        MessageProbe::Calls().clear();
        camera = NewEventCamera("camera", 0);
        material = NewMaterial("atlas");
    }
    // A box at the screen's centre (412-612 × 334-434) with a white quad widget.
    GameObject* NewButtonObject(const char* name = "button")
    {
        GameObject* go = NewBox(name, 0, 0, 10, 200, 100);
        QuadWidget* w = go->AddComponent<QuadWidget>();
        w->set_material(material);
        return go;
    }
    // Asks for the base widget type, which also finds the QuadWidget that NewButtonObject adds.
    static Color ColorOf(GameObject* go) { return go->GetComponent<zunda::UIWidget>()->get_color(); }
    // Rounds up to whole frames of a sixtieth of a second: 0.075 s is 4.5 frames, and since t
    // starts at 0 the loop runs five.
    static void Run(double seconds)
    {
        for (double t = 0; t < seconds; t += 1.0 / 60.0)
            Frame();
    }
    static void ExpectNear(Vector3 expected, Vector3 actual)
    {
        EXPECT_NEAR(expected.x, actual.x, 1e-5);
        EXPECT_NEAR(expected.y, actual.y, 1e-5);
        EXPECT_NEAR(expected.z, actual.z, 1e-5);
    }
    static void ExpectNear(Color expected, Color actual)
    {
        EXPECT_NEAR(expected.r, actual.r, 1e-5);
        EXPECT_NEAR(expected.g, actual.g, 1e-5);
        EXPECT_NEAR(expected.b, actual.b, 1e-5);
        EXPECT_NEAR(expected.a, actual.a, 1e-5);
    }

    zunda::UICamera* camera = nullptr;
    KestoEngine::Material* material = nullptr;
};

TEST_F(ZundaButtons, AButtonWhoseColliderIsOffShowsItsDisabledColourAtOnceAndIgnoresPresses)
{
    GameObject* go = NewButtonObject();
    // Has to come before Start, which takes the button's first state from the collider.
    go->GetComponent<KestoEngine::BoxCollider>()->set_enabled(false);
    UIButton* button = go->AddComponent<UIButton>();
    button->Start();
    ExpectNear(button->disabledColor, ColorOf(go));
    EXPECT_FALSE(button->get_isEnabled());
    // The tween component exists but is switched off: Start put the colour in place without
    // leaving a fade to play.
    EXPECT_FALSE(go->GetComponent<zunda::TweenColor>()->get_enabled()) << "no fade running";
    // Called directly because a touch would not hit a collider that is off. The 0.3 s that follow
    // are twice the fade time, so a fade started by mistake would show.
    button->OnPress(true);
    button->OnHover(true);
    Run(0.3);
    ExpectNear(button->disabledColor, ColorOf(go));
}

TEST_F(ZundaButtons, SwitchingIsEnabledFadesOverFifteenHundredthsOfASecond)
{
    GameObject* go = NewButtonObject();
    UIButton* button = go->AddComponent<UIButton>();
    button->Start();
    ExpectNear(Color(1, 1, 1, 1), ColorOf(go));
    button->set_isEnabled(true); // the same value: nothing starts
    EXPECT_EQ(nullptr, go->GetComponent<zunda::TweenColor>());

    // The collider is the button's enabled state, so this call switches it off at once while the
    // colour follows over time.
    button->set_isEnabled(false);
    EXPECT_FALSE(go->GetComponent<KestoEngine::BoxCollider>()->get_enabled());
    Run(0.075);
    // Halfway through, only a range is checked, so the test does not depend on the exact curve or
    // frame count.
    const Color half = ColorOf(go);
    EXPECT_LT(0.5f, half.r);
    EXPECT_GT(1.0f, half.r);
    // Together 0.175 s have passed, beyond the 0.15 s of the fade, so the final colour must be
    // exact.
    Run(0.1);
    ExpectNear(button->disabledColor, ColorOf(go));
    button->set_isEnabled(true);
    Run(0.2);
    ExpectNear(Color(1, 1, 1, 1), ColorOf(go));
}

TEST_F(ZundaButtons, ColourButtonWithNothingToColourWarnsAndStops)
{
    // NewBox is used instead of NewButtonObject because it adds no widget, leaving the button
    // without a target to colour.
    GameObject* go = NewBox("bare", 0, 0, 10, 200, 100);
    zunda::UIButtonColor* button = go->AddComponent<zunda::UIButtonColor>();
    button->Start();
    EXPECT_FALSE(button->get_enabled());
    EXPECT_TRUE(log->Contains("\"bare\" has nothing for UIButtonColor to color"));
}

TEST_F(ZundaButtons, ScaleAndOffsetButtonsTweenToTheirHoverPressAndRestValues)
{
    GameObject* go = NewButtonObject();
    // Set before Start so that it counts as the rest value. A rest scale other than 1 shows that
    // the button multiplies: hovering gives 2 * 1.1 = 2.2 and 1 * 1.1 = 1.1.
    go->get_transform()->set_localScale(Vector3(2, 2, 1));
    auto* scale = go->AddComponent<zunda::UIButtonScale>();
    scale->Start();
    GameObject* label = NewObject("label", go);
    label->get_transform()->set_localPosition(Vector3(10, 20, 0));
    auto* offset = go->AddComponent<zunda::UIButtonOffset>();
    // The offset moves the label and not the button, so the two tweens can be checked apart. The
    // target and its position must be set before Start.
    offset->tweenTarget = label->get_transform();
    offset->Start();

    scale->OnHover(true);
    offset->OnHover(true);
    Run(0.25);
    ExpectNear(Vector3(2.2f, 2.2f, 1.1f), go->get_transform()->get_localScale());
    EXPECT_EQ(zunda::UITweener::Method::EaseInOut, go->GetComponent<zunda::TweenScale>()->method);
    scale->OnHover(false);
    Run(0.25);

    // A touch: press, then a release that nothing highlights returns to rest.
    Touch(0, kBegan, 512, 384);
    // Touch only sets up the input; the press reaches the buttons when a frame runs.
    Frame();
    Run(0.25);
    // Pressing scales by 1.05, so 2 becomes 2.1 and 1 becomes 1.05. The label moves by (2, -2)
    // from its rest at (10, 20).
    ExpectNear(Vector3(2.1f, 2.1f, 1.05f), go->get_transform()->get_localScale());
    ExpectNear(Vector3(12, 18, 0), label->get_transform()->get_localPosition());
    Touch(0, kEnded, 512, 384);
    Frame();
    Run(0.25);
    ExpectNear(Vector3(2, 2, 1), go->get_transform()->get_localScale());
    ExpectNear(Vector3(10, 20, 0), label->get_transform()->get_localPosition());

    // Disabled, a state button shows its rest value at once.
    Touch(0, kBegan, 512, 384);
    Frame();
    // The press has just begun a tween towards 2.1. Disabling must stop that tween as well as
    // restore the scale, or the next frames would move it away again.
    scale->set_enabled(false);
    ExpectNear(Vector3(2, 2, 1), go->get_transform()->get_localScale());
    EXPECT_FALSE(go->GetComponent<zunda::TweenScale>()->get_enabled());
    // Ends the touch so that no press is left open when the test finishes.
    Touch(0, kEnded, 512, 384);
    Frame();
}

TEST_F(ZundaButtons, MessageButtonsSendOnTheirTrigger)
{
    using Trigger = zunda::UIButtonMessage::Trigger;
    GameObject* screen = NewObject("screen");
    screen->AddComponent<MessageProbe>();
    GameObject* child = NewObject("child", screen);
    child->AddComponent<MessageProbe>();
    GameObject* go = NewButtonObject();
    // Covers 622 to 722 on the screen while the button ends at 612, so x = 600 hits the button and
    // x = 650 hits this box.
    NewBox("other", 160, 0, 10, 100, 100);
    auto* message = go->AddComponent<zunda::UIButtonMessage>();
    // The target is a different object from the button, which lets the recorded line show that the
    // argument is the button.
    message->target = screen;
    message->functionName = Str("Released");
    message->trigger = Trigger::OnRelease;

    // A release that is no click (dropped on another object) still sends.
    Touch(0, kBegan, 600, 384);
    Frame();
    EXPECT_TRUE(MessageProbe::Calls().empty());
    Touch(0, kMoved, 650, 384);
    Frame();
    Touch(0, kEnded, 650, 384);
    Frame();
    EXPECT_EQ(EventRecorder::LinesOf("OnClick"), Lines{});
    // The press began on the button, so the button gets the release although the finger is over
    // the other box by then.
    EXPECT_EQ(MessageProbe::Calls(), (Lines{"screen Released button"}));

    // With the children, and on a click trigger.
    MessageProbe::Calls().clear();
    message->includeChildren = true;
    message->trigger = Trigger::OnClick;
    Touch(0, kBegan, 512, 384);
    Frame();
    Touch(0, kEnded, 512, 384);
    Frame();
    // The target hears the message before its child, each of them once.
    EXPECT_EQ(MessageProbe::Calls(), (Lines{"screen Released button", "child Released button"}));

    // A button that sends the very message it answers to its own object: the tap reaches the
    // object's receivers once from the touch and once from the button, and stops there.
    message->target = nullptr;
    message->functionName = Str("OnClick");
    message->includeChildren = false;
    EventRecorder::Clear();
    Touch(0, kBegan, 512, 384);
    Frame();
    Touch(0, kEnded, 512, 384);
    Frame();
    EXPECT_EQ(EventRecorder::LinesOf("OnClick"), (Lines{"button OnClick", "button OnClick"}));

    // An empty name or a disabled button sends nothing.
    MessageProbe::Calls().clear();
    message->set_enabled(false);
    message->OnClick();
    message->set_enabled(true);
    message->functionName = Str("");
    message->OnClick();
    EXPECT_TRUE(MessageProbe::Calls().empty());
}

TEST_F(ZundaButtons, SoundButtonsPlayTheGamesClickUnlessEffectsAreOff)
{
    // Started before the clip and the source are made; the teardown at the end runs the other way
    // round.
    AudioManager* audio = testsupport::StartAudioManager();
    ::AudioClip* click = testsupport::NewToneClip("click", 0.1);
    GameObject* sounds = NewObject("sounds");
    game::CSoundManager* manager = sounds->AddComponent<game::CSoundManager>();
    manager->ClickAudioClip = HandleOf<KestoEngine::AudioClip>(click);
    // The next line dereferences the source, so a missing one must end the test here.
    ASSERT_NE(nullptr, manager->GetDefaultSource());
    auto& source = ReadOnlyScriptingObjectOfType<::AudioSource>(manager->GetDefaultSource()).GetReference();

    GameObject* go = NewButtonObject();
    // The clip is picked up as the component is added, with no Start call in between, so the
    // manager must already exist and hold its click sound.
    auto* sound = go->AddComponent<zunda::UIButtonSound>();
    EXPECT_EQ(HandleOf<KestoEngine::AudioClip>(click), sound->audioClip.Get()) << "the game's click sound";
    struct Case
    {
        bool effectsOn;
        size_t played;
    };
    // Off comes first, so the shared option is left switched on after the loop. The same button
    // serves both cases, which shows that the option is read at each click.
    for (const Case& c : {Case{false, 0}, Case{true, 1}})
    {
        SCOPED_TRACE(c.effectsOn);
        game::OptionManager::get_Instance()->SndEffOn = c.effectsOn;
        // Only the growth of the one-shot list counts: without this, sounds from an earlier case
        // would be included.
        const size_t before = source.GetOneShots().size();
        sound->OnClick();
        sound->OnPress(true); // not its trigger
        EXPECT_EQ(c.played, source.GetOneShots().size() - before);
    }
    // Playback stops first, then the objects that refer to the clip go, then the clip itself. The
    // manager's static state is reset before the audio manager shuts down.
    source.Stop(true);
    KestoEngine::Object::DestroyImmediate(sounds);
    KestoEngine::Object::DestroyImmediate(go);
    DestroySingleObject(click);
    game::CSoundManager::ResetForTests();
    testsupport::StopAudioManager(audio);
}

TEST_F(ZundaButtons, KeyButtonsMoveTheSelection)
{
    GameObject* a = NewButtonObject("a");
    GameObject* b = NewBox("b", 300, 0, 10, 50, 50);
    GameObject* c = NewBox("c", -300, 0, 10, 50, 50);
    auto* keysA = a->AddComponent<zunda::UIButtonKeys>();
    auto* keysB = b->AddComponent<zunda::UIButtonKeys>();
    auto* keysC = c->AddComponent<zunda::UIButtonKeys>();
    keysA->selectOnDown = keysB;
    keysA->selectOnClick = keysC;
    keysA->startsSelected = true;
    // With startsSelected set, Start itself makes this object the camera's selection.
    keysA->Start();
    EXPECT_EQ(a, zunda::UICamera::get_selectedObject());
    // Shift is held to take the other path for Tab. With no other direction set, that path also
    // ends at selectOnDown.
    Key(KestoEngine::KeyCode::LeftShift, true);
    keysA->OnKey(KestoEngine::KeyCode::Tab); // only selectOnDown is set
    EXPECT_EQ(b, zunda::UICamera::get_selectedObject());
    Key(KestoEngine::KeyCode::LeftShift, false);
    // The selection is on b by now, yet the handler works from its own selectOnClick, so the
    // result does not depend on what was selected.
    keysA->OnClick();
    EXPECT_EQ(c, zunda::UICamera::get_selectedObject());
    (void)keysC;
}
TEST_F(ZundaButtons, TheSoundVolumeSliderStartsAtTheStoredVolumeAndStoresItsChanges)
{
    // Stored before the components exist, because the volume component reads it while being added.
    zunda::ZundaTools::set_soundVolume(0.75f);
    GameObject* go = NewObject("volume");
    auto* slider = go->AddComponent<zunda::UISlider>();
    // Added after the slider, which it looks up on its own object and whose eventReceiver it
    // points back at that object.
    auto* volume = go->AddComponent<zunda::UISoundVolume>();
    EXPECT_EQ(slider, volume->mSlider.Get());
    EXPECT_EQ(go, slider->eventReceiver.Get());
    EXPECT_FLOAT_EQ(0.75f, slider->get_sliderValue());
    // The change travels from the slider to its event receiver and into the stored volume within
    // this call; no frame has to run.
    slider->set_sliderValue(0.5f);
    EXPECT_FLOAT_EQ(0.5f, zunda::ZundaTools::get_soundVolume());
    EXPECT_FLOAT_EQ(0.5f, KestoEngine::PlayerPrefs::GetFloat(Str("Sound"), 0.0f));
    // Preferences outlive the test, so the key is removed for those that follow.
    KestoEngine::PlayerPrefs::DeleteKey(Str("Sound"));
}

TEST_F(ZundaButtons, AKeyBindingPressesAndClicksItsObjectUnlessATextFieldHasFocus)
{
    GameObject* go = NewButtonObject();
    auto* binding = go->AddComponent<zunda::UIButtonKeyBinding>();
    binding->keyCode = KestoEngine::KeyCode::Space;
    struct Case
    {
        bool inputHasFocus;
        Lines heard;
    };
    // Key down gives the press; key up gives the release and then the click, in that order.
    for (const Case& c :
         {Case{false, {"button OnPress true", "button OnPress false", "button OnClick"}}, Case{true, {}}})
    {
        SCOPED_TRACE(c.inputHasFocus);
        EventRecorder::Clear();
        zunda::UICamera::inputHasFocus = c.inputHasFocus;
        Key(KestoEngine::KeyCode::Space, true);
        binding->Update();
        // Ends the input frame so that the key's down edge is seen by one Update only. Without it
        // the second Update could still see the press.
        s_Input->InputEndFrame();
        Key(KestoEngine::KeyCode::Space, false);
        binding->Update();
        s_Input->InputEndFrame();
        EXPECT_EQ(EventRecorder::Lines(), c.heard);
        EXPECT_EQ(nullptr, zunda::UICamera::get_selectedObject()) << "the selection is not involved";
    }
}

TEST_F(ZundaButtons, TweenButtonsPlayTheirGroupAndSwitchTheTargetOffAfterAReversePlay)
{
    using DisableCondition = AnimationOrTween::DisableCondition;
    using Direction = AnimationOrTween::Direction;
    GameObject* panel = NewObject("panel");
    // Begin sets the tween up from the current scale of 1 to 2 over 0.1 s and starts it. Switching
    // it off on the next line leaves it ready for the button to play.
    zunda::TweenScale* grow = zunda::TweenScale::Begin(panel, 0.1f, Vector3(2, 2, 2));
    grow->set_enabled(false);
    zunda::TweenScale* other = NewObject("other", panel)->AddComponent<zunda::TweenScale>();
    other->tweenGroup = 1; // not the button's group
    other->set_enabled(false);
    GameObject* go = NewButtonObject();
    auto* button = go->AddComponent<zunda::UIButtonTween>();
    button->tweenTarget = panel;
    button->trigger = AnimationOrTween::Trigger::OnPress;
    // Brings the child's tween within reach, so that only its group number keeps it from being
    // played.
    button->includeChildren = true;
    button->disableWhenFinished = DisableCondition::DisableAfterReverse;
    // The button's Update runs after each frame, once the tweens have moved, since that is where
    // it notices that they have finished and applies disableWhenFinished.
    auto run = [&](double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60.0)
        {
            Frame();
            button->Update();
        }
    };

    // Pressed: the group plays forward to its end and the target stays on.
    Touch(0, kBegan, 512, 384);
    run(0.2);
    ExpectNear(Vector3(2, 2, 2), panel->get_transform()->get_localScale());
    EXPECT_FALSE(other->get_enabled()) << "another group is left alone";
    // A forward play has finished, and DisableAfterReverse does not act on that.
    EXPECT_TRUE(panel->get_activeSelf());
    // Released: it plays back and, finished in reverse, the target is switched off.
    Touch(0, kEnded, 512, 384);
    run(0.2);
    ExpectNear(Vector3(1, 1, 1), panel->get_transform()->get_localScale());
    EXPECT_FALSE(panel->get_activeSelf());

    // A reversed button on hover plays backward when hovered.
    zunda::ZundaTools::SetActive(panel, true);
    // The play direction is combined with the event: hover on would play forward, Reverse turns
    // that round, and hover off then plays forward.
    button->playDirection = Direction::Reverse;
    button->trigger = AnimationOrTween::Trigger::OnHover;
    button->disableWhenFinished = DisableCondition::DoNotDisable;
    // Moves the tween to its far end, so that a backward play has a way to go.
    grow->set_tweenFactor(1.0f);
    button->OnHover(true);
    EXPECT_EQ(Direction::Reverse, grow->get_direction());
    button->OnHover(false);
    EXPECT_EQ(Direction::Forward, grow->get_direction());
}
} // namespace
} // namespace zundatest
