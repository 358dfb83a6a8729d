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
#include "game/modes/PVPLeagueBracket.h"
#include "game/modes/PVPPopListManager.h"
#include "game/modes/PVPRankingPopup.h"
#include "game/network/NetworkManager.h"
#include "game/player/PVPManager.h"
#include "game/player/PlayerState.h"
#include "game/player/ServerLink.h"
#include "game/tables/TableHolders.h"
#include "game/tables/TextsRows.gen.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/game/ui-widgets/GridsWorld.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace pvppopupstest
{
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
    void PVPPopListCall()
    {
        Shown().push_back(get_gameObject()->get_name()->ToUTF8());
        get_gameObject()->SetActive(true);
    }
    void OnDisable()
    {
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

void QueuedProbe::Register(brask::ClassBuilder<QueuedProbe>& c)
{
    c.Name("", "PvpPopupsTests+QueuedProbe")
        .Method("PVPPopListCall", &QueuedProbe::PVPPopListCall)
        .Method("OnDisable", &QueuedProbe::OnDisable);
}
BRASK_REGISTER_AT_STARTUP(QueuedProbe)
void SilentProbe::Register(brask::ClassBuilder<SilentProbe>& c)
{
    c.Name("", "PvpPopupsTests+SilentProbe");
}
BRASK_REGISTER_AT_STARTUP(SilentProbe)

namespace
{
using namespace game;
using KestoEngine::GameObject;
using KestoEngine::Transform;
using Lines = std::vector<std::string>;

constexpr int32_t kMe = 501;

Lines g_Sent;
bool Activated()
{
    return true;
}
bool RecordSent(NetMessage* msg, bool)
{
    if (auto* rank = dynamic_cast<CS_GalaxyRank*>(msg))
        g_Sent.push_back("rank page " + std::to_string(rank->page) + " type " + std::to_string(rank->type));
    else
        g_Sent.push_back(brask_class_get_name(msg->GetClass()));
    return true;
}
void RecordRegistered(uint16_t cmd, KestoEngine::Object*)
{
    g_Sent.push_back("receiver " + std::to_string(cmd));
}

std::string Text(Transform* parent, const char* path)
{
    brask::Ref<Transform> t = parent->Find(brask::String::New(path));
    zunda::UILabel* label = t != nullptr ? t->GetComponent<zunda::UILabel>() : nullptr;
    return label != nullptr && label->get_text() != nullptr ? label->get_text()->ToUTF8() : "-";
}

bool On(Transform* parent, const char* path)
{
    brask::Ref<Transform> t = parent->Find(brask::String::New(path));
    return t != nullptr && brask::Ref<GameObject>(t->get_gameObject())->get_activeSelf();
}

float Alpha(Transform* parent, const char* path)
{
    brask::Ref<Transform> t = parent->Find(brask::String::New(path));
    zunda::UIWidget* w = t != nullptr ? t->GetComponent<zunda::UIWidget>() : nullptr;
    return w != nullptr ? w->get_alpha() : -1.0f;
}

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

class PvpPopupsTest : public gridstest::GridsWorld
{
protected:
    void SetUp() override
    {
        GridsWorld::SetUp();
        PlayerState::ResetForTests();
        PVPManager::ResetForTests();
        PVPLeagueManager::ResetForTests();
        Singleton<CPVPPopListManager>::ResetForTests();
        Shown().clear();
        g_Sent.clear();
        NetworkManager::get_Instance();
        ServerLink::Install(&Activated, &RecordSent);
        ServerLink::InstallRegMsgReceiver(&RecordRegistered);
        DBManager::get_Instance();
        TableHolders::SetTexts(KeyRows<game::Text>(ReadXmlRows(game::Text::kRowClass, R"(<T>
            <Text Text_ID="ui_pvp_result_quarterfinal" Text_Content="Round of {0}"/>
            <Text Text_ID="ui_pvp_result_semifinal" Text_Content="Semi-final"/>
            <Text Text_ID="ui_pvp_result_final" Text_Content="Final"/>
            <Text Text_ID="ui_arena_ranking" Text_Content="No. {0}"/>
            <Text Text_ID="ui_arena_ranking_score" Text_Content="{0} pts"/></T>)")));
        PlayerState::Instance().assets.AssetInfo().UserHandle = kMe;
    }
    void TearDown() override
    {
        TableHolders::SetTexts(nullptr);
        DBManager::ResetForTests();
        Singleton<CPVPPopListManager>::ResetForTests();
        PVPLeagueManager::ResetForTests();
        PVPManager::ResetForTests();
        PlayerState::ResetForTests();
        GridsWorld::TearDown();
    }

    template <class T> T* Popup(const char* name)
    {
        GameObject* obj = NewObject(name);
        obj->SetActive(false);
        return obj->AddComponent<T>();
    }

    // One side of a match entry, with the children the entry draws.
    void Side(GameObject* enable, const char* name)
    {
        GameObject* side = NewObject(name, enable);
        for (const char* label : {"ClubName", "LabelName"})
            NewObject(label, side)->AddComponent<zunda::UILabel>();
        for (const char* sprite : {"SprThumb", "SprWin", "SprDie"})
            NewObject(sprite, side)->AddComponent<zunda::UISprite>();
        NewObject("CountryIcon", NewObject("CountryIconParent", side))->AddComponent<zunda::UISprite>();
    }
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
    away->get_gameObject()->SetActive(false);
    EXPECT_EQ(Shown(), (Lines{"away", "reward"}));
    EXPECT_TRUE(reward->get_gameObject()->get_activeSelf());
    reward->get_gameObject()->SetActive(false);
    EXPECT_EQ(Shown(), (Lines{"away", "reward", "promotion"}));
    promote->get_gameObject()->SetActive(false);
    EXPECT_EQ(queue->PopupList->get_Count(), 0);
    EXPECT_FALSE(queue->IsHaveObject(away));
}

TEST_F(PvpPopupsTest, ANewPopupShowsOverTheShownOneWhichIsCalledAgainWhenTheNewOneCloses)
{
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
    EXPECT_EQ(Shown(), (Lines{"first", "second", "first", "first"}));
}

TEST_F(PvpPopupsTest, AnEntryWithoutTheCallBlocksTheQueueAndADestroyedOneIsDropped)
{
    CPVPPopListManager* queue = CPVPPopListManager::get_Instance();
    QueuedProbe* under = Popup<QueuedProbe>("under");
    queue->AddPopup(under);
    SilentProbe* silent = Popup<SilentProbe>("silent");
    queue->AddPopup(silent);
    queue->ProcNextPopup();
    EXPECT_TRUE(Shown().empty()) << "the last entry has no call: nothing shows";
    EXPECT_EQ(queue->PopupList->get_Count(), 2);

    queue->Remove(silent);
    EXPECT_EQ(Shown(), (Lines{"under"}));
    // A popup destroyed while it waited inactive never ran its disable handler.
    QueuedProbe* gone = Popup<QueuedProbe>("gone");
    queue->AddPopup(gone);
    KestoEngine::Object::DestroyImmediate(gone->get_gameObject());
    queue->ProcNextPopup();
    EXPECT_EQ(Shown(), (Lines{"under", "under"})) << "the destroyed entry is skipped";
    EXPECT_EQ(queue->PopupList->get_Count(), 1) << "and dropped";
}

// ---- The bracket

struct MatchCase
{
    const char* name;
    int32_t step, nowStage;
    GalaxySlot left, right;
    // "Disable"'s text, or the two sides as "win"/"die"/"-" and the user frame.
    std::string disabled;
    Lines sides;
    float leftAlpha, rightAlpha;
};

TEST_F(PvpPopupsTest, AMatchEntryShowsItsRoundsNameUntilReachedAndMarksTheWinnerOfAFinishedRound)
{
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
        auto mark = [&](const char* side) {
            const std::string s = side;
            return On(t, (s + "/SprWin").c_str()) ? "win" : On(t, (s + "/SprDie").c_str()) ? "die" : "-";
        };
        EXPECT_EQ((Lines{mark("Enable/LeftInfo"), mark("Enable/RightInfo"),
                         On(t, "Enable/SprUserFrame") ? "frame" : "no frame"}),
                  c.sides);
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
    PVPLeagueManager::Instance().NowStage = 8;
    const GalaxySlot a = Slot(11, 16, "Ann"), b = Slot(12, 8, "Bo");
    CPVPMatchItem* item = MatchItem(16);
    item->SetPVPMatchItem(&a, &b);
    Transform* t = item->get_transform();
    EXPECT_TRUE(On(t, "Enable/LeftInfo/CountryIconParent/CountryIcon")) << "the loser";
    EXPECT_FALSE(On(t, "Enable/RightInfo/CountryIconParent/CountryIcon")) << "the winner shows its mark instead";
    OptionManager::get_Instance()->Server = eServer::live_ko;
}

TEST_F(PvpPopupsTest, AConnectorLightsTheWinnersBranchOnceTheRoundIsOver)
{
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
        EXPECT_EQ(line->nMatchItemStep, 16) << "made for the round of 16";
        for (const char* branch : {"Left", "Right", "Win"})
            NewObject("Bar", NewObject(branch, obj))->AddComponent<zunda::UISprite>()->set_color(
                KestoEngine::Color(1, 1, 1, 1));
        line->SetPVPMatchLine(&a, &b);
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
        EXPECT_EQ(brask::Ref<GameObject>(item->get_gameObject())->get_activeSelf(), c.shown);
        if (!c.shown)
            continue;
        const std::string high = c.high;
        EXPECT_EQ(On(t, "High"), !high.empty());
        EXPECT_EQ(On(t, "Normal"), high.empty());
        if (!high.empty())
        {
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
    void (CPVPRankingPopup::*press)();
    Lines sent;
    int32_t pageAfter;
};

TEST_F(PvpPopupsTest, TheRankingPopupAsksForTheNextPageOrTabAndNothingPastItsEnds)
{
    const PageCase cases[] = {
        {"left on page 1", 1, 3, 0, &CPVPRankingPopup::LeftPageBtnClick, {}, 1},
        {"left on page 2", 2, 3, 0, &CPVPRankingPopup::LeftPageBtnClick, {"receiver 225", "rank page 1 type 0"}, 1},
        {"right on the last page", 3, 3, 2, &CPVPRankingPopup::RightPageBtnClick, {}, 3},
        {"right past a shrunk total", 5, 3, 2, &CPVPRankingPopup::RightPageBtnClick, {}, 3},
        {"right on page 1 of the high ranking", 1, 3, 2, &CPVPRankingPopup::RightPageBtnClick,
         {"receiver 225", "rank page 2 type 2"}, 2},
        {"the selected tab", 2, 3, 2, &CPVPRankingPopup::HighRankBtnClick, {}, 2},
        {"the other tab", 2, 3, 2, &CPVPRankingPopup::GlobalRankBtnClick, {"receiver 225", "rank page 1 type 0"}, 2},
    };
    for (const PageCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        g_Sent.clear();
        CPVPRankingPopup* popup = NewObject("PVPRankingPopup")->AddComponent<CPVPRankingPopup>();
        EXPECT_EQ(popup->nCurrentPage, 1) << "made on page 1";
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
    for (int i = 0; i < 4; ++i) // the fifth place of the page is empty
    {
        reply->ranker[i].rank = static_cast<uint8_t>(6 + i);
        reply->ranker[i].nickname.SetBytes("P" + std::to_string(6 + i));
    }
    popup->OnRecv_SC_GalaxyRank(reply, 0);
    EXPECT_EQ(Text(rows[0]->get_transform(), "LabelName"), "P6");
    EXPECT_EQ(Text(rows[3]->get_transform(), "Normal/LabelRank"), "No. 9");
    EXPECT_FALSE(brask::Ref<GameObject>(rows[4]->get_gameObject())->get_activeSelf());
    EXPECT_EQ(Text(me->get_transform(), "Normal/LabelRank"), "No. 7");
    EXPECT_EQ(popup->LabelPage->get_text()->ToUTF8(), "2 / 4");
    EXPECT_FALSE(popup->GlobalTabBtns->get_activeSelf()) << "not the global server";
    EXPECT_EQ(PVPLeagueManager::Instance().UserRank, 7);
}
} // namespace
} // namespace pvppopupstest
