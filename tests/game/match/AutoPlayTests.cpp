// Automatic play on the "Battle" tree made in a running world: what a match starts with by its
// kind and the stored choice, and what the auto button does in each state (the notice of a match
// without automatic play, the league that always plays, a flip of the reserve while the computer
// plays or the panel is idle, and the hand-over of the turn the player is choosing).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/Chapter.h"
#include "game/dbmanager/DBManager.h" // eCONTENT
#include "game/match/states/BattleState_Intro.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "tests/game/match/TurnWorld.h"
#include "zunda/UIButtonMessage.h"

using namespace game;
using matchscene_test::TurnWorld;

namespace
{
// Sets the auto button's component up in a chosen match kind, runs Start, SaveAutoAI or a button
// click on it, and reads back what changed. Three flags carry the state: m_EnableAuto for the turn
// under way, m_ReserveAuto for the choice the button shows, and AutoAIPlaying while the computer
// plays a turn. The kind is written to BattleInfo before Start or a press, since both answer by
// it. Results are read from the flags, the button's two child objects, the stored preference and
// the recorded panel and command calls.
brask::String* Key()
{
    return brask::String::New(BattleAutoAIManager::c_strSaveAutoAI);
}

class AutoPlay : public TurnWorld
{
protected:
    void SetUp() override
    {
        TurnWorld::SetUp();
        // The preference is stored outside the tree, so a choice saved earlier would otherwise
        // decide what Start finds here.
        KestoEngine::PlayerPrefs::DeleteKey(Key());
        autoPlay = BattleAutoAIManager::get_Instance();
        ASSERT_NE(autoPlay, nullptr) << "the auto button of the tree";
        commands = CommandPanelManager::get_Instance();
    }
    void TearDown() override
    {
        // Removed again so that a choice stored by this test does not reach the next one.
        KestoEngine::PlayerPrefs::DeleteKey(Key());
        TurnWorld::TearDown();
    }
    // Both values are written on each call. A call with the chapter alone therefore also puts the
    // content back to NORMAL, as Kind(FREE) does after the league row with its PVP content.
    static void Kind(eCHAPTER chapter, eCONTENT content = eCONTENT::NORMAL)
    {
        BattleInfo::get_Instance()->m_eChapterType = chapter;
        BattleInfo::get_Instance()->m_eContentType = content;
    }
    bool Shown(const char* child)
    {
        // Reads the child's own active flag. The result of Find is used unchecked, so the name
        // must be that of an existing child of the button.
        return autoPlay->m_BtnAutoAI->get_transform()
            ->Find(brask::String::New(child))
            ->get_gameObject()
            ->get_activeSelf();
    }
    // The player's forward 0 awaits its command with the ball, one target before it.
    BattleCard* PlayerChooses()
    {
        BattleCard* acting = View(user, 0);
        Situation(acting, {View(rival, 1)});
        panel->m_BattleActionCard = acting;
        // The card needs a computer player of its own before the press, since that component
        // decides the turn once it is handed over.
        BattleAIManager::get_Instance()->CreateAI(acting);
        // A shown ParentCommand with CommandClick still false is the state in which the panel
        // takes a command; hiding ParentCommand afterwards gives the idle panel.
        commands->ParentCommand->SetActive(true);
        commands->CommandClick = false;
        return acting;
    }
    // Clicks the auto button as a tap does: its button message.
    void Tap() { autoPlay->m_BtnAutoAI->OnClick(); }

    BattleAutoAIManager* autoPlay = nullptr;
    CommandPanelManager* commands = nullptr;
};

TEST_F(AutoPlay, AMatchStartsFromItsKindAndTheStoredChoice)
{
    struct Case
    {
        const char* what;
        eCHAPTER chapter;
        eCONTENT content;
        int stored; // -1: nothing stored
        bool on;
        int storedAfter; // -1: nothing stored
    };
    // Only a stored 1 counts as on: a stored 2 starts off and is written back as 0. In the normal
    // story and all-star rows the stored 1 is overwritten with 0, so the earlier choice does not
    // survive such a match.
    const Case cases[] = {
        {"a free chapter stored on", eCHAPTER::FREE, eCONTENT::NORMAL, 1, true, 1},
        {"a free chapter stored off", eCHAPTER::FREE, eCONTENT::NORMAL, 0, false, 0},
        {"a stored 2 is off", eCHAPTER::FREE, eCONTENT::NORMAL, 2, false, 0},
        {"nothing stored is off", eCHAPTER::FREE, eCONTENT::NORMAL, -1, false, 0},
        {"special, colosseum and arena allow it", eCHAPTER::SPECIAL, eCONTENT::SPECIAL, 1, true, 1},
        {"colosseum", eCHAPTER::COLOSSEUM, eCONTENT::COLOSSEUM, 1, true, 1},
        {"arena", eCHAPTER::ARENA, eCONTENT::PVP, 1, true, 1},
        {"a normal story match starts off and stores 0", eCHAPTER::NORMAL, eCONTENT::NORMAL, 1, false, 0},
        {"an all-star match starts off and stores 0", eCHAPTER::ALLSTAR, eCONTENT::ALLSTAR, 1, false, 0},
        {"the league always plays and stores nothing", eCHAPTER::LEAGUE, eCONTENT::PVP, -1, true, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each row begins without a key. Otherwise the league row would find the 0 left by the
        // all-star row, and its check that nothing is stored would fail.
        KestoEngine::PlayerPrefs::DeleteKey(Key());
        if (c.stored >= 0)
            KestoEngine::PlayerPrefs::SetInt(Key(), c.stored);
        Kind(c.chapter, c.content);
        autoPlay->AutoAIPlaying = true;
        autoPlay->Start();
        EXPECT_EQ(autoPlay->m_EnableAuto, c.on);
        EXPECT_EQ(autoPlay->m_ReserveAuto, c.on);
        EXPECT_EQ(Shown("Enable"), c.on);
        EXPECT_EQ(Shown("Disable"), !c.on);
        // HasKey tells a missing key from a stored 0, which the flags cannot do, as both start the
        // match with automatic play off.
        EXPECT_EQ(KestoEngine::PlayerPrefs::HasKey(Key()), c.storedAfter >= 0);
        if (c.storedAfter >= 0)
        {
            EXPECT_EQ(KestoEngine::PlayerPrefs::GetInt(Key(), -1), c.storedAfter);
        }
    }
    // The end of a match stores the current turn's state.
    Kind(eCHAPTER::FREE);
    // The league row, the last one, leaves no key behind, so the 1 read below comes from
    // SaveAutoAI.
    autoPlay->m_EnableAuto = true;
    autoPlay->SaveAutoAI();
    EXPECT_EQ(KestoEngine::PlayerPrefs::GetInt(Key(), -1), 1);
}

TEST_F(AutoPlay, WhereAutomaticPlayIsNotAllowedTheButtonOpensTheNoticeAndTheLeagueIgnoresIt)
{
    // The panel is ready for a command here, so the refusal below comes from the chapter and not
    // from an idle panel.
    BattleCard* acting = PlayerChooses();
    (void)acting;
    Kind(eCHAPTER::NORMAL);
    autoPlay->m_EnableAuto = false;
    autoPlay->m_ReserveAuto = false;
    MsgBoxYNBehaviour* notice = PopupPanelManager::get_Instance()->MsgBoxNotice.Get();
    ASSERT_NE(notice, nullptr) << "the popup panel's notice box of the tree";
    Tap();
    EXPECT_TRUE(notice->get_gameObject()->get_activeSelf());
    // The box is compared by its text IDs, so the check does not depend on the language.
    EXPECT_EQ(notice->get_TitleID()->ToUTF8(), "auto_warning_title");
    EXPECT_EQ(notice->get_DescID()->ToUTF8(), "auto_warning");
    EXPECT_FALSE(notice->m_CloseBtn->get_gameObject()->get_activeSelf()) << "no close button";
    EXPECT_FALSE(autoPlay->m_ReserveAuto);
    EXPECT_FALSE(autoPlay->AutoAIPlaying);
    EXPECT_TRUE(commands->IsEnableCommand()) << "the player still chooses";

    // Closed by hand so that the later check shows whether the league's press opened it again.
    notice->get_gameObject()->SetActive(false);
    Kind(eCHAPTER::LEAGUE, eCONTENT::PVP);
    autoPlay->Start();
    // Deleted after Start so that the last check sees only what the press stores. The reserve is
    // put to false because a league Start turns it on, and a flip by the press would then show as
    // true.
    KestoEngine::PlayerPrefs::DeleteKey(Key());
    autoPlay->m_ReserveAuto = false;
    Tap();
    EXPECT_FALSE(autoPlay->m_ReserveAuto) << "the league's button does nothing";
    EXPECT_FALSE(notice->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(KestoEngine::PlayerPrefs::HasKey(Key()));
}

TEST_F(AutoPlay, APressFlipsOnlyTheReserveWhileTheComputerPlaysOrThePanelIsIdle)
{
    struct Case
    {
        const char* what;
        bool enable;
        bool playing;
        bool panelShown;
    };
    // Each row has exactly one thing that keeps the turn from being handed over, with the other
    // two values clear, so no row passes because of another's reason.
    const Case cases[] = {
        {"automatic play on", true, false, true},
        {"the computer playing a turn", false, true, true},
        {"the panel not accepting a command", false, false, false},
    };
    Kind(eCHAPTER::FREE);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ResetTurnRecorders();
        PlayerChooses();
        commands->ParentCommand->SetActive(c.panelShown);
        // Both directions are pressed; the flags are set again before each press, so the second
        // does not build on the first.
        for (bool reserve : {true, false})
        {
            autoPlay->m_EnableAuto = c.enable;
            autoPlay->AutoAIPlaying = c.playing;
            autoPlay->m_ReserveAuto = reserve;
            LogCapture log;
            Tap();
            EXPECT_EQ(autoPlay->m_ReserveAuto, !reserve);
            EXPECT_EQ(autoPlay->m_EnableAuto, c.enable) << "the current turn stays";
            EXPECT_EQ(autoPlay->AutoAIPlaying, c.playing);
            // The button shows the reserve, not the turn under way. With automatic play on and the
            // reserve true, the press shows "Disable" while m_EnableAuto stays true.
            EXPECT_EQ(Shown("Enable"), !reserve);
            EXPECT_EQ(Shown("Disable"), reserve);
            EXPECT_FALSE(LogCapture::Contains("AutoAIBtnClick"));
        }
        EXPECT_TRUE(CommandPanelManager::Calls().empty());
    }
}

TEST_F(AutoPlay, APressWhileThePlayerChoosesHandsThatVeryTurnToTheComputer)
{
    Kind(eCHAPTER::FREE);
    // With all three flags off and the panel shown, none of the cases that only flip the reserve
    // applies.
    autoPlay->m_EnableAuto = false;
    autoPlay->AutoAIPlaying = false;
    autoPlay->m_ReserveAuto = false;
    BattleCard* acting = PlayerChooses();
    LogCapture log;
    Tap();
    EXPECT_TRUE(LogCapture::Contains("AutoAIBtnClick"));
    EXPECT_TRUE(autoPlay->AutoAIPlaying);
    EXPECT_TRUE(autoPlay->m_ReserveAuto);
    EXPECT_TRUE(autoPlay->m_EnableAuto);
    EXPECT_TRUE(Shown("Enable"));
    EXPECT_EQ(CommandPanelManager::Calls(), (std::vector<std::string>{"HideCommand"}));
    EXPECT_TRUE(commands->CommandClick);
    EXPECT_FALSE(commands->ParentCommand->get_activeSelf());
    // The card's computer player decides: one command.
    Run(1.0);
    // Exactly one command is expected: a second decision for the same turn would add another
    // entry. The emptied gauge shows that the turn was really spent.
    EXPECT_EQ(Pressed(), (std::vector<std::string>{"ShootBtnClick"}));
    EXPECT_EQ(acting->m_CardInfo->get_ATB(), 0);

    // In the intro the press gives the kick-off pass instead.
    ResetTurnRecorders();
    // The first press turned both flags on. Left so, the next press would only flip the reserve
    // and never reach the kick-off.
    autoPlay->m_EnableAuto = false;
    autoPlay->AutoAIPlaying = false;
    PlayerChooses();
    BattleSceneManager::get_Instance()->ChangeBattleState(eSTATE_BATTLESCENE::STATE_INTRO);
    // The kick-off branch needs the intro's state component on the scene manager's object, so the
    // test stops here if the change of state did not add it.
    ASSERT_NE(BattleSceneManager::get_Instance()->get_gameObject()->GetComponent<BattleState_Intro>(), nullptr);
    // The intro has hidden the panel's clock ("SetEnableTime false"); the press comes after.
    CommandPanelManager::Calls().clear();
    LogCapture kickOff;
    Tap();
    // The order counts: the kick-off pass comes first, and the panel is hidden twice, against once
    // for a normal turn.
    EXPECT_EQ(CommandPanelManager::Calls(),
              (std::vector<std::string>{"KickOffPassCommandClick", "HideCommand", "HideCommand"}));
    EXPECT_TRUE(commands->bPressKickOff);
    Run(1.0);
    // The same second was enough for the shot above, so an empty list means that no decision was
    // started.
    EXPECT_TRUE(Pressed().empty()) << "no computer decision in the intro";
}
} // namespace
