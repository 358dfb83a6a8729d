// The sub-scene manager and its entry cards: loads asked of the engine by scene name, a sub-scene
// registering when its root wakes, re-showing a loaded kind, the spinner of background kinds,
// opening data and opening actions, the card-list wait of card management, and unloading back
// to the main menu.
#include <gtest/gtest.h>

#include "tests/game/lobby/ScreenProbes.h"

#include <utility>

#include "game/player/ClubManager.h" // ClubScreen

#include <memory>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "game/core/NeighbourServices.h"
#include "game/core/SubScenes.h"
#include "game/network/NetworkManager.h"
#include "game/player/Inventory.h"
#include "game/player/ScreenServices.h"
#include "game/subscenes/MainDirectShowPopupManager.h"
#include "game/subscenes/SubSceneCards.h"
#include "game/subscenes/SubSceneManager.h"
#include "game/ui-widgets/scenes/LoadSceneManager.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/assets/AssetBundle.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/Support/LevelLoads.h"
#include "tests/Support/LogCapture.h"
#include "tests/game/network/OpenStreamWorld.h"
#include "tests/scripting-api/gameobjects/ScriptApiTestSupport.h"

namespace
{
using namespace network_test;
using game::eSUBSCENE;
using game::SubScene;
using game::SubSceneManager;
using lobbytest::ScreenProbe;
using KGameObject = KestoEngine::GameObject;

// Each test gets a fresh manager with its spinner, a parent root, a page to cover and a lobby.
// Level loads are recorded by name instead of bringing content in, so a test plays the engine's
// part itself: Load asks for a kind, Wake lets a card of that kind come up, and NextFrame lets
// waiting completions run. The managers and services behind it are shared by the whole program,
// which is why their state is reset both before and after a test.
class SubScenesTest : public ScriptApiTest
{
protected:
    static void SetUpTestSuite()
    {
        ScriptApiTest::SetUpTestSuite();
        // The delayed call manager lives in the program-wide context, so one that another suite
        // has already put there is kept.
        if (GetManagerPtrFromContext(ManagerContext::kDelayedCallManager) == nullptr)
            SetManagerPtrInContext(ManagerContext::kDelayedCallManager, Object::Produce(ClassID(DelayedCallManager)));
        // The static initialiser runs the registrations once per program, even when the suite is
        // set up again, as with repeated test runs.
        static const bool registered = [] {
            KestoEngine::RegisterApplicationScripting();
            testsupport::RecordLevelLoads();
            KestoEngine::RegisterAssetInternalCalls();
            KestoEngine::RegisterAssetScriptingClasses();
            return true;
        }();
        (void)registered;
    }
    void SetUp() override
    {
        ScriptApiTest::SetUp();
        // The capture keeps expected log lines out of the test output and lets a test count them.
        // It is released in TearDown before the base class tears down.
        quiet = std::make_unique<LogCapture>();
        ResetState();
        // Frames count from zero in every test, and the delayed calls take their time from the
        // frame source instead of a real clock, so waits advance just when NextFrame is called.
        g_Frame = 0;
        SetDelayedCallTimeSource(&kFrames);
        testsupport::LevelLoads().clear();
        // A test that fills this list may stop at a failed assertion before emptying it, so it is
        // emptied here as well.
        testsupport::UnloadableLevels().clear();
        KGameObject* go = KGameObject::New(Str("SubSceneManager"));
        spinner = KGameObject::New(Str("LoadingSpin"));
        spinner->SetActive(false);
        root = KGameObject::New(Str("MainRoot"));
        cover = KGameObject::New(Str("MainPage"));
        // The spinner is set in the scene before the manager wakes; AddComponent wakes it.
        go->SetActive(false);
        // With its object inactive, the added component does not wake yet, which leaves room to
        // set the spinner field on the next line.
        manager = go->AddComponent<SubSceneManager>();
        manager->m_LoadingSpinObject = spinner;
        go->SetActive(true);
        // The lobby is a member of the fixture, so this pointer is good for the length of one
        // test. Cards hand their screens to it, and tests read them back with GetScreen.
        game::LobbyScreen::set_Instance(&menu);
    }
    void TearDown() override
    {
        // The completion polls end with the manager.
        manager->StopAllCoroutines();
        // One last frame runs while the manager, the services and the time source are still in
        // place, so that calls already due finish before the state under them is reset.
        NextFrame();
        ResetState();
        quiet.reset();
        ScriptApiTest::TearDown();
        GetDelayedCallManager().ClearAll();
        // The time source is taken away last, after the pending calls are cleared, so no call is
        // left to be timed without one.
        SetDelayedCallTimeSource(nullptr);
    }
    static void ResetState()
    {
        // Puts the shared singletons back to a known start. It is static and touches no fixture
        // member, so SetUp can call it before the manager exists.
        SubSceneManager::ResetForTests();
        game::MainDirectShowPopupManager::ResetForTests();
        game::LoadSceneManager::ResetForTests();
        game::Inventory::get_Instance().Clear();
        // The inventory counts as filled by default, so card management loads at once. The test of
        // the card-list wait switches this off for itself.
        game::Inventory::get_Instance().set_IsInit(true);
        game::Inventory::get_Instance().set_OnRecvCardListFunc(nullptr);
        game::NetworkManager::ResetForTests();
        game::services::ResetForTests();
        game::ResetScreenServicesForTests();
        // Opening actions sit in a table shared by all tests, one entry per kind. A test may store
        // a lambda there that captures its own locals by reference, so an entry left behind would
        // point at dead variables.
        for (int32_t kind = 0; kind < game::kSubSceneKindCount; ++kind)
            game::SubSceneCard::OpenFunc(static_cast<eSUBSCENE>(kind)) = nullptr;
    }
    static void NextFrame()
    {
        // The counter moves before the updates, so a call due on the next frame is already due
        // when they run. Both modes are updated, fixed step first, so a wait in either one is
        // served by a single NextFrame.
        ++g_Frame;
        GetDelayedCallManager().Update(DelayedCallMode::FixedStep);
        GetDelayedCallManager().Update(DelayedCallMode::AfterUpdate);
    }
    // The sub-scene's root waking after the additive load: its card, with its screen set as the
    // content sets it, wakes on activation.
    template <class Card> Card* Wake(const char* name, brask::Ref<ScreenProbe>* screenOut = nullptr)
    {
        // The object stays inactive while the card is added and its screen set. Waking is what
        // registers and shows the sub-scene, so a card added to an active object would wake with
        // no screen.
        KGameObject* go = KGameObject::New(Str(name));
        go->SetActive(false);
        Card* card = go->AddComponent<Card>();
        KGameObject* screenObject = KGameObject::New(Str("Screen"));
        brask::Ref<ScreenProbe> screen = screenObject->AddComponent<ScreenProbe>();
        // The overload for the card's type picks the field to fill. A card type without a
        // SetScreen overload does not compile here, and its test has to build the object by hand.
        SetScreen(card, screen.Get());
        if (screenOut != nullptr)
            *screenOut = screen;
        // Activation wakes the card, and everything that registering sets off has happened by the
        // time Wake returns.
        go->SetActive(true);
        return card;
    }
    // One overload per card type, since the cards name their screen field differently. A new card
    // type needs its own line here before Wake accepts it.
    static void SetScreen(game::SubScene_Mail* c, ScreenProbe* s) { c->m_MailPanel = s; }
    static void SetScreen(game::SubScene_Friend* c, ScreenProbe* s) { c->m_FriendListPanel = s; }
    static void SetScreen(game::SubScene_Club* c, ScreenProbe* s) { c->m_ClubMainPanel = s; }
    static void SetScreen(game::SubScene_TeamPreview* c, ScreenProbe* s) { c->m_TeamFormationView = s; }
    static void SetScreen(game::SubScene_CardManage* c, ScreenProbe* s) { c->m_CardManageMain = s; }
    static void SetScreen(game::SubScene_PVP* c, ScreenProbe* s) { c->PVPLeagueInfo = s; }
    static void SetScreen(game::SubScene_BonusPackage* c, ScreenProbe* s) { c->m_MsgBoxBonusPackage = s; }
    static void SetScreen(game::SubScene_DailyPackage* c, ScreenProbe* s) { c->m_MsgBoxDailyPackage = s; }
    void Load(eSUBSCENE kind, SubSceneManager::OnLoadComplete done = nullptr)
    {
        // Every load in these tests asks for the same parent and covers the same page, so a test
        // can check the card's parent against root and the hidden page against cover.
        manager->LoadSubScene(kind, root->get_transform(), std::move(done), cover.Get());
    }

    std::unique_ptr<LogCapture> quiet;
    brask::Ref<SubSceneManager> manager;
    brask::Ref<KGameObject> spinner, root, cover;
    // The lobby as the cards see it, its come-backs counted.
    struct ComeBackLobby : game::LobbyScreen
    {
        // Replaces the base reaction with a counter, so a test can tell that unloading came back
        // to the lobby and how many times it did.
        void OnComeBack() override { ++ComeBacks; }
        int ComeBacks = 0;
    };
    ComeBackLobby menu;
};

TEST_F(SubScenesTest, TheTableHoldsEveryKindByItsSceneNameAndAKindOutsideItIsAnError)
{
    ASSERT_NE(SubSceneManager::SubSceneDataDic(), nullptr);
    // Adding or removing a kind in the table means changing this count too.
    EXPECT_EQ(SubSceneManager::SubSceneDataDic()->get_Count(), 24);
    struct Case
    {
        eSUBSCENE kind;
        const char* scene;
        bool additive;
    };
    // The scene names are compared letter for letter, including the capital in Gacha. The record
    // is emptied before each load, so the comparison also proves that a load asks the engine for
    // exactly one level.
    for (const Case& c : {Case{eSUBSCENE::MAIL, "mail", true}, Case{eSUBSCENE::GACHA, "Gacha", true},
                          Case{eSUBSCENE::RECALL, "recall", true}})
    {
        testsupport::LevelLoads().clear();
        Load(c.kind);
        EXPECT_EQ(testsupport::LevelLoads(), (std::vector<testsupport::LevelLoad>{{c.scene, c.additive}}));
    }
    // Both sides of the valid range are tried: NONE, and 25, which has no entry in the table of 24
    // kinds.
    EXPECT_ANY_THROW(Load(eSUBSCENE::NONE));
    EXPECT_ANY_THROW(Load(static_cast<eSUBSCENE>(25)));
    // The seam the boxes and the back key call answers through the live manager.
    ASSERT_NE(game::SubScenes::get_Instance(), nullptr);
    // Mail was asked for in the loop above, but no root has woken, so nothing is registered.
    // Asking for a load does not by itself make a kind count as loaded.
    EXPECT_EQ(game::SubScenes::get_Instance()->GetLoadedSubScene(eSUBSCENE::MAIL), nullptr);
}

TEST_F(SubScenesTest, MailLoadedAgainReshowsWithoutASecondLoadAndCompletesAtOnce)
{
    int completions = 0;
    Load(eSUBSCENE::MAIL, [&](SubScene*) { ++completions; });
    EXPECT_EQ(testsupport::LevelLoadNames(), std::vector<std::string>{"mail"});
    // A frame goes by with the level asked for but no card awake, and the completion must keep
    // waiting.
    NextFrame();
    EXPECT_EQ(completions, 0);
    brask::Ref<ScreenProbe> screen;
    brask::Ref<game::SubScene_Mail> card = Wake<game::SubScene_Mail>("mail", &screen);
    EXPECT_EQ(manager->GetLoadedSubScene(eSUBSCENE::MAIL), card.Get());
    // Attached under the parent asked for, the covered page hidden, the screen handed over and opened.
    EXPECT_EQ(card->get_transform()->get_parent(), root->get_transform());
    // The page is hidden on registering, and unloading with true at the end of the test brings it
    // back.
    EXPECT_FALSE(cover->get_activeSelf());
    EXPECT_EQ(menu.GetScreen("MailPanel"), screen.Get());
    EXPECT_EQ(screen->Calls(), std::vector<std::string>{"Open(true)"});
    // The first completion comes from a poll, so it needs a frame after the card has registered.
    NextFrame();
    EXPECT_EQ(completions, 1);

    Load(eSUBSCENE::MAIL, [&](SubScene*) { ++completions; });
    // No frame runs between this load and the check: for a kind already registered the completion
    // is called inside Load, taking the count from 1 to 2.
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(testsupport::LevelLoadNames(), std::vector<std::string>{"mail"});
    // Showing the kind again opens the same screen a second time, while the list of level loads
    // above still holds a single entry.
    EXPECT_EQ(screen->Calls(), (std::vector<std::string>{"Open(true)", "Open(true)"}));

    manager->UnloadSubScene(eSUBSCENE::MAIL, true);
    EXPECT_EQ(manager->GetLoadedSubScene(eSUBSCENE::MAIL), nullptr);
    // Unloading drops the load record along with the card, and the lobby gives up the screen it
    // held.
    EXPECT_EQ(manager->GetSubSceneLoadData(eSUBSCENE::MAIL), nullptr);
    EXPECT_TRUE(cover->get_activeSelf());
    EXPECT_EQ(menu.GetScreen("MailPanel"), nullptr);
}

TEST_F(SubScenesTest, TheSpinnerGoesOffOnlyWhenItsOwnKindRegisters)
{
    // PVP switches the spinner on and mail does not. Mail registering first must therefore leave
    // it spinning, and it stops when the PVP card wakes.
    Load(eSUBSCENE::PVP);
    EXPECT_TRUE(manager->get_IsLoadingSpinObjOn());
    // The same state has to be visible through the general sub-scene service, not just on the
    // manager itself.
    EXPECT_TRUE(game::SubScenes::get_Instance()->get_IsLoadingSpinObjOn());
    Load(eSUBSCENE::MAIL);
    Wake<game::SubScene_Mail>("mail");
    EXPECT_TRUE(manager->get_IsLoadingSpinObjOn());
    Wake<game::SubScene_PVP>("pvp");
    EXPECT_FALSE(manager->get_IsLoadingSpinObjOn());
}

TEST_F(SubScenesTest, ALevelTheEngineCannotLoadSwitchesTheSpinnerOffWithALog)
{
    // Both names are marked as not loadable: one kind that uses the spinner and one that does not.
    testsupport::UnloadableLevels() = {"pvp", "mail"};
    int completions = 0;
    Load(eSUBSCENE::PVP, [&](SubScene*) { ++completions; });
    // The failure is dealt with inside Load, so no frame is needed before the spinner is off and
    // the message is logged.
    EXPECT_FALSE(manager->get_IsLoadingSpinObjOn());
    EXPECT_EQ(quiet->Count("the sub-scene \"pvp\" cannot be loaded"), 1) << quiet->All();
    // A kind without the spinner leaves it as it was; no completion waits for either kind.
    spinner->SetActive(true);
    Load(eSUBSCENE::MAIL, [&](SubScene*) { ++completions; });
    EXPECT_TRUE(manager->get_IsLoadingSpinObjOn());
    EXPECT_EQ(quiet->Count("the sub-scene \"mail\" cannot be loaded"), 1) << quiet->All();
    testsupport::UnloadableLevels().clear();
    // A mail card that wakes after the failed request must not set off the old completion. The
    // count stays at 0 because a failed load drops its callback instead of leaving it to wait.
    Wake<game::SubScene_Mail>("mail");
    NextFrame();
    EXPECT_EQ(completions, 0);
    // Once the level loads, the kind loads as usual.
    Load(eSUBSCENE::PVP);
    // A failed request leaves nothing behind that blocks a later one for the same kind.
    EXPECT_TRUE(manager->get_IsLoadingSpinObjOn());
    Wake<game::SubScene_PVP>("pvp");
    EXPECT_FALSE(manager->get_IsLoadingSpinObjOn());
}

TEST_F(SubScenesTest, UnloadingAKindNotLoadedChangesNothingAndUnloadDropsUnreadOpeningData)
{
    brask::Ref<brask::Object> data = brask::NewObject<brask::Object>();
    manager->AddSubSceneSubData(eSUBSCENE::CLUB, data.Get());
    // The club was never loaded, so this unload must return without touching the data that waits
    // for its first showing.
    manager->UnloadSubScene(eSUBSCENE::CLUB, false);
    EXPECT_EQ(manager->GetSubSceneSubData(eSUBSCENE::CLUB), data.Get());
    // A second add without a removal fails and keeps the first.
    EXPECT_ANY_THROW(manager->AddSubSceneSubData(eSUBSCENE::CLUB, brask::NewObject<brask::Object>()));
    EXPECT_EQ(manager->GetSubSceneSubData(eSUBSCENE::CLUB), data.Get());

    // Loaded, then unloaded before the card read the friend kind's data: the data is gone.
    manager->AddSubSceneSubData(eSUBSCENE::FRIEND, data.Get());
    Load(eSUBSCENE::FRIEND);
    Wake<game::SubScene_Friend>("friend");
    // This time the kind is registered, so the unload also clears its opening data, and a later
    // showing cannot pick up data meant for this one.
    manager->UnloadSubScene(eSUBSCENE::FRIEND, false);
    EXPECT_EQ(manager->GetSubSceneSubData(eSUBSCENE::FRIEND), nullptr);
}

TEST_F(SubScenesTest, TheFriendOpeningActionRunsOnceOnTheFriendScreen)
{
    std::vector<KestoEngine::ZedaDurerurod*> opened;
    // The action is set before the load because it runs while the card wakes. The lambda writes to
    // a local vector by reference, and the reset in TearDown removes it from the shared table.
    game::SubSceneCard::OpenFunc(eSUBSCENE::FRIEND) = [&](KestoEngine::ZedaDurerurod* s) { opened.push_back(s); };
    Load(eSUBSCENE::FRIEND);
    brask::Ref<ScreenProbe> screen;
    Wake<game::SubScene_Friend>("friend", &screen);
    EXPECT_EQ(opened, std::vector<KestoEngine::ZedaDurerurod*>{screen.Get()});
    // The second load shows the friend screen again without a new action having been set, so the
    // list must still hold one entry.
    Load(eSUBSCENE::FRIEND);
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(SubScenesTest, TransferMarketAndClubTakeTheirOpeningData)
{
    // The market screen opens on the tab handed in, NORMAL without one.
    Load(eSUBSCENE::TRANSFER_MARKET);
    // This card is built by hand: its panel is a market screen, which records the opening tab, and
    // Wake creates plain screen probes.
    KGameObject* go = KGameObject::New(Str("transfer_market"));
    go->SetActive(false);
    auto* card = go->AddComponent<game::SubScene_TransferMarket>();
    brask::Ref<lobbytest::MarketScreenProbe> market =
        KGameObject::New(Str("Screen"))->AddComponent<lobbytest::MarketScreenProbe>();
    card->m_TransferMarketPanel = market.Get();
    go->SetActive(true);
    // No data was added for the market, so the tab in the middle argument is the default, recorded
    // as 1.
    EXPECT_EQ(market->Calls(), std::vector<std::string>{"Open(true, 1, true)"});

    // The club screen opens through its class's entry, with the data handed in.
    static std::vector<std::pair<KestoEngine::ZedaDurerurod*, brask::Object*>> clubOpened;
    // The vector is static so that the lambda can reach it without a capture. Being static, it
    // also keeps its entries when the test is repeated, hence the clear.
    clubOpened.clear();
    // The entry is shared by the whole program, so its former value is kept and put back further
    // down.
    const game::ClubScreen::OpenLoadedFunc before = game::ClubScreen::OpenLoaded();
    game::ClubScreen::OpenLoaded() = [](KestoEngine::ZedaDurerurod* screen, brask::Object* data) {
        clubOpened.emplace_back(screen, data);
    };
    brask::Ref<ScreenProbe> club;
    std::vector<brask::Object*> handed;
    // The first round wakes the card and the second shows it again, which covers both paths by
    // which the club screen takes its data.
    for (int showing = 0; showing < 2; ++showing)
    {
        handed.push_back(brask::NewObject<brask::Object>());
        manager->AddSubSceneSubData(eSUBSCENE::CLUB, handed.back());
        Load(eSUBSCENE::CLUB);
        if (showing == 0)
            Wake<game::SubScene_Club>("club", &club);
        // Showing the club removes the data it was given. Without that the add in the second round
        // would throw, since a kind holds one piece of data at a time.
        EXPECT_EQ(manager->GetSubSceneSubData(eSUBSCENE::CLUB), nullptr);
    }
    // The entry is put back before the ASSERT below, which leaves the test at once on failure and
    // would otherwise leave the recording lambda installed.
    game::ClubScreen::OpenLoaded() = before;
    ASSERT_EQ(clubOpened.size(), 2u);
    for (size_t i = 0; i < clubOpened.size(); ++i)
    {
        EXPECT_EQ(clubOpened[i].first, club.Get());
        EXPECT_EQ(clubOpened[i].second, handed[i]);
    }
}

TEST_F(SubScenesTest, EachTeamPreviewShowingMovesTheCardThreeUnitsBackAndTheLobbyHoldsItsBlackPanel)
{
    Load(eSUBSCENE::TEAM_PREVIEW);
    KGameObject* go = KGameObject::New(Str("team_preview"));
    // Built by hand because the black panel has to be in its field before the card wakes, and Wake
    // sets just a screen.
    go->SetActive(false);
    brask::Ref<game::SubScene_TeamPreview> card = go->AddComponent<game::SubScene_TeamPreview>();
    brask::Ref<KGameObject> black = KGameObject::New(Str("BlackPanel"));
    card->m_BlackPanel = black.Get();
    go->SetActive(true);
    // The shift adds up over the showings: z goes from 0 to -3 on waking and to -6 when the card
    // is shown again, so the position is not reset in between.
    EXPECT_FLOAT_EQ(card->get_transform()->get_localPosition().z, -3.0f);
    EXPECT_EQ(menu.HideBlackPanel, black.Get());
    Load(eSUBSCENE::TEAM_PREVIEW);
    EXPECT_FLOAT_EQ(card->get_transform()->get_localPosition().z, -6.0f);
    manager->UnloadSubScene(eSUBSCENE::TEAM_PREVIEW, true);
    EXPECT_EQ(menu.HideBlackPanel, nullptr) << "the panel goes with its sub-scene";
}

TEST_F(SubScenesTest, CardManageWaitsForTheCardListThenMarksTheSceneAndUnloadingComesBack)
{
    // With the inventory not yet filled, card management has to fetch the card list before its
    // level is loaded.
    game::Inventory::get_Instance().set_IsInit(false);
    brask::Ref<game::NetworkManager> network = game::NetworkManager::get_Instance();
    network->Start();
    brask::Ref<OpenStream> stream = brask::NewObject<OpenStream>();
    // The network manager gets an open stream, so the card-list request has a connection to go out
    // on.
    network->m_TcpClient = stream.Get();
    network->m_NetworkStream = stream.Get();
    Load(eSUBSCENE::CARDMANAGE);
    // Neither the level nor the spinner starts while the list is awaited. Both come after the
    // answer.
    EXPECT_TRUE(testsupport::LevelLoads().empty());
    EXPECT_FALSE(manager->get_IsLoadingSpinObjOn());
    std::vector<game::MSG_COMMAND> sent;
    // The messages the network manager holds are gathered to prove that the load sent the
    // card-list request and nothing else.
    network->m_WaitPingMsgs->ForEach(
        [&](int64_t, const brask::Ref<game::NetMessage>& msg) { sent.push_back(msg->msgBase.msg); });
    EXPECT_EQ(sent, std::vector<game::MSG_COMMAND>{game::MSG_COMMAND::CS_CARD_LIST});

    // The inventory is marked as filled before the callback runs, as the load that continues from
    // it should find the cards there.
    game::Inventory::get_Instance().set_IsInit(true);
    game::Inventory::get_Instance().OnRecvCardList();
    EXPECT_EQ(testsupport::LevelLoads(), (std::vector<testsupport::LevelLoad>{{"CardManage", true}}));
    EXPECT_TRUE(manager->get_IsLoadingSpinObjOn());
    Wake<game::SubScene_CardManage>("CardManage");
    EXPECT_FALSE(manager->get_IsLoadingSpinObjOn());
    // The parent given to Load before the wait has to survive it and still be recorded once the
    // level is in.
    EXPECT_EQ(manager->GetSubSceneLoadData(eSUBSCENE::CARDMANAGE)->get_Parent(), root->get_transform());
    // Registering marks card management as the current scene. Unloading with true sets the mark
    // back to MAIN and tells the lobby once that it is back.
    EXPECT_EQ(game::LoadSceneManager::get_Instance()->eLoadScene, game::eSCENE::MAIN_CARDMANAGE);
    manager->UnloadSubScene(eSUBSCENE::CARDMANAGE, true);
    EXPECT_EQ(game::LoadSceneManager::get_Instance()->eLoadScene, game::eSCENE::MAIN);
    EXPECT_EQ(menu.ComeBacks, 1);
}

TEST_F(SubScenesTest, PackageOffersShowOneAtATime)
{
    Load(eSUBSCENE::PACKAGE_BONUS);
    brask::Ref<game::SubScene_BonusPackage> bonus = Wake<game::SubScene_BonusPackage>("package_bonus");
    Load(eSUBSCENE::PACKAGE_DAILY);
    brask::Ref<game::SubScene_DailyPackage> daily = Wake<game::SubScene_DailyPackage>("package_daily");
    EXPECT_TRUE(bonus->get_gameObject()->get_activeSelf());
    // The daily card registers as usual but is held inactive, because the bonus offer is already
    // on show.
    EXPECT_FALSE(daily->get_gameObject()->get_activeSelf());
    manager->UnloadSubScene(eSUBSCENE::PACKAGE_BONUS, true);
    EXPECT_TRUE(daily->get_gameObject()->get_activeSelf());
    // Unloading the bonus offer takes it out of the queue and lets the next one appear. The count
    // of 1 is the daily offer now showing.
    EXPECT_EQ(game::MainDirectShowPopupManager::get_Instance()->get_Count(), 1);
}

TEST_F(SubScenesTest, AManagerDestroyedAfterASecondTookOverLeavesNone)
{
    KGameObject* second = KGameObject::New(Str("SecondManager"));
    // The new object is active, so the component wakes inside AddComponent and takes over as the
    // current instance straight away.
    brask::Ref<SubSceneManager> other = second->AddComponent<SubSceneManager>();
    EXPECT_EQ(SubSceneManager::get_Instance(), other.Get());
    // The message is called directly, so the first manager's component itself still exists and
    // TearDown can go on using it.
    manager->OnDestroy(); // the engine's message as the first manager's scene goes
    EXPECT_EQ(SubSceneManager::get_Instance(), nullptr);
    EXPECT_EQ(game::SubScenes::get_Instance(), nullptr);
    // A root that wakes with no manager alive neither registers nor shows.
    brask::Ref<game::SubScene_Mail> card = Wake<game::SubScene_Mail>("mail");
    // Without a manager the card has nothing to register with, and it leaves its awake mark unset.
    EXPECT_FALSE(card->get_IsAwaked());
}

// The completion polls' coroutine objects a test's frames left on the stack go at the program's end.
const ::testing::Environment* const kCollectAtTheEnd =
    ::testing::AddGlobalTestEnvironment(new CollectScriptObjectsAtTheEnd());
} // namespace
