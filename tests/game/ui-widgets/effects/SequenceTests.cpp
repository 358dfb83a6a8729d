// The tween sequences with the toolkit's tweens stepped frame by frame on the virtual clock.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "Runtime/Input/TimeManager.h"
#include "game/ui-widgets/effects/TweenSequences.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "tests/game/ui-widgets/effects/EffectsTestWorld.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenPosition.h"
#include "zunda/UISprite.h"
#include "zunda/UIPanel.h"
#include "zunda/ZundaTools.h"

namespace
{
using Lines = std::vector<std::string>;
using effectstest::Calls;

class Sequences : public effectstest::EffectsWorld
{
protected:
    void Frame() { TweenFrame(); }
};

// The list is filled while it is disabled and begins to play when it is enabled. Index 1 gets no
// action on purpose, so t2 has to follow t1 directly.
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
    // The action table has its entries before the first action is given.
    const void* entries = list->DicTweenAction->_keys.Get();
    ASSERT_NE(entries, nullptr);
    EXPECT_EQ(0, list->DicTweenAction->get_Count());
    list->AddAction(0, Act("A"));
    list->AddAction(2, Act("C"));
    EXPECT_EQ(entries, list->DicTweenAction->_keys.Get());
    // The end callback passes the finished object along, so it is bound to Done and not built with
    // Act. Done records the line "end".
    list->EndListTween = game::CListTween::OnFinished::Create(recorder.Target(), "Done");
    list->set_enabled(true);
    Lines order;
    // A second of frames, each tween noted when it starts to play.
    auto play = [&] {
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
    };
    play();
    EXPECT_EQ((Lines{"t0", "A", "t1", "t2", "C", "end"}), Calls());
    // A second action for one index is refused.
    EXPECT_ANY_THROW(list->AddAction(0, Act("B")));
    // Index 0 can be given again only after the table is emptied. That drops the action of index 2
    // as well, so the second run has no "C".
    list->ClearTweenAction();
    list->AddAction(0, Act("B"));
    EXPECT_EQ(entries, list->DicTweenAction->_keys.Get());
    // Replayed: from the first tween again.
    Calls().clear();
    list->Replay();
    EXPECT_TRUE(tweens[0]->get_enabled());
    EXPECT_FALSE(tweens[2]->get_enabled());
    // The replay runs through again with the new action; every tween is told of its end by the
    // list's one kept delegate.
    const zunda::UITweener::OnFinished* told = tweens[0]->onFinished.Get();
    ASSERT_NE(told, nullptr);
    play();
    EXPECT_EQ((Lines{"t0", "B", "t1", "t2", "end"}), Calls());
    for (zunda::TweenAlpha* tween : tweens)
        EXPECT_EQ(tween->onFinished.Get(), told);
}

// The component is enabled and then replayed with no tween in its list. The end callback is set,
// yet it must not run, because nothing was played that could end.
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
    // Switching it off and on runs its enabling again, this time with the panel and the move time
    // set.
    move->set_enabled(false);
    move->set_enabled(true);
    const KestoEngine::Vector4 target(33.3f, -12.7f, 250.1f, 80.9f);
    move->SetPosition(target);
    for (int i = 0; i < 100 && move->get_enabled(); ++i)
    {
        // The steps of 13, 23 and 33 ms are uneven so that none lands on the move time. Counted
        // from SetPosition, eleven steps make 0.243 s and the twelfth 0.276 s, so the slide passes
        // 0.25 s and has to stop at the target all the same.
        now += 0.013 + 0.01 * (i % 3);
        GetTimeManager().SetTime(now);
        move->Update();
        if (move->get_enabled())
        {
            // Until it ends the slide must stay short of the target, so it neither jumps there at
            // once nor overshoots.
            EXPECT_LT(panel->get_clipRange().x, target.x);
        }
    }
    EXPECT_FALSE(move->get_enabled());
    const KestoEngine::Vector4 end = panel->get_clipRange();
    // Compared exactly, because a last position worked out by interpolation could miss such values
    // by a rounding error.
    EXPECT_EQ(target.x, end.x);
    EXPECT_EQ(target.y, end.y);
    EXPECT_EQ(target.z, end.z);
    EXPECT_EQ(target.w, end.w);
}

// Both moves sit on the same object and write the same position, so only one may run at a time.
// They start from the object's first place, and the second leaves it at x = 200.
TEST_F(Sequences, APositionListPlaysOnceFromItsStartAndEnablingAgainOnlyStopsIt)
{
    KestoEngine::GameObject* go = NewObject("moves");
    auto* list = go->AddComponent<game::CListTweenPosition>();
    std::vector<zunda::TweenPosition*> moves;
    for (float x : {100.0f, 200.0f})
    {
        auto* move = go->AddComponent<zunda::TweenPosition>();
        move->from = go->get_transform()->get_localPosition();
        move->to = KestoEngine::Vector3(x, 0, 0);
        move->duration = 0.1f;
        moves.push_back(move);
        list->TwPosList->Add(move);
    }
    // Enabled before its start: every tween stopped at its start.
    list->set_enabled(false);
    list->set_enabled(true);
    EXPECT_FALSE(moves[0]->get_enabled());
    EXPECT_FALSE(moves[1]->get_enabled());
    // Enabling alone has just stopped both tweens, so it is this call that sets the first one
    // going.
    list->Start();
    EXPECT_TRUE(moves[0]->get_enabled());
    std::vector<int> order;
    for (int frame = 0; frame < 40; ++frame)
    {
        for (int i = 0; i < 2; ++i)
            if (moves[i]->get_enabled() && (order.empty() || order.back() != i))
                order.push_back(i);
        Frame();
    }
    EXPECT_EQ((std::vector<int>{0, 1}), order);
    EXPECT_FALSE(moves[1]->get_enabled()) << "the list stops after its last tween";
    EXPECT_EQ(200.0f, go->get_transform()->get_localPosition().x);
    // Its start ran once: enabling it again plays nothing.
    list->set_enabled(false);
    list->set_enabled(true);
    for (int frame = 0; frame < 10; ++frame)
        Frame();
    EXPECT_FALSE(moves[0]->get_enabled());
    EXPECT_FALSE(moves[1]->get_enabled());
}

// Both fades write the alpha of the same sprite, so the one still running has to be off before the
// other starts, or they would overwrite each other.
TEST_F(Sequences, AFadeInDuringAFadeOutStopsTheFadeOutWhereItIsAndFadesInFromItsStart)
{
    KestoEngine::GameObject* go = NewObject("fade");
    auto* sprite = go->AddComponent<zunda::UISprite>();
    auto* in = go->AddComponent<zunda::TweenAlpha>();
    auto* out = go->AddComponent<zunda::TweenAlpha>();
    for (auto [tween, from, to] : {std::tuple{in, 0.0f, 1.0f}, std::tuple{out, 1.0f, 0.0f}})
    {
        tween->from = from;
        tween->to = to;
        tween->duration = 0.5f;
        tween->set_enabled(false);
    }
    auto* fade = go->AddComponent<game::CFadeInOut>();
    fade->FadeIn = in;
    fade->FadeOut = out;
    fade->PlayFadeOut();
    EXPECT_TRUE(out->get_enabled());
    EXPECT_FALSE(in->get_enabled());
    // Ten frames are about a third of the 30-frame fade, so the fade-out is caught clearly between
    // its start and its end.
    for (int frame = 0; frame < 10; ++frame)
        Frame();
    const float halfway = out->get_tweenFactor();
    EXPECT_GT(halfway, 0.0f);
    EXPECT_LT(halfway, 1.0f);
    fade->PlayFadeIn();
    EXPECT_FALSE(out->get_enabled());
    EXPECT_EQ(halfway, out->get_tweenFactor()) << "the fade-out stays where it was";
    EXPECT_TRUE(in->get_enabled());
    EXPECT_EQ(0.0f, in->get_tweenFactor());
    // No frame has run since PlayFadeIn, so the start value has to be applied by the call itself;
    // otherwise the sprite would show the fade-out's alpha until the next update.
    EXPECT_EQ(0.0f, sprite->get_alpha()) << "the fade-in starts from its start";
    // Forty frames outlast the 30-frame fade-in, so the alpha has to arrive at exactly 1.
    for (int frame = 0; frame < 40; ++frame)
        Frame();
    EXPECT_EQ(1.0f, sprite->get_alpha());
}
} // namespace
