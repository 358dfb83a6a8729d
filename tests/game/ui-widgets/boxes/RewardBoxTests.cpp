// The reward box in the toolkit's world, built as the scenes' builder builds it: the row centred
// on its grid, each slot showing its reward's kind child and renderer, the new cards' popups one
// after another before the caller's close action, and the specialised openings' lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/cards/CardInfoPopup.h"
#include "game/core/Util.h"               // eRewardType
#include "game/tables/MissionsRows.gen.h" // eMissionRewardType
#include "game/player/VornStone.h"
#include "game/stones/VornStoneBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxRewardBehaviour.h"
#include "game/ui-widgets/boxes/RewardData.h"
#include "game/ui-widgets/boxes/RewardListItem.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/Support/GameSounds.h"
#include "tests/game/ui-widgets/boxes/BoxWorld.h"
#include "zunda/UIGrid.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace rewardtest
{
// The character and item rows the rewards name (RewardBoxRows.cpp: the rows' headers and the game
// utilities each define the mission reward kinds).
void SetRewardRows();
// Drops the tables through TableHolders::Reset(). The rows are installed through static setters,
// so they would otherwise outlive the fixture object and reach the next test.
void ForgetRewardRows();
} // namespace rewardtest

namespace
{
using boxtest::Log;
using game::eRewardType;
using game::RewardData;
using game::RewardData_Card;
using Lines = std::vector<std::string>;
using RewardList = game::MsgBoxRewardBehaviour::RewardList;

// Fixture that borrows the reward box from the manager, gives the manager a card popup and
// installs the rows the rewards refer to. Its helpers read the state back from the object tree, so
// the tests compare what is shown rather than what was passed in.
class RewardBox : public boxtest::BoxWorld
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the lines below already read the manager.
        BoxWorld::SetUp();
        // The name has to match the one counted as gainSounds in the openings test.
        testsupport::RegisterSoundBundle("snd_match_get");
        box = manager->MsgBoxReward.Get();
        auto* popupObject = KestoEngine::GameObject::New(brask::String::New("CardInfoPopup"));
        // Hidden from the start, so DetailShows() is 0 until a card is really opened.
        popupObject->SetActive(false);
        popup = popupObject->AddComponent<game::CardInfoPopup>();
        // The manager and DetailShows() share this one popup, which is how a test sees the card
        // the box opened.
        manager->CardInfoPopup = popup;
        rewardtest::SetRewardRows();
    }
    void TearDown() override
    {
        rewardtest::ForgetRewardRows();
        BoxWorld::TearDown();
    }
    // Keeps the order of the arguments, which is the order of the slots: the first reward lands in
    // Slot(0).
    static RewardList* List(std::initializer_list<RewardData*> rewards)
    {
        RewardList* list = RewardList::New();
        for (RewardData* r : rewards)
            list->Add(r);
        return list;
    }
    // Returns the slot whether it is shown or not; the index must lie within m_RewardListItems.
    game::RewardListItem* Slot(int i) { return box->m_RewardListItems->get_Item(i).Get(); }
    // The names of the shown slots' shown kind children, in slot order.
    Lines ShownKinds()
    {
        Lines kinds;
        for (int i = 0; i < box->m_RewardListItems->get_Count(); ++i)
        {
            KestoEngine::Transform* slot = Slot(i)->get_transform();
            // A hidden slot is skipped whole: activeSelf tells only a child's own flag, so a kind
            // child left on inside a hidden slot would still be listed.
            if (!slot->get_gameObject()->get_activeSelf())
                continue;
            for (int c = 0; c < slot->get_childCount(); ++c)
                if (slot->GetChild(c)->get_gameObject()->get_activeSelf())
                    kinds.push_back(slot->GetChild(c)->get_gameObject()->get_name()->ToUTF8());
        }
        return kinds;
    }
    std::string RewardLabel(int slot, const char* kind)
    {
        // Looks the child up by name without asking whether it is shown, so the slot must have a
        // child of that kind with a RewardLabel under it.
        KestoEngine::Transform* child = Slot(slot)->get_transform()->Find(brask::String::New(kind));
        return testsupport::LabelText(
            child->Find(brask::String::New("RewardLabel"))->get_gameObject()->GetComponent<zunda::UILabel>());
    }
    float GridX() { return box->m_Grid->get_transform()->get_localPosition().x; }
    bool NoticeShown() { return box->m_NoticeBar->get_activeSelf(); }

    game::MsgBoxRewardBehaviour* box = nullptr;
    game::CardInfoPopup* popup = nullptr;
    // The character of the card the shown card detail shows, or 0 while it is hidden.
    int32_t DetailShows()
    {
        // A popup that is shown without a card also reads as 0, which is why the card is checked
        // before its ID is taken.
        return popup->get_gameObject()->get_activeSelf() && popup->get_CardInfo() != nullptr
                   ? popup->get_CardInfo()->get_ID()
                   : 0;
    }
};

TEST_F(RewardBox, TheRowIsCentredAndEachSlotShowsItsKindWithItsRenderer)
{
    struct Case
    {
        const char* name;
        std::vector<RewardData*> rewards;
        // The expected x is -100 * (n - 1) for n rewards: 1 gives 0, 3 gives -200 and none gives
        // 100. Eleven give -1000, not -900, so the centring counts the whole list although only
        // ten slots are shown.
        float gridX;
        Lines kinds;
    };
    std::vector<RewardData*> eleven;
    // One reward more than the ten slots; the first has the value 0 and still takes a slot.
    for (int i = 0; i < 11; ++i)
        eleven.push_back(RewardData::New(eRewardType::GP, i));
    const Case cases[] = {
        {"one", {RewardData::New(eRewardType::GOLD, 1500)}, 0.0f, {"GOLD"}},
        {"three",
         {RewardData::New(eRewardType::GOLD, 1500), RewardData::New(eRewardType::FP, 1500),
          RewardData::New(eRewardType::EXP, -7)},
         -200.0f,
         {"GOLD", "FP", "EXP"}},
        {"more than the slots", eleven, -1000.0f, Lines(10, "GP")},
        {"none", {}, 100.0f, {}},
    };
    // The box is reopened without being closed in between, so each opening must also clear what
    // the last one showed: the empty list comes right after ten filled slots and expects none.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RewardList* list = RewardList::New();
        for (RewardData* r : c.rewards)
            list->Add(r);
        box->Open(list, nullptr, true);
        EXPECT_TRUE(box->IsShown());
        EXPECT_FLOAT_EQ(GridX(), c.gridX);
        EXPECT_EQ(ShownKinds(), c.kinds);
    }
    box->Open(List({RewardData::New(eRewardType::GOLD, 1500), RewardData::New(eRewardType::FP, 1500),
                    RewardData::New(eRewardType::EXP, -7), RewardData::New(eRewardType::ITEM, 3004)}));
    // The prefix depends on the kind, not on the sign: gold and EXP get a star, even for -7, while
    // FP shows the bare number.
    EXPECT_EQ(RewardLabel(0, "GOLD"), "*1500");
    EXPECT_EQ(RewardLabel(1, "FP"), "1500");
    EXPECT_EQ(RewardLabel(2, "EXP"), "*-7");
    // The item's stone view shows a stone of the reward's item at level 1.
    game::VornStone* stone =
        Slot(3)->get_gameObject()->GetComponentsInChildren<game::VornStoneBehaviour>(true)->Data()[0]->get_StoneInfo();
    // Stops the test here, since the next checks dereference the stone.
    ASSERT_NE(stone, nullptr);
    EXPECT_EQ(stone->get_ID(), 3004);
    EXPECT_EQ(stone->get_Lv(), 1);
}

TEST_F(RewardBox, NewCardsShowTheirPopupsInSlotOrderBeforeTheCloseActionRunsOnce)
{
    struct Case
    {
        const char* name;
        bool byBackKey;
    };
    for (const Case& c : {Case{"confirm button", false}, Case{"back key", true}})
    {
        SCOPED_TRACE(c.name);
        Log().clear();
        // The second round needs the popup closed by the first, or the 11 seen later would prove
        // nothing.
        ASSERT_EQ(DetailShows(), 0);
        box->Open(List({RewardData_Card::New(11, 1, true), RewardData::New(eRewardType::GOLD, 5),
                        RewardData_Card::New(12, 1, false), RewardData_Card::New(13, 1, true)}),
                  Act("A"), true);
        // Cleared after the opening, so the count at the end covers only the closing.
        sounds->Clear();
        if (c.byBackKey)
            Back();
        else
            box->OnClickConfirmBtn();
        // The box is already hidden when the first popup appears; the remaining popups are driven
        // by closing the popup itself.
        EXPECT_FALSE(box->IsShown());
        EXPECT_EQ(DetailShows(), 11);
        popup->Close();
        EXPECT_EQ(DetailShows(), 13) << "the card that was not new is skipped";
        // With 13 still on screen the caller's action must wait; it runs only when the last popup
        // closes.
        EXPECT_TRUE(Log().empty());
        popup->Close();
        EXPECT_EQ(DetailShows(), 0);
        EXPECT_EQ(Log(), (Lines{"A"}));
        // The back key is expected to give the same single confirm sound as the button.
        EXPECT_EQ(sounds->Count("snd_button_confirm"), 1);
        // A later closing of the popup runs nothing of the box.
        popup->Open(nullptr, false, false, nullptr, false, false, false, false, false);
        popup->Close();
        EXPECT_EQ(Log(), (Lines{"A"}));
    }
}

TEST_F(RewardBox, TheOpeningsBuildTheirListsTitlesAndSounds)
{
    struct Case
    {
        const char* name;
        // Held as a function so that nothing opens while the table is built; the loop calls it
        // after resetting the box and the sounds.
        std::function<void()> open;
        Lines kinds;
        // Both colosseum openings show the bar, with 0 stones as with 2, and the others must hide
        // it again, since all cases share one box.
        bool notice;
        // The league case without a reward and the mission list are silent; the others play the
        // sound once.
        int gainSounds;
    };
    const Case cases[] = {
        {"league without its chapter row and no reward",
         [&] { box->OpenLeagueMatchReward(999, false, nullptr); },
         {},
         false,
         0},
        {"league without its chapter row, rewarded",
         [&] { box->OpenLeagueMatchReward(999, true, nullptr); },
         {},
         false,
         1},
        {"colosseum without stones",
         [&] { box->OpenColosseumReward(game::eMissionRewardType::GOLD, 300, 0, nullptr); },
         {"GOLD"},
         true,
         1},
        {"colosseum with stones",
         [&] { box->OpenColosseumReward(game::eMissionRewardType::GOLD, 300, 2, nullptr); },
         {"GOLD", "VSTONE"},
         true,
         1},
        {"mail item box", [&] { box->OpenMailRandomBox(0x100 | 12, 3001, nullptr); }, {"ITEM"}, false, 1},
        {"mail card box", [&] { box->OpenMailRandomBox(11, 10901, nullptr); }, {"CARD"}, false, 1},
        {"mission list with an empty slot and a kind without its value",
         [&] {
             auto* kinds = game::ByteArray::New(3);
             kinds->Data()[0] = 1; // gold + 1
             kinds->Data()[1] = 0;
             kinds->Data()[2] = 7; // FP + 1, no value entry
             // Two values for three kinds: index 2 lies past the end, so the FP entry is expected
             // to be left out, not shown with a 0.
             auto* values = brask::Array<int32_t>::New(2);
             values->Data()[0] = 40;
             box->OpenMissionRewardList(kinds, values, nullptr);
         },
         {"GOLD"},
         false,
         0},
        {"PVP season cards and stones", [&] { box->OpenPVPRewardCards(10901, 2, 5); }, {"CARD", "VSTONE"}, false, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Closes the box of the previous case, so IsShown() speaks for this opening. In the first
        // round nothing has been opened yet and the click must be harmless. The sounds are cleared
        // afterwards to drop those of the click.
        box->OnClickConfirmBtn();
        sounds->Clear();
        c.open();
        EXPECT_TRUE(box->IsShown());
        EXPECT_EQ(ShownKinds(), c.kinds);
        EXPECT_EQ(NoticeShown(), c.notice);
        EXPECT_EQ(sounds->Count("snd_match_get"), c.gainSounds);
    }
    // These checks read what the last case of the table left behind, so the PVP opening has to
    // stay last.
    EXPECT_EQ(testsupport::LabelText(box->m_TitleLabel.Get()), "ui_pvp_season_result_title");
    EXPECT_TRUE(box->m_TitleIconMission->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(box->m_TitleIconLeague->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(box->m_TitleIcon->get_gameObject()->get_activeSelf());

    // A card box of a mail is a level-1 card.
    box->OpenMailRandomBox(11, 10901, nullptr);
    RewardData_Card* card = Slot(0)->get_CardInfo();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->get_ID(), 10901);
    EXPECT_EQ(card->Lv, 1);
    // A card marked as new would bring up the card popup when the box closes.
    EXPECT_FALSE(card->IsNew);

    // The colosseum's notice bar says the stones came.
    box->OpenColosseumReward(game::eMissionRewardType::GOLD, 300, 0, nullptr);
    EXPECT_EQ(testsupport::LabelText(box->m_NoticeBarLabel.Get()), "ui_notice_vipstone_receive");
}

TEST_F(RewardBox, ANullStoneOpensNothing)
{
    box->OpenVornStoneReward(nullptr, brask::String::New("ui_item_get"), Act("A"));
    // Holds only while no opening has come before it in this test, as the box starts hidden.
    EXPECT_FALSE(box->IsShown());
    box->OpenVornStoneEvolution(game::VornStone::New(0, 3004, 5, false), Act("A"));
    EXPECT_TRUE(box->IsShown());
    // The evolved stone appears under the ITEM kind, not under VSTONE as the colosseum's and the
    // season's stones do.
    EXPECT_EQ(ShownKinds(), (Lines{"ITEM"}));
    EXPECT_EQ(testsupport::LabelText(box->m_TitleLabel.Get()), "ui_item_evol_title");
}
} // namespace
