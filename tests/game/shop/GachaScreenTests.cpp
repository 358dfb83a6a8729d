// The gacha screen in the toolkit's world with the message boxes: the draw a tab sends and its
// cost check, the pity gauge, the draw reply and a manager skill's draw waiting for the screen; the
// performance with its balls, prompt and meteors stepped frame by frame on the virtual clock; the
// result popup's turning, new cards and closing tap; the banners' voice lines and the buttons'
// prices.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/content/RevealTree.h"
#include "game/cards/CardListUIContent.h"
#include "tests/Support/MessageBoxWorld.h"
#include "scripting-api/physics/Collider.h"
#include "PlatformDependent/iPhonePlayer/DeviceServices/iPhoneSystemInfo.h"
#include "game/cards/SealedCardBehaviour.h"
#include "game/cards/ShowEffect.h"
#include "game/core/OptionManager.h"
#include "game/dbmanager/DBManager.h"
#include "game/messages/CNetConverter.h"
#include "game/player/PlayerState.h"
#include "game/player/ServerLink.h"
#include "game/shop/GachaBanner.h"
#include "game/shop/GachaFinishPopupBehaviour.h"
#include "game/shop/GachaPerformPage.h"
#include "game/shop/GachaReplies.h"
#include "game/shop/GachaScenePanel.h"
#include "game/shop/GachaSceneTab.h"
#include "game/shop/RareGacha1Layout.h"
#include "game/shop/SkyPerformBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/boxes/MsgOverScenesManager.h"
#include "game/ui-widgets/controls/TweenAlphaGroup.h"
#include "game/ui-widgets/controls/UISpriteAnimationInstant.h"
#include "game/ui-widgets/effects/Shakes.h"
#include "game/ui-widgets/effects/TabPageBehaviour.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/GameCode/CloneObjectBindings.h"
#include "game/cards/CardInfoPopup.h"
#include "game/core/AsClass.h"
#include "Runtime/Input/TimeManager.h"
#include "scripting-api/bindings/MathBindings.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/Support/MessageBoxWorld.h"
#include "tests/Support/ObjectCount.h"
#include "tests/Support/PlayerCardWorld.h"
#include "tests/game/shop/GachaScreenTree.h"
#include "tests/game/support/TutorialRecorder.h"
#include "tests/game/ui-widgets/boxes/BoxWorld.h"
#include "tests/game/ui-widgets/effects/RunningTweens.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenColor.h"
#include "zunda/TweenPosition.h"
#include "zunda/TweenTransform.h"
#include "zunda/UICheckbox.h"
#include "zunda/UILabel.h"
#include "zunda/UISlider.h"
#include "zunda/UISprite.h"
#include "zunda/UITexture.h"

using namespace game;
using GO = KestoEngine::GameObject;
using Bytes = std::vector<uint8_t>;

namespace
{
// One list for the whole process, because ServerLink takes a plain function pointer that cannot
// carry a fixture. SetUp clears it, and a case that draws more than once clears it again between
// draws.
std::vector<Bytes>& Sent()
{
    static std::vector<Bytes> sent;
    return sent;
}

// Turns the message into bytes at once and copies them, so a recorded request no longer depends on
// msg or on the converter's array. The constant true reports every send as accepted.
bool RecordSend(NetMessage* msg, bool)
{
    ByteArray* raw = CNetConverter::ObjectToByteArray(msg);
    const auto* data = static_cast<const uint8_t*>(raw->Data());
    Sent().emplace_back(data, data + raw->Length());
    return true;
}

// Builds the bytes a draw request must have: six fixed ones, then the three values as four bytes
// each with the lowest first, 18 in all. A ten-draw of kind 1 thus has 01 00 00 00 after the fixed
// part and ends in 0A 00 00 00.
Bytes GachaRequest(int32_t type, int32_t colour, int32_t count)
{
    Bytes b{0x9B, 0x00, 0x12, 0x00, 0x00, 0x00};
    // The cast to unsigned makes the shift move plain bits, whatever the sign of the value.
    for (int32_t v : {type, colour, count})
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
    return b;
}

// The tree builder gives both tabs this same colour, so the expected requests follow it if it
// changes.
constexpr int32_t kColour = gachatest::kTabColour;
constexpr int kPlaces = gachatest::kPlaces;

// Gives each case its own freshly built screen and a time that moves only through Frame. The cases
// call the click and reply handlers directly, then read the fields, the boxes and the recorded
// requests.
class GachaScreen : public boxtest::BoxWorld
{
protected:
    // The order matters: the base world comes first, then the static state is reset, then the
    // link, the time and the character rows are put in place, and the screen is built on top of
    // them.
    void SetUp() override
    {
        BoxWorld::SetUp();
        clock = std::make_unique<player_world::StillClock>();
        player_world::Reset();
        GachaScenePanel::ResetStateForTests();
        TutorialRecorder::ResetForTests();
        TutorialRecorder::Instance();
        Sent().clear();
        ServerLink::Install([] { return true; }, &RecordSend);
        // A function-local static runs its initialiser once per process, so later cases do not
        // register the calls again. The value itself has no use, hence the cast to void below.
        static const bool mathCalls = [] {
            RegisterMathInternalCalls();  // the balls' headings, as the player's start-up registers them
            InstallCloningIntoBindings(); // the voice popup is a copy of its prefab
            return true;
        }();
        (void)mathCalls;
        now = 10.0;
        // The time manager has to start from the same value as now, since Frame adds to now and
        // hands over the sum.
        GetTimeManager().SetTime(now);
        // The design-data manager the screen reads its event row from, before the rows it replaces.
        DBManager::get_Instance();
        // Characters: 1-star 101, 3-star 103, 5-star 105, a manager 900.
        player_world::SetCharacters({{.id = 101, .number = 101, .value = 1},
                                     {.id = 103, .number = 103, .value = 3},
                                     {.id = 105, .number = 105, .value = 5},
                                     {.id = 900, .number = 900, .value = 4, .position = "SP"}});
        // Nothing due unless a case makes it due.
        GachaScenePanel::NextFreeGacha = GachaScenePanel::NextFreeFriendGacha = GachaLocalNow() + 100;
        // Built last because the builder calls Awake on the panel, the tabs, the balls and the
        // result popup, and these should run with the link, the time and the rows above already
        // set.
        BuildScreen();
    }
    // Takes the recorder off the link and drops the pending delayed calls before the shared state
    // is reset, so a call scheduled by one case cannot fire in the next. The base world goes last,
    // as it came first.
    void TearDown() override
    {
        ServerLink::Install(nullptr, nullptr);
        GetDelayedCallManager().ClearAll();
        GachaScenePanel::ResetStateForTests();
        TutorialRecorder::ResetForTests();
        player_world::Reset();
        clock.reset();
        BoxWorld::TearDown();
    }

    template <class T> static T* Tween(GO* go, float duration) { return gachatest::StoppedTween<T>(go, duration); }
    // The screen as the sub-scene holds it: two tabs with their buttons, the gauge, the page.
    void BuildScreen()
    {
        // Only the pointers are copied out of the tree; the fixture never deletes what they point
        // to.
        const gachatest::GachaScreenTree tree = gachatest::BuildGachaScreenTree();
        panel = tree.panel;
        rare = tree.rare;
        friends = tree.friends;
        page = tree.page;
        popup = tree.popup;
    }
    // A frame of `dt` seconds: the tweens' updates, then the delayed calls and coroutines.
    void Frame(double dt = 0.02)
    {
        // Both clocks move by the same dt before anything updates, so tweens, delayed calls and
        // coroutines all see the new time within this frame.
        AdvanceRealTime(dt);
        now += dt;
        GetTimeManager().SetTime(now);
        effectstest::UpdateRunningTweens();
        EndOfFrame();
    }
    void Run(double seconds)
    {
        // The small tolerance absorbs the rounding of the repeated 0.02: Run(0.3) makes 15 frames,
        // where a sum just under 0.3 would otherwise add a sixteenth. A span that is no multiple
        // of 0.02 is rounded up to a whole frame.
        for (double t = 0; t < seconds - 1e-9; t += 0.02)
            Frame(0.02);
    }
    // The screen opened as the sub-scene opens it, the rare tab on.
    void Open()
    {
        // The builder leaves the panel's object inactive, so it is switched on before Start.
        panel->get_gameObject()->SetActive(true);
        panel->Start();
    }
    static PlayerAssetManager& Assets() { return PlayerState::Instance().assets; }
    // A draw reply with the cards of `ids` (new where `news` says), as the server sends it.
    static SC_Gacha* Reply(uint8_t type, const std::vector<int32_t>& ids, const std::vector<bool>& news = {})
    {
        // The entries of info are written without a bounds check, so ids must not hold more cards
        // than the message has room for.
        SC_Gacha* msg = SC_Gacha::New();
        msg->gacha_type = type;
        msg->count = static_cast<int32_t>(ids.size());
        // A fixed count that the performance case expects to find again in PatPatCount.
        msg->not_level5_count = 7;
        for (size_t i = 0; i < ids.size(); ++i)
        {
            msg->info[i].card_id = ids[i];
            // Handles run on from 0x9000 in reply order, so a case can hold a card under 0x9000 to
            // make the first one already owned.
            msg->info[i].card_sid = 0x9000 + static_cast<int64_t>(i);
            // A news list shorter than ids, the empty default included, leaves the remaining cards
            // unmarked.
            msg->info[i].isnewcard = i < news.size() && news[i] ? 1 : 0;
        }
        return msg;
    }
    // Taps the page once the prompt has faded in, then lets every ball land.
    void LaunchAll(int cards)
    {
        // The prompt's fade-in takes 0.2 s in this tree and taps during it do not count, so 0.3 s
        // is enough. The taps then follow each other without a frame between them, one per card.
        Run(0.3);
        for (int i = 0; i < cards; ++i)
            page->OnClickScreen();
        Run(2.0);
    }
    // The shared card detail popup, when it shows.
    CardInfoPopup* OpenCardInfo()
    {
        // Null stands for both a popup of another class and one that is hidden, so callers need
        // only one check.
        auto* info = As<CardInfoPopup>(manager->CardInfoPopup.Get());
        return info != nullptr && info->get_gameObject()->get_activeSelf() ? info : nullptr;
    }
    // Closes the detail popup as its close button does, and lets its closing run.
    void CloseCardInfo()
    {
        // A failed ASSERT here leaves only this helper; the calling case goes on.
        CardInfoPopup* info = OpenCardInfo();
        ASSERT_NE(info, nullptr);
        info->OnClickCloseBtn();
        Run(1.0);
        // If the popup still shows after a second and still has its callback, the end of the
        // closing is called by hand, because the result popup's sequence waits for that callback.
        if (OpenCardInfo() != nullptr && info->OnCloseFunc != nullptr)
            info->OnCloseFinished(nullptr);
    }
    // Runs the result popup until it accepts the closing tap or waits at a detail popup (at most
    // `seconds`).
    void RunUntilPresentedOrFinished(double seconds = 10.0)
    {
        // The conditions are tested before each frame, so nothing advances if one already holds.
        // Running out of time returns in the same way, so the caller has to look which of the two
        // happened.
        for (double t = 0; t < seconds && !popup->IsOpenFinished && OpenCardInfo() == nullptr; t += 0.02)
            Frame(0.02);
    }
    // Runs the result popup until it accepts the closing tap (at most `seconds`).
    void RunUntilOpenFinished(double seconds = 10.0)
    {
        // An open detail popup does not end this loop, so the new cards must have been dealt with
        // before. A timeout is silent as well; a case that depends on the end checks
        // IsOpenFinished itself.
        for (double t = 0; t < seconds && !popup->IsOpenFinished; t += 0.02)
            Frame(0.02);
    }

    // Made before the screen and released before the base world is taken down.
    std::unique_ptr<player_world::StillClock> clock;
    // The one running time of a case, in seconds; Frame is the place that advances it.
    double now = 10.0;
    GachaScenePanel* panel = nullptr;
    GachaSceneTab* rare = nullptr;
    GachaSceneTab* friends = nullptr;
    GachaPerformPage* page = nullptr;
    GachaFinishPopupBehaviour* popup = nullptr;
};

// ---- Names

TEST_F(GachaScreen, EveryNameCalledByNameResolves)
{
    // These methods are looked up at run time by name and parameter count, so renaming one or
    // changing its parameters still compiles and would only show as a call that finds nothing. The
    // table catches that.
    struct Case
    {
        BraskClass* klass;
        const char* name;
        int params;
    };
    const Case cases[] = {
        {GachaScenePanel::StaticClass(), "Start", 0},
        {GachaScenePanel::StaticClass(), "OnUnload", 0},
        {GachaScenePanel::StaticClass(), "GachaBySkill", 1},
        {GachaScenePanel::StaticClass(), "OnRareRadioChange", 1},
        {GachaScenePanel::StaticClass(), "OnFriendRadioChange", 1},
        {GachaScenePanel::StaticClass(), "AppBackButtonClick", 0},
        {MsgBoxPatPatHelp::StaticClass(), "AppBackButtonClick", 0},
        {GachaSceneTab::StaticClass(), "StartMoveBtns", 0},
        {GachaSceneTab::StaticClass(), "OnBtnsMoved", 1},
        {GachaSceneTab::StaticClass(), "OnBannerFocusOn", 1},
        {GachaSceneTab::StaticClass(), "OnConfirmGo1", 0},
        {GachaSceneTab::StaticClass(), "OnConfirmGo10", 0},
        {GachaShipBehaviour::StaticClass(), "OnCrash", 1},
        {GachaShipBehaviour::StaticClass(), "OnStarFinished", 0},
        {GachaShipBehaviour::StaticClass(), "StartMove", 0},
        {GachaShipBehaviour::StaticClass(), "OnWindowEffFinished", 0},
        {GachaShipBehaviour::StaticClass(), "OnFullbodyEffFinished", 0},
        {GachaShipBehaviour::StaticClass(), "RestartWindowEff", 0},
        {GachaShipBehaviour::StaticClass(), "RestartFullbodyEff", 0},
        {GachaShipBehaviour::StaticClass(), "OnGpFinished", 1},
        {GachaPerformPage::StaticClass(), "OpenFinishPopup", 0},
        {GachaPerformPage::StaticClass(), "StartSplashEffect", 0},
        {GachaPerformPage::StaticClass(), "OnGroundArrived", 1},
        {GachaPerformPage::StaticClass(), "OnLargeSteamFaded", 1},
        {GachaPerformPage::StaticClass(), "OnSplashFaded", 1},
        {GachaPerformPage::StaticClass(), "OnPromptFadedIn", 1},
        {GachaPerformPage::StaticClass(), "OnPromptFadedOut", 1},
        {GachaFinishPopupBehaviour::StaticClass(), "OnComplete", 0},
        {GachaFinishPopupBehaviour::StaticClass(), "OnMoveFinished", 1},
        {GachaFinishPopupBehaviour::StaticClass(), "OnPlaceTurned", 0},
        {GachaFinishPopupBehaviour::StaticClass(), "OnShowEffectEnded", 0},
        {GachaFinishPopupBehaviour::StaticClass(), "OnCardInfoClosed", 0},
        {SealedCardBehaviour::StaticClass(), "OnFinishedCoverTw", 1},
        {MeteorPerformBehaviour::StaticClass(), "OnFallen", 1},
        {GachaVoiceLine::StaticClass(), "Play", 1},
    };
    // EXPECT rather than ASSERT, so one run lists every name that fails.
    for (const Case& c : cases)
        EXPECT_NE(brask_class_get_method_from_name(c.klass, c.name, c.params), nullptr) << c.name;
}

// ---- Draws

TEST_F(GachaScreen, TheDrawKindAndCostFollowTheTabTheCountAndWhatIsDue)
{
    // Each row sets the whole state a draw depends on. Read from the top, the rows fix the order
    // of precedence on the rare tab: tutorial, free draw, mileage, ticket, crystals. The rows with
    // freeDue and a count of 10 show that a free draw never covers a ten-draw, and the pairs 30
    // and 29, 300 and 299, 2000 and 1999 fix the exact prices.
    struct Case
    {
        const char* name;
        bool friendTab;
        int32_t count;
        bool tutorial, freeDue, mileage;
        int32_t tickets;
        int64_t cash, points;
        int32_t kind;    // 0: nothing sent
        const char* box; // the notice or shortage text shown, or ""
    };
    const Case cases[] = {
        {"tutorial over free", false, 1, true, true, false, 1, 0, 0, 1, ""},
        {"free over mileage and ticket", false, 1, false, true, true, 1, 0, 0, 5, ""},
        {"mileage over ticket", false, 1, false, false, true, 1, 0, 0, 4, ""},
        {"ticket", false, 1, false, false, false, 2, 0, 0, 3, ""},
        {"0 FP and 30 crystals pass a rare one-draw", false, 1, false, false, false, 0, 30, 0, 1, ""},
        {"29 crystals", false, 1, false, false, false, 0, 29, 0, 0, "ui_cashshop_chrono_shortage"},
        {"tickets do not pay a rare ten-draw: 300 needed", false, 10, false, true, false, 3, 300, 0, 1, ""},
        {"299 crystals for a rare ten-draw", false, 10, false, false, false, 3, 299, 0, 0,
         "ui_cashshop_chrono_shortage"},
        {"friend one-draw free", true, 1, false, true, false, 0, 0, 0, 6, ""},
        {"friend one-draw with points", true, 1, false, false, false, 0, 0, 200, 2, ""},
        {"friend ten-draw", true, 10, false, true, false, 0, 0, 2000, 2, ""},
        {"1999 FP for a friend ten-draw", true, 10, false, false, false, 0, 0, 1999, 0, "ui_n_info_req_fp"},
    };
    Open();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // All rows share one screen, so the previous row's request and boxes have to go first.
        Sent().clear();
        manager->MsgBoxNotice->get_gameObject()->SetActive(false);
        manager->MsgBoxYN->get_gameObject()->SetActive(false);
        TutorialRecorder::Instance().SetProgressTutorial(c.tutorial);
        // Offset 0 makes the free draw due at exactly this moment and offset 1 keeps it just out
        // of reach, which tests the boundary. That works only while the clock stands still between
        // here and the draw.
        GachaScenePanel::NextFreeGacha = GachaScenePanel::NextFreeFriendGacha = GachaLocalNow() + (c.freeDue ? 0 : 1);
        Assets().set_GachaTicket(c.tickets);
        Assets().set_Cash(c.cash);
        Assets().set_FP(c.points);
        GachaSceneTab* tab = c.friendTab ? friends : rare;
        // Both flags are written for every row, since the same tab objects would otherwise carry
        // them over from the row before. Tickets count on the rare tab only.
        tab->m_IsUsingTicket = !c.friendTab && c.tickets > 0;
        tab->m_IsUsingMileage = c.mileage;
        // Calls the confirm handlers directly, so the question that OnClickGo10Btn asks before a
        // rare ten-draw does not come between.
        if (c.count == 1)
            tab->OnConfirmGo1();
        else
            tab->OnConfirmGo10();
        // Comparing the whole list also catches a request that is sent twice.
        if (c.kind == 0)
            EXPECT_TRUE(Sent().empty());
        else
            EXPECT_EQ(Sent(), (std::vector<Bytes>{GachaRequest(c.kind, kColour, c.count)}));
        // The text counts only while its box is active, because a hidden box can still hold the
        // text of an earlier row.
        const std::string notice = manager->MsgBoxNotice->get_gameObject()->get_activeSelf()
                                       ? testsupport::DescText(manager->MsgBoxNotice.Get())
                                       : "";
        const std::string shortage =
            manager->MsgBoxYN->get_gameObject()->get_activeSelf() ? testsupport::DescText(manager->MsgBoxYN.Get()) : "";
        // Joining the two texts lets one comparison cover both boxes: an empty c.box means that
        // neither shows a text, and two open boxes would give a string that matches no row.
        EXPECT_EQ(notice + shortage, c.box);
    }
}

TEST_F(GachaScreen, ARareTenDrawIsConfirmedFirstAndAFullInventorySendsNothing)
{
    Open();
    // Well above the 300 needed, so the question is the one thing that holds the draw back.
    Assets().set_Cash(1000);
    rare->OnClickGo10Btn();
    EXPECT_TRUE(Sent().empty());
    ASSERT_TRUE(manager->MsgBoxYN->get_gameObject()->get_activeSelf());
    EXPECT_EQ(testsupport::DescText(manager->MsgBoxYN.Get()), "ui_pull_rare_warning");
    manager->MsgBoxYN->OnClickYesBtn();
    EXPECT_EQ(Sent(), (std::vector<Bytes>{GachaRequest(1, kColour, 10)}));

    // A free rare one-draw goes without the question, but not past a full inventory.
    Sent().clear();
    // Room for one card while two are held below, so the inventory counts as over its limit.
    Assets().AssetInfo().MaxInven = 1;
    PlayerState::Instance().inventory.set_IsInit(true);
    player_world::Hold(1, 101);
    player_world::Hold(2, 101);
    // Due at exactly now, so neither cost nor question can be the reason why nothing is sent.
    GachaScenePanel::NextFreeGacha = GachaLocalNow();
    rare->OnClickGo1Btn();
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(manager->MsgBoxLodgeLimitOver->get_gameObject()->get_activeSelf());
}

TEST_F(GachaScreen, TheFailureRepliesShowTheirBoxByCode)
{
    Open();
    // Code 1 must come first: nothing closes the boxes between the calls, and this is the step
    // that expects both closed.
    panel->OnRecvGachaFail(1);
    EXPECT_FALSE(manager->MsgBoxNotice->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(manager->MsgBoxYN->get_gameObject()->get_activeSelf());
    // Code 3 gives the same friend-point notice as the local cost check, and code 2 below gives
    // the crystal shortage in the yes/no box.
    panel->OnRecvGachaFail(3);
    EXPECT_EQ(testsupport::DescText(manager->MsgBoxNotice.Get()), "ui_n_info_req_fp");
    panel->OnRecvGachaFail(2);
    EXPECT_EQ(testsupport::TitleText(manager->MsgBoxYN.Get()), "ui_transfer_chronostone_shortage_title");
}

TEST_F(GachaScreen, ThePityGaugeLightsByCount)
{
    Open();
    struct Case
    {
        int32_t count;
        std::vector<bool> lit;
    };
    // 32 and 33 lie on both sides of the step where the outer two lights come on; the middle one
    // waits for 43. The slider runs downwards: 33 gives 1 - 33/43, about 0.23, and 43 gives 0.
    const Case cases[] = {{32, {false, false, false}}, {33, {true, false, true}}, {43, {true, true, true}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.count);
        GachaScenePanel::PatPatCount = c.count;
        panel->ShowPatPatSlider(true);
        EXPECT_FLOAT_EQ(panel->m_PatPatSlider->get_sliderValue(), 1.0f - c.count / 43.0f);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(panel->m_PatPatFullObj->get_Item(i)->get_activeSelf(), c.lit[i]) << i;
    }
    // Switching the gauge off hides its whole object, lights included.
    panel->ShowPatPatSlider(false);
    EXPECT_FALSE(panel->m_PatPatObj->get_activeSelf());
}

TEST_F(GachaScreen, HeldCardsShowAsDummiesWithoutTheirHandle)
{
    // The handle equals the card_sid that Reply gives its first card, so that card counts as held.
    // Level 7 shows below that the dummy takes over the held card's level, while the card that is
    // not held starts at 1.
    InvenCard* held = player_world::Hold(0x9000, 103, 7);
    SC_Gacha* msg = Reply(0, {103, 105}, {false, true});
    GachaDraw draw = GachaDrawOf(*msg, PlayerState::Instance().inventory);
    ASSERT_EQ(draw.cards.size(), 2u);
    EXPECT_NE(draw.cards[0].Get(), held);
    EXPECT_EQ(draw.cards[0]->get_Handle(), 0);
    EXPECT_EQ(draw.cards[0]->get_Lv(), 7);
    // Clearing the handle must touch the copy only; the card in the inventory keeps its own.
    EXPECT_EQ(held->get_Handle(), 0x9000);
    EXPECT_EQ(draw.cards[1]->get_Lv(), 1);
    EXPECT_EQ(draw.newMarks, (std::vector<bool>{false, true}));
    // The count comes from the message, so it is limited on both sides: 14 is cut to 11 and -3
    // gives no cards, although only two entries were filled in here.
    msg->count = 14;
    EXPECT_EQ(GachaDrawOf(*msg, PlayerState::Instance().inventory).cards.size(), 11u);
    msg->count = -3;
    EXPECT_TRUE(GachaDrawOf(*msg, PlayerState::Instance().inventory).cards.empty());
}

TEST_F(GachaScreen, AManagerSkillsDrawWaitsForTheNextStartAndLeavesAtTheEnd)
{
    Open();
    // In a reply, type 0 is the rare draw and 1 is not, unlike the kind in a request. That is why
    // IsRareGacha is expected to be false at the end.
    SC_Gacha* msg = Reply(1, {105});
    EXPECT_TRUE(ParkSkillGacha(*msg));
    EXPECT_TRUE(panel->get_gameObject()->get_activeSelf()) << "nothing starts on the open screen";
    EXPECT_FALSE(page->get_gameObject()->get_activeSelf());

    // Calls Start a second time on the same panel, which is the moment the parked draw is picked
    // up; the panel then hides as it does for a normal reply.
    panel->Start();
    EXPECT_TRUE(panel->IsBySkill);
    EXPECT_TRUE(page->get_gameObject()->get_activeSelf()) << "the start delivers the waiting draw";
    EXPECT_FALSE(panel->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(page->IsRareGacha);
}

// ---- The performance

TEST_F(GachaScreen, OneCardOneTapThenThePopupOpensThreeSecondsAfterThePromptFadedOut)
{
    Open();
    // Counted after the screen has opened and before the reply, so an object created for the
    // performance itself would show up in the comparison at the end.
    const size_t objects = testsupport::GameObjectCount();
    panel->OnRecvGacha(Reply(0, {101}));
    EXPECT_EQ(GachaScenePanel::PatPatCount, 7);
    EXPECT_FALSE(panel->get_gameObject()->get_activeSelf());
    EXPECT_EQ(testsupport::LabelText(page->m_TouchScreenCountLabel.Get()), "1");
    page->OnClickScreen(); // during the fade-in
    EXPECT_EQ(page->CurCardIdx, 0);
    Run(0.3);
    page->OnClickScreen();
    EXPECT_EQ(page->CurCardIdx, 1);
    page->OnClickScreen(); // during the fade-out
    Run(0.3);
    page->OnClickScreen(); // during the 3 s wait
    // With a fade-out of 0.2 s the wait runs from 0.2 s to 3.2 s after the launching tap. This run
    // ends at 2.8 s with the popup still closed, and the next one at 3.3 s finds it open. The two
    // extra taps must neither shorten nor restart the wait.
    Run(2.5);
    EXPECT_FALSE(popup->get_gameObject()->get_activeSelf());
    Run(0.5);
    EXPECT_TRUE(popup->get_gameObject()->get_activeSelf());
    EXPECT_EQ(testsupport::GameObjectCount(), objects) << "balls and places are reused";
}

TEST_F(GachaScreen, CardsFlyInReplyOrderWithTheirRaritysBallAndEffects)
{
    Open();
    OptionManager::get_Instance()->Vibration = true;
    // The counter is not reset between cases, so only the difference is checked below.
    const int vibrations = GetVibrationCount();
    panel->OnRecvGacha(Reply(0, {103, 105, 101}));
    LaunchAll(3);
    // Which ball carries which card is left open: every place is searched for active balls, and
    // the checks below use totals instead of positions.
    std::vector<GachaShipBehaviour*> landed;
    for (int i = 0; i < kPlaces; ++i)
        if (GachaShipBehaviour* ship = page->m_ShipList->get_Item(i).Get(); ship->get_gameObject()->get_activeSelf())
            landed.push_back(ship);
    ASSERT_EQ(landed.size(), 3u);
    int gp = 0, special = 0;
    for (GachaShipBehaviour* ship : landed)
    {
        EXPECT_TRUE(ship->m_StopBallSpr->get_gameObject()->get_activeSelf());
        gp += ship->Gp;
        special += ship->get_IsSpecialRarity() ? 1 : 0;
        if (ship->get_IsSpecialRarity())
        {
            EXPECT_EQ(ship->FlyBallSpr.Get(), ship->m_FlyBallSpecial.Get());
            EXPECT_TRUE(ship->m_FullbodyEff->get_gameObject()->get_activeSelf());
        }
    }
    // The sum shows that one card alone carries GP, as the 1-star and the 5-star cards add 0.
    EXPECT_EQ(gp, 6) << "the 3-star card of a rare draw";
    EXPECT_EQ(special, 1);
    // Three balls land but only one is special, and the phone vibrates once.
    EXPECT_EQ(GetVibrationCount(), vibrations + 1);
    // The list keeps the order of the reply and is not sorted by rarity.
    EXPECT_EQ(page->Cards->get_Item(0)->get_ID(), 103);
    EXPECT_EQ(page->Cards->get_Item(2)->get_ID(), 101);

    // The same card from a friend-point draw shows no GP.
    page->Open(page->Cards.Get(), page->IsNews.Get(), false);
    // The argument is the star value, the same 3 that gave 6 GP in the rare draw above.
    EXPECT_EQ(page->GetGp(3), 0);
}

TEST_F(GachaScreen, AMeteorStartsOnlyWhenOneIsFree)
{
    GO* skyObj = NewObject("Sky");
    // The meteors hang on plain objects built here, since the screen's tree has no sky.
    auto* sky = skyObj->AddComponent<SkyPerformBehaviour>();
    for (int i = 0; i < 2; ++i)
    {
        GO* go = NewObject("Meteor", skyObj);
        auto* fall = Tween<zunda::TweenPosition>(go, 1.0f);
        fall->to = KestoEngine::Vector3(0, -300, 0);
        auto* meteor = go->AddComponent<MeteorPerformBehaviour>();
        // Called by hand once the tween is on the object, so Awake can find it.
        meteor->Awake();
        sky->m_MeteorList->Add(meteor);
    }
    // An active object counts as busy. With the first one taken, a request for two meteors can
    // start only the second.
    sky->m_MeteorList->get_Item(0)->get_gameObject()->SetActive(true);
    sky->m_MeteorList->get_Item(1)->get_gameObject()->SetActive(false);
    EXPECT_EQ(sky->GenMeteor(2), 1);
    zunda::TweenPosition* fall = sky->m_MeteorList->get_Item(1)->get_gameObject()->GetComponent<zunda::TweenPosition>();
    // Equal travel in x and y means a diagonal path, although the fall was set up with a target x
    // of 0.
    EXPECT_FLOAT_EQ(fall->to.x - fall->from.x, fall->to.y - fall->from.y);
    // Both meteors are in flight now, so nothing more starts.
    EXPECT_EQ(sky->GenMeteor(2), 0);
}

// ---- The result popup

TEST_F(GachaScreen, TenCardsTwoNewStopAtEachNewCardAndPlayTheNewMarksTogether)
{
    Open();
    // Ten 1-star cards with the new ones at places 3 and 7, so the sequence has ordinary cards
    // before, between and after its stops.
    std::vector<int32_t> ids(10, 101);
    ids[3] = 103;
    ids[7] = 105;
    std::vector<bool> news(10, false);
    news[3] = news[7] = true;
    panel->OnRecvGacha(Reply(0, ids, news));
    LaunchAll(10);
    // LaunchAll has already let 2 s pass since the last tap, so this goes well beyond the 3 s
    // wait.
    Run(3.5);
    ASSERT_TRUE(popup->get_gameObject()->get_activeSelf());
    popup->OnClick(); // before the cards turned
    EXPECT_FALSE(popup->IsInvoking(brask::String::New("OnComplete")));
    // The sequence stops at each new card while its detail popup shows (a popup that refuses the
    // card lets the sequence go on).
    for (int stop = 0; stop < 2; ++stop)
    {
        RunUntilPresentedOrFinished();
        // Without a detail popup the sequence has either finished or run out of time; the ASSERT
        // after the loop tells which.
        if (OpenCardInfo() == nullptr)
            break;
        // A full second with the popup left open shows that the sequence really stands still and
        // is not just slow.
        Run(1.0);
        EXPECT_FALSE(popup->IsOpenFinished) << "it waits for the detail popup";
        CloseCardInfo();
    }
    RunUntilOpenFinished();
    ASSERT_TRUE(popup->IsOpenFinished);
    for (int i = 0; i < 10; ++i)
    {
        SealedCardBehaviour* place = popup->m_CardList->get_Item(i).Get();
        EXPECT_FALSE(place->m_Back->get_gameObject()->get_activeSelf()) << i;
        // The new badges' fades were held by the openings and then played together.
        zunda::TweenAlpha* badge = place->m_CardContent->m_IsNewObj->GetComponent<zunda::TweenAlpha>();
        EXPECT_EQ(place->m_CardContent->m_IsNewObj->get_activeSelf(), news[i]) << i;
        // A fade that is running is enabled and one that has played has moved its factor above 0,
        // so either state counts as played. An untouched badge has neither.
        EXPECT_EQ(badge->get_enabled() || badge->get_tweenFactor() > 0.0f, news[i]) << i;
    }
}

TEST_F(GachaScreen, TheNewCardsAcquisitionEffectPlaysInOrderAndTwoQuickTapsCloseOnce)
{
    Open();
    UsePhysicsCalls();
    testsupport::RuntimeBoxMaker maker;
    // The reveal tree gets a collider that starts disabled, which the check below uses as the sign
    // that the reveal is showing.
    ShowEffect* reveal = content::reveal::RevealTree(maker, NewObject("Reveal"), [](KestoEngine::GameObject* root) {
        root->AddComponent<KestoEngine::BoxCollider>()->set_enabled(false);
    });
    popup->m_ShowEffect = reveal;
    auto revealing = [&] { return reveal->GetComponent<KestoEngine::Collider>()->get_enabled(); };
    // The middle card is not new, so the reveals have to skip it and still keep the reply's order.
    panel->OnRecvGacha(Reply(0, {105, 101, 103}, {true, false, true}));
    LaunchAll(3);
    Run(3.5);
    std::vector<int32_t> revealed;
    for (int stop = 0; stop < 2; ++stop)
    {
        // Like RunUntilPresentedOrFinished, but it also stops at the reveal, which comes before
        // the detail popup and waits for a tap of its own.
        for (double t = 0; t < 10.0 && !popup->IsOpenFinished && OpenCardInfo() == nullptr && !revealing(); t += 0.02)
            Frame(0.02);
        if (revealing())
        {
            // The reveal's closing tap; the detail popup follows.
            revealed.push_back(reveal->m_InvenCard->get_ID());
            // No frame runs between this tap and the next check, so the detail popup has to open
            // within this call; otherwise the loop ends early and the list of revealed cards comes
            // out short.
            reveal->OnClickEnd();
        }
        if (OpenCardInfo() == nullptr)
            break;
        CloseCardInfo();
    }
    RunUntilOpenFinished();
    EXPECT_EQ(revealed, (std::vector<int32_t>{105, 103}));
    // Both taps fall into the same frame, before the closing has run. The second must not disturb
    // it: after 0.6 s popup and page are gone and the screen is back.
    popup->OnClick();
    popup->OnClick();
    Run(0.6);
    EXPECT_FALSE(popup->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(page->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(panel->get_gameObject()->get_activeSelf()) << "the screen shows again";
}

// ---- Banners and buttons

TEST_F(GachaScreen, AManagerBannerCyclesNineVoiceLinesAPlayerTen)
{
    Open();
    GachaBanner* banner = NewObject("Banner")->AddComponent<GachaBanner>();
    struct Case
    {
        int32_t character;
        int lines;
    };
    // 900 is the character with the position SP and has one line fewer than a player.
    for (const Case& c : {Case{900, 9}, Case{105, 10}})
    {
        SCOPED_TRACE(c.character);
        banner->SetData(0, c.character, brask::String::New("gachaBanner_event_red12"));
        ASSERT_NE(banner->CharInfo, nullptr);
        ASSERT_NE(banner->PlayVoiceFuncList, nullptr);
        ASSERT_EQ(banner->PlayVoiceFuncList->get_Count(), c.lines);
        // From index 0, one tap fewer than there are lines reaches the last one: 8 taps lead to
        // index 8 of nine, and the ninth goes back to 0. The next character therefore starts from
        // 0 too.
        for (int i = 0; i < c.lines - 1; ++i)
            banner->OnClickPlayVoiceBtn();
        EXPECT_EQ(banner->get_PlayVoiceIdx(), c.lines - 1);
        banner->OnClickPlayVoiceBtn();
        EXPECT_EQ(banner->get_PlayVoiceIdx(), 0);
    }
    // The banner still holds the ten lines of 105, so 10 is the first index past the end and wraps
    // to 0.
    banner->set_PlayVoiceIdx(10);
    EXPECT_EQ(banner->get_PlayVoiceIdx(), 0);
}

TEST_F(GachaScreen, WithVoicesOffEveryVoiceTapShowsThePopup)
{
    Open();
    // The popup is copied from this object, which needs the cloning calls registered in SetUp.
    panel->PrefabMentSoundPopup = NewObject("MentSoundPopup");
    OptionManager::get_Instance()->set_SndMentOn(false);
    GachaBanner* banner = NewObject("Banner")->AddComponent<GachaBanner>();
    banner->SetData(0, 105, brask::String::New("gachaBanner_event_red12"));
    const size_t before = panel->get_transform()->get_childCount();
    banner->OnClickPlayVoiceBtn();
    banner->OnClickPlayVoiceBtn();
    // Each tap adds a copy of its own under the panel, so the first is not reused for the second.
    EXPECT_EQ(panel->get_transform()->get_childCount(), before + 2);
    EXPECT_EQ(banner->get_PlayVoiceIdx(), 2) << "the lines are still asked for";
}

TEST_F(GachaScreen, TheButtonsShowTheirPrices)
{
    struct Case
    {
        int32_t tabType;
        int32_t tickets;
        const char* one;
        const char* ten;
    };
    // With tickets in hand the one-draw button shows how many there are, here 4, in place of the
    // 30 crystals, while the ten-draw keeps its price because tickets do not pay for it. The other
    // values match the costs in the draw cases.
    const Case cases[] = {{0, 0, "30", "300"}, {0, 4, "4", "300"}, {1, 0, "200", "2000"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.one);
        Assets().set_GachaTicket(c.tickets);
        GachaSceneTab* tab = c.tabType == 0 ? rare : friends;
        tab->m_Gacha1->m_TabType = tab->m_Gacha10->m_TabType = c.tabType;
        // The labels are written in OnEnable, so it is called by hand after the tickets and the
        // tab type are set. The screen itself is never opened in this case.
        tab->m_Gacha1->OnEnable();
        tab->m_Gacha10->OnEnable();
        EXPECT_EQ(testsupport::LabelText(tab->m_Gacha1->m_ValueLabel.Get()), c.one);
        EXPECT_EQ(testsupport::LabelText(tab->m_Gacha10->m_ValueLabel.Get()), c.ten);
    }
}
} // namespace
