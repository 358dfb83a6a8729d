/*
 * Checks colour tweens, the property-setter helpers and the limits on loaded font sizes, all on
 * one fixture. A tween hands out its colour through a callback, so a small script object appends
 * what it receives to g_Colors and the tests read that list back. The setter and font tests do not
 * use the list; they call the code directly and look at return values and fields.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "scripting-api/ui/graphics/ColorTween.h"
#include "scripting-api/ui/graphics/FontData.h"
#include "scripting-api/ui/graphics/SetPropertyUtility.h"
#include "tests/scripting-api/canvas/CanvasScriptTest.h"

namespace
{
// Lives outside the fixture because Receiver::Take, a script method, has no way to reach the test
// object.
std::vector<KestoEngine::Color> g_Colors;
}

namespace ColorTweenTest
{
class Receiver : public brask::Object
{
    BRASK_CLASS(Receiver, brask::Object)
public:
    void Take(KestoEngine::Color c) { g_Colors.push_back(c); }
};
void Receiver::Register(brask::ClassBuilder<Receiver>& c)
{
    // WithReceiver looks the method up by the name "Take" and one parameter, so the name here and
    // the signature must stay in step with that call.
    c.Name("ColorTweenTest", "Receiver").Method("Take", &Receiver::Take);
}
} // namespace ColorTweenTest

namespace
{
using KestoEngine::Color;
using KestoEngine::UI::SetPropertyUtility;
using KestoEngine::UI::CoroutineTween::ColorTween;
using Mode = ColorTween::ColorTweenMode;

class ColorTweenTests : public CanvasScriptTest
{
protected:
    void SetUp() override
    {
        CanvasScriptTest::SetUp();
        g_Colors.clear();
    }
    static ColorTween WithReceiver(Mode mode)
    {
        ColorTween tween{};
        // From opaque red to transparent blue: red, blue and alpha all differ between the ends and
        // green stays 0, so a result shows which channels moved.
        tween.set_startColor(Color(1, 0, 0, 1));
        tween.set_targetColor(Color(0, 0, 1, 0));
        tween.set_tweenMode(mode);
        auto* receiver = brask::NewObject<ColorTweenTest::Receiver>();
        BraskMethod* take = brask_class_get_method_from_name(ColorTweenTest::Receiver::StaticClass(), "Take", 1);
        tween.AddOnChangedCallback(KestoEngine::Events::KestoAction<Color>::Create(receiver, take));
        return tween;
    }
};

TEST_F(ColorTweenTests, EachModeChangesOnlyItsChannels)
{
    struct Case
    {
        const char* name;
        Mode mode;
        float f;
        Color expected;
    };
    // At 0.5, RGB gives red 1 + (0 - 1) * 0.5 = 0.5 and blue 0.5, and keeps the start's alpha of
    // 1. Alpha keeps the start's red and blue and gives 0.5. Values of 1.5 and -1 act as 1 and 0.
    const Case cases[] = {
        {"RGB at half", Mode::RGB, 0.5f, Color(0.5f, 0, 0.5f, 1)},
        {"Alpha at half", Mode::Alpha, 0.5f, Color(1, 0, 0, 0.5f)},
        {"All at half", Mode::All, 0.5f, Color(0.5f, 0, 0.5f, 0.5f)},
        {"All past the end clamps", Mode::All, 1.5f, Color(0, 0, 1, 0)},
        {"All before the start clamps", Mode::All, -1.0f, Color(1, 0, 0, 1)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        g_Colors.clear();
        ColorTween tween = WithReceiver(c.mode);
        EXPECT_TRUE(tween.ValidTarget());
        tween.TweenValue(c.f);
        // One TweenValue call makes one notification. The check is an ASSERT because the lines
        // below index the list.
        ASSERT_EQ(1u, g_Colors.size());
        EXPECT_FLOAT_EQ(c.expected.r, g_Colors[0].r);
        EXPECT_FLOAT_EQ(c.expected.g, g_Colors[0].g);
        EXPECT_FLOAT_EQ(c.expected.b, g_Colors[0].b);
        EXPECT_FLOAT_EQ(c.expected.a, g_Colors[0].a);
    }
}

TEST_F(ColorTweenTests, ATweenWithoutCallbackIgnoresValues)
{
    ColorTween tween{};
    tween.set_duration(0.2f);
    // A tween has a valid target only once a callback is added. The duration does not depend on
    // that and reads back as set.
    EXPECT_FALSE(tween.ValidTarget());
    tween.TweenValue(0.5f);
    EXPECT_TRUE(g_Colors.empty());
    EXPECT_FLOAT_EQ(0.2f, tween.GetDuration());
}

TEST_F(ColorTweenTests, PropertySettersReportOnlyRealChanges)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct FloatCase
    {
        const char* name;
        float current, next;
        bool changed;
    };
    // A plain == would report NaN over NaN as a change, and comparing bytes would report 0 over -0
    // as one. Neither may count.
    const FloatCase floats[] = {
        {"NaN over NaN", nan, nan, false}, {"0 over -0", -0.0f, 0.0f, false},      {"same value", 0.25f, 0.25f, false},
        {"new value", 0.25f, 0.5f, true},  {"NaN over a number", 1.0f, nan, true},
    };
    for (const FloatCase& c : floats)
    {
        SCOPED_TRACE(c.name);
        float field = c.current;
        EXPECT_EQ(c.changed, SetPropertyUtility::SetStruct(field, c.next));
        if (c.changed)
        {
            // NaN is not equal to itself, so a stored NaN can only be confirmed with isnan.
            EXPECT_TRUE(std::isnan(c.next) ? std::isnan(field) : field == c.next);
        }
    }

    Color colour(1, 1, 1, 1);
    EXPECT_FALSE(SetPropertyUtility::SetColor(colour, Color(1, 1, 1, 1)));
    // Only alpha differs, so a comparison limited to red, green and blue would miss this change.
    EXPECT_TRUE(SetPropertyUtility::SetColor(colour, Color(1, 1, 1, 0.5f)));
    EXPECT_FLOAT_EQ(0.5f, colour.a);

    int32_t count = 3;
    EXPECT_FALSE(SetPropertyUtility::SetStruct(count, 3));
    EXPECT_TRUE(SetPropertyUtility::SetStruct(count, 4));

    brask::Ref<brask::Object> reference;
    brask::Object* object = brask::NewObject<ColorTweenTest::Receiver>();
    // Null over null and an object over itself are no change. Going back to null is one, and it
    // must really clear the reference.
    EXPECT_FALSE(SetPropertyUtility::SetClass(reference, static_cast<brask::Object*>(nullptr)));
    EXPECT_TRUE(SetPropertyUtility::SetClass(reference, object));
    EXPECT_FALSE(SetPropertyUtility::SetClass(reference, object));
    EXPECT_TRUE(SetPropertyUtility::SetClass(reference, static_cast<brask::Object*>(nullptr)));
    EXPECT_EQ(nullptr, reference.Get());
}
} // namespace

namespace
{
using KestoEngine::UI::FontData;

TEST_F(ColorTweenTests, LoadedFontSizesAreClampedToWhatTheGeneratorTakes)
{
    FontData* data = FontData::get_defaultFontData();
    EXPECT_EQ(14, data->get_fontSize());
    EXPECT_EQ(10, data->get_minSize());
    EXPECT_EQ(40, data->get_maxSize());
    EXPECT_TRUE(data->get_richText());
    EXPECT_FLOAT_EQ(1.0f, data->get_lineSpacing());
    struct Case
    {
        int32_t loaded, expected;
    };
    // 500 comes down to 300 and -5 comes up to 0, while the limit 300 itself and 16 pass
    // unchanged.
    for (const Case& c : {Case{500, 300}, Case{-5, 0}, Case{300, 300}, Case{16, 16}})
    {
        SCOPED_TRACE(c.loaded);
        // Written to the fields directly, past any setter, so OnAfterDeserialize alone has to do
        // the clamping. All three get the same value, so the result does not hinge on how they
        // relate to each other.
        data->m_FontSize = data->m_MinSize = data->m_MaxSize = c.loaded;
        data->OnAfterDeserialize();
        EXPECT_EQ(c.expected, data->get_fontSize());
        EXPECT_EQ(c.expected, data->get_minSize());
        EXPECT_EQ(c.expected, data->get_maxSize());
    }
}
} // namespace
