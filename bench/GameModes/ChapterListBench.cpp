// The normal list's chapter list (ListInsertChapterItem: the chapters sorted, each one's three
// match records looked up, a record per reached chapter in the recycling list, which makes the row
// objects its clip shows and lets them fly in) over 30 and over 300 chapters of three matches, in
// one run: the two lists built in alternating batches on the thread's CPU clock, the row objects
// of a build destroyed at the frame's end as the engine would.
// Counters: "ns_per_chapter_30", "ns_per_chapter_300" and "ratio" (the second against the first;
// goal: within 2); "records_30", "records_300" (chapters listed) and "items_30", "items_300" (row
// objects made). The program reports an error unless every chapter is listed and both lists make
// the same number of row objects.
#include <benchmark/benchmark.h>

#include <map>
#include <vector>

#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/GameCode/CloneObjectBindings.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/Smoke.h"
#include "bench/Support/ToolkitWorld.h"
#include "game/dbmanager/DBManager.h"
#include "game/modes/MenuChapterListItem.h"
#include "game/lobby/MenuMain.h"
#include "game/modes/GameList.h"
#include "game/player/MatchTables.h"
#include "game/player/PlayerState.h"
#include "game/tables/ChaptersRows.gen.h"
#include "game/tables/MatchesRows.gen.h"
#include "game/ui-widgets/controls/UIDraggablePanel2.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/Support/TestGameObjects.h"
#include "zunda/TweenPosition.h"
#include "zunda/UIGrid.h"
#include "zunda/UIPanel.h"

namespace
{
using game::Chapter;
using game::eCONTENT;
using game::eSTORYMODE;
using game::GameListNORMAL;
using game::Match;
using KestoEngine::GameObject;

brask::String* Str(const char* s)
{
    return brask::String::New(s);
}

// The chapters the lookups answer with: the set of the list being built.
brask::GCHandle g_Chapters;
std::map<int32_t, brask::GCHandle> g_ChapterById;

game::MatchTables::ChapterList* Chapters(eCONTENT content, eSTORYMODE)
{
    return content == eCONTENT::NORMAL ? static_cast<game::MatchTables::ChapterList*>(g_Chapters.Target()) : nullptr;
}
Chapter* ChapterOf(int32_t id, eCONTENT content, eSTORYMODE)
{
    auto it = g_ChapterById.find(id);
    return content == eCONTENT::NORMAL && it != g_ChapterById.end() ? static_cast<Chapter*>(it->second.Target())
                                                                    : nullptr;
}
Match* NoMatch(int32_t)
{
    return nullptr;
}
bool NotLast(int32_t)
{
    return false;
}

struct ChapterSet
{
    brask::GCHandle list;
    std::vector<std::pair<int32_t, brask::GCHandle>> rows;

    // Chapters 1001 ... of three matches each, every match played (status 0).
    explicit ChapterSet(int32_t count, int32_t firstId)
    {
        auto* chapters = game::MatchTables::ChapterList::New();
        for (int32_t i = 0; i < count; ++i)
        {
            Chapter* chapter = Chapter::New();
            const int32_t id = firstId + i;
            chapter->set_chapter_id(id);
            for (int32_t m = 0; m < 3; ++m)
            {
                (*chapter->get_matchs())[m] = id * 10 + m;
                game::BasicMatch record{};
                record.MatchId = id * 10 + m;
                game::PlayerState::Instance().matches.Put(record);
            }
            chapters->Add(chapter);
            rows.emplace_back(id, brask::GCHandle(chapter));
        }
        list = brask::GCHandle(chapters);
    }
    void Use()
    {
        g_Chapters = brask::GCHandle(list.Target());
        g_ChapterById.clear();
        for (auto& [id, row] : rows)
            g_ChapterById.emplace(id, brask::GCHandle(row.Target()));
    }
};

struct World
{
    GameListNORMAL* list = nullptr;
    brask::GCHandle keepList, keepLobby;

    World()
    {
        StartToolkitWorldOnce([] {
            GameListNORMAL::StaticClass();
            game::MenuChapterListItem::StaticClass();
            game::UIDraggablePanel2::StaticClass();
            game::MenuMain::StaticClass();
            zunda::UIPanel::StaticClass();
            zunda::UIGrid::StaticClass();
            zunda::TweenPosition::StaticClass();
        });
        InstallCloningIntoBindings();
        GameObject* lobbyObj = GameObject::New(Str("Lobby"));
        lobbyObj->SetActive(false);
        game::MenuMain* lobby = lobbyObj->AddComponent<game::MenuMain>();
        lobby->GameChapterListItem = GameObject::New(Str("ChapterRow"));
        game::MenuMain::instance = lobby;
        keepLobby = brask::GCHandle(lobby);
        GameObject* listObj = GameObject::New(Str("NORMAL"));
        GameObject* panelObj = GameObject::New(Str("Panel"));
        panelObj->get_transform()->set_parent(listObj->get_transform());
        panelObj->AddComponent<zunda::UIPanel>()->set_clipRange(KestoEngine::Vector4(0, 0, 700, 450));
        GameObject* gridObj = GameObject::New(Str("Grid"));
        gridObj->get_transform()->set_parent(panelObj->get_transform());
        gridObj->AddComponent<zunda::UIGrid>()->cellHeight = 100;
        // The row every record is shown by: the lobby's chapter row, with its fly-in.
        GameObject* row = GameObject::New(Str("GameChapterListItem"));
        row->AddComponent<game::MenuChapterListItem>();
        row->AddComponent<zunda::TweenPosition>()->set_enabled(false);
        row->SetActive(false);
        auto* drag = panelObj->AddComponent<game::UIDraggablePanel2>();
        drag->CellWidth = 700;
        drag->CellHeight = 100;
        drag->LineCount = 1;
        drag->ParentGrid = gridObj->get_transform();
        drag->TemplatePrefab = row;
        drag->Start();
        list = listObj->AddComponent<GameListNORMAL>();
        list->PanelObject = panelObj;
        list->DragPanel = drag;
        list->Awake();
        // The bench's lookups stand in for the design tables; the tables' manager (which the rows
        // ask for their texts) installs its own when made, so it is made first.
        game::DBManager::get_Instance();
        static const game::MatchTables::Lookups lookups{&NoMatch, &ChapterOf, nullptr, &Chapters, &NotLast,
                                                        nullptr,  nullptr,    nullptr, nullptr,   nullptr};
        game::MatchTables::Install(&lookups);
        keepList = brask::GCHandle(list);
    }
    ~World()
    {
        game::MenuMain::instance = nullptr;
        game::MatchTables::Install(nullptr);
        g_Chapters = brask::GCHandle();
        g_ChapterById.clear();
    }
    // Builds the list `times` times over `set`, the row objects of each build gone at its frame's
    // end.
    double Build(ChapterSet& set, int times, int32_t& records, int32_t& items)
    {
        set.Use();
        double ns = 0;
        for (int i = 0; i < times; ++i)
        {
            const double t0 = toolkit_bench::ThreadNanoseconds();
            list->ListInsertChapterItem();
            ns += toolkit_bench::ThreadNanoseconds() - t0;
            records = list->DragPanel->DataObjectList->get_Count();
            items = list->DragPanel->mList->get_Count();
            GetDelayedCallManager().Update(DelayedCallMode::AfterUpdate);
        }
        return ns;
    }
};

void ChapterListOf30And300(benchmark::State& state)
{
    World world;
    game::PlayerState::ResetForTests();
    ChapterSet small(30, 1000), large(300, 5000);
    const int batch = IsBenchmarkSmokeRun() ? 2 : 20;
    double smallNs = 0, largeNs = 0;
    int32_t smallRows = 0, largeRows = 0, smallItems = 0, largeItems = 0;
    long builds = 0;
    bool smallFirst = true;
    for (auto _ : state)
    {
        if (smallFirst)
        {
            smallNs += world.Build(small, batch, smallRows, smallItems);
            largeNs += world.Build(large, batch, largeRows, largeItems);
        }
        else
        {
            largeNs += world.Build(large, batch, largeRows, largeItems);
            smallNs += world.Build(small, batch, smallRows, smallItems);
        }
        smallFirst = !smallFirst;
        builds += batch;
    }
    world.list->DeleteItemList();
    GetDelayedCallManager().Update(DelayedCallMode::AfterUpdate);
    const double perSmall = smallNs / static_cast<double>(builds) / 30.0;
    const double perLarge = largeNs / static_cast<double>(builds) / 300.0;
    state.counters["ns_per_chapter_30"] = perSmall;
    state.counters["ns_per_chapter_300"] = perLarge;
    ReportGoal(state, "ratio", perLarge / perSmall, Goal::AtMost, 2);
    state.counters["records_30"] = smallRows;
    state.counters["records_300"] = largeRows;
    state.counters["items_30"] = smallItems;
    state.counters["items_300"] = largeItems;
    if (smallRows != 30 || largeRows != 300)
        state.SkipWithError("not every chapter was listed");
    else if (smallItems != largeItems || smallItems == 0)
        state.SkipWithError("the row objects grow with the list");
    game::PlayerState::ResetForTests();
    DestroyAllGameObjectsAndComponents();
}
BENCHMARK(ChapterListOf30And300)->Unit(benchmark::kMillisecond);
} // namespace
