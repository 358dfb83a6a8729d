// The lobby's information boxes as the builder makes them: the buff box's days, hours and type
// picture from the buff table and the clock; the friend-point box's totals, its place in the
// lobby's popup queue and what closing it asks of the lobby; the increase-result box's numbers and
// action; the league-entry notice's yes and back key.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/core/NeighbourServices.h"
#include "game/data/RowLoader.h"
#include "game/player/FriendInfo.h"
#include "game/player/PlayerAssetManager.h"
#include "game/player/ScreenServices.h"
#include "game/subscenes/MainDirectShowPopupManager.h"
#include "game/tables/TableHolders.h"
#include "game/ui-widgets/boxes/MsgBoxBuff.h"
#include "game/ui-widgets/boxes/MsgBoxFP.h"
#include "game/ui-widgets/boxes/MsgBoxIncResultBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxPVPEnter.h"
#include "game/ui-widgets/boxes/MsgBoxScoutInfo.h"
#include "game/cards/CardListUIContent.h"
#include "game/player/InvenCard.h"
#include "zunda/UISlider.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/Support/MessageBoxWorld.h"
#include "tests/Support/ScreenCallTexts.h"
#include "tests/game/ui-widgets/boxes/BoxWorld.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace
{
using boxtest::Log;
using testsupport::LabelText;
using Lines = std::vector<std::string>;

// Stands in for the game's text table. A key found here gives its text; a key not found comes back
// as the same pointer, so an unknown key shows up on a label as itself. The "{0}" in three of the
// texts is where the box puts its number, so "EXP x{0}" with a multiple of 2 reads "EXP x2".
brask::String* Texts(brask::String* key)
{
    static const std::map<std::string, std::string> kTexts = {
        {"ui_buffevent_exp_title", "EXP x{0}"},
        {"ui_buffevent_gold_title", "GOLD x{0}"},
        {"ui_party_matching_number", "{0} matches with friends"},
        {"t0", "First"},
        {"t1", "Second"},
        {"t2", "Third"},
        {"t3", "Fourth"},
        {"u1", ""},
        {"ui_transfer_weekly_info", "This week"},
    };
    auto found = kTexts.find(key->ToUTF8());
    return found != kTexts.end() ? brask::String::New(found->second.c_str()) : key;
}

// 2027-03-01 12:00 local.
constexpr int64_t kNow = 639394992000000000;
// Fixed clock source. Because it never advances between building a buff and reading its labels,
// the remaining time can be compared exactly to the minute.
int64_t Now()
{
    return kNow;
}

// The lobby's daily-event popups, as the friend-point box asks for them.
struct DailyEventLobby : game::LobbyScreen
{
    // Writes each request to the shared log as text instead of opening anything, and reports it as
    // done. The order of the log entries is the order in which the box asked.
    bool CarryOut(const game::ScreenCall& call) override
    {
        Log().push_back(screencalls::LobbyText(call));
        return true;
    }
};

// Base for the box tests below. It puts a fixed text lookup, a fixed clock and a recording lobby
// in place, and clears the popup queue and friend-point totals, which are shared state that would
// otherwise carry over from one test to the next.
class InfoBoxes : public boxtest::BoxWorld
{
protected:
    void SetUp() override
    {
        BoxWorld::SetUp();
        game::services::SetTextLookup(&Texts);
        System::SetDateTimeNowSource(&Now);
        game::MainDirectShowPopupManager::ResetForTests();
        game::FriendListManager::Instance().JoinFP = 0;
        game::FriendListManager::Instance().JoinCount = 0;
        // The screen services get the address of a fixture member, so TearDown has to clear it
        // before the fixture object is destroyed.
        game::LobbyScreen::set_Instance(&lobby);
    }
    void TearDown() override
    {
        game::LobbyScreen::set_Instance(nullptr);
        game::MainDirectShowPopupManager::ResetForTests();
        game::FriendListManager::Instance().JoinFP = 0;
        game::FriendListManager::Instance().JoinCount = 0;
        // Drops the buff, character and season rows a test has installed, so the next test starts
        // without them.
        game::TableHolders::Reset();
        System::SetDateTimeNowSource(nullptr);
        BoxWorld::TearDown();
    }
    // Hands the holder a fresh list with this single row, so calling it again with the same id
    // replaces the row and leaves no duplicate. The length is given in hours, while the box shows
    // it in whole days.
    static void SetBuffRow(int32_t id, int32_t type, int32_t multiple, int32_t hours)
    {
        auto* rows = System::Collections::Generic::List<brask::Ref<game::BuffItem>>::New();
        game::BuffItem* row = game::BuffItem::New();
        row->set_buff_id(id);
        row->set_buff_type(type);
        row->set_buff_multiple(multiple);
        row->set_buff_time(hours);
        rows->Add(row);
        game::TableHolders::SetBuffItems(rows);
    }
    // The end time is counted from the fixed clock, so "left" is exactly the remaining time in
    // ticks that the box sees.
    static game::BasicBuffInfo Buff(int32_t id, int64_t left)
    {
        game::BasicBuffInfo info;
        info.BuffInfo.buff_id = id;
        info.EndTime = System::DateTime::FromTicks(kNow + left);
        return info;
    }
    // The names of the buff box's type pictures that show.
    static std::string TypesShown(game::MsgBoxBuff* box)
    {
        std::string shown;
        for (int32_t i = 0; i < box->ParentTopType->get_childCount(); ++i)
        {
            brask::Ref<KestoEngine::GameObject> child = box->ParentTopType->GetChild(i)->get_gameObject();
            if (child->get_activeSelf())
                shown += child->get_name()->ToUTF8();
        }
        return shown;
    }
    // Reads the object's own active flag, so the state of its parents does not affect the answer.
    static bool Shown(KestoEngine::Component* box)
    {
        return brask::Ref<KestoEngine::GameObject>(box->get_gameObject())->get_activeSelf();
    }
    DailyEventLobby lobby;
};

// Ticks are 100 nanoseconds, so an hour is 36,000,000,000 of them. That no longer fits 32 bits,
// which is why these constants and the "left" values are 64-bit.
constexpr int64_t kHour = System::DateTime::kTicksPerHour;
constexpr int64_t kMinute = System::DateTime::kTicksPerMinute;

TEST_F(InfoBoxes, TheBuffBoxShowsTheDaysAndTimeLeftTheLengthAndTheTypeOfTheBuff)
{
    struct Case
    {
        const char* name;
        int32_t type, multiple, hours;
        int64_t left;
        const char* day;
        const char* topDay;
        const char* hourMin;
        const char* bonus;
        const char* types;
    };
    // The time left splits into whole days and a remainder: 27 h 5 min is 1 day and 03:05, and 10
    // h 59 min is 0 days and 10:59. The length is divided by 24 and cut down: 72 h gives 3 days,
    // 36 h gives 1, 48 h gives 2.
    const Case cases[] = {
        {"an experience buff of 3 days", 1, 2, 72, 27 * kHour + 5 * kMinute, "1", "3Day", "03:05", "EXP x2", "1"},
        {"a gold buff of 36 hours: whole days", 2, 3, 36, 10 * kHour + 59 * kMinute, "0", "1Day", "10:59", "GOLD x3",
         "2"},
        {"a type without a line or a picture", 3, 4, 48, 2 * kHour, "0", "2Day", "02:00", "before", ""},
    };
    game::MsgBoxBuff* box = manager->MsgBoxBuffPopup.Get();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetBuffRow(7, c.type, c.multiple, c.hours);
        // A known text goes in first, so the third case can prove that a type without a line
        // leaves the label untouched. The box is reused for all cases, and without this the label
        // would still hold "GOLD x3".
        box->LabelDouble->set_text(Str("before"));
        box->SetMsgBoxBuff(Buff(7, c.left));
        EXPECT_TRUE(Shown(box));
        EXPECT_EQ(LabelText(box->LabelDay.Get()), c.day);
        EXPECT_EQ(LabelText(box->LabelTopDay.Get()), c.topDay);
        EXPECT_EQ(LabelText(box->LabelHourMin.Get()), c.hourMin);
        EXPECT_EQ(LabelText(box->LabelDouble.Get()), c.bonus);
        EXPECT_EQ(TypesShown(box), c.types);
        // Closing between cases matters: the next EXPECT_TRUE on Shown then proves that the box
        // was opened again and did not simply stay open.
        box->ScreenClick();
        EXPECT_FALSE(Shown(box));
    }
}

TEST_F(InfoBoxes, ABuffMissingFromTheTableOpensTheBoxWithItsOldTextsAndTheBackKeyClosesIt)
{
    game::MsgBoxBuff* box = manager->MsgBoxBuffPopup.Get();
    SetBuffRow(7, 1, 2, 72);
    box->SetMsgBoxBuff(Buff(7, 27 * kHour + 5 * kMinute));
    // Id 8 has no row. Had the labels been written, the time would read "02:00"; the checks below
    // expect the values of buff 7 instead.
    box->SetMsgBoxBuff(Buff(8, 2 * kHour));
    EXPECT_TRUE(Shown(box));
    EXPECT_EQ(LabelText(box->LabelHourMin.Get()), "03:05");
    EXPECT_EQ(LabelText(box->LabelTopDay.Get()), "3Day");
    // The box was opened twice without being closed, yet it holds one back-key registration, so a
    // single Back is enough to close it and leave none behind.
    EXPECT_EQ(Registrations(box), 1);
    Back();
    EXPECT_FALSE(Shown(box));
    EXPECT_EQ(Registrations(box), 0);
}

TEST_F(InfoBoxes, TheFriendPointBoxShowsTheGainOnceInTheLobbysQueue)
{
    game::MsgBoxFP* box = manager->MsgBoxFP.Get();
    game::FriendListManager::Instance().JoinFP = 30;
    game::FriendListManager::Instance().JoinCount = 6;
    // The total already includes the gain. The box works out the earlier value by subtraction: 530
    // - 30 = 500.
    game::PlayerAssetManager::get_Instance().set_FP(530);
    // A popup of the queue's first turn is waiting already: the box waits hidden behind it.
    KestoEngine::GameObject* package = KestoEngine::GameObject::New(Str("PackagePopup"));
    game::MainDirectShowPopupManager* queue = game::MainDirectShowPopupManager::get_Instance();
    queue->AddObject(package, 0);
    box->Open();
    EXPECT_EQ(LabelText(box->m_DescLabel.Get()), "6 matches with friends");
    EXPECT_EQ(LabelText(box->m_PrevLabel.Get()), "500");
    EXPECT_EQ(LabelText(box->m_NextLabel.Get()), "530");
    EXPECT_EQ(LabelText(box->m_FP->m_LabelValue.Get()), "30");
    // Opening uses up the gain: both totals are zeroed as soon as the labels are filled, even
    // though the box is still hidden in the queue.
    EXPECT_EQ(game::FriendListManager::Instance().JoinFP, 0);
    EXPECT_EQ(game::FriendListManager::Instance().JoinCount, 0);
    ASSERT_TRUE(queue->IsHaveObject(box->get_gameObject()));
    // A lower number goes first, so the box at 2 waits behind the package popup at 0.
    EXPECT_EQ(queue->GetPopupObjectData(box->get_gameObject())->Priority, 2);
    EXPECT_FALSE(Shown(box));
    EXPECT_TRUE(package->get_activeSelf());
    // The package popup closes: the box's turn.
    queue->ShowNextPopup(package);
    EXPECT_TRUE(Shown(box));
    // Being queued and then shown asks nothing of the lobby; the two daily-event requests come
    // only with closing.
    EXPECT_TRUE(Log().empty());
    // A second opening finds no gain: the box is not shown again.
    box->OnClickCloseBtn();
    EXPECT_FALSE(Shown(box));
    EXPECT_FALSE(queue->IsHaveObject(box->get_gameObject()));
    EXPECT_EQ(Log(), (Lines{"OpenQuietDailyEventPopup", "OpenDailyEventPopup"}));
}

TEST_F(InfoBoxes, WithoutAGainTheFriendPointBoxGoesStraightOnToTheDailyEvents)
{
    game::MsgBoxFP* box = manager->MsgBoxFP.Get();
    // A match count without points is not a gain. JoinFP is still 0 from SetUp, and that alone
    // decides that the box stays closed.
    game::FriendListManager::Instance().JoinCount = 6;
    game::PlayerAssetManager::get_Instance().set_FP(530);
    KestoEngine::GameObject* next = KestoEngine::GameObject::New(Str("DailyReward"));
    game::MainDirectShowPopupManager* queue = game::MainDirectShowPopupManager::get_Instance();
    queue->AddObject(next, 4);
    // Hidden by hand after queueing, so that finding it active later can only be the work of the
    // box's Open, which passes the turn on.
    next->SetActive(false);
    box->Open();
    EXPECT_FALSE(Shown(box));
    // Without a gain the count is left as it was, unlike the opening with a gain, which clears it.
    EXPECT_EQ(game::FriendListManager::Instance().JoinCount, 6);
    EXPECT_FALSE(queue->IsHaveObject(box->get_gameObject()));
    EXPECT_TRUE(next->get_activeSelf());
    EXPECT_EQ(Log(), (Lines{"OpenQuietDailyEventPopup", "OpenDailyEventPopup"}));
}

TEST_F(InfoBoxes, TheIncreaseResultBoxShowsBothValuesWithSeparatorsAndOnlyOkRunsTheAction)
{
    game::MsgBoxIncResultBehaviour* box = manager->MsgBoxIncResult.Get();
    box->Open(Act("A"), Str("icon_inven"), Str("Capacity"), Str("Your cards"), 1000, 1500, Str("More room"));
    EXPECT_TRUE(Shown(box));
    EXPECT_EQ(LabelText(box->LabelPrev.Get()), "1,000");
    EXPECT_EQ(LabelText(box->LabelNext.Get()), "1,500");
    EXPECT_EQ(LabelText(box->LabelTitle.Get()), "Capacity");
    EXPECT_EQ(LabelText(box->LabelSubDesc.Get()), "More room");
    EXPECT_EQ(box->SprIcon->get_spriteName()->ToUTF8(), "icon_inven");
    box->OnClickCloseBtn();
    EXPECT_FALSE(Shown(box));
    EXPECT_TRUE(Log().empty());
    box->Open(Act("B"), Str("icon_inven"), Str("Capacity"), Str("Your cards"), 10, 20, Str(""));
    box->OnClickOkBtn();
    EXPECT_FALSE(Shown(box));
    // The log was not cleared after the first opening, so a lone "B" also proves that closing
    // dropped action "A" for good.
    EXPECT_EQ(Log(), Lines{"B"});
    // Neither the two openings nor the close and OK buttons played a sound.
    EXPECT_EQ(sounds->Played(), Lines{});
}

TEST_F(InfoBoxes, TheLeagueNoticeRunsItsActionOnlyOnYes)
{
    game::MsgBoxPVPEnter* box = manager->MsgBoxPVPEnterNotice.Get();
    box->Open(Act("A"));
    EXPECT_EQ(Registrations(box), 1);
    // The back key counts as a refusal: the box closes and "A" is dropped without running.
    Back();
    EXPECT_FALSE(Shown(box));
    EXPECT_TRUE(Log().empty());
    box->Open(Act("B"));
    box->OnClickYesBtn();
    EXPECT_FALSE(Shown(box));
    EXPECT_EQ(Log(), Lines{"B"});
    // One opening sound for each of the two openings. The confirm sound belongs to the yes button,
    // so closing with the back key adds none.
    EXPECT_EQ(sounds->Count("snd_button_open1"), 2);
    EXPECT_EQ(sounds->Count("snd_button_confirm"), 1);
}
TEST_F(InfoBoxes, TheScoutBoxShowsTheTextsPastTheFirstAndTheShareOfEachPeriodGone)
{
    using SymbolList = game::StEvent::SymbolList;
    const auto ids = [](std::initializer_list<const char*> keys) {
        auto* list = SymbolList::New();
        for (const char* key : keys)
            list->Add(game::Symbol::New(Str(key)));
        return list;
    };
    // The two banners refer to characters by id, so rows 20 and 21 must exist before the box
    // builds its cards.
    game::TableHolders::SetCharacters(game::KeyRows<game::Character>(
        game::ReadXmlRows(game::Character::kRowClass, R"(<C><Character Ch_ID="20"/><Character Ch_ID="21"/></C>)")));
    game::StEvent* event = game::StEvent::New();
    event->set_ST_Id(3);
    event->set_ST_banner1(20);
    event->set_ST_banner2(21);
    event->m_ST_texts1 = ids({"t0", "t1", "t2", "t3"});
    // An empty text hides its row; an id without a text shows the id.
    event->m_ST_texts2 = ids({"t0", "u1", "u2"});
    auto* events = game::KeyedRows<game::StEvent>::New();
    events->Add(3, event);
    game::TableHolders::SetStEvents(events);
    testsupport::RuntimeBoxMaker maker;
    game::MsgBoxScoutInfo* box = content::boxtree::ScoutInfoBox(maker, nullptr);
    // Reads a column of rows as text, with "-" for a hidden row, so position and visibility are
    // checked in one comparison.
    const auto rows = [](game::MsgBoxScoutInfo::ObjectList* list) {
        std::vector<std::string> shown;
        for (int32_t i = 0; i < list->get_Count(); ++i)
            shown.push_back(list->get_Item(i)->get_activeSelf()
                                ? LabelText(list->get_Item(i)->GetComponentInChildren<zunda::UILabel>())
                                : "-");
        return shown;
    };

    box->Open(3, System::DateTime::FromTicks(kNow + 84 * kHour), System::DateTime::FromTicks(kNow - kHour));
    ASSERT_TRUE(Shown(box));
    EXPECT_EQ(LabelText(box->m_TitleLabel.Get()), "This week");
    // Text i belongs to row i, and row 0 stays hidden even though "t0" has a text.
    EXPECT_EQ(rows(box->m_TextObjs1.Get()), (Lines{"-", "Second", "Third", "Fourth"}));
    // The last row is hidden because this list has only three ids for four rows.
    EXPECT_EQ(rows(box->m_TextObjs2.Get()), (Lines{"-", "-", "u2", "-"}));
    // With 84 hours to go the slider stands halfway, which fits a period of 168 hours, or seven
    // days. The second period ended an hour ago and stands at exactly 1, not slightly above it.
    EXPECT_FLOAT_EQ(box->m_SliderTime1->get_sliderValue(), 0.5f);
    EXPECT_FLOAT_EQ(box->m_SliderTime2->get_sliderValue(), 1.0f);
    ASSERT_NE(box->m_CardContent1->get_CardInfo(), nullptr);
    EXPECT_EQ(box->m_CardContent1->get_CardInfo()->get_ID(), 20);
    EXPECT_EQ(box->m_CardContent1->get_CardInfo()->get_Lv(), 1);
    EXPECT_EQ(box->m_CardContent2->get_CardInfo()->get_ID(), 21);
    box->OnClickYesBtn();
    EXPECT_FALSE(Shown(box));
    // A season the table lacks leaves the box closed.
    box->Open(4, System::DateTime::FromTicks(kNow), System::DateTime::FromTicks(kNow));
    EXPECT_FALSE(Shown(box));
}
} // namespace
