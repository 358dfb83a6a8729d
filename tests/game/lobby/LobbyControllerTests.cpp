// The lobby controller: its start-up with the stored tutorial step, the battle page's game lists,
// and the back and home steps.
#include <gtest/gtest.h>

#include "game/modes/AllStarRoomPanel.h"
#include "game/lobby/ClubMainPanel.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/core/AppBackButtonManager.h"
#include "game/core/ScreenCall.h"
#include "game/dbmanager/DBManager.h"
#include "game/lobby/BeginnerManager.h"
#include "game/network/ChatNetworkManager.h"
#include "game/network/NetworkManager.h"
#include "game/player/CashPriceManager.h"
#include "game/ui-widgets/boxes/MsgBoxFP.h"
#include "game/lobby/MenuMain.h"
#include "game/modes/GameList.h"
#include "game/lobby/MenuCharacter.h"
#include "game/lobby/MenuContents.h"
#include "game/player/PVPManager.h"
#include "game/player/PlayerAssetManager.h"
#include "game/player/PlayerState.h"
#include "game/player/ScreenServices.h"
#include "game/player/ServerLink.h"
#include "game/ui-widgets/boxes/MsgBox2BtnBehaviour.h"
#include "game/player/VornStone.h"
#include "game/ui-widgets/boxes/MsgBoxLodgeLimitOver.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxVornStoneLimitOver.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxYN_BuyBeginnerPackage.h"
#include "game/ui-widgets/boxes/RewardData.h"
#include "game/core/Util.h"           // eRewardType
#include "game/tables/ShopRows.gen.h" // crystal
#include "game/ui-widgets/boxes/MsgBoxYN_ReqFriendBehaviour.h"
#include "game/tables/TableHolders.h"
#include "game/player/FriendInfo.h"
#include "game/lobby/ManagementMain.h"
#include "game/shop/TransferMarketMenuPopup.h"
#include "tests/game/lobby/ScreenProbes.h"
#include "game/subscenes/SubSceneCards.h"
#include "game/subscenes/SubSceneManager.h"
#include "zunda/TweenScale.h"
#include "game/ui-widgets/effects/SimpleComeOutBehaviour.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "stand-ins/brask/BraskApi.h"
#include "tests/Support/MessageBoxWorld.h"
#include "tests/Support/ScreenCallTexts.h"
#include "game/login/QelDovra.h"
#include "game/login/QelDovraManager.h"
#include "game/login/QelPellowManager.h"
#include "game/login/QelPellowPlugin.h"
#include "tests/game/lobby/LobbyHeroine.h"
#include "tests/game/lobby/LobbyWorld.h"
#include "zunda/TweenPosition.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UISprite.h"
#include "tests/game/support/TutorialRecorder.h"

namespace lobbytest
{
// The notice module as the lobby's buttons reach it: notes each page asked for.
class PellowShowRecorder : public game::QelPellowPlugin
{
    BRASK_CLASS(PellowShowRecorder, game::QelPellowPlugin)
public:
    // The list is a function-local static, so every instance shares it and it outlives the test
    // that filled it. A test has to clear it before counting, as the notice test does before its
    // first press.
    static std::vector<int32_t>& Shown()
    {
        static std::vector<int32_t> shown;
        return shown;
    }
    // Only the page type is kept; both strings are ignored and the base class is not called, so no
    // page opens. Nothing reports a close either, which is why the notice test puts the manager's
    // opened flag back by hand between two presses.
    void pellowShowEx(brask::String*, int32_t pellowShowType, brask::String*) override
    {
        Shown().push_back(pellowShowType);
    }
};
void PellowShowRecorder::Register(brask::ClassBuilder<PellowShowRecorder>& c)
{
    c.Name("", "PellowShowRecorder");
}

// The account platform as the lobby's button reaches it: notes each dialog asked for.
class DovraDialogRecorder : public QelDovra2Plugin::QelDovra2PluginDummy
{
    BRASK_CLASS(DovraDialogRecorder, QelDovra2Plugin::QelDovra2PluginDummy)
public:
    // Shared by both overrides below, so dialogs and uid requests stand in one list in the order
    // they were made. Like the notice list it is static and keeps its entries until a test clears
    // it.
    static std::vector<std::string>& Dialogs()
    {
        static std::vector<std::string> dialogs;
        return dialogs;
    }
    // Notes the path and answers NOTSUP, so the caller sees a refused dialog. The path is read at
    // once and must not be null.
    int32_t ShowDialog(brask::String* relativePath, KestoEngine::GameObject*, brask::String*) override
    {
        Dialogs().push_back(relativePath->ToUTF8());
        return QelDovra2Plugin::ErrorCode::NOTSUP;
    }
    // The "uid " prefix tells this request apart from a dialog path in the shared list: a callback
    // named AcquireUidCallback is noted as "uid AcquireUidCallback". The callback itself is never
    // called, so the caller has to finish on the NOTSUP result alone.
    int32_t GuestAcquireUid(KestoEngine::GameObject*, brask::String* callbackFunction) override
    {
        Dialogs().push_back("uid " + callbackFunction->ToUTF8());
        return QelDovra2Plugin::ErrorCode::NOTSUP;
    }
};
void DovraDialogRecorder::Register(brask::ClassBuilder<DovraDialogRecorder>& c)
{
    c.Name("", "DovraDialogRecorder");
}

namespace
{
using game::eCONTENT;
using game::eMAINPAGE;
using game::TutorialRecorder;
using KestoEngine::GameObject;
using Lines = std::vector<std::string>;

// The package boxes' calls (the boxes themselves stand above the lobby), recorded in their place.
const Lines& BoxCalls()
{
    // A reference to the live record, not a copy: calls made later show up through it, and begin()
    // and end() taken from two calls belong to the same list.
    return screencalls::Recorded();
}

// Fixture for the tests below. SetUp builds the lobby but does not wake it; a test first puts
// stored state such as the tutorial step, match data or tables in place, then wakes the lobby and
// reads what its start-up made of them.
class LobbyController : public LobbyWorld
{
protected:
    // The base set-up comes first because Build works on the world it prepares. The lobby has no
    // running instance after this, so code that goes through LobbyScreen::get_Instance() must wait
    // until a test has woken it.
    void SetUp() override
    {
        LobbyWorld::SetUp();
        Build();
    }
    // Woken with a tutorial running, so the main page sends nothing.
    void WakeInTutorial()
    {
        // The tutorial has to run before Wake, since start-up already looks at it. It is still
        // running when this method returns: a test that needs the state without a tutorial must
        // switch it off with SetProgressTutorial(false), as the bubble and back key tests do.
        TutorialRecorder::Instance().StartNormal();
        Wake();
        Settle();
    }
    // Reads the behaviour's open state and not the object's active flag. The object must carry a
    // SimpleComeOutBehaviour, because the component is used without a null check.
    bool Opened(GameObject* go) { return go->GetComponent<game::SimpleComeOutBehaviour>()->IsOpen; }
    // The game lists' objects that are active, by name.
    Lines ActiveLists()
    {
        // The names are walked in a fixed order, so the result can be compared directly with an
        // expected list. NOTHING is among them, so an empty result means that even the list for no
        // content is inactive.
        Lines active;
        for (const char* name : {"NORMAL", "SPECIAL", "COLOSSEUM", "PVP", "ALLSTAR", "NOTHING"})
            if (Active(List(name)))
                active.emplace_back(name);
        return active;
    }
};

// Each round stores a step, builds a new lobby and activates it, then reads the box and the
// recorded tutorial calls. Steps 0 and 1 both lead to "SetTutorialStep 0 1" without a box, while
// 44 shows the box and asks nothing of the tutorial until a button is pressed.
TEST_F(LobbyController, TheStoredTutorialStepDecidesTheFirstThingShown)
{
    struct Case
    {
        const char* name;
        uint16_t stored;
        bool boxShown;
        Lines tutorialCalls; // what the tutorial was asked
    };
    const Case cases[] = {
        {"no step yet: the tutorial starts at 1",
         0,
         false,
         {"CreateTutorialNormalSystem", "Initialize", "SetTutorialStep 0 1"}},
        {"step 1", 1, false, {"CreateTutorialNormalSystem", "Initialize", "SetTutorialStep 0 1"}},
        {"left half way: the continue box", 44, true, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The reset comes before the stored step is written, so each round's Awake meets fresh
        // services and that round's step, not what the previous round left.
        game::ResetScreenServicesForTests();
        // The recorder answers for the tutorial even when this test runs first.
        TutorialRecorder::ResetForTests();
        game::PlayerAssetManager::get_Instance().AssetInfo().Tutorial = c.stored;
        // The previous round's lobby is destroyed at once, before Build makes the next one;
        // otherwise two lobbies would exist side by side. SetUp has already built one, so this
        // applies to the first round as well.
        if (root != nullptr)
            KestoEngine::Object::DestroyImmediate(reinterpret_cast<KestoEngine::Object*>(root));
        Build();
        // Its Awake decides; the main page's opening in Start is another test's.
        root->SetActive(true);
        game::MsgBox2BtnBehaviour* box = boxes->MsgBox2Btn.Get();
        EXPECT_EQ(box->IsShown(), c.boxShown);
        EXPECT_EQ(TutorialRecorder::Instance().Calls(), c.tutorialCalls);
        EXPECT_FALSE(brask::IsAlive(game::BeginnerManager::get_Instance()->BattleArrowObject.Get()))
            << "no guide arrow while the tutorial runs or waits for the player's choice";
        if (c.boxShown)
        {
            EXPECT_EQ(testsupport::LabelText(box->m_TitleLabel.Get()), "ui_tutorial_continue_title");
            EXPECT_EQ(testsupport::LabelText(box->m_1stBtnLabel.Get()), "ui_ch_array_confirm");
            EXPECT_EQ(testsupport::LabelText(box->m_2ndBtnLabel.Get()), "ui_tutorial_restart");
            EXPECT_FALSE(box->m_CloseBtn->get_gameObject()->get_activeSelf()) << "the player must choose";
            // The back key is sent straight to the box. It must stay open, since the tutorial has
            // recorded no call yet and closing here would leave the choice between going on and
            // restarting unmade.
            box->AppBackButtonClick();
            EXPECT_TRUE(box->IsShown()) << "the back key does not close it";
            // The first button continues: the same three calls as a fresh start follow, but with
            // the stored step, so 44 gives "SetTutorialStep 0 44" and the recorder then stands at
            // step 44.
            box->OnClick1stBtn();
            EXPECT_FALSE(box->IsShown());
            EXPECT_EQ(TutorialRecorder::Instance().Calls(),
                      (Lines{"CreateTutorialNormalSystem", "Initialize", "SetTutorialStep 0 44"}));
            EXPECT_TRUE(TutorialRecorder::Instance().IsNormalState(44));
        }
    }
}

// The match manager carries what was played last, and the waking lobby reads it to choose its
// page. The test checks the page and list reached, the single request sent for it, and that the
// character does not slide in on a page the player has already left.
TEST_F(LobbyController, BackFromALeagueMatchTheLobbyOpensOnTheLeagueList)
{
    // With this step stored and no tutorial running, start-up is free to go to the battle page.
    // The colosseum test shows the other side: there a running tutorial keeps the lobby on the
    // main page.
    game::PlayerAssetManager::get_Instance().AssetInfo().Tutorial = 10000;
    game::MatchManager& matches = game::PlayerState::Instance().matches;
    matches.m_PlayStartContent = eCONTENT::PVP;
    matches.m_PlayStartChapterType = game::eCHAPTER::LEAGUE;
    matches.PlayPVP = true;
    // The main page's character, which would slide up from below.
    GameObject* character = NewObject("centerMenuCharacter", root);
    // The tween would move the character from y = -300 to y = 20. The checks after the wake want y
    // = 20 with the tween disabled, so the end position must have been set directly and not
    // reached by playing.
    zunda::TweenPosition* entrance = character->AddComponent<zunda::TweenPosition>();
    entrance->from = KestoEngine::Vector3(0, -300, 0);
    entrance->to = KestoEngine::Vector3(0, 20, 0);
    entrance->duration = 0.3f;
    character->AddComponent<game::MenuCharacter>();
    menu->centerMenuCharacter = character;
    // The requests that reach the connection.
    static std::vector<game::MSG_COMMAND> s_Sent;
    // The list is static so that the send hook can reach it without a capture. A static also keeps
    // its contents if the test runs again in the same process, so it is emptied before the hook
    // goes in.
    s_Sent.clear();
    game::ServerLink::Install([] { return true; },
                              [](game::NetMessage* m, bool) {
                                  s_Sent.push_back(m->msgBase.msg);
                                  return true;
                              });
    // The PvP type has to say LEAGUE before the wake, because the request counted below is sent
    // while the lobby starts.
    game::PVPManager::Instance().PVPType = game::ePVPTYPE::LEAGUE;
    Wake();
    // The hooks come out right after the wake, so the count covers the start-up alone and later
    // tests do not send into this list. The check wants exactly one CS_GALAXY_INFO: a second
    // request fails it just as a missing one does.
    game::ServerLink::Install(nullptr, nullptr);
    EXPECT_EQ(menu->CurPage, eMAINPAGE::BATTLE);
    EXPECT_TRUE(Active(menu->leftMenus.Get()));
    EXPECT_TRUE(Active(List("PVP")));
    EXPECT_EQ(std::count(s_Sent.begin(), s_Sent.end(), game::MSG_COMMAND::CS_GALAXY_INFO), 1)
        << "the league list asks for its information";
    EXPECT_FALSE(back->IsHaveObject(menu->gameContents->GetComponent<game::MenuContents>()))
        << "the content buttons closed";
    EXPECT_FLOAT_EQ(character->get_transform()->get_localPosition().y, 20) << "already at its resting place";
    EXPECT_FALSE(entrance->get_enabled());
    // Start is called by hand to show that the character's own start-up does not switch the tween
    // on again after the lobby has turned it off.
    character->GetComponent<game::MenuCharacter>()->Start();
    EXPECT_FALSE(entrance->get_enabled()) << "the entrance does not play";
}

// Both rounds have 30 friend points waiting, and only the package offer differs. With the offer
// the package box is asked for and the points stay; without it the friend-point box opens and
// takes them. So the offer comes first and the two do not open together.
TEST_F(LobbyController, PastTheTutorialTheChatConnectsAndTheFirstOfferOrTheFriendPointBoxOpens)
{
    struct Case
    {
        const char* name;
        bool packageWaits;
        uint8_t matchType;
        int32_t packageOpens;
        int32_t friendPointOpens;
    };
    const Case cases[] = {
        {"a package offer waits", true, 0, 1, 0},
        {"nothing to offer: the friend-point box", false, 0, 0, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        game::ChatNetworkManager::ResetForTests();
        // A bonus package on offer with a buy left makes a box due.
        game::CashPriceManager::ResetForTests();
        // An id of 0 means no offer here, even though one buy is left. Id 20 with one buy left
        // makes the box due, and the same 20 appears in the recorded call that is counted below.
        game::CashPriceManager::Instance().BonusPackageID = c.packageWaits ? 20 : 0;
        game::CashPriceManager::Instance().BonusPackageRemainCnt = 1;
        screencalls::RecordPackageBoxCalls();
        game::CashPriceManager::Instance().PrevPlayedMatchType = c.matchType;
        game::PlayerAssetManager::get_Instance().AssetInfo().Tutorial = 10000;
        // The friend-point box waits hidden, as in the box tree, with a gain to show: it is
        // opened when the gain is taken (the box clears it).
        if (boxes->MsgBoxFP == nullptr)
            boxes->MsgBoxFP = NewObject("MsgBoxFP")->AddComponent<game::MsgBoxFP>();
        GameObject* fpObject = boxes->MsgBoxFP->get_gameObject();
        // The box object is shared by both rounds, so it is hidden again before the new lobby
        // wakes. Only then does its active flag tell whether this round opened it.
        fpObject->SetActive(false);
        game::FriendListManager::Instance().JoinFP = 30;
        if (root != nullptr)
            KestoEngine::Object::DestroyImmediate(reinterpret_cast<KestoEngine::Object*>(root));
        Build();
        // Its Awake decides; the main page's requests are another test's.
        root->SetActive(true);
        // The chat's background connect is under way, with no screen waiting for it.
        EXPECT_TRUE(game::ChatNetworkManager::get_Instance()->m_Connecting);
        EXPECT_EQ(game::ChatNetworkManager::get_Instance()->m_OnConnect, nullptr);
        // The connect attempt runs as a coroutine. It is stopped once its state has been checked,
        // so it does not go on working while the next round or the next test resets the chat.
        game::ChatNetworkManager::get_Instance()->StopAllCoroutines();
        // Counts calls that begin with the whole prefix. Its trailing space ends the id, so a call
        // with 200 would not be taken for 20.
        const auto opens = std::count_if(BoxCalls().begin(), BoxCalls().end(), [](const std::string& call) {
            return call.rfind("MsgBoxBonusPackageExt.OpenSafe 20 ", 0) == 0;
        });
        EXPECT_EQ(opens, c.packageOpens);
        // The cleared gain stands for an opened box: 30 left gives 0 opens, and 0 left gives 1.
        // The active flag checked next confirms the same thing from the box's side.
        EXPECT_EQ(game::FriendListManager::Instance().JoinFP == 0 ? 1 : 0, c.friendPointOpens);
        EXPECT_EQ(fpObject->get_activeSelf(), c.friendPointOpens == 1) << "an opened box is shown";
        EXPECT_FALSE(TutorialRecorder::Instance().IsProgressTutorial());
    }
    // The price manager, the call recorder and the friend list outlive the fixture's lobby. They
    // are put back here so that no offer or friend-point gain opens a box in a later test.
    game::CashPriceManager::ResetForTests();
    screencalls::StopRecordingCalls();
    game::FriendListManager::Instance().JoinFP = 0;
}

// Walks four contents through SetGameList and checks that exactly the matching list is active. The
// backgrounds follow the content: normal and special open both, the colosseum opens the menu
// background without the banner, and PvP opens neither.
TEST_F(LobbyController, SetGameListLeavesOneListActiveAndOpensTheBackgroundsByContent)
{
    struct Case
    {
        eCONTENT content;
        const char* list;
        bool background;
        bool banner;
    };
    const Case cases[] = {
        {eCONTENT::NORMAL, "NORMAL", true, true},
        {eCONTENT::SPECIAL, "SPECIAL", true, true},
        {eCONTENT::COLOSSEUM, "COLOSSEUM", true, false},
        {eCONTENT::PVP, "PVP", false, false},
    };
    WakeInTutorial();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.list);
        // The battle page is entered and its menu closed again before each call, so every round
        // begins from the same point. A banner opened for SPECIAL must not still count as open
        // when COLOSSEUM expects it closed.
        menu->setMainPage(eMAINPAGE::BATTLE, false);
        Settle();
        menu->closeMenu(eMAINPAGE::BATTLE);
        Settle();
        // Cleared after the page moves and right before the call under test, so the records read
        // below come from SetGameList and not from getting to the page.
        lobbytest::NothingListCalls().clear();
        game::GameList* list = List(c.list)->GetComponent<game::GameList>();
        // Set to true beforehand so that the check after the call means something: SetGameList has
        // to clear the mark, and a list that was never touched would keep it.
        list->BackBtnClick = true;
        menu->SetGameList(c.content, nullptr, game::eCHAPTER::NORMAL, true);
        EXPECT_EQ(menu->eGameContent, c.content);
        EXPECT_EQ(ActiveLists(), Lines{c.list});
        EXPECT_FALSE(list->BackBtnClick);
        if (c.content == eCONTENT::NORMAL || c.content == eCONTENT::SPECIAL)
        {
            // The normal and special lists are real ones: they keep what they were given.
            EXPECT_EQ(list->ChapterType, game::eCHAPTER::NORMAL);
            EXPECT_TRUE(list->NewChapter);
        }
        else if (c.content == eCONTENT::COLOSSEUM || c.content == eCONTENT::PVP)
        {
            // The colosseum and PvP lists are real ones: they record nothing (the PvP list only
            // takes the device back key; its screens come with the mode's information).
            EXPECT_TRUE(lobbytest::NothingListCalls().empty());
        }
        else
            EXPECT_EQ(lobbytest::NothingListCalls(),
                      (Lines{std::string(c.list) + ".InitGameList", std::string(c.list) + ".SetGameList 2 true"}));
        // The open state is read without settling first, so both values must already be right when
        // SetGameList returns and not only once an animation has run.
        EXPECT_EQ(Opened(menu->subContentsMenuBg.Get()), c.background);
        EXPECT_EQ(Opened(menu->eventBanner.Get()), c.banner);
        EXPECT_EQ(menu->get_CurGameList(), list);
    }
}

// The newest match played belongs to chapter 11. When chapter 12 exists, the shortcut opens 11 as
// a normal chapter; when 11 is itself the last one, it opens 10 as a free chapter. The opened
// chapter is also stored as the last one played for the normal mode.
TEST_F(LobbyController, TheLeagueShortcutOpensTheLeagueChapterOrOnTheLastOneTheChapterBeforeIt)
{
    struct Case
    {
        const char* name;
        int32_t lastChapter; // of the normal story mode
        int32_t opened;
        game::eCHAPTER kind;
    };
    // The league stands at chapter 11: the chapter of the newest match the server knows.
    const Case cases[] = {
        {"a chapter after the league", 12, 11, game::eCHAPTER::NORMAL},
        {"the league is the last chapter", 11, 10, game::eCHAPTER::FREE},
    };
    WakeInTutorial();
    game::DBManager* db = game::DBManager::get_Instance();
    // Builds three linked rows: id 10 becomes chapter number 1 with match 1001, id 11 number 2
    // with 1101, and id 12 number 3 with 1201. The chapter's first match id must equal the match
    // row's key, or a played match could not be traced to its chapter.
    for (int32_t id : {10, 11, 12})
    {
        game::Chapter* chapter = game::Chapter::New();
        chapter->set_chapter_id(id);
        chapter->set_chapter_num(id - 9);
        chapter->set_chapter_1(id * 100 + 1);
        db->m_GameChapters->set_Item(id, chapter);
        game::Match* match = game::Match::New();
        match->set_match_id(id * 100 + 1);
        db->m_GameMatch->set_Item(id * 100 + 1, match);
    }
    game::MatchManager& matches = game::PlayerState::Instance().matches;
    matches.Clear();
    // Records for 1001 and 1101 put the newest match in chapter 11. Match 1201 gets no record, so
    // chapter 12 exists without having been played. The Clear before this loop keeps older records
    // from moving the league elsewhere.
    for (int32_t played : {1001, 1101})
    {
        game::BasicMatch record{};
        record.MatchId = played;
        matches.Put(record);
    }
    matches.CurrentMode = game::eSTORYMODE::NORMAL;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The array is indexed by story mode and slot 0 is the normal one. The other two slots
        // keep their zeros, as the shortcut is used in the normal mode here.
        db->arLastChapterId = brask::Array<int32_t>::New(3);
        (*db->arLastChapterId)[0] = c.lastChapter;
        // Each round goes back to the main page first, so reaching the battle page afterwards is
        // the shortcut's own doing and not left over from the round before.
        menu->setMainPage(eMAINPAGE::MAIN, false);
        Settle();
        menu->LeaguePageDirectGoBtnClick();
        EXPECT_EQ(menu->CurPage, eMAINPAGE::BATTLE);
        EXPECT_EQ(menu->eGameContent, eCONTENT::NORMAL);
        EXPECT_EQ(ActiveLists(), Lines{"NORMAL"});
        game::GameList* list = List("NORMAL")->GetComponent<game::GameList>();
        // An assertion and not an expectation, because the next line reads through this pointer.
        ASSERT_NE(list->ChapterInfo, nullptr);
        EXPECT_EQ(list->ChapterInfo->get_chapter_id(), c.opened);
        EXPECT_EQ(list->ChapterType, c.kind);
        EXPECT_EQ(game::MatchManager::GetLastPlayChapter(game::eSTORYMODE::NORMAL), c.opened);
    }
    matches.Clear();
}

// Both panels are open at the start and each back step closes just one of them, the mail first. A
// third step with nothing open neither leaves the main page nor keeps the menu in the back-key
// list.
TEST_F(LobbyController, BackOnTheMainPageClosesTheMailBeforeTheFriends)
{
    WakeInTutorial();
    KestoEngine::ZedaDurerurod* mail = GiveSlot("MailPanel");
    KestoEngine::ZedaDurerurod* friends = GiveSlot("FriendListPanel");
    menu->onGotoBack();
    EXPECT_FALSE(mail->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(friends->get_gameObject()->get_activeSelf());
    menu->onGotoBack();
    EXPECT_FALSE(friends->get_gameObject()->get_activeSelf());
    // Nothing left open: the page stays and the back-key list empties.
    back->AddObject(menu);
    menu->onGotoBack();
    EXPECT_EQ(menu->CurPage, eMAINPAGE::MAIN);
    EXPECT_FALSE(back->IsHaveObject(menu));
}

// The mail's button stands on the battle page and the friends' on the manage page: their screens'
// back step closes them there as on the main page, the page left as it was.
TEST_F(LobbyController, BackOnAnyPageClosesAnOpenMailOrFriendListFirst)
{
    WakeInTutorial();
    KestoEngine::ZedaDurerurod* mail = GiveSlot("MailPanel");
    KestoEngine::ZedaDurerurod* friends = GiveSlot("FriendListPanel");
    for (eMAINPAGE page : {eMAINPAGE::BATTLE, eMAINPAGE::MANAGE})
    {
        SCOPED_TRACE(static_cast<int>(page));
        // Both panels are opened again for each page, since the round before closed them. They are
        // opened before the page move, so the move itself must also leave them open for the back
        // steps to find.
        mail->get_gameObject()->SetActive(true);
        friends->get_gameObject()->SetActive(true);
        menu->setMainPage(page, false);
        Settle();
        menu->onGotoBack();
        EXPECT_FALSE(mail->get_gameObject()->get_activeSelf());
        EXPECT_TRUE(friends->get_gameObject()->get_activeSelf());
        menu->onGotoBack();
        EXPECT_FALSE(friends->get_gameObject()->get_activeSelf());
        EXPECT_EQ(menu->CurPage, page);
    }
}

// Two back steps at different depths. With the all-star list open, back is passed to that list and
// ends on the battle page without content; with no content, back goes through the NOTHING list and
// on to the main page.
TEST_F(LobbyController, BackOnTheBattlePageGoesThroughTheOpenListAndNoListReturnsHome)
{
    WakeInTutorial();
    menu->setMainPage(eMAINPAGE::BATTLE, false);
    Settle();
    menu->SetGameList(eCONTENT::ALLSTAR, nullptr, game::eCHAPTER::ALLSTAR, false);
    game::GameList* allStar = menu->get_CurGameList();
    ASSERT_NE(allStar, nullptr);
    menu->onGotoBack();
    // The all-star room list's back step leaves the content for the battle page.
    EXPECT_EQ(menu->eGameContent, eCONTENT::NOTHING);
    EXPECT_FALSE(allStar->get_gameObject()->get_activeSelf());
    EXPECT_EQ(menu->CurPage, eMAINPAGE::BATTLE);

    // The content should already be NOTHING after the step above. Setting it here lets the second
    // half start from a known state even if that expectation failed.
    menu->eGameContent = eCONTENT::NOTHING;
    lobbytest::NothingListCalls().clear();
    menu->onGotoBack();
    Settle();
    EXPECT_EQ(lobbytest::NothingListCalls().front(), "NOTHING.MainBackBtnClick");
    EXPECT_EQ(menu->CurPage, eMAINPAGE::MAIN);
    // The background strip numbers its pages, and the main page is 1. The check shows that the
    // picture moved along with the menu's own page value.
    EXPECT_EQ(strip->GetComponent<game::MainBackground>()->page, 1);
}

// Home leaves the battle page in one step even with a list open: the list's panel is hidden, the
// content forgotten, the lists closed and the menu taken off the back-key list. A second press on
// the main page must not reach any of that again.
TEST_F(LobbyController, HomeFromTheBattlePageHidesTheListsPanelAndForgetsTheContent)
{
    WakeInTutorial();
    menu->setMainPage(eMAINPAGE::BATTLE, false);
    Settle();
    menu->SetGameList(eCONTENT::NORMAL, nullptr, game::eCHAPTER::NORMAL, false);
    GameObject* info = NewObject("NormalInfo", root);
    // The panel is hung on the list by hand, as the thing Home has to hide. It is a new object and
    // so active beforehand, which makes the check for an inactive panel show a real change.
    List("NORMAL")->GetComponent<game::GameList>()->GameListInfoObject = info;
    back->AddObject(menu);
    menu->onGoToMain();
    Settle();
    EXPECT_FALSE(info->get_activeSelf());
    EXPECT_EQ(menu->eGameContent, eCONTENT::NOTHING);
    EXPECT_EQ(menu->CurPage, eMAINPAGE::MAIN);
    EXPECT_TRUE(ActiveLists().empty()) << "the battle page's lists closed";
    EXPECT_TRUE(Active(menu->centerMenus.Get()));
    EXPECT_FALSE(back->IsHaveObject(menu));
    // Home on the main page does nothing.
    lobbytest::NothingListCalls().clear();
    menu->onGoToMain();
    EXPECT_TRUE(lobbytest::NothingListCalls().empty());
}

// Only ALREADY_FRIEND leads to the already-friend box; the other two states open the request box.
// Both boxes are checked in each round, so opening the right one together with the wrong one fails
// too.
TEST_F(LobbyController, AFriendRequestOpensTheBoxOfTheTargetsState)
{
    WakeInTutorial();
    struct Case
    {
        const char* name;
        game::FriendState state;
        bool already; // the already-friend box, else the request box
    };
    const Case cases[] = {
        {"already a friend", game::FriendState::ALREADY_FRIEND, true},
        {"a recommended player", game::FriendState::ADVENTURER, false},
        {"a request sent", game::FriendState::REQUEST, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Both boxes are hidden before each request, since the box opened in the round before is
        // still showing.
        boxes->MsgBoxAlreadyFriend->get_gameObject()->SetActive(false);
        boxes->MsgBoxReqFriend->get_gameObject()->SetActive(false);
        game::FriendInfo* target = brask::NewObject<game::FriendInfo>();
        target->State = c.state;
        target->NickName = Str("rival");
        menu->FriendRequest(target);
        EXPECT_EQ(boxes->MsgBoxAlreadyFriend->get_gameObject()->get_activeSelf(), c.already);
        EXPECT_EQ(boxes->MsgBoxReqFriend->get_gameObject()->get_activeSelf(), !c.already);
    }
    // The last round opened the request box. It is hidden first, or the check after the null
    // target would read that older box and not the result of this call.
    boxes->MsgBoxReqFriend->get_gameObject()->SetActive(false);
    menu->FriendRequest(nullptr);
    EXPECT_FALSE(boxes->MsgBoxReqFriend->get_gameObject()->get_activeSelf()) << "no target, no box";
}

// The product row, its contents, the button and the show flag are all in place before the lobby
// wakes. A press then opens the purchase box while the bought flag is missing; with the flag it
// opens the notice, hides the button and clears the stored show flag.
TEST_F(LobbyController, TheBeginnerPackageButtonOpensThePurchaseOrOnceBoughtTheNoticeAndGoes)
{
    // The package's product (kind 4) and its contents: 1000 gold.
    constexpr int32_t kPackageId = 30;
    auto* products = game::KeyedRows<game::crystal>::New();
    game::crystal* row = game::crystal::New();
    row->set_crystal_id(kPackageId);
    row->set_crystal_type(4);
    products->Add(kPackageId, row);
    game::TableHolders::SetCrystals(products);
    game::BasicCash contents{};
    contents.id = kPackageId;
    contents.gold = 1000;
    // The contents are stored under the same id, 30, as the product row. That id is what ties the
    // 1000 gold to the product, and the purchase box can list a reward only if both are found.
    game::CashPriceManager::Instance().PutInData(contents);
    menu->BeginnerPackage = NewObject("BeginnerPackage", root);
    game::PlayerAssetManager::get_Instance().AssetInfo().ShowBeginnerPack = true;
    WakeInTutorial();
    game::MsgBoxYN_BuyBeginnerPackage* purchase = boxes->MsgBoxBuyBeginnerPackage.Get();
    ASSERT_TRUE(brask::IsAlive(purchase));
    struct Case
    {
        const char* name;
        bool bought; // the flag "_BEGIN_SET" is there
        bool purchaseShown;
        bool noticeShown;
        bool buttonStays;
    };
    const Case cases[] = {
        {"not bought yet: the purchase box lists the package", false, true, false, true},
        {"bought: the notice once, and the button goes", true, false, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The flag is set in the second round and not taken back, and that round also hides the
        // button. The order of the cases therefore matters: the round that has not bought must
        // come first, and the assertion below needs the button to be still there.
        if (c.bought)
            game::PlayerState::Instance().flags.SetFlag("_BEGIN_SET", "1");
        purchase->get_gameObject()->SetActive(false);
        boxes->MsgBoxNotice->get_gameObject()->SetActive(false);
        ASSERT_TRUE(menu->BeginnerPackage->get_activeSelf());
        menu->OnClickBeginnerPackage();
        EXPECT_EQ(purchase->IsShown(), c.purchaseShown);
        EXPECT_EQ(boxes->MsgBoxNotice->get_gameObject()->get_activeSelf(), c.noticeShown);
        if (c.noticeShown)
        {
            EXPECT_EQ(testsupport::TitleText(boxes->MsgBoxNotice.Get()), "ui_novicebox_package_buy");
            EXPECT_EQ(testsupport::DescText(boxes->MsgBoxNotice.Get()), "ui_novicebox_contents_warning");
        }
        if (c.purchaseShown)
        {
            // The count is asserted before item 0 is read. Gold is the one part of the contents
            // that was filled in, so the first reward has to be of the gold type.
            ASSERT_GE(purchase->m_RewardInfoList->get_Count(), 1);
            EXPECT_EQ(purchase->m_RewardInfoList->get_Item(0)->get_RewardType(), game::eRewardType::GOLD);
        }
        EXPECT_EQ(menu->BeginnerPackage->get_activeSelf(), c.buttonStays);
        EXPECT_EQ(game::PlayerAssetManager::get_Instance().AssetInfo().ShowBeginnerPack, c.buttonStays);
    }
    // The product table and the price data are shared between tests. Both are reset so that
    // package 30 is not on sale in a later one.
    game::TableHolders::Reset();
    game::CashPriceManager::ResetForTests();
}

// Three lines are put in the table and the heroine is tapped four times, so the faces must run 0,
// 1, 2 and then 0 again. The body picture has to stay the same kind while only the face changes.
TEST_F(LobbyController, EachTapOnTheHeroineShowsHerNextLineAndTheListWraps)
{
    menu->MainHeroine = NewObject("MainHeroine", root)->AddComponent<zunda::UISprite>();
    menu->MainHeroineFace = NewObject("MainHeroineFace", root)->AddComponent<zunda::UISprite>();
    WakeInTutorial();
    game::DBManager* db = game::DBManager::get_Instance();
    // The data-table manager's wake empties the tables: the heroine's picture set again.
    GiveTheHeroineHerPictures();
    // The lines can be added only after the wake, since waking empties the tables. Each row gets
    // its own face and voice name, so the order of the taps can be read from the face alone.
    db->m_HeroinManList = game::RowsOf<game::Heroin>::New();
    for (int i = 0; i < 3; ++i)
    {
        game::Heroin* line = game::Heroin::New();
        line->set_hI_ID(i + 1);
        line->set_mc_illust_face(Str(("face" + std::to_string(i)).c_str()));
        line->set_snd_voice(Str(("voice" + std::to_string(i)).c_str()));
        db->m_HeroinManList->Add(line);
    }
    EXPECT_FALSE(menu->MainHeroineFace->get_gameObject()->get_activeSelf()) << "no face at rest";
    Lines faces;
    for (int tap = 0; tap < 4; ++tap)
    {
        menu->OnClickHeroine();
        // A hidden face is noted as "none" and its sprite name is not read. Otherwise a tap that
        // showed nothing could pass with a name left from an earlier tap.
        faces.push_back(menu->MainHeroineFace->get_gameObject()->get_activeSelf()
                            ? menu->MainHeroineFace->get_spriteName()->ToUTF8()
                            : "none");
        EXPECT_EQ(menu->MainHeroine->get_spriteName()->ToUTF8().rfind("heroine_", 0), 0u) << "the body stays";
    }
    EXPECT_EQ(faces, (Lines{"face0", "face1", "face2", "face0"}));
    // No voice clip here: the face returns at once.
    Settle(0.1);
    // With no clip to wait for, the short settle is enough for the face to go away again, back to
    // the resting state checked before the first tap.
    EXPECT_FALSE(menu->MainHeroineFace->get_gameObject()->get_activeSelf());
}

// Both limits are exceeded only by a larger count: 31 cards against 30 are over and 30 are not,
// 101 stones are over and 100 are not. With both over, the card box alone opens, so the stones are
// a matter only once the cards fit.
TEST_F(LobbyController, TheBattlePageOpensTheCardBoxBeforeTheStoneBoxAndTheMainPageClosesBoth)
{
    struct Case
    {
        const char* name;
        int32_t cards; // against a limit of 30
        int32_t stones;
        bool cardBox;
        bool stoneBox;
    };
    const Case cases[] = {
        {"both over: the card box only", 31, 101, true, false},
        {"stones over", 30, 101, false, true},
        {"exactly 100 stones is not over", 30, 100, false, false},
    };
    WakeInTutorial();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        game::PlayerState::Instance().inventory.set_CurCardCnt(c.cards);
        game::PlayerAssetManager::get_Instance().AssetInfo().MaxInven = 30;
        game::VornStoneInventory::get_Instance()->set_CurVornStoneCnt(c.stones);
        // The boxes are read straight after the page change without settling, so the limits must
        // be checked inside setMainPage. The move back to the main page is held to the same: both
        // boxes are closed when it returns.
        menu->setMainPage(eMAINPAGE::BATTLE, false);
        EXPECT_EQ(boxes->MsgBoxLodgeLimitOver->IsShown(), c.cardBox);
        EXPECT_EQ(boxes->MsgBoxVornStoneLimitOver->IsShown(), c.stoneBox);
        menu->setMainPage(eMAINPAGE::MAIN, false);
        EXPECT_FALSE(boxes->MsgBoxLodgeLimitOver->IsShown());
        EXPECT_FALSE(boxes->MsgBoxVornStoneLimitOver->IsShown());
    }
    // The counts live in managers shared with other tests. Left over the limit, they would open a
    // box whenever a later test enters the battle page.
    game::PlayerState::Instance().inventory.set_CurCardCnt(0);
    game::PlayerAssetManager::get_Instance().AssetInfo().MaxInven = 0;
    game::VornStoneInventory::get_Instance()->set_CurVornStoneCnt(0);
}

// Follows the lobby's life through the seam: null before the wake, usable while the lobby runs,
// null again once it is destroyed. Between those points the seam's page number must follow the
// menu's arrows, whether the menu is called directly or through the call table.
TEST_F(LobbyController, TheSeamReachesTheRunningLobbyOnlyWhileItIsThere)
{
    EXPECT_EQ(game::LobbyScreen::get_Instance(), nullptr);
    WakeInTutorial();
    game::LobbyScreen* seam = game::LobbyScreen::get_Instance();
    ASSERT_NE(seam, nullptr);
    EXPECT_EQ(seam->CurPage, 1);
    seam->SetGameList(eCONTENT::COLOSSEUM, nullptr, game::eCHAPTER::COLOSSEUM, false);
    EXPECT_EQ(ActiveLists(), Lines{"COLOSSEUM"});
    // The result tells whether the lobby took the call. A kind that belongs to it is carried out
    // and gives true, while another screen's kind gives false.
    EXPECT_TRUE(seam->CarryOut(game::ScreenCall{game::ScreenCallKind::MenuMain_SetMainHeroinSprite}));
    EXPECT_FALSE(seam->CarryOut(game::ScreenCall{game::ScreenCallKind::VSSellTab_FinishSale}));
    // The page goes from 1 to 2 with the right arrow and back to 1 with the left. The right arrow
    // asked for by kind must then reach 2 again, just as the direct call did.
    menu->RightArrowClick();
    EXPECT_EQ(seam->CurPage, 2);
    // The lobby's boxes ask for the arrow by its kind, through the call table.
    menu->LeftArrowClick();
    EXPECT_EQ(seam->CurPage, 1);
    EXPECT_TRUE(game::CarryOutScreenCall({game::ScreenCallKind::MenuMain_RightArrowClick}));
    EXPECT_EQ(seam->CurPage, 2);
    KestoEngine::Object::DestroyImmediate(reinterpret_cast<KestoEngine::Object*>(root));
    // The lobby is already gone, so the fixture's pointer is cleared with it. Code that tests root
    // for null before destroying it would otherwise work on a dead object.
    root = nullptr;
    EXPECT_EQ(game::LobbyScreen::get_Instance(), nullptr);
    EXPECT_EQ(game::MenuMain::instance.Get(), nullptr);
}
namespace
{
// The market screen's slot, reached by name as the built screen is: a probe beside the given slot.
KestoEngine::ZedaDurerurod* GiveMarketSlot(KestoEngine::ZedaDurerurod* slot)
{
    // Puts the probe on the slot's own object and registers it under the market's name, so the
    // lobby finds the probe when it looks for that screen. It needs a woken lobby, because
    // LobbyScreen::get_Instance() is null before that.
    auto* probe =
        brask::Ref<KestoEngine::GameObject>(slot->get_gameObject())->AddComponent<lobbytest::MarketScreenProbe>();
    game::LobbyScreen::get_Instance()->SetScreen("TransferMarketPanel", probe);
    return probe;
}

Lines CallsOf(KestoEngine::ZedaDurerurod* screen)
{
    // The cast is not checked at run time. Pass only a screen that really is a probe, such as the
    // one GiveMarketSlot returns.
    return static_cast<lobbytest::ScreenProbe*>(screen)->Calls();
}

// Sets the counts that the limit checks compare. Any card count but 0 gets a limit of 30, so 30
// fits and 31 is over. SetInventory(0, 0) puts the limit back to 0 as well, and the tests use it
// to clean up.
void SetInventory(int32_t cards, int32_t stones)
{
    game::PlayerState::Instance().inventory.set_CurCardCnt(cards);
    game::PlayerAssetManager::get_Instance().AssetInfo().MaxInven = cards == 0 ? 0 : 30;
    game::VornStoneInventory::get_Instance()->set_CurVornStoneCnt(stones);
}
} // namespace

// Presses each way into the market with different counts. The tab and the market button check
// cards and then stones; the direct event entry checks the cards alone, so 101 stones do not stop
// it. The market button opens the menu popup and not the market itself.
TEST_F(LobbyController, TheMarketEntriesStopAtAFullInventoryAndOpenTheMarketOnTheirTab)
{
    struct Case
    {
        const char* name;
        void (*press)(game::MenuMain*);
        int32_t cards; // against a limit of 30
        int32_t stones;
        bool cardBox;
        bool stoneBox;
        Lines marketCalls;
        bool menuPopup; // the market's menu (normal, event and scout choices) opened
    };
    auto event = [](game::MenuMain* m) { m->ShowTransferMarket(game::eTransferMarketType::EVENT); };
    auto normal = [](game::MenuMain* m) { m->ShowTransferMarket(game::eTransferMarketType::NORMAL); };
    auto directEvent = [](game::MenuMain* m) { m->DirectEventMarketBtnClick(); };
    auto button = [](game::MenuMain* m) { m->TransferMarketBtnClick(); };
    // As a caller by name reaches it: the form of the name whose parameter is the market's tab.
    auto eventByName = [](game::MenuMain* m) {
        // Walks the class's methods and picks ShowTransferMarket with one parameter of the tab's
        // enum type. The name alone would not be enough, since another form with the same name
        // could be found and called with the wrong kind of argument.
        BraskMethod* typed = nullptr;
        void* iter = nullptr;
        while (BraskMethod* method = brask_class_get_methods(game::MenuMain::StaticClass(), &iter))
            if (std::string(brask_method_get_name(method)) == "ShowTransferMarket" &&
                brask_method_get_param_count(method) == 1 &&
                brask_class_from_type(brask_method_get_param(method, 0)) == brask::ClassOf<game::eTransferMarketType>())
                typed = method;
        // This assertion leaves the lambda alone and not the whole test. Its round then goes on,
        // and fails again where the market's Open call is missing.
        ASSERT_NE(typed, nullptr);
        // The argument array holds a pointer to the value, so the enum is first copied into a
        // plain 32-bit integer. An exception in the called method comes back through the last
        // argument and is not thrown here, so it has to be checked separately.
        int32_t tab = static_cast<int32_t>(game::eTransferMarketType::EVENT);
        void* args[] = {&tab};
        BraskObject* exception = nullptr;
        brask_runtime_invoke(typed, m, args, &exception);
        EXPECT_EQ(exception, nullptr);
    };
    const Case cases[] = {
        {"event tab, loaded panel", event, 30, 0, false, false, {"Open(true, 2, true)"}, false},
        {"event tab by name", eventByName, 30, 0, false, false, {"Open(true, 2, true)"}, false},
        {"normal tab, cards over", normal, 31, 0, true, false, {}, false},
        {"event tab, stones over", event, 30, 101, false, true, {}, false},
        {"direct event on the manage page", directEvent, 30, 0, false, false, {"Open(true, 2, true)"}, false},
        {"direct event, cards over", directEvent, 31, 0, true, false, {}, false},
        {"direct event looks at the cards only", directEvent, 30, 101, false, false, {"Open(true, 2, true)"}, false},
        {"market button", button, 30, 0, false, false, {}, true},
        {"market button, stones over", button, 30, 101, false, true, {}, false},
        {"market button, cards over: the card box only", button, 31, 101, true, false, {}, false},
    };
    WakeInTutorial();
    menu->TransMarketPopup = NewObject("TransferMarketMenuPopup", root)->AddComponent<game::TransferMarketMenuPopup>();
    // The rounds start on the manage page, where the direct entry has no page to move to and opens
    // the market at once. The way there from another page is covered by the direct entries test
    // further down.
    menu->setMainPage(eMAINPAGE::MANAGE, false);
    Settle();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each round registers a new probe and then hides it together with the popup. The calls
        // and the active flags read afterwards therefore belong to this press.
        KestoEngine::ZedaDurerurod* market = GiveMarketSlot(GiveSlot("TransferMarketPanel"));
        market->get_gameObject()->SetActive(false);
        menu->TransMarketPopup->get_gameObject()->SetActive(false);
        SetInventory(c.cards, c.stones);
        c.press(menu);
        EXPECT_EQ(boxes->MsgBoxLodgeLimitOver->IsShown(), c.cardBox);
        EXPECT_EQ(boxes->MsgBoxVornStoneLimitOver->IsShown(), c.stoneBox);
        EXPECT_EQ(CallsOf(market), c.marketCalls);
        // The market's object must be active exactly when an Open call was recorded. A press that
        // was stopped, or that led to the popup, has to leave it hidden.
        EXPECT_EQ(market->get_gameObject()->get_activeSelf(), !c.marketCalls.empty());
        EXPECT_EQ(menu->TransMarketPopup->get_gameObject()->get_activeSelf(), c.menuPopup);
        EXPECT_EQ(menu->CurPage, eMAINPAGE::MANAGE) << "the manage page has no page after it";
        // Both boxes are closed before the next round, so a box that is shown there was opened by
        // that round's own press.
        boxes->MsgBoxLodgeLimitOver->Close(true);
        boxes->MsgBoxVornStoneLimitOver->Close(true);
    }
    SetInventory(0, 0);
}

// The first press moves the trigger tutorial from step 3 to 4. The second one finds step 4 and
// must leave it there, so pressing the button repeatedly does not run through the steps.
TEST_F(LobbyController, TheScoutTriggerStepAdvancesWithTheMarketButton)
{
    WakeInTutorial();
    TutorialRecorder::Instance().SetTriggerState(3);
    menu->TransferMarketBtnClick();
    EXPECT_TRUE(TutorialRecorder::Instance().IsTriggerState(4));
    menu->TransferMarketBtnClick();
    EXPECT_TRUE(TutorialRecorder::Instance().IsTriggerState(4)) << "only step 3 advances";
}

// The direct entries are pressed with and without the manager screen, and from pages at different
// distances. The page always ends on MANAGE, but the market or club opens only when the screens it
// needs are there.
TEST_F(LobbyController, TheDirectEntriesMoveToTheManagePageAndOpenOnceTheManagerScreenIsThere)
{
    WakeInTutorial();
    KestoEngine::ZedaDurerurod* market = GiveMarketSlot(GiveSlot("TransferMarketPanel"));
    market->get_gameObject()->SetActive(false);
    // The manager screen is not loaded: the lobby moves and waits.
    menu->DirectEventMarketBtnClick();
    Settle();
    EXPECT_EQ(menu->CurPage, eMAINPAGE::MANAGE);
    EXPECT_EQ(strip->GetComponent<game::MainBackground>()->page, 2);
    EXPECT_TRUE(CallsOf(market).empty());

    // With the manager screen loaded the move opens the market on arrival.
    GameObject* management = NewObject("ManagementMain", root);
    management->AddComponent<game::ManagementMain>();
    // The first press left the lobby on the manage page, so it returns to the main page to make
    // the second press travel again. The probe must then hold a single Open call: the earlier
    // press may not leave a request that opens the market a second time.
    menu->setMainPage(eMAINPAGE::MAIN, false);
    Settle();
    menu->DirectEventMarketBtnClick();
    Settle();
    EXPECT_EQ(menu->CurPage, eMAINPAGE::MANAGE);
    EXPECT_EQ(CallsOf(market), Lines{"Open(true, 2, true)"});

    // The club with a search, from the battle page (two pages away) and on the manage page: the
    // loaded club screen opens on its list tab and keeps the search for its drawing.
    auto search = game::MenuMain::ObjectList::New();
    for (eMAINPAGE from : {eMAINPAGE::BATTLE, eMAINPAGE::MANAGE})
    {
        SCOPED_TRACE(static_cast<int>(from));
        // A new club panel is registered in each round, so the open state, the tab and the stored
        // search come from this round. For the MANAGE round the lobby is already on the page, and
        // no move is made before the call.
        GameObject* clubObject = NewObject("ClubMainPanel", root);
        auto* club = clubObject->AddComponent<game::ClubMainPanel>();
        game::LobbyScreen::get_Instance()->SetScreen("ClubMainPanel", club);
        if (menu->CurPage != from)
        {
            menu->setMainPage(from, false);
            Settle();
        }
        menu->DirectClubList(search);
        Settle();
        EXPECT_EQ(menu->CurPage, eMAINPAGE::MANAGE);
        EXPECT_EQ(menu->m_DirectSearchClub.Get(), search);
        EXPECT_TRUE(club->m_IsOpen);
        EXPECT_EQ(club->m_CurType, game::eClubTabType::LIST);
        EXPECT_EQ(club->m_tempSearch.Get(), search);
    }
    // Calling without a search must also drop the one kept from before, or the club would go on
    // showing the results of an older search.
    menu->DirectClubList(nullptr);
    EXPECT_EQ(menu->m_DirectSearchClub.Get(), nullptr);
    KestoEngine::Object::DestroyImmediate(reinterpret_cast<KestoEngine::Object*>(management));
}

// Three situations in turn: without the flags the panel stays shut and its formation stays at
// NONE; with them a loaded panel opens for creating a room; with them but no loaded panel, an open
// action is left on the sub-scene's card.
TEST_F(LobbyController, AnAllStarRoomIsCreatedOnlyAgainstAPowerfulEnemy)
{
    WakeInTutorial();
    game::FlagManager& flags = game::PlayerState::Instance().flags;
    flags.Clear();
    // The card's open action is reached through a static function and so is shared between tests.
    // It is emptied first, so that an action found later was put there by this test's own calls.
    game::SubSceneCard::OpenFunc(game::eSUBSCENE::ALLSTAR) = nullptr;
    auto* panelObj = NewObject("AllStarRoomPanel", root);
    auto* panel = panelObj->AddComponent<game::AllStarRoomPanel>();
    panel->m_Formation = NewObject("Formation", panelObj)->AddComponent<game::AllStarFormation>();
    game::LobbyScreen::get_Instance()->SetScreen("AllStarRoomPanel", panel);
    panelObj->SetActive(false);
    menu->StartAllStarMatchCreate();
    EXPECT_EQ(panel->m_Formation->m_State, game::AllStarFormationState::NONE);
    EXPECT_FALSE(panelObj->get_activeSelf());
    flags.SetFlag("_AS_OPEN", "7");
    flags.SetFlag("_RaidLevel", "3");
    menu->StartAllStarMatchCreate();
    EXPECT_EQ(panel->m_Formation->m_State, game::AllStarFormationState::CREATE);
    EXPECT_TRUE(panelObj->get_activeSelf());
    EXPECT_FALSE(game::SubSceneCard::OpenFunc(game::eSUBSCENE::ALLSTAR)) << "a loaded panel opens at once";

    // Not loaded yet: the all-star sub-scene's card opens its panel so once it is there.
    game::LobbyScreen::get_Instance()->SetScreen("AllStarRoomPanel", nullptr);
    menu->StartAllStarMatchCreate();
    game::SubSceneCard::OpenAction open = game::SubSceneCard::OpenFunc(game::eSUBSCENE::ALLSTAR);
    ASSERT_TRUE(open);
    auto* loadedObj = NewObject("LoadedAllStarRoomPanel", root);
    auto* loaded = loadedObj->AddComponent<game::AllStarRoomPanel>();
    loaded->m_Formation = NewObject("Formation", loadedObj)->AddComponent<game::AllStarFormation>();
    // The action is run by hand with a second panel. That panel must change to CREATE, which shows
    // that the action works on the panel it is given and does not hold on to the first one.
    open(loaded);
    EXPECT_EQ(loaded->m_Formation->m_State, game::AllStarFormationState::CREATE);
    game::SubSceneCard::OpenFunc(game::eSUBSCENE::ALLSTAR) = nullptr;
    flags.Clear();
}

// Showing and hiding use the same tween with different settings: 0.25 seconds with BounceIn to
// appear, 0.1 seconds with EaseOut to go. The object may be switched off only after the shrinking
// has finished, which is what the finish handler is for.
TEST_F(LobbyController, TheGooglePlayBubbleBouncesInAndShrinksAwayThenHides)
{
    WakeInTutorial();
    GameObject* googlePlay = NewObject("GooglePlay", root);
    GameObject* bubble = NewObject("GooglePlayBubble", googlePlay);
    zunda::TweenScale* tween = bubble->AddComponent<zunda::TweenScale>();
    tween->from = KestoEngine::Vector3(0.2f, 0.2f, 1);
    tween->to = KestoEngine::Vector3(1, 1, 1);
    bubble->SetActive(false);
    menu->GooglePlay = googlePlay;
    menu->GooglePlayBubble = bubble;

    menu->ShowGooglePlayBubble(true);
    EXPECT_TRUE(bubble->get_activeSelf());
    EXPECT_FLOAT_EQ(tween->duration, 0.25f);
    EXPECT_EQ(tween->method, zunda::UITweener::Method::BounceIn);
    // Showing must not have a finish handler. The bubble has to stay active when its tween ends,
    // and the settle of 0.3 seconds below runs past the 0.25 so that the end is really reached.
    EXPECT_EQ(tween->onFinished.Get(), nullptr);
    Settle(0.3);
    EXPECT_FLOAT_EQ(bubble->get_transform()->get_localScale().x, 1);

    menu->ShowGooglePlayBubble(false);
    EXPECT_FLOAT_EQ(tween->duration, 0.1f);
    EXPECT_EQ(tween->method, zunda::UITweener::Method::EaseOut);
    // Halfway through the 0.1 seconds the bubble must still be active. The next 0.1 brings the
    // total to 0.15, past the end, so by then it is hidden and back at its small scale of 0.2.
    RunFor(0.05);
    EXPECT_TRUE(bubble->get_activeSelf()) << "it shrinks first";
    RunFor(0.1);
    EXPECT_FALSE(bubble->get_activeSelf());
    EXPECT_FLOAT_EQ(bubble->get_transform()->get_localScale().x, 0.2f);
    // The handler of the first hide is kept and compared by pointer after another show and hide.
    // The same object must be in use again, so repeated hiding does not make new handlers.
    auto* handler = tween->onFinished.Get();
    menu->ShowGooglePlayBubble(true);
    Settle(0.3);
    menu->ShowGooglePlayBubble(false);
    EXPECT_EQ(tween->onFinished.Get(), handler) << "one finish handler, reused";
    Settle(0.3);

    // The toggle: nothing during the normal tutorial; the service is never signed in here, so it
    // only hides a shown bubble.
    menu->ShowGooglePlayBubble(true);
    Settle(0.3);
    // The tutorial started by WakeInTutorial is still running, so the first toggle changes
    // nothing. Once it is switched off, the next toggle hides the bubble, and the one after that
    // leaves it hidden.
    menu->ToggleGooglePlayBubble();
    Settle(0.3);
    EXPECT_TRUE(bubble->get_activeSelf());
    TutorialRecorder::Instance().SetProgressTutorial(false);
    menu->ToggleGooglePlayBubble();
    Settle(0.3);
    EXPECT_FALSE(bubble->get_activeSelf());
    menu->ToggleGooglePlayBubble();
    Settle(0.3);
    EXPECT_FALSE(bubble->get_activeSelf());

    // Without an active Google Play button the bubble does not show.
    googlePlay->SetActive(false);
    menu->ShowGooglePlayBubble(true);
    EXPECT_FALSE(bubble->get_activeSelf());
}

// Each round wakes a lobby that comes from a match and checks where it opens. To reach the battle
// page the cards must fit and no tutorial may run; the colosseum also needs a match row of its own
// kind. If one of these is missing, the lobby stays on the main page with no list.
TEST_F(LobbyController, BackFromAColosseumOrStoryMatchTheLobbyOpensOnItsList)
{
    struct Case
    {
        const char* name;
        eCONTENT content;
        game::eCHAPTER chapterType;
        int32_t matchId; // 31: a colosseum row, 32: a plain match row
        bool cardsOver;  // 31 cards against a limit of 30
        bool tutorial;
        eMAINPAGE page;
        Lines lists;     // active game lists
        bool panelShown; // the colosseum panel opened with its data
    };
    const Case cases[] = {
        {"colosseum",
         eCONTENT::COLOSSEUM,
         game::eCHAPTER::COLOSSEUM,
         31,
         false,
         false,
         eMAINPAGE::BATTLE,
         {"COLOSSEUM"},
         true},
        {"colosseum with a plain match row",
         eCONTENT::COLOSSEUM,
         game::eCHAPTER::COLOSSEUM,
         32,
         false,
         false,
         eMAINPAGE::MAIN,
         {},
         false},
        {"colosseum, cards over",
         eCONTENT::COLOSSEUM,
         game::eCHAPTER::COLOSSEUM,
         31,
         true,
         false,
         eMAINPAGE::MAIN,
         {},
         false},
        {"story", eCONTENT::NORMAL, game::eCHAPTER::NORMAL, 32, false, false, eMAINPAGE::BATTLE, {"NORMAL"}, false},
        {"colosseum during the tutorial",
         eCONTENT::COLOSSEUM,
         game::eCHAPTER::COLOSSEUM,
         31,
         false,
         true,
         eMAINPAGE::MAIN,
         {},
         false},
        {"story, cards over", eCONTENT::NORMAL, game::eCHAPTER::NORMAL, 32, true, false, eMAINPAGE::MAIN, {}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The first round uses the lobby that SetUp built. Later ones destroy it and build
        // another, because a lobby makes its choice while waking and cannot be asked again.
        if (&c != cases)
        {
            KestoEngine::Object::DestroyImmediate(reinterpret_cast<KestoEngine::Object*>(root));
            Build();
        }
        game::DBManager* db = game::DBManager::get_Instance();
        // The data-table manager's wake empties the tables: the heroine's picture set again.
        GiveTheHeroineHerPictures();
        // Both rows go into the same match table and differ in their class: 31 is a CMatch, 32 a
        // plain Match. The case that pairs the colosseum with 32 shows that finding a row is not
        // enough.
        game::CMatch* colosseumRow = game::CMatch::New();
        colosseumRow->set_match_id(31);
        db->m_GameMatch->set_Item(31, colosseumRow);
        game::Match* plainRow = game::Match::New();
        plainRow->set_match_id(32);
        db->m_GameMatch->set_Item(32, plainRow);
        // Chapter 5 is the one named as just played further down. The story round compares the
        // list's chapter with this very row by pointer, so an equal copy would not do.
        game::Chapter* chapter = game::Chapter::New();
        chapter->set_chapter_id(5);
        db->m_GameChapters->set_Item(5, chapter);
        GameObject* info = NewObject("ColosseumInfo", root);
        game::GameListColosseumInfo* panel = info->AddComponent<game::GameListColosseumInfo>();
        GameObject* battleInfo = NewObject("BattleInfo", info);
        // Hidden before the wake, so an active object afterwards means that the colosseum's panel
        // was opened with its data.
        battleInfo->SetActive(false);
        panel->ParentBattleInfo = battleInfo->get_transform();
        List("COLOSSEUM")->GetComponent<game::GameListCOLOSSEUM>()->GameListObject = info;
        GameObject* character = NewObject("centerMenuCharacter", root);
        zunda::TweenPosition* entrance = character->AddComponent<zunda::TweenPosition>();
        entrance->from = KestoEngine::Vector3(0, -300, 0);
        entrance->to = KestoEngine::Vector3(0, 20, 0);
        character->AddComponent<game::MenuCharacter>();
        menu->centerMenuCharacter = character;

        game::PlayerAssetManager::get_Instance().AssetInfo().Tutorial = 10000;
        game::MatchManager& matches = game::PlayerState::Instance().matches;
        matches.m_PlayStartContent = c.content;
        matches.m_PlayStartChapterType = c.chapterType;
        matches.m_PlayStartChapterId = 5;
        matches.PlayMatchId = c.matchId;
        // Marks that the lobby is entered from a match. Waking must use the mark up in every
        // round, also where the lobby stays on the main page, or the next entry would be taken for
        // another return from a match.
        matches.m_PlayBattle = true;
        matches.PlayPVP = false;
        SetInventory(c.cardsOver ? 31 : 0, 0);
        lobbytest::NothingListCalls().clear();
        // A connection that takes every request.
        game::ServerLink::Install([] { return true; }, [](game::NetMessage*, bool) { return true; });
        // The tutorial is switched on as late as possible and off again right after the wake, so
        // it influences the start-up alone. The connection and the inventory are put back in the
        // same place, before the results are read.
        TutorialRecorder::Instance().SetProgressTutorial(c.tutorial);
        Wake();
        TutorialRecorder::Instance().SetProgressTutorial(false);
        game::ServerLink::Install(nullptr, nullptr);
        SetInventory(0, 0);
        EXPECT_EQ(menu->CurPage, c.page);
        EXPECT_EQ(ActiveLists(), c.lists);
        EXPECT_EQ(battleInfo->get_activeSelf(), c.panelShown);
        if (c.content == eCONTENT::NORMAL && c.page == eMAINPAGE::BATTLE)
        {
            game::GameList* story = List("NORMAL")->GetComponent<game::GameList>();
            EXPECT_EQ(story->ChapterInfo.Get(), chapter) << "the chapter just played";
            EXPECT_EQ(story->ChapterType, game::eCHAPTER::NORMAL);
        }
        if (c.page == eMAINPAGE::BATTLE)
        {
            EXPECT_FLOAT_EQ(character->get_transform()->get_localPosition().y, 20) << "already at its resting place";
            EXPECT_FALSE(back->IsHaveObject(menu->gameContents->GetComponent<game::MenuContents>()))
                << "the content buttons closed";
        }
        EXPECT_FALSE(matches.m_PlayBattle);
    }
    // The content and chapter type outlive the lobby. Cleared to NOTHING, they do not send a later
    // test's lobby to a list.
    game::PlayerState::Instance().matches.m_PlayStartContent = eCONTENT::NOTHING;
    game::PlayerState::Instance().matches.m_PlayStartChapterType = game::eCHAPTER::NOTHING;
}

// The key is pressed through the back button manager, not on the menu, since this is where a press
// can be held up. During either kind of tutorial the page must stay and the content buttons must
// still be waiting for the key; without one, the press leads home.
TEST_F(LobbyController, TheBackKeyWaitsWhileATutorialRuns)
{
    struct Case
    {
        const char* name;
        bool normal;
        int32_t triggerStep;
        bool stepsBack;
    };
    const Case cases[] = {
        {"normal tutorial", true, 0, false},
        {"trigger tutorial", false, 2, false},
        {"no tutorial", false, 0, true},
    };
    WakeInTutorial();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Both tutorials are switched off before the page move, so every round reaches the battle
        // page in the same way. The round's own state is set only after that, shortly before the
        // key is pressed.
        TutorialRecorder::Instance().SetProgressTutorial(false);
        TutorialRecorder::Instance().SetTriggerState(0);
        menu->setMainPage(eMAINPAGE::BATTLE, false);
        Settle();
        game::MenuContents* contents = menu->gameContents->GetComponent<game::MenuContents>();
        ASSERT_TRUE(back->IsHaveObject(contents)) << "the content buttons want the back key";
        TutorialRecorder::Instance().SetProgressTutorial(c.normal);
        TutorialRecorder::Instance().SetTriggerState(c.triggerStep);
        lobbytest::NothingListCalls().clear();
        back->ExecuteBack();
        Settle();
        EXPECT_EQ(menu->CurPage, c.stepsBack ? eMAINPAGE::MAIN : eMAINPAGE::BATTLE);
        EXPECT_EQ(!lobbytest::NothingListCalls().empty() &&
                      lobbytest::NothingListCalls().front() == "NOTHING.MainBackBtnClick",
                  c.stepsBack);
        // The two values must differ: after a step back the content buttons are no longer
        // registered, and after a held press they still are.
        EXPECT_NE(back->IsHaveObject(contents), c.stepsBack);
        // Ends any wait left by this press, so that the next round's key is judged by its tutorial
        // state and not by the one before it.
        back->set_Waiting(false);
    }
    TutorialRecorder::Instance().SetTriggerState(0);
}

// Puts recorders in place of the notice and account services, then presses each button and reads
// what arrived. The recorders' lists are cleared first because they are static.
TEST_F(LobbyController, TheNoticeEventAccountAndOneYearButtonsReachTheirServices)
{
    WakeInTutorial();
    PellowShowRecorder::Shown().clear();
    DovraDialogRecorder::Dialogs().clear();
    game::QelPellowManager* notices = game::QelPellowManager::get_Instance();
    notices->PellowPlugin = brask::NewObject<PellowShowRecorder>();
    QelDovra2Plugin::QelDovra::SetPluginForTests(brask::NewObject<DovraDialogRecorder>());

    menu->OnClickShowNotice();
    EXPECT_EQ(PellowShowRecorder::Shown().size(), 1u) << "a forced notice page";
    EXPECT_TRUE(notices->get_IsPellowOpened());
    // The notice still counts as open, so this press must not reach the recorder and the count
    // stays at 1. After the flag is taken back, the same press brings it to 2.
    menu->OnClickShowEvent();
    EXPECT_EQ(PellowShowRecorder::Shown().size(), 1u) << "one page at a time";
    notices->set_IsPellowOpened(false);
    menu->OnClickShowEvent();
    EXPECT_EQ(PellowShowRecorder::Shown().size(), 2u);

    menu->OnClickShowDovraDialog();
    EXPECT_EQ(DovraDialogRecorder::Dialogs(), Lines{"home"});

    // The bind asks the platform for the member uid; refused here, it ends with the wait off.
    menu->OnClickGuestBind();
    EXPECT_EQ(DovraDialogRecorder::Dialogs(), (Lines{"home", "uid AcquireUidCallback"}));
    EXPECT_FALSE(game::NetworkManager::get_Instance()->IsTurnOnWaitUI(game::eWaitID::NONE));

    // The one-year button asks for the one-year box even with no such offer.
    screencalls::RecordPackageBoxCalls();
    menu->OnClick1YearPackBtn();
    ASSERT_EQ(BoxCalls().size(), 1u);
    // With no offer the box is asked for with id 0. The space that ends the prefix keeps another
    // id that merely begins with 0 from matching, and the single recorded call shows that one
    // press asks once.
    EXPECT_EQ(BoxCalls()[0].rfind("MsgBox1YearPackageExt.OpenSafe 0 ", 0), 0u);
    screencalls::StopRecordingCalls();

    // Both recorders were installed in shared managers. The resets take them out again, so later
    // tests do not talk to them.
    QelDovra2Plugin::QelDovra::ResetForTests();
    game::QelPellowManager::ResetForTests();
}

// No market screen is registered here, so the lobby has to ask the sub-scene manager for one. The
// tab travels along as the start data: EVENT becomes the boxed number 2, the same value a loaded
// market receives in its Open call.
TEST_F(LobbyController, TheMarketNotLoadedYetLoadsWithItsTabAsStartData)
{
    WakeInTutorial();
    GameObject* holder = NewObject("SubSceneManager", root);
    game::SubSceneManager* manager = holder->AddComponent<game::SubSceneManager>();
    ASSERT_EQ(game::SubSceneManager::get_Instance(), manager);
    menu->ShowTransferMarket(game::eTransferMarketType::EVENT);
    brask::Object* data = manager->GetSubSceneSubData(game::eSUBSCENE::TRANSFER_MARKET);
    ASSERT_NE(data, nullptr);
    // The class is asserted before unboxing, because the next line reads the object's memory as a
    // 32-bit integer whatever it really holds.
    ASSERT_EQ(data->GetClass(), brask::ClassOf<int32_t>());
    EXPECT_EQ(*static_cast<const int32_t*>(brask_object_unbox(data)), 2);
    // The page stays hidden behind the market that is on its way.
    EXPECT_TRUE(strip->GetComponent<game::MainBackground>()->get_isLock());
    // The manager registered itself as the shared instance when it was added. It is destroyed
    // here, so the next test does not find a manager from this one.
    KestoEngine::Object::DestroyImmediate(reinterpret_cast<KestoEngine::Object*>(holder));
}

} // namespace
} // namespace lobbytest
