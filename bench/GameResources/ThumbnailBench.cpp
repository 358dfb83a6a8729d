// ResourceManager.SetCharThumbnailImgSpr over 1,000 cards spread over 2 and over 20 season atlases,
// in one run: card i belongs to season 1 + i % seasons, so every call switches the sprite to
// another atlas in both sets; the manager holds the twenty atlases for both, and the atlas is found
// by its season's position, so the time per card should not grow with the number of seasons. The two sets are measured
// in alternating batches on the thread's CPU clock. Counters: "ns_per_card_2", "ns_per_card_20" and "ratio" (the second
// against the first; goal: within 1.3).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/Support/GoalCounter.h"
#include "bench/Support/Smoke.h"
#include "bench/Support/ToolkitWorld.h"
#include "game/cards/RarityStarsHelper.h"
#include "game/core/ThumbnailAtlasManager.h"
#include "game/resources/ResourceManager.h"
#include "game/tables/CharactersRows.gen.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "tests/Support/TestAtlas.h"
#include "tests/Support/TestGameObjects.h"
#include "zunda/UIAtlas.h"
#include "zunda/UISprite.h"

namespace
{
constexpr int kCards = 1000;

void SetUpWorld()
{
    static bool done = [] {
        StartToolkitWorldOnce([] {
            game::ThumbnailAtlasManager::StaticClass();
            game::RarityStarsHelper::StaticClass();
        });
        return true;
    }();
    (void)done;
}

// The cards of one set, the sprite they are drawn on and its time.
struct Cards
{
    std::vector<brask::GCHandle> keep;
    std::vector<game::Character*> cards;
    zunda::UISprite* sprite = nullptr;
    double ns = 0.0;

    explicit Cards(int seasons)
    {
        for (int i = 0; i < kCards; ++i)
        {
            game::Character* c = game::Character::New();
            c->set_Ch_ID(100000 + i);
            c->set_Ch_Number(100000 + i);
            c->set_Ch_Image_ID(5000 + i);
            c->set_Ch_Season(1 + i % seasons);
            keep.emplace_back(c);
            cards.push_back(c);
        }
        KestoEngine::GameObject* go = KestoEngine::GameObject::New(brask::String::New(std::string("Thumb")));
        keep.emplace_back(go);
        sprite = go->AddComponent<zunda::UISprite>();
    }
    void Draw(int calls, int& next)
    {
        game::ResourceManager* rm = game::ResourceManager::get_Instance();
        const double t0 = toolkit_bench::ThreadNanoseconds();
        for (int i = 0; i < calls; ++i)
        {
            rm->SetCharThumbnailImgSpr(sprite, cards[static_cast<size_t>(next)], 0, false, nullptr, 0, 0);
            next = (next + 1) % kCards;
        }
        ns += toolkit_bench::ThreadNanoseconds() - t0;
    }
};

// Holds season atlases 1..seasons in the manager.
void HoldSeasons(int seasons)
{
    game::ThumbnailAtlasManager* atlases = game::ThumbnailAtlasManager::get_Instance();
    atlases->m_ThumbnailAtlasList->Clear();
    for (int n = 1; n <= seasons; ++n)
    {
        const std::string name = "ThumbnailSeason" + std::to_string(n);
        atlases->m_ThumbnailAtlasList->Add(
            testatlas::MakeAtlas(name.c_str(), 16, 16,
                                 {{"x", KestoEngine::Rect(0, 0, 8, 8), KestoEngine::Rect(0, 0, 8, 8),
                                   KestoEngine::Color32(255, 255, 255, 255)}}));
    }
}

void ThumbnailsFromTwoAndTwentySeasons(benchmark::State& state)
{
    SetUpWorld();
    const int batch = IsBenchmarkSmokeRun() ? 20 : 1000;
    HoldSeasons(20);
    Cards two(2), twenty(20);
    int nextTwo = 0, nextTwenty = 0;
    long calls = 0;
    bool twoFirst = true;
    for (auto _ : state)
    {
        // Both sets draw from the same twenty atlases held: the first only ever asks for the first
        // two, so a look-up that searched the list would be slower for the second.
        if (twoFirst)
        {
            two.Draw(batch, nextTwo);
            twenty.Draw(batch, nextTwenty);
        }
        else
        {
            twenty.Draw(batch, nextTwenty);
            two.Draw(batch, nextTwo);
        }
        twoFirst = !twoFirst;
        calls += batch;
    }
    state.counters["ns_per_card_2"] = two.ns / static_cast<double>(calls);
    state.counters["ns_per_card_20"] = twenty.ns / static_cast<double>(calls);
    ReportGoal(state, "ratio", twenty.ns / two.ns, Goal::AtMost, 1.3);
    if (two.sprite->get_atlas() == nullptr || twenty.sprite->get_atlas() == nullptr)
        state.SkipWithError("a thumbnail was drawn without its season's atlas");
    DestroyAllGameObjectsAndComponents();
}
BENCHMARK(ThumbnailsFromTwoAndTwentySeasons);
} // namespace
