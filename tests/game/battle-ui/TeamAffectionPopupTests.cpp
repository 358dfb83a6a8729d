// The team-affection popup of the match clear screen on its prefab tree made in a running world
// over the "Battle" tree, on the virtual clock: the event card chosen, the answer locked and sent,
// the reply's points, hearts and level, the error reply and the missing data.
#include <gtest/gtest.h>

#include <string>

#include "game/battle-ui/BattleTeamAffectionPopup.h"
#include "game/battle-ui/CBattleTeamAffectionBtn.h"
#include "game/battle-ui/PopupPanelManager.h"
#include "game/dbmanager/DBManager.h"
#include "game/messages/CardCollectionMessages.gen.h"
#include "game/network/NetworkManager.h"
#include "game/player/PlayerAssetManager.h"
#include "game/tables/PresentationRows.gen.h"
#include "game/ui-widgets/effects/TeamAffectionEffect.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "tests/Support/LogCapture.h"
#include "tests/game/battle-ui/ActionWorld.h"
#include "tests/game/match/RuntimeBattleMaker.h"
#include "tools/content/TeamAffectionTree.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace actionworld
{
namespace
{
// Takes the team-affection popup through its sequence on virtual time: set-up for a pending event,
// the answer, the reply's points and hearts, the result and the popup's own destruction. The
// fixture puts an event row into the database, gives one of the player's cards the event's
// character number and marks the event as pending in the player's assets. Replies go straight into
// the popup's receive method, so no test waits for a server, and an outgoing answer is recognised
// by its log line. The assets outlive a test, which is why TearDown clears them.
constexpr int32_t kEvent = 12;
constexpr int32_t kNumber = 777;

// Tests that need the answers on screen call Entered first. Those that start at the reply or at
// the result skip it and set the popup's TeamAffectionCardId themselves, since the love is looked
// up by that id.
class TeamAffectionPopup : public ActionWorld
{
protected:
    void SetUp() override
    {
        ActionWorld::SetUp();
        DBManager* db = DBManager::get_Instance();
        // Init comes before the event row is added, because the row goes into a table held by the
        // manager.
        db->Init();
        TaEvent* row = TaEvent::New();
        row->set_Ta_Id(kEvent);
        row->set_Ta_Q_TextId(brask::String::New("q {0}"));
        row->set_Ta_A1_TextId(brask::String::New("a1"));
        row->set_Ta_A2_TextId(brask::String::New("a2"));
        row->set_Ta_A3_TextId(brask::String::New("a3"));
        db->m_TaEvents->set_Item(kEvent, row);
        own = user->m_CardList->get_Item(2);
        // Cards are looked up by the number in their row, so writing it here makes this card the
        // event's own card.
        RowOf(own)->set_Ch_Number(kNumber);
        // Starts without any love entries, so a test sees just the values it stores itself.
        assets().m_TeamAffectionList.clear();
        assets().TeamAffectionCard = kNumber;
        assets().TeamAffectionId = kEvent;
        popups = PopupPanelManager::get_Instance();
        holder = maker.Object("AffectionHolder", popups->get_gameObject(), false);
        popup = content::TeamAffectionPopup(maker, holder);
        // Switched on after the popup tree is complete, and before the manager gets its reference.
        holder->SetActive(true);
        popups->set_TeamAffectionPopup(popup);
    }
    void TearDown() override
    {
        assets().InitTeamAffection();
        assets().TeamAffectionId = 0;
        assets().m_TeamAffectionList.clear();
        // Drops calls still scheduled on the network manager, for instance after an answer was
        // sent, so they do not fire in a later test.
        if (NetworkManager* network = NetworkManager::get_Instance())
            network->CancelInvoke();
        ActionWorld::TearDown();
    }
    static PlayerAssetManager& assets() { return PlayerAssetManager::get_Instance(); }
    CBattleTeamAffectionBtn* Button(int i) const { return (*popup->arBtns)[i]; }
    // The popup set up and its answers shown.
    void Entered()
    {
        popup->SetTeamAffectionPopup(kNumber, kEvent);
        // Long enough for the answers to appear, which the first test checks for all three
        // buttons.
        Play(1.6);
    }
    // Builds the server's message locally; an error code of 0 stands for success, and the points
    // are what the player earned.
    void Reply(int32_t points, uint8_t error)
    {
        SC_LoveResult* msg = SC_LoveResult::New();
        msg->earn_point = points;
        msg->error_code = error;
        popup->OnRecv_SC_LoveResult(msg);
    }
    // Plays frames until the result panel shows; the seconds it took, or -1 past `limit`.
    double UntilResult(double limit = 6.0)
    {
        // The panel is checked before each frame, so one that is already open gives 0 at once. A
        // test that calls this repeatedly has to hide the panel in between.
        for (double t = 0.0; t < limit; t += kFrame)
        {
            if (popup->ParentResult->get_gameObject()->get_activeSelf())
                return t;
            Tick();
        }
        return -1.0;
    }
    // Gives -1 where no entry exists, which keeps a missing entry apart from a stored love of 0.
    int32_t Love()
    {
        return assets().GetBasicTeamAffection(kNumber) ? assets().GetBasicTeamAffection(kNumber)->get_love() : -1;
    }

    Card* own = nullptr;
    PopupPanelManager* popups = nullptr;
    BattleTeamAffectionPopup* popup = nullptr;
    brask::Ref<KestoEngine::GameObject> holder;
    matchscene_test::RuntimeBattleMaker maker;
};

TEST_F(TeamAffectionPopup, TheOwnCardOfTheEventsCharacterIsShownNotAFriendsOfTheSameNumber)
{
    // The friend's card stands at index 1, ahead of the own card at index 2, and gets the same
    // number. A search by number alone would stop at the friend's.
    Card* friendCard = user->m_CardList->get_Item(1);
    RowOf(friendCard)->set_Ch_Number(kNumber);
    friendCard->eHelpCard = eHELPCARD::FRIEND;
    EXPECT_EQ(BattleTeamAffectionPopup::GetTeamEventCardInfo(kNumber), own);
    Entered();
    EXPECT_EQ(popup->TaEventCardInfo.Get(), own);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_TRUE(Button(i)->get_gameObject()->get_activeSelf()) << "the answers have come " << i;
        EXPECT_EQ(Button(i)->m_tid, RowOf(own)->get_Ch_ID()) << "the character's id, not its number";
        // The values double from button to button, 1, 2 and 4, so the third answer is not 3.
        EXPECT_EQ(Button(i)->m_SelectValue, i == 0 ? 1 : i == 1 ? 2 : 4);
    }
}

TEST_F(TeamAffectionPopup, AMissingEventRowOrOwnCardHidesThePopupAndClearsThePendingEvent)
{
    struct Case
    {
        const char* what;
        int32_t number, event;
    };
    // Each row breaks one half of the lookup: event 99 has no row though the card exists, and no
    // card was given the number 4242 though the event exists.
    const Case cases[] = {{"no event row", kNumber, 99}, {"no own card", 4242, kEvent}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The case before has hidden the popup and cleared the event. Both are set again, so the
        // checks below cannot pass on what it left behind.
        popup->get_gameObject()->SetActive(true);
        assets().TeamAffectionCard = c.number;
        popup->SetTeamAffectionPopup(c.number, c.event);
        EXPECT_FALSE(popup->get_gameObject()->get_activeSelf());
        EXPECT_EQ(assets().TeamAffectionCard, 0) << "the pending event is cleared";
    }
}

TEST_F(TeamAffectionPopup, TheFirstAnswerLocksTheOthersAndGoesOutSixTenthsOfASecondLater)
{
    Entered();
    // Capturing starts before the click, so the log covers everything the answer sets off.
    LogCapture log;
    Button(2)->ButtonClick();
    // The clicked button is locked along with the other two, so the same answer cannot be given
    // twice either.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(Button(i)->GetComponent<zunda::UIButtonMessage>()->get_enabled()) << "no second answer " << i;
    EXPECT_EQ(popup->LabelUserSpeech->get_text()->ToUTF8(), Button(2)->LabelTalk->get_text()->ToUTF8());
    // The request must be missing after 0.5 s and present after 0.7 s, which encloses the 0.6 s
    // delay.
    Play(0.5);
    EXPECT_FALSE(LogCapture::Contains("ReqSendMsg CS_LoveResult"));
    Play(0.2);
    EXPECT_TRUE(LogCapture::Contains("ReqSendMsg CS_LoveResult")) << LogCapture::All();
}

TEST_F(TeamAffectionPopup, TheReplysPointsShowSignedOnlyForAGainAndTheLoveRisesWithinThirty)
{
    struct Case
    {
        int32_t before, points;
        const char* label;
        bool success;
        int32_t after;
    };
    // The last row reaches the cap: 29 + 4 would be 33, but the love stops at 30 while the label
    // still shows the earned +4.
    const Case cases[] = {{5, 0, "0", false, 5}, {5, 1, "+1", true, 6}, {5, 2, "+2", true, 7}, {29, 4, "+4", true, 30}};
    TeamAffectionEffect* effect = popup->m_TaEffect.Get();
    ASSERT_NE(effect, nullptr) << "the prefab has the reply's hearts";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.points);
        // The index operator creates the entry on first use, so the reply has a love value to add
        // to.
        assets().m_TeamAffectionList[kNumber].card_tid = kNumber;
        assets().m_TeamAffectionList[kNumber].set_love(c.before);
        popup->TeamAffectionCardId = kNumber;
        // Clears the hearts of the previous case, which would otherwise still be showing when this
        // one is checked.
        effect->ResetEffect();
        Reply(c.points, 0);
        // The love is already raised when the reply returns, before any heart has played.
        EXPECT_EQ(Love(), c.after);
        // The hearts of the points: breaking for none, pulsing for one, the triple heart above.
        const bool shown[] = {effect->m_FailMainHtP->get_activeSelf(), effect->m_SuccessMainHtP->get_activeSelf(),
                              effect->m_Success3MainHtP->get_activeSelf()};
        ASSERT_GE(UntilResult(), 0.0) << "the hearts' end shows the result";
        EXPECT_EQ(effect->m_FailMainHtP->get_activeSelf(), c.points == 0);
        EXPECT_EQ(effect->m_SuccessMainHtP->get_activeSelf(), c.points == 1);
        EXPECT_EQ(effect->m_Success3MainHtP->get_activeSelf(), c.points >= 2);
        EXPECT_EQ(shown[0], c.points == 0) << "the breaking heart at once";
        ASSERT_NE(popup->LabelPoint, nullptr);
        // The points label is not a widget of its own but points at the success or the failure
        // label, depending on the reply.
        EXPECT_EQ(popup->LabelPoint.Get(), c.success ? popup->LabelSuccess.Get() : popup->LabelFail.Get());
        EXPECT_EQ(popup->LabelPoint->get_text()->ToUTF8(), c.label);
        EXPECT_TRUE(popup->ParentResult->get_gameObject()->get_activeSelf());
        // Ends what the result has started and hides its panel. Otherwise the next case could run
        // into this one's closing, and UntilResult would return at once.
        popup->StopAllCoroutines();
        popup->ParentResult->get_gameObject()->SetActive(false);
    }
}

TEST_F(TeamAffectionPopup, EachHeartStandsForTenLevelsAndThirtyShowsTheMaximumReward)
{
    struct Case
    {
        int32_t love;
        float fills[3]; // 0 for a hidden heart
        bool reward;
    };
    // Heart i is filled by (love - 10 * i) / 10, kept within 0 and 1. A love of 25 gives 1, 1 and
    // 0.5; a love of 10 fills the first heart, and the second gets 0 and is hidden rather than
    // drawn empty.
    const Case cases[] = {{25, {1.0f, 1.0f, 0.5f}, false},
                          {10, {1.0f, 0.0f, 0.0f}, false},
                          {0, {0.0f, 0.0f, 0.0f}, false},
                          {30, {1.0f, 1.0f, 1.0f}, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.love);
        assets().m_TeamAffectionList[kNumber].set_love(c.love);
        popup->TeamAffectionCardId = kNumber;
        // Switched off first, so a visible reward can only come from the call below.
        popup->ParentMaxLoveReward->get_gameObject()->SetActive(false);
        // Called directly to reach the result without a reply or the hearts' effect; the love
        // comes from the value stored above.
        popup->EndFunc();
        KestoEngine::Transform* hearts = popup->ParentResult->Find(brask::String::New("Heart"));
        for (int i = 0; i < 3; ++i)
        {
            auto* heart =
                hearts->Find(brask::String::New("Enable" + std::to_string(i)))->GetComponent<zunda::UISprite>();
            EXPECT_EQ(heart->get_gameObject()->get_activeSelf(), c.fills[i] > 0.0f) << i;
            if (c.fills[i] > 0.0f)
            {
                EXPECT_FLOAT_EQ(heart->get_fillAmount(), c.fills[i]) << i;
            }
        }
        EXPECT_EQ(popup->ParentMaxLoveReward->get_gameObject()->get_activeSelf(), c.reward);
        EXPECT_EQ(popup->LabelResultPoint->get_text()->ToUTF8(), "[FF3482]" + std::to_string(c.love) + "[-] / 30");
        // Stops the timed steps the result began, so the popup is still there for the next case.
        popup->StopAllCoroutines();
    }
}

TEST_F(TeamAffectionPopup, TheErrorReplyHidesThePopupOpensTheNoticeAndKeepsTheLove)
{
    assets().m_TeamAffectionList[kNumber].set_love(8);
    Entered();
    // The error code is set although points are given: the love must stay at 8 and not become 11.
    Reply(3, 1);
    EXPECT_FALSE(popup->get_gameObject()->get_activeSelf());
    EXPECT_EQ(Love(), 8);
    ASSERT_NE(popups->MsgBoxNotice, nullptr);
    EXPECT_TRUE(popups->MsgBoxNotice->get_gameObject()->get_activeSelf());
}

TEST_F(TeamAffectionPopup, TwoSecondsAfterTheResultThePopupDestroysItselfAndTheBackKeyDoesNothing)
{
    Entered();
    popup->AppBackButtonClick();
    EXPECT_TRUE(popup->get_gameObject()->get_activeSelf()) << "the back key does nothing";
    // Fetched while the popup exists, because the check for its destruction needs the pointer
    // afterwards.
    KestoEngine::GameObject* object = popup->get_gameObject();
    Reply(1, 0);
    ASSERT_GE(UntilResult(), 0.0);
    // UntilResult stops the clock on the frame where the result is first seen, so the times count
    // from there: alive at 1.9 s, gone at 2.1 s.
    Play(1.9);
    EXPECT_TRUE(brask::IsAlive(object));
    Play(0.2);
    EXPECT_FALSE(brask::IsAlive(object));
    EXPECT_EQ(popups->m_BattleTeamAffectionPopup.Get(), nullptr) << "the manager's reference is cleared";
    EXPECT_EQ(assets().TeamAffectionCard, 0);
}
} // namespace
} // namespace actionworld
