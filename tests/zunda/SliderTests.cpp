// The slider: steps, keys, the foreground and thumb it moves, what it reports, and the colour ramp.
#include <gtest/gtest.h>

#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/physics/Collider.h"
#include "tests/zunda/ZundaWorld.h"
#include "zunda/UISlider.h"
#include "zunda/UISprite.h"

namespace zundatest
{
// Records the values a slider reports, by callback and by message, and which slider was current.
class SliderProbe : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(SliderProbe, KestoEngine::ZedaDurerurod)
public:
    // These counters have no initializer. The tests expect exactly 1 after the first report, so
    // they rely on AddComponent zeroing them.
    int32_t callbacks;
    int32_t messages;
    float lastValue;
    // Has to be noted during the callback, since UISlider::current is null again once the report
    // is over.
    bool currentWasSet;
    void Changed(float value)
    {
        ++callbacks;
        lastValue = value;
        currentWasSet = zunda::UISlider::current != nullptr;
    }
    // The second way a report arrives. Both handlers write lastValue, so it holds the value of
    // whichever ran last, while the separate counters tell the two ways apart.
    void OnSliderChange(float value)
    {
        ++messages;
        lastValue = value;
    }
};

void SliderProbe::Register(brask::ClassBuilder<SliderProbe>& c)
{
    // Only the methods are registered, because they are reached by name: "Changed" when the
    // delegate is created and "OnSliderChange" as a message. The tests read the fields directly.
    c.Name("", "SliderProbe")
        .Method("Changed", &SliderProbe::Changed)
        .Method("OnSliderChange", &SliderProbe::OnSliderChange);
}

namespace
{
using KestoEngine::GameObject;
using KestoEngine::KeyCode;
using KestoEngine::Vector2;
using KestoEngine::Vector3;
using zunda::UISlider;

class ZundaSliders : public ZundaWorld
{
protected:
    static void SetUpTestSuite()
    {
        ZundaWorld::SetUpTestSuite();
        // Runs once per process. The physics classes are needed because one test gives its slider
        // a BoxCollider.
        static bool registered = [] {
            LogCapture quiet;
            KestoEngine::RegisterPhysicsInternalCalls();
            KestoEngine::RegisterPhysicsScriptingClasses();
            SliderProbe::StaticClass();
            return true;
        }();
        (void)registered;
    }

    // A slider whose foreground sprite is 200 x 20 at the origin, with a thumb; reporting to a
    // probe on its own object.
    UISlider* NewSlider(SliderProbe** probe = nullptr, UISlider::Direction direction = UISlider::Direction::Horizontal)
    {
        GameObject* go = NewObject("Slider");
        GameObject* fg = NewObject("Foreground", go);
        // The foreground's scale is its size, and the slider takes it as the full length: a value
        // of 0.25 makes 0.25 x 200 = 50. Tests that change the size expected later must account
        // for this.
        fg->get_transform()->set_localScale(Vector3(200, 20, 1));
        fg->AddComponent<zunda::UISprite>();
        GameObject* thumb = NewObject("Thumb", go);
        UISlider* slider = go->AddComponent<UISlider>();
        slider->foreground = fg->get_transform();
        slider->thumb = thumb->get_transform();
        slider->direction = direction;
        SliderProbe* p = go->AddComponent<SliderProbe>();
        // Together with eventReceiver below this opens both reporting ways to the same probe, so
        // one change raises callbacks and messages by 1 each. Start is not called, so a fresh
        // slider has reported nothing yet.
        slider->onValueChange = UISlider::OnValueChange::Create(p, "Changed");
        slider->eventReceiver = go;
        if (probe != nullptr)
            *probe = p;
        return slider;
    }
};

TEST_F(ZundaSliders, StepsSnapTheShownValueHalvesAwayFromZero)
{
    struct Case
    {
        int32_t steps;
        float raw;
        float shown;
    };
    const Case cases[] = {
        {5, 0.3f, 0.25f}, {5, 0.375f, 0.5f}, {5, 1.0f, 1.0f}, {0, 0.3f, 0.3f}, {1, 0.3f, 0.3f}, {2, 0.5f, 1.0f},
    };
    UISlider* slider = NewSlider();
    for (const Case& c : cases)
    {
        slider->numberOfSteps = c.steps;
        // Written straight to the field, so the snapping seen is that of the getter and not of a
        // setter.
        slider->rawValue = c.raw;
        EXPECT_FLOAT_EQ(c.shown, slider->get_sliderValue()) << c.steps << " steps, raw " << c.raw;
    }
}

TEST_F(ZundaSliders, ArrowKeysMoveByAStepAlongTheSlidersDirection)
{
    struct Case
    {
        UISlider::Direction direction;
        int32_t steps;
        KeyCode key;
        float from;
        float to;
    };
    // A key moves by one interval when there is more than one step, 1 / (5 - 1) = 0.25, and by
    // 0.125 otherwise. Keys across the slider's direction do nothing. In the last case 0.95 +
    // 0.125 = 1.075 is cut to 1.
    const Case cases[] = {
        {UISlider::Direction::Horizontal, 5, KeyCode::RightArrow, 0.5f, 0.75f},
        {UISlider::Direction::Horizontal, 5, KeyCode::LeftArrow, 0.5f, 0.25f},
        {UISlider::Direction::Horizontal, 0, KeyCode::RightArrow, 0.5f, 0.625f},
        {UISlider::Direction::Horizontal, 1, KeyCode::LeftArrow, 0.5f, 0.375f},
        {UISlider::Direction::Horizontal, 5, KeyCode::UpArrow, 0.5f, 0.5f}, // not this slider's keys
        {UISlider::Direction::Vertical, 5, KeyCode::UpArrow, 0.5f, 0.75f},
        {UISlider::Direction::Vertical, 5, KeyCode::DownArrow, 0.5f, 0.25f},
        {UISlider::Direction::Vertical, 0, KeyCode::RightArrow, 0.5f, 0.5f},
        {UISlider::Direction::Horizontal, 0, KeyCode::RightArrow, 0.95f, 1.0f}, // clamped
    };
    for (const Case& c : cases)
    {
        UISlider* slider = NewSlider(nullptr, c.direction);
        slider->numberOfSteps = c.steps;
        slider->Set(c.from, true);
        slider->OnKey(c.key);
        EXPECT_FLOAT_EQ(c.to, slider->get_sliderValue()) << static_cast<int>(c.key) << " from " << c.from;
    }
}

TEST_F(ZundaSliders, TheForegroundStretchesAndTheThumbFollows)
{
    SliderProbe* probe = nullptr;
    UISlider* slider = NewSlider(&probe);
    slider->Start();
    EXPECT_EQ(1, probe->callbacks) << "Start shows and reports the value";
    EXPECT_EQ(1, probe->messages);
    slider->set_sliderValue(0.25f);
    // 0.25 x 200 = 50, and the thumb stands at the same 50. The z of the scale ends as 0 although
    // the helper set 1, unlike the filled bar in the next test, which keeps its scale whole.
    EXPECT_TRUE(slider->foreground->get_localScale().Equals(Vector3(50, 20, 0)));
    EXPECT_FLOAT_EQ(50.0f, slider->thumb->get_localPosition().x);
    EXPECT_EQ(2, probe->callbacks);
    EXPECT_FLOAT_EQ(0.25f, probe->lastValue);
    EXPECT_TRUE(probe->currentWasSet) << "current names the slider while it reports";
    EXPECT_EQ(nullptr, UISlider::current);

    slider->set_sliderValue(0.25f);
    EXPECT_EQ(2, probe->callbacks) << "the same value reports nothing";
    slider->ForceUpdate();
    EXPECT_EQ(3, probe->callbacks) << "forced: reported again";

    zunda::UIWidget* fg = slider->foreground->GetComponent<zunda::UIWidget>();
    // Values under 0.001 are stored as exactly 0, which also switches the widget off. The 0.002
    // further down is above that limit and brings it back.
    slider->set_sliderValue(0.0005f);
    EXPECT_EQ(0.0f, slider->rawValue) << "below a thousandth counts as 0";
    EXPECT_FALSE(fg->get_enabled()) << "an empty bar is hidden";
    slider->set_sliderValue(0.002f);
    EXPECT_TRUE(fg->get_enabled());

    slider->set_fullSize(Vector2(400, 20));
    // 0.002 x 400 = 0.8. No value was set in between, so the setter itself redraws the bar.
    EXPECT_FLOAT_EQ(0.8f, slider->foreground->get_localScale().x) << "a new full size shows at once";
}

TEST_F(ZundaSliders, AFilledForegroundFillsAndPlacesTheThumbByItsFillDirection)
{
    UISlider* slider = NewSlider();
    GameObject* fgGo = slider->foreground->get_gameObject();
    // Removed at once, so the filled sprite is the only widget on the object when the slider first
    // looks for one. This works because the helper has not called Start.
    KestoEngine::Object::DestroyImmediate(fgGo->GetComponent<zunda::UISprite>());
    zunda::UIFilledSprite* filled = fgGo->AddComponent<zunda::UIFilledSprite>();
    filled->set_fillDirection(zunda::UISprite::FillDirection::Horizontal);
    slider->set_sliderValue(0.25f);
    EXPECT_FLOAT_EQ(0.25f, filled->get_fillAmount());
    EXPECT_TRUE(slider->foreground->get_localScale().Equals(Vector3(200, 20, 1))) << "the bar keeps its size";
    // The thumb still goes to 0.25 x 200 = 50 although the bar's scale did not change: its place
    // comes from the full size, not from the drawn scale.
    EXPECT_FLOAT_EQ(50.0f, slider->thumb->get_localPosition().x);

    filled->set_fillDirection(zunda::UISprite::FillDirection::Radial90);
    // A marker position. At 0.5 a supported direction would put the thumb at 100, so finding it
    // still at 7 proves that it was not touched.
    slider->thumb->set_localPosition(Vector3(7, 0, 0));
    slider->set_sliderValue(0.5f);
    EXPECT_TRUE(LogCapture::Contains("Slider thumb is only supported with Horizontal or Vertical fill direction"));
    EXPECT_FLOAT_EQ(7.0f, slider->thumb->get_localPosition().x) << "the thumb stays";
}

TEST_F(ZundaSliders, ASliderWithoutForegroundTakesItsBoxOrWarns)
{
    GameObject* boxed = NewObject("boxed");
    KestoEngine::BoxCollider* box = boxed->AddComponent<KestoEngine::BoxCollider>();
    // With no foreground the collider's x and y become the full size, so it must be sized before
    // Start reads it.
    box->set_size(Vector3(300, 30, 0));
    UISlider* withBox = boxed->AddComponent<UISlider>();
    withBox->Start();
    EXPECT_TRUE(withBox->get_fullSize().Equals(Vector2(300, 30)));
    // Has to be checked before the bare slider below logs this very warning.
    EXPECT_FALSE(LogCapture::Contains("UISlider expected to find a foreground object or a box collider to work with"));

    UISlider* bare = NewObject("bare")->AddComponent<UISlider>();
    // No Start here: setting a value is enough to make the slider look for something to measure,
    // and to warn when it finds nothing.
    bare->set_sliderValue(0.5f);
    EXPECT_TRUE(LogCapture::Contains("UISlider expected to find a foreground object or a box collider to work with"));
    EXPECT_FLOAT_EQ(0.5f, bare->get_sliderValue()) << "still stores values";
}

TEST_F(ZundaSliders, TheColourRampBlendsAlongTheValue)
{
    UISlider* slider = NewSlider();
    zunda::UISprite* sprite = slider->foreground->GetComponent<zunda::UISprite>();
    // The half alpha differs from the full alpha of the ramp's colours, so an overwritten alpha
    // would show.
    sprite->set_color(KestoEngine::Color(1, 1, 1, 0.5f));
    zunda::UISliderColors* ramp = slider->get_gameObject()->AddComponent<zunda::UISliderColors>();
    ramp->sprite = sprite;
    ramp->Start();
    struct Case
    {
        float value;
        KestoEngine::Color colour;
    };
    // The ramp's colours are left at their defaults, red, yellow and green, spaced evenly over the
    // value. So 0.25 x 2 intervals = 0.5, halfway from red to yellow.
    const KestoEngine::Color halfway =
        KestoEngine::Color::Lerp(KestoEngine::Color::red(), KestoEngine::Color::yellow(), 0.5f);
    // The two ends matter as edge cases: at 1 there is no further colour to blend towards, and at
    // 0 the first colour must come out unmixed.
    for (Case c :
         {Case{0.25f, halfway}, Case{1.0f, KestoEngine::Color::green()}, Case{0.0f, KestoEngine::Color::red()}})
    {
        slider->set_sliderValue(c.value);
        // The sprite is recoloured by the ramp's Update, not by the slider, so this must follow
        // the new value and come before the colour is read.
        ramp->Update();
        const KestoEngine::Color got = sprite->get_color();
        // Alpha is set to 1 on both sides so that this compares red, green and blue alone. The
        // alpha has its own check below.
        EXPECT_TRUE(KestoEngine::Color(got.r, got.g, got.b, 1)
                        .Equals(KestoEngine::Color(c.colour.r, c.colour.g, c.colour.b, 1)))
            << c.value;
        EXPECT_EQ(0.5f, got.a) << "its own alpha kept";
    }
}
} // namespace
} // namespace zundatest
