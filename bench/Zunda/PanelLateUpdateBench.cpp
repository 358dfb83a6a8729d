// The panel's late update over 1,000 one-quad widgets of one material, and a frame of 1,000
// sprites over four atlases.
// - UnchangedFrame: nothing changed since the last frame. "frame_ns" is one late update,
//   "baseline_ns" one pass over the same widgets reading their final alpha (the least a frame must
//   do per widget), "ratio" the first against the second. Counted over all frames (goal: 0 for
//   each): "fills" (widget OnFill calls), "uploads" (UIDrawCall.Set calls, seen as the draw call
//   switching meshes), "heap_calls" (process heap calls) and "gc_bytes" (collected heap growth).
// - OneWidgetChanged: one widget's colour changes every frame, so its batch is rebuilt and uploaded
//   with an unchanged vertex count. "frame_ns" per frame, "fills" per frame (goal: 1) and
//   "index_rebuilds" (triangle lists given to the meshes after both exist; goal: 0).
// - UnchangedSpriteFrame: 1,000 sprites of four atlases (four draw calls), each sprite's Update then
//   the panel's late update, nothing changed. "frame_ns" per frame, "baseline_ns" the same pass
//   reading each sprite's final alpha, "ratio"; "fills" (sprite OnFill calls) and "uploads"
//   (UIDrawCall.Set calls) over all frames, goal 0 each.
// - OneSpriteChanged: one sprite switches between two entries of its atlas every frame. "fills"
//   and "uploads" per frame, goal 1 each: only that sprite and its atlas's batch.
// - AddWidgets10000Versus1000: registering widgets with their panel (each widget's material set,
//   which finds the panel above it and adds the widget to it) for 10,000 widgets against 1,000 of
//   the same kind, rounds of both in turn, the best round of each in the thread's processor time. "add_10000_vs_1000"
//   (goal: at most 12: adding is linear in the widgets, not a search of the list per add).
// - TinyTiles: one tiled sprite whose tile is far below a hundredth of it. "quads" written by one
//   fill (goal: at most about 100 x 100), "fill_ns" per fill, "baseline_ns" writing as many
//   constant quads into the same lists, "ratio".
#include <benchmark/benchmark.h>
#include <gc/gc.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

#include "bench/Support/GoalCounter.h"
#include "bench/Support/ToolkitWorld.h"
#include "bench/Support/HeapCounting.h"
#include "bench/Support/Smoke.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/BaseClasses/PlaceholderClasses.h"
#include "Runtime/BaseClasses/PlaceholderClasses.h"
#include "Runtime/GameCode/PlaceholderClasses.h"
#include "Runtime/Filters/Renderer.h"
#include "Runtime/GfxDevice/Recording/RecordingGfxDevice.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/Input/TimeManager.h"
#include "tests/Support/RegisteredShaders.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TestAtlas.h"
#include "tests/Support/TestGameObjects.h"
#include "zunda/UIAtlas.h"
#include "zunda/UIPanel.h"
#include "zunda/UISprite.h"
#include "zunda/UIWidget.h"
#include "bench/Support/ThreadTime.h"

namespace BenchZunda
{
long gFills = 0;

// One quad in its unit square; counts its fills.
class BenchQuad : public zunda::UIWidget
{
    BRASK_CLASS(BenchQuad, zunda::UIWidget)
public:
    void Ctor() { UIWidget::Ctor(); }
    void OnFill(zunda::BetterList<Vector3>* verts, zunda::BetterList<Vector2>* uvs,
                zunda::BetterList<Color32>* cols) override
    {
        ++gFills;
        verts->Add(Vector3(1, 0, 0));
        verts->Add(Vector3(1, -1, 0));
        verts->Add(Vector3(0, -1, 0));
        verts->Add(Vector3(0, 0, 0));
        for (int i = 0; i < 4; ++i)
        {
            uvs->Add(Vector2(0, 0));
            cols->Add(Color32(mColor));
        }
    }
};
void BenchQuad::Register(brask::ClassBuilder<BenchQuad>& c)
{
    c.Name("", "BenchQuad").Constructor(&BenchQuad::Ctor);
}

long gSpriteFills = 0;

// A sprite that counts its fills.
class BenchSprite : public zunda::UISprite
{
    BRASK_CLASS(BenchSprite, zunda::UISprite)
public:
    void Ctor() { UISprite::Ctor(); }
    void OnFill(zunda::BetterList<Vector3>* verts, zunda::BetterList<Vector2>* uvs,
                zunda::BetterList<Color32>* cols) override
    {
        ++gSpriteFills;
        UISprite::OnFill(verts, uvs, cols);
    }
};
void BenchSprite::Register(brask::ClassBuilder<BenchSprite>& c)
{
    c.Name("", "BenchSprite").Constructor(&BenchSprite::Ctor);
}
} // namespace BenchZunda

namespace
{
using Clock = std::chrono::steady_clock;
using BenchZunda::BenchQuad;
using BenchZunda::BenchSprite;
using BenchZunda::gFills;
using BenchZunda::gSpriteFills;

void SetUpWorld()
{
    StartToolkitWorldOnce([] {
        BenchQuad::StaticClass();
        BenchSprite::StaticClass();
    });
}

double Nanoseconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::nano>(to - from).count();
}

struct PanelOfQuads
{
    brask::GCHandle keepPanel;
    zunda::UIPanel* panel = nullptr;
    std::vector<BenchQuad*> widgets;
    std::vector<brask::GCHandle> keepWidgets;

    explicit PanelOfQuads(int count)
    {
        FindOrMakeRegisteredShader("Unlit/Transparent Colored");
        KestoEngine::Material* material =
            KestoEngine::Material::New(KestoEngine::Shader::Find(brask::String::New("Unlit/Transparent Colored")));
        material->set_name(brask::String::New("Atlas"));
        KestoEngine::GameObject* root = KestoEngine::GameObject::New(brask::String::New("UI Root"));
        panel = root->AddComponent<zunda::UIPanel>();
        keepPanel = brask::GCHandle(panel);
        for (int i = 0; i < count; ++i)
        {
            KestoEngine::GameObject* go = KestoEngine::GameObject::New(brask::String::New("quad"));
            go->get_transform()->set_parent(root->get_transform());
            go->get_transform()->set_localPosition(KestoEngine::Vector3(float(i % 40) * 20, float(i / 40) * 20, 0));
            BenchQuad* w = go->AddComponent<BenchQuad>();
            w->set_depth(i % 7);
            w->set_material(material);
            widgets.push_back(w);
            keepWidgets.emplace_back(w);
        }
        panel->LateUpdate();
        panel->LateUpdate();
    }
    ~PanelOfQuads() { DestroyAllGameObjectsAndComponents(); }
    zunda::UIDrawCall* DrawCall() { return (*panel->get_drawCalls())[0].Get(); }
};

int WidgetCount()
{
    return IsBenchmarkSmokeRun() ? 50 : 1000;
}

void UnchangedFrame(benchmark::State& state)
{
    SetUpWorld();
    PanelOfQuads world(WidgetCount());
    zunda::UIDrawCall* dc = world.DrawCall();
    double frameNs = 0, baselineNs = 0;
    long frames = 0, uploads = 0;
    float sink = 0;
    gFills = 0;
    const long heapBefore = gProcessHeapCalls.load();
    const long gcBefore = CollectedHeapBytes();
    for (auto _ : state)
    {
        const bool even = dc->mEven;
        const Clock::time_point t0 = Clock::now();
        world.panel->LateUpdate();
        const Clock::time_point t1 = Clock::now();
        for (BenchQuad* w : world.widgets)
            sink += w->get_finalAlpha();
        const Clock::time_point t2 = Clock::now();
        uploads += dc->mEven != even ? 1 : 0;
        frameNs += Nanoseconds(t0, t1);
        baselineNs += Nanoseconds(t1, t2);
        ++frames;
    }
    const double heapCalls = static_cast<double>(gProcessHeapCalls.load() - heapBefore);
    const double gcBytes = static_cast<double>(CollectedHeapBytes() - gcBefore);
    benchmark::DoNotOptimize(sink);
    state.counters["widgets"] = static_cast<double>(world.widgets.size());
    state.counters["frame_ns"] = frameNs / static_cast<double>(frames);
    state.counters["baseline_ns"] = baselineNs / static_cast<double>(frames);
    state.counters["ratio"] = frameNs / baselineNs;
    ReportGoal(state, "fills", static_cast<double>(gFills), Goal::AtMost, 0);
    ReportGoal(state, "uploads", static_cast<double>(uploads), Goal::AtMost, 0);
    ReportGoal(state, "heap_calls", heapCalls, Goal::AtMost, 0);
    ReportGoal(state, "gc_bytes", gcBytes, Goal::AtMost, 0);
}
BENCHMARK(UnchangedFrame);

void OneWidgetChanged(benchmark::State& state)
{
    SetUpWorld();
    PanelOfQuads world(WidgetCount());
    zunda::UIDrawCall* dc = world.DrawCall();
    BenchQuad* changing = world.widgets[world.widgets.size() / 2];
    // Two uploads so that both meshes exist.
    changing->set_color(KestoEngine::Color(1, 0, 0, 1));
    world.panel->LateUpdate();
    changing->set_color(KestoEngine::Color(1, 1, 1, 1));
    world.panel->LateUpdate();
    // Each frame's meshes are drawn on a recording device outside the timing; index lists that
    // reach it are triangle lists given since the last draw.
    static RecordingGfxDevice device;
    SetGfxDevice(&device);
    const auto triangleUploads = [dc] {
        device.ClearRecording();
        for (KestoEngine::Mesh* m : {dc->mMesh0.Get(), dc->mMesh1.Get()})
            static_cast<Mesh*>(Scripting::GetCachedPtrFromScriptingWrapper(m))->GetSharedVBO(0);
        return static_cast<long>(device.CountCalls("UpdateIndexData"));
    };
    triangleUploads();
    long indexRebuilds = 0;
    double frameNs = 0;
    long frames = 0;
    gFills = 0;
    for (auto _ : state)
    {
        changing->set_color(KestoEngine::Color(frames % 2 == 0 ? 0.5f : 1.0f, 1, 1, 1));
        const Clock::time_point t0 = Clock::now();
        world.panel->LateUpdate();
        frameNs += Nanoseconds(t0, Clock::now());
        ++frames;
        indexRebuilds += triangleUploads();
    }
    SetGfxDevice(nullptr);
    state.counters["widgets"] = static_cast<double>(world.widgets.size());
    state.counters["frame_ns"] = frameNs / static_cast<double>(frames);
    ReportGoal(state, "fills", static_cast<double>(gFills) / static_cast<double>(frames), Goal::Exactly, 1);
    ReportGoal(state, "index_rebuilds", static_cast<double>(indexRebuilds), Goal::AtMost, 0);
}
BENCHMARK(OneWidgetChanged);
} // namespace

namespace
{
// 1,000 sprites (50 in a smoke run) on one panel, taking turns over four atlases of two 16-pixel
// entries each.
struct PanelOfSprites
{
    brask::GCHandle keepPanel;
    zunda::UIPanel* panel = nullptr;
    std::vector<BenchSprite*> sprites;
    std::vector<brask::GCHandle> keep;
    std::vector<zunda::UIAtlas*> atlases;

    explicit PanelOfSprites(int count)
    {
        const KestoEngine::Color32 colour(200, 100, 50, 255);
        const char* names[] = {"Atlas 0", "Atlas 1", "Atlas 2", "Atlas 3"};
        for (const char* name : names)
        {
            atlases.push_back(testatlas::MakeAtlas(
                name, 64, 64,
                {{"s0", KestoEngine::Rect(0, 0, 16, 16), KestoEngine::Rect(0, 0, 16, 16), colour},
                 {"s1", KestoEngine::Rect(16, 0, 16, 16), KestoEngine::Rect(16, 0, 16, 16), colour}}));
            keep.emplace_back(atlases.back());
        }
        KestoEngine::GameObject* root = KestoEngine::GameObject::New(brask::String::New("UI Root"));
        panel = root->AddComponent<zunda::UIPanel>();
        keepPanel = brask::GCHandle(panel);
        for (int i = 0; i < count; ++i)
        {
            KestoEngine::GameObject* go = KestoEngine::GameObject::New(brask::String::New("sprite"));
            go->get_transform()->set_parent(root->get_transform());
            go->get_transform()->set_localPosition(KestoEngine::Vector3(float(i % 40) * 20, float(i / 40) * 20, 0));
            go->get_transform()->set_localScale(KestoEngine::Vector3(16, 16, 1));
            BenchSprite* sprite = go->AddComponent<BenchSprite>();
            sprite->set_atlas(atlases[i % atlases.size()]);
            sprite->set_spriteName(brask::String::New("s0"));
            sprite->set_depth(i % 7);
            sprites.push_back(sprite);
            keep.emplace_back(sprite);
        }
        Frame();
        Frame();
    }
    ~PanelOfSprites() { DestroyAllGameObjectsAndComponents(); }
    // One frame of the toolkit: every sprite's update, then the panel's late update.
    void Frame()
    {
        for (BenchSprite* sprite : sprites)
            sprite->Update();
        panel->LateUpdate();
    }
    // The draw calls' mesh switches so far: one per upload.
    std::vector<bool> MeshSides()
    {
        std::vector<bool> sides;
        zunda::BetterList<brask::Ref<zunda::UIDrawCall>>* list = panel->get_drawCalls();
        for (int32_t i = 0; i < list->size; ++i)
            sides.push_back((*list)[i]->mEven);
        return sides;
    }
    static long Switched(const std::vector<bool>& before, const std::vector<bool>& after)
    {
        long n = 0;
        for (size_t i = 0; i < before.size() && i < after.size(); ++i)
            n += before[i] != after[i] ? 1 : 0;
        return n;
    }
};

void UnchangedSpriteFrame(benchmark::State& state)
{
    SetUpWorld();
    PanelOfSprites world(WidgetCount());
    double frameNs = 0, baselineNs = 0;
    long frames = 0, uploads = 0;
    float sink = 0;
    gSpriteFills = 0;
    for (auto _ : state)
    {
        const std::vector<bool> before = world.MeshSides();
        const Clock::time_point t0 = Clock::now();
        world.Frame();
        const Clock::time_point t1 = Clock::now();
        for (BenchSprite* sprite : world.sprites)
            sink += sprite->get_finalAlpha();
        const Clock::time_point t2 = Clock::now();
        uploads += PanelOfSprites::Switched(before, world.MeshSides());
        frameNs += Nanoseconds(t0, t1);
        baselineNs += Nanoseconds(t1, t2);
        ++frames;
    }
    benchmark::DoNotOptimize(sink);
    state.counters["sprites"] = static_cast<double>(world.sprites.size());
    state.counters["draw_calls"] = static_cast<double>(world.MeshSides().size());
    state.counters["frame_ns"] = frameNs / static_cast<double>(frames);
    state.counters["baseline_ns"] = baselineNs / static_cast<double>(frames);
    state.counters["ratio"] = frameNs / baselineNs;
    ReportGoal(state, "fills", static_cast<double>(gSpriteFills), Goal::AtMost, 0);
    ReportGoal(state, "uploads", static_cast<double>(uploads), Goal::AtMost, 0);
}
BENCHMARK(UnchangedSpriteFrame);

void OneSpriteChanged(benchmark::State& state)
{
    SetUpWorld();
    PanelOfSprites world(WidgetCount());
    BenchSprite* changing = world.sprites[world.sprites.size() / 2];
    brask::Ref<brask::String> entries[] = {brask::String::New("s1"), brask::String::New("s0")};
    double frameNs = 0;
    long frames = 0, uploads = 0;
    gSpriteFills = 0;
    for (auto _ : state)
    {
        changing->set_spriteName(entries[frames % 2].Get());
        const std::vector<bool> before = world.MeshSides();
        const Clock::time_point t0 = Clock::now();
        world.Frame();
        frameNs += Nanoseconds(t0, Clock::now());
        uploads += PanelOfSprites::Switched(before, world.MeshSides());
        ++frames;
    }
    const double n = static_cast<double>(frames);
    state.counters["sprites"] = static_cast<double>(world.sprites.size());
    state.counters["frame_ns"] = frameNs / n;
    ReportGoal(state, "fills", static_cast<double>(gSpriteFills) / n, Goal::Exactly, 1);
    ReportGoal(state, "uploads", static_cast<double>(uploads) / n, Goal::Exactly, 1);
}
BENCHMARK(OneSpriteChanged);

// Processor seconds to register `count` widgets under one panel: the game objects and widgets are made
// first, untimed; their materials are then set, which registers each with the panel.
double RegisterWidgetsSeconds(int count)
{
    FindOrMakeRegisteredShader("Unlit/Transparent Colored");
    KestoEngine::Material* material =
        KestoEngine::Material::New(KestoEngine::Shader::Find(brask::String::New("Unlit/Transparent Colored")));
    brask::GCHandle keepMaterial(material);
    KestoEngine::GameObject* root = KestoEngine::GameObject::New(brask::String::New("UI Root"));
    zunda::UIPanel* panel = root->AddComponent<zunda::UIPanel>();
    brask::GCHandle keepPanel(panel);
    std::vector<BenchQuad*> widgets;
    std::vector<brask::GCHandle> keepWidgets;
    widgets.reserve(count);
    keepWidgets.reserve(count);
    for (int i = 0; i < count; ++i)
    {
        KestoEngine::GameObject* go = KestoEngine::GameObject::New(brask::String::New("quad"));
        go->get_transform()->set_parent(root->get_transform());
        BenchQuad* w = go->AddComponent<BenchQuad>();
        widgets.push_back(w);
        keepWidgets.emplace_back(w);
    }
    // A collection first, so that the allocations of the set-up do not bring one into the timed
    // part; the thread's processor time, so that preemption on a shared machine does not count.
    brask_gc_collect(brask_gc_max_generation());
    const GC_word collections = GC_get_gc_no();
    const double start = ThreadSeconds();
    for (BenchQuad* w : widgets)
        w->set_material(material);
    double seconds = ThreadSeconds() - start;
    // A collection that came anyway marks every object of the set-up: its pause grows with the
    // scene, not with the registration, and the round does not count.
    if (GC_get_gc_no() != collections)
        seconds = 1e9;
    if (panel->get_widgets()->size != count)
        seconds = -1;
    DestroyAllGameObjectsAndComponents();
    return seconds;
}

void AddWidgets10000Versus1000(benchmark::State& state)
{
    SetUpWorld();
    const int small = IsBenchmarkSmokeRun() ? 100 : 1000;
    const int rounds = IsBenchmarkSmokeRun() ? 1 : 7;
    double bestSmall = 1e9, bestLarge = 1e9;
    bool allListed = true;
    for (auto _ : state)
        for (int r = 0; r < rounds; ++r)
        {
            const double s = RegisterWidgetsSeconds(small);
            const double l = RegisterWidgetsSeconds(small * 10);
            allListed = allListed && s >= 0 && l >= 0;
            bestSmall = std::min(bestSmall, s);
            bestLarge = std::min(bestLarge, l);
        }
    if (!allListed)
        state.SkipWithError("the panel did not list every widget once");
    state.counters["add_1000_ms"] = bestSmall * 1e3;
    state.counters["add_10000_ms"] = bestLarge * 1e3;
    ReportGoal(state, "add_10000_vs_1000", bestLarge / bestSmall, Goal::AtMost, 12);
}
BENCHMARK(AddWidgets10000Versus1000)->Iterations(1)->Unit(benchmark::kMillisecond);

void TinyTiles(benchmark::State& state)
{
    SetUpWorld();
    LogCapture quiet; // the too-small warning of every fill
    PanelOfSprites world(1);
    BenchSprite* tiled = world.sprites[0];
    tiled->set_type(zunda::UISprite::Type::Tiled);
    tiled->get_transform()->set_localScale(KestoEngine::Vector3(100000, 100000, 1));
    world.Frame();
    auto* verts = zunda::BetterList<KestoEngine::Vector3>::New();
    auto* uvs = zunda::BetterList<KestoEngine::Vector2>::New();
    auto* cols = zunda::BetterList<KestoEngine::Color32>::New();
    brask::GCHandle keepLists[] = {brask::GCHandle(verts), brask::GCHandle(uvs), brask::GCHandle(cols)};
    double fillNs = 0, baselineNs = 0;
    long fills = 0, quads = 0;
    for (auto _ : state)
    {
        verts->Clear();
        uvs->Clear();
        cols->Clear();
        const Clock::time_point t0 = Clock::now();
        tiled->OnFill(verts, uvs, cols);
        const Clock::time_point t1 = Clock::now();
        quads = verts->size / 4;
        verts->Clear();
        uvs->Clear();
        cols->Clear();
        const Clock::time_point t2 = Clock::now();
        for (long q = 0; q < quads * 4; ++q)
        {
            verts->Add(KestoEngine::Vector3(1, 0, 0));
            uvs->Add(KestoEngine::Vector2(1, 1));
            cols->Add(KestoEngine::Color32(255, 255, 255, 255));
        }
        const Clock::time_point t3 = Clock::now();
        fillNs += Nanoseconds(t0, t1);
        baselineNs += Nanoseconds(t2, t3);
        ++fills;
    }
    // About 100 x 100 at most: the tiles of a hundredth, and a partial one at each edge.
    ReportGoal(state, "quads", static_cast<double>(quads), Goal::AtMost, 101 * 101);
    state.counters["fill_ns"] = fillNs / static_cast<double>(fills);
    state.counters["baseline_ns"] = baselineNs / static_cast<double>(fills);
    state.counters["ratio"] = fillNs / baselineNs;
}
BENCHMARK(TinyTiles);
} // namespace
