// The game's flip-books on a generated atlas: pass counting, waits before and between passes, the
// object switched off at the end with the end action (and in which order the component is
// disabled), durations per frame with their frame actions, and the one-shot helper.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ui-widgets/controls/InstantSpriteAnimationHelper.h"
#include "game/ui-widgets/controls/UIFrameAnimation.h"
#include "game/ui-widgets/controls/UISpriteAnimationInstant.h"
#include "tests/zunda/FlipBookWorld.h"
#include "zunda/UISpriteAnimation.h"

namespace
{
using flipbooktest::Calls;
using game::UIFrameAnimation;
using game::UISpriteAnimationInstant;
using Lines = std::vector<std::string>;

class GameFlipBooks : public flipbooktest::FlipBookWorld
{
protected:
    template <class Anim> Anim* NewAnimation(std::initializer_list<const char*> names)
    {
        zunda::UISprite* sprite = NewSprite(names);
        Anim* anim = sprite->get_gameObject()->AddComponent<Anim>();
        anim->set_namePrefix(Str("fx_"));
        anim->Start();
        flipbooktest::Watched() = brask::GCHandle(anim);
        return anim;
    }
    // What each update of `dt` seconds shows: the frame name, "-" for a hidden sprite, "off" once
    // the object is switched off.
    template <class Anim> Lines Play(Anim* anim, int frames, double dt)
    {
        Lines shown;
        for (int i = 0; i < frames; ++i)
        {
            Tick(dt);
            anim->Update();
            zunda::UISprite* sprite = anim->mSprite.Get();
            if (!anim->get_gameObject()->get_activeSelf())
                shown.push_back("off");
            else
                shown.push_back(sprite->get_enabled() ? Shown(sprite) : "-");
        }
        return shown;
    }
};

TEST_F(GameFlipBooks, OnePassOfFourFramesSwitchesTheObjectOffThenCallsTheEndActionOnce)
{
    auto* anim = NewAnimation<UISpriteAnimationInstant>({"fx_0", "fx_1", "fx_2", "fx_3"});
    anim->set_framesPerSecond(10.0f);
    anim->set_OnFinished(Act("Finished"));
    anim->Reset();
    EXPECT_EQ(Shown(anim->mSprite.Get()), "fx_0");
    // 0.07 s frames: a step whenever more than 0.1 s has gathered.
    EXPECT_EQ(Play(anim, 8, 0.07), (Lines{"fx_0", "fx_1", "fx_2", "fx_2", "fx_3", "off", "off", "off"}));
    EXPECT_EQ(Calls(), (Lines{"finished:disabled"})); // disabled before the action
    EXPECT_FALSE(anim->get_isPlaying());
    // Reset plays it again from the start.
    anim->Reset();
    EXPECT_TRUE(anim->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(anim->get_enabled());
    EXPECT_EQ(Play(anim, 2, 0.07), (Lines{"fx_0", "fx_1"}));
}

TEST_F(GameFlipBooks, WaitsBeforeAndBetweenPasses)
{
    struct Case
    {
        const char* name;
        bool pre;
        bool hide;
        int32_t loops;
        Lines shown;
    };
    const Case cases[] = {
        // 2 s hidden, then frame 0 shows and stepping begins.
        {"pre-interval", true, true, 1, {"-", "-", "-", "fx_0", "fx_1", "fx_2", "off"}},
        // Between passes the wait (which keeps the time gathered at the pass's end) hides the
        // sprite, or shows frame 0 with isHideInInterval clear.
        {"hidden wait", false, true, 0, {"fx_1", "fx_2", "-", "-", "fx_0", "fx_1", "fx_2"}},
        {"shown wait", false, false, 0, {"fx_1", "fx_2", "fx_0", "fx_0", "fx_0", "fx_1", "fx_2"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* anim = NewAnimation<UISpriteAnimationInstant>({"fx_0", "fx_1", "fx_2"});
        anim->set_framesPerSecond(10.0f);
        anim->set_interval(2.0f);
        anim->set_hasPreInterval(c.pre);
        anim->set_isHideInInterval(c.hide);
        anim->set_loopCount(c.loops);
        anim->Reset();
        EXPECT_EQ(anim->get_isIntervaling(), c.pre);
        EXPECT_EQ(Play(anim, 7, 0.5), c.shown);
    }
}

TEST_F(GameFlipBooks, SetFrameShowsAFrameWithoutMovingTheIndex)
{
    auto* anim = NewAnimation<UISpriteAnimationInstant>({"fx_0", "fx_1", "fx_2"});
    anim->SetFrame(2);
    EXPECT_EQ(Shown(anim->mSprite.Get()), "fx_2");
    anim->SetFrame(3);
    anim->SetFrame(-1);
    EXPECT_EQ(Shown(anim->mSprite.Get()), "fx_2");
    EXPECT_EQ(anim->mIndex, 0);
}

TEST_F(GameFlipBooks, FrameDurationsWithTheFrameZeroActionEachPass)
{
    auto* anim = NewAnimation<UIFrameAnimation>({"fx_0", "fx_1", "fx_2"});
    for (float seconds : {0.5f, 0.1f, 0.1f})
        anim->m_FrameSecList->Add(seconds);
    anim->RebuildSpriteList();
    anim->set_loopCount(0);
    anim->SetFrameEvent(0, Act("A"));
    anim->SetFrameEvent(2, Act("B"));
    anim->Reset();
    EXPECT_EQ(Calls(), (Lines{"A"}));
    // 0.08 s frames: frame 0 until more than 0.5 s has passed, then 0.1 s each.
    EXPECT_EQ(Play(anim, 10, 0.08),
              (Lines{"fx_0", "fx_0", "fx_0", "fx_0", "fx_0", "fx_0", "fx_1", "fx_2", "fx_0", "fx_0"}));
    EXPECT_EQ(Calls(), (Lines{"A", "B", "A"}));
}

TEST_F(GameFlipBooks, TheLastPassCallsTheEndActionBeforeTheComponentIsDisabled)
{
    auto* anim = NewAnimation<UIFrameAnimation>({"fx_0", "fx_1"});
    for (float seconds : {0.1f, 0.1f})
        anim->m_FrameSecList->Add(seconds);
    anim->RebuildSpriteList();
    anim->set_OnFinished(Act("Finished"));
    anim->Reset();
    EXPECT_EQ(Play(anim, 4, 0.15), (Lines{"fx_1", "off", "off", "off"}));
    EXPECT_EQ(Calls(), (Lines{"finished"}));
    EXPECT_FALSE(anim->get_enabled());
}

TEST_F(GameFlipBooks, FewerDurationsThanFramesPlaysNothing)
{
    auto* anim = NewAnimation<UIFrameAnimation>({"fx_0", "fx_1", "fx_2"});
    anim->m_FrameSecList->Add(0.1f);
    anim->RebuildSpriteList();
    anim->Reset();
    EXPECT_EQ(Play(anim, 3, 0.2), (Lines{"fx_0", "fx_0", "fx_0"}));
}

TEST_F(GameFlipBooks, ResetAfterAHidingIntervalShowsTheSprite)
{
    auto* anim = NewAnimation<UIFrameAnimation>({"fx_0", "fx_1"});
    for (float seconds : {0.1f, 0.1f})
        anim->m_FrameSecList->Add(seconds);
    anim->RebuildSpriteList();
    anim->set_loopCount(0);
    anim->set_interval(5.0f);
    anim->Reset();
    EXPECT_EQ(Play(anim, 2, 0.15), (Lines{"fx_1", "-"}));
    anim->Reset();
    EXPECT_TRUE(anim->mSprite->get_enabled());
    EXPECT_FALSE(anim->get_isIntervaling());
}

TEST_F(GameFlipBooks, ASecondActionForAFrameReplacesTheFirst)
{
    auto* anim = NewAnimation<UIFrameAnimation>({"fx_0", "fx_1", "fx_2"});
    anim->SetFrameEvent(2, Act("A"));
    anim->SetFrameEvent(2, Act("B"));
    EXPECT_EQ(anim->GetFrameEventCnt(), 1);
    anim->RunFrameEvent(2);
    EXPECT_EQ(Calls(), (Lines{"B"}));
}

TEST_F(GameFlipBooks, TheHelperSwitchesAStoppedAnimationOff)
{
    zunda::UISprite* sprite = NewSprite({"fx_0", "fx_1"});
    KestoEngine::GameObject* go = sprite->get_gameObject();
    auto* anim = go->AddComponent<zunda::UISpriteAnimation>();
    anim->mPrefix = Str("fx_");
    anim->set_loop(false);
    anim->Start();
    auto* helper = go->AddComponent<game::InstantSpriteAnimationHelper>();
    go->SetActive(false);
    helper->Play();
    EXPECT_TRUE(go->get_activeSelf());
    helper->Update();
    EXPECT_TRUE(go->get_activeSelf());
    for (int i = 0; i < 2; ++i)
    {
        Tick(0.1);
        anim->Update();
    }
    EXPECT_FALSE(anim->get_isPlaying());
    helper->Update();
    EXPECT_FALSE(go->get_activeSelf());
}
} // namespace
