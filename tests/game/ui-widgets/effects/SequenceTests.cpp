// The tween sequences with the toolkit's tweens stepped frame by frame on the virtual clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Input/TimeManager.h"
#include "game/ui-widgets/effects/TweenSequences.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "tests/game/ui-widgets/effects/EffectsTestWorld.h"
#include "zunda/TweenAlpha.h"
#include "zunda/UIPanel.h"
#include "zunda/ZundaTools.h"

namespace
{
using Lines = std::vector<std::string>;
using effectstest::Calls;

constexpr double kFrame = 1.0 / 60.0;

class Sequences : public effectstest::EffectsWorld
{
protected:
    void SetUp() override
    {
        EffectsWorld::SetUp();
        GetTimeManager().SetTime(now);
    }
    // A frame on both clocks: the running tweens' updates, then the end of the frame.
    void Frame()
    {
        AdvanceRealTime(kFrame);
        now += kFrame;
        GetTimeManager().SetTime(now);
        auto* tweens = zunda::ZundaTools::FindActive<zunda::UITweener>();
        for (uintptr_t i = 0; tweens != nullptr && i < tweens->Length(); ++i)
            if (zunda::UITweener* t = tweens->Data()[i].Get(); brask::IsAlive(t) && t->get_enabled())
                t->Update();
        EndOfFrame();
    }
    double now = 10.0;
};

TEST_F(Sequences, AListPlaysItsTweensInTurnWithTheirActionsBetweenAndTheEndLast)
{
    KestoEngine::GameObject* go = NewObject("list");
    auto* list = go->AddComponent<game::CListTween>();
    list->set_enabled(false);
    std::vector<zunda::TweenAlpha*> tweens;
    for (const char* name : {"t0", "t1", "t2"})
    {
        auto* tween = NewObject(name, go)->AddComponent<zunda::TweenAlpha>();
        tween->duration = 0.1f;
        tween->set_enabled(false);
        tweens.push_back(tween);
        list->TweenList->Add(tween);
    }
    list->AddAction(0, Act("A"));
    list->AddAction(2, Act("C"));
    list->EndListTween = game::CListTween::OnFinished::Create(recorder.Target(), "Done");
    list->set_enabled(true);
    Lines order;
    int playing = -1;
    for (int frame = 0; frame < 60; ++frame)
    {
        for (int i = 0; i < 3; ++i)
            if (tweens[i]->get_enabled() && playing != i)
            {
                playing = i;
                Calls().push_back("t" + std::to_string(i));
            }
        Frame();
    }
    EXPECT_EQ((Lines{"t0", "A", "t1", "t2", "C", "end"}), Calls());
    // A second action for one index is refused.
    EXPECT_ANY_THROW(list->AddAction(0, Act("B")));
    list->ClearTweenAction();
    list->AddAction(0, Act("B"));
    // Replayed: from the first tween again.
    Calls().clear();
    list->Replay();
    EXPECT_TRUE(tweens[0]->get_enabled());
    EXPECT_FALSE(tweens[2]->get_enabled());
}

TEST_F(Sequences, AnEmptyListDoesNothingOnEnabling)
{
    auto* list = NewObject("list")->AddComponent<game::CListTween>();
    list->EndListTween = game::CListTween::OnFinished::Create(recorder.Target(), "Done");
    list->Replay();
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_TRUE(Calls().empty());
}

TEST_F(Sequences, AClippingSlideEndsExactlyOnItsTarget)
{
    KestoEngine::GameObject* go = NewObject("clip");
    auto* panel = go->AddComponent<zunda::UIPanel>();
    panel->set_clipRange(KestoEngine::Vector4(0, 0, 100, 100));
    auto* move = go->AddComponent<game::CPanelClippingMove>();
    move->m_ClipPanel = panel;
    move->TotalMoveTime = 0.25f;
    move->set_enabled(false);
    move->set_enabled(true);
    const KestoEngine::Vector4 target(33.3f, -12.7f, 250.1f, 80.9f);
    move->SetPosition(target);
    for (int i = 0; i < 100 && move->get_enabled(); ++i)
    {
        now += 0.013 + 0.01 * (i % 3);
        GetTimeManager().SetTime(now);
        move->Update();
        if (move->get_enabled())
        {
            EXPECT_LT(panel->get_clipRange().x, target.x);
        }
    }
    EXPECT_FALSE(move->get_enabled());
    const KestoEngine::Vector4 end = panel->get_clipRange();
    EXPECT_EQ(target.x, end.x);
    EXPECT_EQ(target.y, end.y);
    EXPECT_EQ(target.z, end.z);
    EXPECT_EQ(target.w, end.w);
}
} // namespace
