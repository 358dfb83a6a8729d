// The card-management screen and its formation tab on the builders' tree made of live objects:
// the places' cost, bonus and ace marks, the tab's placement rules (cost, one card per character,
// the ace, the support place, automatic filling), paging and saving, the main team, the screen's
// select messages and the lobby's sub-menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Utilities/PlayerPrefs.h"
#include "game/cards/CardListUI.h"
#include "game/cards/CardManageMain.h"
#include "game/cards/CardManagePopupUI.h"
#include "game/cards/CardManageSubMenu.h"
#include "game/cards/FormationTap.h"
#include "game/cards/FormationUIContent.h"
#include "game/cards/TeamCapacityPopup.h"
#include "game/messages/CardsMessages.gen.h"
#include "game/player/PlayerState.h"
#include "game/player/ServerLink.h"
#include "game/player/TeamFormation.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxSelectMainTeam.h"
#include "game/ui-widgets/boxes/MsgOverScenesManager.h"
#include "game/ui-widgets/effects/TabPageBehaviour.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/Support/MessageBoxWorld.h" // RuntimeBoxMaker
#include "tests/game/cards/CardListWorld.h"
#include "tools/content/CardManageTree.h"
#include "zunda/UICheckbox.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"
#include "zunda/TweenPosition.h"
#include "zunda/UITweener.h"

namespace
{
using game::eChPosition;
using game::FormationUIContent;
using game::InvenCard;

// What reached the connection: the command and, for the team requests, the team's number on the
// wire.
struct Sent
{
    game::MSG_COMMAND command;
    // -1 for a command other than the two team requests, so a test that compares the number also
    // tells those apart from team 1, which travels as 0.
    int team;
};
// Record is handed over as a plain function and has no fixture to write into, so the log sits in a
// function static. It outlives each test, which is why SetUp clears it and some tests clear it
// again after Open.
std::vector<Sent>& SentLog()
{
    static std::vector<Sent> log;
    return log;
}

// Stands in for the connection once SetUp installs it. It copies the two values out of the message
// and keeps no pointer to it, so the log stays readable whatever later becomes of the message.
bool Record(game::NetMessage* m, bool)
{
    int team = -1;
    // The command decides the concrete type, so each cast is made only under its own command; a
    // cast under the wrong one would read another message's fields.
    if (m->msgBase.msg == game::MSG_COMMAND::CS_UPDATE_TEAM)
        team = static_cast<game::CS_UpdateTeam*>(m)->updated_team.iTeamId;
    if (m->msgBase.msg == game::MSG_COMMAND::CS_MAIN_TEAM)
        team = static_cast<game::CS_MainTeam*>(m)->team_id;
    SentLog().push_back({m->msgBase.msg, team});
    return true;
}

// A dead label or a null text reads as "", so a missing part shows up as a failed comparison and
// not as a crash.
std::string Text(zunda::UILabel* label)
{
    brask::String* text = brask::IsAlive(label) ? label->get_text() : nullptr;
    return text != nullptr ? text->ToUTF8() : "";
}

// A dead or missing object counts as hidden, so EXPECT_FALSE(Shown(x)) alone does not prove that x
// exists.
bool Shown(KestoEngine::GameObject* obj)
{
    return brask::IsAlive(obj) && obj->get_activeSelf();
}

// The tab, the screen, the message queue, the preferences and the player's state are process-wide
// and would leak from one test into the next, so SetUp and TearDown both reset them. A test sets
// its limit or preferences first, then calls Open, and only after that uses screen, tab, Place or
// Entry.
class Formation : public cardlisttest::CardListWorld
{
protected:
    // Characters: 101 cost 9 and 102 cost 4 forwards, 103 cost 3 midfielder, 104 a second card
    // of character 102's number.
    void SetUp() override
    {
        // The base goes first because the rows and cards below are made with its helpers; TearDown
        // runs it last for the same reason.
        CardListWorld::SetUp();
        game::FormationTap::ResetForTests();
        game::CardManageMain::ResetForTests();
        game::MsgOverScenesManager::ResetForTests();
        game::TabPageBehaviour::ResetForTests();
        ::PlayerPrefs::DeleteAll();
        SentLog().clear();
        game::ServerLink::Install([] { return true; }, &Record);
        // These rows tie an expert position to a place: ST to FW1, LWF to FW0 and CM to MF1. The
        // bonus test relies on the first two.
        rows->AddPosition(game::eChExpertPosition::ST, eChPosition::FW, 1, 1.0f);
        rows->AddPosition(game::eChExpertPosition::LWF, eChPosition::FW, 0, 1.0f);
        rows->AddPosition(game::eChExpertPosition::CM, eChPosition::MF, 1, 1.0f);
        Row(101, game::eChElement::fire)->set_Ch_Cost(9);
        Row(102, game::eChElement::fire)->set_Ch_Cost(4);
        game::Character* mid = Row(103, game::eChElement::wind);
        mid->set_Ch_Cost(3);
        mid->set_Ch_Position(eChPosition::MF);
        mid->set_Ch_PositionM(game::eChExpertPosition::CM);
        game::Character* twin = Row(104, game::eChElement::fire);
        twin->set_Ch_Cost(1);
        // The shared number, not the row id, makes 102 and 104 the same character, which is what
        // the tab's refusal test needs.
        twin->set_Ch_Number(102);
        costly = Held(1, 101);
        forward = Held(2, 102);
        midfielder = Held(3, 103);
        twinCard = Held(4, 104);
        game::PlayerState::Instance().inventory.set_IsInit(true);
        // Comes after the four cards exist, since it places them by pointer.
        SetUpTeamAgain();
        // The team costs 4 + 3 = 7, so a limit of 10 leaves 3.
        SetCostLimit(10);
    }

    // Team 1: the cost-4 forward (the ace) on FW0 and the cost-3 midfielder on MF0; team 1 shown.
    void SetUpTeamAgain()
    {
        game::TeamFormationManager& teams = Teams();
        teams.set_CurTeamIdx(1);
        teams.set_MainTeamIdx(1);
        game::TeamFormation* team = teams.GetFormation(1);
        // Table tests call this again between passes, so whatever the last pass placed in team 1
        // has to go first. Other teams are not cleared here.
        team->Clear();
        team->SetCard(forward, eChPosition::FW, 0);
        team->SetCard(midfielder, eChPosition::MF, 0);
        team->set_Ace(forward);
        // These marks live in the cards' own render data, so clearing the team does not reach
        // them; without the loop a second pass would start with the marks of the first.
        for (InvenCard* card : {costly, forward, midfielder, twinCard})
        {
            card->get_CardListRenderData()->set_IsUsed(false);
            card->get_CardListRenderData()->set_IsDeployed(false);
        }
    }

    void TearDown() override
    {
        // Takes the recorder off before the objects go, so nothing sent during their destruction
        // reaches the log.
        game::ServerLink::Install(nullptr, nullptr);
        // A table test destroys its root at the end of each pass, so the root may already be gone
        // here; a test that never called Open has none at all.
        if (brask::IsAlive(root.Get()))
            KestoEngine::Object::DestroyImmediate(root.Get(), false);
        game::FormationTap::ResetForTests();
        game::CardManageMain::ResetForTests();
        game::MsgOverScenesManager::ResetForTests();
        ::PlayerPrefs::DeleteAll();
        CardListWorld::TearDown();
    }

    static game::TeamFormationManager& Teams() { return game::PlayerState::Instance().teams; }
    static void SetCostLimit(uint16_t cost) { game::PlayerState::Instance().assets.AssetInfo().Cost = cost; }

    // The screen built as the level holds it, started with the queued messages.
    void Open(std::initializer_list<const char*> messages = {"SelectFormation"})
    {
        testsupport::RuntimeBoxMaker maker;
        boxes = testsupport::NewMsgBoxManager(maker);
        root = NewObject("CardManage");
        // The tree is put together under an inactive root and switched on once it is whole, so no
        // part becomes active while its references are still being filled in.
        root->SetActive(false);
        screen = content::cardmanage::CardManageTree(maker, root.Get());
        root->SetActive(true);
        for (zunda::UICheckbox* box : {screen->m_FormationRadioBtn.Get(), screen->m_EnchantRadioBtn.Get(),
                                       screen->m_UpgradeRadioBtn.Get(), screen->m_SellRadioBtn.Get()})
            box->Start();
        // Queued before the screen starts, because Start is where the tests expect the messages to
        // be taken up. An empty list leaves the screen without an active page.
        for (const char* m : messages)
            game::MsgOverScenesManager::get_Instance()->PutMsg(brask::String::New(m));
        screen->Start();
        // Taken from the screen's own reference, so a test works on the very tab the screen
        // drives.
        tab = screen->m_FormationTap->get_gameObject()->GetComponent<game::FormationTap>();
        // The tab is started by hand only if the screen has shown it. After Open({}) or a message
        // for another tab it stays unstarted, and such tests may use its references but should not
        // count on its loaded state.
        if (Shown(tab->get_gameObject()))
            tab->Start();
    }

    // Teams count from 1 and places from 0. The result is null if the team has no such place,
    // which the support place tests use as their check.
    FormationUIContent* Place(int team, eChPosition pos, int idx)
    {
        KestoEngine::GameObject* obj = tab->GetFormationObj(team);
        // The child's name is the position's name followed by the index, so FW with 0 looks for
        // "FW0". Renaming a place in the tree breaks every test that goes through here.
        brask::Ref<KestoEngine::Transform> t =
            obj->get_transform()->Find(brask::String::New(std::string(game::EnumName(pos)) + std::to_string(idx)));
        return t != nullptr ? t->get_gameObject()->GetComponent<FormationUIContent>() : nullptr;
    }

    // The list entry bound to the card (the list shows every card on its first page).
    game::CardListUIContent* Entry(InvenCard* card)
    {
        for (const brask::Ref<game::CardListUIContent>& e : *screen->m_CardListUI->m_CardContentList)
            if (e->get_CardInfo() == card)
                return e.Get();
        // Null means that no entry is bound to the card. Callers hand the result straight to the
        // tab, so a card used with Entry has to be in the list as it now stands.
        return nullptr;
    }

    // Calls the click handler directly and skips any input handling, so a tap arrives even at a
    // place the screen shows as blocked.
    void Tap(FormationUIContent* place) { tab->OnClickContent(place->get_gameObject()); }
    game::MsgBoxYNBehaviour* Notice() { return boxes->MsgBoxNotice.Get(); }
    bool NoticeShown() { return Shown(Notice()->get_gameObject()); }

    InvenCard* costly = nullptr;
    InvenCard* forward = nullptr;
    InvenCard* midfielder = nullptr;
    InvenCard* twinCard = nullptr;
    // Open sets these anew each time. In a table test they point into a destroyed tree between the
    // end of one pass and the next Open, so they must not be used there.
    game::MsgBoxManager* boxes = nullptr;
    brask::Ref<KestoEngine::GameObject> root;
    game::CardManageMain* screen = nullptr;
    game::FormationTap* tab = nullptr;
};

TEST_F(Formation, APlaceTheCardWouldOverflowShowsTheExcessAndIgnoresTaps)
{
    struct Case
    {
        const char* name;
        uint16_t limit;
        bool fits;
    };
    // Team cost 7: with limit 10, 3 remain and the place's own card gives back 4: 9 - 3 - 4 = 2.
    const Case cases[] = {{"3 remaining", 10, false}, {"5 remaining", 12, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetCostLimit(c.limit);
        Open();
        // Drops whatever opening the screen sent, so the last check speaks of the placement alone.
        SentLog().clear();
        FormationUIContent* fw0 = Place(1, eChPosition::FW, 0);
        // Choosing a card in the list only marks the places; the team changes at the tap that
        // follows. Both halves are checked apart.
        tab->OnClickListContent(Entry(costly));
        EXPECT_EQ(fw0->get_IsFocused(), c.fits);
        EXPECT_EQ(fw0->get_IsCostOver(), !c.fits);
        if (!c.fits)
        {
            EXPECT_EQ(Text(fw0->m_CostOverObj->get_transform()
                               ->Find(brask::String::New("ValueLabel"))
                               ->get_gameObject()
                               ->GetComponent<zunda::UILabel>()),
                      "2");
            // The mark alone would not prove the rule, so the blocked place is tapped as well and
            // must keep its card.
            Tap(fw0);
            EXPECT_EQ(RawOf(Teams().GetFormation(1)->GetCard(eChPosition::FW, 0)), forward) << "nothing changes";
        }
        else
        {
            Tap(fw0);
            EXPECT_EQ(RawOf(Teams().GetFormation(1)->GetCard(eChPosition::FW, 0)), costly);
        }
        EXPECT_TRUE(SentLog().empty()) << "a placement sends nothing until the team is saved";
        // The next pass builds its own screen, and a placement that succeeded has changed team 1,
        // so both are put back before the limit changes.
        KestoEngine::Object::DestroyImmediate(root.Get(), false);
        SetUpTeamAgain();
    }
}

TEST_F(Formation, ReplacingTheAcesCardMakesTheNewCardTheAceWithoutTheNotice)
{
    // 12 is the lowest limit that allows this exchange: the new card costs 9 and the midfielder
    // who stays costs 3.
    SetCostLimit(12);
    Open();
    FormationUIContent* fw0 = Place(1, eChPosition::FW, 0);
    ASSERT_TRUE(fw0->get_IsAce());
    tab->OnClickListContent(Entry(costly));
    Tap(fw0);
    game::TeamFormation* team = Teams().GetFormation(1);
    EXPECT_EQ(RawOf(team->GetCard(eChPosition::FW, 0)), costly);
    EXPECT_EQ(RawOf(team->get_Ace()), costly);
    EXPECT_TRUE(fw0->get_IsAce());
    // Taking the ace's card out raises a notice, as another test here shows. An exchange also
    // removes that card but leaves the team with an ace, so it must pass quietly.
    EXPECT_FALSE(NoticeShown());
    EXPECT_FALSE(forward->get_CardListRenderData()->get_IsDeployed()) << "the old card left";
    EXPECT_TRUE(costly->get_CardListRenderData()->get_IsDeployed());
    // 7 - 4 + 9 = 12, the limit itself.
    EXPECT_EQ(tab->get_CurCost(), 12);
}

TEST_F(Formation, ASecondCardOfACharacterIsRefusedEvenWhereTheOldCardWouldLeave)
{
    Open();
    FormationUIContent* fw0 = Place(1, eChPosition::FW, 0);
    tab->OnClickListContent(Entry(twinCard));
    // The second card costs 1 and fits easily, so the place offers itself. This makes sure that
    // the refusal below comes from the shared character and not from the cost.
    ASSERT_TRUE(fw0->get_IsFocused());
    Tap(fw0);
    // The old card would have left in the exchange, so the team would never have held the
    // character twice; the tab refuses all the same.
    EXPECT_EQ(RawOf(Teams().GetFormation(1)->GetCard(eChPosition::FW, 0)), forward);
    EXPECT_TRUE(NoticeShown());
    EXPECT_EQ(testsupport::TitleText(Notice()), "ui_n_error_samechara_title");
    EXPECT_FALSE(fw0->get_IsFocused()) << "the choice ends";
}

TEST_F(Formation, TheAcesCardCannotBeTakenOutButAnotherCanAndTheAceStays)
{
    Open();
    game::TeamFormation* team = Teams().GetFormation(1);
    // This overload starts from a place on the field; the one used further down starts from an
    // entry of the list. The ace is tried through the first, the midfielder through the second.
    tab->UnselectCard(Place(1, eChPosition::FW, 0), true);
    EXPECT_TRUE(NoticeShown());
    EXPECT_EQ(testsupport::DescText(Notice()), "ui_info_acewarning");
    EXPECT_EQ(RawOf(team->GetCard(eChPosition::FW, 0)), forward);
    // Put away by hand, so that the later check can only see a notice raised by the second
    // removal.
    Notice()->get_gameObject()->SetActive(false);

    tab->UnselectCard(Entry(midfielder));
    EXPECT_EQ(team->GetCard(eChPosition::MF, 0), nullptr);
    EXPECT_EQ(RawOf(team->get_Ace()), forward);
    EXPECT_FALSE(NoticeShown());
    // 7 - 3 = 4, checked both in the tab's own count and in the label, which could fall out of
    // step.
    EXPECT_EQ(tab->get_CurCost(), 4);
    EXPECT_EQ(Text(tab->m_CurCostLabel.Get()), "4");
    EXPECT_FALSE(midfielder->get_CardListRenderData()->get_IsUsed());
}

TEST_F(Formation, ArrowsPageTheTeamsAndSaveOnlyChangedOnesAndStopAtTheEnds)
{
    Open();
    // Team 1 is the first, so the arrow must neither wrap round to team 5 nor save anything.
    tab->OnLeftArrowClick();
    EXPECT_EQ(tab->get_TeamIdx(), 1);
    EXPECT_TRUE(SentLog().empty());
    // Changes team 1, which gives the next arrow click something to save.
    tab->UnselectCard(Entry(midfielder));
    tab->OnRightArrowClick();
    ASSERT_EQ(SentLog().size(), 1u);
    EXPECT_EQ(SentLog()[0].command, game::MSG_COMMAND::CS_UPDATE_TEAM);
    // The game numbers teams from 1 and the message from 0.
    EXPECT_EQ(SentLog()[0].team, 0) << "team 1 on the wire";
    EXPECT_EQ(tab->get_TeamIdx(), 2);
    EXPECT_EQ(Teams().CurTeamIdx(), 2);
    // Page dots: only the shown team's.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Shown(tab->m_TeamIdxSpots->get_Item(i)->get_gameObject()), i == 1) << "dot " << i;
    // Three steps lead from team 2 to team 5; the click after them tries to go past the end.
    for (int i = 0; i < 3; ++i)
        tab->OnRightArrowClick();
    EXPECT_EQ(tab->get_TeamIdx(), 5);
    tab->OnRightArrowClick();
    EXPECT_EQ(tab->get_TeamIdx(), 5);
    // The one entry is still that of team 1, although four teams have been left or reached since.
    EXPECT_EQ(SentLog().size(), 1u) << "unchanged teams send nothing";
}

TEST_F(Formation, TheSupportPlaceTakesAnyCostButNeverTheAce)
{
    // Team 5 starts empty, so the whole limit of 5 is free and still too little for the card of
    // cost 9. Only the support place can take it.
    SetCostLimit(5);
    Open();
    tab->SetShowTeamformation(5);
    FormationUIContent* support = Place(5, eChPosition::PVP, 0);
    ASSERT_NE(support, nullptr);
    EXPECT_EQ(Place(1, eChPosition::PVP, 0), nullptr) << "teams 1 to 4 have no support place";
    brask::Ref<KestoEngine::Transform> label = support->get_transform()->Find(brask::String::New("LabelPVP"));
    EXPECT_TRUE(Shown(label->get_gameObject())) << "named while empty";
    tab->OnClickListContent(Entry(costly));
    EXPECT_TRUE(support->get_IsFocused());
    EXPECT_FALSE(Place(5, eChPosition::FW, 0)->get_IsFocused()) << "cost 9 over a limit of 5";
    Tap(support);
    EXPECT_EQ(RawOf(Teams().GetFormation(5)->GetCard(eChPosition::PVP, 0)), costly);
    EXPECT_FALSE(Shown(label->get_gameObject()));

    tab->OnClickChooseAceBtn();
    EXPECT_TRUE(tab->get_IsChoosingAce());
    // The place holds a card by now, so it is passed over for being the support place and not for
    // being empty.
    EXPECT_FALSE(support->get_IsFocused());
}

TEST_F(Formation, AutoDeployIntoAFullTeamDoesNothing)
{
    Open();
    game::TeamFormation* team = Teams().GetFormation(1);
    // Every place of team 1 filled with a card of its own character.
    int64_t handle = 10;
    // Three places each for FW, MF and DF and one for GK make ten. Two are taken already, so eight
    // cards are added, with handles 10 to 17 and ids 210 to 217.
    for (eChPosition pos : {eChPosition::FW, eChPosition::MF, eChPosition::DF, eChPosition::GK})
        for (int i = 0; i < (pos == eChPosition::GK ? 1 : 3); ++i)
            if (team->GetCard(pos, i) == nullptr)
            {
                // Worked out before the handle is advanced in the call below, so the row and the
                // card that uses it agree on the id.
                const int32_t id = static_cast<int32_t>(200 + handle);
                // Cost 0 keeps the team at 7 however many cards are added.
                Row(id, game::eChElement::light)->set_Ch_Cost(0);
                team->SetCard(Held(handle++, id), pos, i);
            }
    // The team was filled behind the tab's back, so the tab has to read it again before it is
    // asked to place anything.
    tab->Load();
    const int32_t cost = team->CalcCurCost();
    tab->AutoDeployCard(Entry(costly));
    EXPECT_EQ(team->CalcCurCost(), cost);
    EXPECT_FALSE(team->HasCard(costly));
    EXPECT_FALSE(NoticeShown());
}

TEST_F(Formation, TheMainTeamButtonSendsAtOnceWhenTheBoxIsNotWanted)
{
    struct Case
    {
        const char* name;
        int dontShow;
        size_t sent;
    };
    // The expected number of messages also tells what becomes of the box: none sent means that it
    // opens, one sent means that it stays closed.
    const Case cases[] = {{"box wanted", 0, 0}, {"box not wanted", 1, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ::PlayerPrefs::SetInt(game::MsgBoxSelectMainTeam::c_strDontShowSelectMainTeamPopup, c.dontShow);
        Open();
        // Team 1 is the main team already, so the button is tried on team 2.
        tab->OnRightArrowClick();
        SentLog().clear();
        tab->OnClickMainTeamBtn();
        ASSERT_EQ(SentLog().size(), c.sent);
        EXPECT_EQ(Shown(tab->m_SelectMainTeamPopup->get_gameObject()), c.sent == 0);
        if (c.sent == 1)
        {
            EXPECT_EQ(SentLog()[0].command, game::MSG_COMMAND::CS_MAIN_TEAM);
            // Team 2 on the wire.
            EXPECT_EQ(SentLog()[0].team, 1);
        }
        // Pressing the button does not light the mark, even when the request has gone out. It
        // follows the answer, which the next two lines play: first the new main team is stored,
        // then the tab is told.
        EXPECT_FALSE(Shown(tab->m_MainTeamOnObj.Get()));
        Teams().set_MainTeamIdx(2);
        tab->OnRecvSelectMainTeam();
        EXPECT_TRUE(Shown(tab->m_MainTeamOnObj.Get()));
        KestoEngine::Object::DestroyImmediate(root.Get(), false);
        // Also sets the shown team and the main team back to 1; otherwise the second pass would
        // begin on team 2 as the main team.
        SetUpTeamAgain();
    }
}

TEST_F(Formation, PlacesShowTheBonusOfTheirPositionAndTheAceOnlyWithACard)
{
    Open();
    struct Case
    {
        const char* name;
        eChPosition pos;
        int idx;
        const char* sprite; // none: hidden
    };
    // Team 2 is used because nothing has been placed there, so no card's own bonus gets in the
    // way.
    const Case cases[] = {{"main position", eChPosition::FW, 1, "bonusCap_2plus"},
                          {"other position", eChPosition::FW, 0, "bonusCap_1plus"},
                          {"elsewhere", eChPosition::DF, 0, nullptr}};
    game::Character* row = costly->get_CharInfo();
    // Gives the row a second position, which the LWF row of SetUp ties to FW0; hence the smaller
    // bonus expected there.
    row->set_Ch_PositionS1(game::eChExpertPosition::LWF);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FormationUIContent* place = Place(2, c.pos, c.idx);
        // Takes the character's row directly, so the bonus can be shown for a card that is not on
        // the place.
        place->CheckPositionBonus(row);
        EXPECT_EQ(Shown(place->m_BonusOn->get_gameObject()), c.sprite != nullptr);
        if (c.sprite != nullptr)
        {
            EXPECT_EQ(place->m_BonusOn->get_spriteName()->ToUTF8(), c.sprite);
        }
    }
    FormationUIContent* empty = Place(2, eChPosition::GK, 0);
    // The order of these steps is the rule under test: the mark needs a card first, and each new
    // card clears it. Code that fills a place must therefore set the card before the ace.
    empty->set_IsAce(true);
    EXPECT_FALSE(empty->get_IsAce()) << "an empty place shows no ace mark";
    empty->set_CardInfo(costly);
    EXPECT_FALSE(empty->get_IsAce());
    empty->set_IsAce(true);
    EXPECT_TRUE(empty->get_IsAce());
    empty->set_CardInfo(forward);
    EXPECT_FALSE(empty->get_IsAce()) << "a new card hides the mark until it is set again";
}

TEST_F(Formation, TheStatisticsPopupCountsTheElements)
{
    Open();
    tab->OnClickTeamCapacity();
    game::TeamCapacityPopup* popup = tab->m_TeamCapacityPopup.Get();
    EXPECT_TRUE(Shown(popup->get_gameObject()));
    // The fire card is the forward and the wind card is the midfielder; the other two cards are
    // held but not in the team, so they must not be counted.
    EXPECT_EQ(Text(popup->m_FireCntLabel.Get()), "1");
    EXPECT_EQ(Text(popup->m_WindCntLabel.Get()), "1");
    EXPECT_EQ(Text(popup->m_CostValueLabel.Get()), "[ABE400]7[-]/10");
    // One block lights up for one fire card, so the first is on and the second is off.
    EXPECT_TRUE(Shown(popup->m_FireCntBlockList->get_Item(0).Get()));
    EXPECT_FALSE(Shown(popup->m_FireCntBlockList->get_Item(1).Get()));
    popup->AppBackButtonClick();
    EXPECT_FALSE(Shown(popup->get_gameObject()));
}

TEST_F(Formation, SelectMessagesArriveInOrderAndTheLastTabStays)
{
    // Both messages wait before the screen starts. If only the first were taken, or if they ran in
    // reverse, the enchant tab would be left selected.
    Open({"SelectEnchant", "SelectSell"});
    EXPECT_FALSE(screen->m_EnchantRadioBtn->get_isChecked());
    EXPECT_TRUE(screen->m_SellRadioBtn->get_isChecked());
    EXPECT_FALSE(screen->m_FormationRadioBtn->get_isChecked());
    EXPECT_FALSE(Shown(screen->m_FormationTap->get_gameObject()));
    EXPECT_EQ(Text(screen->m_FormationLabel.Get()), "ui_ch_menu_formation");

    // Checked on the tab that was selected last, since that one would otherwise carry over.
    screen->OnUnload();
    EXPECT_FALSE(screen->m_SellRadioBtn->get_isChecked()) << "no tab stays selected for the next load";
}

TEST_F(Formation, EvolutionFinishedReloadsTheListOnlyUnderAnActivePage)
{
    Open({});
    const int32_t before = screen->m_CardListUI->get_FilterdCardList()->get_Count();
    // A fifth card joins the inventory without the list being told, so the count shows whether a
    // reload has taken place.
    Held(50, 103);
    screen->OnRefreshFavorite();
    screen->OnEvolutionFinished();
    EXPECT_EQ(screen->m_CardListUI->get_FilterdCardList()->get_Count(), before) << "no page is active";
    // The same call is made again with a page active, so the page is the only condition that has
    // changed.
    screen->SelectFormation();
    screen->OnEvolutionFinished();
    EXPECT_EQ(screen->m_CardListUI->get_FilterdCardList()->get_Count(), before + 1);
    EXPECT_TRUE(Shown(screen->m_FormationTap->get_gameObject()));
}

TEST_F(Formation, TheSubMenuBouncesOpenClosesQuicklyAndItsButtonsQueueTheirTab)
{
    testsupport::RuntimeBoxMaker maker;
    KestoEngine::GameObject* obj = NewObject("CardManageSubMenu");
    // Starts hidden, so that Toggle has to open the menu.
    obj->SetActive(false);
    auto* menu = obj->AddComponent<game::CardManageSubMenu>();
    KestoEngine::GameObject* content = NewObject("Content", obj);
    auto* slide = content->AddComponent<zunda::TweenPosition>();
    // The menu drives the tweens in this list, so the test can read from this one which duration
    // and method were set for each direction.
    menu->m_ContentTwList->Add(slide);
    menu->Toggle();
    EXPECT_TRUE(obj->get_activeSelf());
    EXPECT_FLOAT_EQ(slide->duration, 0.25f);
    EXPECT_EQ(slide->method, zunda::UITweener::Method::BounceIn);
    menu->AppBackButtonClick();
    EXPECT_FLOAT_EQ(slide->duration, 0.1f);
    EXPECT_EQ(slide->method, zunda::UITweener::Method::EaseOut);
    // No frames run in this test, so the closing tween has not ended and the object is still
    // active.
    EXPECT_TRUE(obj->get_activeSelf()) << "hidden when the tween ends";
    // Opens the menu again after the back button, so the card button below is tried on an open
    // menu.
    menu->Open(true, true);
    menu->SellBtnClick();
    EXPECT_FALSE(obj->get_activeSelf()) << "a card button closes the menu at once";
    EXPECT_FALSE(menu->get_IsShow());
    // The menu only leaves a message in the queue; choosing the tab is left to the screen, which
    // takes the message up when it starts.
    EXPECT_TRUE(game::MsgOverScenesManager::get_Instance()->HasMsg(brask::String::New("SelectSell")));
}
} // namespace

namespace
{
// The level's layout contract: the names and references the screen and the tab find their parts by.
TEST_F(Formation, TheLevelHoldsEveryPartTheScreenAndTheTabFindByName)
{
    // The layout does not depend on a page, so none is opened.
    Open({});
    for (zunda::UICheckbox* box : {screen->m_FormationRadioBtn.Get(), screen->m_EnchantRadioBtn.Get(),
                                   screen->m_UpgradeRadioBtn.Get(), screen->m_SellRadioBtn.Get()})
        EXPECT_EQ(box->radioButtonRoot.Get(), screen->m_FormationRadioBtn->get_transform()->get_parent())
            << "one radio group";
    EXPECT_NE(screen->m_CardListUI->get_gameObject()->GetComponent<zunda::TweenPosition>(), nullptr);
    EXPECT_NE(screen->m_TitleBarTw.Get(), nullptr);
    // These two stop the test if they fail, because the loop below reads the list by index.
    ASSERT_EQ(tab->m_TeamObjList->get_Count(), 5);
    ASSERT_EQ(tab->m_TeamIdxSpots->get_Count(), 5);
    const char* const effects[] = {"AFF", "FRI", "RIV", "FOE"};
    for (int team = 1; team <= 5; ++team)
    {
        SCOPED_TRACE("team " + std::to_string(team));
        // Team numbers start at 1 and list positions at 0, so team 5 is item 4.
        EXPECT_EQ(tab->GetFormationObj(team), tab->m_TeamObjList->get_Item(team - 1).Get());
        for (eChPosition pos : {eChPosition::FW, eChPosition::MF, eChPosition::DF, eChPosition::GK})
            for (int i = 0; i < (pos == eChPosition::GK ? 1 : 3); ++i)
            {
                FormationUIContent* place = Place(team, pos, i);
                ASSERT_NE(place, nullptr) << game::EnumName(pos) << i;
                // Place found the object by its name; its own position and index must say the
                // same, or a tap would act on a different place from the one that was named.
                EXPECT_EQ(place->m_Position, pos);
                EXPECT_EQ(place->m_Index, i);
                EXPECT_NE(place->m_CostOverObj->GetComponent<game::TweenAlphaGroup>(), nullptr);
                for (const char* effect : effects)
                    EXPECT_NE(place->m_ChainEffGrid->get_transform()->Find(brask::String::New(effect)), nullptr);
            }
        EXPECT_EQ(Place(team, eChPosition::PVP, 0) != nullptr, team == 5);
    }
    EXPECT_NE(tab->m_LeftArrow.Get(), nullptr);
    EXPECT_NE(tab->m_RightArrow.Get(), nullptr);
    EXPECT_NE(tab->m_TeamCapacityPopup.Get(), nullptr);
    EXPECT_NE(tab->m_SelectMainTeamPopup.Get(), nullptr);
    // Tab, popup and screen must share one list. With separate ones, a card chosen in one would
    // not show in the others.
    EXPECT_EQ(tab->m_CardListUI.Get(), screen->m_CardListUI.Get());
    EXPECT_EQ(tab->m_CardManagePopupUI->m_CardListUI.Get(), screen->m_CardListUI.Get());
}
} // namespace

namespace
{
// The list's comparison in either direction, and the level sort keeping the shown team's cards first.
TEST_F(Formation, TheComparisonFollowsTheDirectionAndDeployedCardsStayFirst)
{
    Open();
    game::CardListUI* list = screen->m_CardListUI.Get();
    struct Case
    {
        int64_t a, b;
        game::eSortType type;
        int sign;
    };
    // A positive result puts the first value after the second. With HIGH the larger value leads,
    // so 3 against 5 gives a positive result; LOW turns the sign round, and equal values give 0
    // either way.
    const Case cases[] = {{4, 4, game::eSortType::HIGH, 0},
                          {4, 4, game::eSortType::LOW, 0},
                          {3, 5, game::eSortType::HIGH, 1},
                          {3, 5, game::eSortType::LOW, -1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.a) + " vs " + std::to_string(c.b));
        const int32_t r = list->Compare(c.a, c.b, c.type);
        // Reduces the result to -1, 0 or 1, since only its sign matters and not its size.
        EXPECT_EQ((r > 0) - (r < 0), c.sign);
    }
    // Level, lowest first: team 1's two cards (levels 30 and 20) lead, the lowest of them first.
    forward->set_Lv(30);
    midfielder->set_Lv(20);
    costly->set_Lv(1);
    twinCard->set_Lv(2);
    list->m_SortCategory = game::eSortCategory::LV;
    list->m_SortType = game::eSortType::LOW;
    // Called after the levels and the sort settings are in place, since the order read below
    // depends on both.
    list->CheckUsingAtFormation(true, true, 1);
    game::CardListUI::CardList* shown = list->get_FilterdCardList();
    ASSERT_EQ(shown->get_Count(), 4);
    // By level alone the order would be 1, 2, 20, 30. With team 1's cards in front it is 20, 30,
    // 1, 2, each group sorted within itself.
    EXPECT_EQ(shown->get_Item(0).Get(), midfielder);
    EXPECT_EQ(shown->get_Item(1).Get(), forward);
    EXPECT_EQ(shown->get_Item(2).Get(), costly);
    EXPECT_EQ(shown->get_Item(3).Get(), twinCard);
}
} // namespace
