// The lobby's periphery in the message boxes' world: the top bar's values, gauges and count-up,
// its recall button through the offer's life and its notices; the daily attendance and
// returning-user calendars (when they may open, what a day shows, the queue and the stored day);
// and the manager panel's skill use, refusals and tutorial rule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/cards/RecallCharContent.h"
#include "game/core/TutorialService.h"
#include "game/dbmanager/DBManager.h"
#include "game/lobby/DailyEventPopup.h"
#include "game/lobby/ManagementMain.h"
#include "game/lobby/ManagementSelection.h"
#include "game/lobby/MenuMain.h"
#include "game/lobby/TopUserInfo.h"
#include "game/player/InvenCard.h"
#include "game/player/PlayerAssetManager.h"
#include "game/player/PlayerState.h"
#include "game/player/RecallManager.h"
#include "game/subscenes/MainDirectShowPopupManager.h"
#include "game/tables/TableHolders.h"
#include "game/data/RowLoader.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxYN_UseManagerSkillBehaviour.h"
#include "game/ui-widgets/effects/NumberCounters.h"
#include "game/ui-widgets/effects/ProgressBars.h"
#include "game/ui-widgets/effects/SimpleComeOutBehaviour.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "stand-ins/brask/Coroutine.h"
#include "tests/game/ui-widgets/boxes/BoxWorld.h"
#include "zunda/TweenPosition.h"
#include "zunda/UIButtonColor.h"
#include "zunda/UILabel.h"
#include "zunda/UISlider.h"
#include "zunda/UISprite.h"

namespace
{
using KestoEngine::GameObject;
using testsupport::LabelText;

// The clock the tests read through Now(). It stands still until AdvanceSeconds moves it, so an end
// time worked out from it is exact and a test can land on the very second an offer runs out.
int64_t g_NowTicks = 0;
int64_t Now()
{
    return g_NowTicks;
}

// A tutorial that is in progress of one kind, at one trigger step, and counts its steps.
struct TutorialDouble : game::TutorialService
{
    // The two flags stand for the two kinds of tutorial and are set apart from each other. With
    // both false no tutorial runs, which is how a test starts.
    bool normal = false;
    bool trigger = false;
    int32_t triggerStep = 0;
    int32_t steps = 0;
    bool IsProgressTutorial(game::eTutorialType eType) override
    {
        // Every type other than NORMAL is answered with the trigger flag.
        return eType == game::eTutorialType::NORMAL ? normal : trigger;
    }
    // The step counts only while the trigger tutorial runs: with trigger false even a matching
    // triggerStep gives false, so a leftover step number does no harm.
    bool IsTriggerState(int32_t nStep) override { return trigger && nStep == triggerStep; }
    void SetNextStep() override { ++steps; }
};

// What DailyPopup() hands back: the popup, still inactive, and its cells in list order, so
// items[4] is the cell of day 5.
struct DailyParts
{
    game::DailyEventPopup* popup;
    std::vector<game::DailyEventItem*> items;
};

// Builds on the box world and adds what the lobby code reads from process-wide places: clock,
// assets, recall offer, tutorial, tables and stored preferences. SetUp puts each in a known state;
// TearDown undoes it so that nothing reaches the next test.
class LobbyPeriphery : public boxtest::BoxWorld
{
protected:
    void SetUp() override
    {
        BoxWorld::SetUp();
        // Noon on a fixed day, so no result depends on the machine's date or on a test running
        // across midnight.
        g_NowTicks = System::DateTime::New(2026, 12, 31, 12, 0, 0).m_Ticks;
        System::SetDateTimeNowSource(&Now);
        game::PlayerAssetManager::get_Instance().AssetInfo() = game::PlayerAsset();
        game::RecallManager::ResetForTests();
        game::TutorialService::Install(&tutorial);
        game::DBManager::ResetForTests();
        // Fetched after the reset, so that the two calendars below are loaded into the instance
        // the code under test will find.
        db = game::DBManager::get_Instance();
        std::string daily, quiet;
        const char* const kinds[] = {"GOLD", "CRY", "GP", "FP"};
        // Twenty-eight rows whose kind goes round by day % 4: day 1 is CRY with 10, day 3 is FP
        // with 30, day 4 is back at GOLD with 40, and day 28 is GOLD with 280.
        for (int day = 1; day <= 28; ++day)
            daily += "<DailyeventA Index=\"" + std::to_string(day) + "\" Content=\"" + kinds[day % 4] + "\" Value=\"" +
                     std::to_string(day * 10) + "\"/>";
        // The returning-user calendar is shorter, fourteen days of gold from 100 to 1400.
        for (int day = 1; day <= 14; ++day)
            quiet += "<ReturnUser Index=\"" + std::to_string(day) + "\" Content=\"GOLD\" Value=\"" +
                     std::to_string(day * 100) + "\"/>";
        db->LoadResourceXmlText(game::eDB::DAILYEVENT_A, "daily", "<DailyeventAs>" + daily + "</DailyeventAs>");
        db->LoadResourceXmlText(game::eDB::RETURNUSER, "quiet", "<ReturnUsers>" + quiet + "</ReturnUsers>");
        // The key of a stored day ends in the account's number, and the tests store under accounts
        // 7 and 8. Preferences can outlive a test, so a day left by an earlier one would make a
        // calendar look already shown.
        for (const char* key : {"DailyEvent7", "DailyEvent8", "QuietDailyEvent7"})
            KestoEngine::PlayerPrefs::DeleteKey(brask::String::New(key));
    }
    void TearDown() override
    {
        // Lobby() sets this pointer by hand, without the controller waking, so it is cleared by
        // hand too; otherwise it would still point at this test's object after the world is torn
        // down.
        game::MenuMain::instance = nullptr;
        // The double is a member of the fixture and dies with it, so the service must let go of
        // its address first.
        game::TutorialService::Uninstall(&tutorial);
        game::DBManager::ResetForTests();
        // Drops the box and character tables that single tests put in; a later test that counts on
        // a missing row would otherwise find one.
        game::TableHolders::Reset();
        game::RecallManager::ResetForTests();
        game::PlayerAssetManager::get_Instance().AssetInfo() = game::PlayerAsset();
        // Takes the frozen clock out again, so later tests do not read g_NowTicks.
        System::SetDateTimeNowSource(nullptr);
        BoxWorld::TearDown();
    }
    // Moves the clock forward without running anything: code that looks at the time notices at its
    // next call or coroutine step.
    static void AdvanceSeconds(int64_t seconds) { g_NowTicks += seconds * System::DateTime::kTicksPerSecond; }
    static zunda::UILabel* Label(const char* name, GameObject* parent)
    {
        return NewObject(name, parent)->AddComponent<zunda::UILabel>();
    }
    // A gauge whose fill "Foreground" is `width` wide.
    static zunda::UISlider* Gauge(const char* name, GameObject* parent, float width = 100.0f)
    {
        GameObject* bar = NewObject(name, parent);
        GameObject* fill = NewObject("Foreground", bar);
        fill->AddComponent<zunda::UISprite>();
        // The x scale is the fill's width in units. The top bar takes it as the full size of the
        // gauge, which is why the stamina test expects 100 in m_fProgressBarSTFullSize.
        brask::Ref<KestoEngine::Transform>(fill->get_transform())->set_localScale(KestoEngine::Vector3(width, 10, 1));
        auto* slider = bar->AddComponent<zunda::UISlider>();
        slider->foreground = fill->get_transform();
        return slider;
    }
    // The top bar with every widget, woken by its activation.
    game::TopUserInfo* Bar()
    {
        GameObject* obj = NewObject("TopUserInfo");
        // Switched off before the component is added, so that the bar does not wake while its
        // widget fields are still empty.
        obj->SetActive(false);
        auto* bar = obj->AddComponent<game::TopUserInfo>();
        bar->LabelName = Label("LabelName", obj);
        bar->LabelGold = Label("LabelGold", obj);
        bar->LabelCash = Label("LabelCash", obj);
        bar->LabelGP = Label("LabelGP", obj);
        bar->LabelST = Label("LabelST", obj);
        bar->LabelBP = Label("LabelBP", obj);
        bar->LabelDimensionStone = Label("LabelDimensionStone", obj);
        bar->SliderRank = Gauge("SliderRank", obj);
        bar->SliderST = Gauge("SliderST", obj);
        bar->SliderBP = Gauge("SliderBP", obj);
        GameObject* recall = NewObject("RecallButton", obj);
        GameObject* face = NewObject("Background", recall);
        face->AddComponent<zunda::UISprite>();
        // The name matters: the recall test looks this child up as "Label" to read how far it is
        // dimmed.
        Label("Label", recall);
        // Starts disabled, so that a test finding it enabled knows ShowRecallBtn started it.
        recall->AddComponent<zunda::TweenPosition>()->set_enabled(false);
        auto* button = recall->AddComponent<zunda::UIButton>();
        button->tweenTarget = face;
        // A grey unlike the white of an open offer, so the two states of the button can be told
        // apart by colour.
        button->disabledColor = KestoEngine::Color(0.5f, 0.5f, 0.5f, 1);
        bar->RecallButton = button;
        // The bar wakes here, with its widgets in place, and starts counting up from the assets as
        // they are now. A test that wants certain values must set them before calling Bar().
        obj->SetActive(true);
        return bar;
    }
    static GameObject* RecallObj(game::TopUserInfo* bar) { return bar->RecallButton->get_gameObject(); }
    static void Offer(int32_t character, bool used, int64_t secondsLeft)
    {
        game::RecallManager& recall = game::RecallManager::Instance();
        recall.RecallCardBaseID = character;
        recall.IsRecalled = used;
        // Measured from the test clock: 3600 gives an offer open for an hour, 0 one that ends at
        // this very moment.
        recall.EndDate = System::DateTime::get_Now().AddSeconds(static_cast<double>(secondsLeft));
    }
    // A lobby controller that never woke, for the handlers that need one.
    game::MenuMain* Lobby()
    {
        GameObject* obj = NewObject("MenuMain");
        // Keeping the object inactive stops the controller from waking, so none of its own
        // start-up runs; the instance pointer is then set by hand below.
        obj->SetActive(false);
        game::MenuMain* menu = obj->AddComponent<game::MenuMain>();
        game::MenuMain::instance = menu;
        return menu;
    }

    // Builds the daily popup and leaves it inactive. The caller sets the assets first and then
    // activates it, because the activation is what fills the cells and joins the queue.
    static DailyParts DailyPopup()
    {
        GameObject* obj = NewObject("DailyEventPopup");
        obj->SetActive(false);
        DailyParts made{obj->AddComponent<game::DailyEventPopup>(), {}};
        GameObject* list = NewObject("List", obj);
        // One cell for each day of the loaded calendar. Names and indexes count from 0 while days
        // count from 1, so DailyEventItem0 shows day 1.
        for (int i = 0; i < 28; ++i)
        {
            GameObject* cell = NewObject(("DailyEventItem" + std::to_string(i)).c_str(), list);
            auto* item = cell->AddComponent<game::DailyEventItem>();
            item->LabelDay = NewObject("LabelDay", cell)->AddComponent<zunda::UILabel>();
            item->LabelValue = NewObject("LabelValue", cell)->AddComponent<zunda::UILabel>();
            item->SprTodayFrame = NewObject("SprTodayFrame", cell)->AddComponent<zunda::UISprite>();
            item->SprMask = NewObject("SprMask", cell)->AddComponent<zunda::UISprite>();
            item->ParentCheck = NewObject("ParentCheck", cell)->get_transform();
            made.items.push_back(item);
        }
        made.popup->m_ParentList = list->get_transform();
        made.popup->m_ParentFull = NewObject("Full", obj)->get_transform();
        made.popup->LabelInfo = NewObject("LabelInfo", obj)->AddComponent<zunda::UILabel>();
        return made;
    }

    // Installed by address in SetUp, so changing its fields in the middle of a test takes effect
    // at the next question the code asks it.
    TutorialDouble tutorial;
    game::DBManager* db = nullptr;
};

// ---- The top bar -------------------------------------------------------------------------------
TEST_F(LobbyPeriphery, TheTopBarShowsTheAssetsAndKeepsItsGaugesWithinFull)
{
    struct Case
    {
        const char* name;
        int32_t stamina, maxStamina;
        const char* staminaText;
        float staminaGauge;
    };
    // The gauge is value over maximum, held within 0 to 1: 12/40 is 0.3, 45/40 would be 1.125 and
    // is shown as 1, and 0/0 must give an empty gauge instead of a division by zero. The text
    // keeps the real numbers in each case.
    const Case cases[] = {
        {"below the maximum", 12, 40, "12/40", 0.3f},
        {"above the maximum: the real value, a full gauge", 45, 40, "45/40", 1.0f},
        {"no maximum yet", 0, 0, "0/0", 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        game::PlayerAsset& a = game::PlayerAssetManager::get_Instance().AssetInfo();
        a.Gold = 1234567;
        a.Cash = 50;
        a.GP = 9000;
        a.Stamina = c.stamina;
        a.MaxStamina = c.maxStamina;
        a.Vorn = 3;
        a.MaxVorn = 6;
        a.DimensionStone = 1200;
        // The home experience drives the rank gauge, 30 of 120 or 0.25, and the 3 of 6 set above
        // gives the other gauge its 0.5. Values that differ show up a gauge fed from the wrong
        // pair.
        a.HomeLv = 7;
        a.HomeExp = 30;
        a.HomeMaxExp = 120;
        // A new bar for each row, made after the assets are set, so that each starts its count-up
        // from 0.
        game::TopUserInfo* bar = Bar();
        // The gauges count up from 0 first; the values are those the bar writes at once.
        EXPECT_FLOAT_EQ(bar->SliderST->get_sliderValue(), 0.0f);
        // The counters go first, since a running one would keep writing its own in-between values
        // over those SetUserInfo puts in the same labels and gauges.
        bar->DestroyIncUserInfo();
        bar->SetUserInfo();
        EXPECT_EQ(LabelText(bar->LabelGold.Get()), "1,234,567");
        EXPECT_EQ(LabelText(bar->LabelCash.Get()), "50");
        EXPECT_EQ(LabelText(bar->LabelGP.Get()), "9,000");
        EXPECT_EQ(LabelText(bar->LabelST.Get()), c.staminaText);
        EXPECT_EQ(LabelText(bar->LabelBP.Get()), "3/6");
        EXPECT_EQ(LabelText(bar->LabelDimensionStone.Get()), "1,200");
        EXPECT_FLOAT_EQ(bar->SliderST->get_sliderValue(), c.staminaGauge);
        EXPECT_FLOAT_EQ(bar->SliderBP->get_sliderValue(), 0.5f);
        EXPECT_FLOAT_EQ(bar->SliderRank->get_sliderValue(), 0.25f);
        EXPECT_FLOAT_EQ(bar->m_fProgressBarSTFullSize, 100.0f) << "the fill's width, taken full";
    }
}

TEST_F(LobbyPeriphery, TheCountUpRunsOnTheWidgetsUntilAFreshReplyRemovesIt)
{
    game::PlayerAsset& a = game::PlayerAssetManager::get_Instance().AssetInfo();
    a.Stamina = 20;
    a.MaxStamina = 40;
    game::TopUserInfo* bar = Bar();
    // The counter sits on the label's own object, so its presence there is the sign that the
    // count-up is running.
    auto* count = bar->LabelST->GetComponent<game::CIncreaseNum>();
    ASSERT_NE(count, nullptr) << "the stamina counts up";
    EXPECT_NE(bar->LabelBP->GetComponent<game::CIncreaseNum>(), nullptr);
    for (zunda::UISlider* gauge : {bar->SliderRank.Get(), bar->SliderST.Get(), bar->SliderBP.Get()})
        EXPECT_NE(gauge->GetComponent<game::CSmoothIncreaseUISlider>(), nullptr);
    // One step, taken by hand. It must leave the label short of the final 20/40, which shows that
    // the count passes through values in between.
    count->FixedUpdate();
    EXPECT_NE(LabelText(bar->LabelST.Get()), "20/40") << "counting from 0";
    bar->DestroyIncUserInfo();
    // Checked straight after the call, with no frame in between: the counters have to be gone at
    // once, or a fresh reply's values could still be written over.
    EXPECT_EQ(bar->LabelST->GetComponent<game::CIncreaseNum>(), nullptr);
    EXPECT_EQ(bar->LabelBP->GetComponent<game::CIncreaseNum>(), nullptr);
    for (zunda::UISlider* gauge : {bar->SliderRank.Get(), bar->SliderST.Get(), bar->SliderBP.Get()})
        EXPECT_EQ(gauge->GetComponent<game::CSmoothIncreaseUISlider>(), nullptr);
    bar->DestroyIncUserInfo(); // nothing left to remove
}

TEST_F(LobbyPeriphery, TheRecallButtonShowsAValidOfferDimmedOnceUsedAndHidesOtherwise)
{
    struct Case
    {
        const char* name;
        int32_t character;
        bool used;
        int64_t secondsLeft;
        bool shown;
        float labelAlpha;
    };
    // A used offer stays visible but dimmed, while no character or a spent time hides the button.
    // The last row has an end equal to the present moment, which already counts as over.
    const Case cases[] = {
        {"no offer", 0, false, 3600, false, 1.0f},
        {"an open offer", 4101, false, 3600, true, 1.0f},
        {"a used offer", 4101, true, 3600, true, 0.5f},
        {"an offer at its end", 4101, false, 0, false, 1.0f},
    };
    // One bar serves all the rows, so RefreshRecallBtn must also undo the state before: the button
    // comes back after being hidden, dims, and hides again.
    game::TopUserInfo* bar = Bar();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Offer(c.character, c.used, c.secondsLeft);
        bar->RefreshRecallBtn();
        ASSERT_EQ(RecallObj(bar)->get_activeSelf(), c.shown);
        // The colours of a hidden button are not looked at, so labelAlpha has no effect in the
        // rows that hide it.
        if (!c.shown)
            continue;
        auto* face = brask::Ref<GameObject>(bar->RecallButton->tweenTarget)->GetComponent<zunda::UISprite>();
        const KestoEngine::Color expected = c.used ? bar->RecallButton->disabledColor : KestoEngine::Color(1, 1, 1, 1);
        // Red alone tells the states apart, being 0.5 when dimmed and 1 when open.
        EXPECT_FLOAT_EQ(face->get_color().r, expected.r);
        brask::Ref<KestoEngine::Transform> label =
            brask::Ref<KestoEngine::Transform>(RecallObj(bar)->get_transform())->Find(brask::String::New("Label"));
        EXPECT_FLOAT_EQ(brask::Ref<GameObject>(label->get_gameObject())->GetComponent<zunda::UILabel>()->get_alpha(),
                        c.labelAlpha);
    }
}

TEST_F(LobbyPeriphery, AnOfferThatRunsOutWhileTheLobbyIsOpenHidesTheButtonAndClearsTheOffer)
{
    game::TopUserInfo* bar = Bar();
    Offer(4101, false, 2);
    bar->RefreshRecallBtn();
    ASSERT_TRUE(RecallObj(bar)->get_activeSelf());
    brask::Enumerator routine = bar->UpdateRecallBtnRoutine();
    // The routine is stepped by hand instead of being started on the bar, so the test decides how
    // much time passes between two looks at the offer. The cast goes through the common object
    // base to reach MoveNext.
    auto* steps = static_cast<brask::CoroutineEnumerator*>(static_cast<brask::Object*>(routine.Get()));
    EXPECT_TRUE(steps->MoveNext()) << "waits for the first fixed step";
    AdvanceSeconds(1);
    EXPECT_TRUE(steps->MoveNext()) << "still open";
    EXPECT_TRUE(RecallObj(bar)->get_activeSelf());
    // Two seconds have now passed, exactly the length of the offer, so the end time itself is
    // enough to close it; no further tick is needed.
    AdvanceSeconds(1);
    EXPECT_FALSE(steps->MoveNext()) << "ends with the offer";
    EXPECT_FALSE(RecallObj(bar)->get_activeSelf());
    // The routine clears the offer as well as hiding the button. A character of 0 is the "no
    // offer" state, so a later refresh keeps the button hidden.
    EXPECT_EQ(game::RecallManager::Instance().RecallCardBaseID, 0);
}

TEST_F(LobbyPeriphery, TheRecallButtonSlidesInAndTakesTapsOnlyWhenAskedTo)
{
    game::TopUserInfo* bar = Bar();
    // Showing is tried both first and after hiding, so the direction has to be set anew on each
    // call and cannot be left over from the last slide.
    for (bool show : {true, false, true})
    {
        SCOPED_TRACE(show);
        bar->ShowRecallBtn(show);
        // Bar() left this tween disabled, so the first round proves that the call switches it on.
        auto* slide = RecallObj(bar)->GetComponent<zunda::TweenPosition>();
        EXPECT_TRUE(slide->get_enabled()) << "the slide plays";
        EXPECT_EQ(slide->get_direction() == AnimationOrTween::Direction::Reverse, show)
            << "in is backward, out is forward";
    }
}

TEST_F(LobbyPeriphery, TheRecallButtonsTapTellsWhyNoRecallCanBeMade)
{
    game::TopUserInfo* bar = Bar();
    // The same offer brings up a notice once a lobby exists, as the first row below shows, so the
    // silence here comes from the missing MenuMain instance alone.
    Offer(0, false, 3600);
    bar->RecallBtnClick();
    EXPECT_FALSE(game::boxes::IsShown(manager->MsgBoxNotice.Get())) << "no lobby: nothing";
    Lobby();
    struct Case
    {
        const char* name;
        int32_t character;
        bool used;
        const char* text;
    };
    // The order of the refusals: without a character the tap says there is no offer, and with one
    // already used it says the recall is done. Both offers have an hour left, so time plays no
    // part. The texts compared are keys.
    const Case cases[] = {
        {"no offer", 0, false, "ui_ch_recall_notice_rest"},
        {"a used offer", 4101, true, "ui_ch_recall_notice_done"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Offer(c.character, c.used, 3600);
        bar->RecallBtnClick();
        ASSERT_TRUE(game::boxes::IsShown(manager->MsgBoxNotice.Get()));
        EXPECT_EQ(testsupport::TitleText(manager->MsgBoxNotice.Get()), "ui_ch_skin_notice");
        EXPECT_EQ(testsupport::DescText(manager->MsgBoxNotice.Get()), c.text);
        // Closed by hand so that the next row's check proves a new opening and not a box left up
        // by the row before.
        manager->MsgBoxNotice->get_gameObject()->SetActive(false);
    }
}

// ---- The daily reward calendars ----------------------------------------------------------------
bool Shown(KestoEngine::Component* c)
{
    // Looks at the object's own switch and not at its parents', so a widget inside an inactive
    // popup can still count as shown.
    return brask::Ref<GameObject>(c->get_gameObject())->get_activeSelf();
}

// The steps build on each other through the stored days, so their order matters. Each asks both
// calendars twice, with true for opening by itself at login and false for opening by the button.
TEST_F(LobbyPeriphery, ACalendarOpensByItselfOncePerCountedDayAndAccountAndNeverOutOfTurn)
{
    game::PlayerAsset& a = game::PlayerAssetManager::get_Instance().AssetInfo();
    using game::DailyEventPopup;
    using game::QuietDailyEventPopup;
    struct Step
    {
        const char* name;
        // quietDay 0 means that no returning-user event runs. Any other value here is its counted
        // day, which shuts the daily calendar out.
        int32_t account, day, quietDay;
        bool tutorial;
        bool dailyByLogin, dailyByButton, quietByLogin, quietByButton;
        bool showDaily, showQuiet; // shown then, which stores the day
    };
    // Step 1 stores day 5 for account 7, so step 2 refuses at login but not by the button. Account
    // 8 has its own key and day 6 differs from the stored 5, so both may open. The tutorial
    // refuses even the button. From step 6 the returning-user calendar replaces the daily one,
    // stores day 3 and then refuses a second opening at login.
    const Step steps[] = {
        {"day 5, nothing stored", 7, 5, 0, false, true, true, false, false, true, false},
        {"day 5 again", 7, 5, 0, false, false, true, false, false, false, false},
        {"another account on the device", 8, 5, 0, false, true, true, false, false, false, false},
        {"day 6", 7, 6, 0, false, true, true, false, false, false, false},
        {"during the tutorial", 7, 7, 0, true, false, false, false, false, false, false},
        {"a returning-user event takes the place", 7, 7, 3, false, false, false, true, true, false, true},
        {"its day again", 7, 7, 3, false, false, false, false, true, false, false},
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.name);
        a.UserHandle = s.account;
        a.DailyLogin = s.day;
        a.QuietDailyLogin = s.quietDay;
        tutorial.normal = s.tutorial;
        EXPECT_EQ(DailyEventPopup::IsValidShowDailyEvent(true), s.dailyByLogin);
        EXPECT_EQ(DailyEventPopup::IsValidShowDailyEvent(false), s.dailyByButton);
        EXPECT_EQ(QuietDailyEventPopup::IsValidShowDailyEvent(true), s.quietByLogin);
        EXPECT_EQ(QuietDailyEventPopup::IsValidShowDailyEvent(false), s.quietByButton);
        // Saving needs no popup on screen: the account and the day come from the assets set above,
        // so a bare object is enough.
        if (s.showDaily)
            DailyEventPopup().SaveDailyEvent();
        if (s.showQuiet)
            QuietDailyEventPopup().SaveDailyEvent();
    }
    // Still day 5, although days 6 and 7 were asked about since: asking whether a calendar may
    // open must not store anything. The two calendars keep separate keys, so neither overwrites
    // the other's day.
    EXPECT_EQ(
        brask::Ref<brask::String>(KestoEngine::PlayerPrefs::GetString(brask::String::New("DailyEvent7")))->ToUTF8(),
        "DailyEventDay_5");
    EXPECT_EQ(brask::Ref<brask::String>(KestoEngine::PlayerPrefs::GetString(brask::String::New("QuietDailyEvent7")))
                  ->ToUTF8(),
              "QuietDailyEventDay_3");
}

TEST_F(LobbyPeriphery, TheDailyCalendarMarksTheDaysReachedAndTodayAndJoinsTheQueueOnce)
{
    game::MainDirectShowPopupManager* queue = game::MainDirectShowPopupManager::get_Instance();
    ASSERT_TRUE(brask::IsAlive(queue));
    game::PlayerAsset& a = game::PlayerAssetManager::get_Instance().AssetInfo();
    a.UserHandle = 7;
    struct Case
    {
        const char* name;
        int32_t day;
        int reached; // days with their check mark
        int today;   // the item of today, -1 for none
        bool full;
        const char* info;
    };
    // On day 5 items 0 to 4 are checked, item 4 has the frame, and items 0 to 3 are veiled. Day 29
    // lies past the last item, so all 28 are checked and veiled, none is today, and the "full"
    // part appears with its own text.
    const Case cases[] = {
        {"day 1", 1, 1, 0, false, "dailyevent_reward0"},
        {"day 5", 5, 5, 4, false, "dailyevent_reward0"},
        {"day 29: every day done", 29, 28, -1, true, "dailyevent_reward_29"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        a.DailyLogin = c.day;
        DailyParts daily = DailyPopup();
        // The activation fills the cells from DailyLogin and puts the popup in the queue, so the
        // day has to be set before this line.
        daily.popup->get_gameObject()->SetActive(true);
        int reached = 0, today = -1;
        for (int i = 0; i < 28; ++i)
        {
            game::DailyEventItem* item = daily.items[static_cast<size_t>(i)];
            EXPECT_EQ(LabelText(item->LabelDay.Get()), std::to_string(i + 1));
            const bool checked = brask::Ref<GameObject>(item->ParentCheck->get_gameObject())->get_activeSelf();
            reached += checked ? 1 : 0;
            // today is noted before the veil is checked below, because that check leaves out the
            // very item found here.
            if (Shown(item->SprTodayFrame.Get()))
                today = i;
            // A reached day is veiled, except today's.
            EXPECT_EQ(Shown(item->SprMask.Get()), checked && i != today);
        }
        EXPECT_EQ(reached, c.reached);
        EXPECT_EQ(today, c.today);
        EXPECT_EQ(Shown(daily.popup->m_ParentFull.Get()), c.full);
        EXPECT_EQ(LabelText(daily.popup->LabelInfo.Get()), c.info);
        ASSERT_TRUE(queue->IsHaveObject(daily.popup->get_gameObject()));
        EXPECT_EQ(queue->GetPopupObjectData(daily.popup->get_gameObject())->Priority, 4);
        // The queue's own re-activation finds it queued and leaves it up.
        daily.popup->get_gameObject()->SetActive(false);
        // The popup has now been activated twice, yet the single close below must be enough to
        // take it out of the queue; that is what shows it joined once.
        daily.popup->get_gameObject()->SetActive(true);
        daily.popup->CloseBtnClick();
        EXPECT_FALSE(daily.popup->get_gameObject()->get_activeSelf());
        EXPECT_FALSE(queue->IsHaveObject(daily.popup->get_gameObject())) << "the close lets the queue go on";
    }
}

TEST_F(LobbyPeriphery, ADaysRewardTextAndIconFollowItsKind)
{
    // Box 3 is the one row in the table. Boxes looked up under 9 are missing on purpose, to reach
    // the fallback names.
    game::TableHolders::SetBoxes(
        game::KeyRows<game::Box>(game::ReadXmlRows(game::Box::kRowClass, R"(<B><Box Box_id="3"/></B>)")));
    struct Case
    {
        const char* name;
        const char* content;
        int32_t value;
        const char* text;
        const char* icon;
    };
    // A box with a row is named after it, as box_name_character_3; without one the general name of
    // its kind is used and the icon stays the same. A card whose character is unknown and a kind
    // the calendar does not know give empty texts and icons.
    const Case cases[] = {
        {"gold", "GOLD", 100, "dailyevent_reward_Gold", "MissonReward_txt_gold"},
        {"crystals", "CRY", 5, "dailyevent_reward_CRY", "crystal_icon_m2"},
        {"GP", "GP", 30, "dailyevent_reward_GP", "honor_icon_s"},
        {"friend points", "FP", 40, "dailyevent_reward_FP", "friendShip_icon_s"},
        {"a card box", "CARDBOX", 3, "box_name_character_3", "randomBox_card"},
        {"a card box without its row", "CARDBOX", 9, "ui_randombox_player_singular", "randomBox_card"},
        {"an item box without its row", "ITEMBOX", 9, "ui_randombox_vorn_singular", "randomBox_stone"},
        {"a card without its character", "CARD", 77, "", ""},
        {"a kind the calendar does not show", "TICKET", 1, "", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The row is read from XML like the real calendar, so the content and value pass through
        // the same parsing before the reward is worked out.
        brask::Ref<game::RowList> rows = game::ReadXmlRows(
            game::DailyeventA::kRowClass, std::string("<D><DailyeventA Index=\"1\" Content=\"") + c.content +
                                              "\" Value=\"" + std::to_string(c.value) + "\"/></D>");
        auto* row = static_cast<game::Dailyevent*>(rows->get_Item(0).Get());
        // The result is used without a null check, so a kind with nothing to show must give an
        // empty string and not null.
        EXPECT_EQ(game::DailyRewardDay::GetTypeValue(row)->ToUTF8(), c.text);
        EXPECT_EQ(game::DailyRewardDay::GetTypeSpriteName(row)->ToUTF8(), c.icon);
    }
}

TEST_F(LobbyPeriphery, ACardDaysThumbnailStandsNearerThanItsPlateAtOneDistanceHoweverOftenDrawn)
{
    // Draw calls of other atlases go back to front by their distance from the camera, which looks
    // along +z: the thumbnail stands a little on the camera's side of the slot, between the day's
    // number and its reward's text, and drawing the day again moves it no further.
    DailyParts daily = DailyPopup();
    game::DailyEventItem* item = daily.items[4];
    // DailyPopup() leaves the icon out, so this test supplies the one it measures.
    item->SprType = NewObject("SprType", item->get_gameObject())->AddComponent<zunda::UISprite>();
    brask::Ref<KestoEngine::Transform> icon = item->SprType->get_transform();
    // An x of 0 and a y of 2 are the slot's own place. Finding them unchanged later shows that the
    // thumbnail is moved in depth alone.
    icon->set_localPosition(KestoEngine::Vector3(0, 2, 0));
    brask::Ref<game::RowList> rows =
        game::ReadXmlRows(game::DailyeventA::kRowClass, R"(<D><DailyeventA Index="5" Content="CARD" Value="77"/></D>)");
    auto* row = static_cast<game::Dailyevent*>(rows->get_Item(0).Get());
    float firstZ = 0.0f;
    // Drawn three times because a step added to the present depth, instead of a depth set
    // outright, would look right the first time and drift from the second.
    for (int drawing = 1; drawing <= 3; ++drawing)
    {
        SCOPED_TRACE(drawing);
        item->SetEventItem(0, row, false);
        const KestoEngine::Vector3 at = icon->get_localPosition();
        EXPECT_FLOAT_EQ(at.x, 0.0f);
        EXPECT_FLOAT_EQ(at.y, 2.0f);
        // The camera looks along +z, so a negative z is nearer to it. The limit of -1 keeps the
        // thumbnail from passing in front of the reward's text.
        EXPECT_LT(at.z, 0.0f);
        EXPECT_GT(at.z, -1.0f);
        // The first drawing sets the depth that the second and third are held to.
        if (drawing == 1)
            firstZ = at.z;
        EXPECT_FLOAT_EQ(at.z, firstZ);
        // Smaller than the slot's 70 units: the day's number and the reward's text stay clear of it.
        EXPECT_LT(icon->get_localScale().y, 40.0f);
    }
}

// ---- The manager panel -------------------------------------------------------------------------
TEST_F(LobbyPeriphery, TheManagerPanelShowsASkillRefusalInTheNoticeBox)
{
    auto* panel = NewObject("Management")->AddComponent<game::ManagementMain>();
    struct Case
    {
        int32_t reason;
        const char* text;
    };
    // The reply handlers' table names every reason (tested with them); the panel shows its text
    // in the notice box, the last named reason and those past either end included.
    const Case cases[] = {
        {0, "ui_n_info_req_gold"},
        {7, "ui_n_error_skill_cooltime"},
        {8, "ui_n_error_skill_unknown"},
        {-1, "ui_n_error_skill_unknown"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.reason);
        panel->OnUseSkillFailed(c.reason);
        ASSERT_TRUE(game::boxes::IsShown(manager->MsgBoxNotice.Get()));
        EXPECT_EQ(testsupport::TitleText(manager->MsgBoxNotice.Get()), "ui_n_sc_fail_skill");
        EXPECT_EQ(testsupport::DescText(manager->MsgBoxNotice.Get()), c.text);
        // Hidden again so that each reason has to open the box itself.
        manager->MsgBoxNotice->get_gameObject()->SetActive(false);
    }
}

TEST_F(LobbyPeriphery, AManagerSlotsTapOpensTheSelectionOnlyWhereTheTutorialAllows)
{
    auto* panel = NewObject("Management")->AddComponent<game::ManagementMain>();
    auto* selection = NewObject("Selection")->AddComponent<game::ManagementSelection>();
    // The panel opens its selection through this field, so the two are joined by hand before the
    // first tap.
    panel->ManagementSelection = selection;
    using game::eChPosition;
    using game::eManagerType;
    struct Case
    {
        const char* name;
        bool trigger;
        int32_t triggerStep;
        eChPosition pos;
        bool opens;
        int32_t tutorialSteps;
    };
    // Without a tutorial a real position opens. While the trigger tutorial runs, the scouter slot
    // is refused and the trainer slot opens; at step 3 that tap also moves the tutorial on by one,
    // at step 2 it does not.
    const Case cases[] = {
        {"a sponsor slot", false, 0, eChPosition::SP, true, 0},
        {"no manager position", false, 0, eChPosition::NONE, false, 0},
        {"a scouter slot in the trigger tutorial", true, 3, eChPosition::CT, false, 0},
        {"a trainer slot in the trigger tutorial's step 3", true, 3, eChPosition::TR, true, 1},
        {"a trainer slot at another step", true, 2, eChPosition::TR, true, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        tutorial.trigger = c.trigger;
        tutorial.triggerStep = c.triggerStep;
        tutorial.steps = 0;
        // Put back to NONE before each tap, so that a position found afterwards was set by this
        // tap. The step counter is cleared for the same reason.
        selection->m_Position = eChPosition::NONE;
        panel->OnClickSlot(c.pos, eManagerType::SUB);
        EXPECT_EQ(selection->m_Position, c.opens ? c.pos : eChPosition::NONE);
        // The type is not put back between rows: once the first row has opened the selection as
        // SUB, it reads SUB in the refused rows too.
        EXPECT_EQ(selection->m_Type, eManagerType::SUB);
        EXPECT_EQ(tutorial.steps, c.tutorialSteps);
    }
}

TEST_F(LobbyPeriphery, AnEmptyManagerSlotsUseButtonSendsNothing)
{
    auto* panel = NewObject("Management")->AddComponent<game::ManagementMain>();
    panel->OnClickUseBtn(game::eChPosition::NONE, game::eManagerType::MAIN);
    EXPECT_FALSE(game::boxes::IsShown(manager->MsgBoxUseManagerSkill.Get())) << "not a manager position";
    // A fresh manager set, so that the trainer position asked for next is a valid one that holds
    // nobody. This is a different refusal from the one above, where the position itself is not a
    // manager's.
    game::PlayerState::Instance().managers = game::ManagementManager();
    panel->OnClickUseBtn(game::eChPosition::TR, game::eManagerType::MAIN);
    EXPECT_FALSE(game::boxes::IsShown(manager->MsgBoxUseManagerSkill.Get())) << "the box shows no empty slot";
    // The yes of an empty slot: nothing to use, nothing shown.
    panel->SendPendingUseSkill();
    EXPECT_FALSE(game::boxes::IsShown(manager->MsgBoxNotice.Get()));
}

TEST_F(LobbyPeriphery, ThePanelIsTheInstanceFromItsWakeToItsDestructionAndKeepsTheBackKeyWhileOpen)
{
    GameObject* obj = NewObject("Management");
    auto* panel = obj->AddComponent<game::ManagementMain>();
    // The object is active, so adding the component wakes it and it takes the instance straight
    // away.
    EXPECT_EQ(game::ManagementMain::get_Instance(), panel);
    auto* other = NewObject("Other")->AddComponent<game::ManagementMain>();
    other->CreateInstance();
    EXPECT_EQ(game::ManagementMain::get_Instance(), other) << "the newest woken panel";
    // Destroyed at once and not at the end of the frame, so the next line already sees the result:
    // the instance becomes null and does not fall back to the older panel, which is still alive.
    KestoEngine::Object::DestroyImmediate(other->get_gameObject());
    EXPECT_EQ(game::ManagementMain::get_Instance(), nullptr);
    panel->CreateInstance();
    EXPECT_EQ(game::ManagementMain::get_Instance(), panel) << "an empty instance is taken";
    panel->Open();
    EXPECT_EQ(Registrations(panel), 1);
    // A second opening must not register again, or the one Close below would leave an entry behind
    // that goes on catching the back key.
    panel->Open();
    EXPECT_EQ(Registrations(panel), 1) << "registered once";
    panel->Close();
    EXPECT_EQ(Registrations(panel), 0);
    EXPECT_EQ(panel->VornStoneProduceID, 0);
    panel->StartStoneAni(nullptr); // no stone: nothing
}

// ---- The recall box's card view ----------------------------------------------------------------
TEST_F(LobbyPeriphery, TheRecallCardViewShowsTheCardOrItsRewardWithTheHandedCardsNumbers)
{
    // Character 11921 is what the recall of 100 gives. 200 is a known character but has no reward,
    // so it reaches the branch where no other card can be shown.
    game::TableHolders::SetCharacters(game::KeyRows<game::Character>(game::ReadXmlRows(
        game::Character::kRowClass, R"(<C><Character Ch_ID="100" Ch_Number="100" Ch_Name_ID="tx_star" Ch_Value="5"/>
            <Character Ch_ID="11921" Ch_Number="11921" Ch_Name_ID="tx_reward" Ch_Value="5"/>
            <Character Ch_ID="200" Ch_Number="200" Ch_Name_ID="tx_common" Ch_Value="3"/></C>)")));
    struct Case
    {
        const char* name;
        int32_t character;
        bool reward;
        const char* shownName;
    };
    // The reward flag changes whose name is shown and nothing else: 100 is shown as itself or as
    // 11921, while the level and the other numbers come from the handed card in all three rows.
    const Case cases[] = {
        {"the card itself", 100, false, "tx_star"},
        {"its recall reward", 100, true, "tx_reward"},
        {"a character without a reward: the numbers only", 200, true, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameObject* obj = NewObject("RecallChar");
        auto* view = obj->AddComponent<game::RecallCharContent>();
        view->m_CharNameLabel = Label("Name", obj);
        view->m_CloverLabel = Label("Clover", obj);
        view->m_CurLvLabel = Label("Lv", obj);
        view->m_LimitBreakLabel = Label("LimitBreak", obj);
        view->m_PlusLabel = Label("Plus", obj);
        // Emptied first, so an empty name afterwards means that the view wrote none; the row
        // without a reward relies on this.
        view->m_CharNameLabel->set_text(brask::String::Empty());
        // The level is 12 and the limit break 2; the plus value is the sum 1 + 2 + 3 + 4 = 10,
        // shown as +10. The clover count is the 5 near the end: character 200 has a Ch_Value of 3
        // and must still show 5.
        game::InvenCard* card =
            game::InvenCard::New(9, c.character, 12, 0, 2, 1, 2, 3, 4, 0, nullptr, nullptr, 0, 0, 5, false);
        view->SetCard(card, c.reward);
        EXPECT_EQ(LabelText(view->m_CharNameLabel.Get()), c.shownName);
        EXPECT_EQ(LabelText(view->m_CurLvLabel.Get()), "12");
        EXPECT_EQ(LabelText(view->m_LimitBreakLabel.Get()), "2");
        EXPECT_EQ(LabelText(view->m_PlusLabel.Get()), "+10");
        EXPECT_EQ(LabelText(view->m_CloverLabel.Get()), "5");
    }
}
} // namespace
