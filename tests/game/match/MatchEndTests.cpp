// The end of a match on the "Battle" tree made in a running world: the popup manager's popups made
// on first use and made again once destroyed, its back key and HUD buttons, the don't-show-again
// choices and the mission counts; the battle menu's give-up forms (the writer's bytes, nothing
// stored) and its replies up to the lobby; the lose popup's box and close; and the popup panel's
// part of the layout with the menu and lose prefabs' trees.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Utilities/PlayerPrefs.h"
#include "game/battle-ui/BattleGuidePopup.h"
#include "game/ui-widgets/effects/CAttachClippingPos.h"
#include "game/battle-ui/CBattleShoot.h"
#include "game/battle-ui/CBattleWinFlashEffect.h"
#include "game/battle-ui/CStar.h"
#include "game/battle-ui/CEffectByBlock.h"
#include "game/battle-ui/CEffectByPass.h"
#include "game/battle-ui/BattleLosePopup.h"
#include "game/battle-ui/BattleMenuPopup.h"
#include "game/battle-ui/BattlePresentSituationPopup.h"
#include "game/battle-ui/CTeamInfo.h"
#include "game/core/AppBackButtonManager.h"
#include "game/core/Chapter.h"
#include "game/dbmanager/DBManager.h"
#include "game/match/Card.h"
#include "game/messages/CNetConverter.h"
#include "game/messages/Messages.gen.h"
#include "game/network/NetworkManager.h"
#include "game/player/CashPriceManager.h"
#include "game/player/FriendInfo.h"
#include "game/player/InvenCard.h"
#include "game/player/MatchManager.h"
#include "game/player/PVPManager.h"
#include "game/player/HeldCards.h"
#include "game/player/PlayerState.h"
#include "game/tables/CharactersRows.gen.h"
#include "game/tables/MatchesRows.gen.h"
#include "game/tables/TableHolders.h"
#include "game/ui-widgets/boxes/MsgBoxYN_ReqFriendBehaviour.h"
#include "game/ui-widgets/scenes/LoadSceneManager.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "tests/Support/LogCapture.h"
#include "tests/game/battle-ui/ActionWorld.h"
#include "tests/game/match/RuntimeBattleMaker.h"
#include "tools/content/MatchEndTree.h"
#include "zunda/TweenPosition.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenScale.h"
#include "zunda/UICheckbox.h"
#include "zunda/UIPanel.h"
#include "tests/game/support/TutorialRecorder.h"

namespace matchend_test
{
using namespace game;

namespace
{
using KGameObject = KestoEngine::GameObject;

// The bytes are copied out into a vector, so the assertions can index them without holding a
// pointer into the ByteArray.
std::vector<uint8_t> WriterBytes(NetMessage* msg)
{
    ByteArray* bytes = CNetConverter::ObjectToByteArray(msg);
    return std::vector<uint8_t>(bytes->Data(), bytes->Data() + bytes->Length());
}
// Reads four bytes, lowest first, the order in which the forms hold their numbers: 50 4F 00 00
// gives 0x4F50, which is 20304. There is no bounds check, so the caller must first make sure that
// at + 3 lies inside the vector.
uint32_t U32At(const std::vector<uint8_t>& b, size_t at)
{
    return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 |
           static_cast<uint32_t>(b[at + 2]) << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
// Looks at the object's own active flag and not at its parents', so an object under a hidden
// parent can still count as shown. Null counts as hidden, which lets a popup that has not been
// made yet be asked about too.
bool Shown(KestoEngine::Component* c)
{
    return c != nullptr && c->get_gameObject()->get_activeSelf();
}
// A delegate calling the named method of `target` without arguments.
System::Action* ActionOf(brask::Object* target, const char* method)
{
    // The last argument is the parameter count, so the lookup finds a method of that name taking
    // none. The tests mostly pass "MenuBtnClick", because the menu opening is an easy sign that
    // the action has run.
    return static_cast<System::Action*>(System::MulticastDelegate::Create(
        System::Action::StaticClass(), target, brask_class_get_method_from_name(target->GetClass(), method, 0)));
}
} // namespace

// The fixture for these tests: a free normal match in a running world with empty preferences and
// reset managers. Tests for other modes change BattleInfo's content and chapter types themselves
// before they act.
class MatchEnd : public actionworld::ActionWorld
{
protected:
    void SetUp() override
    {
        ::PlayerPrefs::DeleteAll();
        ActionWorld::SetUp();
        ResetManagers();
        // BattleInfo is filled before the popup manager is asked for, so the manager already finds
        // a match, a mode and a team there.
        match = Match::New();
        match->set_match_id(kMatchId);
        BattleInfo* info = BattleInfo::get_Instance();
        info->set_BattleMatch(match);
        info->m_eContentType = eCONTENT::NORMAL;
        info->m_eChapterType = eCHAPTER::FREE;
        // Team 3 is what the give-up forms are checked against: they carry the index less one, so
        // 2 is expected in their bytes.
        info->set_SelectedTeamIdx(3);
        popups = PopupPanelManager::get_Instance();
    }
    void TearDown() override
    {
        // The managers are reset while the world still stands, the reverse of the order in SetUp.
        ResetManagers();
        NetworkManager::ResetForTests();
        ::PlayerPrefs::DeleteAll();
        ActionWorld::TearDown();
    }
    // These managers are reached through static instances and so outlast a single test. Resetting
    // them both before and after keeps values such as the arena target or the league slots from
    // leaking into the next test. A manager that a new test changes belongs in this list as well.
    static void ResetManagers()
    {
        TutorialRecorder::ResetForTests();
        ColosseumManager::ResetForTests();
        PVPLeagueManager::ResetForTests();
        PVPArenaManager::ResetForTests();
        CashPriceManager::ResetForTests();
        PlayerState::Instance().matches.Clear();
    }
    // What the match sends finds no connection here: no reconnection is tried.
    static void Offline()
    {
        // Call this again after each step that sends something, since a cancel reaches what is
        // already pending and not what a later send schedules.
        if (NetworkManager* network = NetworkManager::get_Instance())
            network->CancelInvoke();
    }
    // Opens the menu through the manager and returns its behaviour, adding one when the object
    // made for the menu carries none. The pointer must not be used after PlayBtnClick, which
    // destroys the menu.
    BattleMenuPopup* Menu()
    {
        popups->ShowMenuPopup(true);
        KestoEngine::Transform* menu = popups->get_TransformMenu();
        BattleMenuPopup* popup = menu->GetComponent<BattleMenuPopup>();
        return popup != nullptr ? popup : menu->get_gameObject()->AddComponent<BattleMenuPopup>();
    }

    static constexpr int32_t kMatchId = 20304;
    brask::Ref<Match> match;
    brask::Ref<PopupPanelManager> popups;
    matchscene_test::RuntimeBattleMaker maker;
};

// ---- Popups made on first use

TEST_F(MatchEnd, APopupIsMadeOnceUnderTheManagerAndMadeAgainAfterItDestroyedItself)
{
    // One row per popup. The getters are captureless lambdas, so they fit a plain function
    // pointer. The lose popup's getter returns its behaviour rather than a transform, so that row
    // goes on to the transform to be compared like the rest.
    struct Case
    {
        const char* name;
        KestoEngine::Transform* (*get)(PopupPanelManager*);
        const char* objectName;
        // The local position under the manager. The z values differ between popups, for example
        // -60 for the menu and -15 for the lose popup, so a changed depth is noticed here.
        KestoEngine::Vector3 position;
    };
    const Case cases[] = {
        {"result", [](PopupPanelManager* p) { return p->get_TransformResult(); }, "BattleResultPopup", {0, 0, 0}},
        {"clear", [](PopupPanelManager* p) { return p->get_TransformClear(); }, "BattleClearPopup", {0, 0, 0}},
        {"rank-up reward",
         [](PopupPanelManager* p) { return p->get_TransformRankupReward(); },
         "RankUpRewardPopup",
         {0, -60, -10}},
        {"menu", [](PopupPanelManager* p) { return p->get_TransformMenu(); }, "BattleMenuPopup", {0, 0, -60}},
        {"skill info",
         [](PopupPanelManager* p) { return p->get_TransformSkillInfoUse(); },
         "CardInfoPopup",
         {0, 0, -40}},
        {"lose",
         [](PopupPanelManager* p) { return p->get_BattleLosePopup()->get_transform(); },
         "BattleLosePopup",
         {0, 0, -15}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        KestoEngine::Transform* first = c.get(popups.Get());
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first, c.get(popups.Get())) << "asked twice, one object";
        EXPECT_EQ(first->get_parent(), popups->get_transform());
        EXPECT_EQ(first->get_gameObject()->get_name()->ToUTF8(), c.objectName);
        const KestoEngine::Vector3 at = first->get_localPosition();
        EXPECT_EQ(at.x, c.position.x);
        EXPECT_EQ(at.y, c.position.y);
        EXPECT_EQ(at.z, c.position.z);
        EXPECT_EQ(first->get_localScale().x, 1.0f);
        // DestroyImmediate takes effect at once, so the very next ask already meets a dead
        // reference. A plain Destroy would leave the object alive until the end of the frame.
        KestoEngine::Object::DestroyImmediate(first->get_gameObject());
        KestoEngine::Transform* again = c.get(popups.Get());
        ASSERT_NE(again, nullptr) << "a destroyed popup is made again";
        // A reference to a destroyed engine object can still be a non-null pointer, so the null
        // check above is not enough. This conversion asks whether the object itself is alive.
        EXPECT_TRUE(KestoEngine::Object::op_Implicit(again));
    }
}

TEST_F(MatchEnd, AMissingPrefabGivesAPlainObjectCarryingTheComponentAndSaysSo)
{
    // The capture has to start before the first ask: the popup is made once, and the message is
    // written while it is being made.
    LogCapture log;
    BattleLosePopup* lose = popups->get_BattleLosePopup();
    ASSERT_NE(lose, nullptr);
    EXPECT_TRUE(LogCapture::Contains("Prefab/Battle_New/BattleLosePopup")) << LogCapture::All();
    EXPECT_NE(popups->get_TransformSkillInfoUse()->GetComponent<SkillInfoPopupBehaviour>(), nullptr);
}

TEST_F(MatchEnd, TheMenuGoesOnByDestroyingItselfSoTheNextAskMakesANewOne)
{
    BattleMenuPopup* menu = Menu();
    EXPECT_TRUE(popups->IsShowMenuPopup());
    EXPECT_TRUE(popups->CreatedObjectMenu());
    // Kept for comparing addresses further down. The object behind it is gone after the next call,
    // so it must not be dereferenced.
    KestoEngine::Transform* first = popups->get_TransformMenu();
    menu->PlayBtnClick();
    EXPECT_FALSE(popups->IsShowMenuPopup());
    // The field is read instead of get_TransformMenu, because the getter would make a new menu and
    // hide the fact that the reference was cleared.
    EXPECT_EQ(popups->m_TransformMenu.Get(), nullptr) << "the menu clears the manager's reference";
    popups->MenuBtnClick();
    EXPECT_TRUE(popups->IsShowMenuPopup());
    EXPECT_NE(popups->get_TransformMenu(), first);
    EXPECT_TRUE(popups->CreatedObjectMenu());
}

TEST_F(MatchEnd, TheClearScreenShowsWhateverItIsAskedAndHidesTheOtherPopups)
{
    // Three popups are opened first so that the clear screen has something to hide.
    popups->ShowResultPopup(true);
    popups->ShowSkillInfoUsePopup();
    popups->ShowRankupRewardPopup(true);
    EXPECT_TRUE(popups->get_IsRankupRewardOpen());
    // Passing false still shows the clear screen; the argument does not decide its visibility.
    popups->ShowClearPopup(false);
    EXPECT_TRUE(Shown(popups->get_TransformClear()));
    // The fields are read directly, so the check looks at the popups that were opened above and
    // cannot make new ones.
    EXPECT_FALSE(Shown(popups->m_TransformResult.Get()));
    EXPECT_FALSE(Shown(popups->m_TransformSkillInfoUse.Get()));
    EXPECT_FALSE(popups->get_IsRankupRewardOpen());
    EXPECT_FALSE(popups->get_IsShowBattleCardInfo());
}

// ---- Buttons and the back key

TEST_F(MatchEnd, TheGuideChoiceAndTheNormalTutorialDecideWhichButtonsShow)
{
    // SetUp emptied the preferences, so this is the state before any choice was stored: both
    // buttons show.
    popups->SetGuideButton();
    EXPECT_TRUE(Shown(popups->m_ParentGuide.Get()));
    EXPECT_TRUE(Shown(popups->m_CTeamInfo.Get()));

    KestoEngine::PlayerPrefs::SetInt(Str(PopupPanelManager::c_SaveGuidePopup), 1);
    popups->SetGuideButton();
    EXPECT_FALSE(Shown(popups->m_ParentGuide.Get())) << "ticked: the guide button stays hidden";
    EXPECT_TRUE(Shown(popups->m_CTeamInfo.Get()));

    // The choice is set back to 0 first, so that the hiding checked below can come from the
    // tutorial alone.
    KestoEngine::PlayerPrefs::SetInt(Str(PopupPanelManager::c_SaveGuidePopup), 0);
    TutorialRecorder::Instance().SetProgressTutorial(true);
    popups->SetGuideButton();
    EXPECT_FALSE(Shown(popups->m_ParentGuide.Get()));
    EXPECT_FALSE(Shown(popups->m_CTeamInfo.Get()));
    // The chat group is reached as the parent of the broken-server mark, so moving that mark in
    // the tree would make this look at another object.
    EXPECT_FALSE(popups->m_ChatServerBroken->get_transform()->get_parent()->get_gameObject()->get_activeSelf())
        << "the chat group";
    // During the tutorial both questions answer 1 whatever is stored: the guide's choice was just
    // set to 0, and the lose popup's was not stored in this test.
    EXPECT_EQ(PopupPanelManager::IsDontShowGuidePopup(), 1);
    EXPECT_EQ(PopupPanelManager::IsDontShowLosePopup(), 1);
    popups->m_CTeamInfo->ShowBtn(true);
    EXPECT_FALSE(Shown(popups->m_CTeamInfo.Get())) << "the tutorial refuses to show the team button";
}

TEST_F(MatchEnd, TheGuideAndTheTeamInformationKeepOutOfEachOthersWay)
{
    popups->GuideBtnClick();
    ASSERT_NE(popups->get_BattleGuidePopupObject(), nullptr);
    EXPECT_TRUE(popups->get_BattleGuidePopupObject()->get_activeSelf());
    EXPECT_EQ(popups->get_BattleGuidePopup()->get_transform()->get_parent(), popups->m_ParentGuidePopup.Get());
    popups->TeamInfoBtnClick();
    EXPECT_FALSE(popups->get_PresentSituationPopup()->get_gameObject()->get_activeSelf())
        << "no team information over the guide";

    // The guide is hidden and its close handler run before the team information is asked for
    // again. This time the same click opens it.
    popups->get_BattleGuidePopupObject()->SetActive(false);
    popups->CloseGuideBtnClick();
    popups->TeamInfoBtnClick();
    EXPECT_TRUE(popups->get_PresentSituationPopup()->get_gameObject()->get_activeSelf());
    // The guide object is put into the inactive state by hand and its pointer kept, so the check
    // after the click shows whether that click activated it.
    popups->get_BattleGuidePopupObject()->SetActive(false);
    KGameObject* guide = popups->get_BattleGuidePopupObject();
    popups->GuideBtnClick();
    EXPECT_FALSE(guide->get_activeSelf()) << "no guide over the team information";
    popups->ClosePresentSituationBtnClick();
    EXPECT_FALSE(popups->get_PresentSituationPopup()->get_gameObject()->get_activeSelf());
}

// One press does one thing. With the guide open the press closes it and leaves the menu shut, and
// the next press opens the menu. An open skill popup is likewise closed without the menu opening.
TEST_F(MatchEnd, TheBackKeyClosesTheGuideFirstThenOpensTheMenuButNotAtTheEndOfTheMatch)
{
    popups->GuideBtnClick();
    popups->AppBackButtonClick();
    EXPECT_FALSE(popups->get_BattleGuidePopupObject()->get_activeSelf()) << "the guide closes";
    EXPECT_FALSE(popups->IsShowMenuPopup()) << "and the menu stays shut";
    EXPECT_FALSE(Shown(popups->m_ParentGuidePopup.Get()));
    popups->AppBackButtonClick();
    EXPECT_TRUE(popups->IsShowMenuPopup());

    // The menu is hidden by its active flag rather than by PlayBtnClick, so its object remains,
    // yet IsShowMenuPopup must answer false from here on.
    popups->get_TransformMenu()->get_gameObject()->SetActive(false);
    popups->ShowSkillInfoUsePopup();
    popups->AppBackButtonClick();
    EXPECT_FALSE(Shown(popups->m_TransformSkillInfoUse.Get())) << "the skill popup closes";
    EXPECT_FALSE(popups->IsShowMenuPopup());

    // No popup is open at this point, so the press would open the menu as it did above if the
    // state of the scene did not forbid it.
    scene->m_CurrentBattleState = eSTATE_BATTLESCENE::STATE_STAGEEND;
    popups->AppBackButtonClick();
    EXPECT_FALSE(popups->IsShowMenuPopup()) << "nothing at the end of the match";
}

// ---- Mission counts

TEST_F(MatchEnd, MissionsAreCountedOnlyInANormalFreeMatchWithStoredInfo)
{
    // Slots 0 and 2 are filled and slot 1 stays 0, so the expected count of 2 shows that a gap
    // does not stop the counting, and that statuses 1 and 2 both count as one mission each.
    BasicMatch stored{};
    stored.MatchId = kMatchId;
    stored.sMission.MissionStatus[0] = 1;
    stored.sMission.MissionStatus[2] = 2;
    struct Case
    {
        const char* name;
        eCONTENT content;
        eCHAPTER chapter;
        bool storedInfo;
        int32_t count;
    };
    // The first row meets all the conditions. Each other row breaks a single one of them, so a
    // wrong count points at the condition that was missed.
    const Case cases[] = {
        {"normal free", eCONTENT::NORMAL, eCHAPTER::FREE, true, 2},
        {"no stored info", eCONTENT::NORMAL, eCHAPTER::FREE, false, 0},
        {"normal story", eCONTENT::NORMAL, eCHAPTER::NORMAL, true, 0},
        {"colosseum", eCONTENT::COLOSSEUM, eCHAPTER::FREE, true, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Cleared on each turn, or the row without stored info would still find the match put in
        // by the row before it.
        PlayerState::Instance().matches.Clear();
        if (c.storedInfo)
            PlayerState::Instance().matches.Put(stored);
        BattleInfo::get_Instance()->m_eContentType = c.content;
        BattleInfo::get_Instance()->m_eChapterType = c.chapter;
        // Initialize takes the count at the start and the next call the count at the end. The
        // stored match does not change between them, so both must give the same number.
        popups->Initialize();
        popups->SetEndMissionCompleteCount();
        EXPECT_EQ(popups->get_StartMissionCompleteCount(), c.count);
        EXPECT_EQ(popups->get_EndMissionCompleteCount(), c.count);
    }
}

// ---- Giving up

TEST_F(MatchEnd, EachModeGivesUpWithItsOwnFormAndNothingWon)
{
    // What a mode must produce. The size covers the whole message with its 6 byte header, a 2 byte
    // command and a 4 byte length. The two player-versus-player forms are 6 + 4 for the target + 8
    // for the scores + 1 for the result = 19 bytes.
    struct Case
    {
        const char* name;
        eCONTENT content;
        eCHAPTER chapter;
        MSG_COMMAND sent;
        uint32_t size; // the form's bytes
        uint8_t prevType;
    };
    const Case cases[] = {
        {"normal", eCONTENT::NORMAL, eCHAPTER::FREE, MSG_COMMAND::CS_MATCH_COMPLETE, 24, 1},
        {"colosseum", eCONTENT::COLOSSEUM, eCHAPTER::FREE, MSG_COMMAND::CS_COLOSSEUM_COMPLETE, 27, 2},
        {"league", eCONTENT::PVP, eCHAPTER::LEAGUE, MSG_COMMAND::CS_GALAXY_MATCH_COMPLETE, 19, 2},
        {"arena", eCONTENT::PVP, eCHAPTER::ARENA, MSG_COMMAND::CS_ARENA_MATCH_COMPLETE, 19, 2},
    };
    // The ids 777, 4242, 5151 and the match's 20304 all differ, so a form that took its id from
    // another mode's source would fail.
    ColosseumManager::Instance().BattleMatchId = 777;
    PVPArenaManager::Instance().ArenaMatchTargetSID = 4242;
    PVPLeagueManager& league = PVPLeagueManager::Instance();
    // The round of 16 with the player in slot 0: the opponent is slot 1.
    league.NowStage = 16;
    // The player's own handle goes into slot 0, since the opponent is worked out from the slot in
    // which the player is found.
    league.SlotList[0].sid = PlayerState::Instance().assets.AssetInfo().UserHandle;
    league.SlotList[1].sid = 5151;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        BattleInfo::get_Instance()->m_eContentType = c.content;
        BattleInfo::get_Instance()->m_eChapterType = c.chapter;
        // The form is built by a static method from BattleInfo and the managers, so no menu has to
        // be open. Setting the two types above is what picks the mode.
        const PickedMatchReport picked = BattleMenuPopup::BuildBattleStopResult();
        ASSERT_NE(picked.report, nullptr);
        const std::vector<uint8_t> b = WriterBytes(picked.report);
        // The header reads below need 6 bytes, and the exact size is asserted before the deeper
        // offsets are read. Both stop the test instead of reading past the end.
        ASSERT_GE(b.size(), 6u);
        EXPECT_EQ(b[0] | b[1] << 8, static_cast<int>(c.sent));
        // The length in the header counts the header itself, so it equals the size of the whole
        // vector.
        EXPECT_EQ(U32At(b, 2), b.size());
        EXPECT_EQ(picked.prevPlayedMatchType, c.prevType);
        ASSERT_EQ(b.size(), c.size);
        if (c.content == eCONTENT::PVP)
        {
            // The player-versus-player forms: the target, zero scores, not won.
            EXPECT_EQ(U32At(b, 6), c.chapter == eCHAPTER::ARENA ? 4242u : 5151u) << "target_sid";
            // Bytes 10 to 17 lie between the target at 6 to 9 and the result at 18.
            for (size_t i = 10; i < 18; ++i)
                EXPECT_EQ(b[i], 0) << "scores are 0, byte " << i;
            EXPECT_EQ(b[18], 2) << "result: not won";
        }
        else
        {
            // The match and colosseum forms: id, zero scores and points, the team less one.
            EXPECT_EQ(U32At(b, 6), c.content == eCONTENT::COLOSSEUM ? 777u : static_cast<uint32_t>(kMatchId));
            // SetUp selected team 3, so 2 is expected. The field starts at byte 20 of the normal
            // form's 24 and is the last byte of the colosseum form's 27.
            EXPECT_EQ(b[c.content == eCONTENT::COLOSSEUM ? 26 : 20], 2) << "team_id is the team less one";
            for (size_t i = 10; i < 20; ++i)
                EXPECT_EQ(b[i], 0) << "scores and points are 0, byte " << i;
        }
    }
}

TEST_F(MatchEnd, GivingUpAColosseumMatchAsksTheInfoThenTheLobbyAndStoresNothing)
{
    BattleInfo::get_Instance()->m_eContentType = eCONTENT::COLOSSEUM;
    ColosseumManager::Instance().BattleMatchId = 31;
    BattleMenuPopup* menu = Menu();
    LogCapture log;
    // Sends the form and only hides the menu, because the menu's own handlers must still receive
    // the replies. This differs from PlayBtnClick, which destroys it.
    menu->StopBtnClick();
    Offline();
    EXPECT_FALSE(popups->IsShowMenuPopup()) << "hidden while the reply is awaited";
    EXPECT_TRUE(KestoEngine::Object::op_Implicit(menu)) << "but kept";
    EXPECT_TRUE(LogCapture::Contains("ReqSendMsg CS_ColosseumComplete")) << LogCapture::All();
    EXPECT_EQ(CashPriceManager::Instance().PrevPlayedMatchType, 2);
    // Nothing is stored even though no connection took the message.
    EXPECT_TRUE(MatchManager::StoredFailMatchText().empty()) << "a give-up is never stored";

    // A new capture begins without the earlier lines; otherwise the ReqSendMsg of the first
    // give-up would still be found.
    LogCapture second;
    menu->SendBattleStopResult();
    EXPECT_FALSE(LogCapture::Contains("ReqSendMsg")) << "a second give-up sends nothing";

    // The reply is handed straight to its handler, as no server answers here. In the colosseum it
    // leads to a second request, and the lobby is loaded when that one is answered.
    menu->OnRecv_SC_ColosseumComplete(SC_ColosseumComplete::New());
    Offline();
    EXPECT_TRUE(LogCapture::Contains("ReqSendMsg CS_ColosseumInfo")) << LogCapture::All();
    EXPECT_NE(LoadSceneManager::get_Instance()->eLoadScene, eSCENE::MAIN) << "not before the info";
    menu->OnRecv_SC_ColosseumInfo(SC_ColosseumInfo::New(), 0);
    EXPECT_EQ(LoadSceneManager::get_Instance()->eLoadScene, eSCENE::MAIN);
}

TEST_F(MatchEnd, APvpGiveUpClearsTheLastPartnerAndItsReplyLeavesForTheLobby)
{
    BattleInfo::get_Instance()->m_eContentType = eCONTENT::PVP;
    BattleInfo::get_Instance()->m_eChapterType = eCHAPTER::ARENA;
    // The partner has no card. It is there so that the last partner is not null before the
    // give-up.
    FriendInfo* partner = FriendInfo::New(FriendState::ALREADY_FRIEND, nullptr);
    FriendListManager::Instance().set_LastPlayedPartner(partner);
    BattleMenuPopup* menu = Menu();
    menu->StopBtnClick();
    Offline();
    EXPECT_EQ(FriendListManager::Instance().get_LastPlayedPartner(), nullptr);
    // The arena has no info round like the colosseum's: its one reply already loads the lobby.
    menu->OnRecv_SC_ArenaMatchComplete(SC_ArenaMatchComplete::New());
    EXPECT_EQ(LoadSceneManager::get_Instance()->eLoadScene, eSCENE::MAIN);
}

TEST_F(MatchEnd, TheMenusAceEntriesShowTheSidesSkillsAndTheHelpFriendsOnlyForAFriend)
{
    // Each skill's description tells the levels it was made at.
    const auto skill = [this](int32_t id) {
        Skill* row = world->AddSkill(id, 0.0f, 0.0f, 0.0f);
        battlehud_test::Hud::ShowLevelsInLogText(row);
        return row;
    };
    // Four skills, one for each place an entry could take its skill from: the player's card, the
    // rival's card, the match row and the lent card.
    Skill* own = skill(7101);
    Skill* rivalCardsOwn = skill(7102);
    Skill* matchRows = skill(7103);
    Skill* lentOne = skill(7104);
    // Returns the side's ace, or marks its first card as the ace when it has none. The side must
    // therefore hold at least one card.
    const auto aceOf = [](User* side) {
        Card* ace = side->GetAceCard();
        if (ace == nullptr)
            (ace = side->m_CardList->get_Item(0))->isAce = true;
        return ace;
    };
    Card* userAce = aceOf(user);
    Card* rivalAce = aceOf(rival);
    RowOf(userAce)->set_Skill_Ace_ID(own->get_Sk_ID());
    // The rival's card gets a skill of its own on purpose: the last check expects the match row's
    // skill in spite of it.
    RowOf(rivalAce)->set_Skill_Ace_ID(rivalCardsOwn->get_Sk_ID());
    match->set_match_player_ace_skill(matchRows->get_Sk_ID());
    // The match row's skill comes from the data tables' manager.
    DBManager* db = DBManager::get_Instance();
    // The manager's table is swapped for one that holds just the match row's skill. The old table
    // is held by this reference and put back at the end of the test, because the manager is
    // shared.
    brask::Ref<KeyedRows<Skill>> heldSkills = db->m_Skills;
    db->m_Skills = KeyedRows<Skill>::New();
    db->m_Skills->set_Item(matchRows->get_Sk_ID(), matchRows);
    world->AddCharacter(7200, 3, 100, 300, 1.0f)->set_Skill_Ace_ID(lentOne->get_Sk_ID());

    BattleMenuPopup* menu = content::MenuPopup(maker, popups->get_gameObject());
    // The menu's making installs the data tables' manager's tables: the cards read the world's.
    world->Install();
    // The lent card is of character 7200 at level 17, a level clearly apart from the level 1 used
    // for the match row's skill.
    InvenCard* lent = card_test::CardTestWorld::UserCard(card_test::CardTestWorld::Record(9, 7200, 17, 0));
    KestoEngine::Transform* userSide = menu->m_ParentUser.Get();
    KestoEngine::Transform* rivalSide = menu->m_ParentRival.Get();
    const auto text = [](KestoEngine::Transform* side, const char* path) {
        return side->Find(Str(path))->GetComponent<zunda::UILabel>()->get_text()->ToUTF8();
    };
    const auto shown = [](KestoEngine::Transform* side, const char* path) {
        return side->Find(Str(path))->get_gameObject()->get_activeSelf();
    };
    struct Case
    {
        const char* name;
        FriendState state; // NONE: no help friend
        bool friendShown;
    };
    const Case cases[] = {
        {"no help friend", FriendState::NONE, false},
        {"an adventurer", FriendState::ADVENTURER, false},
        {"a friend", FriendState::ALREADY_FRIEND, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // NONE stands for having no lender at all, so null is passed. The adventurer row does pass
        // a lender with a card, which shows that the friend state decides and not the presence of
        // a card.
        FriendInfo* lender = c.state == FriendState::NONE ? nullptr : FriendInfo::New(c.state, lent);
        BattleMenuPopup::SetAceSkillInfo(userSide, user, lender);
        EXPECT_TRUE(shown(userSide, "Ace0"));
        EXPECT_EQ(text(userSide, "Ace0/LabelDesc"), own->GetDescStr(RawOf(userAce->data)->get_Lv(), 1)->ToUTF8())
            << "the player's ace at its card's level";
        EXPECT_EQ(shown(userSide, "Ace1"), c.friendShown);
        if (c.friendShown)
        {
            EXPECT_EQ(text(userSide, "Ace1/LabelDesc"), lentOne->GetDescStr(17, 1)->ToUTF8())
                << "the lent card's skill at its level";
        }
    }
    BattleMenuPopup::SetAceSkillInfo(rivalSide, rival, nullptr);
    EXPECT_TRUE(shown(rivalSide, "Ace0"));
    EXPECT_EQ(text(rivalSide, "Ace0/LabelDesc"), matchRows->GetDescStr(1, 1)->ToUTF8())
        << "outside player-versus-player, the match row's ace skill at level 1";
    EXPECT_FALSE(shown(rivalSide, "Ace1")) << "the rival never shows a help friend";
    db->m_Skills = heldSkills;
}

// ---- The lose popup

TEST_F(MatchEnd, TheLosePopupsBoxStoresTheChoiceAndItsCloseRunsTheAction)
{
    // The prefab's tree, woken with its references set as a loaded prefab is, and bound directly
    // (a running world has no resources to load it from).
    KGameObject* holder = maker.Object("Holder", popups->get_gameObject(), false);
    BattleLosePopup* lose = content::LosePopup(maker, holder);
    // Ticked before waking, so that the unticked box after the tick can only come from the popup
    // itself. No choice is stored at this point, which counts as unticked.
    lose->m_DontShowBtn->set_isChecked(true);
    holder->SetActive(true);
    Tick();
    // With this reference set, the manager shows this popup and has no need to make another.
    popups->m_BattleLosePopup = lose;
    EXPECT_FALSE(lose->m_DontShowBtn->get_isChecked());
    lose->m_DontShowBtn->set_isChecked(true);
    // The default of -1 tells a missing entry apart from a stored 0, which matters for the
    // unticked case below.
    EXPECT_EQ(KestoEngine::PlayerPrefs::GetInt(Str(PopupPanelManager::c_SaveLosePopup), -1), 1);
    EXPECT_EQ(PopupPanelManager::IsDontShowLosePopup(), 1);
    lose->m_DontShowBtn->set_isChecked(false);
    EXPECT_EQ(KestoEngine::PlayerPrefs::GetInt(Str(PopupPanelManager::c_SaveLosePopup), -1), 0);

    popups->ShowBattleLosePopup(nullptr);
    EXPECT_TRUE(Shown(lose));
    lose->CloseBtnClick();
    EXPECT_FALSE(Shown(lose)) << "without an action it only hides";

    // With an action the same close button also runs it. MenuBtnClick opens the menu, which is
    // what the check looks for.
    popups->ShowBattleLosePopup(ActionOf(popups.Get(), "MenuBtnClick"));
    lose->CloseBtnClick();
    EXPECT_TRUE(popups->IsShowMenuPopup()) << "the handed action ran";
}

// ---- Layout

TEST_F(MatchEnd, ThePopupPanelsButtonsAndThePrefabTreesHoldWhatThePopupsFind)
{
    ASSERT_NE(popups->m_ParentGuide.Get(), nullptr);
    EXPECT_NE(popups->m_ParentGuide->GetComponent<zunda::TweenPosition>(), nullptr);
    EXPECT_FALSE(popups->m_ParentGuidePopup->get_gameObject()->get_activeSelf());
    ASSERT_NE(popups->m_CTeamInfo.Get(), nullptr);
    EXPECT_NE(popups->m_CTeamInfo->m_TwPosTeamInfoShow.Get(), nullptr);
    ASSERT_NE(popups->m_ChatBtnObject.Get(), nullptr);
    ASSERT_NE(popups->m_ChatServerBroken.Get(), nullptr);
    // The clear screen's holds: both friend boxes with the other player's card and points, and the
    // card acquisition effect.
    EXPECT_NE(popups->m_ShowEffect.Get(), nullptr);
    // Both boxes must be there but hidden, since they wait for the clear screen to open them.
    for (MsgBoxYN_ReqFriendBehaviour* box : {popups->MsgBoxReqFriend.Get(), popups->MsgBoxAlreadyFriend.Get()})
    {
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(box->get_gameObject()->get_activeSelf());
        EXPECT_NE(box->m_CardContent.Get(), nullptr);
        EXPECT_NE(box->m_CardStatCtrls.Get(), nullptr);
        EXPECT_NE(box->m_GetFpLabel.Get(), nullptr);
        EXPECT_NE(box->m_CurFpLabel.Get(), nullptr);
    }
    struct Press
    {
        KGameObject* button;
        const char* function;
    };
    // A button names its method by a string, so renaming one of these handlers in the code also
    // means changing the tree. The target is the manager's own object.
    for (const Press& p : {Press{popups->m_ParentGuide->get_gameObject(), "GuideBtnClick"},
                           Press{popups->m_CTeamInfo->get_gameObject(), "TeamInfoBtnClick"},
                           Press{popups->m_ChatBtnObject.Get(), "ChatBtnClick"}})
    {
        auto* message = p.button->GetComponent<zunda::UIButtonMessage>();
        ASSERT_NE(message, nullptr) << p.function;
        EXPECT_EQ(message->target.Get(), popups->get_gameObject());
        EXPECT_EQ(message->functionName->ToUTF8(), p.function);
    }

    BattleMenuPopup* menu = content::MenuPopup(maker, popups->get_gameObject());
    // SetAceSkillInfo looks its entries up by these names under either side, so both sides need
    // the same nodes.
    for (KestoEngine::Transform* side : {menu->m_ParentUser.Get(), menu->m_ParentRival.Get()})
    {
        ASSERT_NE(side, nullptr);
        EXPECT_NE(side->Find(Str("LabelAce"))->GetComponent<zunda::UILabel>(), nullptr);
        for (const char* ace : {"Ace0", "Ace1"})
            for (const char* part : {"SprThumb", "LabelName", "LabelDesc"})
                EXPECT_NE(side->Find(Str(ace))->Find(Str(part)), nullptr) << ace << "/" << part;
    }
    // The menu's buttons call the menu itself, not the popup manager as the panel's buttons do.
    for (const char* button : {"BtnPlay", "BtnStop"})
        EXPECT_EQ(menu->get_transform()->Find(Str(button))->GetComponent<zunda::UIButtonMessage>()->target.Get(),
                  menu->get_gameObject());
}
// ---- Small HUD pieces

TEST_F(MatchEnd, ThePassPopUpSignsItsGainsTheBlockPopUpShowsABareLossAndBothGoWhenRisen)
{
    KGameObject* passNode = maker.Object("EffectByPass", nullptr, true);
    auto* pass = passNode->AddComponent<CEffectByPass>();
    content::battletree::ValuePopUpTweens(maker, passNode, pass);
    pass->LabelAG = maker.Label(passNode, "LabelAG", 0, 0);
    pass->LabelATK = maker.Label(passNode, "LabelATK", 0, 0);
    KGameObject* blockNode = maker.Object("EffectByBlock", nullptr, true);
    auto* block = blockNode->AddComponent<CEffectByBlock>();
    content::battletree::ValuePopUpTweens(maker, blockNode, block);
    block->LabelATB = maker.Label(blockNode, "LabelATB", 0, 0);

    // The two gains get a plus sign, 12 becoming "+12", while the blocked loss of 25 is written
    // bare as "25".
    pass->SetEffect(12, 7);
    block->SetEffect(25);
    EXPECT_EQ(pass->LabelAG->get_text()->ToUTF8(), "+12");
    EXPECT_EQ(pass->LabelATK->get_text()->ToUTF8(), "+7");
    EXPECT_EQ(block->LabelATB->get_text()->ToUTF8(), "25");
    // One step plus a margin of 0.05 seconds: the move to the centre has ended and the move up is
    // running. The second Play of the same length carries it past its end, where the objects hide
    // themselves.
    Play(content::battletree::kValuePopUpSeconds + 0.05);
    EXPECT_TRUE(passNode->get_activeSelf()) << "in place, about to rise away";
    EXPECT_TRUE(pass->CenterToUpTwPos->get_enabled());
    EXPECT_FALSE(pass->DownToCenterTwPos->get_enabled());
    Play(content::battletree::kValuePopUpSeconds + 0.05);
    EXPECT_FALSE(passNode->get_activeSelf());
    EXPECT_FALSE(blockNode->get_activeSelf());
    EXPECT_FALSE(pass->CenterToUpTwAlpha->get_enabled());
}

TEST_F(MatchEnd, TheFlashsSecondStepGoesBackOverFiveTimesItsDurationThenEnds)
{
    // Made inactive so that both tweens are assigned before the effect wakes. It notes the second
    // step's duration when it is activated, which is why SecondDuration is checked straight
    // afterwards.
    KGameObject* node = maker.Object("Flash", nullptr, false);
    auto* first = node->AddComponent<zunda::TweenAlpha>();
    auto* second = node->AddComponent<zunda::TweenAlpha>();
    for (zunda::TweenAlpha* t : {first, second})
    {
        t->set_enabled(false);
        t->duration = 0.1f;
        t->from = 0.0f;
        t->to = 1.0f;
    }
    auto* flash = node->AddComponent<CBattleWinFlashEffect>();
    flash->TwAlphaFirst = first;
    flash->TwAlphaSecond = second;
    node->SetActive(true);
    EXPECT_FLOAT_EQ(flash->SecondDuration, 0.1f);
    flash->Play(ActionOf(popups.Get(), "MenuBtnClick"));
    // The way back lasts 5 × 0.1 = 0.5 seconds. It is under way at 0.35, still running at 0.65 and
    // over by 0.95, so the action may run only after the third Play.
    Play(0.35);
    EXPECT_FLOAT_EQ(second->duration, 0.5f) << "the way back of the second step";
    EXPECT_EQ(second->method, zunda::UITweener::Method::EaseInOut);
    EXPECT_FALSE(popups->IsShowMenuPopup());
    Play(0.3);
    EXPECT_FALSE(popups->IsShowMenuPopup()) << "still going back";
    Play(0.3);
    EXPECT_TRUE(popups->IsShowMenuPopup()) << "the end action ran";
    // Duration and method are back at their first values, so another Play would start from 0.1
    // seconds again and not from the stretched 0.5.
    EXPECT_FLOAT_EQ(second->duration, 0.1f);
    EXPECT_EQ(second->method, zunda::UITweener::Method::Linear);
    EXPECT_FALSE(second->get_enabled());
    EXPECT_FALSE(first->get_enabled());
}

TEST_F(MatchEnd, AClipFollowerTracksItsObjectAndRemovesItselfOncePastTheEnd)
{
    KGameObject* node = maker.Object("Clip", nullptr, false);
    auto* panel = node->AddComponent<zunda::UIPanel>();
    panel->set_clipping(zunda::UIPanel::Clipping::SoftClip);
    panel->set_clipRange(KestoEngine::Vector4(0, 5, 100, 50));
    auto* follower = node->AddComponent<CAttachClippingPos>();
    node->SetActive(true);
    KGameObject* moving = maker.Object("Logo", nullptr, true);
    // The end is 100 and the offset 10. With the object at 0 the clip's x becomes 0 + 10 = 10,
    // while its y of 5 and width of 100 stay as they were.
    follower->SetAttachTransform(moving->get_transform(), 100.0f, 10.0f);
    // The world steps only tweens by itself: the follower's frame is called here.
    follower->Update();
    EXPECT_FLOAT_EQ(panel->get_clipRange().x, 10.0f);
    EXPECT_FLOAT_EQ(panel->get_clipRange().y, 5.0f);
    EXPECT_FLOAT_EQ(panel->get_clipRange().z, 100.0f);
    // 95 + 10 = 105 lies past the end of 100, though 95 alone would not. The offset therefore
    // counts towards the end.
    moving->get_transform()->set_localPosition(KestoEngine::Vector3(95, 0, 0));
    follower->Update();
    EXPECT_EQ(panel->get_clipping(), zunda::UIPanel::Clipping::None);
    EXPECT_FLOAT_EQ(node->get_transform()->get_localPosition().z, -1.0f);
    // The removal is seen after a frame has passed, so the component is looked for after this
    // tick.
    Tick();
    EXPECT_EQ(node->GetComponent<CAttachClippingPos>(), nullptr) << "removed";
}
TEST_F(MatchEnd, TheShotCutShowsOnlyTheShootersElementMarkAndEndsAfterItsThreeMoves)
{
    Card* shooter = user->m_CardList->get_Item(0);
    // The element column appends: the row's list is emptied before the shooter becomes wind.
    CharInfoOf(shooter->data)->get_Ch_Elements()->Clear();
    CharInfoOf(shooter->data)->set_Ch_Element(eChElement::wind);
    KGameObject* node = maker.Object("BattleShoot", nullptr, false);
    // The marks are all made active, so each one that ends up hidden was hidden by the effect.
    // Their names must be "Element" and the index.
    for (int i = 0; i < CBattleShoot::kElementMarks; ++i)
        maker.Object(("Element" + std::to_string(i)).c_str(), node, true);
    auto* shoot = node->AddComponent<CBattleShoot>();
    zunda::TweenPosition* moves[3];
    // The loop variable is a reference to the array's pointer, so the assignment inside fills the
    // array itself.
    for (zunda::TweenPosition*& move : moves)
    {
        move = node->AddComponent<zunda::TweenPosition>();
        move->set_enabled(false);
        move->duration = 0.1f;
        move->delay = 0.05f;
    }
    shoot->TwPosDownToCenter = moves[0];
    shoot->TwPosCharacterMove = moves[1];
    shoot->TwPosCenterToTop = moves[2];
    node->SetActive(true);
    // Three moves of 0.1 seconds, each with a delay of 0.05, make 3 × 0.15 = 0.45. The sum is
    // taken on activation, so the moves must be assigned before it.
    EXPECT_FLOAT_EQ(shoot->CardMoveTotalTime, 0.45f);

    shoot->SetShootInfo(shooter, ActionOf(popups.Get(), "MenuBtnClick"));
    // Wind belongs to mark 2, and the others must be hidden.
    for (int i = 0; i < CBattleShoot::kElementMarks; ++i)
        EXPECT_EQ(node->get_transform()
                      ->Find(Str(("Element" + std::to_string(i)).c_str()))
                      ->get_gameObject()
                      ->get_activeSelf(),
                  i == 2)
            << "Element" << i;
    EXPECT_TRUE(moves[0]->get_enabled());
    EXPECT_FALSE(moves[1]->get_enabled());
    // 0.3 seconds is short of the total of 0.45, and the second Play brings it to 0.6, past the
    // end of the last move.
    Play(0.3);
    EXPECT_FALSE(popups->IsShowMenuPopup()) << "not before the last move";
    Play(0.3);
    EXPECT_TRUE(popups->IsShowMenuPopup()) << "the end action after the three moves";
    EXPECT_FALSE(moves[2]->get_enabled());
}

TEST_F(MatchEnd, AStarLandsAfterItsDelayThenShowsItsSpreadAndCallsOn)
{
    KGameObject* node = maker.Object("Star", nullptr, false);
    auto* star = node->AddComponent<CStar>();
    auto* grow = node->AddComponent<zunda::TweenScale>();
    grow->set_enabled(false);
    grow->duration = 0.2f;
    star->TwScale = grow;
    // The spread starts hidden and is turned on by the star once it has landed.
    KGameObject* spread = maker.Object("StarSpread", node, false);
    star->StarSpread = spread;
    node->SetActive(true);
    EXPECT_FLOAT_EQ(star->GetEffectDuration(), 0.2f);
    star->SetEnableEffect(0.4f, ActionOf(popups.Get(), "MenuBtnClick"));
    // The delay of 0.4 and the growth of 0.2 end at 0.6 seconds. At 0.5 the star is still growing;
    // at 0.7 the spread shows and the action has run.
    Play(0.5);
    EXPECT_FALSE(spread->get_activeSelf()) << "still waiting out its delay and growth";
    Play(0.2);
    EXPECT_TRUE(spread->get_activeSelf());
    EXPECT_TRUE(popups->IsShowMenuPopup());
    EXPECT_FALSE(grow->get_enabled());
}
} // namespace matchend_test
