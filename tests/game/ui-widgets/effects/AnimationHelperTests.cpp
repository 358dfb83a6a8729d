// The sprite animation helpers on a generated atlas: the replay after a pause counted from the end
// of the last play, and the one-shot animation that hands over to a sprite when it ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ui-widgets/controls/UISpriteAnimationInstant.h"
#include "game/ui-widgets/effects/TweenSequences.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "tests/zunda/FlipBookWorld.h"
#include "zunda/UISpriteAnimation.h"

namespace
{
using Lines = std::vector<std::string>;

class AnimationHelpers : public flipbooktest::FlipBookWorld
{
};

TEST_F(AnimationHelpers, ADelayedAnimationReplaysEachTimeItsPauseHasPassedSinceItsLastPlayEnded)
{
    // Three frames at 10 a second, played once; a pause of 0.1 s.
    zunda::UISprite* sprite = NewSprite({"fx_0", "fx_1", "fx_2"});
    auto* anim = sprite->get_gameObject()->AddComponent<zunda::UISpriteAnimation>();
    anim->set_namePrefix(Str("fx_"));
    anim->set_framesPerSecond(10);
    anim->set_loop(false);
    anim->Start();
    anim->Reset();
    auto* delayed = sprite->get_gameObject()->AddComponent<game::CDelaySpriteAnimation>();
    delayed->m_Sprite = sprite;
    delayed->m_SpriteAnim = anim;
    delayed->m_fDelay = 0.1f;
    delayed->Initialize();
    sprite->set_enabled(false);
    anim->set_enabled(false);
    // The steps the pause takes, by float sums of the fixed step.
    const float step = KestoEngine::Time::get_fixedDeltaTime();
    int pauseSteps = 0;
    for (float t = 0.0f; !(t >= 0.1f); ++pauseSteps)
        t += step;
    std::vector<int> starts, ends;
    bool playing = false;
    for (int i = 1; i <= 120; ++i)
    {
        Tick(step);
        if (anim->get_enabled())
            anim->Update();
        delayed->FixedUpdate();
        if (sprite->get_enabled() != playing)
        {
            playing = sprite->get_enabled();
            (playing ? starts : ends).push_back(i);
            EXPECT_EQ(playing, anim->get_enabled());
            if (playing)
            {
                EXPECT_EQ("fx_0", Shown(sprite)) << "each play starts from its first frame";
            }
        }
    }
    ASSERT_GE(ends.size(), 3u);
    EXPECT_EQ(pauseSteps, starts[0]);
    for (size_t k = 0; k + 1 < starts.size() && k < ends.size(); ++k)
    {
        EXPECT_EQ(pauseSteps, starts[k + 1] - ends[k]) << "the pause counts from the end of play " << k;
        // The animation's gathered time carries over from one play to the next.
        EXPECT_NEAR(ends[0] - starts[0], ends[k] - starts[k], 1) << "play " << k;
    }
}

TEST_F(AnimationHelpers, AOneShotEffectHandsOverToItsSpriteWhenItEndsAndRunsItsActionOnce)
{
    zunda::UISprite* frames = NewSprite({"fx_0", "fx_1"}, "flash");
    auto* anim = frames->get_gameObject()->AddComponent<game::UISpriteAnimationInstant>();
    anim->set_namePrefix(Str("fx_"));
    anim->set_framesPerSecond(10.0f);
    anim->Start();
    zunda::UISprite* after = NewSprite({"done"}, "after");
    after->get_gameObject()->SetActive(false);
    auto* effect = NewObject("effect")->AddComponent<game::CSprAnimInstantEffect>();
    effect->SprAnimInstant = anim;
    effect->SprEffect = after;
    effect->SetAction(Act("A"));
    effect->Show();
    EXPECT_TRUE(frames->get_gameObject()->get_activeSelf());
    EXPECT_EQ("fx_0", Shown(frames));
    for (int i = 0; i < 20; ++i)
    {
        Tick(0.07);
        if (anim->get_enabled() && anim->get_gameObject()->get_activeSelf())
            anim->Update();
        if (i < 2)
        {
            EXPECT_TRUE(flipbooktest::Calls().empty()) << "the action waits for the end of the animation";
        }
    }
    EXPECT_FALSE(frames->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(after->get_gameObject()->get_activeSelf());
    EXPECT_EQ(Lines{"A"}, flipbooktest::Calls());
    // Shown again: the animation's object comes back and it plays from its start.
    effect->Show();
    EXPECT_TRUE(frames->get_gameObject()->get_activeSelf());
    EXPECT_EQ("fx_0", Shown(frames));
}
} // namespace
