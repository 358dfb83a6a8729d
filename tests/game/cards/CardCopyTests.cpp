// The card copy entry on the builders' prefab made of live objects: its selection number written
// back into the shown card's list data, the plus-bonus badge, the repeating disassemble
// animations, the dimmed look of a card not held, and its never-used state.
#include <gtest/gtest.h>

#include <string>

#include "game/cards/CardListUIContentCopy.h"
#include "game/ui-widgets/controls/TweenAlphaGroup.h"
#include "game/ui-widgets/controls/UISpriteAnimationInstant.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/Support/MessageBoxWorld.h" // RuntimeBoxMaker
#include "tests/game/cards/CardListWorld.h"
#include "tools/content/CardCopyTree.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

// A named namespace: the program builds its sources as one unit beside the formation tests.
namespace cardcopytest
{
using KestoEngine::GameObject;

using cardlisttest::Shown;

// Fixture that gives each test its own character row, held card and copy entry under a separate
// root object. The entry starts without a card: a test hands it one through Copy or set_CardInfo
// before it checks anything, and reads results both from the entry's objects and from the card's
// list data.
class CardCopy : public cardlisttest::CardListWorld
{
protected:
    void SetUp() override
    {
        CardListWorld::SetUp();
        Row(401, game::eChElement::fire);
        // Handle 41, character 401, level 20; the character is the row added just before.
        card = Held(41, 401, 20);
        root = NewObject("Root");
        entry = content::cardtree::CardCopyEntryOn(maker, maker.Object("Copy", root.Get(), true), 0.0f, 0.0f);
    }
    void TearDown() override
    {
        // Destroying the root takes the entry built under it along, before the base class tears
        // down its world. The check skips a root that is already gone.
        if (brask::IsAlive(root.Get()))
            KestoEngine::Object::DestroyImmediate(root.Get(), false);
        CardListWorld::TearDown();
    }
    std::string BadgeText()
    {
        // A missing label or a null text reads as an empty string, so a broken badge fails the
        // comparison instead of crashing the test.
        auto* label = entry->m_PlusBonusRateEff->get_gameObject()->GetComponentInChildren<zunda::UILabel>();
        return label != nullptr && label->get_text() != nullptr ? label->get_text()->ToUTF8() : "";
    }

    testsupport::RuntimeBoxMaker maker;
    brask::Ref<GameObject> root;
    game::CardListUIContentCopy* entry = nullptr;
    game::InvenCard* card = nullptr;
};

TEST_F(CardCopy, TheSelectionNumberIsWrittenBackAndZeroHidesTheMark)
{
    entry->Copy(card, false);
    struct Case
    {
        int32_t number;
        bool shown;
    };
    // The repeated 3 checks that setting the same number again leaves the mark shown; the 0 then
    // has a visible mark to hide.
    for (const Case& c : {Case{3, true}, Case{3, true}, Case{0, false}})
    {
        SCOPED_TRACE(c.number);
        entry->set_SelectNum(c.number);
        EXPECT_EQ(Shown(entry->m_SelectNumObj.Get()), c.shown);
        EXPECT_EQ(card->get_CardListRenderData()->get_SelectNum(), c.number);
        EXPECT_FALSE(entry->get_IsUsed()) << "a copy is never used";
        EXPECT_EQ(entry->m_ImgSpr->get_alpha(), 1.0f) << "a selection leaves the picture";
    }
    // A copy shows the number the list gave the card.
    card->get_CardListRenderData()->set_SelectNum(2);
    // The loop left the number at 0, so the 2 read from the entry can only come from the card's
    // list data.
    entry->Copy(card, true);
    EXPECT_EQ(entry->get_SelectNum(), 2);
    entry->set_IsUsed(true);
    EXPECT_FALSE(entry->get_IsUsed());
    // Clearing with the origin releases the card's own list entry.
    card->get_CardListRenderData()->set_IsUsed(true);
    entry->Clear(true);
    EXPECT_FALSE(card->get_CardListRenderData()->get_IsUsed());
    EXPECT_EQ(entry->get_CardInfo(), nullptr);
}

TEST_F(CardCopy, ThePlusBonusBadgeShowsAtMostAHundredPercent)
{
    entry->Copy(card, false);
    struct Case
    {
        int32_t rate;
        bool shown;
        std::string text;
    };
    // 250 is cut to 100%, 40 passes unchanged, and zero or less hides the badge. The shown cases
    // run first, so the 0 case has to switch off a badge that is on.
    for (const Case& c : {Case{250, true, "100%"}, Case{40, true, "40%"}, Case{0, false, ""}, Case{-5, false, ""}})
    {
        SCOPED_TRACE(c.rate);
        entry->set_PlusBonusRate(c.rate);
        EXPECT_EQ(Shown(entry->m_PlusBonusRateEff->get_gameObject()), c.shown);
        EXPECT_EQ(entry->m_PlusBonusRateEff->get_enabled(), c.shown);
        // The text of a hidden badge is not compared.
        if (c.shown)
        {
            EXPECT_EQ(BadgeText(), c.text);
        }
    }
    entry->set_IsFictional(true);
    EXPECT_FLOAT_EQ(entry->m_ImgSpr->get_alpha(), 0.3f);
    entry->set_IsFictional(false);
    EXPECT_FLOAT_EQ(entry->m_ImgSpr->get_alpha(), 1.0f);
}

TEST_F(CardCopy, DisassembleTwiceKeepsOneFinishActionAndOffStopsBothAnimations)
{
    entry->Copy(card, false);
    entry->set_IsDisassembleOn(true);
    // Both actions are kept to compare by identity after the second switch-on.
    System::Action* trade = entry->m_TradeAni->get_OnFinished();
    System::Action* caption = entry->m_DisassembleAniTxt->get_OnFinished();
    ASSERT_NE(trade, nullptr);
    ASSERT_NE(caption, nullptr);
    entry->set_IsDisassembleOn(true);
    EXPECT_EQ(entry->m_TradeAni->get_OnFinished(), trade);
    // A finish handler added again by the second call would make this 2.
    EXPECT_EQ(trade->InvocationCount(), 1);
    EXPECT_EQ(entry->m_DisassembleAniTxt->get_OnFinished(), caption);
    EXPECT_TRUE(Shown(entry->m_TradeAni->get_gameObject()));
    EXPECT_TRUE(entry->m_TradeAni->get_isPlaying()) << "the animation plays from its first frame";

    // Off must both hide each object and disable its animation component.
    entry->set_IsDisassembleOn(false);
    for (game::UISpriteAnimationInstant* ani : {entry->m_TradeAni.Get(), entry->m_DisassembleAniTxt.Get()})
    {
        EXPECT_FALSE(Shown(ani->get_gameObject()));
        EXPECT_FALSE(ani->get_enabled());
    }
    // A new card clears the marks.
    entry->set_IsLimitBreakOn(true);
    entry->set_IsDisassembleOn(true);
    // This is the same card that Copy was given, so the marks are cleared even when the card does
    // not change.
    entry->set_CardInfo(card);
    EXPECT_FALSE(entry->get_IsLimitBreakOn());
    EXPECT_FALSE(entry->get_IsDisassembleOn());
    EXPECT_FALSE(Shown(entry->m_ExpSprObj.Get())) << "the empty text hides the experience mark";
}
} // namespace cardcopytest
