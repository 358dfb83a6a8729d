// The sell tabs' gained gold and GP display (its layout, its timing of skip and self-close, and
// Stop) and the limit-break breakdown notice with its centred row of cards.
#include <gtest/gtest.h>

#include <string>

#include "game/cards/CardDisassemblePopupBehaviour.h"
#include "game/cards/CardListUIContentCopy.h"
#include "game/cards/GetGoldGpDisplayBehaviour.h"
#include "game/ui-widgets/controls/TweenAlphaGroup.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/game/cards/CardListWorld.h"
#include "tests/game/ui-widgets/effects/EffectsTestWorld.h" // ActionRecorder
#include "zunda/TweenAlpha.h"
#include "zunda/UIGrid.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

// A named namespace: the program builds its sources as one unit beside the formation tests.
namespace gainedvaluetest
{
using KestoEngine::GameObject;

// A dead label, an unset one and a null text all read as "", so an empty result does not prove
// that the label exists.
std::string Text(zunda::UILabel* label)
{
    brask::String* text = brask::IsAlive(label) ? label->get_text() : nullptr;
    return text != nullptr ? text->ToUTF8() : "";
}

// Reads the object's own flag only: a child left active under a hidden parent still counts as
// shown. A destroyed object counts as hidden.
bool Shown(GameObject* obj)
{
    return brask::IsAlive(obj) && obj->get_activeSelf();
}

float LocalX(GameObject* obj)
{
    return brask::Ref<KestoEngine::Transform>(obj->get_transform())->get_localPosition().x;
}

// The whole position is read and written back, so y and z keep their values.
void SetLocalX(GameObject* obj, float x)
{
    brask::Ref<KestoEngine::Transform> t = obj->get_transform();
    KestoEngine::Vector3 at = t->get_localPosition();
    at.x = x;
    t->set_localPosition(at);
}

// The tween is added switched off, so it moves only once the code under test starts it.
template <class T> T* Tween(GameObject* obj, float duration)
{
    T* tween = obj->AddComponent<T>();
    tween->duration = duration;
    tween->set_enabled(false);
    return tween;
}

// At this step a 0.2 s tween takes about four frames, and a wait of 0.5 s is ten.
constexpr double kFrame = 0.05;

// Drives one display through Open, taps, its own timer and Stop. The close action is an Act named
// "A", so the tests learn about closing from the shared call record and not from the display.
class GainedGoldGp : public cardlisttest::CardListWorld
{
protected:
    // The display as the sell tabs carry it: background, the two amounts under a parent (gold
    // at x = 80 with its fade group, GP with a fade on a child) and the closing fade on itself.
    void SetUp() override
    {
        CardListWorld::SetUp();
        // The record is shared between tests; entries left by an earlier one would be counted by
        // Closes().
        effectstest::Calls().clear();
        root = NewObject("GetGoldGpDisplay");
        // Hidden from the start, so a visible root later is the work of Open.
        root->SetActive(false);
        display = root->AddComponent<game::GetGoldGpDisplayBehaviour>();
        Tween<zunda::TweenAlpha>(root.Get(), 0.2f);
        GameObject* bg = NewObject("Bg", root.Get());
        bg->AddComponent<zunda::UISprite>();
        display->m_BgTw = Tween<zunda::TweenAlpha>(bg, 0.2f);
        display->m_InfoParentObj = NewObject("Info", root.Get());
        display->m_GoldObj = NewObject("Gold", display->m_InfoParentObj.Get());
        // The expected shift of the parent rests on this offset: gold at 80 under a parent at -80
        // ends at 0, the middle.
        SetLocalX(display->m_GoldObj.Get(), 80.0f);
        display->m_GoldLabel = display->m_GoldObj->AddComponent<zunda::UILabel>();
        Tween<game::TweenAlphaGroup>(display->m_GoldObj.Get(), 0.2f);
        display->m_GpObj = NewObject("Gp", display->m_InfoParentObj.Get());
        display->m_GpLabel = display->m_GpObj->AddComponent<zunda::UILabel>();
        Tween<zunda::TweenAlpha>(NewObject("GpFade", display->m_GpObj.Get()), 0.2f);
    }

    void TearDown() override
    {
        // A test may have destroyed the root already. Otherwise it goes at once, before the base
        // class takes its world down.
        if (brask::IsAlive(root.Get()))
            KestoEngine::Object::DestroyImmediate(root.Get(), false);
        CardListWorld::TearDown();
    }

    void Frames(double seconds)
    {
        // The small margin absorbs rounding: ten additions of 0.05 can end just below 0.5, which
        // would otherwise add an eleventh frame.
        for (double t = 0.0; t < seconds - 1e-6; t += kFrame)
            TweenFrame(kFrame);
    }

    // Opens and runs the background and the gold's fade-in to their ends.
    void OpenAndFadeIn(int gold, int gp)
    {
        display->Open(gold, gp, Act("A"));
        // Half a second covers the two 0.2 s fades one after the other and leaves about 0.1 s. The
        // timings in the tests count on that remainder.
        Frames(0.5);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(Shown(display->m_GoldObj.Get())) << "faded in";
    }

    static int Closes()
    {
        int n = 0;
        for (const std::string& call : effectstest::Calls())
            n += call == "A" ? 1 : 0;
        return n;
    }

    brask::Ref<GameObject> root;
    game::GetGoldGpDisplayBehaviour* display = nullptr;
};

// The cases share one display, so each also checks that nothing of the previous amounts stays
// behind.
TEST_F(GainedGoldGp, LaysOutTheAmountsItHasAndCentresGoldAlone)
{
    struct Case
    {
        int gold, gp;
        bool goldText, gpText, gpShown;
        float infoX;
    } cases[] = {
        {500, 0, true, false, false, -80.0f}, // gold alone, moved to the middle
        {0, 30, false, true, true, 0.0f},     // an empty gold label beside the GP
        {500, 30, true, true, true, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.gold) + "/" + std::to_string(c.gp));
        display->Open(c.gold, c.gp, nullptr);
        EXPECT_TRUE(Shown(root.Get()));
        EXPECT_FALSE(Shown(display->m_GoldObj.Get())) << "hidden until the background ends";
        // rfind with position 0 can match only at the start, so this asks whether the text begins
        // with a plus sign. An empty text gives false, as the case without gold expects.
        EXPECT_EQ(Text(display->m_GoldLabel.Get()).rfind('+', 0) == 0, c.goldText);
        EXPECT_EQ(Text(display->m_GoldLabel.Get()).empty(), !c.goldText);
        EXPECT_EQ(Text(display->m_GpLabel.Get()).empty(), !c.gpText);
        EXPECT_FLOAT_EQ(LocalX(display->m_InfoParentObj.Get()), c.infoX);
        Frames(0.5);
        EXPECT_TRUE(Shown(display->m_GoldObj.Get()));
        EXPECT_EQ(Shown(display->m_GpObj.Get()), c.gpShown);
        // Hides the amounts again; the next case's check that gold is still hidden after Open
        // depends on it.
        display->Stop();
    }
}

TEST_F(GainedGoldGp, TapsCountOnlyHalfASecondAfterTheFadeInAndItClosesItselfAtTwo)
{
    OpenAndFadeIn(100, 10);
    // About 0.1 s after the fade-in, well inside the half second in which taps are ignored.
    display->OnClick();
    EXPECT_FALSE(display->get_IsCanSkip());
    EXPECT_EQ(Closes(), 0) << "a tap right after the fade-in does nothing";
    Frames(0.5);
    EXPECT_TRUE(display->get_IsCanSkip());
    // By now about 0.6 s have passed since the fade-in. The second tap comes while the closing
    // tween runs and must not repeat the action.
    display->OnClick();
    display->OnClick();
    EXPECT_EQ(Closes(), 1) << "the close action runs once";
    // Long enough to pass the two-second mark at which the display would have closed by itself.
    Frames(2.5);
    EXPECT_FALSE(Shown(root.Get())) << "the closing tween hides it";
    EXPECT_EQ(Closes(), 1) << "no second close from the cancelled timer";

    effectstest::Calls().clear();
    OpenAndFadeIn(100, 10);
    // With the 0.1 s left over from opening this makes about 1.9 s, just short of two; the next
    // half second crosses the limit.
    Frames(1.8);
    EXPECT_EQ(Closes(), 0);
    Frames(0.5);
    EXPECT_EQ(Closes(), 1) << "closed by itself";
    Frames(0.5);
    EXPECT_FALSE(Shown(root.Get()));
}

TEST_F(GainedGoldGp, StopHidesEverythingAtOnceAndNeverRunsTheCloseAction)
{
    OpenAndFadeIn(100, 10);
    display->Stop();
    EXPECT_FALSE(Shown(root.Get()));
    // These are the objects' own flags, so Stop has to hide each amount itself and not just the
    // root above them.
    EXPECT_FALSE(Shown(display->m_GoldObj.Get()));
    EXPECT_FALSE(Shown(display->m_GpObj.Get()));
    EXPECT_FALSE(display->m_BgTw->get_enabled());
    // The root is shown again so that a leftover tween or timer could become visible; three
    // seconds outlast the self-close.
    root->SetActive(true);
    Frames(3.0);
    EXPECT_EQ(Closes(), 0);
    EXPECT_FALSE(Shown(display->m_GoldObj.Get())) << "nothing pending";
    display->Close();
    EXPECT_EQ(Closes(), 0) << "Stop dropped the close action";
}

// Opens the notice on a hand-built grid. The entries keep their list order: index 0 is for the
// base card, the later ones for the cards given back.
class Disassemble : public cardlisttest::CardListWorld
{
protected:
    // The notice with a grid of three entries, cell width 120, at x = 40.
    void SetUp() override
    {
        CardListWorld::SetUp();
        root = NewObject("CardDisassemblePopup");
        root->SetActive(false);
        popup = root->AddComponent<game::CardDisassemblePopupBehaviour>();
        popup->m_TitleLabel = NewObject("Title", root.Get())->AddComponent<zunda::UILabel>();
        grid = NewObject("Grid", root.Get());
        grid->AddComponent<zunda::UIGrid>()->cellWidth = 120.0f;
        // Neither expected result is 40, so the check of the grid's x fails unless Open really
        // places it.
        SetLocalX(grid.Get(), 40.0f);
        popup->m_CardContentList = brask::NewObject<game::CardDisassemblePopupBehaviour::ContentList>();
        for (int i = 0; i < 3; ++i)
        {
            GameObject* obj = NewObject(("Card" + std::to_string(i)).c_str(), grid.Get());
            auto* entry = obj->AddComponent<game::CardListUIContentCopy>();
            entry->m_ImgSpr = NewObject("Img", obj)->AddComponent<zunda::UISprite>();
            entry->m_TextLabel = NewObject("Text", obj)->AddComponent<zunda::UILabel>();
            popup->m_CardContentList->Add(entry);
        }
        // The test's held card is made with this id.
        Row(201, game::eChElement::fire);
    }

    void TearDown() override
    {
        if (brask::IsAlive(root.Get()))
            KestoEngine::Object::DestroyImmediate(root.Get(), false);
        CardListWorld::TearDown();
    }

    game::CardListUIContentCopy* Entry(int i) { return popup->m_CardContentList->get_Item(i).Get(); }

    brask::Ref<GameObject> root;
    brask::Ref<GameObject> grid;
    game::CardDisassemblePopupBehaviour* popup = nullptr;
};

// Two breaks show three cards, whose row spans two cells of 120; half of 240 gives the shift of
// -120. With no break one card is left and the grid stands at 0.
TEST_F(Disassemble, ShowsTheBaseCardAndOneLevelOneCardPerBreakCentred)
{
    struct Case
    {
        int breaks;
        float gridX;
    } cases[] = {{2, -120.0f}, {0, 0.0f}};
    game::InvenCard* base = Held(7, 201, 30);
    // The larger count comes first, so the second Open has to hide two entries shown before and
    // move the grid back.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.breaks);
        popup->Open(base, c.breaks);
        EXPECT_TRUE(Shown(root.Get()));
        EXPECT_EQ(popup->get_TitleID()->ToUTF8(), "ui_guide_limit_break_down_title");
        EXPECT_EQ(popup->get_DescID()->ToUTF8(), "ui_guide_limit_break_down");
        EXPECT_EQ(popup->get_OnClickYesBtnFunc(), nullptr);
        EXPECT_EQ(Entry(0)->get_CardInfo(), base);
        for (int i = 1; i < 3; ++i)
        {
            EXPECT_EQ(Shown(Entry(i)->get_gameObject()), i <= c.breaks) << i;
            if (i > c.breaks)
                continue;
            game::InvenCard* given = Entry(i)->get_CardInfo();
            ASSERT_NE(given, nullptr);
            // The returned card must be an object of its own: it has the base's id, but level 1
            // and no limit breaks.
            EXPECT_NE(given, base);
            EXPECT_EQ(given->get_ID(), 201);
            EXPECT_EQ(given->get_Lv(), 1);
            EXPECT_EQ(given->get_LimitBreakCnt(), 0);
        }
        EXPECT_FLOAT_EQ(LocalX(grid.Get()), c.gridX);
    }
}
} // namespace gainedvaluetest
