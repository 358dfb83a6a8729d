// The PvP league's popup queue and bracket in the grid tests' world: the queue's last-in first-out
// order through the popups' own call and disable handler, the entry without the call, the popup
// destroyed while it waited; the bracket's match entries by round and result (the player's own
// side always the winner), its connector lines' colours; the ranking rows by rank and the ranking
// popup's pages and tabs with the requests they send.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/OptionManager.h"
#include "game/data/RowLoader.h"
#include "game/dbmanager/DBManager.h"
#include "game/messages/LeagueMessages.gen.h"
#include "game/ui-widgets/boxes/MainBuffItem.h"
#include "game/lobby/MenuMain.h"
#include "game/messages/ArenaMessages.gen.h"
#include "game/modes/GameListLEAGUEInfo.h"
#include "game/modes/PVPArenaViews.h"
#include "game/modes/PVPLeagueBracket.h"
#include "game/modes/PVPLeagueResultPopups.h"
#include "game/modes/PVPRewardInfoPopup.h"
#include "game/modes/PVPPopListManager.h"
#include "game/modes/PVPRankingPopup.h"
#include "game/network/NetworkManager.h"
#include "game/player/PVPManager.h"
#include "game/player/PlayerState.h"
#include "game/player/ServerLink.h"
#include "game/player/UserPrefs.h"
#include "game/tables/LeaguesRows.gen.h"
#include "game/tables/ShopRows.gen.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxRewardBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/controls/TweenAlphaGroup.h"
#include "Runtime/Utilities/PlayerPrefs.h"
#include "game/tables/TableHolders.h"
#include "game/tables/TextsRows.gen.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/game/ui-widgets/GridsWorld.h"
#include "stand-ins/brask/BraskApi.h"
#include "zunda/TweenAlpha.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace pvppopupstest
{
// The list is a function-local static shared by the probes: PVPPopListCall appends to it, the
// tests compare it with the expected order, and the fixture's SetUp empties it so that lines of an
// earlier test do not carry over.
std::vector<std::string>& Shown()
{
    static std::vector<std::string> lines;
    return lines;
}

// A queued popup as the league screen's popups are: its call activates it, its disable handler
// leaves the queue.
class QueuedProbe : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(QueuedProbe, KestoEngine::ZedaDurerurod)
public:
    // The name is recorded before the object is activated, and recorded even when the object is
    // active already. A second call on an open popup therefore adds a second line, which is how
    // the tests see that the queue called it again.
    void PVPPopListCall()
    {
        Shown().push_back(get_gameObject()->get_name()->ToUTF8());
        get_gameObject()->SetActive(true);
    }
    void OnDisable()
    {
        // The membership check matters because Remove shows the last entry even when its argument
        // is not queued. Without it, disabling a popup that had left the queue would call
        // whichever popup is now last once more.
        game::CPVPPopListManager* queue = game::CPVPPopListManager::get_Instance();
        if (queue->IsHaveObject(this))
            queue->Remove(this);
    }
};

// A component without the call.
class SilentProbe : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(SilentProbe, KestoEngine::ZedaDurerurod)
};

// The probes share a base class, and the names registered here are what a lookup at run time can
// find. QueuedProbe offers both its call and its disable handler, so closing it moves the queue
// on; SilentProbe registers neither.
void QueuedProbe::Register(brask::ClassBuilder<QueuedProbe>& c)
{
    c.Name("", "PvpPopupsTests+QueuedProbe")
        .Method("PVPPopListCall", &QueuedProbe::PVPPopListCall)
        .Method("OnDisable", &QueuedProbe::OnDisable);
}
void SilentProbe::Register(brask::ClassBuilder<SilentProbe>& c)
{
    c.Name("", "PvpPopupsTests+SilentProbe");
}

namespace
{
using namespace game;
using KestoEngine::GameObject;
using KestoEngine::Transform;
using Lines = std::vector<std::string>;

// SetUp stores this id as the player's UserHandle, and the bracket test gives it to the slot that
// stands for the player. The other slots use ids 11 to 14, so they cannot be mistaken for the
// player's own side.
constexpr int32_t kMe = 501;

// Requests and receiver registrations go into this one list in the order they happen. An
// expectation such as "receiver 225" followed by "rank page 1 type 0" therefore also checks that
// the receiver is registered before the request leaves.
Lines g_Sent;
bool Activated()
{
    return true;
}
// Takes the place of the real send. Two message types are written out with the fields the tests
// compare, for example "rank page 2 type 2"; another message leaves just its class name. It
// returns true, so the caller sees the send as accepted.
bool RecordSent(NetMessage* msg, bool)
{
    if (auto* target = dynamic_cast<CS_ArenaTargetInfo*>(msg))
        g_Sent.push_back("arena target " + std::to_string(target->target_sid));
    else if (auto* rank = dynamic_cast<CS_GalaxyRank*>(msg))
        g_Sent.push_back("rank page " + std::to_string(rank->page) + " type " + std::to_string(rank->type));
    else
        g_Sent.push_back(brask_class_get_name(msg->GetClass()));
    return true;
}
void RecordRegistered(uint16_t cmd, KestoEngine::Object*)
{
    g_Sent.push_back("receiver " + std::to_string(cmd));
}

// Gives "-" when the path finds nothing, when the child has no label or when the label's text is
// null. A label holding an empty string gives "", so the two results differ and the bonus line
// test relies on that.
std::string Text(Transform* parent, const char* path)
{
    brask::Ref<Transform> t = parent->Find(brask::String::New(path));
    zunda::UILabel* label = t != nullptr ? t->GetComponent<zunda::UILabel>() : nullptr;
    return label != nullptr && label->get_text() != nullptr ? label->get_text()->ToUTF8() : "-";
}

// Reads the child's own active flag and not that of its parents, so a child under an inactive
// popup can still count as on. A path that finds nothing gives false too, so a false expectation
// needs a path that the builders below really create.
bool On(Transform* parent, const char* path)
{
    brask::Ref<Transform> t = parent->Find(brask::String::New(path));
    return t != nullptr && brask::Ref<GameObject>(t->get_gameObject())->get_activeSelf();
}

// Both labels and sprites are read through their common widget type. A missing child or widget
// gives -1, which lies outside the range of an alpha value and so cannot match an expected one.
float Alpha(Transform* parent, const char* path)
{
    brask::Ref<Transform> t = parent->Find(brask::String::New(path));
    zunda::UIWidget* w = t != nullptr ? t->GetComponent<zunda::UIWidget>() : nullptr;
    return w != nullptr ? w->get_alpha() : -1.0f;
}

// The slot starts zeroed and gets just the fields the bracket reads in these tests. The club is
// derived from the nickname, so "Ann" plays for "Ann FC", and a test can tell the two labels
// apart.
GalaxySlot Slot(int32_t sid, uint8_t finalLeague, const char* name)
{
    GalaxySlot s{};
    s.sid = sid;
    s.final_league = finalLeague;
    s.nickname.SetBytes(name);
    s.club_name.SetBytes(std::string(name) + " FC");
    s.country.SetBytes("KR");
    return s;
}

// The managers are singletons that outlive a test, so this fixture resets them around each one and
// gives the tests a recording server link, a small text table and seven reward tiers. Its builders
// make objects with the child names that the views look up and the tests read.
class PvpPopupsTest : public gridstest::GridsWorld
{
protected:
    void SetUp() override
    {
        // The base builds the world first, since the rest of the setup and the builders create
        // objects in it. The resets come before the values below are filled in, or they would wipe
        // them again.
        GridsWorld::SetUp();
        PlayerState::ResetForTests();
        PVPManager::ResetForTests();
        PVPLeagueManager::ResetForTests();
        Singleton<CPVPPopListManager>::ResetForTests();
        Shown().clear();
        g_Sent.clear();
        // The returned instance is not used; the call makes sure that the manager exists before a
        // view needs it. The same holds for DBManager a few lines down, whose tables are filled at
        // the end of this method.
        NetworkManager::get_Instance();
        ServerLink::Install(&Activated, &RecordSent);
        ServerLink::InstallRegMsgReceiver(&RecordRegistered);
        DBManager::get_Instance();
        // The texts keep their placeholders, so the tests see which argument was filled in: step 8
        // turns "Round of {0}" into "Round of 8". A test that expects a further text needs its row
        // added here.
        TableHolders::SetTexts(KeyRows<game::Text>(ReadXmlRows(game::Text::kRowClass, R"(<T>
            <Text Text_ID="ui_pvp_result_quarterfinal" Text_Content="Round of {0}"/>
            <Text Text_ID="ui_pvp_result_semifinal" Text_Content="Semi-final"/>
            <Text Text_ID="ui_pvp_result_final" Text_Content="Final"/>
            <Text Text_ID="ui_arena_ranking" Text_Content="No. {0}"/>
            <Text Text_ID="ui_arena_ranking_score" Text_Content="{0} pts"/>
            <Text Text_ID="ui_pvp_league_Rank_3" Text_Content="Gold"/>
            <Text Text_ID="ui_pvp_league_Rank_4" Text_Content="Platinum"/>
            <Text Text_ID="ui_pvp_promotion" Text_Content="From {0} up to {1}"/>
            <Text Text_ID="ui_pvp_win_reward" Text_Content="{0} away wins"/>
            <Text Text_ID="ui_pvp_arena_successive_zero" Text_Content="No streak yet"/>
            <Text Text_ID="ui_pvp_arena_successive" Text_Content="wins in a row"/>
            <Text Text_ID="ui_pvp_battleball_charge_cash" Text_Content="{0} crystals for {1} globes"/></T>)")));
        ::PlayerPrefs::DeleteAll();
        // The tiers: bronze from 0, then a tier every 100 points.
        DBManager* db = DBManager::get_Instance();
        // Row t has index t + 1, needs 100 * t points and pays 50 + t gold. A score of 250 thus
        // falls in the row for t = 2, which needs 200 and pays 52, the amount the opponent entry
        // test expects.
        for (int32_t t = 0; t < 7; ++t)
        {
            PvpRewardLink* row = PvpRewardLink::New();
            row->set_Pr_index(t + 1);
            row->set_Pr_require(100 * t);
            row->set_Pr_Arena_Gold(50 + t);
            db->m_PVPRewards->Add(row);
        }
        // This must follow the PlayerState reset at the top, which would drop the handle. The
        // bracket then recognises a slot with sid 501 as the player's.
        PlayerState::Instance().assets.AssetInfo().UserHandle = kMe;
    }
    void TearDown() override
    {
        // The instance is a plain pointer to a component of a test object, set by the reward
        // information tests. It is cleared while the world still stands, so that no later test
        // follows it to an object that is gone.
        MenuMain::instance = nullptr;
        MsgBoxManager::ResetForTests();
        PVPArenaManager::ResetForTests();
        ::PlayerPrefs::DeleteAll();
        TableHolders::SetTexts(nullptr);
        DBManager::ResetForTests();
        Singleton<CPVPPopListManager>::ResetForTests();
        PVPLeagueManager::ResetForTests();
        PVPManager::ResetForTests();
        PlayerState::ResetForTests();
        // The base goes last, because the managers reset above may hold objects of the world that
        // it takes down.
        GridsWorld::TearDown();
    }

    // The object is switched off before the component is added, so the popup starts hidden and its
    // first activation is the one made by its own call. The caller gets the component and reaches
    // the object through it.
    template <class T> T* Popup(const char* name)
    {
        GameObject* obj = NewObject(name);
        obj->SetActive(false);
        return obj->AddComponent<T>();
    }

    // One side of a match entry, with the children the entry draws.
    void Side(GameObject* enable, const char* name)
    {
        // The names form the paths that the match entry and the tests use, such as
        // "LeftInfo/SprWin", so renaming a child here breaks both. The country icon sits one level
        // deeper, under CountryIconParent.
        GameObject* side = NewObject(name, enable);
        for (const char* label : {"ClubName", "LabelName"})
            NewObject(label, side)->AddComponent<zunda::UILabel>();
        for (const char* sprite : {"SprThumb", "SprWin", "SprDie"})
            NewObject(sprite, side)->AddComponent<zunda::UISprite>();
        NewObject("CountryIcon", NewObject("CountryIconParent", side))->AddComponent<zunda::UISprite>();
    }
    // Builds the entry with both halves, Enable for the two sides and Disable for the round's
    // name. Neither is switched off here, so a test sees the entry itself choose between them. The
    // step has to be set before SetPVPMatchItem, which compares it with the current stage.
    CPVPMatchItem* MatchItem(int32_t step)
    {
        GameObject* obj = NewObject("MatchList0");
        CPVPMatchItem* item = obj->AddComponent<CPVPMatchItem>();
        item->nMatchItemStep = step;
        GameObject* enable = NewObject("Enable", obj);
        Side(enable, "LeftInfo");
        Side(enable, "RightInfo");
        NewObject("SprUserFrame", enable)->AddComponent<zunda::UISprite>();
        NewObject("Label", NewObject("Disable", obj))->AddComponent<zunda::UILabel>();
        return item;
    }
    // The parent may be null for a row that stands alone. The item is handed its High and Normal
    // parents and its country icon as fields; the other labels and sprites are only created under
    // their names, so the item has to find those itself.
    CPVPRankItem* RankItem(GameObject* parent)
    {
        GameObject* obj = NewObject("PVPRankItem", parent);
        CPVPRankItem* item = obj->AddComponent<CPVPRankItem>();
        GameObject* high = NewObject("High", obj);
        for (int i = 0; i < 3; ++i)
            NewObject("LabelRank", NewObject(("Rank" + std::to_string(i)).c_str(), high))
                ->AddComponent<zunda::UILabel>();
        GameObject* normal = NewObject("Normal", obj);
        NewObject("LabelRank", normal)->AddComponent<zunda::UILabel>();
        item->ParentHigh = high->get_transform();
        item->ParentNormal = normal->get_transform();
        for (const char* label : {"LabelLeague", "LabelName", "ClubName", "LabelPoint"})
            NewObject(label, obj)->AddComponent<zunda::UILabel>();
        for (const char* sprite : {"SprLeague", "SprCard"})
            NewObject(sprite, obj)->AddComponent<zunda::UISprite>();
        item->CountryIcon = NewObject("CountryIcon", obj)->AddComponent<zunda::UISprite>();
        return item;
    }
};

// ---- The queue

TEST_F(PvpPopupsTest, QueuedPopupsShowLastInFirstOutEachAfterTheOneAboveItCloses)
{
    // The list grows to promotion, reward, away and is served from its end. Just one further
    // ProcNextPopup is made by hand; after that each closing popup brings up the next through
    // OnDisable and Remove.
    CPVPPopListManager* queue = CPVPPopListManager::get_Instance();
    queue->ProcNextPopup();
    EXPECT_TRUE(Shown().empty()) << "an empty queue shows nothing";
    // The league screen's order: promotion, league reward, away wins.
    QueuedProbe* promote = Popup<QueuedProbe>("promotion");
    QueuedProbe* reward = Popup<QueuedProbe>("reward");
    QueuedProbe* away = Popup<QueuedProbe>("away");
    for (QueuedProbe* p : {promote, reward, away})
        queue->AddPopup(p);
    EXPECT_TRUE(Shown().empty()) << "adding shows nothing";
    queue->ProcNextPopup();
    EXPECT_EQ(Shown(), (Lines{"away"}));
    EXPECT_TRUE(queue->IsHaveObject(away)) << "a shown popup stays queued until it is disabled";
    // Disabling runs the probe's handler, which finds itself queued and removes itself. Remove
    // then calls the new last entry, so "reward" is recorded without the test touching the queue.
    away->get_gameObject()->SetActive(false);
    EXPECT_EQ(Shown(), (Lines{"away", "reward"}));
    EXPECT_TRUE(reward->get_gameObject()->get_activeSelf());
    reward->get_gameObject()->SetActive(false);
    EXPECT_EQ(Shown(), (Lines{"away", "reward", "promotion"}));
    // With the last popup gone there is nothing left to call: Remove must cope with the list it
    // has just emptied.
    promote->get_gameObject()->SetActive(false);
    EXPECT_EQ(queue->PopupList->get_Count(), 0);
    EXPECT_FALSE(queue->IsHaveObject(away));
}

TEST_F(PvpPopupsTest, ANewPopupShowsOverTheShownOneWhichIsCalledAgainWhenTheNewOneCloses)
{
    // The first popup stays open and queued while the second is added and shown above it. Closing
    // the second leaves the first as the last entry, so it is called again although it is still
    // active, which gives the third line.
    CPVPPopListManager* queue = CPVPPopListManager::get_Instance();
    QueuedProbe* first = Popup<QueuedProbe>("first");
    queue->AddPopup(first);
    queue->ProcNextPopup();
    QueuedProbe* second = Popup<QueuedProbe>("second");
    queue->AddPopup(second);
    queue->ProcNextPopup();
    second->get_gameObject()->SetActive(false);
    EXPECT_EQ(Shown(), (Lines{"first", "second", "first"}));
    // Remove of an object that is not queued still shows the last one.
    queue->Remove(second);
    // The second popup had already left the queue when it was disabled, so this call removed
    // nothing and still called "first". This is the behaviour that makes the membership check in
    // the probe's OnDisable necessary.
    EXPECT_EQ(Shown(), (Lines{"first", "second", "first", "first"}));
}

TEST_F(PvpPopupsTest, AnEntryWithoutTheCallBlocksTheQueueAndADestroyedOneIsDropped)
{
    // The queue is under, silent, with the silent one last. ProcNextPopup tries the last entry and
    // does not step past it, so the popup below stays hidden and both entries remain.
    CPVPPopListManager* queue = CPVPPopListManager::get_Instance();
    QueuedProbe* under = Popup<QueuedProbe>("under");
    queue->AddPopup(under);
    SilentProbe* silent = Popup<SilentProbe>("silent");
    queue->AddPopup(silent);
    queue->ProcNextPopup();
    EXPECT_TRUE(Shown().empty()) << "the last entry has no call: nothing shows";
    EXPECT_EQ(queue->PopupList->get_Count(), 2);

    // SilentProbe has no disable handler that would take it out, so the test removes it directly.
    // Remove then calls the popup below it, which shows that the block ends with the entry.
    queue->Remove(silent);
    EXPECT_EQ(Shown(), (Lines{"under"}));
    // A popup destroyed while it waited inactive never ran its disable handler.
    QueuedProbe* gone = Popup<QueuedProbe>("gone");
    queue->AddPopup(gone);
    // The object is destroyed at once, so the queue already holds a dead entry when it is asked
    // for the next popup. It goes from two entries to one and calls "under" a second time, as that
    // popup was never closed.
    KestoEngine::Object::DestroyImmediate(gone->get_gameObject());
    queue->ProcNextPopup();
    EXPECT_EQ(Shown(), (Lines{"under", "under"})) << "the destroyed entry is skipped";
    EXPECT_EQ(queue->PopupList->get_Count(), 1) << "and dropped";
}

// ---- The bracket

struct MatchCase
{
    // Stages count down as the league goes on, and step is the round the entry was made for. With
    // step 8, stage 16 means the round is not reached yet; with step 16, stage 16 means it is
    // under way and stage 8 that it is over.
    const char* name;
    int32_t step, nowStage;
    GalaxySlot left, right;
    // "Disable"'s text, or the two sides as "win"/"die"/"-" and the user frame.
    std::string disabled;
    // Three strings in order: the left mark, the right mark and "frame" or "no frame". The list is
    // empty for a round not reached, where the test stops before comparing it; the two alphas
    // below are then unused as well.
    Lines sides;
    float leftAlpha, rightAlpha;
};

TEST_F(PvpPopupsTest, AMatchEntryShowsItsRoundsNameUntilReachedAndMarksTheWinnerOfAFinishedRound)
{
    // The values are chosen to pull the rules apart. Ann's 16 loses to Bo's 8, as the lower value
    // wins. The player also has 16 and would lose by that rule, so a win in those cases can come
    // only from being the player's side. Cy and Di tie at 8, which goes to the right.
    const GalaxySlot a = Slot(11, 16, "Ann"), b = Slot(12, 8, "Bo"), me = Slot(kMe, 16, "Me");
    const GalaxySlot eq1 = Slot(13, 8, "Cy"), eq2 = Slot(14, 8, "Di");
    const MatchCase cases[] = {
        {"a quarter-final not reached", 8, 16, a, b, "Round of 8", {}, 0, 0},
        {"the semi-final not reached", 4, 8, a, b, "Semi-final", {}, 0, 0},
        {"the final not reached", 2, 4, a, b, "Final", {}, 0, 0},
        {"the round of 16 under way", 16, 16, a, b, "", {"-", "-", "no frame"}, 1.0f, 1.0f},
        {"the round of 16 over: the lower final_league won", 16, 8, a, b, "", {"die", "win", "no frame"}, 0.6f, 1.0f},
        {"the player's side wins whatever the values", 16, 8, me, b, "", {"win", "die", "frame"}, 1.0f, 0.6f},
        {"on the right too", 16, 8, b, me, "", {"die", "win", "frame"}, 0.6f, 1.0f},
        {"equal values: the right won", 8, 4, eq1, eq2, "", {"die", "win", "no frame"}, 0.6f, 1.0f},
    };
    for (const MatchCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The entry takes the current stage from the manager and not from its arguments, so this
        // has to be set before SetPVPMatchItem. Each case also gets a new entry, so no mark or
        // alpha is left over from the one before.
        PVPLeagueManager::Instance().NowStage = static_cast<uint8_t>(c.nowStage);
        CPVPMatchItem* item = MatchItem(c.step);
        item->SetPVPMatchItem(&c.left, &c.right);
        Transform* t = item->get_transform();
        EXPECT_EQ(On(t, "Enable"), c.disabled.empty());
        EXPECT_EQ(On(t, "Disable"), !c.disabled.empty());
        if (!c.disabled.empty())
        {
            EXPECT_EQ(Text(t, "Disable/Label"), c.disabled);
            continue;
        }
        // The win mark is looked at first, so a side reads "die" only when its win mark is off,
        // and "-" when neither is on. The latter is expected of both sides while the round is
        // still being played.
        auto mark = [&](const char* side) {
            const std::string s = side;
            return On(t, (s + "/SprWin").c_str()) ? "win" : On(t, (s + "/SprDie").c_str()) ? "die" : "-";
        };
        EXPECT_EQ((Lines{mark("Enable/LeftInfo"), mark("Enable/RightInfo"),
                         On(t, "Enable/SprUserFrame") ? "frame" : "no frame"}),
                  c.sides);
        // One text is read from each side and one alpha from each kind of widget, so a swap of the
        // sides or a dimming that reached just labels or just sprites would show. The loser is
        // drawn at 0.6 and the winner at 1.
        EXPECT_EQ(Text(t, "Enable/LeftInfo/LabelName"), c.left.nickname.Get()->ToUTF8());
        EXPECT_EQ(Text(t, "Enable/RightInfo/ClubName"), c.right.club_name.Get()->ToUTF8());
        EXPECT_FLOAT_EQ(Alpha(t, "Enable/LeftInfo/LabelName"), c.leftAlpha);
        EXPECT_FLOAT_EQ(Alpha(t, "Enable/RightInfo/SprThumb"), c.rightAlpha);
        EXPECT_FALSE(On(t, "Enable/LeftInfo/CountryIconParent/CountryIcon")) << "not the global server";
    }
}

TEST_F(PvpPopupsTest, OnTheGlobalServerTheCountryIconShowsOnlyBesideNoWinMark)
{
    OptionManager::get_Instance()->Server = eServer::live_global;
    // Stage 8 puts the round of 16 in the past, and Bo's 8 beats Ann's 16, so the right side
    // carries the win mark. The left has none and keeps its country icon.
    PVPLeagueManager::Instance().NowStage = 8;
    const GalaxySlot a = Slot(11, 16, "Ann"), b = Slot(12, 8, "Bo");
    CPVPMatchItem* item = MatchItem(16);
    item->SetPVPMatchItem(&a, &b);
    Transform* t = item->get_transform();
    EXPECT_TRUE(On(t, "Enable/LeftInfo/CountryIconParent/CountryIcon")) << "the loser";
    EXPECT_FALSE(On(t, "Enable/RightInfo/CountryIconParent/CountryIcon")) << "the winner shows its mark instead";
    // The fixture's own SetUp and TearDown do not touch the server option, so the test puts it
    // back itself. Otherwise the tests that expect no country icon or no global tabs could run as
    // if on the global server.
    OptionManager::get_Instance()->Server = eServer::live_ko;
}

TEST_F(PvpPopupsTest, AConnectorLightsTheWinnersBranchOnceTheRoundIsOver)
{
    // The slots have the values of the bracket test, so the right side wins once the stage drops
    // from 16 to 8. The winner's branch and the Win branch then light together, while the loser's
    // stays unlit.
    const GalaxySlot a = Slot(11, 16, "Ann"), b = Slot(12, 8, "Bo");
    struct
    {
        const char* name;
        int32_t nowStage;
        bool leftLit, rightLit, winLit;
    } cases[] = {{"under way", 16, false, false, false}, {"over, the right won", 8, false, true, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        PVPLeagueManager::Instance().NowStage = static_cast<uint8_t>(c.nowStage);
        GameObject* obj = NewObject("Line0");
        CPVPLine* line = obj->AddComponent<CPVPLine>();
        // The step is checked and not set: the line is used with the value it is made with, and
        // the stages of the cases are chosen to suit it.
        EXPECT_EQ(line->nMatchItemStep, 16) << "made for the round of 16";
        // The three bars start white and opaque, so the colours read afterwards can be compared
        // from a known state. SetPVPMatchLine reaches them through the child names Left, Right and
        // Win.
        for (const char* branch : {"Left", "Right", "Win"})
            NewObject("Bar", NewObject(branch, obj))
                ->AddComponent<zunda::UISprite>()
                ->set_color(KestoEngine::Color(1, 1, 1, 1));
        line->SetPVPMatchLine(&a, &b);
        // A bar counts as lit when its red and green equal those of WinColor and its blue is full.
        // The alpha check runs for lit and unlit bars alike, so a line that dimmed a branch would
        // fail. The bar has to exist, as the result of Find is used directly.
        auto lit = [&](const char* branch) {
            brask::Ref<Transform> bar = obj->get_transform()->Find(brask::String::New(std::string(branch) + "/Bar"));
            const KestoEngine::Color col = bar->GetComponent<zunda::UISprite>()->get_color();
            EXPECT_FLOAT_EQ(col.a, 1.0f);
            return col.r == CPVPLine::WinColor().r && col.g == CPVPLine::WinColor().g && col.b == 1.0f;
        };
        EXPECT_EQ(lit("Left"), c.leftLit);
        EXPECT_EQ(lit("Right"), c.rightLit);
        EXPECT_EQ(lit("Win"), c.winLit);
    }
}

// ---- The ranking

TEST_F(PvpPopupsTest, ARankingRowShowsTheTopThreeByMedalTheRestByNumberAndHidesRankZero)
{
    // The cases sit on the edges of the rule: ranks 1 and 3 bound the medals, 4 is the first plain
    // number and 0 stands for no entry. A medal child is picked by rank - 1, so rank 3 lights
    // Rank2.
    struct
    {
        const char* name;
        uint8_t rank;
        bool shown;
        const char* high; // the Rank{n} child shown, or ""
        const char* normal;
    } cases[] = {{"first", 1, true, "Rank0", "-"},
                 {"third", 3, true, "Rank2", "-"},
                 {"fourth", 4, true, "", "No. 4"},
                 {"no rank", 0, false, "", "-"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CPVPRankItem* item = RankItem(nullptr);
        GalaxyRank r{};
        r.rank = c.rank;
        r.score = 1234;
        r.nickname.SetBytes("Ranker");
        r.club_name.SetBytes("Club");
        item->SetRankItem(r);
        Transform* t = item->get_transform();
        // A row with rank 0 is switched off as a whole, so its texts are of no interest and the
        // case ends here.
        EXPECT_EQ(brask::Ref<GameObject>(item->get_gameObject())->get_activeSelf(), c.shown);
        if (!c.shown)
            continue;
        const std::string high = c.high;
        EXPECT_EQ(On(t, "High"), !high.empty());
        EXPECT_EQ(On(t, "Normal"), high.empty());
        if (!high.empty())
        {
            // All three medal children are checked and not just the expected one, as a row that
            // lit its medal without hiding the others would look right otherwise. The lit medal's
            // label still carries the rank as a number.
            for (const char* child : {"Rank0", "Rank1", "Rank2"})
                EXPECT_EQ(On(t, ("High/" + std::string(child)).c_str()), high == child) << child;
            EXPECT_EQ(Text(t, ("High/" + high + "/LabelRank").c_str()), std::to_string(c.rank));
        }
        else
        {
            EXPECT_EQ(Text(t, "Normal/LabelRank"), c.normal);
        }
        EXPECT_EQ((Lines{Text(t, "LabelName"), Text(t, "ClubName"), Text(t, "LabelPoint")}),
                  (Lines{"Ranker", "Club", "1234 pts"}));
    }
}

TEST_F(PvpPopupsTest, ThePlayersOwnRowIsNeverHiddenAndShowsTheirScore)
{
    // Rank 0 hides a row filled by SetRankItem, so it is the telling value here. The row is
    // switched off beforehand, which makes SetRankItemMe prove that it turns the row on. It takes
    // rank and score from the two managers, not from a message.
    PVPLeagueManager::Instance().UserRank = 0;
    PVPManager::Instance().set_PVPScore(777);
    CPVPRankItem* me = RankItem(nullptr);
    me->get_gameObject()->SetActive(false);
    me->SetRankItemMe();
    Transform* t = me->get_transform();
    EXPECT_TRUE(brask::Ref<GameObject>(me->get_gameObject())->get_activeSelf());
    EXPECT_TRUE(On(t, "Normal")) << "rank 0 uses the plain number";
    EXPECT_EQ(Text(t, "LabelPoint"), "777 pts");
}

struct PageCase
{
    const char* name;
    int32_t page, total;
    uint8_t tab;
    // The button handler is held as a member pointer, so a case can name the button it presses and
    // the loop can call it on a new popup.
    void (CPVPRankingPopup::*press)();
    Lines sent;
    int32_t pageAfter;
};

TEST_F(PvpPopupsTest, TheRankingPopupAsksForTheNextPageOrTabAndNothingPastItsEnds)
{
    // Paging moves nCurrentPage at once, before a reply: left on page 2 asks for page 1 and is on
    // it. Changing the tab asks for page 1 but leaves the number at 2. With page 5 of 3, the right
    // button falls back to page 3 and sends nothing.
    const PageCase cases[] = {
        {"left on page 1", 1, 3, 0, &CPVPRankingPopup::LeftPageBtnClick, {}, 1},
        {"left on page 2", 2, 3, 0, &CPVPRankingPopup::LeftPageBtnClick, {"receiver 225", "rank page 1 type 0"}, 1},
        {"right on the last page", 3, 3, 2, &CPVPRankingPopup::RightPageBtnClick, {}, 3},
        {"right past a shrunk total", 5, 3, 2, &CPVPRankingPopup::RightPageBtnClick, {}, 3},
        {"right on page 1 of the high ranking",
         1,
         3,
         2,
         &CPVPRankingPopup::RightPageBtnClick,
         {"receiver 225", "rank page 2 type 2"},
         2},
        {"the selected tab", 2, 3, 2, &CPVPRankingPopup::HighRankBtnClick, {}, 2},
        {"the other tab", 2, 3, 2, &CPVPRankingPopup::GlobalRankBtnClick, {"receiver 225", "rank page 1 type 0"}, 2},
    };
    for (const PageCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The log is emptied before the popup is made, so a request sent while making it or by
        // SetPVPRank would also show up in the comparison and fail the cases that expect silence.
        g_Sent.clear();
        CPVPRankingPopup* popup = NewObject("PVPRankingPopup")->AddComponent<CPVPRankingPopup>();
        EXPECT_EQ(popup->nCurrentPage, 1) << "made on page 1";
        // Sets page, total and tab as a reply would. The popup has been given no rows, labels or
        // tab buttons, so this call and the button presses have to work with those fields unset.
        popup->SetPVPRank(c.page, c.total, c.tab);
        (popup->*c.press)();
        EXPECT_EQ(g_Sent, c.sent);
        EXPECT_EQ(popup->nCurrentPage, c.pageAfter);
    }
}

TEST_F(PvpPopupsTest, TheRankingReplyFillsThePageRowsThePlayersRowAndThePageLabel)
{
    GameObject* obj = NewObject("PVPRankingPopup");
    CPVPRankingPopup* popup = obj->AddComponent<CPVPRankingPopup>();
    GameObject* items = NewObject("Items", obj);
    std::vector<CPVPRankItem*> rows;
    // Each row sits in a holder of its own, and the popup receives only the parents Items and
    // Mine. It has to find the CPVPRankItem components below them, so this nesting is part of what
    // is tested.
    for (int i = 0; i < 5; ++i)
        rows.push_back(RankItem(NewObject(("Item" + std::to_string(i)).c_str(), items)));
    GameObject* mine = NewObject("Mine", obj);
    CPVPRankItem* me = RankItem(mine);
    popup->ParentRankItems = items->get_transform();
    popup->ParentUserRankItem = mine->get_transform();
    popup->LabelPage = NewObject("LabelPage", obj)->AddComponent<zunda::UILabel>();
    popup->GlobalTabBtns = NewObject("GlobalTabBtns", obj);

    SC_GalaxyRank* reply = SC_GalaxyRank::New();
    reply->my_rank = 7;
    reply->current_page = 2;
    reply->max_page = 4;
    reply->type = 0;
    // The ranks run from 6 to 9, which suits the second page of a five-row list. The fifth place
    // is left as the new message has it and falls under the rule that hides rank 0, so rows[4]
    // ends up switched off.
    for (int i = 0; i < 4; ++i) // the fifth place of the page is empty
    {
        reply->ranker[i].rank = static_cast<uint8_t>(6 + i);
        reply->ranker[i].nickname.SetBytes("P" + std::to_string(6 + i));
    }
    // The handler is called directly, with no server in between. Besides filling the popup it
    // stores my_rank as the manager's UserRank, and the player's own row is expected to show that
    // same 7.
    popup->OnRecv_SC_GalaxyRank(reply, 0);
    EXPECT_EQ(Text(rows[0]->get_transform(), "LabelName"), "P6");
    EXPECT_EQ(Text(rows[3]->get_transform(), "Normal/LabelRank"), "No. 9");
    EXPECT_FALSE(brask::Ref<GameObject>(rows[4]->get_gameObject())->get_activeSelf());
    EXPECT_EQ(Text(me->get_transform(), "Normal/LabelRank"), "No. 7");
    EXPECT_EQ(popup->LabelPage->get_text()->ToUTF8(), "2 / 4");
    EXPECT_FALSE(popup->GlobalTabBtns->get_activeSelf()) << "not the global server";
    EXPECT_EQ(PVPLeagueManager::Instance().UserRank, 7);
}

// ---- The arena

TEST_F(PvpPopupsTest, AnOpponentEntryShowsItsRewardsUntilTriedThenItsResultDimmed)
{
    // The result decides the whole layout: 0 shows the rewards at full alpha, 1 the win part and
    // the CardX mark, 2 the lose part without the mark. Both played results dim the listed objects
    // to 0.75.
    struct
    {
        const char* name;
        uint8_t result;
        bool tryShown, win, lose, mark;
        float alpha;
    } cases[] = {{"not yet played", 0, true, false, false, false, 1.0f},
                 {"beaten", 1, false, true, false, true, 0.75f},
                 {"lost to", 2, false, false, true, false, 0.75f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameObject* obj = NewObject("ArenaItem0");
        CPVPArenaItem* item = obj->AddComponent<CPVPArenaItem>();
        auto part = [&](const char* name) { return NewObject(name, obj)->get_transform(); };
        item->ParentTry = part("Try");
        item->ParentTryGold = part("TryGold");
        item->ParentTryGP = part("TryGP");
        for (Transform* t : {item->ParentTryGold.Get(), item->ParentTryGP.Get()})
            NewObject("Label", brask::Ref<GameObject>(t->get_gameObject()).Get())->AddComponent<zunda::UILabel>();
        item->ParentNotTry = part("NotTry");
        item->ParentNotTryWin = part("NotTryWin");
        item->ParentNOtTryLose = part("NotTryLose");
        // The win and lose parts start switched off, as does CardX below, so one that is on
        // afterwards was switched on by SetArenaItem. Try and NotTry are left as created, and the
        // item has to pick between them.
        for (Transform* t : {item->ParentNotTryWin.Get(), item->ParentNOtTryLose.Get()})
            brask::Ref<GameObject>(t->get_gameObject())->SetActive(false);
        item->CardXObject = NewObject("CardX", obj);
        item->CardXObject->SetActive(false);
        item->LabelRank = NewObject("LabelRank", obj)->AddComponent<zunda::UILabel>();
        // The array holds a single label, enough to show that SetArenaItem applies the alpha to
        // what is listed there. Its alpha is read back through the path "Dim".
        item->AlphaObjects = CPVPArenaItem::ObjectArray::New(1);
        GameObject* dim = NewObject("Dim", obj);
        dim->AddComponent<zunda::UILabel>();
        (*item->AlphaObjects)[0] = dim;
        BasicArenaPlayer p{};
        p.target_sid = 900;
        p.rank = 12;
        p.pvp_score = 250; // the gold tier's row
        p.result = c.result;
        // Neither a screen nor a list object is given, so filling an entry has to work without
        // them. The next test passes both, because there a press has to open the shop on the
        // screen.
        item->SetArenaItem(p, nullptr, nullptr);
        Transform* t = obj->get_transform();
        EXPECT_EQ(On(t, "Try"), c.tryShown);
        EXPECT_EQ(On(t, "NotTry"), !c.tryShown);
        if (c.tryShown)
        {
            EXPECT_EQ(Text(t, "TryGold/Label"), "52");
            EXPECT_EQ(Text(t, "TryGP/Label"), "1");
        }
        else
        {
            EXPECT_EQ(On(t, "NotTryWin"), c.win);
            EXPECT_EQ(On(t, "NotTryLose"), c.lose);
        }
        EXPECT_EQ(item->CardXObject->get_activeSelf(), c.mark);
        EXPECT_FLOAT_EQ(Alpha(t, "Dim"), c.alpha);
        EXPECT_EQ(item->LabelRank->get_text()->ToUTF8(), "12Rank");
        EXPECT_EQ(item->TargetSID, 900);
    }
}

TEST_F(PvpPopupsTest, TryingWithoutAGlobeOpensTheShopWhoseOkBuysGlobesAndWithOneAsksForTheTeam)
{
    GameObject* screenObj = NewObject("PVPLeagueInfo");
    GameListLEAGUEInfo* screen = screenObj->AddComponent<GameListLEAGUEInfo>();
    screen->ParentArenaPopup = NewObject("ArenaPopups", screenObj)->get_transform();
    GameObject* prefab = NewObject("GlobeShopPopup");
    prefab->SetActive(false);
    CPVPGlobeShopPopup* prefabShop = prefab->AddComponent<CPVPGlobeShopPopup>();
    prefabShop->LabelDesc = NewObject("LabelDesc", prefab)->AddComponent<zunda::UILabel>();
    // The label is assigned before the object is switched on for the first time, so whatever the
    // component does on activation finds it. It is switched off again so that the prefab itself
    // does not stand open in the scene.
    prefab->SetActive(true);
    prefab->SetActive(false);
    screen->PrefabGlobeShopPopup = prefab;
    GameObject* listObj = NewObject("PVP");
    CPVPArenaItem* item = NewObject("ArenaItem0")->AddComponent<CPVPArenaItem>();
    BasicArenaPlayer p{};
    p.target_sid = 901;
    item->SetArenaItem(p, screen, listObj);
    // The screen's own standing registration (the season reward) is not this test's business.
    g_Sent.clear();

    // Without a globe the press goes to the shop and leaves the log empty. The shop appears as the
    // first child of ParentArenaPopup, which had none before.
    PlayerState::Instance().assets.AssetInfo().Globe = 0;
    item->TryBtnClick();
    EXPECT_TRUE(g_Sent.empty()) << "no globe, no request";
    Transform* popups = screen->ParentArenaPopup.Get();
    // An ASSERT and not an EXPECT, because the next line takes child 0 and would have nothing to
    // take if the shop had not opened. The same goes for the null check on the shop component
    // below.
    ASSERT_EQ(popups->get_childCount(), 1) << "the shop opened under the arena's popups";
    brask::Ref<Transform> shopT = popups->GetChild(0);
    CPVPGlobeShopPopup* shop = shopT->GetComponent<CPVPGlobeShopPopup>();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->NetworkReceiver.Get(), static_cast<KestoEngine::Object*>(screen));
    EXPECT_FLOAT_EQ(shopT->get_localPosition().z, -10.0f);
    // Without a receiver the purchase still goes out.
    shop->NetworkReceiver = nullptr;
    shop->OkBtnClick();
    // With the receiver cleared, the log holds the purchase alone and no "receiver" line before
    // it: the registration is skipped, the request is not.
    EXPECT_EQ(g_Sent, (Lines{"CS_ShopGlobe"}));

    g_Sent.clear();
    // One globe is enough to go straight to the request. The target's id is kept in
    // PVPArenaManager as well as sent, so that it is still known after the press.
    PlayerState::Instance().assets.AssetInfo().Globe = 1;
    item->TryBtnClick();
    EXPECT_EQ(g_Sent, (Lines{"receiver 243", "arena target 901"}));
    EXPECT_EQ(PVPArenaManager::Instance().ArenaMatchTargetSID, 901);
}

// Adds the builders for the three bonus lines, which the arena panel and the streak popup both
// draw, and for the bonus rows that they read.
class ArenaPanelTest : public PvpPopupsTest
{
protected:
    // A bonus line: its label and symbol (each with a pulse) and its invalid text.
    Transform* Line(GameObject* parent, const char* name)
    {
        GameObject* line = NewObject(name, parent);
        for (const char* part : {"Label", "Symbol"})
        {
            GameObject* obj = NewObject(part, line);
            if (std::string(part) == "Label")
                obj->AddComponent<zunda::UILabel>();
            else
                obj->AddComponent<zunda::UISprite>();
            // The pulse starts switched off, so one that runs afterwards was started by the view.
            // LabelInvaild below starts hidden for the same reason, and its spelling is the one
            // the paths in the tests use.
            obj->AddComponent<zunda::TweenAlpha>()->set_enabled(false);
        }
        NewObject("LabelInvaild", line)->SetActive(false);
        return line->get_transform();
    }
    // A template, because the panel and the popup are separate types that happen to have the same
    // three fields. The children are named after the fields without their "Parent", which gives
    // paths such as "IncGP/Label".
    template <class View> void Lines3(View* view, GameObject* obj)
    {
        view->ParentIncEff = Line(obj, "IncEff");
        view->ParentIncGP = Line(obj, "IncGP");
        view->ParentIncGold = Line(obj, "IncGold");
    }
    void Bonus(int32_t chain, int32_t gp, int32_t gold, int32_t buff)
    {
        ArenaBonus* row = ArenaBonus::New();
        row->set_AB_chain(chain);
        row->set_AB_Bonus_GP(gp);
        row->set_AB_Bonus_Gold(gold);
        row->set_AB_Bonus_Buff(buff);
        DBManager::get_Instance()->m_ArenaBonuses->Add(row);
    }
};

TEST_F(ArenaPanelTest, ThePanelShowsTheStreakAndItsBonusWithTheBuffLineInvalidWithoutItsSkill)
{
    // The row for a streak of 0 gives nothing and the one for 3 gives 2 GP and 300 gold. Its buff
    // id leads nowhere, so the buff line stays invalid even while the other two lines show their
    // bonus.
    Bonus(0, 0, 0, 0);
    Bonus(3, 2, 300, 4242); // no skill row 4242
    struct
    {
        const char* name;
        int32_t victories;
        bool effect;
        Lines lines; // the GP and gold texts, and whether the buff line is invalid
    } cases[] = {{"no streak: no bonus", 0, false, {"", "", "invalid"}},
                 {"three wins", 3, true, {"GP +2", "Gold +300", "invalid"}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The panel reads the streak from the manager, so it is set before SetPVPArenaUserInfo.
        // With a streak of 0 the two texts are expected as "" and not "-": the labels are there,
        // but emptied.
        PVPArenaManager::Instance().Victories = c.victories;
        GameObject* obj = NewObject("ArenaUserInfo");
        CPVPArenaUserInfo* panel = obj->AddComponent<CPVPArenaUserInfo>();
        panel->LabelVictories = NewObject("LabelVictories", obj)->AddComponent<zunda::UILabel>();
        panel->ParentEffect = NewObject("Effect", obj)->get_transform();
        Lines3(panel, obj);
        panel->SetPVPArenaUserInfo();
        Transform* t = obj->get_transform();
        EXPECT_EQ(On(t, "Effect"), c.effect);
        EXPECT_EQ(panel->LabelVictories->get_text()->ToUTF8(), std::to_string(c.victories));
        // The buff line counts as invalid only when its notice is on and its normal label is off.
        // Showing both at once would read as "valid" and fail.
        EXPECT_EQ((Lines{Text(t, "IncGP/Label"), Text(t, "IncGold/Label"),
                         On(t, "IncEff/LabelInvaild") && !On(t, "IncEff/Label") ? "invalid" : "valid"}),
                  c.lines);
        if (c.effect)
        {
            EXPECT_TRUE(brask::Ref<Transform>(t->Find(brask::String::New("IncGP/Label")))
                            ->GetComponent<zunda::TweenAlpha>()
                            ->get_enabled())
                << "a bonus that applies pulses";
        }
    }
}

TEST_F(ArenaPanelTest, TheStreakPopupNamesAZeroStreakAndReadsZeroTimeOnceTheBuffEnded)
{
    // The buff ended five seconds ago, so the remaining time is negative and must be shown as
    // zero. No bonus row is added in this test, so the gold line has nothing to apply and shows
    // its invalid text.
    PVPArenaManager::Instance().Victories = 0;
    PVPArenaManager::Instance().EndBuffTime = System::DateTime::get_Now().AddSeconds(-5);
    GameObject* obj = NewObject("VictoriesPopup");
    obj->SetActive(false);
    CPVPArenaVictoriesPopup* popup = obj->AddComponent<CPVPArenaVictoriesPopup>();
    popup->LabelTime = NewObject("LabelTime", obj)->AddComponent<zunda::UILabel>();
    popup->LabelVictoriesTxt = NewObject("LabelVictoriesTxt", obj)->AddComponent<zunda::UILabel>();
    Lines3(popup, obj);
    // The object was kept inactive until its labels and lines were assigned, so whatever the popup
    // does on activation finds them. FixedUpdate is then called by hand to have the remaining time
    // written.
    obj->SetActive(true);
    popup->FixedUpdate();
    EXPECT_EQ(popup->LabelVictoriesTxt->get_text()->ToUTF8(), "No streak yet");
    EXPECT_EQ(popup->LabelTime->get_text()->ToUTF8(), "00:00:00");
    EXPECT_TRUE(On(obj->get_transform(), "IncGold/LabelInvaild")) << "no bonus row";
}

// ---- The league result popups

class ResultPopupsTest : public PvpPopupsTest
{
protected:
    // The base setup runs first, as it resets the managers and builds the world in which the
    // notice box is placed. The box starts inactive, so a test that finds it shown knows that a
    // popup opened it.
    void SetUp() override
    {
        PvpPopupsTest::SetUp();
        GameObject* boxesObj = NewObject("MsgBoxManager");
        MsgBoxManager* boxes = boxesObj->AddComponent<MsgBoxManager>();
        GameObject* notice = NewObject("MsgBoxNotice");
        notice->SetActive(false);
        boxes->MsgBoxNotice = notice->AddComponent<MsgBoxYNBehaviour>();
        // The box's text label, as its scene sets it.
        noticeText = NewObject("LabelDesc", notice)->AddComponent<zunda::UILabel>();
        zunda::UILabel* label = noticeText;
        // The label is written through the runtime by field name, which takes the address of a
        // variable holding the reference, hence the local copy. noticeText keeps the same label,
        // so tests can read what the box says.
        brask_field_set_value(reinterpret_cast<BraskObject*>(boxes->MsgBoxNotice.Get()),
                              brask_class_get_field_from_name(MsgBoxYNBehaviour::StaticClass(), "m_DescLabel"), &label);
    }
    zunda::UILabel* noticeText = nullptr;
    CPVPRewardPopup* RewardPopup()
    {
        GameObject* obj = NewObject("PVPRewardPopup");
        obj->SetActive(false);
        CPVPRewardPopup* popup = obj->AddComponent<CPVPRewardPopup>();
        // The fields and their child names are paired, so one loop can build the three parts with
        // a LabelPoint in each. The popup is left inactive with its fields set, ready for the call
        // that shows it.
        for (auto [field, name] : {std::pair{&CPVPRewardPopup::ParentGetPoint, "GetPoint"},
                                   std::pair{&CPVPRewardPopup::ParentTotalPoint, "TotalPoint"},
                                   std::pair{&CPVPRewardPopup::ParentWinEffect, "WinEffect"}})
        {
            GameObject* part = NewObject(name, obj);
            NewObject("LabelPoint", part)->AddComponent<zunda::UILabel>();
            popup->*field = part->get_transform();
        }
        popup->LabelLeague = NewObject("LabelLeague", obj)->AddComponent<zunda::UILabel>();
        popup->PVPRewardResults = CPVPRewardPopup::ObjectList::New();
        // The list is filled in the order GP, gold, stone. Keep that order when adding a result,
        // as the popup receives a plain list and no names with it.
        for (const char* name : {"ResultGP", "ResultGold", "ResultStone"})
        {
            GameObject* r = NewObject(name, obj);
            NewObject("LabelText", r)->AddComponent<zunda::UILabel>();
            NewObject("LabelGPText", r)->AddComponent<zunda::UILabel>();
            popup->PVPRewardResults->Add(r);
        }
        popup->GoldBuffItem = NewObject("GoldBuff", obj)->AddComponent<MainBuffItem>();
        popup->GoldBuffOffItemObj = NewObject("GoldBuffOff", obj);
        return popup;
    }
};

TEST_F(ResultPopupsTest, TheLeagueResultShowsItsTierStageAndPointsAndTheWinEffectOnlyForAWonLeague)
{
    // A score of 330 lies in the tier that starts at 300, Platinum. The expected tiers fit the
    // score less the points earned: 330 - 40 = 290 is still Gold, while 330 - 0 stays Platinum.
    // The win effect belongs to stage 1, so the finished league at stage 2 has none.
    PVPManager::Instance().set_PVPScore(330);
    struct
    {
        const char* name;
        bool rewardOnly;
        int32_t earn, total;
        int32_t stage;
        Lines shown; // the get and total point lines ("-" hidden), the tier, the win effect
    } cases[] = {
        {"a finished league", false, 40, 120, 2, {"40", "120", "Gold", "no effect"}},
        {"rebuilt with no kept points", true, -999, -999, 4, {"-", "-", "Platinum", "no effect"}},
        {"won", false, 0, 90, 1, {"0", "90", "Platinum", "effect"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        PVPLeagueManager& league = PVPLeagueManager::Instance();
        league.NowStage = static_cast<uint8_t>(c.stage);
        league.IsLeagueRewardOnly = c.rewardOnly;
        PVPLeagueManager::LeagueCompletion done;
        done.earnScore = c.earn;
        done.earnMatchScore = c.total;
        league.LeagueCompleteMsg = done;
        // A kept value of 40 is stored beforehand, and showing the popup has to replace it with
        // -999, the value that the second case uses for no kept points. The later read defaults to
        // 0, so a key that was merely deleted would fail.
        UserPrefs::SetInt(PVPLeagueManager::c_strSaveLeagueCompleteEC, 40);
        CPVPRewardPopup* popup = RewardPopup();
        // Called directly and not through the queue, so the popup is not an entry there. The
        // stage, the completion and the stored value have to be in place first, since this call
        // reads them.
        popup->PVPPopListCall();
        Transform* t = popup->get_transform();
        auto point = [&](const char* part) {
            return On(t, part) ? Text(t, (std::string(part) + "/LabelPoint").c_str()) : std::string("-");
        };
        EXPECT_EQ((Lines{point("GetPoint"), point("TotalPoint"), popup->LabelLeague->get_text()->ToUTF8(),
                         On(t, "WinEffect") ? "effect" : "no effect"}),
                  c.shown);
        EXPECT_EQ(UserPrefs::GetInt(PVPLeagueManager::c_strSaveLeagueCompleteEC, 0), -999);
        popup->RewardBtnClick();
        EXPECT_FALSE(league.get_LeagueComplete()) << "closing clears the kept result";
    }
}

TEST_F(ResultPopupsTest, ChoosingGoldShowsTheGoldBuffOnlyWhenItWasApplied)
{
    // The player holds no gold buff in this test, so the popup falls back on this table row, and
    // its id 77 tells that it did. A reward with a plus of 4 counts as having the buff applied,
    // one with 1 does not.
    BuffItem* dummy = BuffItem::New();
    dummy->set_buff_id(77);
    dummy->set_buff_type(2);
    dummy->set_buff_target(3);
    DBManager::get_Instance()->m_BuffItems->Add(dummy);
    struct
    {
        const char* name;
        int32_t plus;
        bool buffShown;
        int32_t shownBuff;
    } cases[] = {{"the buff applied, none held: the dummy buff", 4, true, 77}, {"not applied", 1, false, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CPVPRewardPopup* popup = RewardPopup();
        // The buff info is zeroed first, so an id of 77 afterwards was put there by the popup, and
        // in the other case the 0 shows that nothing was. The popup's object is still inactive,
        // which does not disturb On, as it reads the parts' own flags.
        popup->GoldBuffItem->m_BuffInfo = game::BasicBuffInfo{};
        popup->OnSelectPvpLeagueReward(CPVPRewardPopup::c_nRewardGold, 2500, c.plus);
        Transform* t = popup->get_transform();
        EXPECT_TRUE(On(t, "ResultGold"));
        EXPECT_FALSE(On(t, "ResultGP"));
        EXPECT_EQ(On(t, "GoldBuff"), c.buffShown);
        EXPECT_EQ(On(t, "GoldBuffOff"), !c.buffShown);
        // The gold buff's icon shows the buff it was given, 0 left of it.
        EXPECT_EQ(popup->GoldBuffItem->m_BuffInfo.BuffInfo.buff_id, c.shownBuff);
        EXPECT_EQ(popup->GoldBuffItem->m_BuffInfo.BuffInfo.remain_time, 0);
    }
}

TEST_F(ResultPopupsTest, APromotionWithoutRewardsOpensTheNoticeNamingBothTiersAndAnUnchangedTierShowsNothing)
{
    // Tiers count from 0 here, while the text keys count from 1: tier 2 is Gold under Rank_3, and
    // 350 points give tier 3, Platinum under Rank_4. The second case starts and ends in tier 3, so
    // there is no promotion to announce.
    struct
    {
        const char* name;
        int32_t prevTier, score;
        bool notice;
    } cases[] = {{"gold to platinum", 2, 350, true}, {"platinum kept", 3, 350, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        MsgBoxYNBehaviour* notice = MsgBoxManager::get_Instance()->MsgBoxNotice.Get();
        // The first case leaves the box open, so it is switched off here. Without that the second
        // case would find it still shown and fail.
        notice->get_gameObject()->SetActive(false);
        PVPLeagueManager::SaveLeague(c.prevTier);
        PVPManager::Instance().set_PVPScore(c.score);
        // The last two values are zero, which stands for a promotion without rewards. That is why
        // the popup stays hidden and uses the notice box instead.
        PVPLeagueManager::Instance().PromoteRewardMsg = PVPLeagueManager::Promotion{c.prevTier, 3, 0, 0};
        GameObject* obj = NewObject("PromoteRewardPopup");
        obj->SetActive(false);
        PVPPromoteRewardPopup* popup = obj->AddComponent<PVPPromoteRewardPopup>();
        CPVPPopListManager::get_Instance()->AddPopup(popup);
        CPVPPopListManager::get_Instance()->ProcNextPopup();
        EXPECT_FALSE(obj->get_activeSelf()) << "the popup itself stays hidden";
        EXPECT_EQ(notice->IsShown(), c.notice);
        if (c.notice)
        {
            EXPECT_EQ(notice->get_TitleID()->ToUTF8(), "ui_pvp_promotion_title");
            EXPECT_EQ(noticeText->get_text()->ToUTF8(), "From Gold up to Platinum");
        }
        EXPECT_EQ(PVPLeagueManager::Instance().get_PrevEnterLeague(), 3) << "the tier is saved";
        // The notice's confirm closes the popup, which leaves the queue.
        popup->CloseBtnClick();
        // The popup's object is already inactive, so no disable handler can take it off the queue
        // at this point. CloseBtnClick has to leave the queue itself and clear the promotion
        // message too.
        EXPECT_FALSE(CPVPPopListManager::get_Instance()->IsHaveObject(popup));
        EXPECT_FALSE(PVPLeagueManager::Instance().PromoteRewardMsg.has_value());
    }
}

TEST_F(ResultPopupsTest, TheAwayWinPopupShowsTheGoldBeforeAndAfterWithSeparators)
{
    // The reward is already part of the player's gold, so the amount before it is worked out
    // backwards: 10000 - 1500 = 8500. Those two amounts get thousands separators; the reward
    // itself is shown plainly as "1500".
    PlayerState::Instance().assets.AssetInfo().Gold = 10000;
    PVPLeagueManager::Instance().AwayRewardMsg = PVPLeagueManager::AwayRewardInfo{3, 1500};
    GameObject* obj = NewObject("AwayWinPopup");
    obj->SetActive(false);
    CPVPAwayWinPopup* popup = obj->AddComponent<CPVPAwayWinPopup>();
    // The four labels share one child name, so the popup can reach them only through its fields,
    // which the loop fills by member pointer.
    for (auto field : {&CPVPAwayWinPopup::LabelDesc, &CPVPAwayWinPopup::LabelGold, &CPVPAwayWinPopup::LabelPrev,
                       &CPVPAwayWinPopup::LabelNext})
        popup->*field = NewObject("Label", obj)->AddComponent<zunda::UILabel>();
    CPVPPopListManager::get_Instance()->AddPopup(popup);
    CPVPPopListManager::get_Instance()->ProcNextPopup();
    EXPECT_TRUE(obj->get_activeSelf());
    EXPECT_EQ((Lines{popup->LabelDesc->get_text()->ToUTF8(), popup->LabelGold->get_text()->ToUTF8(),
                     popup->LabelPrev->get_text()->ToUTF8(), popup->LabelNext->get_text()->ToUTF8()}),
              (Lines{"3 away wins", "1500", "8,500", "10,000"}));
    // Unlike the promotion popup, this one was really active. Closing it has to take it out of the
    // queue and clear the away reward, or it could be announced again.
    popup->CloseBtnClick();
    EXPECT_FALSE(CPVPPopListManager::get_Instance()->IsHaveObject(popup)) << "closing left the queue";
    EXPECT_FALSE(PVPLeagueManager::Instance().AwayRewardMsg.has_value());
}

// ---- The reward information

class RewardInfoTest : public ResultPopupsTest
{
protected:
    CPVPRewardInfoPopup* popup = nullptr;
    CPVPRewardInfoItem* row = nullptr;
    GameObject* obj = nullptr;
    // Extends the notice box setup with a reward box, a lobby instance and one popup with a single
    // reward row. The lobby is kept inactive, as only its instance pointer is needed; the
    // fixture's TearDown clears that pointer.
    void SetUp() override
    {
        ResultPopupsTest::SetUp();
        GameObject* rewardObj = NewObject("MsgBoxReward");
        rewardObj->SetActive(false);
        MsgBoxManager::get_Instance()->MsgBoxReward = rewardObj->AddComponent<MsgBoxRewardBehaviour>();
        GameObject* lobbyObj = NewObject("Lobby");
        lobbyObj->SetActive(false);
        MenuMain::instance = lobbyObj->AddComponent<MenuMain>();
        obj = NewObject("PVPRewardInfoPopup");
        popup = obj->AddComponent<CPVPRewardInfoPopup>();
        GameObject* items = NewObject("Items", obj);
        popup->m_Items = items;
        GameObject* rowObj = NewObject("PVPRewardInfoItem", NewObject("Item0", items));
        row = rowObj->AddComponent<CPVPRewardInfoItem>();
        // The lists are filled in the order Win, Promote, Season, and the position is the index of
        // the tab: the season view is read back as item 2. They exist once the components are
        // added, so they are filled here and not created.
        for (const char* name : {"Win", "Promote", "Season"})
            row->RewardTypes->Add(NewObject(name, rowObj));
        row->RewardCard = NewObject("RewardCard", rowObj);
        row->NoReward = NewObject("NoReward", rowObj);
        for (const char* name : {"ExtraWin", "ExtraPromote", "ExtraSeason"})
            popup->m_ExtraInfos->Add(NewObject(name, obj));
        for (const char* name : {"NoticeWin", "NoticePromote", "NoticeSeason"})
            popup->m_Notices->Add(NewObject(name, obj));
        GameObject* btn = NewObject("BtnPrevSeasonReward", obj);
        btn->AddComponent<zunda::UISprite>();
        popup->BtnPrevSeasonRewardTw = btn->AddComponent<TweenAlphaGroup>();
        // The pulse starts switched off, so finding it on proves that the popup started it for an
        // uncollected reward.
        popup->BtnPrevSeasonRewardTw->set_enabled(false);
    }
    SC_GalaxyInfo* Info(bool preSeason, bool collected)
    {
        // The two flags decide which tab opens and whether the collect button invites a press. The
        // isPrevSeasonReward flag is true once the reward has been taken, not while it is waiting.
        SC_GalaxyInfo* info = SC_GalaxyInfo::New();
        info->isPreseason = preSeason;
        info->isPrevSeasonReward = collected;
        info->remain_season_reset_time = 3600;
        return info;
    }
};

TEST_F(RewardInfoTest, InThePreSeasonAnUncollectedRewardOpensTheSeasonTabWithAPulsingCollectButton)
{
    // No tab is chosen by the test: the pre-season flag together with an uncollected reward makes
    // the reply open the season tab by itself.
    popup->OnRecv_SC_GalaxyInfo(Info(true, false));
    Transform* t = obj->get_transform();
    EXPECT_TRUE(popup->m_Items->get_activeSelf());
    EXPECT_TRUE(On(t, "ExtraSeason"));
    EXPECT_FALSE(On(t, "ExtraWin"));
    EXPECT_TRUE(row->RewardTypes->get_Item(2)->get_activeSelf()) << "the row shows its season view";
    EXPECT_TRUE(row->NoReward->get_activeSelf()) << "a tier without a season reward card";
    EXPECT_TRUE(popup->BtnPrevSeasonRewardTw->get_enabled()) << "the collect button pulses";

    // The promotion tab in the pre-season shows only its notice.
    popup->SetRewardInfo(PVPRewardType::PROMOTE);
    // The whole list is hidden along with its row, so the notice is what remains on this tab. The
    // popup keeps its earlier reply, so changing the tab needs no new one.
    EXPECT_FALSE(popup->m_Items->get_activeSelf());
    EXPECT_TRUE(On(t, "NoticePromote"));
}

TEST_F(RewardInfoTest, ACollectionFailureChangesNothingAndASuccessWithoutRewardsOnlyDimsTheButton)
{
    // The reply puts the popup into the uncollected state first. The log is emptied after it, so
    // the comparison below holds just what the press itself sends.
    popup->OnRecv_SC_GalaxyInfo(Info(true, false));
    MsgBoxRewardBehaviour* rewardBox = MsgBoxManager::get_Instance()->MsgBoxReward.Get();
    g_Sent.clear();
    popup->ClickGetRewardBtn();
    EXPECT_EQ(g_Sent, (Lines{"receiver 253", "CS_GalaxySeasonReward"}));
    SC_GalaxySeasonReward* failed = SC_GalaxySeasonReward::New();
    failed->error_code = 1;
    popup->OnRecv_SC_GalaxySeasonReward(failed);
    // A reply with an error code must leave the reward uncollected, so that the player can try
    // again. The notice box is what tells them about it.
    EXPECT_FALSE(PVPLeagueManager::Instance().IsPrevSeasonReward);
    EXPECT_TRUE(MsgBoxManager::get_Instance()->MsgBoxNotice->IsShown()) << "the failure notice";

    // A new message left as it is counts as a success without rewards. The reward is then marked
    // as collected and the button stops pulsing at half alpha, but the reward box stays closed
    // because it would be empty.
    SC_GalaxySeasonReward* done = SC_GalaxySeasonReward::New();
    popup->OnRecv_SC_GalaxySeasonReward(done);
    EXPECT_TRUE(PVPLeagueManager::Instance().IsPrevSeasonReward);
    EXPECT_FALSE(rewardBox->IsShown()) << "nothing to show";
    EXPECT_FALSE(popup->BtnPrevSeasonRewardTw->get_enabled());
    EXPECT_FLOAT_EQ(popup->BtnPrevSeasonRewardTw->get_alpha(), 0.5f);
}
} // namespace
} // namespace pvppopupstest
