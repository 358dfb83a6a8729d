// The stone enchant result effect on live objects driven frame by frame: the failure path fades
// out after the shake and shows nothing of the success, the success shows the stone and fades out,
// the option flag follows only with option text, the refresh and end actions run once each and in
// that order, and the gauge gives way to the shake when its fill tween ends short of the threshold
// or, failing both, after its time-out.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/data/RowLoader.h"
#include "game/player/VornStone.h"
#include "game/stones/VSEvolEffect.h"
#include "game/stones/VornStoneBehaviour.h"
#include "game/ui-widgets/controls/Tween360Rotation.h"
#include "game/tables/ItemsRows.gen.h"
#include "game/tables/TableHolders.h"
#include "game/ui-widgets/controls/TweenFill.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "tests/game/stones/StoneViewsWorld.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenPosition.h"
#include "zunda/TweenScale.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace stoneevol_tests
{
using effectstest::Calls;
using game::VSEvolEffect;
using KestoEngine::GameObject;

// The default length of the tweens in seconds. Frames of 0.02 s cover it in about five steps, so a
// whole effect fits well inside the cap of ten seconds in Run.
constexpr float kStep = 0.1f;

// Builds the effect by hand: each object gets the tweens listed here, all short and switched off,
// and the tests then step time with TweenFrame. Run latches what became visible along the way,
// because by the end of an effect its objects may be hidden again.
class StoneEvolEffect : public stonestest::StoneViewsWorld
{
protected:
    void SetUp() override
    {
        StoneViewsWorld::SetUp();
        Calls().clear();
        GameObject* root = NewObject("VSEvolEffect");
        Tween<zunda::TweenAlpha>(root);
        effect = root->AddComponent<VSEvolEffect>();
        effect->m_EffDisk = NewObject("Disk", root);
        Tween<zunda::TweenScale>(effect->m_EffDisk.Get());
        effect->m_EffRune = Gauge("Rune", root, 1.0f);
        effect->m_EffSuccess = Gauge("Success", root, 1.0f);
        effect->m_EffSuccessCover = Cover("SuccessCover", root);
        effect->m_EffFail = Gauge("Fail", root, 1.0f);
        effect->m_EffFailCover = Cover("FailCover", root);
        effect->m_NewStoneEffect = NewObject("NewStoneEffect", root);
        effect->m_NewStoneSpot = NewObject("Spot", effect->m_NewStoneEffect.Get());
        Tween<zunda::TweenScale>(effect->m_NewStoneSpot.Get());
        effect->m_NewStone = View("NewStone", effect->m_NewStoneEffect.Get());
        Tween<zunda::TweenScale>(effect->m_NewStone->get_gameObject());
        effect->m_GroundFlag = NewObject("GroundFlag", root);
        Tween<zunda::TweenPosition>(effect->m_GroundFlag.Get());
        effect->m_GroundTopIcon = NewObject("TopIcon", effect->m_GroundFlag.Get());
        Tween<zunda::TweenScale>(effect->m_GroundTopIcon.Get());
        Tween<zunda::TweenAlpha>(effect->m_GroundTopIcon.Get());
        effect->m_AddinTextEff = NewObject("AddinText", effect->m_GroundFlag.Get());
        Tween<zunda::TweenScale>(effect->m_AddinTextEff.Get());
        effect->m_AddinTextLabel =
            NewObject("AddinLabel", effect->m_AddinTextEff.Get())->AddComponent<zunda::UILabel>();
        game::TableHolders::SetItems(game::KeyRows<game::Item>(game::ReadXmlRows(game::Item::kRowClass, R"(<I>
<Item It_ID="910" It_na_id="st_a" It_Value="3" It_rare="1" It_Element="fire" It_Icon_word="4"/></I>)")));
        stone = game::VornStone::New(5, 910, 3, false);
    }

    // The tween is added switched off, so nothing moves until the effect starts it. The gauge test
    // depends on this, as it takes an enabled cover tween as the sign that the shake has begun.
    template <class T> T* Tween(GameObject* obj, float duration = kStep)
    {
        T* tween = obj->AddComponent<T>();
        tween->duration = duration;
        tween->set_enabled(false);
        return tween;
    }
    // A sprite whose fill tween goes from 0 to `to`.
    zunda::UISprite* Gauge(const char* name, GameObject* parent, float to, float duration = kStep)
    {
        // `duration` goes to the fill alone; the rotation added below keeps kStep however long the
        // fill takes.
        GameObject* obj = NewObject(name, parent);
        auto* sprite = obj->AddComponent<zunda::UISprite>();
        auto* fill = Tween<game::TweenFill>(obj, duration);
        fill->from = 0.0f;
        fill->to = to;
        Tween<game::Tween360Rotation>(obj);
        return sprite;
    }
    zunda::UISprite* Cover(const char* name, GameObject* parent)
    {
        // A cover is a full gauge with an alpha tween on the same object. The fade is therefore
        // found through the sprite's own game object.
        zunda::UISprite* cover = Gauge(name, parent, 1.0f);
        Tween<zunda::TweenAlpha>(cover->get_gameObject());
        return cover;
    }

    // Frames until the end action ran (at most `seconds`), noting what showed on the way.
    void Run(float seconds = 10.0f)
    {
        // The loop ends at the first "B" in the log, or after about 500 frames when the end action
        // never comes, so a stuck effect fails the checks instead of hanging the test.
        for (float t = 0; t < seconds && std::find(Calls().begin(), Calls().end(), "B") == Calls().end(); t += 0.02f)
        {
            TweenFrame(0.02);
            // Visibility is sampled after each frame and or-ed in. An object shown for a single
            // frame still counts, and a later hide does not undo it.
            spotShown = spotShown || effect->m_NewStoneEffect->get_activeSelf();
            // Compares the pointer, so the view must hold this very stone and not another one with
            // equal values.
            stoneShown = stoneShown || effect->m_NewStone->get_StoneInfo() == stone;
            flagShown = flagShown || effect->m_GroundFlag->get_activeSelf();
        }
        // The flag's own run after the fade.
        for (int i = 0; i < 100; ++i)
        {
            // Another 100 frames, 2 s in all, run after the end action. A flag that appears only
            // then is still seen, and so is one that should not have appeared.
            TweenFrame(0.02);
            flagShown = flagShown || effect->m_GroundFlag->get_activeSelf();
        }
    }

    VSEvolEffect* effect = nullptr;
    game::VornStone* stone = nullptr;
    bool spotShown = false;
    bool stoneShown = false;
    bool flagShown = false;
};

TEST_F(StoneEvolEffect, EachOutcomeShowsItsOwnEnd)
{
    struct Case
    {
        const char* name;
        bool success;
        const char* text;
        bool spot;
        bool flag;
    };
    // The first row passes option text with a failure, which shows that text alone does not bring
    // the flag. The second is a success without text, so spot and flag are told apart.
    const Case cases[] = {
        {"failure with option text", false, "Power +3", false, false},
        {"success without option text", true, nullptr, true, false},
        {"success with option text", true, "Power +3", true, true},
    };
    // One effect object plays all the cases, so each also checks that ResetEffect leaves it fit to
    // start again. The failure goes first, before a success has put the stone in the view that
    // stoneShown looks at.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Run stops as soon as the log holds a "B"; one left from the case before would end its
        // first loop before a single frame.
        Calls().clear();
        spotShown = stoneShown = flagShown = false;
        effect->ResetEffect();
        EXPECT_FALSE(effect->get_gameObject()->get_activeSelf());
        // A case without text passes a null string, not an empty one.
        effect->StartEffect(stone, c.success, c.text != nullptr ? brask::String::New(c.text) : nullptr, Act("A"),
                            Act("B"));
        EXPECT_TRUE(effect->get_gameObject()->get_activeSelf());
        Run();
        // The whole log is compared, so an action that runs twice, is missing or comes out of
        // order fails here.
        EXPECT_EQ(Calls(), (std::vector<std::string>{"A", "B"})) << "refresh at the fade's start, end at its end";
        EXPECT_EQ(spotShown, c.spot);
        EXPECT_EQ(stoneShown, c.spot);
        EXPECT_EQ(flagShown, c.flag);
        if (c.flag)
        {
            EXPECT_EQ(effect->m_AddinTextLabel->get_text()->ToUTF8(), c.text);
            EXPECT_FALSE(effect->m_AddinTextEff->get_activeSelf()) << "the text leaves before the flag";
        }
    }
}

TEST_F(StoneEvolEffect, TheGaugeGivesWayWhenItsTweenEndsShortOrItsTimeRunsOut)
{
    // `earliest` and `latest` bound the wait. In the first case the fill lasts 0.5 s and the shake
    // must come by 0.48 s, before the tween ends, so the threshold has to trigger it. In the
    // second the bounds lie around the tween's end at 0.2 s. In the third the tween needs 5 s, so
    // only the time-out can give 0.85 to 0.92 s.
    struct Case
    {
        const char* name;
        float fillTo;
        float fillSeconds;
        float earliest;
        float latest;
    };
    // Seconds from the gauge's start to the shake (the cover's alpha tween).
    const Case cases[] = {
        {"passes the threshold", 1.0f, 0.5f, 0.38f, 0.48f},
        {"ends short of it", 0.5f, 0.2f, 0.19f, 0.26f},
        {"neither within the time-out", 0.5f, 5.0f, 0.85f, 0.92f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The failure gauge is the one to change, since the effect is started below with success
        // false.
        auto* fill = effect->m_EffFail->get_gameObject()->GetComponent<game::TweenFill>();
        fill->to = c.fillTo;
        fill->duration = c.fillSeconds;
        effect->ResetEffect();
        // Text and both actions are null here, so the effect also has to play through without
        // them.
        effect->StartEffect(stone, false, nullptr, nullptr, nullptr);
        auto* coverFade = effect->m_EffFailCover->get_gameObject()->GetComponent<zunda::TweenAlpha>();
        // A negative value means not seen yet, because 0 is a valid time for the first frame.
        float gaugeStart = -1.0f;
        float shake = -1.0f;
        for (float t = 0; t < 3.0f && shake < 0.0f; t += 0.01f)
        {
            // Frames of 0.01 s, half of those in Run, keep the measuring error small beside bounds
            // that are 0.07 s apart at the narrowest.
            TweenFrame(0.01);
            if (gaugeStart < 0.0f && effect->EffectGageRot)
                gaugeStart = t;
            // The start is noted before this check. A cover tween already running when the gauge
            // starts gives a wait of 0, which is below every `earliest` and fails.
            if (gaugeStart >= 0.0f && coverFade->get_enabled())
                shake = t;
        }
        ASSERT_GE(gaugeStart, 0.0f) << "the gauge never started";
        ASSERT_GE(shake, 0.0f) << "the shake never came";
        EXPECT_GE(shake - gaugeStart, c.earliest);
        EXPECT_LE(shake - gaugeStart, c.latest);
    }
}
} // namespace stoneevol_tests
