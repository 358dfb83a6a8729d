// The PvP information screen in the grid tests' world: the league page's run panel and tier by
// stage, run state and stored entry score; the bracket's scroll position by the player's half and
// floor; the radio buttons that send only away from the shown mode (and never when the page sets
// them); the reset box's texts and paid flag; the reward popups queued last in, first out, and a
// second queuing of one replacing the first; the season reward reply and the globe shop's results;
// the pairing's capacity marks (the player's own from the PvP line-up); the next opponent's reply
// going on to the match information.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/AppBackButtonManager.h"
#include "game/data/RowLoader.h"
#include "game/dbmanager/DBManager.h"
#include "game/messages/ArenaMessages.gen.h"
#include "game/messages/LeagueMessages.gen.h"
#include "game/messages/ShopMessages.gen.h"
#include "game/modes/GameList.h"
#include "game/modes/GameListLEAGUEInfo.h"
#include "game/modes/PVPArenaViews.h"
#include "game/modes/PVPLeagueResultPopups.h"
#include "game/modes/PVPPopListManager.h"
#include "game/network/MsgReceivers.h"
#include "game/network/NetworkManager.h"
#include "game/player/MatchManager.h"
#include "game/player/PVPManager.h"
#include "game/player/PlayerState.h"
#include "game/player/ServerLink.h"
#include "game/resources/ResourceManager.h"
#include "game/player/TeamFormation.h"
#include "game/tables/LeaguesRows.gen.h"
#include "game/tables/TableHolders.h"
#include "game/tables/TextsRows.gen.h"
#include "game/ui-widgets/boxes/MsgBox2BtnBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/controls/TweenAlphaGroup.h"
#include "Runtime/Utilities/PlayerPrefs.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "stand-ins/brask/BraskApi.h"
#include "tests/Support/PlayerCardWorld.h"
#include "tests/game/ui-widgets/GridsWorld.h"
#include "zunda/UICheckbox.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace pvpleaguescreentest
{
namespace
{
using namespace game;
using KestoEngine::GameObject;
using KestoEngine::Transform;
using Lines = std::vector<std::string>;

// Both sids lie below 9000, so they never collide with the filler players that the tests number
// from 9000 upwards. SetUp makes kMe the signed-in player's UserHandle, and that match is how the
// screen knows which slot is the player's own.
constexpr int32_t kMe = 501;
constexpr int32_t kRival = 777;

// One log for both hooks, in call order. A comparison with the whole list therefore also proves
// that a reply's receiver is registered before its request goes out. It is shared by all tests of
// the fixture and has to be emptied before each step that is checked.
Lines g_Sent;
bool Activated()
{
    return true;
}
// The two messages whose fields matter are written with their value, for example "reset pay 1" or
// "league target 777"; any other is logged by its class name, such as "CS_GalaxyInfo". A new
// message whose content needs checking wants a branch of its own before the final else.
bool RecordSent(NetMessage* msg, bool)
{
    if (auto* reset = dynamic_cast<CS_GalaxyLeagueReset*>(msg))
        g_Sent.push_back("reset pay " + std::to_string(reset->is_pay));
    else if (auto* target = dynamic_cast<CS_GalaxyMatchTarget*>(msg))
        g_Sent.push_back("league target " + std::to_string(target->target_sid));
    else
        g_Sent.push_back(brask_class_get_name(msg->GetClass()));
    return true;
}
// Keeps the command number but drops the receiving object, so the log shows that somebody listens
// for a reply, not who. Tests that care about the receiver check it on the object itself.
void RecordRegistered(uint16_t cmd, KestoEngine::Object*)
{
    g_Sent.push_back("receiver " + std::to_string(cmd));
}

// Gives "-" when the object, its label or the label's text is missing, so a broken tree shows up
// as a readable mismatch instead of a crash. The path may go through several levels, as in
// "LeftInfo/LabelName".
std::string Text(Transform* parent, const char* path)
{
    brask::Ref<Transform> t = parent->Find(brask::String::New(path));
    zunda::UILabel* label = t != nullptr ? t->GetComponent<zunda::UILabel>() : nullptr;
    return label != nullptr && label->get_text() != nullptr ? label->get_text()->ToUTF8() : "-";
}

// Same contract as Text, for the name of a sprite: "-" stands for a missing object, a missing
// sprite component or a null name.
std::string SpriteName(Transform* parent, const char* path)
{
    brask::Ref<Transform> t = parent->Find(brask::String::New(path));
    zunda::UISprite* sprite = t != nullptr ? t->GetComponent<zunda::UISprite>() : nullptr;
    return sprite != nullptr && sprite->get_spriteName() != nullptr ? sprite->get_spriteName()->ToUTF8() : "-";
}

// Reads the object's own active flag, not whether its parents are active too. A path that finds
// nothing counts as off.
bool On(Transform* parent, const char* path)
{
    brask::Ref<Transform> t = parent->Find(brask::String::New(path));
    return t != nullptr && brask::Ref<GameObject>(t->get_gameObject())->get_activeSelf();
}

GalaxySlot Slot(int32_t sid, const char* name)
{
    // Value initialisation leaves the remaining fields at zero, among them the ability, until a
    // test sets them.
    GalaxySlot s{};
    s.sid = sid;
    s.nickname.SetBytes(name);
    return s;
}

// The box's label is private, so it is written through the runtime's field lookup on the box's
// class. The compiler cannot check the field name given as a string; renaming the field means
// changing the callers here as well.
template <class Box> void SetPrivateLabel(Box* box, const char* field, zunda::UILabel* label)
{
    brask_field_set_value(reinterpret_cast<BraskObject*>(box),
                          brask_class_get_field_from_name(Box::StaticClass(), field), &label);
}

// Gives each test real managers and a real screen, with only the link to the server replaced by
// the recorders. The managers are singletons that outlive a test, which is why they are reset both
// before and after it.
class PvpLeagueScreenTest : public gridstest::GridsWorld
{
protected:
    void SetUp() override
    {
        // The world comes first because the managers and objects made below live in it; TearDown
        // takes it away last for the same reason.
        GridsWorld::SetUp();
        PlayerState::ResetForTests();
        PVPManager::ResetForTests();
        PVPLeagueManager::ResetForTests();
        PVPArenaManager::ResetForTests();
        Singleton<CPVPPopListManager>::ResetForTests();
        g_Sent.clear();
        NetworkManager::get_Instance();
        // From here on whatever is sent through ServerLink ends in g_Sent. The hooks have to be in
        // place before the screen is made, since its activation may already register receivers.
        ServerLink::Install(&Activated, &RecordSent);
        ServerLink::InstallRegMsgReceiver(&RecordRegistered);
        DBManager::get_Instance();
        // The contents are what the tests compare with. "Round of {0}" is filled with the stage,
        // so stage 8 reads "Round of 8". Only ranks 2 and 3 have a name here, because the scores
        // used, 150 and 250, fall into those two tiers.
        TableHolders::SetTexts(KeyRows<game::Text>(ReadXmlRows(game::Text::kRowClass, R"(<T>
            <Text Text_ID="ui_pvp_result_quarterfinal" Text_Content="Round of {0}"/>
            <Text Text_ID="ui_pvp_result_semifinal" Text_Content="Semi-final"/>
            <Text Text_ID="ui_pvp_result_final" Text_Content="Final"/>
            <Text Text_ID="ui_pvp_result_victory" Text_Content="Victory"/>
            <Text Text_ID="ui_pvp_league_Rank_2" Text_Content="Silver"/>
            <Text Text_ID="ui_pvp_league_Rank_3" Text_Content="Gold"/>
            <Text Text_ID="ui_pvp_main_title" Text_Content="League"/>
            <Text Text_ID="ui_pvp_reset_popup_pay" Text_Content="Start again for crystals?"/>
            <Text Text_ID="ui_pvp_reset_popup_free" Text_Content="Start again for free?"/>
            <Text Text_ID="ui_pvp_battleball_complete" Text_Content="Globes bought"/>
            <Text Text_ID="ui_pvp_battleball_existence_error" Text_Content="You still have globes"/>
            <Text Text_ID="ui_cashshop_gold_fail" Text_Content="Not enough crystals"/></T>)")));
        ::PlayerPrefs::DeleteAll();
        // The tiers: bronze from 0, then a tier every 100 points.
        DBManager* db = DBManager::get_Instance();
        // Rows 1 to 7 require 0, 100, 200 and so on up to 600. A score of 150 reaches row 2 but
        // not row 3, which gives "Silver"; 250 reaches row 3 but not row 4, which gives "Gold".
        for (int32_t t = 0; t < 7; ++t)
        {
            PvpRewardLink* row = PvpRewardLink::New();
            row->set_Pr_index(t + 1);
            row->set_Pr_require(100 * t);
            db->m_PVPRewards->Add(row);
        }
        PlayerState::Instance().assets.AssetInfo().UserHandle = kMe;
        // All slots are filled with strangers first and the first two are then overwritten. Slots
        // 0 and 1 are neighbours and so meet in the round of 16, which makes kRival the player's
        // next opponent there.
        PVPLeagueManager& league = PVPLeagueManager::Instance();
        for (int32_t i = 0; i < PVPLeagueManager::kSlots; ++i)
            league.SlotList[static_cast<size_t>(i)] = Slot(9000 + i, "Other");
        league.SlotList[0] = Slot(kMe, "Me");
        league.SlotList[1] = Slot(kRival, "Rival");
        // The boxes are made before the screen so that the screen finds them from its activation
        // on. MakeScreen also empties the log at its end, so a test starts with nothing recorded.
        MakeBoxes();
        MakeScreen();
    }
    void TearDown() override
    {
        // The back button and message box managers are reset while the world still exists, before
        // the base class takes its objects away.
        AppBackButtonManager::ResetForTests();
        MsgBoxManager::ResetForTests();
        ::PlayerPrefs::DeleteAll();
        TableHolders::SetTexts(nullptr);
        DBManager::ResetForTests();
        Singleton<CPVPPopListManager>::ResetForTests();
        PVPArenaManager::ResetForTests();
        PVPLeagueManager::ResetForTests();
        PVPManager::ResetForTests();
        PlayerState::ResetForTests();
        GridsWorld::TearDown();
    }

    // Adds one child with a label for each name and returns the parent, not the labels, so that
    // calls can be nested inside one another while the tree is built.
    GameObject* Labels(GameObject* parent, std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            NewObject(name, parent)->AddComponent<zunda::UILabel>();
        return parent;
    }
    GameObject* Sprites(GameObject* parent, std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            NewObject(name, parent)->AddComponent<zunda::UISprite>();
        return parent;
    }
    // The object is switched off before the popup is added, so the popup does not wake on the
    // prefab itself. Copies made from it start hidden as well, until the popup queue shows one.
    template <class Popup> GameObject* Prefab(const char* name)
    {
        GameObject* obj = NewObject(name);
        obj->SetActive(false);
        obj->AddComponent<Popup>();
        return obj;
    }

    // The screen as the sub-scene's tree has it: both pages, the title bar's top info, the run
    // panel with its pairing, the two radio buttons and the blinking reward button.
    void MakeScreen()
    {
        GameObject* obj = NewObject("PVPLeagueInfo");
        // Kept inactive while the tree is built: the screen's Awake must not run before its
        // references are filled in, as it hooks itself to the radio buttons.
        obj->SetActive(false);
        screen = obj->AddComponent<GameListLEAGUEInfo>();
        // The two pages are siblings under the screen's object, so one can be shown while the
        // other is hidden.
        GameObject* league = NewObject("PVPLeague", obj);
        screen->ParentPVPLeague = league->get_transform();
        screen->ParentPVPArena = NewObject("PVPArena", obj)->get_transform();
        screen->ParentTopInfo = Labels(NewObject("TopInfo", obj), {"LabelLeague", "LabelPoint"})->get_transform();
        GameObject* info = NewObject("LeagueInfo", league);
        Labels(info, {"LabelLeague", "LabelStage"});
        Sprites(info, {"BackgroundLayer", "SprLeague"});
        NewObject("GroupReset", info);
        // The pairing hangs below GroupStart, next to GroupReset. Hiding GroupStart once a run has
        // ended therefore hides both players with it. The tests look it up as
        // "GroupStart/BattleInfo", so these names have to stay as they are.
        GameObject* battle = NewObject("BattleInfo", NewObject("GroupStart", info));
        for (const char* side : {"LeftInfo", "RightInfo"})
            Sprites(Labels(NewObject(side, battle), {"LabelName"}), {"SprThumb", "SprTeamCapacity"});
        screen->ParentLeagueInfo = info->get_transform();
        screen->ParentLeaguePopup = NewObject("LeaguePopups", league)->get_transform();
        screen->ParentMatchList = NewObject("MatchList", league)->get_transform();
        radioArena = NewObject("BtnRadioArena", obj)->AddComponent<zunda::UICheckbox>();
        radioLeague = NewObject("BtnRadioLeague", obj)->AddComponent<zunda::UICheckbox>();
        screen->BtnRadioArena = radioArena;
        screen->BtnRadioLeague = radioLeague;
        GameObject* reward = Sprites(NewObject("BtnReward", obj), {"Bg"});
        blink = reward->AddComponent<TweenAlphaGroup>();
        // Starts switched off, so that a blinking button in a test can only come from the screen
        // having turned it on.
        blink->set_enabled(false);
        screen->BtnPrevSeasonRewardTw = blink;
        // The first activation, with the references complete; this is where the screen wakes and
        // connects the radio buttons.
        obj->SetActive(true);
        // Drops whatever the activation recorded, so the tests see only what their own steps
        // cause.
        g_Sent.clear();
    }
    // Builds the two boxes the screen uses: the notice for the globe shop's results and the
    // two-button box for the reset. Both start hidden, and their description labels are kept in
    // the fixture so that the tests can read the text.
    void MakeBoxes()
    {
        MsgBoxManager* boxes = NewObject("MsgBoxManager")->AddComponent<MsgBoxManager>();
        GameObject* notice = NewObject("MsgBoxNotice");
        notice->SetActive(false);
        boxes->MsgBoxNotice = notice->AddComponent<MsgBoxYNBehaviour>();
        noticeText = NewObject("LabelDesc", notice)->AddComponent<zunda::UILabel>();
        SetPrivateLabel(boxes->MsgBoxNotice.Get(), "m_DescLabel", noticeText);
        GameObject* twoObj = NewObject("MsgBox2Btn");
        twoObj->SetActive(false);
        boxes->MsgBox2Btn = twoObj->AddComponent<MsgBox2BtnBehaviour>();
        twoText = NewObject("LabelDesc", twoObj)->AddComponent<zunda::UILabel>();
        SetPrivateLabel(boxes->MsgBox2Btn.Get(), "m_DescLabel", twoText);
    }

    // Plain pointers to objects owned by the world. They are set during SetUp and must not be used
    // once TearDown has begun.
    GameListLEAGUEInfo* screen = nullptr;
    zunda::UICheckbox* radioArena = nullptr;
    zunda::UICheckbox* radioLeague = nullptr;
    TweenAlphaGroup* blink = nullptr;
    zunda::UILabel* noticeText = nullptr;
    zunda::UILabel* twoText = nullptr;
};

// ---- The league page

TEST_F(PvpLeagueScreenTest, TheRunPanelFollowsTheStageTheRunStateAndTheStoredEntryScore)
{
    struct Case
    {
        const char* name;
        // A result of 0 means the run is still going, 1 that it was won and 2 that it was lost.
        // Any result other than 0 swaps the start group for the reset group, whatever the stage.
        uint8_t stage, result;
        bool complete;
        // -1 stands for nothing stored. The entry score is shown only if both the stage and the
        // score are there and the run is not complete: the first case shows the stored 150, while
        // the next three each break one of these conditions and show the current 250.
        int32_t enterStage;
        int64_t enterScore;
        // The blue layer belongs to stages 16 and 8, the plain one to stages 4, 2 and 1. It
        // follows the stage alone: being knocked out in the round of 8 keeps it blue.
        const char* layer;
        bool ended;
        const char* point;
        const char* tier;
        const char* stageName;
    } cases[] = {
        {"round of 16, entry stored", 16, 0, false, 16, 150, "results_layerPopupBg_blue", false, "150", "Silver",
         "Round of 16"},
        {"round of 8, run complete", 8, 0, true, 16, 150, "results_layerPopupBg_blue", false, "250", "Gold",
         "Round of 8"},
        {"semi-final, no entry stage", 4, 0, false, -1, 150, "results_layerPopupBg", false, "250", "Gold",
         "Semi-final"},
        {"final, no entry score", 2, 0, false, 2, -1, "results_layerPopupBg", false, "250", "Gold", "Final"},
        {"won the final: ended", 1, 1, false, -1, -1, "results_layerPopupBg", true, "250", "Gold", "Victory"},
        {"knocked out: ended", 8, 2, false, -1, -1, "results_layerPopupBg_blue", true, "250", "Gold", "Round of 8"},
    };
    PVPManager::Instance().PVPType = ePVPTYPE::LEAGUE;
    // Differs from the stored 150 in tier as well as in number, so a case that took the wrong
    // score would fail on both.
    PVPManager::Instance().set_PVPScore(250);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PVPLeagueManager& league = PVPLeagueManager::Instance();
        league.NowStage = c.stage;
        league.LeagueResult = c.result;
        league.PrevEnterStage = c.enterStage;
        league.PrevEnterScore = c.enterScore;
        // The cases share one manager. Without this the completion set in the second case would
        // carry over, and the semi-final would show 250 because of it rather than because of its
        // missing entry stage.
        league.LeagueCompleteMsg.reset();
        if (c.complete)
            league.LeagueCompleteMsg = PVPLeagueManager::LeagueCompletion{};
        screen->UpdatePVPLeagueInfo();
        Transform* info = screen->ParentLeagueInfo.Get();
        EXPECT_EQ(SpriteName(info, "BackgroundLayer"), c.layer);
        EXPECT_EQ(On(info, "GroupReset"), c.ended);
        EXPECT_EQ(On(info, "GroupStart"), !c.ended);
        EXPECT_EQ(Text(info, "LabelStage"), c.stageName);
        EXPECT_EQ(Text(info, "LabelLeague"), c.tier);
        EXPECT_EQ(Text(screen->ParentTopInfo.Get(), "LabelPoint"), c.point);
        // The run panel and the title bar must name the same tier, the one of the score shown, not
        // the one of the current score.
        EXPECT_EQ(Text(screen->ParentTopInfo.Get(), "LabelLeague"), c.tier);
        EXPECT_TRUE(screen->ParentPVPLeague->get_gameObject()->get_activeSelf());
        EXPECT_FALSE(screen->ParentPVPArena->get_gameObject()->get_activeSelf());
        EXPECT_TRUE(radioLeague->get_isChecked());
        EXPECT_FALSE(radioArena->get_isChecked());
    }
}

TEST_F(PvpLeagueScreenTest, AnUnfinishedRunShowsThePlayerAgainstTheNextOpponent)
{
    PVPLeagueManager& league = PVPLeagueManager::Instance();
    // At stage 16 slot 0 meets slot 1. No result has been set, so the start group with its pairing
    // is the one on show.
    league.NowStage = 16;
    screen->UpdatePVPLeagueInfo();
    Transform* battle = screen->ParentLeagueInfo->Find(brask::String::New("GroupStart/BattleInfo"));
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(Text(battle, "LeftInfo/LabelName"), "Me");
    EXPECT_EQ(Text(battle, "RightInfo/LabelName"), "Rival");
}

// The pairing's capacity marks: the rival's from the ability the server sent, the player's own from
// the PvP line-up as it stands, whatever the server sent for it.
TEST_F(PvpLeagueScreenTest, ThePlayersOwnSlotIsRatedFromThePvpLineUpNotTheServersAbility)
{
    // Resets the tables from its destructor, so that it also happens when an ASSERT leaves the
    // test early. It runs at the end of the test body, before TearDown.
    struct Tables
    {
        ~Tables() { TableHolders::Reset(); }
    } tables;
    const std::string stats = "Ch_MinPOW=\"100\" Ch_MaxPOW=\"500\" Ch_MinTEC=\"80\" Ch_MaxTEC=\"400\" "
                              "Ch_MinPHY=\"60\" Ch_MaxPHY=\"300\" Ch_MinSPD=\"40\" Ch_MaxSPD=\"200\" Ch_Growtype=\"1\"";
    player_world::SetCharacters({{101, 101, 1, 0, "FW", {}, 0, "fire", 0, stats}});
    auto team = std::make_shared<TeamFormation>();
    team->set_TeamIdx(TeamFormation::kPVPTeamIdx);
    // A single card is enough, provided its capacity is above zero; the assertion below makes sure
    // of that, so the line-up is known to count.
    team->SetCard(player_world::Hold(1, 101, 30), eChPosition::FW, 0);
    PlayerState::Instance().teams.SetFormation(team);
    const int32_t capacity = team->CalcTeamCapacity();
    ASSERT_GT(capacity, 0);
    // The server's figure for the player is of another rank than the line-up's.
    ResourceManager* resources = ResourceManager::get_Instance();
    // Picks a figure whose rank differs from the line-up's: 0 if that does, otherwise 1000000.
    // With equal ranks both marks would look the same and the test could not tell which source was
    // used. The assertion after it confirms the choice.
    const int32_t sent = resources->GetTeamRank(0) != resources->GetTeamRank(capacity) ? 0 : 1000000;
    ASSERT_NE(resources->GetTeamRank(sent), resources->GetTeamRank(capacity));
    // Lets the resource manager put the mark for a value on a spare sprite and reads the name
    // back, so the test holds no sprite names of its own and compares ranks instead.
    auto mark = [&](int32_t value) {
        zunda::UISprite* probe = NewObject("Probe")->AddComponent<zunda::UISprite>();
        resources->SetSprTeamCapacity(probe, value);
        return probe->get_spriteName()->ToUTF8();
    };
    PVPLeagueManager& league = PVPLeagueManager::Instance();
    // Both slots get the same figure from the server. If the screen used it for the player too,
    // left and right would carry the same mark, and the check of the left one would fail.
    league.SlotList[0].ability = sent;
    league.SlotList[1].ability = sent;
    league.NowStage = 16;
    screen->UpdatePVPLeagueInfo();

    Transform* battle = screen->ParentLeagueInfo->Find(brask::String::New("GroupStart/BattleInfo"));
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(SpriteName(battle, "LeftInfo/SprTeamCapacity"), mark(capacity));
    EXPECT_EQ(SpriteName(battle, "RightInfo/SprTeamCapacity"), mark(sent));
}

TEST_F(PvpLeagueScreenTest, TheBracketScrollsFromThePlayersHalfTowardsTheMiddle)
{
    // The upper half starts at 0 and the lower at 1, and both move towards 0.5 as the stage
    // shrinks. At stage 4 the way covered is 2/6, so slot 7 stands at about 0.333 and slot 8 at 1
    // - 0.333, about 0.667. From the final on both halves give 0.5. Slots 7 and 8 are the last of
    // one half and the first of the other, which pins the border between them.
    struct Case
    {
        const char* name;
        int32_t slot;
        uint8_t stage;
        float pos;
    } cases[] = {
        {"upper half, round of 16", 3, 16, 0.0f},  {"lower half, round of 16", 12, 16, 1.0f},
        {"slot 7, semi-final", 7, 4, 2.0f / 6.0f}, {"slot 8, semi-final", 8, 4, 1.0f - 2.0f / 6.0f},
        {"upper half, final", 0, 2, 0.5f},         {"lower half, final", 15, 2, 0.5f},
        {"lower half, won", 15, 1, 0.5f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PVPLeagueManager& league = PVPLeagueManager::Instance();
        // Rewrites the sid of each slot for each case, so the player stands in exactly one slot
        // and the place from the case before is forgotten.
        for (int32_t i = 0; i < PVPLeagueManager::kSlots; ++i)
            league.SlotList[static_cast<size_t>(i)].sid = i == c.slot ? kMe : 9000 + i;
        league.NowStage = c.stage;
        EXPECT_NEAR(screen->GetUserGroupPos(), c.pos, 1e-6f);
    }
}

// ---- Mode switch

TEST_F(PvpLeagueScreenTest, ARadioButtonAsksOnlyForTheModeNotShown)
{
    struct Case
    {
        const char* name;
        ePVPTYPE shown;
        // arenaButton chooses which button's handler is called, and state is the checked value it
        // reports. A released button reports false, which must not ask for anything, even when it
        // belongs to the mode not shown.
        bool arenaButton, state;
        Lines sent;
        // The receiver's line comes before the request's: whoever handles the reply has to be
        // registered by the time it can arrive. The mode already changes with the request and does
        // not wait for the reply, as the expected mode after the call shows.
        ePVPTYPE after;
    } cases[] = {
        {"arena pressed on the league",
         ePVPTYPE::LEAGUE,
         true,
         true,
         {"receiver 241", "CS_ArenaInfo"},
         ePVPTYPE::ARENA},
        {"league pressed on the arena",
         ePVPTYPE::ARENA,
         false,
         true,
         {"receiver 210", "CS_GalaxyInfo"},
         ePVPTYPE::LEAGUE},
        {"league pressed on the league", ePVPTYPE::LEAGUE, false, true, {}, ePVPTYPE::LEAGUE},
        {"arena pressed on the arena", ePVPTYPE::ARENA, true, true, {}, ePVPTYPE::ARENA},
        {"arena released on the league", ePVPTYPE::LEAGUE, true, false, {}, ePVPTYPE::LEAGUE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Set afresh for each case, since the first two change the mode.
        PVPManager::Instance().PVPType = c.shown;
        g_Sent.clear();
        if (c.arenaButton)
            screen->ArenaRadioStateChange(c.state);
        else
            screen->LeagueRadioStateChange(c.state);
        EXPECT_EQ(g_Sent, c.sent);
        EXPECT_EQ(PVPManager::Instance().PVPType, c.after);
    }
}

TEST_F(PvpLeagueScreenTest, ThePagesSettingTheRadioButtonsSendNothing)
{
    // The buttons report to the screen from its Awake on.
    ASSERT_NE(radioArena->onStateChange, nullptr);
    // The arena page is set first and the league page after it, so both buttons change their state
    // in this test and both handlers get a chance to react. The mode is set before each update, as
    // the page's buttons have to agree with it.
    PVPManager::Instance().PVPType = ePVPTYPE::ARENA;
    screen->UpdatePVPArenaInfo();
    PVPManager::Instance().PVPType = ePVPTYPE::LEAGUE;
    PVPLeagueManager::Instance().NowStage = 16;
    screen->UpdatePVPLeagueInfo();
    // Both requests, "CS_ArenaInfo" and "CS_GalaxyInfo", contain "Info". Searching for that part
    // catches either of them, while lines for receivers may still appear.
    for (const std::string& line : g_Sent)
        EXPECT_EQ(line.find("Info"), std::string::npos) << line;
    EXPECT_EQ(PVPManager::Instance().PVPType, ePVPTYPE::LEAGUE);
}

// ---- Reset, season reward, globe shop

TEST_F(PvpLeagueScreenTest, TheResetBoxNamesThePriceAndItsConfirmationSendsIt)
{
    struct Case
    {
        const char* name;
        // The time left until a free reset: at 0 the reset costs nothing and pay is sent as 0,
        // while with 3600 remaining it has to be paid for and pay is sent as 1.
        uint32_t remain;
        const char* text;
        const char* sent;
    } cases[] = {{"free", 0, "Start again for free?", "reset pay 0"},
                 {"paid", 3600, "Start again for crystals?", "reset pay 1"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PVPLeagueManager::Instance().RemainResetTime = c.remain;
        g_Sent.clear();
        screen->BattleResetBtnClick();
        EXPECT_EQ(twoText->get_text()->ToUTF8(), c.text);
        EXPECT_TRUE(g_Sent.empty()) << "nothing is sent before the confirmation";
        // Presses the first button, the confirming one. Both the registration and the request hang
        // on this press; opening the box must leave the log empty.
        MsgBoxManager::get_Instance()->MsgBox2Btn->OnClick1stBtn();
        EXPECT_EQ(g_Sent,
                  (Lines{"receiver " + std::to_string(static_cast<int>(MSG_COMMAND::SC_GALAXY_LEAGUE_RESET)), c.sent}));
    }
    // The reset's reply asks for the new run.
    g_Sent.clear();
    // The reply is handed straight to the screen's handler. It must end in the same two lines as a
    // switch to the league, since the run held so far no longer applies.
    screen->OnRecv_SC_GalaxyLeagueReset(SC_GalaxyLeagueReset::New());
    EXPECT_EQ(g_Sent, (Lines{"receiver 210", "CS_GalaxyInfo"}));
}

TEST_F(PvpLeagueScreenTest, OnlyASuccessfulSeasonRewardStopsTheBlinking)
{
    PVPLeagueManager& league = PVPLeagueManager::Instance();
    // IsPrevSeasonReward is still false after the reset in SetUp, and together with IsPreSeason
    // that makes the reward one that can be claimed but has not been.
    league.IsPreSeason = true;
    league.NowStage = 16;
    screen->UpdatePVPLeagueInfo();
    ASSERT_TRUE(blink->get_enabled()) << "an unclaimed reward blinks";
    SC_GalaxySeasonReward* failed = SC_GalaxySeasonReward::New();
    // Any code but 0 counts as a failure here: the reward stays unclaimed and the button goes on
    // blinking, so the player can try again.
    failed->error_code = 2;
    screen->OnRecv_SC_GalaxySeasonReward(failed);
    EXPECT_FALSE(league.IsPrevSeasonReward);
    EXPECT_TRUE(blink->get_enabled());
    SC_GalaxySeasonReward* claimed = SC_GalaxySeasonReward::New();
    claimed->error_code = 0;
    screen->OnRecv_SC_GalaxySeasonReward(claimed);
    EXPECT_TRUE(league.IsPrevSeasonReward);
    EXPECT_FALSE(blink->get_enabled());
    // Switching the tween off would leave the button at whatever alpha it had just reached, so the
    // handler has to bring it back to full as well.
    EXPECT_FLOAT_EQ(blink->get_alpha(), 1.0f);
}

TEST_F(PvpLeagueScreenTest, TheGlobeShopsResultsShowTheirNotice)
{
    struct Case
    {
        // 0 reports the purchase, 1 and 2 are refusals with a text of their own. 5 stands for a
        // result the screen has no text for, and then no box may open.
        int32_t result;
        const char* text; // null: no box
    } cases[] = {{0, "Globes bought"}, {1, "You still have globes"}, {2, "Not enough crystals"}, {5, nullptr}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.result);
        MsgBoxYNBehaviour* notice = MsgBoxManager::get_Instance()->MsgBoxNotice.Get();
        // Hidden again before each case. Otherwise the box from result 2 would still be open when
        // result 5 is checked, and the test could not see that it opened none.
        notice->get_gameObject()->SetActive(false);
        SC_ShopGlobe* msg = SC_ShopGlobe::New();
        msg->result = c.result;
        screen->OnRecv_SC_ShopGlobe(msg);
        EXPECT_EQ(notice->IsShown(), c.text != nullptr);
        if (c.text != nullptr)
        {
            EXPECT_EQ(noticeText->get_text()->ToUTF8(), c.text);
        }
    }
}

// ---- Leaving

TEST_F(PvpLeagueScreenTest, LeavingForTheLobbyForgetsTheRunAndFreesTheBackKey)
{
    // Has to exist before the list is set up, because the list registers itself with it.
    AppBackButtonManager* back = NewObject("AppBackButtonManager")->AddComponent<AppBackButtonManager>();
    ASSERT_EQ(AppBackButtonManager::get_Instance(), back);
    GameListLEAGUE* list = NewObject("PVP")->AddComponent<GameListLEAGUE>();
    // Called twice on purpose. If the second call added the list again, the single removal on
    // leaving would let one entry remain, and the check after BackBtnClick would find it.
    list->SetGameList(nullptr, eCHAPTER::NOTHING, false);
    list->SetGameList(nullptr, eCHAPTER::NOTHING, false);
    ASSERT_TRUE(back->IsHaveObject(list)) << "the list registers itself once";
    PVPManager::Instance().PVPType = ePVPTYPE::ARENA;
    // Hands the list to the screen as its ParentMono. Leaving has to release the back key for this
    // list, not for the screen itself.
    screen->SetPVPLeagueInfoScene(list);
    ASSERT_EQ(screen->ParentMono.Get(), list);
    // Gives leaving something to clear: three arena players, a stored entry score and the PvP play
    // content. Without these values the checks below would pass on a state that was empty from the
    // start.
    PVPArenaManager::Instance().ArenaPlayerList.resize(3);
    PVPLeagueManager::Instance().PrevEnterScore = 150;
    PlayerState::Instance().matches.m_PlayStartContent = eCONTENT::PVP;

    screen->BackBtnClick();
    EXPECT_FALSE(back->IsHaveObject(list)) << "left registered, the list would swallow the lobby's back key";
    EXPECT_TRUE(PVPArenaManager::Instance().ArenaPlayerList.empty());
    // Back to -1, the mark for no stored score, so the next visit shows the current score and not
    // the one from this run.
    EXPECT_EQ(PVPLeagueManager::Instance().PrevEnterScore, -1);
    EXPECT_EQ(PlayerState::Instance().matches.m_PlayStartContent, eCONTENT::NOTHING);
    EXPECT_EQ(PlayerState::Instance().matches.m_PlayStartChapterType, eCHAPTER::NOTHING);
}

TEST_F(PvpLeagueScreenTest, TheBattleButtonAsksForTheNextOpponentOnlyWithAGlobe)
{
    GameObject* shopPrefab = NewObject("GlobeShopPrefab");
    // Inactive before the popup is added, for the same reason as in Prefab.
    shopPrefab->SetActive(false);
    shopPrefab->AddComponent<CPVPGlobeShopPopup>();
    screen->PrefabGlobeShopPopup = shopPrefab;
    PVPLeagueManager::Instance().NowStage = 16;
    MatchManager& matches = PlayerState::Instance().matches;

    PlayerState::Instance().assets.AssetInfo().Globe = 0;
    screen->BattleStartBtnClick();
    EXPECT_TRUE(g_Sent.empty()) << "no globe, no request";
    ASSERT_EQ(screen->ParentLeaguePopup->get_childCount(), 1);
    Transform* shop = brask::Ref<Transform>(screen->ParentLeaguePopup->GetChild(0)).Get();
    // In front of the three reward popups, which sit at -9, -6 and -3 under the same parent.
    EXPECT_FLOAT_EQ(shop->get_localPosition().z, -10.0f);
    // The shop's result must come back to the screen, as it is the screen that shows the notice
    // for it.
    EXPECT_EQ(shop->GetComponent<CPVPGlobeShopPopup>()->NetworkReceiver.Get(), screen);
    // Without a globe no match is being prepared, so the play content must not be set yet.
    EXPECT_NE(matches.m_PlayStartContent, eCONTENT::PVP);

    PlayerState::Instance().assets.AssetInfo().Globe = 2;
    screen->BattleStartBtnClick();
    // The log was not cleared after the first press, so an exact match here also shows that the
    // press without a globe added nothing. The target is the sid from slot 1, the player's
    // neighbour.
    EXPECT_EQ(g_Sent, (Lines{"receiver " + std::to_string(static_cast<int>(MSG_COMMAND::SC_GALAXY_MATCH_TARGET)),
                             "league target " + std::to_string(kRival)}));
    EXPECT_EQ(matches.m_PlayStartContent, eCONTENT::PVP);
    EXPECT_EQ(matches.m_PlayStartChapterType, eCHAPTER::LEAGUE);
}

TEST_F(PvpLeagueScreenTest, TheDeviceBackKeyAtTheMatchInformationOnlyReleasesTheWait)
{
    AppBackButtonManager* back = NewObject("AppBackButtonManager")->AddComponent<AppBackButtonManager>();
    GameListLEAGUE* list = NewObject("PVP")->AddComponent<GameListLEAGUE>();
    EXPECT_EQ(list->eLeagueStep, GameListLEAGUE::eSTEP::ARENAINFO) << "the first step at construction";
    list->SetLeagueStep(static_cast<int32_t>(GameListLEAGUE::eSTEP::MATCHINFO));
    // Set by hand so that its release can be seen; the list must clear the flag without moving to
    // another step or sending anything.
    back->set_Waiting(true);
    list->AppBackButtonClick();
    EXPECT_FALSE(back->get_Waiting());
    EXPECT_EQ(list->eLeagueStep, GameListLEAGUE::eSTEP::MATCHINFO);
    EXPECT_TRUE(g_Sent.empty());
}

TEST_F(PvpLeagueScreenTest, TheNextOpponentsReplyGoesOnToTheLeagueMatchInformation)
{
    GameListLEAGUE* list = NewObject("PVP")->AddComponent<GameListLEAGUE>();
    list->SetLeagueStep(static_cast<int32_t>(GameListLEAGUE::eSTEP::LEAGUEINFO));
    // The battle button made the list the reply's receiver.
    NetworkManager* network = NetworkManager::get_Instance();
    // Registered directly with the NetworkManager and not through ServerLink, whose hook would add
    // a line to g_Sent and spoil the check at the end.
    network->RegMsgReceiver(MSG_COMMAND::SC_GALAXY_MATCH_TARGET, list);
    SC_GalaxyMatchTarget* reply = SC_GalaxyMatchTarget::New();
    reply->target_ace_index = 3;
    list->OnRecv_SC_GalaxyMatchTarget(reply);

    // The sweep runs before the check, so a removal that is only carried out by it counts too.
    network->Receivers().CleanReceivers();
    EXPECT_FALSE(network->Receivers().IsRegistered(MSG_COMMAND::SC_GALAXY_MATCH_TARGET, list->GetInstanceID()))
        << "the list stops listening for the reply it had";
    EXPECT_EQ(PVPLeagueManager::Instance().TargetAceIndex, 3) << "the opponent's line-up is kept for the match";
    EXPECT_EQ(list->ChapterType, eCHAPTER::LEAGUE);
    EXPECT_EQ(list->eLeagueStep, GameListLEAGUE::eSTEP::MATCHINFO);
    EXPECT_TRUE(g_Sent.empty()) << "the reply sends nothing";
}

// ---- Reward popups

TEST_F(PvpLeagueScreenTest, TheRunsRewardPopupsQueueSoTheAwayWinsShowFirst)
{
    screen->PrefabPromoteRewardPopup = Prefab<PVPPromoteRewardPopup>("PromotePrefab");
    screen->PrefabRewardPopup = Prefab<CPVPRewardPopup>("RewardPrefab");
    screen->PrefabAwayWinPopup = Prefab<CPVPAwayWinPopup>("AwayPrefab");
    PVPLeagueManager& league = PVPLeagueManager::Instance();
    league.NowStage = 8;
    // One message for each of the three popups: the screen builds a popup for each reward it finds
    // stored, from the matching prefab set above.
    league.PromoteRewardMsg = PVPLeagueManager::Promotion{1, 2, 0, 0};
    league.LeagueCompleteMsg = PVPLeagueManager::LeagueCompletion{};
    league.AwayRewardMsg = PVPLeagueManager::AwayRewardInfo{2, 300};
    screen->UpdatePVPLeagueInfo();
    CPVPPopListManager* queue = CPVPPopListManager::get_Instance();
    // The list keeps the order of queuing: promotion at 0, league result at 1, away wins at 2. As
    // the last one is shown first, the player sees them from the end of the list back to the
    // start.
    ASSERT_EQ(queue->PopupList->get_Count(), 3);
    EXPECT_NE(dynamic_cast<PVPPromoteRewardPopup*>(queue->PopupList->get_Item(0).Get()), nullptr);
    EXPECT_NE(dynamic_cast<CPVPRewardPopup*>(queue->PopupList->get_Item(1).Get()), nullptr);
    EXPECT_NE(dynamic_cast<CPVPAwayWinPopup*>(queue->PopupList->get_Item(2).Get()), nullptr);
    // The last queued is the one shown; the others wait hidden in front of the screen.
    EXPECT_TRUE(screen->AwayWinRewardPopupObject->get_activeSelf());
    EXPECT_FALSE(screen->LeagueRewardPopupObject->get_activeSelf());
    Transform* reward = screen->LeagueRewardPopupObject->get_transform();
    // Instances go under the popup parent, not the page itself, which keeps their depths
    // comparable with one another.
    EXPECT_EQ(reward->get_parent(), screen->ParentLeaguePopup.Get());
    // Each at a depth of its own, so that two shown at once draw in one order: the promotion in
    // front, the league result behind it, the away wins at the back.
    EXPECT_FLOAT_EQ(screen->PromoteRewardPopupObject->get_transform()->get_localPosition().z, -9.0f);
    EXPECT_FLOAT_EQ(reward->get_localPosition().z, -6.0f);
    EXPECT_FLOAT_EQ(screen->AwayWinRewardPopupObject->get_transform()->get_localPosition().z, -3.0f);

    // Shown again while they are still there: nothing is queued twice.
    screen->UpdatePVPLeagueInfo();
    // A page update leaves popups alone that are still waiting, unlike a direct call of
    // AddLeagueRewardPopup, which replaces the one there.
    EXPECT_EQ(queue->PopupList->get_Count(), 3);
}

TEST_F(PvpLeagueScreenTest, ASecondLeagueRewardReplacesTheFirst)
{
    screen->PrefabRewardPopup = Prefab<CPVPRewardPopup>("RewardPrefab");
    // Called directly, without a completion message, to test the replacing on its own.
    screen->AddLeagueRewardPopup();
    // Holds on to the first instance, because the screen's own reference is overwritten by the
    // second call.
    brask::Ref<GameObject> first = screen->LeagueRewardPopupObject;
    ASSERT_TRUE(brask::IsAlive(first.Get()));
    screen->AddLeagueRewardPopup();
    EXPECT_FALSE(brask::IsAlive(first.Get())) << "the first instance is destroyed at once";
    GameObject* second = screen->LeagueRewardPopupObject.Get();
    ASSERT_TRUE(brask::IsAlive(second));
    // The queue must hold the new popup; an entry for the destroyed one would leave it showing an
    // object that is gone.
    EXPECT_TRUE(CPVPPopListManager::get_Instance()->IsHaveObject(second->GetComponent<CPVPRewardPopup>()));
    // One child proves that the first instance has left the tree and does not linger beside the
    // second.
    EXPECT_EQ(screen->ParentLeaguePopup->get_childCount(), 1);
}
} // namespace
} // namespace pvpleaguescreentest
