// The skill presentation on the "Battle" tree made in a running world, on the virtual clock: the
// cut-in bar's moves and total time, the floating entries' timing, depth and removal, the skill
// bar's chance and the skill popup's slot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/battle-ui/CBattleSkill.h"
#include "game/battle-ui/CBattleSkillBar.h"
#include "game/battle-ui/CardSkillEffectHP.h"
#include "game/battle-ui/SkillBarInfoPopup.h"
#include "game/battle-ui/SkillPanelManager.h"
#include "game/cards/SkillSlotBehaviour.h"
#include "tests/game/match/TurnWorld.h"
#include "zunda/TweenPosition.h"
#include "zunda/UILabel.h"

namespace matchscene_test
{
namespace
{
using KGameObject = KestoEngine::GameObject;

// Every test starts from the turn world's set-up, so `user` and its views are in place before a
// cut-in, entry, bar or popup is driven through its public calls and time is moved on with Frame
// and Run.
class SkillPresentation : public TurnWorld
{
protected:
    void SetUp() override { TurnWorld::SetUp(); }
    // The tween is switched off as soon as it is added, so it stays still until the code under
    // test enables it. That lets a test tell which move is running from get_enabled alone.
    static zunda::TweenPosition* Move(KGameObject* go, float delay, float duration, Vector3 from, Vector3 to)
    {
        auto* tween = go->AddComponent<zunda::TweenPosition>();
        tween->set_enabled(false);
        tween->delay = delay;
        tween->duration = duration;
        tween->from = from;
        tween->to = to;
        return tween;
    }
};

TEST_F(SkillPresentation, TheCutInTakesItsThreeMovesPlusThePauseAndHidesItselfAfterTheLast)
{
    KGameObject* go = KGameObject::New(brask::String::New("BattleSkill"));
    // Inactive before any component is added, so nothing on it starts early and the later
    // get_activeSelf check proves that SetBattleSkillEffect itself showed the object.
    go->SetActive(false);
    KGameObject* bubbles = KGameObject::New(brask::String::New("Bubbles"));
    bubbles->get_transform()->set_parent(go->get_transform());
    KGameObject::New(brask::String::New("Bubble"))->get_transform()->set_parent(bubbles->get_transform());
    auto* cut = go->AddComponent<CBattleSkill>();
    // The three moves share one object and each begins where the one before ends: -1000 to -50, on
    // to 50, then out to 1000. The character's move sits on the bubbles object instead and lasts
    // as long as the middle one.
    cut->TwPos0 = Move(go, 0.0f, 0.2f, Vector3(-1000, 0, 0), Vector3(-50, 0, 0));
    cut->TwPos1 = Move(go, 0.0f, 0.5f, Vector3(-50, 0, 0), Vector3(50, 0, 0));
    cut->TwPos2 = Move(go, 0.0f, 0.2f, Vector3(50, 0, 0), Vector3(1000, 0, 0));
    cut->TwPosCharacterMove = Move(bubbles, 0.0f, 0.5f, Vector3(0, 0, 0), Vector3(0, 20, 0));
    cut->m_BubbleParent = bubbles->get_transform();
    cut->SkillCard = View(user, 1)->m_CardInfo.Get();
    cut->SetBattleSkillEffect();
    // The moves add up to 0.2 + 0.5 + 0.2 = 0.9, so the pause accounts for the other 0.3. The
    // character's 0.5 runs alongside and is not counted.
    EXPECT_FLOAT_EQ(cut->CardMoveTotalTime, 1.2f);
    EXPECT_TRUE(go->get_activeSelf());
    EXPECT_TRUE(cut->TwPos0->get_enabled());
    EXPECT_FALSE(cut->TwPos1->get_enabled());
    // At 0.3 the first move (0.2) is over and the middle one, which needs 0.5 more, is still under
    // way.
    Run(0.3);
    EXPECT_FALSE(cut->TwPos0->get_enabled());
    EXPECT_TRUE(cut->TwPos1->get_enabled()) << "the middle move after the first";
    EXPECT_TRUE(cut->TwPosCharacterMove->get_enabled()) << "the character moves beside it";
    // Now at about 1.0, past the 0.9 of the moves but short of the 1.2 total: hiding follows the
    // end of the last move, not CardMoveTotalTime.
    Run(0.7);
    EXPECT_FALSE(go->get_activeSelf()) << "hidden after the last move";
    EXPECT_EQ(go->get_transform()->get_localPosition(), Vector3(-1000, 0, 0)) << "back at the start";
    // One more frame before counting the children, so that a removal put off to the end of a frame
    // is seen too.
    Frame();
    EXPECT_EQ(bubbles->get_transform()->get_childCount(), 0) << "the speech bubbles are gone";
}

TEST_F(SkillPresentation, HPEntriesAppearHalfASecondApartEachAtItsOwnDepthAndLeaveAfterTheirFade)
{
    BattleCard* view = View(user, 1);
    const float values[] = {100.0f, -20.0f, 0.25f};
    const eSKEFFECT kinds[] = {eSKEFFECT::SK_Eff_IncHP, eSKEFFECT::SK_Eff_DecHP, eSKEFFECT::SK_Eff_IncHP};
    // All three are made before a frame passes, so the spacing seen below comes from the entries'
    // own timing and not from when they were created.
    for (int i = 0; i < 3; ++i)
        view->CreateSkillEffectHP(kinds[i], values[i], view->m_ParentSkillEffectHP.Get());
    ASSERT_EQ(view->CardSkillEffectHPList->get_Count(), 3);
    // The view's list drops entries as they fade, so the test keeps its own references in creation
    // order to ask about each one later.
    std::vector<brask::Ref<CardSkillEffectHP>> entries;
    for (int i = 0; i < 3; ++i)
        entries.push_back(view->CardSkillEffectHPList->get_Item(i));
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        ASSERT_NE(entries[i]->m_TwPos, nullptr);
        // Depth follows the place in the list: z is -3, -4 and -5. It is the same at both ends of
        // the move, so an entry rises by c_fRise in y without changing depth.
        EXPECT_FLOAT_EQ(entries[i]->m_TwPos->from.z, -(i + 3.0f));
        EXPECT_FLOAT_EQ(entries[i]->m_TwPos->to.z, -(i + 3.0f));
        EXPECT_FLOAT_EQ(entries[i]->m_TwPos->to.y - entries[i]->m_TwPos->from.y, CardSkillEffectHP::c_fRise);
        // Only the middle entry is a decrease, so it shows the m_ParentDec side while the other
        // two show m_ParentInc; the opposite side must be hidden.
        const bool buff = i != 1;
        EXPECT_EQ(entries[i]->m_ParentInc->get_gameObject()->get_activeSelf(), buff);
        EXPECT_EQ(entries[i]->m_ParentDec->get_gameObject()->get_activeSelf(), !buff);
    }
    const auto shown = [&] {
        std::vector<bool> out;
        // Being alive is tested first, because a faded entry is destroyed and its m_Parent must
        // not be read after that.
        for (const auto& e : entries)
            out.push_back(brask::IsAlive(e.Get()) && e->m_Parent->get_gameObject()->get_activeSelf());
        return out;
    };
    Frame();
    Frame();
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    // Each half second brings in the next entry. The first is still up after this step and gone
    // after the next, so an entry's display overlaps the following one.
    Run(0.5);
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, false}));
    Run(0.5);
    // The first has risen and faded by now.
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, true}));
    EXPECT_FALSE(brask::IsAlive(entries[0].Get())) << "destroyed after its fade";
    // The third entry came in about 1.0 after the start, so this leaves it time to fade as well.
    Run(1.5);
    EXPECT_EQ(view->CardSkillEffectHPList->get_Count(), 0) << "each entry leaves the list after its fade";
}

TEST_F(SkillPresentation, AnEntrysValueIsRoundedToThreeDecimalsWithAMidpointToTheEvenOne)
{
    const struct
    {
        // 0.0625 and 0.1875 are exact in binary, so 62.5 and 187.5 thousandths are true midpoints.
        // They go to 62 and 188; rounding halves up would give 0.063 for the first, and rounding
        // them down 0.187 for the second.
        float in, out;
    } cases[] = {{0.0625f, 0.062f}, {0.1875f, 0.188f}, {12.34567f, 12.346f}, {150.0f, 150.0f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(CardSkillEffectHP::ShownValue(c.in), c.out) << c.in;
}

TEST_F(SkillPresentation, TheSkillBarShowsTheTruncatedChanceAndEmptiesWithoutACard)
{
    const struct
    {
        // Rounding would turn 35.5 into 36% and 99.9 into 100%; the fraction is cut off instead,
        // so 100% appears only for a full chance.
        float chance;
        const char* text;
    } cases[] = {{0.355f, "35%"}, {0.999f, "99%"}, {1.0f, "100%"}, {0.0f, "0%"}};
    for (const auto& c : cases)
        EXPECT_EQ(CBattleSkillBar::PercentText(c.chance), c.text) << c.chance;

    CBattleSkillBar* bar = SkillPanelManager::get_Instance()
                               ->get_transform()
                               ->Find(brask::String::New("SkillBar"))
                               ->GetComponent<CBattleSkillBar>();
    ASSERT_NE(bar, nullptr);
    BattleCard* view = View(user, 1);
    // The skill goes on the card before the bar is set, since the bar takes its name and chance
    // from the view's card.
    Skill* skill = GiveActiveSkill(view->m_CardInfo.Get(), 1);
    skill->set_Sk_na_id(brask::String::New("skill_name_bar"));
    bar->SetBattleSkillBar(view);
    EXPECT_EQ(bar->BattleCardInfo.Get(), view);
    EXPECT_EQ(bar->LabelSkillName->get_text()->ToUTF8(), TableHolders::GetText(skill->get_Sk_na_id_Symbol())->ToUTF8());
    const std::string percent = bar->LabelPercent->get_text()->ToUTF8();
    ASSERT_FALSE(percent.empty());
    // Only the form of the text is checked here, as the chance depends on the card; the exact
    // figures are covered by the PercentText cases above.
    EXPECT_EQ(percent.back(), '%');
    bar->SetBattleSkillBar(nullptr);
    EXPECT_EQ(bar->LabelSkillName->get_text()->ToUTF8(), "");
    EXPECT_EQ(bar->LabelPercent->get_text()->ToUTF8(), "");
}

TEST_F(SkillPresentation, TheSkillPopupFillsTheSlotFromABarAtCardLevelOneOrFromTheGivenNumbers)
{
    SkillBarInfoPopup* popup = SkillPanelManager::get_Instance()
                                   ->get_transform()
                                   ->Find(brask::String::New("SkillBarInfoPopup"))
                                   ->GetComponent<SkillBarInfoPopup>();
    CBattleSkillBar* bar = SkillPanelManager::get_Instance()
                               ->get_transform()
                               ->Find(brask::String::New("SkillBar"))
                               ->GetComponent<CBattleSkillBar>();
    ASSERT_NE(popup, nullptr);
    BattleCard* view = View(user, 1);
    Skill* skill = GiveActiveSkill(view->m_CardInfo.Get(), 2);
    const int32_t id = skill->get_Sk_ID();
    const int32_t skillLv = RawOf(view->m_CardInfo->data)->get_MainSkLv();
    // Reads the popup's slot afresh on each call, so every check sees the latest fill.
    const auto slotShows = [&](int32_t cardLv, int32_t lv) {
        SkillSlotBehaviour* slot = popup->SkillSlot.Get();
        return slot->SkillID == id && slot->CardLv == cardLv && slot->SkillLv == lv;
    };
    bar->SetBattleSkillBar(view);
    popup->SetSkillInfoPopup(bar);
    EXPECT_TRUE(slotShows(1, skillLv));
    // Levels 7 and 3 differ from those the bar gave, so the checks after the empty bar can tell an
    // untouched slot from a refilled one.
    popup->SetSkillInfoPopup(id, 7, 3);
    EXPECT_TRUE(slotShows(7, 3));
    // A bar without a card leaves the popup as it was.
    bar->SetBattleSkillBar(nullptr);
    popup->SetSkillInfoPopup(bar);
    EXPECT_TRUE(slotShows(7, 3));
    // The description is built from the same card and skill levels as the slot, and it too
    // survives the call with the empty bar.
    EXPECT_EQ(popup->LabelDesc->get_text()->ToUTF8(), skill->GetDescStr(7, 3)->ToUTF8());
}
} // namespace
} // namespace matchscene_test
