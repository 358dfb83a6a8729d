// A scrolling list at rest leaves the late pass until something it acts on changes: woken, it
// coasts, springs back and fades its scroll bar frame by frame as a list that never rests does,
// with the same real-time steps (whole milliseconds, the rest carried over).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Input/TimeManager.h"
#include "scripting-api/application/TimeAndRandom.h" // Time
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/Support/TestList.h"
#include "tests/zunda/ZundaWorld.h"
#include "zunda/UIDraggablePanel.h"
#include "zunda/UIPanel.h"
#include "zunda/UIScrollBar.h"
#include "zunda/UISprite.h"

namespace zundatest
{
namespace
{
using KestoEngine::GameObject;
using KestoEngine::Vector2;
using KestoEngine::Vector3;
using KestoEngine::Vector4;
using zunda::UIDraggablePanel;
using zunda::UIScrollBar;

class ZundaListRest : public ZundaWorld
{
public:
    static GameObject* Object(const char* name, GameObject* parent = nullptr) { return NewObject(name, parent); }
    // A frame of the engine's update and late passes, a frame's time not a whole number of
    // milliseconds (the clock carries the rest).
    static void Frame()
    {
        AdvanceRealTime(0.0167);
        GetTimeManager().Update();
        GetBehaviourManager().Update();
        GetLateBehaviourManager().Update();
        EndOfFrame();
    }

protected:
    void TearDown() override
    {
        UIDraggablePanel::sMayRest = true;
        ZundaWorld::TearDown();
    }
};
using Access = ZundaListRest;

struct Scene
{
    testlist::List list;
    UIScrollBar* bar;
};

struct Step
{
    const char* name;
    void (*change)(Scene& s);
};

const Step kSteps[] = {
    {"standing", [](Scene&) {}},
    {"given momentum", [](Scene& s) { s.list.drag->set_currentMomentum(Vector3(0, 6, 0)); }},
    {"scrolled", [](Scene& s) { s.list.drag->Scroll(-2.0f); }},
    {"pressed, moved past its end and let go",
     [](Scene& s) {
         s.list.drag->PressAt(true, 0, Vector3::zero());
         s.list.drag->MoveRelative(Vector3(0, -80, 0));
         s.list.drag->PressAt(false, 0, Vector3::zero());
     }},
    {"its clip resized to hold the content",
     [](Scene& s) {
         const Vector4 clip = s.list.panel->get_clipRange();
         s.list.panel->set_clipRange(Vector4(clip.x, clip.y, clip.z, 600));
     }},
    {"its bar's alpha set", [](Scene& s) { s.bar->set_alpha(0.75f); }},
    {"its clip resized to a part of the content",
     [](Scene& s) {
         const Vector4 clip = s.list.panel->get_clipRange();
         s.list.panel->set_clipRange(Vector4(clip.x, clip.y, clip.z, 200));
     }},
    {"its content cut to fit (the panel tells of its change)",
     [](Scene& s) {
         for (size_t i = 3; i < s.list.items.size(); ++i)
             s.list.items[i]->get_gameObject()->SetActive(false);
     }},
    {"enabled again",
     [](Scene& s) {
         s.list.drag->set_enabled(false);
         s.list.drag->set_enabled(true);
     }},
};

// What a frame shows of the list, exactly: the content's place, the clip, the bar's alpha and the
// momentum; then the clock's step, when the list's late update ran in the frame (a resting list
// keeps the step it took last, which nothing reads).
std::string Shown(const Scene& s)
{
    const Vector3 at = s.list.drag->get_transform()->get_localPosition();
    const Vector4 clip = s.list.panel->get_clipRange();
    const int32_t rest = s.list.drag->mRestFrame;
    const bool ran = rest < 0 || rest == KestoEngine::Time::get_frameCount();
    char line[256];
    std::snprintf(line, sizeof line, "y %a clip %a %a bar %a momentum %a | dt %a", at.y, clip.y, clip.w,
                  s.bar->get_alpha(), s.list.drag->mMomentum.y, ran ? s.list.drag->get_realTimeDelta() : 0.0f);
    return ran ? std::string(line) : std::string(line, std::string(line).find(" | "));
}

// Runs every step on a new list through the engine's passes, still frames before each change and
// frames enough after it for coasting, springs and fades to end; answers every frame after each
// change. `rested` is told whether the list rested before each change, `walked` the late pass's
// entries then.
std::vector<std::string> RunSteps(std::vector<bool>& rested, std::vector<size_t>& walked)
{
    Scene s;
    UIScrollBar* bar = Access::Object("bar")->AddComponent<UIScrollBar>();
    zunda::UISprite* bg = Access::Object("background", bar->get_gameObject())->AddComponent<zunda::UISprite>();
    zunda::UISprite* fg = Access::Object("foreground", bar->get_gameObject())->AddComponent<zunda::UISprite>();
    bg->get_transform()->set_localScale(Vector3(10, 200, 1));
    bar->set_background(bg);
    bar->set_foreground(fg);
    s.bar = bar;
    s.list = testlist::MakeList({});
    s.list.drag->verticalScrollBar = bar;
    s.list.drag->scrollWheelFactor = 0.25f;
    std::vector<std::string> shown;
    for (const Step& step : kSteps)
    {
        for (int still = 0; still < 40; ++still)
            Access::Frame();
        rested.push_back(s.list.drag->mRestFrame >= 0);
        walked.push_back(GetLateBehaviourManager().GetActiveCount());
        step.change(s);
        for (int after = 0; after < 60; ++after)
        {
            Access::Frame();
            shown.push_back(std::string(step.name) + ": " + Shown(s));
        }
    }
    KestoEngine::Object::DestroyImmediate(s.list.panel->get_gameObject());
    KestoEngine::Object::DestroyImmediate(bar->get_gameObject());
    Access::Frame();
    return shown;
}
} // namespace

TEST_F(ZundaListRest, EveryChangeAfterAListWentToRestMovesItAsAListThatNeverRests)
{
    UIDraggablePanel::sMayRest = false;
    std::vector<bool> neverRested;
    std::vector<size_t> walkedAlways;
    const std::vector<std::string> reference = RunSteps(neverRested, walkedAlways);
    UIDraggablePanel::sMayRest = true;
    std::vector<bool> rested;
    std::vector<size_t> walked;
    const std::vector<std::string> shown = RunSteps(rested, walked);
    ASSERT_EQ(std::size(kSteps), rested.size());
    for (size_t i = 0; i < rested.size(); ++i)
    {
        SCOPED_TRACE(kSteps[i].name);
        EXPECT_FALSE(neverRested[i]);
        EXPECT_TRUE(rested[i]) << "the list at rest before the change";
        EXPECT_EQ(walkedAlways[i] - 1, walked[i]) << "the late pass does not walk the resting list";
    }
    ASSERT_EQ(reference.size(), shown.size());
    for (size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(reference[i].substr(0, shown[i].size()), shown[i]) << "frame " << i % 60 << " after the change";
}
} // namespace zundatest
