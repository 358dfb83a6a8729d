// The lobby's manager skill popup in the message boxes' world: its slide-in and slide-out wiring,
// what follows its closing for each manager kind (nothing for a sponsor or trainer; the gacha
// screen under the lobby's anchor for a scouter with a card draw waiting; else the produced stone's
// animation and then the reward box, the stone id consumed once), and the back key left inert.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/CSoundManager.h"
#include "game/data/RowLoader.h"
#include "game/lobby/ManagementMain.h"
#include "game/tables/TableHolders.h"
#include "game/ui-widgets/boxes/ManagerUseSkillPopup.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxRewardBehaviour.h"
#include "game/ui-widgets/boxes/MsgOverScenesManager.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/game/ui-widgets/boxes/BoxWorld.h"
#include "zunda/TweenPosition.h"
#include "zunda/UILabel.h"

namespace
{
using boxtest::Log;
using Lines = std::vector<std::string>;

// A lobby that hands out a settable anchor, so the test can compare it with the parent the gacha
// screen is loaded under.
struct AnchoredLobby : game::LobbyScreen
{
    KestoEngine::Transform* anchor = nullptr;
    KestoEngine::Transform* get_AnchorTrans() override { return anchor; }
};
// Records a load request without carrying it out and reports every kind as not loaded. The parent
// and the object to hide are kept for comparison after the popup has closed.
struct LoadingSubScenes : game::SubScenes
{
    KestoEngine::Transform* parent = nullptr;
    KestoEngine::GameObject* hidden = nullptr;
    KestoEngine::ZedaDurerurod* GetLoadedSubScene(game::eSUBSCENE) override { return nullptr; }
    void LoadSubScene(game::eSUBSCENE kind, KestoEngine::Transform* under,
                      std::function<void(KestoEngine::ZedaDurerurod*)> onLoaded, KestoEngine::GameObject* hide) override
    {
        // The entry holds the kind as a number and whether a completion callback came with it, so
        // an unexpected callback fails the comparison too.
        Log().push_back("LoadSubScene " + std::to_string(static_cast<int>(kind)) + (onLoaded ? " with" : " without") +
                        " completion");
        parent = under;
        hidden = hide;
    }
    void UnloadSubScene(game::eSUBSCENE, bool) override {}
    bool get_IsLoadingSpinObjOn() override { return false; }
};

class ManagerSkillPopup : public boxtest::BoxWorld
{
protected:
    void SetUp() override
    {
        BoxWorld::SetUp();
        // The three rows cover the manager kinds: 20 is a sponsor with sound id 520, 21 a trainer
        // without a sound id, and 22 a scouter. Any other id, such as 99, has no row.
        game::TableHolders::SetCharacters(game::KeyRows<game::Character>(game::ReadXmlRows(
            game::Character::kRowClass,
            R"(<C><Character Ch_ID="20" Ch_Position="SP" Ch_Sound_ID="520"/><Character Ch_ID="21" Ch_Position="TR"/>
<Character Ch_ID="22" Ch_Position="CT"/></C>)")));
        lobby.anchor = NewObject("Anchor")->get_transform();
        lobby.SceneRoot = NewObject("MainSceneRoot");
        game::LobbyScreen::set_Instance(&lobby);
        game::SubScenes::set_Instance(&subScenes);
        KestoEngine::GameObject* root = NewObject("ManagerUseSkillPopup");
        // The popup starts hidden, so finding it shown later proves that Open did it.
        root->SetActive(false);
        mainPart = NewObject("Main", root);
        bottomPart = NewObject("Bottom", root);
        // Each part gets two tweens whose order matters: the first slides it in and the second
        // slides it out. They start disabled, so an enabled one was started by the popup.
        for (KestoEngine::GameObject* part : {mainPart, bottomPart})
            for (int i = 0; i < 2; ++i)
                part->AddComponent<zunda::TweenPosition>()->set_enabled(false);
        popup = root->AddComponent<game::ManagerUseSkillPopup>();
        popup->m_MainObj = mainPart;
        popup->m_BottomObj = bottomPart;
    }
    void TearDown() override
    {
        // The lobby and sub-scene doubles belong to this fixture, so the static instances are
        // cleared before it goes. Waiting messages are dropped as well, because one test leaves
        // its message in place on purpose.
        game::SubScenes::set_Instance(nullptr);
        game::LobbyScreen::set_Instance(nullptr);
        game::MsgOverScenesManager::ResetForTests();
        game::TableHolders::Reset();
        BoxWorld::TearDown();
    }
    // The index follows the order in which SetUp added the components: 0 is the slide-in, 1 the
    // slide-out.
    zunda::TweenPosition* Tween(KestoEngine::GameObject* part, int index)
    {
        return (*part->GetComponents<zunda::TweenPosition>())[index].Get();
    }
    bool Shown() { return popup->get_gameObject()->get_activeSelf(); }
    // The voices the sound manager played, in order.
    static Lines Voices() { return testsupport::PlayedOn(game::CSoundManager::get_Instance()->GetMentSource()); }
    // Opens the popup for the manager, then lets the card part's two tweens end.
    void Run(int32_t charID)
    {
        popup->Open(charID, 30, 700, 2);
        ASSERT_TRUE(Shown());
        // No frames pass in these tests, so the end of each tween is announced by hand. The first
        // call starts the slide-out; the second hides the popup and runs what follows for the
        // manager kind.
        Tween(mainPart, 0)->onFinished->Invoke(Tween(mainPart, 0));
        Tween(mainPart, 1)->onFinished->Invoke(Tween(mainPart, 1));
    }
    // Makes the management screen with a produced stone waiting. An id of 0 means that no stone
    // waits.
    game::ManagementMain* Management(int32_t producedStone)
    {
        auto* management = NewObject("Management")->AddComponent<game::ManagementMain>();
        management->VornStoneProduceID = producedStone;
        return management;
    }

    AnchoredLobby lobby;
    LoadingSubScenes subScenes;
    KestoEngine::GameObject* mainPart = nullptr;
    KestoEngine::GameObject* bottomPart = nullptr;
    game::ManagerUseSkillPopup* popup = nullptr;
};

TEST_F(ManagerSkillPopup, OpeningPlaysTheSlideInAndTheCardPartsTweensDriveTheRest)
{
    popup->Open(20, 30, 700, 2);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(popup->get_CharID(), 20);
    // Both parts slide in together, while the slide-out tweens must stay off until the slide-in
    // has ended.
    EXPECT_TRUE(Tween(mainPart, 0)->get_enabled());
    EXPECT_TRUE(Tween(bottomPart, 0)->get_enabled());
    EXPECT_FALSE(Tween(mainPart, 1)->get_enabled());
    EXPECT_FALSE(Tween(bottomPart, 1)->get_enabled());
    // Only the card part's tweens lead on.
    EXPECT_NE(Tween(mainPart, 0)->onFinished, nullptr);
    EXPECT_NE(Tween(mainPart, 1)->onFinished, nullptr);
    EXPECT_EQ(Tween(bottomPart, 0)->onFinished, nullptr);
    EXPECT_EQ(Tween(bottomPart, 1)->onFinished, nullptr);
    // The card part's end starts the slide-out of both parts. The bottom part has no callbacks, so
    // the step cannot run twice.
    Tween(mainPart, 0)->onFinished->Invoke(Tween(mainPart, 0));
    EXPECT_TRUE(Tween(mainPart, 1)->get_enabled());
    EXPECT_TRUE(Tween(bottomPart, 1)->get_enabled());
    // The popup hides at the end of the slide-out, not at its start.
    EXPECT_TRUE(Shown());
}

TEST_F(ManagerSkillPopup, TweenArraysALoadedLevelBringsEmptyAreTakenAgainOnOpening)
{
    // The arrays are empty but not null, so a null check alone would leave the popup with nothing
    // to play. Open has to look at the length too.
    popup->m_InTweens = game::ManagerUseSkillPopup::TweenArray::New(0);
    popup->m_OutTweens = game::ManagerUseSkillPopup::TweenArray::New(0);
    popup->Open(20, 30, 700, 2);
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(Tween(mainPart, 0)->get_enabled());
    EXPECT_TRUE(Tween(bottomPart, 0)->get_enabled());
    // The tweens taken again must also be wired, or the popup would never slide out. The assertion
    // stops the test before a null callback is invoked.
    ASSERT_NE(Tween(mainPart, 0)->onFinished, nullptr);
    Tween(mainPart, 0)->onFinished->Invoke(Tween(mainPart, 0));
    EXPECT_TRUE(Tween(bottomPart, 1)->get_enabled());
}

TEST_F(ManagerSkillPopup, ASponsorOrTrainerManagerClosesAndNothingFollows)
{
    // A stone is waiting here, so the result shows that the manager's kind keeps the reward box
    // closed, not the lack of a stone.
    Management(3001);
    // The manager's action voice plays as the popup slides out: the first of the three (the only
    // one held) of the row's sound id, of id 0 for a row without one, of the character's id
    // without a row.
    struct Case
    {
        int32_t charID;
        const char* voice;
    };
    // Row 20 gives sound id 520, row 21 has no sound id and gives 0, and 99 has no row, so the
    // character id itself is used.
    for (const Case& c : {Case{20, "snd_520_action1"}, Case{21, "snd_0_action1"}, Case{99, "snd_99_action1"}})
    {
        SCOPED_TRACE(c.charID);
        testsupport::RegisterSoundBundle(c.voice);
        // The played voices add up over the cases, so the count taken here marks where this case's
        // own entries begin.
        const size_t before = Voices().size();
        popup->Open(c.charID, 30, 700, 2);
        EXPECT_EQ(Voices().size(), before) << "no voice while sliding in";
        Tween(mainPart, 0)->onFinished->Invoke(Tween(mainPart, 0));
        Tween(mainPart, 1)->onFinished->Invoke(Tween(mainPart, 1));
        EXPECT_FALSE(Shown());
        const Lines voices = Voices();
        // Exactly one voice may have been added since the popup opened, and it must be this
        // case's.
        EXPECT_EQ(Lines(voices.begin() + static_cast<std::ptrdiff_t>(before), voices.end()), Lines{c.voice});
    }
    EXPECT_TRUE(Log().empty());
    EXPECT_FALSE(manager->MsgBoxReward->IsShown());
}

TEST_F(ManagerSkillPopup, AScouterWithACardDrawWaitingLoadsTheGachaScreenUnderTheLobbysAnchor)
{
    // Both a stone and a card draw are waiting, which shows that the draw goes first and leaves
    // the stone id untouched.
    game::ManagementMain* management = Management(3001);
    game::MsgOverScenesManager::get_Instance()->PutMsg(brask::String::New("GachaBySkill"));
    Run(22);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Log(), (Lines{"LoadSubScene " + std::to_string(static_cast<int>(game::eSUBSCENE::GACHA)) +
                            " without completion"}));
    EXPECT_EQ(subScenes.parent, lobby.anchor);
    // The lobby's scene root is passed along as the object to hide for the gacha screen.
    EXPECT_EQ(subScenes.hidden, lobby.SceneRoot);
    // The message stays for the gacha screen; the stone waits.
    EXPECT_TRUE(game::MsgOverScenesManager::get_Instance()->HasMsg(brask::String::New("GachaBySkill")));
    EXPECT_EQ(management->VornStoneProduceID, 3001);
}

TEST_F(ManagerSkillPopup, AScouterWithAProducedStoneShowsTheStoneAnimationThenTheRewardBoxOnce)
{
    game::ManagementMain* management = Management(3001);
    // No card draw message waits this time, so the scouter takes the road of the produced stone.
    Run(22);
    EXPECT_FALSE(Shown());
    ASSERT_TRUE(manager->MsgBoxReward->IsShown());
    EXPECT_EQ(testsupport::LabelText(manager->MsgBoxReward->m_TitleLabel.Get()), "ui_item_manage_skill");
    // The id is set back to 0 when the stone is shown. This is what keeps a second run from giving
    // the same reward box again.
    EXPECT_EQ(management->VornStoneProduceID, 0);
    // The box is hidden by hand, so that the next check can tell whether the second run showed it
    // anew.
    manager->MsgBoxReward->get_gameObject()->SetActive(false);
    Run(22);
    EXPECT_FALSE(manager->MsgBoxReward->IsShown()) << "the stone was shown once";
}

TEST_F(ManagerSkillPopup, TheBackKeyIsInertWhileShownAndWorksAgainAfterItCloses)
{
    popup->Open(20, 30, 700, 2);
    // The popup registers for the back key even though it ignores it, so a press while it is shown
    // ends here without closing it.
    EXPECT_EQ(Registrations(popup), 1);
    Back();
    EXPECT_TRUE(Shown());
    Tween(mainPart, 0)->onFinished->Invoke(Tween(mainPart, 0));
    Tween(mainPart, 1)->onFinished->Invoke(Tween(mainPart, 1));
    // Hiding the popup takes its registration away, so it no longer stands in the way of later
    // presses.
    EXPECT_EQ(Registrations(popup), 0);
}
} // namespace
