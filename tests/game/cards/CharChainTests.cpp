// The card detail's chain row and chain popup on the builders' tree: the items by their links, the
// mini collection asked and drawn, the start button by the chain's state, the start request and its
// confirmation, the way to the running chain, the start reply's refresh; and the chain achievement
// presentation on the virtual clock.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Runtime/GameCode/CloneObjectBindings.h"
#include "Runtime/Mono/Serialization/ZedaDurerurodTransfer.h"
#include "game/cards/CCardInfoSpeechBubble.h"
#include "game/cards/CardInfoPopup.h"
#include "game/cards/CardListUIContentCopy.h"
#include "game/cards/CardScreenServices.h"
#include "game/tables/TableHolders.h"
#include "game/ui-widgets/card-views/EvolutionPopupBehaviour.h"
#include "game/cards/CharChainAchievementPopup.h"
#include "game/cards/CharChainPopupBehaviour.h"
#include "game/core/CSoundManager.h"
#include "game/core/OptionManager.h"
#include "game/ui-widgets/boxes/MsgBoxMentSoundOnOff.h"
#include "game/data/RowLoader.h"
#include "game/messages/Messages.gen.h"
#include "game/player/CharChainManager.h"
#include "game/player/PlayerState.h"
#include "game/player/TeamFormation.h"
#include "game/player/ScreenServices.h"
#include "game/player/ServerLink.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/physics/Collider.h"
#include "tests/Support/GameSounds.h"
#include "tests/Support/MessageBoxWorld.h" // RuntimeBoxMaker
#include "tests/game/cards/CardListWorld.h"
#include "tools/content/CardInfoPopupTree.h"
#include "tools/content/CharChainTree.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenPosition.h"
#include "zunda/UIButtonColor.h"
#include "zunda/UICheckbox.h"
#include "zunda/UILabel.h"
#include "zunda/UIPanel.h"
#include "zunda/UISprite.h"

namespace
{
using game::CardInfoPopup;
using game::ChainItem;
using game::CharChainManager;
using game::CharChainPopupBehaviour;
using game::InvenCard;
using KestoEngine::GameObject;

// What left for the server: "chain <command> <position> <character>" or "mini <character> <position>".
std::vector<std::string>& Sent()
{
    // The list is static and outlives a test, so CharChain::SetUp clears it. Tests clear it again
    // when they want to compare only the messages of a later step.
    static std::vector<std::string> sent;
    return sent;
}
// SetUp installs this as the sending side of the server link. It writes down the two message types
// that the tests look at, passes over others without a trace and returns true for all of them.
bool Record(game::NetMessage* m, bool)
{
    // The class is checked at run time first, because the static_cast below checks nothing itself.
    auto is = [m](BraskClass* c) { return brask_class_is_subclass_of(m->GetClass(), c, true); };
    if (is(brask::ClassOf<game::CS_CharacterChain>()))
    {
        auto* chain = static_cast<game::CS_CharacterChain*>(m);
        Sent().push_back("chain " + std::to_string(chain->chain_command) + " " + std::to_string(chain->chain_position) +
                         " " + std::to_string(chain->card_base_id));
    }
    if (is(brask::ClassOf<game::CS_MiniCollection>()))
    {
        auto* mini = static_cast<game::CS_MiniCollection*>(m);
        Sent().push_back("mini " + std::to_string(mini->card_base_id) + " " + std::to_string(mini->chain_position));
    }
    return true;
}

// A null label and a label without a text both read as the empty string, so tests can compare
// without a null check of their own.
std::string Text(zunda::UILabel* label)
{
    brask::String* text = label != nullptr ? label->get_text() : nullptr;
    return text != nullptr ? text->ToUTF8() : "";
}
std::string SpriteName(zunda::UISprite* sprite)
{
    brask::String* name = sprite != nullptr ? sprite->get_spriteName() : nullptr;
    return name != nullptr ? name->ToUTF8() : "";
}
// This reads the object's own active flag and does not look at its parents, so a widget on a
// hidden page can still count as shown.
bool Shown(GameObject* obj)
{
    return obj != nullptr && obj->get_activeSelf();
}
GameObject* Child(GameObject* parent, const char* name)
{
    KestoEngine::Transform* t =
        static_cast<KestoEngine::Transform*>(parent->get_transform())->Find(brask::String::New(name));
    return t != nullptr ? static_cast<GameObject*>(t->get_gameObject()) : nullptr;
}
// The slot must have a CharImg child, as the result of Child is used without a check.
zunda::UISprite* SlotImage(GameObject* slot)
{
    return Child(slot, "CharImg")->GetComponent<zunda::UISprite>();
}

// Character 101 (chain 500): link 1 one partner (AFF, 5), link 2 three partners (FRI, 10), link 3
// no effect, link 4 three partners (RIV, 7). The partners 61, 62, 63 are characters of their own
// chain numbers. Character 300 (chain 600) runs nothing until a test starts its link 1 (AFF, 4).
class CharChain : public cardlisttest::CardListWorld
{
protected:
    // The collider calls are registered once for the suite, after the base class's own preparation
    // and before SetUp adds the first collider to a button.
    static void SetUpTestSuite()
    {
        CardListWorld::SetUpTestSuite();
        cardlisttest::RegisterColliderCalls();
    }
    void SetUp() override
    {
        CardListWorld::SetUp();
        CharChainManager::ResetForTests();
        Sent().clear();
        game::ServerLink::Install([] { return true; }, &Record);
        // The thumbnail names the character it shows.
        game::CardScreens().charThumbnail = [](zunda::UISprite* sprite, game::Character* row) {
            sprite->set_spriteName(brask::String::New("thumb_" + std::to_string(row->get_Ch_ID())));
        };
        Row(101, game::eChElement::fire)->set_Ch_Chain_Id(500);
        Row(300, game::eChElement::fire)->set_Ch_Chain_Id(600);
        for (int32_t partner : {61, 62, 63})
            Row(partner, game::eChElement::fire)->set_Ch_Chain_Id(partner);
        game::CharacterCh* chain = rows->AddChain(500);
        // Link counts from 0 here, while the requests and the manager count positions from 1.
        // Index 3 is therefore link 4, and tapping its item sends "mini 101 4".
        Link(chain, 0, {61}, game::eCnEffect::AFF, 5);
        Link(chain, 1, {61, 62, 63}, game::eCnEffect::FRI, 10);
        Link(chain, 2, {61}, game::eCnEffect::NONE, 3);
        Link(chain, 3, {61, 62, 63}, game::eCnEffect::RIV, 7);
        Link(rows->AddChain(600), 0, {62}, game::eCnEffect::AFF, 4);
        testsupport::RuntimeBoxMaker maker;
        // Buttons get a collider as they are made, because StartPanelPressable reads the enabled
        // flag of the one on the start button.
        maker.onButton = [](GameObject* button) { button->AddComponent<KestoEngine::BoxCollider>(); };
        popup = content::cardtree::CardInfoPopupTree(maker, NewObject("Boxes"));
        popup->Awake();
        popup->m_CharChainPopup->Awake();
        // The service below is a lambda without captures, so it reaches the popup through this
        // static. TearDown sets it back to null, so that it does not keep pointing at this test's
        // popup.
        s_Popup = popup;
        game::CardScreens().heldCardInfoPopup = [] { return s_Popup; };
        // Fetched after ResetForTests, so the pointer is not one left from the test before.
        chains = CharChainManager::get_Instance();
    }
    void TearDown() override
    {
        s_Popup = nullptr;
        game::ServerLink::Install(nullptr, nullptr);
        CharChainManager::ResetForTests();
        CardListWorld::TearDown();
    }
    // Fills one link in place. The partners go to the front of the link's character array and
    // places past the list are not touched, so the list must not be longer than the array.
    static void Link(game::CharacterCh* chain, int index, std::vector<int32_t> partners, game::eCnEffect effect,
                     int32_t target)
    {
        game::CnMissionInfo* link = chain->GetMissionInfo(index);
        for (size_t i = 0; i < partners.size(); ++i)
            (*link->get_Characters())[i] = partners[i];
        link->set_Effect(effect);
        link->set_MissionTarget(target);
    }
    // The detail opened on the story page for the card.
    void OpenStory(InvenCard* card, bool isOwned = false)
    {
        // The ownership flag goes in as the eighth argument. The test of a friend's card uses it
        // to show the player's own progress for a card that is not held.
        popup->Open(card, false, true, nullptr, false, false, true, isOwned, true);
        // A test may call OpenStory more than once, so boxes that have started are passed over.
        // All four are started before the story box is checked, so that no box runs its first-time
        // preparation after the page was chosen.
        for (zunda::UICheckbox* box : {popup->m_StatsRadioBtn.Get(), popup->m_SkillRadioBtn.Get(),
                                       popup->m_VornStoneRadioBtn.Get(), popup->m_StoryRadioBtn.Get()})
            if (!box->get_isStarted())
                box->Start();
        popup->m_StoryRadioBtn->set_isChecked(true);
    }
    ChainItem* Item(int i) { return popup->m_ChainItems->get_Item(i).Get(); }
    CharChainPopupBehaviour* Chain() { return popup->m_CharChainPopup.Get(); }
    GameObject* Partner(int i) { return Chain()->m_FriendsObj->get_Item(i).Get(); }
    // Plays the server's answer by building the reply and handing it to the card screen. The
    // history has one byte per partner, in the order of the link, with 1 for a partner the player
    // has: {1, 1, 0} leaves the third one missing.
    void MiniReply(int32_t character, uint8_t position, std::vector<uint8_t> history)
    {
        brask::Ref<game::SC_MiniCollection> msg = game::SC_MiniCollection::New();
        msg->card_base_id = character;
        msg->chain_position = position;
        for (size_t i = 0; i < history.size(); ++i)
            msg->collection_history[i] = history[i];
        game::CardInfoScreen::get_Instance()->OnRecvMiniCollection(*msg);
    }
    bool StartPanelPressable()
    {
        return Chain()->m_StartBtnPanel->get_gameObject()->GetComponent<KestoEngine::Collider>()->get_enabled();
    }
    // The caption shown on the start button: "ok", "start", "doing" or "" when none.
    std::string Caption()
    {
        // The order decides when more than one label is up: "ok" wins over "start", and "start"
        // wins over "doing". A change from "start" to "doing" is therefore read only once the
        // start label has been hidden.
        if (Shown(Chain()->m_StartBtnOkLabelObj.Get()))
            return "ok";
        if (Shown(Chain()->m_StartBtnStartLabelObj.Get()))
            return "start";
        return Shown(Chain()->m_StartBtnDoingLabelObj.Get()) ? "doing" : "";
    }

    CardInfoPopup* popup = nullptr;
    CharChainManager* chains = nullptr;
    static inline CardInfoPopup* s_Popup = nullptr;
};

TEST_F(CharChain, TheStoryPageShowsAnItemPerLinkWithItsFirstPartnerAndPartnerCount)
{
    // This data makes link 1 count as completed and the later ones as open. That is why item 0 has
    // the On icon and full alpha, while items 1 and 3 have Off icons and an alpha of 0.4.
    chains->SetData(101, 1, 1);
    OpenStory(Held(1, 101));
    struct Case
    {
        int item;
        bool shown;
        bool badge;
        std::string count;
        float alpha;
        std::string icon;
    };
    const Case cases[] = {
        {0, true, false, "1", 1.0f, "chemiCon_loveOn_m"},
        {1, true, true, "3", 0.4f, "chemiCon_friendOff_m"},
        {2, false, false, "", 0.0f, ""}, // no effect: no item
        {3, true, true, "3", 0.4f, "chemiCon_rivalOff_m"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.item);
        ChainItem* item = Item(c.item);
        // A wrong visibility ends the test here, since the other values of a case mean something
        // only for a shown item.
        ASSERT_EQ(Shown(item->get_gameObject()), c.shown);
        if (!c.shown)
            continue;
        // With a single partner the badge is hidden, yet its label still gets the 1, so the two
        // are checked apart.
        EXPECT_EQ(Shown(item->m_NumObj.Get()), c.badge);
        EXPECT_EQ(Text(item->m_NumLabel.Get()), c.count);
        // Links 1, 2 and 4 all begin with partner 61, so one name fits each item that is shown.
        EXPECT_EQ(SpriteName(item->m_CharImg.Get()), "thumb_61");
        EXPECT_FLOAT_EQ(item->m_CharImg->get_alpha(), c.alpha);
        EXPECT_EQ(SpriteName(item->m_EffectIcon.Get()), c.icon);
    }
}

TEST_F(CharChain, AFriendsCardShowsNoProgressAndItsItemsDoNothing)
{
    // The player does have progress for character 101. A friend's card that shows none therefore
    // proves that it is held back, not that there is none.
    chains->SetData(101, 1, 1);
    // Not held and not opened as owned.
    brask::Ref<InvenCard> friendCard =
        InvenCard::New(9, 101, 30, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, 0, 0, 0, false);
    OpenStory(friendCard.Get());
    EXPECT_FALSE(Item(0)->IsCompleted);
    EXPECT_FLOAT_EQ(Item(0)->m_CharImg->get_alpha(), 0.4f);
    Item(0)->OnClickItem();
    Item(1)->OnClickItem();
    // On the player's own card a tap either opens the popup or sends a mini collection request, so
    // both results are ruled out here.
    EXPECT_TRUE(Sent().empty());
    EXPECT_FALSE(Shown(Chain()->get_gameObject()));
    // Opened as owned, the player's own progress of the character shows.
    OpenStory(friendCard.Get(), true);
    EXPECT_TRUE(Item(0)->IsCompleted);
}

TEST_F(CharChain, AnOpenLinkAsksForItsMiniCollectionAndTheReplyDimsTheMissingPartner)
{
    OpenStory(Held(1, 101));
    Item(3)->OnClickItem();
    // An open link is not drawn at once. The tap on item 3 only sends the request for link 4, and
    // the popup stays hidden until the reply is there.
    EXPECT_EQ(Sent(), std::vector<std::string>{"mini 101 4"});
    EXPECT_FALSE(Shown(Chain()->get_gameObject()));

    // Two of the three partners are there. The third keeps its place and picture, but at alpha 0.3
    // and with its label on, and this one gap is enough to dim the start button and block it.
    MiniReply(101, 4, {1, 1, 0});
    ASSERT_TRUE(Shown(Chain()->get_gameObject()));
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Shown(Partner(i)));
        EXPECT_EQ(SpriteName(SlotImage(Partner(i))), "thumb_" + std::to_string(61 + i));
        EXPECT_FLOAT_EQ(SlotImage(Partner(i))->get_alpha(), i < 2 ? 1.0f : 0.3f);
        EXPECT_EQ(Shown(Child(Partner(i), "NotGetLabel")), i == 2);
    }
    // The popup has more places than this link has partners, and the surplus ones are hidden.
    EXPECT_FALSE(Shown(Partner(3)));
    EXPECT_FALSE(Shown(Partner(4)));
    EXPECT_FLOAT_EQ(Chain()->m_StartBtnPanel->get_alpha(), 0.3f);
    EXPECT_FALSE(StartPanelPressable());
    EXPECT_EQ(Caption(), "start");
    // While a partner is missing, the description names that condition. Once all three are there,
    // it gives the progress and the mission instead.
    EXPECT_EQ(Text(Chain()->m_MissionDescLabel.Get()), "[BFFE00]ui_chain_condition_getch[-]");
    EXPECT_EQ(SpriteName(Chain()->m_TopEffectIcon.Get()), "chemiCon_rivalOff");
    EXPECT_EQ(Text(Chain()->m_TopLabel.Get()), "Effect_RIV_Na");
}

TEST_F(CharChain, TheStartButtonFollowsTheLinksState)
{
    // Link 1 is completed and link 2 is running with 3 of its 10, set straight in the manager. No
    // reply is played in this test, because a completed or running link opens the popup on the tap
    // itself.
    chains->SetData(101, 1, 1);
    chains->CurChainCharBaseID = 101;
    chains->CurChainPosition = 2;
    chains->CurChainValue = 3;
    OpenStory(Held(1, 101));
    struct Case
    {
        const char* name;
        int item;
        std::string caption;
        bool marker;
        std::string markerSprite;
        std::string description;
    };
    // The [3/10] of the running case is CurChainValue over the link's mission target. The
    // completed case has neither a count nor a marker.
    const Case cases[] = {
        {"completed", 0, "ok", false, "", "mi_chain_sc_AFF"},
        {"running", 1, "doing", true, "limitBreak_point_sel", "[BFFE00][3/10][-]mi_chain_sc_FRI"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Item(c.item)->OnClickItem();
        ASSERT_TRUE(Shown(Chain()->get_gameObject()));
        EXPECT_EQ(Caption(), c.caption);
        EXPECT_EQ(Shown(Chain()->m_StartBtnDoing->get_gameObject()), c.marker);
        if (c.marker)
        {
            EXPECT_EQ(SpriteName(Chain()->m_StartBtnDoing.Get()), c.markerSprite);
        }
        // The button can be pressed in both states, as it is then a way to close the popup.
        EXPECT_TRUE(StartPanelPressable());
        EXPECT_EQ(Text(Chain()->m_MissionDescLabel.Get()), c.description);
        // Its button only closes the popup.
        Chain()->OnClickStartBtn();
        EXPECT_FALSE(Shown(Chain()->get_gameObject()));
    }
    // Closing through the start button must not send a start request, and opening the two links
    // must not have asked for a mini collection.
    EXPECT_TRUE(Sent().empty());
}

TEST_F(CharChain, StartingWithNoChainRunningSendsAtOnceAndTheStartReplyRedrawsTheButton)
{
    OpenStory(Held(1, 101));
    Item(3)->OnClickItem();
    // With all three partners at 1 the link may start: the button can be pressed and the
    // description shows 0 of the target of 7.
    MiniReply(101, 4, {1, 1, 1});
    EXPECT_EQ(Caption(), "start");
    EXPECT_EQ(SpriteName(Chain()->m_StartBtnDoing.Get()), "limitBreak_point_dis");
    EXPECT_TRUE(StartPanelPressable());
    EXPECT_EQ(Text(Chain()->m_MissionDescLabel.Get()), "[BFFE00][0/7][-]mi_chain_sc_RIV");
    // Drops the mini collection request, so that only what the start button sends is left to
    // compare.
    Sent().clear();
    Chain()->OnClickStartBtn();
    EXPECT_EQ(Sent(), std::vector<std::string>{"chain 0 4 101"});
    // The popup stays up after the press, since its button is redrawn when the chain is running.
    EXPECT_TRUE(Shown(Chain()->get_gameObject()));

    // The server's start: the chain runs and the open popup's button says so.
    chains->CurChainCharBaseID = 101;
    chains->CurChainPosition = 4;
    game::CardInfoScreen::get_Instance()->RefreshChainStartBtn();
    EXPECT_EQ(Caption(), "doing");
    EXPECT_EQ(SpriteName(Chain()->m_StartBtnDoing.Get()), "limitBreak_point_sel");
}

TEST_F(CharChain, AnotherRunningChainIsConfirmedAndTheWayToItOpensItsCharacter)
{
    // Link 1 of character 300 is already running, with 2 of its 4. Starting another chain then
    // goes through the confirmation box, which holds the request back until the player has chosen.
    chains->CurChainCharBaseID = 300;
    chains->CurChainPosition = 1;
    chains->CurChainValue = 2;
    OpenStory(Held(1, 101));
    Item(3)->OnClickItem();
    MiniReply(101, 4, {1, 1, 1});
    Sent().clear();
    Chain()->OnClickStartBtn();
    game::CharChainConfirmPopup* confirm = Chain()->m_CharChainConfirmPopup.Get();
    ASSERT_TRUE(Shown(confirm->get_gameObject()));
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(SpriteName(confirm->m_DoingCharImg.Get()), "thumb_300");
    EXPECT_EQ(SpriteName(confirm->m_NewCharImg.Get()), "thumb_101");
    // The back key takes the box first, then the popup.
    Chain()->OnAppBackButtonClick();
    EXPECT_FALSE(Shown(confirm->get_gameObject()));
    EXPECT_TRUE(Shown(Chain()->get_gameObject()));

    Chain()->OnClickStartBtn();
    confirm->OnClickDoingBtn();
    EXPECT_FALSE(Shown(confirm->get_gameObject()));
    // The player holds no card of character 300, so the detail shows a made-up one with handle 0
    // and level 1.
    InvenCard* shown = popup->get_CardInfo();
    EXPECT_EQ(shown->get_ID(), 300);
    EXPECT_EQ(shown->get_Handle(), 0);
    EXPECT_EQ(shown->get_Lv(), 1);
    ASSERT_TRUE(Shown(Chain()->get_gameObject()));
    EXPECT_EQ(Chain()->MainCharacter->get_Ch_Number(), 300);
    EXPECT_EQ(Caption(), "doing");
    EXPECT_EQ(Text(Chain()->m_MissionDescLabel.Get()), "[BFFE00][2/4][-]mi_chain_sc_AFF");
    EXPECT_TRUE(Sent().empty());

    // Starting the new chain anyway sends the kept request.
    OpenStory(Held(2, 101));
    Item(3)->OnClickItem();
    MiniReply(101, 4, {1, 1, 1});
    Sent().clear();
    Chain()->OnClickStartBtn();
    // The kept request is the same one that a start sends with no chain running: command 0, link
    // 4, character 101.
    confirm->OnClickNewBtn();
    EXPECT_EQ(Sent(), std::vector<std::string>{"chain 0 4 101"});
}

// The presentation as the notice queue makes it, on the virtual clock.
class ChainAchievement : public CharChain
{
protected:
    void SetUp() override
    {
        CharChain::SetUp();
        testsupport::RuntimeBoxMaker maker;
        achievement = content::cardtree::CharChainAchievementPopupTree(maker, NewObject("Notices"));
        achievement->m_CharChainPopup->Awake();
        // Held in a Ref of its own, so that Alive can still ask about the object after the
        // presentation has ended.
        object = achievement->get_gameObject();
        // Chain 700 is not the chain of character 101, whose row names 500. The presentation draws
        // the link it is handed, so the two need not match.
        mission = rows->AddChain(700)->GetMissionInfo(1);
        mission->set_Effect(game::eCnEffect::FRI);
        (*mission->get_Characters())[0] = 61;
        (*mission->get_Characters())[1] = 62;
        // The end action adds an "A" to the shared list of calls, which lets the tests count how
        // often the presentation has ended.
        achievement->Open(101, mission.Get(), Act("A"));
    }
    // `seconds` of frames.
    void Run(double seconds)
    {
        // Each turn is one frame of 1/60 s, so 1.4 s takes about 84 frames and a wait ends on a
        // whole frame.
        for (double t = 0; t < seconds; t += 1.0 / 60.0)
            TweenFrame();
    }
    bool Alive() { return brask::IsAlive(object.Get()); }

    game::CharChainAchievementPopup* achievement = nullptr;
    brask::Ref<GameObject> object;
    brask::Ref<game::CnMissionInfo> mission;
};

TEST_F(ChainAchievement, UntouchedItTurnsTheIconOnAndEndsOnce)
{
    EXPECT_EQ(Text(achievement->m_TopLabel.Get()), "ui_chain_mission_c");
    EXPECT_EQ(SpriteName(achievement->m_TopEffectIcon.Get()), "chemiCon_friendOn");
    // The body starts out as for a link that is still open, with the icon off and the partners at
    // 0.3, although the banner above it already has the On icon. The sequence below then has
    // something to change.
    CharChainPopupBehaviour* body = achievement->m_CharChainPopup.Get();
    EXPECT_EQ(SpriteName(body->m_TopEffectIcon.Get()), "chemiCon_friendOff");
    EXPECT_FLOAT_EQ(SlotImage(body->m_FriendsObj->get_Item(0).Get())->get_alpha(), 0.3f);
    Run(1.4);
    // The completion sequence has run: the icon is on, the partners lit, the stars out.
    EXPECT_EQ(SpriteName(body->m_TopEffectIcon.Get()), "chemiCon_friendOn");
    EXPECT_FLOAT_EQ(SlotImage(body->m_FriendsObj->get_Item(0).Get())->get_alpha(), 1.0f);
    EXPECT_TRUE(Shown(body->m_StarSpread.Get()));
    // Still up 3.5 s after the banner came in; gone once the fade has run.
    Run(2.1);
    EXPECT_TRUE(Alive());
    // So far 1.4 and 2.1 have made 3.5 s. This brings the clock to 4.5 s, past the fade.
    Run(1.0);
    EXPECT_FALSE(Alive());
    EXPECT_EQ(effectstest::Calls(), std::vector<std::string>{"A"});
    // One more second after the end, to catch an end action that would run twice.
    Run(1.0);
    EXPECT_EQ(effectstest::Calls(), std::vector<std::string>{"A"});
}

TEST_F(ChainAchievement, TapsCountOnlyOnceTheBannerIsOut)
{
    Run(0.5);
    // Within the first 1.5 s after the banner came in: ignored.
    achievement->OnClickScreen();
    Run(0.5);
    EXPECT_TRUE(Alive());
    // Together with the two waits before it, this puts the clock at 2.5 s. That is past the 1.5 s
    // in which taps are ignored, but before the presentation ends by itself, as the untouched one
    // is still up at 3.5 s.
    Run(1.5);
    // The banner has slid out: a tap closes at once, a second one does nothing.
    ASSERT_TRUE(Alive());
    achievement->OnClickScreen();
    achievement->OnClickScreen();
    // The clock now stands at 3.0 s, when an untouched presentation would still be up, so it was
    // the tap that ended it.
    Run(0.5);
    EXPECT_FALSE(Alive());
    EXPECT_EQ(effectstest::Calls(), std::vector<std::string>{"A"});
}

} // namespace

namespace
{
// The evolution panel of the stats page: character 100 evolves by row 500 (two of material 300,
// then one of 301, for 1,000 gold).
class Evolution : public CharChain
{
protected:
    void SetUp() override
    {
        CharChain::SetUp();
        game::TableHolders::SetEvolutions(
            game::KeyRows<game::Evolution>(game::ReadXmlRows(game::Evolution::kRowClass, R"(<E>
<Evolution Evol_ID="500" Evol_Material1="300" Evol_Material_count1="2" Evol_Material2="301" Evol_Material_count2="1" Evol_Result="200" Evol_Cost="1000"/></E>)")));
        Row(100, game::eChElement::fire)->set_Ch_Evolution1(500);
        Row(300, game::eChElement::fire);
        Row(301, game::eChElement::fire);
        // Five times the cost of the evolution, so gold is not what is missing unless a test
        // lowers it.
        game::PlayerState::Instance().assets.set_Gold(5000);
    }
    // Starts the page boxes as OpenStory does but checks none of them, so the page is the one that
    // the detail opens on.
    void OpenStats(InvenCard* card)
    {
        popup->Open(card, false, true, nullptr, false, false, true, false, true);
        for (zunda::UICheckbox* box : {popup->m_StatsRadioBtn.Get(), popup->m_SkillRadioBtn.Get(),
                                       popup->m_VornStoneRadioBtn.Get(), popup->m_StoryRadioBtn.Get()})
            if (!box->get_isStarted())
                box->Start();
    }
    game::CardListUIContentCopy* Mat(int i) { return popup->m_MatContents->get_Item(i).Get(); }
    // The pulse is a tween on the object that the button names as its tween target, so it is
    // looked up there and not on the button.
    bool Pulses() { return popup->m_EvolutionBtn->tweenTarget->GetComponent<zunda::TweenAlpha>()->get_enabled(); }
    // The material entry's highlight: "pulse" while its tween plays, else its alpha.
    std::string Highlight(int i)
    {
        KestoEngine::Transform* at =
            static_cast<KestoEngine::Transform*>(Mat(i)->get_transform())->Find(brask::String::New("Highlight"));
        auto* tween = brask::Ref<GameObject>(at->get_gameObject())->GetComponent<zunda::TweenAlpha>();
        // The number is cut and not rounded: 0.200000 becomes 0.2, and so would 0.29.
        return tween->get_enabled() ? "pulse" : std::to_string(tween->get_alpha()).substr(0, 3);
    }
    // Card `handle` of the id into team 1's forward line.
    void InTeam(InvenCard* card, int place)
    {
        game::TeamFormation* team = game::PlayerState::Instance().teams.GetFormation(1);
        team->SetCard(card, game::eChPosition::FW, place);
    }
};

TEST_F(Evolution, MaterialsInLineUpsShowAsInUseAndCountOnlyTheFreeOnes)
{
    InvenCard* card = Held(1, 100);
    InvenCard* first = Held(10, 300);
    // Two of the three cards of 300 go into the team, which leaves one free card against a need of
    // two.
    InTeam(first, 0);
    InTeam(Held(11, 300), 1);
    InvenCard* spare = Held(12, 300);
    // 120 free cards of the second material: the count stops at 99.
    for (int64_t h = 100; h < 220; ++h)
        Held(h, 301);
    OpenStats(card);
    EXPECT_TRUE(Shown(popup->m_EvolutionableObj.Get()));
    EXPECT_FALSE(Shown(popup->m_EvolutionCompletedObj.Get()));
    EXPECT_EQ(Text(popup->m_EvolutionGoldLabel.Get()), "1,000");
    // Three held, two of them in a line-up: a placeholder marked in use, 1 of 2.
    EXPECT_EQ(Text(Mat(0)->m_TextLabel.Get()), "[FFFFFF]1[-]/2");
    EXPECT_TRUE(Mat(0)->get_IsFictional());
    EXPECT_TRUE(Mat(0)->get_IsDeployed());
    // One card is free, yet with too few for the row the entry shows a made-up card with handle 0
    // and not the free one.
    EXPECT_EQ(Mat(0)->get_CardInfo()->get_Handle(), 0);
    EXPECT_EQ(Mat(0)->get_CardInfo()->get_ID(), 300);
    EXPECT_EQ(Text(Mat(1)->m_TextLabel.Get()), "[FFFFFF]99[-]/1");
    EXPECT_FALSE(Mat(1)->get_IsFictional());
    EXPECT_EQ(Mat(1)->get_CardInfo()->get_Handle(), 100);
    // The evolution row names two materials, so the third entry stays empty.
    EXPECT_EQ(Mat(2)->get_CardInfo(), nullptr);
    // The value is optional: false says that the check ran and came out short, which is not the
    // same as having no answer yet.
    EXPECT_EQ(popup->get_HasEvolutionMats(), std::optional<bool>(false));
    EXPECT_TRUE(Shown(popup->m_EvolutionBtn->get_gameObject()));
    EXPECT_FALSE(Pulses());
    EXPECT_EQ(Highlight(0), "0.2") << "a row short of free cards rests at the tween's start";
    EXPECT_EQ(Highlight(1), "pulse");

    // Freed from the line-up, the next opening checks again: both rows are there and it pulses.
    game::PlayerState::Instance().teams.GetFormation(1)->Clear();
    OpenStats(card);
    // All three cards of 300 are free now, and the first number is the free count, so it may
    // exceed the need: 3 of 2.
    EXPECT_EQ(Text(Mat(0)->m_TextLabel.Get()), "[FFFFFF]3[-]/2");
    EXPECT_FALSE(Mat(0)->get_IsFictional());
    EXPECT_EQ(Mat(0)->get_CardInfo()->get_Handle(), 11);
    EXPECT_EQ(popup->get_HasEvolutionMats(), std::optional<bool>(true));
    EXPECT_TRUE(Pulses());
    EXPECT_EQ(Highlight(0), "pulse");
    (void)spare;
}

TEST_F(Evolution, TheButtonOpensTheDetailsEvolutionPopupWithTheChosenMaterials)
{
    // The character that evolution row 500 leads to. SetUp has no row for it, so it is added
    // before the popup is opened.
    Row(200, game::eChElement::fire);
    struct Case
    {
        int32_t gold;
        bool confirmable;
    };
    // With 999 gold the player is one short of the cost of 1,000 while the materials are complete.
    // The popup still opens, and what changes is whether its confirm button can be pressed.
    for (const Case& c : {Case{5000, true}, Case{999, false}})
    {
        SCOPED_TRACE(c.gold);
        // Both cases run in one test, so the cards of the first one have to go before handles 1
        // and 10 to 12 are added again.
        game::PlayerState::Instance().inventory.Clear();
        game::PlayerState::Instance().assets.set_Gold(c.gold);
        InvenCard* card = Held(1, 100);
        Held(10, 300);
        Held(11, 300);
        Held(12, 301);
        OpenStats(card);
        auto* evolution = brask::Cast<game::EvolutionPopupBehaviour>(popup->m_EvolutionPopup.Get());
        ASSERT_NE(evolution, nullptr) << "the detail holds its evolution popup";
        EXPECT_FALSE(Shown(evolution->get_gameObject()));
        popup->OnClickEvolutionBtn();
        EXPECT_TRUE(Shown(evolution->get_gameObject()));
        // The chosen materials: both of the first row, the one of the second.
        ASSERT_EQ(popup->m_MatCards->get_Count(), 3);
        // The chosen cards are listed one by one, 2 + 1 = 3, while the popup's slots go by
        // material, so slot 1 already has 301.
        EXPECT_EQ(evolution->m_MatSlots->get_Item(0)->get_CardInfo()->get_ID(), 300);
        EXPECT_EQ(evolution->m_MatSlots->get_Item(1)->get_CardInfo()->get_ID(), 301);
        EXPECT_EQ(evolution->m_ConfirmBtn->get_isEnabled(), c.confirmable);
        // Hidden by hand, so that the next case can check that opening the detail alone leaves the
        // evolution popup closed.
        evolution->get_gameObject()->SetActive(false);
    }
}

TEST_F(Evolution, AFriendsMaterialRowsNeverPulse)
{
    // The player holds both cards that the first row needs, so it is the friend's card that keeps
    // the row from pulsing and not a lack of material.
    Held(10, 300);
    Held(11, 300);
    brask::Ref<InvenCard> friendCard =
        InvenCard::New(9, 100, 30, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, 0, 0, 0, false);
    OpenStats(friendCard.Get());
    EXPECT_EQ(Highlight(0), "0.2");
    EXPECT_EQ(Highlight(1), "0.2");
}

TEST_F(Evolution, AFriendsCardShowsTheNeedAloneAndNoButton)
{
    Held(10, 300);
    brask::Ref<InvenCard> friendCard =
        InvenCard::New(9, 100, 30, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, 0, 0, 0, false);
    OpenStats(friendCard.Get());
    // The need stands alone, without the "1 of 2" form, although the player holds one card of this
    // material.
    EXPECT_EQ(Text(Mat(0)->m_TextLabel.Get()), "2");
    EXPECT_TRUE(Mat(0)->get_IsFictional());
    EXPECT_EQ(Text(Mat(1)->m_TextLabel.Get()), "1");
    EXPECT_FALSE(Shown(popup->m_EvolutionBtn->get_gameObject()));
}

TEST_F(Evolution, CardsThatNeverEvolveAndEvolvedCardsShowNoPanel)
{
    struct Case
    {
        int32_t id;
        int32_t number;
        int32_t evolution;
        bool completedMark;
    };
    // The first six cases name evolution row 500, which is loaded, and still show no panel. It is
    // their ids that rule them out, not a missing row.
    const Case cases[] = {
        {11921, 11921, 500, false},
        {11922, 11922, 500, false},
        {21921, 21921, 500, false},
        {21922, 21922, 500, false},
        {31921, 31921, 500, false},
        {31922, 31922, 500, false},
        // An evolved form that evolves no further.
        {200, 100, 0, true},
        // A row naming an evolution the tables lack.
        {400, 400, 777, false},
    };
    int64_t handle = 1;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        game::Character* row = Row(c.id, game::eChElement::fire);
        // Card 200 carries the number 100 of the form it evolved from and has no further
        // evolution, which gives it the completed mark. Card 400 has its own number, so it gets no
        // mark even though its evolution cannot be found.
        row->set_Ch_Number(c.number);
        row->set_Ch_Evolution1(c.evolution);
        // The cards of earlier cases stay held, so each one needs a handle of its own.
        OpenStats(Held(handle++, c.id));
        EXPECT_FALSE(Shown(popup->m_EvolutionableObj.Get()));
        EXPECT_EQ(Shown(popup->m_EvolutionCompletedObj.Get()), c.completedMark);
    }
}
} // namespace

namespace
{
// The speaker of a player card of sound id 101 on the virtual clock, with the sound manager
// playing its voice lines.
class Voice : public CharChain
{
protected:
    void SetUp() override
    {
        CharChain::SetUp();
        sounds.emplace(Names());
        // The voice lines go by the sound id and not by the character id: a card of character 500
        // plays "snd_101_battle1".
        Row(500, game::eChElement::fire)->set_Ch_Sound_ID(101);
        // Voices on, so no voices-off hint stands in front (its own case switches them off).
        game::OptionManager::get_Instance()->set_SndMentOn(true);
        game::CardScreens().openNotice = [](const char* title, const char* text) {
            Notices().push_back(std::string(title) + " " + text);
        };
        // The list is static, so without this it would still hold the notices of an earlier test.
        Notices().clear();
    }
    void TearDown() override
    {
        // The sounds are stopped and destroyed before the base class takes its world down, in the
        // reverse order of SetUp. The optional makes this possible, as a plain member would live
        // until the fixture itself is destroyed.
        sounds->Stop();
        sounds.reset();
        CharChain::TearDown();
    }
    // The names stand in the order in which presses play them. The test of eleven presses compares
    // against this list directly, so a new order here changes what it expects.
    static std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (const char* line :
             {"battle1", "battle2", "battle3", "win1", "win2", "win3", "skill1", "skill2", "lose1", "lose2"})
            names.push_back(std::string("snd_101_") + line);
        return names;
    }
    static std::vector<std::string>& Notices()
    {
        static std::vector<std::string> notices;
        return notices;
    }
    std::vector<std::string> Voices()
    {
        return testsupport::PlayedOn(game::CSoundManager::get_Instance()->GetMentSource());
    }
    // Waits in frames of 0.05 s. Rounding in the sum can add one frame, which leaves the waits
    // used here on the same side of the one second limit for presses.
    void Wait(double seconds)
    {
        for (double t = 0; t < seconds; t += 0.05)
            TweenFrame(0.05);
    }
    std::optional<testsupport::GameSounds> sounds;
};

TEST_F(Voice, ElevenPressesPlayTheTenLinesThenTheFirstAgainAndQuickPressesAreIgnored)
{
    InvenCard* card = Held(1, 500);
    popup->Open(card, false, true, nullptr, false, false, true, false, true);
    // Each line stops the one before, so the voice source holds the last line asked for.
    std::vector<std::string> asked;
    // There are ten lines, so the eleventh press has to wrap around to the first one.
    for (int i = 0; i < 11; ++i)
    {
        popup->OnClickPlayVoiceBtn();
        const std::vector<std::string> after = Voices();
        asked.push_back(after.empty() ? "" : after.back());
        Wait(0.5);
        popup->OnClickPlayVoiceBtn(); // within a second of the last: ignored
        EXPECT_EQ(Voices(), after);
        // The next press comes 1.1 s after the one that played but only about 0.6 s after the
        // ignored one. It still has to play, so an ignored press must not start the second over
        // again.
        Wait(0.6);
    }
    std::vector<std::string> expected = Names();
    expected.push_back("snd_101_battle1");
    EXPECT_EQ(asked, expected);
}

TEST_F(Voice, AMutedCardAnswersWithTheNoticeOnlyWhenAskedTo)
{
    InvenCard* card = Held(1, 500);
    // Muted with the notice (a card of the collection the player lacks).
    popup->Open(card, false, true, nullptr, true, false, true, false, true);
    // The fifth argument of Open mutes the card and the seventh lets a press answer with the
    // notice. The two openings in this test differ only in the seventh.
    popup->OnClickPlayVoiceBtn();
    EXPECT_EQ(Notices(), std::vector<std::string>{"ui_collection_none_card_title ui_collection_none_card"});
    // Muted without it (a shop card): nothing.
    popup->Open(card, false, true, nullptr, true, false, false, false, true);
    popup->OnClickPlayVoiceBtn();
    // Still the one notice of the first press, so the second press added none.
    EXPECT_EQ(Notices().size(), 1u);
    EXPECT_TRUE(Voices().empty());
}

TEST_F(Voice, ALinesSubtitleShowsOverTheIllustrationAndGoesWithTheDetail)
{
    // The key of a subtitle is "subtitles_" and the name of the sound. The text is given for
    // battle1, the line that the first press plays.
    game::TableHolders::SetTexts(game::KeyRows<game::Text>(game::ReadXmlRows(
        game::Text::kRowClass, "<Texts><Text Text_ID=\"subtitles_snd_101_battle1\" Text_Content=\"Here we go\" "
                               "Text_Content_en=\"Here we go\"/></Texts>")));
    game::OptionManager::get_Instance()->SpeechBubble = true;
    // The bubble is a copy of its template.
    InstallCloningIntoBindings();
    InstallZedaDurerurodTransfer();
    popup->Open(Held(1, 500), false, true, nullptr, false, false, true, false, true);
    // The illustration the bubble stands on (the tree leaves it to the full-size card's own).
    popup->m_FullSizeCard = NewObject("Illustration", popup->get_gameObject())->AddComponent<zunda::UIPanel>();
    popup->OnClickPlayVoiceBtn();
    brask::Ref<brask::Array<brask::Ref<KestoEngine::Object>>> bubbles =
        KestoEngine::Object::FindObjectsOfType(KestoEngine::TypeOf<game::CCardInfoSpeechBubble>());
    // The test stops here without a bubble, as the first entry of the array is read next.
    ASSERT_EQ(bubbles->Length(), 1u);
    auto* bubble = static_cast<game::CCardInfoSpeechBubble*>((*bubbles)[0].Get());
    EXPECT_EQ(Text(bubble->LabelSpeech.Get()), "Here we go");
    EXPECT_EQ(bubble->get_transform()->get_parent(), popup->m_FullSizeCard->get_transform());
    // Closing the detail while it shows: the bubble goes too, not only hidden with it.
    brask::Ref<GameObject> shown = bubble->get_gameObject();
    popup->Close();
    // The object is gone only once the frame has ended, so asking straight after Close would be
    // too early.
    EndOfFrame();
    EXPECT_FALSE(brask::IsAlive(shown.Get()));
}

TEST_F(Voice, VoicesOffShowTheHintUntilThePlayerSaysNotAgain)
{
    // The hint is a copy of the tree's box; the line plays anyway.
    InstallCloningIntoBindings();
    InstallZedaDurerurodTransfer();
    popup->Open(Held(1, 500), false, true, nullptr, false, false, true, false, true);
    // The hint is copied from this box, so the counts below would say nothing without it.
    ASSERT_NE(popup->PrefabMentSoundPopup, nullptr);
    game::OptionManager* options = game::OptionManager::get_Instance();
    auto hints = [] {
        return KestoEngine::Object::FindObjectsOfType(KestoEngine::TypeOf<game::MsgBoxMentSoundOnOff>())->Length();
    };
    struct Case
    {
        const char* name;
        bool voicesOn, dontShowAgain;
        uintptr_t hintsShown;
    };
    const Case cases[] = {
        {"voices on: no hint", true, false, 0u},
        {"voices off: the hint", false, false, 1u},
        {"voices off, not again: no hint", false, true, 0u},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        options->set_SndMentOn(c.voicesOn);
        options->set_IsDontShowMentSoundPopupLastSee(c.dontShowAgain ? 1 : 0);
        // The test closes no hint between the cases, so each case compares the number of boxes
        // before and after its own press.
        const uintptr_t before = hints();
        popup->OnClickPlayVoiceBtn();
        EXPECT_EQ(hints() - before, c.hintsShown);
        // Longer than the second in which another press is ignored, so the press of the next case
        // counts.
        Wait(1.1);
    }
    // Both options are put back because the option manager is shared. This fixture's SetUp sets
    // only the first of them itself.
    options->set_SndMentOn(true);
    options->set_IsDontShowMentSoundPopupLastSee(0);
}

TEST_F(Voice, NoBubbleWithoutTheOptionOrASubtitle)
{
    InvenCard* card = Held(1, 500);
    popup->Open(card, false, true, nullptr, false, false, true, false, true);
    auto bubbles = [] {
        return KestoEngine::Object::FindObjectsOfType(KestoEngine::TypeOf<game::CCardInfoSpeechBubble>())->Length();
    };
    game::OptionManager::get_Instance()->SpeechBubble = false;
    // The bubble is asked for directly, so neither the sound nor the limit on quick presses plays
    // a part.
    popup->CreateCardInfoSpeechBubble(brask::String::New("snd_101_battle1"));
    EXPECT_EQ(bubbles(), 0u);
    // On, but the line has no "subtitles_" text.
    game::OptionManager::get_Instance()->SpeechBubble = true;
    // The same call with the option on, so now it is the missing text that keeps the bubble away.
    popup->CreateCardInfoSpeechBubble(brask::String::New("snd_101_battle1"));
    EXPECT_EQ(bubbles(), 0u);
}
} // namespace

namespace
{
using Clover = CharChain;

TEST_F(Clover, TheCountShowsOnlyWhenNotZeroAndTheBackKeyClosesOnlyItsExplanation)
{
    InvenCard* none = Held(1, 101);
    popup->Open(none, false, true, nullptr, false, false, true, false, true);
    EXPECT_FALSE(Shown(popup->m_CloverBtnObj.Get()));
    // This card is built directly to give it clovers: the 7 in the second last argument is the
    // number that the label shows. It also has to be added to the inventory by hand, which Held
    // does for the other card.
    InvenCard* lucky = game::InvenCard::New(2, 101, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, 0, 0, 7, false);
    game::PlayerState::Instance().inventory.AddCard(lucky);
    popup->Open(lucky, false, true, nullptr, false, false, true, false, true);
    ASSERT_TRUE(Shown(popup->m_CloverBtnObj.Get()));
    EXPECT_EQ(Text(popup->m_CloverLabel.Get()), "7");

    popup->OnClickCloverBtn();
    ASSERT_TRUE(Shown(popup->m_CloverInfoPopupObj.Get()));
    EXPECT_EQ(Text(popup->m_CloverInfoPopupTitleLabel.Get()), "ui_ch_clover_title");
    // The labels count from 0 and the keys from 1, so label 0 shows "ui_ch_clover_info_1".
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Text(popup->m_CloverInfoPopupDescLabels->get_Item(i).Get()),
                  "ui_ch_clover_info_" + std::to_string(i + 1));
    // The explanation has a component of its own for the back key, so the key closes this panel
    // and the detail beneath it stays open.
    popup->m_CloverInfoPopupObj->GetComponent<game::CloverInfoPopup>()->AppBackButtonClick();
    EXPECT_FALSE(Shown(popup->m_CloverInfoPopupObj.Get()));
    EXPECT_TRUE(Shown(popup->get_gameObject()));
}
} // namespace
