// The toolkit's flip-books on a generated atlas: the frame order, one step per engine frame, the end
// frame, looping and stopping, the pause frame and its actions, and what does nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/zunda/FlipBookWorld.h"
#include "zunda/UIPauseSpriteAnimation.h"
#include "zunda/UISpriteAnimation.h"

namespace
{
using flipbooktest::Calls;
using zunda::UIPauseSpriteAnimation;
using zunda::UISpriteAnimation;
using Lines = std::vector<std::string>;

class FlipBooks : public flipbooktest::FlipBookWorld
{
protected:
    // Builds a sprite on an atlas with the given names and brings its animation to its first
    // frame. The prefix is written before Start and Reset, so the frame list they leave behind
    // already uses it.
    UISpriteAnimation* NewAnimation(std::initializer_list<const char*> names, const char* prefix = "fx_")
    {
        zunda::UISprite* sprite = NewSprite(names);
        UISpriteAnimation* anim = sprite->get_gameObject()->AddComponent<UISpriteAnimation>();
        anim->mPrefix = Str(prefix);
        anim->Start();
        anim->Reset();
        return anim;
    }
    // The frame names shown after each of `frames` updates of `dt` seconds.
    template <class Anim> Lines Play(Anim* anim, int frames, double dt = 0.1)
    {
        Lines shown;
        for (int i = 0; i < frames; ++i)
        {
            // Time moves first and Update is then called by hand, so each entry of the result is
            // the picture after exactly one step of dt.
            Tick(dt);
            anim->Update();
            shown.push_back(Shown(anim->mSprite.Get()));
        }
        return shown;
    }
};

// Names are compared character by character, not as numbers: "fx_10" and "fx_2" differ first at
// '1' and '2', so ten comes before two. "glow" lacks the prefix and is left out.
TEST_F(FlipBooks, FramesSortInTextOrderAndTakeTheirPrefix)
{
    UISpriteAnimation* anim = NewAnimation({"fx_2", "glow", "fx_10", "fx_1"});
    ASSERT_EQ(anim->get_frames(), 3);
    EXPECT_EQ(anim->mSpriteNames->get_Item(0)->ToUTF8(), "fx_1");
    EXPECT_EQ(anim->mSpriteNames->get_Item(1)->ToUTF8(), "fx_10"); // before "fx_2"
    EXPECT_EQ(anim->mSpriteNames->get_Item(2)->ToUTF8(), "fx_2");
    anim->set_namePrefix(Str(""));
    EXPECT_EQ(anim->get_frames(), 4); // an empty prefix takes every entry
    anim->set_namePrefix(Str("none_"));
    EXPECT_EQ(anim->get_frames(), 0);
}

TEST_F(FlipBooks, FramesSortInTextOrderWhateverTheAtlasOrder)
{
    struct Case
    {
        const char* what;
        std::initializer_list<const char*> atlas;
        Lines frames;
    };
    const Case cases[] = {
        {"in order", {"fx_a", "fx_b", "fx_c"}, {"fx_a", "fx_b", "fx_c"}},
        {"reversed", {"fx_c", "fx_b", "fx_a"}, {"fx_a", "fx_b", "fx_c"}},
        {"the last first, others between",
         {"fx_d", "x", "fx_a", "fx_c", "y", "fx_b"},
         {"fx_a", "fx_b", "fx_c", "fx_d"}},
        {"one", {"fx_only"}, {"fx_only"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Every case makes a new sprite and animation in the same world; no state of the previous
        // one is used.
        UISpriteAnimation* anim = NewAnimation(c.atlas);
        Lines frames;
        for (int32_t i = 0; i < anim->get_frames(); ++i)
            frames.push_back(anim->mSpriteNames->get_Item(i)->ToUTF8());
        EXPECT_EQ(c.frames, frames);
    }
}

TEST_F(FlipBooks, AtThirtyFramesASecondAndTenthSecondFramesItStepsOncePerFrame)
{
    UISpriteAnimation* anim = NewAnimation({"fx_0", "fx_1", "fx_2", "fx_3", "fx_4"});
    EXPECT_EQ(Shown(anim->mSprite.Get()), "fx_0");
    // An update of 0.1 s holds three steps of 1/30 s, yet the picture moves on by one. After the
    // fifth name it wraps to "fx_0".
    EXPECT_EQ(Play(anim, 6), (Lines{"fx_1", "fx_2", "fx_3", "fx_4", "fx_0", "fx_1"}));
    // The surplus is carried: 6 × (0.1 − 1/30) seconds wait in the gathered time.
    EXPECT_NEAR(anim->mDelta, 0.4f, 1e-4f);
}

// The end frame itself is never shown. With "fx_2" as the end, a looping pass alternates between
// "fx_0" and "fx_1", while a single pass stays on "fx_1" and stops playing.
TEST_F(FlipBooks, TheEndFrameEndsAPassBeforeItShows)
{
    struct Case
    {
        const char* name;
        bool loop;
        Lines shown;
        bool playing;
    };
    const Case cases[] = {
        {"looping", true, {"fx_1", "fx_0", "fx_1", "fx_0", "fx_1"}, true},
        {"once", false, {"fx_1", "fx_1", "fx_1", "fx_1", "fx_1"}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        UISpriteAnimation* anim = NewAnimation({"fx_0", "fx_1", "fx_2", "fx_3", "fx_4"});
        anim->set_loop(c.loop);
        anim->set_AnimEndSpriteName(Str("fx_2"));
        EXPECT_EQ(Play(anim, 5), c.shown);
        EXPECT_EQ(anim->get_isPlaying(), c.playing);
    }
}

TEST_F(FlipBooks, NothingPlaysWithoutFramesAndOneFrameNeverSteps)
{
    // A sprite without atlas.
    KestoEngine::GameObject* bare = NewObject("bare", PanelObject());
    zunda::UISprite* plain = bare->AddComponent<zunda::UISprite>();
    UISpriteAnimation* none = bare->AddComponent<UISpriteAnimation>();
    none->Start();
    none->Reset();
    Tick(0.1);
    none->Update();
    EXPECT_EQ(none->get_frames(), 0);
    EXPECT_EQ(Shown(plain), "");
    // No sprite at all.
    UISpriteAnimation* alone = NewObject("alone")->AddComponent<UISpriteAnimation>();
    alone->Start();
    alone->Reset();
    alone->Update();
    EXPECT_EQ(alone->get_frames(), 0);
    // One frame: shown by Reset, never stepped.
    UISpriteAnimation* one = NewAnimation({"fx_0", "glow"});
    // "glow" does not carry the prefix, so the list has one entry although the atlas has two
    // names.
    EXPECT_EQ(Play(one, 3), (Lines{"fx_0", "fx_0", "fx_0"}));
    EXPECT_EQ(one->GetCurIndex(), 0);
}

TEST_F(FlipBooks, SetIndexOutsideTheFramesLeavesTheSprite)
{
    UISpriteAnimation* anim = NewAnimation({"fx_0", "fx_1", "fx_2"});
    anim->SetIndex(2);
    EXPECT_EQ(Shown(anim->mSprite.Get()), "fx_2");
    // With three frames the valid indexes are 0 to 2, so these are the nearest values outside on
    // both sides.
    for (int32_t index : {3, -1})
    {
        anim->SetIndex(index);
        EXPECT_EQ(Shown(anim->mSprite.Get()), "fx_2");
        // The index is stored as given and not clamped; just the picture stays. Code that reads it
        // back must expect a value outside the list.
        EXPECT_EQ(anim->GetCurIndex(), index);
    }
}

TEST_F(FlipBooks, TheFrameListIsRebuiltOnlyOnAPrefixOrLanguageChange)
{
    UISpriteAnimation* anim = NewAnimation({"fx_0", "fx_1", "en_fx_0", "en_fx_1", "en_fx_2"});
    anim->set_isLocalizeImage(true);
    // Rebuilt by hand before the counter is reset, so this rebuild is not counted below.
    anim->RebuildSpriteList();
    EXPECT_EQ(anim->get_frames(), 2); // Korean: the base names
    UISpriteAnimation::ResetRebuildCountForTests();
    Play(anim, 20);
    // The prefix is already "fx_", so setting it again must not cause a rebuild.
    anim->set_namePrefix(Str("fx_"));
    EXPECT_EQ(UISpriteAnimation::RebuildCount(), 0);
    game::OptionManager::get_Instance()->Language = game::eLanguage::fr;
    Play(anim, 2);
    // Two updates run after the change but one rebuild is counted: the new language is remembered
    // by the first.
    EXPECT_EQ(UISpriteAnimation::RebuildCount(), 1);
    EXPECT_EQ(anim->get_frames(), 3); // the English frames of every other language
    EXPECT_EQ(Play(anim, 1)[0].substr(0, 3), "en_");
}

class PauseFlipBooks : public FlipBooks
{
protected:
    // The pause index, pause time and both actions are set before Start and Reset, so the first
    // pass already runs with them. The first action logs "last", the second "paused".
    UIPauseSpriteAnimation* NewPausing(int32_t pauseIndex, float pauseTime)
    {
        zunda::UISprite* sprite = NewSprite({"fx_0", "fx_1", "fx_2"});
        auto* anim = sprite->get_gameObject()->AddComponent<UIPauseSpriteAnimation>();
        anim->mPrefix = Str("fx_");
        anim->set_PauseIndex(pauseIndex);
        anim->set_PauseTime(pauseTime);
        anim->SetActionLastIndex(Act("LastIndex"), Act("Paused"));
        anim->Start();
        anim->Reset();
        return anim;
    }
};

TEST_F(PauseFlipBooks, PauseIndexZeroHoldsFromTheSecondPassAndCallsThePauseOnce)
{
    UIPauseSpriteAnimation* anim = NewPausing(0, 0.25f);
    // "fx_0" is reached again in the third update. The fourth and fifth bring the wait to 0.1 and
    // 0.2 s, below 0.25, so it holds; the sixth makes 0.3 and moves on. The "fx_0" shown by Reset
    // does not pause.
    EXPECT_EQ(Play(anim, 6), (Lines{"fx_1", "fx_2", "fx_0", "fx_0", "fx_0", "fx_1"}));
    EXPECT_EQ(Calls(), (Lines{"last", "paused"}));
    // A later pass holds again without a second pause call.
    Calls().clear();
    EXPECT_EQ(Play(anim, 5), (Lines{"fx_2", "fx_0", "fx_0", "fx_0", "fx_1"}));
    EXPECT_EQ(Calls(), (Lines{"last"}));
    // Reset arms the pause call again.
    anim->Reset();
    Calls().clear();
    // Four updates end in the middle of the hold, and the pause action has already run by then, so
    // it does not wait for the pause to end.
    Play(anim, 4);
    EXPECT_EQ(Calls(), (Lines{"last", "paused"}));
}

TEST_F(PauseFlipBooks, APauseTimeOfZeroEndsInTheNextFrameWithoutThePauseAction)
{
    UIPauseSpriteAnimation* anim = NewPausing(1, 0.0f);
    // The pause on "fx_1" takes no extra update: the sequence is the same as without a pause.
    EXPECT_EQ(Play(anim, 3), (Lines{"fx_1", "fx_2", "fx_0"}));
    EXPECT_TRUE(Calls() == Lines{"last"});
}

TEST_F(PauseFlipBooks, ANonLoopingPassStopsOnItsLastFrame)
{
    // Index 5 lies outside the three frames, so no pause interferes with the stop.
    UIPauseSpriteAnimation* anim = NewPausing(5, 0.0f);
    anim->set_loop(false);
    // The last frame stays visible, unlike an end frame set by name, which stops the pass one
    // picture earlier.
    EXPECT_EQ(Play(anim, 4), (Lines{"fx_1", "fx_2", "fx_2", "fx_2"}));
    EXPECT_FALSE(anim->get_isPlaying());
    EXPECT_EQ(Calls(), (Lines{"last"}));
}
} // namespace
