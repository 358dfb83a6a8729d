// The text list (the paragraphs kept, the lines shown in both styles, scrolling with the focus and
// its clamp at the end, wrapping, a paragraph added before the label has a font) and the tooltip
// (none in the scene, its place kept on the screen, its fade).
#include <gtest/gtest.h>

#include <string>

#include "Runtime/Input/TimeManager.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/zunda/TestFonts.h"
#include "tests/zunda/TouchWorld.h"
#include "zunda/UILabel.h"
#include "zunda/UITextList.h"
#include "zunda/UITooltip.h"

namespace zundatest
{
namespace
{
using KestoEngine::GameObject;
using KestoEngine::Vector3;
using zunda::UITextList;

// Lines are 20 units high (the label's character size); the list has room for ten.
constexpr float kCharSize = 20.0f;

// Each test builds a list with NewList, fills it with numbered paragraphs through AddLines, and
// compares what the label shows with the range that Lines spells out. A paragraph here is short
// enough to be one line, so paragraph numbers double as line numbers.
class TextList : public TouchWorld
{
protected:
    UITextList* NewList(UITextList::Style style, bool withFont = true)
    {
        GameObject* go = NewObject("list");
        // The label must be there before the list component is added: nothing here assigns
        // textLabel, and the check further down expects the list to have found this one by itself.
        label = NewObject("text", go)->AddComponent<zunda::UILabel>();
        if (withFont)
            label->set_font(MakeBoxFont(u"abcdefghijklmnopqrstuvwxyz0123456789"));
        // The label's scale is its character size, so a line is 20 high and a maxHeight of 10 × 20
        // = 200 holds exactly ten lines.
        label->get_transform()->set_localScale(Vector3(kCharSize, kCharSize, 1));
        UITextList* list = go->AddComponent<UITextList>();
        list->style = style;
        // Far wider than the numbered paragraphs, so none of them wraps and mTotalLines equals the
        // number of paragraphs kept. The wrapping test narrows it.
        list->maxWidth = 100000;
        list->maxHeight = 10 * kCharSize;
        EXPECT_EQ(list->textLabel.Get(), label) << "the first label among the children";
        return list;
    }
    // Numbers start at 1, so paragraph "l5" sits at index 4 as long as none has been dropped.
    static void AddLines(UITextList* list, int n)
    {
        for (int i = 1; i <= n; ++i)
            list->Add(brask::String::New("l" + std::to_string(i)));
    }
    // Both ends are included and the line break stands only between lines: Lines(1, 3) is
    // "l1\nl2\nl3". The label's text carries no trailing break either, so the two compare
    // directly.
    static std::string Lines(int from, int to)
    {
        std::string text;
        for (int i = from; i <= to; ++i)
            text += (i > from ? "\n" : "") + std::string("l") + std::to_string(i);
        return text;
    }
    std::string Shown() { return label->get_text()->ToUTF8(); }

    // Set by NewList, so Shown reads the label of the list made last. A test that makes several
    // lists must finish with one before making the next.
    zunda::UILabel* label = nullptr;
};

TEST_F(TextList, TheOldestParagraphGivesWayToTheFiftyFirst)
{
    UITextList* list = NewList(UITextList::Style::Text);
    // One more than the fifty kept. The first paragraph is dropped, which moves "l2" to index 0
    // and leaves "l51" at index 49.
    AddLines(list, 51);
    ASSERT_EQ(list->mParagraphs->get_Count(), 50);
    EXPECT_EQ(list->mParagraphs->get_Item(0)->text->ToUTF8(), "l2");
    EXPECT_EQ(list->mParagraphs->get_Item(49)->text->ToUTF8(), "l51");
    // The line count has to fall with the dropped paragraph: 51 lines added, one taken away. A
    // count that only grew would upset the scroll limit, which is worked out from it.
    EXPECT_EQ(list->mTotalLines, 50);
}

TEST_F(TextList, EachStyleShowsItsEndAndScrollsItsWay)
{
    struct Case
    {
        const char* name;
        UITextList::Style style;
        float scroll;      // one scroll notification, 0 for none
        std::string shown; // lines of 30, room for 10
    };
    // One notification moves ten lines, and a positive one goes towards older lines in both
    // styles. Chat measures from the newest line: 10 back from 30 ends at 20, so 11 to 20 show.
    // Text measures from the oldest, so -1 leads to 11 to 20, while 1 would pass the start and is
    // held there.
    const Case cases[] = {
        {"text: the first lines", UITextList::Style::Text, 0, Lines(1, 10)},
        {"chat: the newest lines", UITextList::Style::Chat, 0, Lines(21, 30)},
        {"chat, one step back into older lines", UITextList::Style::Chat, 1, Lines(11, 20)},
        {"text, one step forward", UITextList::Style::Text, -1, Lines(11, 20)},
        {"text, a step back from the start stays", UITextList::Style::Text, 1, Lines(1, 10)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        UITextList* list = NewList(c.style);
        AddLines(list, 30);
        // A list without the focus ignores OnScroll, so this comes before the notification.
        list->OnSelect(true);
        if (c.scroll != 0)
            list->OnScroll(c.scroll);
        EXPECT_EQ(Shown(), c.shown);
        // The list goes at once rather than at the end of the frame, so the next case starts with
        // its own list alone.
        KestoEngine::Object::DestroyImmediate(reinterpret_cast<KestoEngine::Object*>(list->get_gameObject()));
    }
}

TEST_F(TextList, ScrollingStopsAtTheEnd)
{
    UITextList* list = NewList(UITextList::Style::Chat);
    AddLines(list, 30);
    list->OnSelect(true);
    list->OnScroll(1);
    // Two steps of ten reach 20, which is the limit: 30 lines less the ten that fit.
    list->OnScroll(1);
    EXPECT_EQ(Shown(), Lines(1, 10));
    list->OnScroll(1);
    EXPECT_EQ(Shown(), Lines(1, 10)) << "the first line is the end";
    EXPECT_EQ(list->mScroll, 20.0f) << "pulled back to the lines less the room";
    // This shows that the stored offset was clamped, not just the lines drawn. From 20 a step back
    // gives 10 and shows 11 to 20; from an unclamped 30 it would give 20 and still show 1 to 10.
    list->OnScroll(-1);
    EXPECT_EQ(Shown(), Lines(11, 20)) << "one step back is one step";
}

TEST_F(TextList, ScrollsAreIgnoredWithoutTheFocus)
{
    UITextList* list = NewList(UITextList::Style::Chat);
    AddLines(list, 30);
    list->OnScroll(1);
    EXPECT_EQ(Shown(), Lines(21, 30));
    list->OnSelect(true);
    // The focus is on by now, so the wheel setting alone has to stop the scroll. The two
    // conditions are checked one at a time.
    list->supportScrollWheel = false;
    list->OnScroll(1);
    EXPECT_EQ(Shown(), Lines(21, 30));
}

TEST_F(TextList, WithoutAHeightEveryLineShows)
{
    UITextList* list = NewList(UITextList::Style::Text);
    // Zero means no limit, not no room, so all thirty lines go to the label.
    list->maxHeight = 0;
    AddLines(list, 30);
    EXPECT_EQ(Shown(), Lines(1, 30));
    list->Clear();
    EXPECT_EQ(Shown(), "");
}

TEST_F(TextList, AWideParagraphWrapsIntoLines)
{
    UITextList* list = NewList(UITextList::Style::Text);
    // Ten glyphs of 10 units fit a line at the character size's scale.
    list->maxWidth = 10 * 10 * kCharSize / 20;
    // The width comes to 10 × 10 × 20 / 20 = 100. The sixteen letters alone are more than the ten
    // glyphs that fit, so at least one break is needed whatever the spaces measure.
    list->Add(brask::String::New("aaaa bbbb cccc dddd"));
    EXPECT_GT(list->mTotalLines, 1);
    EXPECT_NE(Shown().find('\n'), std::string::npos);
    // Finding a line break is not enough, since it could stand after the whole paragraph. The
    // unbroken text must be gone too.
    EXPECT_EQ(Shown().find("aaaa bbbb cccc dddd"), std::string::npos);
}

TEST_F(TextList, AParagraphAddedBeforeTheFontIsWrappedWhenTheLabelNextUpdates)
{
    UITextList* list = NewList(UITextList::Style::Text, false);
    list->Add(brask::String::New("early"));
    EXPECT_EQ(list->mTotalLines, 0) << "no lines without a font";
    // Null lines mark a paragraph that is kept but not wrapped yet, which is how a later pass can
    // tell that it still has work to do on it.
    EXPECT_TRUE(list->mParagraphs->get_Item(0)->lines == nullptr);
    label->set_font(MakeBoxFont(u"abcdefghijklmnopqrstuvwxyz0123456789"));
    // Adding the second paragraph wraps the waiting one as well, so the total goes from 0 to 2 and
    // both show in the order they were added.
    list->Add(brask::String::New("later"));
    EXPECT_EQ(list->mTotalLines, 2);
    EXPECT_EQ(Shown(), "early\nlater");
}

// ---- The tooltip

class Tooltip : public TouchWorld
{
protected:
    // A tooltip 200 × 50 (its window scale) with a label, started.
    zunda::UITooltip* NewTooltip()
    {
        GameObject* go = NewObject("tooltip");
        go->get_transform()->set_localScale(Vector3(200, 50, 1));
        zunda::UITooltip* tip = go->AddComponent<zunda::UITooltip>();
        tip->text = NewObject("text", go)->AddComponent<zunda::UILabel>();
        tip->text->set_font(MakeBoxFont(u"abcdefghijklmnopqrstuvwxyz"));
        // The label and its font are in place before the frame ends, so the tooltip has them when
        // it starts.
        EndOfFrame();
        return tip;
    }
    // Moves the clock on by the given time, which becomes the frame's delta. It does not call
    // Update; the tests do that themselves.
    static void FrameOf(double seconds)
    {
        s_Now += seconds;
        GetTimeManager().SetTime(s_Now);
    }
    // Shared by the fixture's tests and never set back, so the time given to the time manager only
    // rises from one test to the next.
    static inline double s_Now = 100.0;
};

TEST_F(Tooltip, WithoutATooltipShowTextDoesNothing)
{
    // Cleared by hand, as an earlier test may have left a tooltip here. Getting past ShowText is
    // the whole check.
    zunda::UITooltip::mInstance = nullptr;
    zunda::UITooltip::ShowText(brask::String::New("nobody"));
    SUCCEED();
}

TEST_F(Tooltip, TheWindowStaysOnTheScreenAndFadesInOneFrameAtSpeedTen)
{
    zunda::UITooltip* tip = NewTooltip();
    ASSERT_EQ(zunda::UITooltip::mInstance.Get(), tip);
    MouseAt(1000, 400);
    zunda::UITooltip::ShowText(brask::String::New("hint"));
    EXPECT_EQ(tip->text->get_text()->ToUTF8(), "hint");
    // Its right side stays on the 1024-pixel screen; centred coordinates.
    EXPECT_EQ(tip->mPos.x, 1024 - 200 - 512.0f);
    // The screen's centre is at height 384. The pointer's 400 leaves room for the 50-high window
    // below it, so y is only centred, to 16. In x, 1000 + 200 would pass 1024, so the left side
    // moves to 824, or 312 centred.
    EXPECT_EQ(tip->mPos.y, 400 - 384.0f);
    FrameOf(1.0);
    // Only this second step counts when Update runs: the first absorbs whatever gap there was
    // between the manager's clock and s_Now.
    FrameOf(0.1);
    tip->Update();
    EXPECT_EQ(tip->mCurrent, 1.0f) << "t = 0.1 × 10 = 1";
    EXPECT_EQ(tip->get_transform()->get_localPosition().x, tip->mPos.x);
    EXPECT_EQ(tip->get_transform()->get_localScale(), Vector3(1, 1, 1));
    EXPECT_EQ(tip->text->get_alpha(), 1.0f);
    // An empty text hides it and keeps the text.
    zunda::UITooltip::ShowText(brask::String::New(""));
    EXPECT_EQ(tip->mTarget, 0.0f);
    // The old words have to stay while the window fades out, or it would go blank before it is
    // gone.
    EXPECT_EQ(tip->text->get_text()->ToUTF8(), "hint");
}

TEST_F(Tooltip, ABottomPointerKeepsTheWindowAboveTheEdge)
{
    zunda::UITooltip* tip = NewTooltip();
    MouseAt(10, 20);
    tip->scalingTransitions = false;
    zunda::UITooltip::ShowText(brask::String::New("low"));
    EXPECT_EQ(tip->mPos.x, 10 - 512.0f);
    // The window hangs down from the pointer, so at height 20 its 50 units would pass the bottom
    // edge. Its top is lifted to 50, which is -334 centred; x needs no correction and is -502.
    EXPECT_EQ(tip->mPos.y, 50 - 384.0f);
    // Taken after ShowText, so that only a change made by Update would count.
    const Vector3 before = tip->get_transform()->get_localPosition();
    FrameOf(1.0);
    // Half a full step, 0.05 × 10 = 0.5, which leaves the fade between its ends.
    FrameOf(0.05);
    tip->Update();
    EXPECT_EQ(tip->get_transform()->get_localPosition(), before) << "without transitions only the alpha changes";
    EXPECT_GT(tip->mCurrent, 0.0f);
    EXPECT_LT(tip->mCurrent, 1.0f);
    // The alpha is the square of the progress, so a fade at 0.5 shows at 0.25. At 0 and 1 the two
    // agree, which is why this is checked midway.
    EXPECT_FLOAT_EQ(tip->text->get_alpha(), tip->mCurrent * tip->mCurrent);
}
} // namespace
} // namespace zundatest
