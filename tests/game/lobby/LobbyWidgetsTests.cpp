// The lobby's small widgets on the builders' trees: the buff row and its icons' times and blink,
// the gift box's states, countdown and taps, the maintenance banner's text and slide-out, the
// beginner's arrow, the event banner's rotation, the partner badge's alternation, the collection
// row's stone slots and the lists' slide-in.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Runtime/GameCode/CallDelayed.h"
#include "game/core/NeighbourServices.h"
#include "game/data/RowLoader.h"
#include "game/lobby/BeginnerManager.h"
#include "game/lobby/GridExpansion.h"
#include "game/lobby/MainBackground.h"
#include "game/lobby/MenuMain.h"
#include "game/messages/Messages.gen.h"
#include "game/lobby/NoticeBubble.h"
#include "game/player/CashPriceManager.h"
#include "game/player/FriendInfo.h"
#include "game/player/MailManager.h"
#include "game/player/PlayerState.h"
#include "game/player/PlayerAssetManager.h"
#include "game/player/PlayerAssetUpdater.h"
#include "game/player/VornStone.h"
#include "game/tables/ItemsRows.gen.h"
#include "game/tables/ShopRows.gen.h"
#include "game/tables/TableHolders.h"
#include "game/tutorial/TutorialPieces.h"
#include "game/ui-widgets/boxes/MsgBoxBuff.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxOpenGiftBoxBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxYN_BuyGiftBoxBehaviour.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/Support/MessageBoxWorld.h"
#include "tests/game/support/TutorialRecorder.h"
#include "tests/game/ui-widgets/effects/EffectsTestWorld.h"
#include "tools/content/LobbyWidgetsTree.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenPosition.h"
#include "zunda/UIDragPanelContents.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"
#include "zunda/UISpriteAnimation.h"

namespace
{
using KestoEngine::GameObject;
namespace lw = content::lobbywidgets;

// DateTime counts in ticks of 100 nanoseconds, so a second is ten million of them. kNow is an
// exact multiple of this, which lets kNow / kSecond give whole seconds with nothing lost:
// 63800000000.
constexpr int64_t kSecond = 10000000;
constexpr int64_t kNow = 638000000000000000; // a fixed moment of the device's clock
// The clock the widgets read during a test. Tests move it forward by hand; one that loops over
// cases must set it back to kNow before the next case, because Buff() measures its end times from
// kNow and not from here.
int64_t s_Now = kNow;

// Counts the buff row's countdown messages that reach its object, beside the row itself.
int s_RemainTimeMessages = 0;
class RemainTimeProbe : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(RemainTimeProbe, KestoEngine::ZedaDurerurod)
public:
    void UpdateBuffItemRemainTime() { ++s_RemainTimeMessages; }
};
void RemainTimeProbe::Register(brask::ClassBuilder<RemainTimeProbe>& c)
{
    // The string registered here is what a message sent by name is matched against, so it has to
    // stay the same as the name of the row's own countdown method, or the probe counts nothing.
    c.Name("", "LobbyWidgetsRemainTimeProbe")
        .Method("UpdateBuffItemRemainTime", &RemainTimeProbe::UpdateBuffItemRemainTime);
}

// The tree's maker on live objects: sprites as plain components, taps as the trees' messages alone.
struct WidgetMaker : testsupport::RuntimeBoxMaker
{
    // The size and the last number are dropped, so a test can check a sprite's name and colour but
    // not its measures. The component is returned for the tree to wire into its widget.
    zunda::UISprite* SpriteOn(Node go, const char* sprite, float, float, const KestoEngine::Color& colour, int)
    {
        auto* picture = go->AddComponent<zunda::UISprite>();
        picture->mSpriteName = brask::String::New(sprite);
        picture->mColor = colour;
        return picture;
    }
    // Nothing is made for a tap. The tests call the click handlers themselves, such as
    // BuffItemClick or OnClickGiftBox.
    void Tap(Node, float, float) {}
};

// Built once, at the first look-up, and shared by every test in the program. The {0} entries are
// patterns: "{0} Day" ends up on a label as "1 Day".
const std::map<std::string, std::string>& Texts()
{
    static const std::map<std::string, std::string> texts = {
        {"ui_buffevent_day_title", "{0} Day"},
        {"ui_giftbox_title", "Buy more"},
        {"ui_server_check_schedule", "Maintenance in {0} min"},
        {"ui_friend_friend", "Friend"},
        {"ui_friend_adventurer", "Adventurer"},
        {"ui_notice_mail", "New mail"},
        {"ui_notice_mail_eve", "Eve: new mail"},
        {"ui_notice_friend", "A friend request"},
        {"ui_notice_friend_eve", "Eve: a friend request"},
    };
    return texts;
}
// An unknown key comes back as itself, so a widget asking for a text missing from the map shows
// the raw key on its label, and the failing expectation names it.
brask::String* LookUp(brask::String* key)
{
    const auto found = Texts().find(key->ToUTF8());
    return found != Texts().end() ? brask::String::New(found->second) : key;
}

std::string TextOf(zunda::UILabel* label)
{
    return label != nullptr && label->get_text() != nullptr ? label->get_text()->ToUTF8() : "<none>";
}

// Reads the object's own switch and ignores its parents, so a widget counts as shown even below an
// inactive parent.
bool Shown(KestoEngine::Component* c)
{
    return brask::Ref<GameObject>(c->get_gameObject())->get_activeSelf();
}

// The path may go down several levels, as in "ParentType/2". The result is null when nothing is
// found, and the callers use it at once, so the path has to exist in the built tree.
GameObject* Child(GameObject* go, const char* path)
{
    brask::Ref<KestoEngine::Transform> t = go->get_transform()->Find(brask::String::New(path));
    return t != nullptr ? brask::Ref<GameObject>(t->get_gameObject()).Get() : nullptr;
}

// The common ground for all the widget tests. The widgets read their data from process-wide
// singletons, so each test starts from emptied lists, a fixed clock and a two-row buff table, and
// hands the hooks back at its end. Derived fixtures must call this SetUp before their own work and
// this TearDown after it.
class LobbyWidgets : public effectstest::EffectsWorld
{
protected:
    void SetUp() override
    {
        EffectsWorld::SetUp();
        s_Now = kNow;
        // The source is asked at every reading of the clock and returns the variable's present
        // value, so a plain assignment to s_Now moves the time for all widgets at once.
        System::SetDateTimeNowSource([] { return s_Now; });
        game::services::SetTextLookup(&LookUp);
        game::PlayerAssetManager::get_Instance().BuffList.clear();
        game::PlayerAssetManager::get_Instance().EventBannerNoticeList.clear();
        game::CashPriceManager::ResetForTests();
        game::BeginnerManager::ResetForTests();
        game::TutorialRecorder::ResetForTests();
        // Id 1 is kind 1 with multiplier 2, id 2 is kind 2 with multiplier 3. The icons' "x2" and
        // "x3" and the children "ParentType/1" and "ParentType/2" in the tests come from these two
        // rows; any other id has no row.
        game::TableHolders::SetBuffItems(BuffRows({{1, 1, 2}, {2, 2, 3}}));
    }
    void TearDown() override
    {
        game::TableHolders::Reset();
        game::services::SetTextLookup(nullptr);
        System::SetDateTimeNowSource(nullptr);
        // The lobby set by a test belongs to that test's objects, so the static pointer must not
        // outlive them. The same goes for the arrow hook below, which the beginner fixture sets
        // and leaves for this method to clear.
        game::MenuMain::instance = nullptr;
        game::BeginnerManager::PlaceArrow = nullptr;
        EffectsWorld::TearDown();
    }
    struct BuffRow
    {
        int32_t id, type, multiple;
    };
    static System::Collections::Generic::List<brask::Ref<game::BuffItem>>* BuffRows(std::vector<BuffRow> rows)
    {
        auto* list = System::Collections::Generic::List<brask::Ref<game::BuffItem>>::New();
        for (const BuffRow& r : rows)
        {
            game::BuffItem* row = game::BuffItem::New();
            row->set_buff_id(r.id);
            row->set_buff_type(r.type);
            row->set_buff_multiple(r.multiple);
            list->Add(row);
        }
        return list;
    }
    // The end is counted from kNow even when s_Now has moved. Buff(1, 3600) read with the clock a
    // minute on has 59 minutes left. A negative count gives a buff that has already ended.
    static game::BasicBuffInfo Buff(int32_t id, int64_t secondsLeft)
    {
        game::BasicBuffInfo info;
        info.BuffInfo.buff_id = id;
        info.EndTime = System::DateTime::FromTicks(kNow + secondsLeft * kSecond);
        return info;
    }
    // A frame of `dt` seconds: the tweens, then the coroutines waiting for time, then the end.
    void Frame(double dt = 1.0 / 60.0)
    {
        // The order matters: a tween that ends in this frame can start a wait from its end
        // callback, and the delayed calls are then updated after it in the same frame.
        TweenFrame(dt);
        GetDelayedCallManager().Update(DelayedCallMode::AfterUpdate);
    }
    // Whole frames are played while the sum is short of the request, so at least the asked time
    // passes, and up to one frame more. Expectations therefore keep some distance from the exact
    // moment of a change. The clock in s_Now does not move here.
    void Frames(double seconds)
    {
        for (double t = 0; t < seconds; t += 1.0 / 60.0)
            Frame();
    }
    // Runs only the calls waiting for a fixed step; neither the tweens nor the clock advance. A
    // countdown test moves s_Now first and then calls this to let the widget notice.
    static void RunFixedStep() { GetDelayedCallManager().Update(DelayedCallMode::FixedStep); }
    game::CMainBuffItemList* NewBuffRow()
    {
        GameObject* row = lw::BuffListTree(m, nullptr, 0, 0);
        return row->GetComponent<game::CMainBuffItemList>();
    }
    // The row keeps its icons as objects in display order, shown or not. The index has to stay
    // below c_nMaxBuffCount, as it is not checked here.
    static game::MainBuffItem* Icon(game::CMainBuffItemList* row, int i)
    {
        return (*row->arBuffItem)[i]->GetComponent<game::MainBuffItem>();
    }

    WidgetMaker m;
};

// ---- Buff icons

TEST_F(LobbyWidgets, TheBuffRowShowsTheFirstFourBuffsInTheirOrder)
{
    struct Case
    {
        const char* name;
        int buffs;
        int shown;
    };
    // Six buffs are more than the row's four slots: the first four show and the other two are left
    // out without disturbing them.
    for (const Case& c : {Case{"none", 0, 0}, Case{"two", 2, 2}, Case{"six", 6, 4}})
    {
        SCOPED_TRACE(c.name);
        auto& held = game::PlayerAssetManager::get_Instance().BuffList;
        held.clear();
        // Ids alternate and each buff lasts an hour longer than the one before. The second is
        // therefore id 2 with 7200 seconds, which the second icon shows as "x3" and "02:00:00".
        for (int i = 0; i < c.buffs; ++i)
            held.push_back(Buff(i % 2 == 0 ? 1 : 2, 3600 * (i + 1)));
        game::CMainBuffItemList* row = NewBuffRow();
        row->UpdateMainBuffItemList();
        // Goes over all the slots and not just the filled ones, so an icon left on beyond the held
        // buffs fails too.
        for (int i = 0; i < game::CMainBuffItemList::c_nMaxBuffCount; ++i)
            EXPECT_EQ(Shown(Icon(row, i)), i < c.shown) << i;
        if (c.shown >= 2)
        {
            EXPECT_EQ(TextOf(Icon(row, 0)->LabelDouble.Get()), "x2");
            EXPECT_EQ(TextOf(Icon(row, 1)->LabelDouble.Get()), "x3");
            EXPECT_EQ(TextOf(Icon(row, 1)->LabelDay.Get()), "02:00:00");
            EXPECT_TRUE(Child(Icon(row, 1)->get_gameObject(), "ParentType/2")->get_activeSelf());
            EXPECT_FALSE(Child(Icon(row, 1)->get_gameObject(), "ParentType/1")->get_activeSelf());
        }
    }
}

TEST_F(LobbyWidgets, TheTimeLeftReadsWholeDaysOrTwoDigitClockFields)
{
    struct Case
    {
        int64_t secondsLeft;
        const char* shown;
    };
    // The first two cases lie on either side of a day. 27 hours read "1 Day", with the three spare
    // hours dropped; one second less than 24 hours still reads as a clock. A negative rest is held
    // at zero and never shown with a minus.
    const Case cases[] = {
        {(24 + 3) * 3600, "1 Day"},
        {23 * 3600 + 59 * 60 + 59, "23:59:59"},
        {5, "00:00:05"},
        {-1, "00:00:00"}, // just expired, not yet dropped
    };
    auto& held = game::PlayerAssetManager::get_Instance().BuffList;
    game::CMainBuffItemList* row = NewBuffRow();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.shown);
        // The extra minute is used up by the clock's move below. For the case of 5, the buff is
        // made with 65 seconds left, and 5 remain when the label is refreshed; for -1 it starts
        // with 59 and has ended a second before.
        held = {Buff(1, c.secondsLeft + 60)};
        row->UpdateMainBuffItemList();
        // A minute later, the fixed step's refresh.
        s_Now = kNow + 60 * kSecond;
        row->UpdateBuffItemRemainTime();
        EXPECT_EQ(TextOf(Icon(row, 0)->LabelDay.Get()), c.shown);
        // Without this the next case's first update would run a minute late.
        s_Now = kNow;
    }
}

TEST_F(LobbyWidgets, ABuffWithoutItsRowKeepsKindAndMultiplierButCountsDown)
{
    auto& held = game::PlayerAssetManager::get_Instance().BuffList;
    game::CMainBuffItemList* row = NewBuffRow();
    // A buff with a row comes first, so that the icon has a known kind, multiplier and time for
    // the next update to leave alone.
    held = {Buff(2, 3600)};
    row->UpdateMainBuffItemList();
    // Id 99 is not in the table of ids 1 and 2. The update still shows the icon, but writes none
    // of its labels, not even the time.
    held = {Buff(99, 120)};
    row->UpdateMainBuffItemList();
    game::MainBuffItem* icon = Icon(row, 0);
    EXPECT_TRUE(Shown(icon));
    EXPECT_EQ(TextOf(icon->LabelDouble.Get()), "x3") << "left as it was";
    EXPECT_TRUE(Child(icon->get_gameObject(), "ParentType/2")->get_activeSelf());
    // This is still the hour of the buff before. Only the countdown refresh, which needs the end
    // time and no table row, replaces it with the new buff's 120 seconds.
    EXPECT_EQ(TextOf(icon->LabelDay.Get()), "01:00:00");
    row->UpdateBuffItemRemainTime();
    EXPECT_EQ(TextOf(icon->LabelDay.Get()), "00:02:00");
}

TEST_F(LobbyWidgets, TheTopBarsFixedStepCountsDownTheBuffRowOnlyWhileABuffIsHeld)
{
    struct Case
    {
        const char* name;
        std::vector<int64_t> secondsLeft; // the buffs held
        int messages;                     // the row's countdown messages in the bar's fixed step
        const char* shown;                // the first icon's time left after it, a minute on
    };
    // The message goes to the row and not to each icon, so two buffs still make one. A buff that
    // ran out 30 seconds ago still counts as held, because it is in the player's list, and its
    // icon is brought to zero.
    const Case cases[] = {
        {"none", {}, 0, nullptr},
        {"one", {3600}, 1, "00:59:00"},
        {"two", {120, 7200}, 1, "00:01:00"},
        {"one, just expired", {30}, 1, "00:00:00"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto& held = game::PlayerAssetManager::get_Instance().BuffList;
        held.clear();
        for (size_t i = 0; i < c.secondsLeft.size(); ++i)
            held.push_back(Buff(static_cast<int32_t>(1 + i % 2), c.secondsLeft[i]));
        game::CMainBuffItemList* row = NewBuffRow();
        row->UpdateMainBuffItemList();
        // The probe sits on the row's own object, so one message reaches both: the probe counts
        // it, and the first icon's label proves that the row acted on it.
        row->get_gameObject()->AddComponent<RemainTimeProbe>();
        GameObject* bar = m.Object("TopBar", nullptr, true);
        auto* view = bar->AddComponent<game::PlayerAssetUpdater>();
        view->m_BuffObjectList = row->get_gameObject();
        // Set to zero after the row is built and filled, so that only the single fixed step below
        // is counted.
        s_RemainTimeMessages = 0;
        s_Now = kNow + 60 * kSecond;
        view->FixedUpdate();
        EXPECT_EQ(s_RemainTimeMessages, c.messages);
        if (c.shown != nullptr)
        {
            EXPECT_EQ(TextOf(Icon(row, 0)->LabelDay.Get()), c.shown);
        }
        s_Now = kNow;
    }
    game::PlayerAssetManager::get_Instance().BuffList.clear();
}

TEST_F(LobbyWidgets, ABuffIconBlinksRestsASecondAndBlinksAgainAndItsTapOpensTheBuffBox)
{
    testsupport::RuntimeBoxMaker boxMaker;
    // The tap at the end shows a box held by this manager, so it is set up first, and the test
    // stops here if the box is missing, as it is used directly later.
    game::MsgBoxManager* boxes = testsupport::NewMsgBoxManager(boxMaker);
    ASSERT_NE(boxes->MsgBoxBuffPopup.Get(), nullptr);
    game::PlayerAssetManager::get_Instance().BuffList = {Buff(1, 3 * 24 * 3600)};
    game::CMainBuffItemList* row = NewBuffRow();
    row->UpdateMainBuffItemList();
    // The blink runs to about 0.6 s and the rest to about 1.6 s. The checks fall at 0.7, 1.5 and
    // 1.9 s: just after the end, late in the rest, and inside the second blink, which lasts until
    // about 2.2 s.
    game::TweenAlphaGroup* blink = Icon(row, 0)->TwAlphaGroup.Get();
    EXPECT_TRUE(blink->get_enabled());
    Frames(0.7); // the blink (0.6 s) ends
    EXPECT_FALSE(blink->get_enabled());
    Frames(0.8);
    EXPECT_FALSE(blink->get_enabled()) << "resting";
    Frames(0.4);
    EXPECT_TRUE(blink->get_enabled()) << "blinking again a second after the end";

    // The box counts in whole days as a bare number: the buff held has 3 * 24 * 3600 seconds,
    // hence "3".
    Icon(row, 0)->BuffItemClick();
    EXPECT_TRUE(Shown(boxes->MsgBoxBuffPopup.Get()));
    EXPECT_EQ(TextOf(boxes->MsgBoxBuffPopup->LabelDay.Get()), "3");
}

// ---- Gift box

TEST_F(LobbyWidgets, TheGiftBoxShowsItsStateFromTheShopsData)
{
    struct Case
    {
        const char* name;
        bool valid;
        int32_t left;
        int32_t cooldownSeconds;
        bool shown;
        game::eGiftBoxState state;
        const char* label;
        bool glow;
    };
    // 3909 seconds are one hour, 5 minutes and 9 seconds; the hour has one digit here, unlike the
    // buff row's two. With no boxes left the state is NONE even though the cool-down is over, the
    // same state as without data, so only the box's visibility and label tell those two apart.
    const Case cases[] = {
        {"no data yet", false, 3, 0, false, game::eGiftBoxState::NONE, "", false},
        {"boxes left, cool-down over", true, 3, 0, true, game::eGiftBoxState::CAN_OPEN, "3/10", true},
        {"boxes left, cooling down", true, 3, 3909, true, game::eGiftBoxState::WAIT, "1:05:09", false},
        {"none left", true, 0, 0, true, game::eGiftBoxState::NONE, "Buy more", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        game::CashPriceManager& shop = game::CashPriceManager::Instance();
        shop.IsGiftBoxInfoValid = c.valid;
        shop.GiftBoxRemainCnt = c.left;
        // The shop holds the moment the cool-down ends, in seconds on the DateTime scale, and not
        // a length. Adding 0 puts that moment at the present, which already counts as over.
        shop.GiftBoxCooldownTm = static_cast<double>(kNow / kSecond + c.cooldownSeconds);
        game::GiftBoxBehaviour* box = lw::GiftBoxTree(m, NewObject("Home"), 0, 0);
        box->Refresh();
        EXPECT_EQ(Shown(box), c.shown);
        EXPECT_EQ(box->m_State, c.state);
        EXPECT_EQ(TextOf(box->m_InfoLabel.Get()), c.label);
        EXPECT_EQ(Shown(box->m_Eff.Get()), c.glow);
        // The opening flip-book sits on the same object as the background sprite. It has to run
        // exactly when the glow shows, that is, only for a box that can be opened.
        auto* opening =
            brask::Ref<GameObject>(box->m_Background->get_gameObject())->GetComponent<zunda::UISpriteAnimation>();
        EXPECT_EQ(opening->get_enabled(), c.glow);
        // The still picture is checked only while the flip-book is off, since a running one sets
        // the sprite's name itself.
        if (c.shown && !c.glow)
        {
            EXPECT_EQ(box->m_Background->get_spriteName()->ToUTF8(), "giftBox_normal");
        }
    }
}

TEST_F(LobbyWidgets, TheGiftBoxCountsDownToOpeningAndItsTapOffersWhatItsStateAllows)
{
    testsupport::RuntimeBoxMaker boxMaker;
    game::MsgBoxManager* boxes = testsupport::NewMsgBoxManager(boxMaker);
    game::CashPriceManager& shop = game::CashPriceManager::Instance();
    shop.IsGiftBoxInfoValid = true;
    shop.GiftBoxRemainCnt = 2;
    shop.GiftBoxCooldownTm = static_cast<double>(kNow / kSecond + 2);
    game::GiftBoxBehaviour* box = lw::GiftBoxTree(m, NewObject("Home"), 0, 0);
    // Refresh reads the shop and, as the cool-down is not over, begins a countdown that goes on
    // with the fixed steps.
    box->Refresh();
    EXPECT_EQ(TextOf(box->m_InfoLabel.Get()), "0:00:02");
    box->OnClickGiftBox();
    EXPECT_TRUE(Shown(boxes->MsgBoxOpenGiftBox.Get())) << "the gift box opens during the countdown too";
    // Closed by hand so that the last expectation, that this box is not shown, speaks of the
    // second tap alone.
    boxes->MsgBoxOpenGiftBox->get_gameObject()->SetActive(false);
    s_Now = kNow + kSecond;
    RunFixedStep();
    EXPECT_EQ(TextOf(box->m_InfoLabel.Get()), "0:00:01");
    // The clock stands exactly at the end of the cool-down. Zero seconds left already means the
    // box can open; no further second is needed.
    s_Now = kNow + 2 * kSecond;
    RunFixedStep();
    EXPECT_EQ(box->m_State, game::eGiftBoxState::CAN_OPEN);
    EXPECT_EQ(TextOf(box->m_InfoLabel.Get()), "2/10");
    // The countdown ended: a later change of the data waits for the next refresh.
    shop.GiftBoxCooldownTm = static_cast<double>(kNow / kSecond + 60);
    RunFixedStep();
    EXPECT_EQ(TextOf(box->m_InfoLabel.Get()), "2/10");

    shop.GiftBoxRemainCnt = 0;
    // An explicit refresh reads the shop again, which the finished countdown no longer does. With
    // none left, the cool-down still running from above plays no part in what the tap offers.
    box->Refresh();
    box->OnClickGiftBox();
    EXPECT_TRUE(Shown(boxes->MsgBoxBuyGiftBox.Get())) << "none left: more are offered";
    EXPECT_FALSE(Shown(boxes->MsgBoxOpenGiftBox.Get()));
}

// ---- Maintenance banner

TEST_F(LobbyWidgets, TheMaintenanceBannerShowsWholeMinutesThenSlidesOutAfterTenSeconds)
{
    struct Case
    {
        uint32_t seconds;
        const char* text;
    };
    // Minutes are rounded down: 119 seconds are one whole minute and 59 seconds, shown as 1. Zero
    // is still a valid notice and gives a text.
    for (const Case& c : {Case{119, "Maintenance in 1 min"}, Case{0, "Maintenance in 0 min"}})
    {
        SCOPED_TRACE(c.seconds);
        game::CMaintenanceItem* banner = lw::MaintenanceItemTree(m, nullptr);
        game::SC_Maintenance* msg = game::SC_Maintenance::New();
        msg->remain_start_time = c.seconds;
        banner->SetMaintenance(msg);
        EXPECT_EQ(TextOf(banner->LabelText.Get()), c.text);
    }
    game::CMaintenanceItem* banner = lw::MaintenanceItemTree(m, nullptr);
    // Held apart from the banner, because the object is destroyed during the test and the last
    // line still asks about it.
    brask::Ref<GameObject> go = banner->get_gameObject();
    Frames(0.5); // slid in
    auto* slide = go->GetComponent<zunda::TweenPosition>();
    // One step is taken off so that the first check falls safely before the limit, whatever the
    // division's rounding does. The two steps after it carry the banner to the limit or just past
    // it.
    const int stepsInTen = static_cast<int>(game::CMaintenanceItem::kShownSeconds / FixedStep()) - 1;
    Step(banner, stepsInTen);
    EXPECT_FALSE(slide->get_enabled()) << "still shown";
    Step(banner, 2);
    EXPECT_TRUE(slide->get_enabled()) << "sliding out";
    // The slide's end asks for the removal, and the object is gone only once the frame has ended,
    // so EndOfFrame has to come before the check.
    Frames(0.5);
    EndOfFrame();
    EXPECT_FALSE(brask::IsAlive(go.Get())) << "removed at the end of its slide";
}

// ---- Beginner's arrow

class BeginnerArrow : public LobbyWidgets
{
protected:
    // Builds just enough of a lobby for the arrow to find its place: the static menu leads to the
    // strip, the strip's second content is the home page, and the button lies two levels below
    // that. The base SetUp goes first, as it resets the beginner manager that the hook is then set
    // on.
    void SetUp() override
    {
        LobbyWidgets::SetUp();
        // The lobby's strip with its three page contents, the home page's holding the button.
        GameObject* menuObj = NewObject("menu");
        // Switched off before the menu component is added, so that adding it does not wake it; the
        // real start-up would want far more than these few objects.
        menuObj->SetActive(false);
        game::MenuMain* menu = menuObj->AddComponent<game::MenuMain>();
        GameObject* strip = NewObject("background", menuObj);
        auto* background = strip->AddComponent<game::MainBackground>();
        background->m_ContentObjs = game::MainBackground::ObjectList::New();
        for (const char* name : {"0", "1", "2"})
            background->m_ContentObjs->Add(NewObject(name, strip));
        // The strip's contents are addressed by position, so their order counts: index 1 is the
        // home page, the middle of the three.
        home = background->m_ContentObjs->get_Item(1).Get();
        GameObject* button = NewObject("BtnDirectLeague", NewObject("MainPageCtrls", home));
        button->get_transform()->set_localPosition(KestoEngine::Vector3(-300, -120, 0));
        menu->background = strip;
        game::MenuMain::instance = menu;
        // The manager places its arrow through this hook. The base TearDown sets it back to null.
        game::BeginnerManager::PlaceArrow = &game::TP_Arrow::PlaceOn;
    }
    static void Level(uint16_t level) { game::PlayerAssetManager::get_Instance().AssetInfo().HomeLv = level; }
    // Null until an arrow has been made. The tests ask IsAlive, which also covers an object that
    // has been destroyed.
    static GameObject* Arrow() { return game::BeginnerManager::get_Instance()->BattleArrowObject.Get(); }
    GameObject* home = nullptr;
};

TEST_F(BeginnerArrow, OnlyABeginnerPastTheTutorialGetsOneArrowAtTheDirectLeagueButton)
{
    struct Case
    {
        const char* name;
        uint16_t level;
        bool tutorial;
        bool arrow;
    };
    // Both conditions are needed: the level must be below 5 and the tutorial must not be running.
    // The case that makes an arrow has to stay last, because the checks after the loop work on the
    // arrow it leaves.
    const Case cases[] = {
        {"level 5", 5, false, false},
        {"level 4 in the tutorial", 4, true, false},
        {"level 4 after the tutorial", 4, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Forgets the arrow and state of the case before, so each case begins without one.
        game::BeginnerManager::ResetForTests();
        Level(c.level);
        game::TutorialRecorder::Instance().SetProgressTutorial(c.tutorial);
        game::BeginnerManager::get_Instance()->CreateBattleInfoArrow();
        EXPECT_EQ(brask::IsAlive(Arrow()), c.arrow);
    }
    GameObject* first = Arrow();
    // A second call while the arrow exists keeps the same object. The lobby can therefore ask for
    // it repeatedly without piling up arrows.
    game::BeginnerManager::get_Instance()->CreateBattleInfoArrow();
    EXPECT_EQ(Arrow(), first) << "one arrow";
    EXPECT_EQ(first->get_name()->ToUTF8(), "BeginnerArrow");
    // The arrow hangs on the page and not on the button, so its position is given in the page's
    // space.
    EXPECT_EQ(first->get_transform()->get_parent(), home->get_transform());
}

TEST_F(BeginnerArrow, ItsGuidePieceStandsAtTheButtonAndThePageShowsAndHidesIt)
{
    // The page may switch the arrow before there is one. That has to be harmless and must not
    // create it.
    game::BeginnerManager::get_Instance()->SetActiveBattleInfoArrow(true);
    EXPECT_EQ(Arrow(), nullptr) << "nothing before the arrow exists";
    // The arrow as the tutorial's prefab makes it: a guide piece with its flip-book.
    GameObject* made = NewObject("TP_GuideArrow", home);
    made->AddComponent<game::TP_Arrow>();
    Level(1);
    game::BeginnerManager::get_Instance()->CreateBattleInfoArrow();
    GameObject* arrow = Arrow();
    ASSERT_NE(arrow, nullptr);
    // The given x is taken over, while the given depth of 5 is not: the piece puts itself at -1.
    game::TP_Arrow::PlaceOn(made, KestoEngine::Vector3(-300, -120, 5), 0);
    EXPECT_FLOAT_EQ(made->get_transform()->get_localPosition().x, -300);
    EXPECT_FLOAT_EQ(made->get_transform()->get_localPosition().z, -1) << "the piece's own offset in front";
    game::BeginnerManager::get_Instance()->SetActiveBattleInfoArrow(false);
    EXPECT_FALSE(arrow->get_activeSelf());
    game::BeginnerManager::get_Instance()->SetActiveBattleInfoArrow(true);
    EXPECT_TRUE(arrow->get_activeSelf());
}

// ---- Event banner

class Banner : public LobbyWidgets
{
protected:
    // The order is the point of this helper. The notices are set first because waking reads them,
    // the object stays inactive while its parts are wired, and "layout" is written before the
    // wake, so a banner that starts no cycle can be recognised by it.
    game::EventBanner* NewBanner(std::vector<std::string> notices)
    {
        game::PlayerAssetManager::get_Instance().EventBannerNoticeList = std::move(notices);
        GameObject* go = NewObject("eventBanner");
        go->SetActive(false);
        auto* banner = go->AddComponent<game::EventBanner>();
        lw::EventBannerParts(m, go, banner);
        banner->LabelNotice->set_text(brask::String::New("layout"));
        go->SetActive(true); // wakes
        return banner;
    }
    static std::string Line(game::EventBanner* banner) { return TextOf(banner->LabelNotice.Get()); }
    // The texts of the next `count` fade-ins, each called as the fade-out's end calls it.
    static std::vector<std::string> Next(game::EventBanner* banner, int count)
    {
        // No time passes here. Each call moves the rotation on by one and sets the label at once,
        // so a sequence can be checked without playing the fades.
        std::vector<std::string> shown;
        for (int i = 0; i < count; ++i)
        {
            banner->StartFadeIn(banner->TwAlphaLabel.Get());
            shown.push_back(Line(banner));
        }
        return shown;
    }
};

TEST_F(Banner, ThreeNoticesRotateFromTheSecondAfterWakingAndFromTheFirstAfterARefill)
{
    // Waking moves from the first place to the second, so "b" shows; the next three fade-ins give
    // "c", wrap to "a", and come back to "b".
    game::EventBanner* banner = NewBanner({"a", "b", "c"});
    EXPECT_EQ(Line(banner), "b") << "the wake advances once before its first fade-in";
    EXPECT_EQ(Next(banner, 3), (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_EQ(banner->get_NoticeList(), &game::PlayerAssetManager::get_Instance().EventBannerNoticeList)
        << "the player's own list, not a copy";
    // Only the place in the rotation is reset. The notices themselves stay in the player's list,
    // as the three texts that follow show.
    banner->ClearList();
    EXPECT_EQ(Next(banner, 3), (std::vector<std::string>{"a", "b", "c"}));
    // Refilled shorter, the rotation starts again from the first text.
    game::PlayerAssetManager::get_Instance().EventBannerNoticeList = {"x"};
    // With one notice, each fade-in shows it again; the place reached in the longer list is not
    // carried over.
    EXPECT_EQ(Next(banner, 2), (std::vector<std::string>{"x", "x"}));
}

TEST_F(Banner, ANoticeShownAgainReusesItsStringUntilItsTextChanges)
{
    // Texts of one, two, three and four bytes a character; a text and its neighbour differ only
    // in their last unit.
    game::EventBanner* banner = NewBanner({"plain", "caf\xC3\xA9", "\xE2\x82\xAC 5", "goal \xF0\x9F\x98\x80"});
    // The string objects are kept to compare identity, not text. The wake showed the second
    // notice, so this round runs third, fourth, first, second.
    std::vector<brask::String*> first;
    for (int i = 0; i < 4; ++i)
    {
        banner->StartFadeIn(banner->TwAlphaLabel.Get());
        first.push_back(banner->LabelNotice->get_text());
    }
    // After four fade-ins the rotation stands where the first round began, so the same index means
    // the same notice, and the very same object is expected.
    for (int i = 0; i < 4; ++i)
    {
        banner->StartFadeIn(banner->TwAlphaLabel.Get());
        EXPECT_EQ(banner->LabelNotice->get_text(), first[static_cast<size_t>(i)]) << "round two, notice " << i;
    }
    // Each place's text changed in place (the list's length kept): the new text shows, never the old string.
    std::vector<std::string>& list = game::PlayerAssetManager::get_Instance().EventBannerNoticeList;
    // Four texts replace four, so the rotation is not restarted. Each new text differs from the
    // old one only at its end, the third by an added space, so a check of the beginning alone
    // would wrongly keep the old string.
    list = {"plaim", "caf\xC3\xA8", "\xE2\x82\xAC 5 ", "goal \xF0\x9F\x98\x81"};
    const std::vector<std::string> changed = list;
    for (int i = 0; i < 4; ++i)
    {
        banner->StartFadeIn(banner->TwAlphaLabel.Get());
        // After the wake and eight fade-ins the second place was shown last, so the next is index
        // 2: i = 0, 1, 2, 3 stands for the places 2, 3, 0, 1.
        EXPECT_EQ(Line(banner), changed[static_cast<size_t>(i + 2) % 4]) << "the rotation goes on from the third";
        // first[i] was the string of this same place before the change, so it must not be handed
        // out again.
        EXPECT_NE(banner->LabelNotice->get_text(), first[static_cast<size_t>(i)]);
    }
}

TEST_F(Banner, TheCycleFadesInStaysFiveSecondsFadesOutAndGoesOnOverAnEmptiedList)
{
    // One cycle is a fade-in of about half a second, five seconds of rest and a fade-out as long
    // as the fade-in. The first checks fall at 0.6 s, in the rest, and at 6.1 s, after the first
    // change of text. The tween stays enabled through the rest, because the wait is part of its
    // fade-out.
    game::EventBanner* banner = NewBanner({"a", "b"});
    zunda::TweenAlpha* fade = banner->TwAlphaLabel.Get();
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(Line(banner), "b");
    Frames(0.6); // faded in
    EXPECT_TRUE(fade->get_enabled()) << "waiting to fade out";
    Frames(5.0);
    Frames(0.5); // faded out: the next fades in
    EXPECT_EQ(Line(banner), "a");
    game::PlayerAssetManager::get_Instance().EventBannerNoticeList.clear();
    // Longer than one more full cycle, so the next change of text happens with the list already
    // empty.
    Frames(6.2);
    EXPECT_EQ(Line(banner), "") << "an emptied list shows an empty line";
    EXPECT_TRUE(fade->get_enabled()) << "and keeps cycling";
}

TEST_F(Banner, AnEmptyListAtWakingStartsNoCycleAndAClosedBannerIgnoresAClose)
{
    // With nothing to show at the wake, the label keeps its layout text and no fade begins. An
    // emptied list in a running cycle is handled differently: that one goes on with an empty line.
    game::EventBanner* banner = NewBanner({});
    EXPECT_EQ(Line(banner), "layout");
    EXPECT_FALSE(banner->TwAlphaLabel->get_enabled());
    auto* slide = banner->get_gameObject()->AddComponent<zunda::TweenPosition>();
    // Switched off first, so that an enabled slide after setClose could only have been started by
    // setClose itself.
    slide->set_enabled(false);
    banner->setClose();
    EXPECT_FALSE(slide->get_enabled()) << "no slide for a banner that is not open";
    EXPECT_FALSE(banner->IsOpen);
}

// ---- Notice bubble

class Bubble : public Banner
{
protected:
    // These counts and the chosen card live in singletons that outlast the test, and a later one
    // would otherwise show reminders or the heroine's texts. They are put back before the base
    // takes the world down.
    void TearDown() override
    {
        game::MailManager::Instance().set_NewMailCount(0);
        game::FriendListManager::Instance().set_FriendReqCnt(0);
        game::PlayerState::Instance().assets.AssetInfo().set_DefaultCard(0);
        Banner::TearDown();
    }
    // The bubble on a home page of a lobby whose battle page has its banner (the lobby's Awake
    // not run).
    game::NoticeBubble* NewBubble()
    {
        // Woken with a single notice, so its label reads "before" until something refills it. The
        // case with nothing to show relies on that.
        banner = NewBanner({"before"});
        GameObject* holder = NewObject("LobbyHolder");
        holder->SetActive(false);
        // Created below an inactive parent, so adding the component does not run the lobby's
        // start-up. The bubble needs only the static instance and its eventBanner to reach the
        // banner.
        game::MenuMain* lobby = NewObject("Lobby", holder)->AddComponent<game::MenuMain>();
        lobby->eventBanner = banner->get_gameObject();
        game::MenuMain::instance = lobby;
        return lw::NoticeBubbleTree(m, NewObject("home"), 0, 0);
    }
    // Flattens each entry to its kind's number, a space and its text, such as "1 New mail", so
    // that a whole list can be compared in one expectation and a failure prints readably.
    static std::vector<std::string> Entries(game::NoticeBubble* bubble)
    {
        std::vector<std::string> entries;
        for (int32_t i = 0; i < bubble->m_NoticeList->get_Count(); ++i)
        {
            game::Notice* n = bubble->m_NoticeList->get_Item(i).Get();
            entries.push_back(std::to_string(static_cast<int32_t>(n->eNotice)) + " " + n->str->ToUTF8());
        }
        return entries;
    }
    game::EventBanner* banner = nullptr;
};

TEST_F(Bubble, TheServersNoticesSplitAtTheSeparatorAndTheRemindersFollowThem)
{
    using Lines = std::vector<std::string>;
    struct Case
    {
        const char* what;
        const char* notice;
        int32_t mails, requests;
        bool eve;
        Lines entries; // kind (0 server, 1 mail, 2 friend) and text
        Lines bannerList;
        bool cycling;
    };
    // The separator is a backslash and a dot, written "\\." in the source. It closes each notice,
    // so the text after the last one is empty and makes no entry. The bubble lists the notices and
    // then the reminders; the banner receives the reminders only when there is no server notice at
    // all.
    const Case cases[] = {
        {"two notices, each with its separator",
         "Cup day\\.Double gold\\.",
         0,
         0,
         false,
         {"0 Cup day", "0 Double gold"},
         {"Cup day", "Double gold"},
         true},
        {"only a mail reminder", "", 1, 0, false, {"1 New mail"}, {"New mail"}, true},
        {"notices and both reminders: the banner only the notices",
         "Hello\\.",
         2,
         1,
         false,
         {"0 Hello", "1 New mail", "2 A friend request"},
         {"Hello"},
         true},
        {"the heroine's reminders",
         "",
         1,
         1,
         true,
         {"1 Eve: new mail", "2 Eve: a friend request"},
         {"Eve: new mail", "Eve: a friend request"},
         true},
        {"nothing at all", "", 0, 0, false, {}, {}, false},
        {"a line break leaves the banner's text", "Two\nlines\\.", 0, 0, false, {"0 Two\nlines"}, {"Twolines"}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        game::NoticeBubble* bubble = NewBubble();
        game::MailManager::Instance().set_NewMailCount(c.mails);
        game::FriendListManager::Instance().set_FriendReqCnt(c.requests);
        // The player's own heroine type, with no manager choosing another: 2 is the woman.
        game::PlayerState::Instance().assets.AssetInfo().set_DefaultCard(c.eve ? 2 : 1);
        // The second text, with its own separators, goes into neither the bubble's entries nor the
        // banner's list, so none of the cases expects any of it.
        bubble->OnRecvDisplay(c.notice, "news one\\.\\.news two");
        EXPECT_EQ(Entries(bubble), c.entries);
        EXPECT_EQ(game::PlayerAssetManager::get_Instance().EventBannerNoticeList, c.bannerList);
        EXPECT_EQ(bubble->m_TwAlphaSelf->get_enabled(), c.cycling);
        // An entry starts with one digit and a space, and substr(2) cuts them off to leave the
        // text: "0 Cup day" becomes "Cup day".
        if (!c.entries.empty())
            EXPECT_EQ(TextOf(bubble->m_Label.Get()), c.entries[0].substr(2)) << "the first entry fades in";
        else
            EXPECT_EQ(TextOf(banner->LabelNotice.Get()), "before") << "the banner is left as it was";
    }
}

TEST_F(Bubble, TheCycleWrapsAStopHidesTheBubbleAndAReplayStartsFromTheFirst)
{
    game::NoticeBubble* bubble = NewBubble();
    // Unlike the event banner, the bubble begins with its first entry and does not advance before
    // the first fade-in.
    bubble->OnRecvDisplay("a\\.b\\.c\\.", "");
    zunda::UILabel* label = bubble->m_Label.Get();
    EXPECT_EQ(TextOf(label), "a");
    const KestoEngine::Color red = game::NoticeBubble::MainNoticeColor();
    EXPECT_NEAR(label->get_color().r, red.r, 1e-6f);
    EXPECT_NEAR(label->get_color().g, red.g, 1e-6f);
    std::vector<std::string> shown;
    // The direct calls stand in for the ends of three fade-outs and finish on "a" with a fade-in
    // just begun, which is where the timed part below starts from.
    for (int i = 0; i < 3; ++i)
    {
        bubble->StartFadeIn(bubble->m_TwAlphaSelf.Get());
        shown.push_back(TextOf(label));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"b", "c", "a"})) << "the fourth shown is the first again";

    // In the running cycle: shown five seconds after fading in, then out, then the next in.
    Frames(0.6);
    EXPECT_EQ(TextOf(label), "a");
    Frames(5.0);
    Frames(0.6);
    EXPECT_EQ(TextOf(label), "b");

    // Stop must do all three: halt the tween, drop its end callback so that no later end starts
    // the next entry, and set the alpha to zero so that the bubble is not left half visible.
    bubble->Stop();
    EXPECT_FALSE(bubble->m_TwAlphaSelf->get_enabled());
    EXPECT_EQ(bubble->m_TwAlphaSelf->onFinished, nullptr);
    EXPECT_EQ(bubble->m_TwAlphaSelf->get_alpha(), 0.0f);
    // Longer than a whole cycle of about six seconds, so a cycle still alive would have changed
    // the text by now.
    Frames(7.0);
    EXPECT_EQ(TextOf(label), "b") << "a stopped bubble changes nothing";

    // The entries received earlier are still held, so the replay needs nothing from the server.
    // The place goes back to the first entry, although "b" was on show when the bubble stopped.
    bubble->RefreshNoticeList(false);
    EXPECT_EQ(TextOf(label), "a") << "the replay starts from the first entry, without a request";
    EXPECT_TRUE(bubble->m_TwAlphaSelf->get_enabled());
}

// ---- Partner badge

TEST_F(LobbyWidgets, ThePartnerBadgeAlternatesRelationAndPointsFromItsRelationOn)
{
    struct Case
    {
        bool isFriend;
        const char* icon;
        const char* relation;
        const char* points;
        float red;
    };
    const Case cases[] = {
        {true, "global_icon_friend", "Friend", "+10 Point", 254 / 255.0f},
        {false, "global_icon_adventurer", "Adventurer", "+5 Point", 215 / 255.0f},
    };
    // One badge serves both cases. The first leaves it showing its points, so the second also
    // proves that SetInfo starts over with the relation.
    game::PartnerInfoBehaviour* badge = lw::PartnerBadgeTree(m, NewObject("Row"), 0, 0);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.relation);
        badge->SetInfo(c.isFriend);
        EXPECT_EQ(badge->m_Icon->get_spriteName()->ToUTF8(), c.icon);
        EXPECT_FLOAT_EQ(badge->m_Label->get_color().r, c.red);
        std::vector<std::string> shown{TextOf(badge->m_Label.Get())};
        for (int leg = 0; leg < 3; ++leg)
        {
            // Called directly, as the fade does at each return, with no tween needed. Each call
            // swaps the text, so the relation and three calls give relation, points, relation,
            // points.
            badge->OnPingPonged(nullptr);
            shown.push_back(TextOf(badge->m_Label.Get()));
        }
        EXPECT_EQ(shown, (std::vector<std::string>{c.relation, c.points, c.relation, c.points}));
    }
    // Set again in mid-alternation: the relation first.
    badge->SetInfo(true);
    EXPECT_EQ(TextOf(badge->m_Label.Get()), "Friend");
    badge->OnPingPonged(nullptr);
    EXPECT_EQ(TextOf(badge->m_Label.Get()), "+10 Point");
}

TEST_F(LobbyWidgets, ThePartnerBadgesFadeChangesTheTextAtEachReturn)
{
    game::PartnerInfoBehaviour* badge = lw::PartnerBadgeTree(m, NewObject("Row"), 0, 0);
    badge->SetInfo(false);
    // The fade takes about a second each way. At 1.05 s it has turned but not returned, and the
    // text must hold; at 2.05 s it is just past its return, where the swap happens.
    Frames(1.05);
    EXPECT_EQ(TextOf(badge->m_Label.Get()), "Adventurer") << "faded in, not yet back";
    Frames(1.0);
    EXPECT_EQ(TextOf(badge->m_Label.Get()), "+5 Point");
}

// ---- Collection row

class CollectionRow : public LobbyWidgets
{
protected:
    void SetUp() override
    {
        LobbyWidgets::SetUp();
        // Two items are enough: 3001 has rarity 1 and its slot does not glow, 3002 has rarity 2
        // and its slot does. An id such as 9999 stands for an item without a row.
        game::TableHolders::SetItems(game::KeyRows<game::Item>(game::ReadXmlRows(game::Item::kRowClass, R"(<I>
<Item It_ID="3001" It_rare="1"/><Item It_ID="3002" It_rare="2"/></I>)")));
        // The handle keeps the recorder alive, since a plain pointer in this fixture would not
        // hold it against the collector.
        probe = brask::GCHandle(brask::NewObject<effectstest::ActionRecorder>());
    }
    static game::ItemCollectionSet::IdArray* Ids(std::vector<int32_t> ids)
    {
        auto* array = game::ItemCollectionSet::IdArray::New(ids.size());
        for (size_t i = 0; i < ids.size(); ++i)
            (*array)[i] = ids[i];
        return array;
    }
    // The tap's action: the recorder's "Done", told the item.
    System::MulticastDelegate* Tapped()
    {
        // The method is looked up by name and number of parameters; the 1 picks the form of "Done"
        // that takes the tapped item.
        return System::MulticastDelegate::Create(
            System::Action::StaticClass(), probe.Target(),
            brask_class_get_method_from_name(effectstest::ActionRecorder::StaticClass(), "Done", 1));
    }
    static game::ItemColInfo* Slot(game::ItemCollectionSet* row, int i) { return (*row->m_ItemColInfos)[i].Get(); }
    brask::GCHandle probe;
};

TEST_F(CollectionRow, SlotsShowTheirStonesAtLevelOneAndATapHandsTheItemOver)
{
    game::ItemCollectionSet* row = lw::ItemCollectionRowTree(m, NewObject("Book"), "Row");
    // Fills all four slots, so that the shorter call after it has something to replace, to clear
    // and to leave.
    row->SetData(Ids({3001, 3001, 3001, 3001}), Tapped());
    // Two ids for four slots: the first slot changes to 3002, the second is cleared because 9999
    // has no row, and the third and fourth are not touched.
    row->SetData(Ids({3002, 9999}), Tapped());
    struct Case
    {
        int slot;
        int32_t stone; // 0: cleared
        bool glows;
    };
    for (const Case& c : {Case{0, 3002, true}, Case{1, 0, false}, Case{2, 3001, false}})
    {
        SCOPED_TRACE(c.slot);
        game::ItemColInfo* slot = Slot(row, c.slot);
        game::VornStone* stone = slot->m_VornStone->get_StoneInfo();
        EXPECT_EQ(stone != nullptr ? stone->get_ID() : 0, c.stone);
        if (stone != nullptr)
        {
            EXPECT_EQ(stone->get_Lv(), 1);
        }
        EXPECT_EQ(slot->m_GlowAni->get_enabled(), c.glows);
    }
    EXPECT_EQ(Slot(row, 3)->get_ItemInfo()->get_Key(), 3001) << "slots past the ids keep theirs";
    // Empties the shared record, so that it holds nothing but what the taps below add.
    effectstest::Calls().clear();
    Slot(row, 1)->OnClickItemCollection();
    EXPECT_TRUE(effectstest::Calls().empty()) << "no item, no action";
    Slot(row, 0)->OnClickItemCollection();
    EXPECT_EQ(effectstest::Calls(), std::vector<std::string>{"end"});
}

TEST_F(CollectionRow, ARareStonesGlowHalfSeenReplaysASecondAfterItEnds)
{
    game::ItemCollectionSet* row = lw::ItemCollectionRowTree(m, NewObject("Book"), "Row");
    // No action is needed for the stones and the glow; a null one is fine as long as nothing is
    // tapped.
    row->SetData(Ids({3002}), nullptr);
    game::ItemColInfo* slot = Slot(row, 0);
    auto* glow = brask::Ref<GameObject>(slot->m_GlowAni->get_gameObject())->GetComponent<zunda::UISprite>();
    EXPECT_FLOAT_EQ(glow->get_alpha(), game::ItemColInfo::kGlowAlpha);
    // The callback is invoked by hand below, so the test stops here if the slot has not set one.
    ASSERT_NE(slot->m_GlowAni->m_OnFinished.Get(), nullptr);
    slot->m_GlowAni->get_gameObject()->SetActive(false); // the glow's last pass switched it off
    // Plays the end of the glow without running its frames. The object has to be off already,
    // otherwise the later check could not tell a replay from a glow that never stopped.
    slot->m_GlowAni->m_OnFinished->Invoke();
    // The two spans, 0.9 s and then 1.1 s in all, lie on either side of the one-second rest.
    Frames(0.9);
    EXPECT_FALSE(slot->m_GlowAni->get_gameObject()->get_activeSelf()) << "resting";
    Frames(0.2);
    EXPECT_TRUE(slot->m_GlowAni->get_gameObject()->get_activeSelf()) << "played again";
}

// ---- List slide-in

TEST_F(LobbyWidgets, TheGridSlidesTheEntriesPresentAtTheCallFromTheStartOfTheirSlide)
{
    GameObject* grid = NewObject("Grid");
    auto* expansion = grid->AddComponent<game::GridExpansion>();
    // Adds one list entry with a half-second slide from x = 660 to 0, switched off so that only
    // the expansion can start it. The resting place has an odd x, y and depth, so that a change to
    // the wrong axis shows up.
    auto entry = [&](const char* name) {
        GameObject* go = NewObject(name, grid);
        go->AddComponent<zunda::UIDragPanelContents>();
        auto* slide = go->AddComponent<zunda::TweenPosition>();
        slide->from = KestoEngine::Vector3(660, 0, 0);
        slide->to = KestoEngine::Vector3(0, 0, 0);
        slide->duration = 0.5f;
        slide->set_enabled(false);
        go->get_transform()->set_localPosition(KestoEngine::Vector3(10, -96, 2));
        return slide;
    };
    zunda::TweenPosition* first = entry("Row0");
    zunda::TweenPosition* hidden = entry("Row1");
    hidden->get_gameObject()->SetActive(false);
    // Moves the active entry out of view along x only; its y of -96 stays, as that is its row in
    // the list.
    expansion->init();
    EXPECT_FLOAT_EQ(first->get_transform()->get_localPosition().x, game::GridExpansion::kOutsideX);
    EXPECT_FLOAT_EQ(first->get_transform()->get_localPosition().y, -96);
    // The game list reaches its grid's expansion by name, as it opens.
    grid->SendMessage(brask::String::New("setOpen"), KestoEngine::SendMessageOptions::DontRequireReceiver);
    // Added after the grid was opened. The expansion goes through its entries at the call itself,
    // so one that comes later is not started by it.
    zunda::TweenPosition* late = entry("Row2");
    EXPECT_TRUE(first->get_enabled());
    EXPECT_FALSE(hidden->get_enabled()) << "inactive entries stay";
    EXPECT_FALSE(late->get_enabled()) << "added after the call";
    Frames(0.3);
    // At 0.3 s the half-second slide is about 0.6 through. Opening again puts the factor back to
    // zero and does not let it run on.
    expansion->setOpen();
    EXPECT_FLOAT_EQ(first->get_tweenFactor(), 0) << "a second open restarts the slide";
    // Longer than the slide's half second, so the entry has arrived at the slide's end of 0, and
    // not at the 10 it had before init.
    Frames(0.6);
    EXPECT_FLOAT_EQ(first->get_transform()->get_localPosition().x, 0);
    // Closing runs the same slide backwards, so the entry ends at its starting x of 660.
    expansion->setClose();
    Frames(0.6);
    EXPECT_FLOAT_EQ(first->get_transform()->get_localPosition().x, 660) << "slid out";
}
} // namespace
