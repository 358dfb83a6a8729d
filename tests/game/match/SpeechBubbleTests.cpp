// The battle speech bubble: the side's tail and colour, the bubble grown by the label's lines past
// the first, and the out scale tween's end destroying the bubble, over a box font whose lines are
// one font size high.
#include <gtest/gtest.h>

#include "game/match/CBattleSpeechBubble.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/zunda/TestFonts.h"
#include "tests/zunda/ZundaWorld.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenScale.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

using game::CBattleSpeechBubble;
using KestoEngine::Color;
using KestoEngine::Vector3;

namespace
{
// Each test gets a fresh bubble wired by hand as the prefab would be, then calls SetSpeechBubble
// and reads the result from the label, the sprite and the tweens.
class SpeechBubble : public zundatest::ZundaWorld
{
protected:
    // The label's local scale carries its font size, so this value is set as a scale and expected
    // back in fFontSize.
    static constexpr float kFontSize = 24.0f;
    static constexpr float kBubbleHeight = 70.0f;

    // The prefab: the bubble under a direction parent, its sprite and label, and its tweens.
    void SetUp() override
    {
        ZundaWorld::SetUp();
        // The font is built for the letters a to j, and the texts in these tests use no others.
        zunda::UIFont* font = zundatest::MakeBoxFont(u"abcdefghij");
        KestoEngine::GameObject* direction = NewObject("Direction");
        // The bubble hangs under the direction object, so a negative x scale on that parent
        // mirrors everything below it.
        root = NewObject("SpeechBubble", direction);
        bubble = root->AddComponent<CBattleSpeechBubble>();
        bubble->ParentDirection = direction->get_transform();
        bubble->SprBubble = NewObject("Bubble", root)->AddComponent<zunda::UISprite>();
        bubble->SprBubble->get_transform()->set_localScale(Vector3(200.0f, kBubbleHeight, 1.0f));
        bubble->LabelSpeech = NewObject("Label", root)->AddComponent<zunda::UILabel>();
        bubble->LabelSpeech->get_transform()->set_localScale(Vector3(kFontSize, kFontSize, 1.0f));
        bubble->LabelSpeech->set_font(font);
        // Slot 0 holds the in-animation and slot 1 the out-animation. The component already brings
        // the arrays, so only their slots are filled.
        for (uintptr_t i = 0; i < 2; ++i)
        {
            (*bubble->arTwScale)[i] = root->AddComponent<zunda::TweenScale>();
            (*bubble->arTwAlpha)[i] = root->AddComponent<zunda::TweenAlpha>();
        }
    }
    static brask::String* Text(const char* s) { return brask::String::New(s); }

    KestoEngine::GameObject* root = nullptr;
    CBattleSpeechBubble* bubble = nullptr;
};

TEST_F(SpeechBubble, TheSidesDifferOnlyInTailAndColour)
{
    struct Case
    {
        const char* name;
        bool user;
        Vector3 tail;
        Color colour;
    };
    const Case cases[] = {
        {"user", true, Vector3(-1.0f, 1.0f, 1.0f), Color(45.0f / 255.0f, 112.0f / 255.0f, 207.0f / 255.0f, 1.0f)},
        {"rival", false, Vector3(1.0f, 1.0f, 1.0f), Color(216.0f / 255.0f, 102.0f / 255.0f, 0.0f, 1.0f)},
    };
    // Both cases run on the same bubble, user first, so the rival's case also proves that the x
    // scale is set back to 1 and not left at -1.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        bubble->SetSpeechBubble(c.user, Text("abc"));
        EXPECT_EQ(bubble->ParentDirection->get_localScale(), c.tail);
        const Color shown = bubble->LabelSpeech->get_color();
        EXPECT_EQ(shown.r, c.colour.r);
        EXPECT_EQ(shown.g, c.colour.g);
        EXPECT_EQ(shown.b, c.colour.b);
        EXPECT_EQ(shown.a, 1.0f);
        EXPECT_EQ(bubble->LabelSpeech->get_text()->ToUTF8(), "abc");
        EXPECT_EQ(bubble->fFontSize, kFontSize);
        // A single line leaves the sprite at its set-up size, whichever side speaks.
        EXPECT_EQ(bubble->SprBubble->get_transform()->get_localScale(), Vector3(200.0f, kBubbleHeight, 1.0f));
    }
    // The worked-out colours of the two sides.
    bubble->SetSpeechBubble(true, Text("a"));
    // Fixed decimals, independent of the divisions in the table above: 45 / 255 is 0.17647 and 112
    // / 255 is 0.43922.
    EXPECT_NEAR(bubble->LabelSpeech->get_color().r, 0.17647f, 1e-5f);
    EXPECT_NEAR(bubble->LabelSpeech->get_color().g, 0.43922f, 1e-5f);
    EXPECT_NEAR(bubble->LabelSpeech->get_color().b, 0.81176f, 1e-5f);
    bubble->SetSpeechBubble(false, Text("a"));
    EXPECT_NEAR(bubble->LabelSpeech->get_color().r, 0.84706f, 1e-5f);
    EXPECT_NEAR(bubble->LabelSpeech->get_color().g, 0.4f, 1e-5f);
}

TEST_F(SpeechBubble, LinesPastTheFirstGrowTheBubble)
{
    struct Case
    {
        const char* name;
        const char* text;
        float height;
    };
    // Once there is more than one line, every line counts towards the growth, the first included:
    // two lines give 70 + 48 = 118 and three give 70 + 72 = 142, while one line stays at 70.
    const Case cases[] = {
        {"one line", "abc", kBubbleHeight},
        {"two lines", "ab\ncd", kBubbleHeight + 2.0f * kFontSize},
        {"three lines", "ab\ncd\nef", kBubbleHeight + 3.0f * kFontSize},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        KestoEngine::Transform* sprite = bubble->SprBubble->get_transform();
        // The height goes back to 70 before each case, so growth from one text cannot carry over
        // into the next.
        sprite->set_localScale(Vector3(200.0f, kBubbleHeight, 1.0f));
        bubble->SetSpeechBubble(false, Text(c.text));
        EXPECT_EQ(sprite->get_localScale(), Vector3(200.0f, c.height, 1.0f));
    }
}

TEST_F(SpeechBubble, TheOutTweensEndDestroysTheBubble)
{
    bubble->SetSpeechBubble(true, Text("abc"));
    zunda::TweenScale* in = (*bubble->arTwScale)[0].Get();
    zunda::TweenScale* out = (*bubble->arTwScale)[1].Get();
    // SetSpeechBubble hooks a finish handler to the out tween alone, which is why the end of the
    // in tween leaves the bubble standing.
    EXPECT_EQ(in->onFinished, nullptr);
    ASSERT_NE(out->onFinished, nullptr);

    // The in-animation ending leaves it; the out-animation ending takes it away.
    for (zunda::TweenScale* tween : {in, out})
    {
        // The tween has to follow real time, because that is the clock AdvanceRealTime moves.
        tween->ignoreTimeScale = true;
        tween->duration = 0.2f;
        tween->Play(true);
        // Ten steps of 0.05 make 0.5, well past the 0.2 duration, so the tween reaches its end
        // inside the loop.
        for (int frame = 0; frame < 10; ++frame)
        {
            AdvanceRealTime(0.05);
            // The finish handler can take the root and this tween with it, so the tween is checked
            // for being alive before it is touched, and it is updated only while enabled.
            if (brask::IsAlive(tween) && tween->get_enabled())
                tween->Update();
        }
        // Destruction is completed at the end of the frame, so the root is checked only after it.
        EndOfFrame();
        EXPECT_EQ(brask::IsAlive(root), tween == in);
    }
}
} // namespace
