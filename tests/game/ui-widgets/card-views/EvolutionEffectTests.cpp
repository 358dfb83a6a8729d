// The evolution performance in the toolkit's world, its tweens run frame by frame: a card run with
// three dummies ends in one finish call, the before picture gives way to the after one and the
// cross-light sweeps run until the end; empty material slots lose their picture; a stone run shows
// only as many stones as it has slots; a reset in the middle hides everything, lets the sweep loop
// end within a tenth of a second and no finish follows; a new start after it runs to its end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/player/InvenCard.h"
#include "game/player/VornStone.h"
#include "game/stones/VornStoneBehaviour.h"
#include "game/ui-widgets/card-views/EvolutionEffect.h"
#include "game/ui-widgets/controls/Tween360Rotation.h"
#include "game/ui-widgets/controls/TweenAlphaGroup.h"
#include "game/ui-widgets/controls/TweenScaleGroup.h"
#include "game/ui-widgets/effects/CrossLightEffect.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "tests/game/ui-widgets/effects/EffectsTestWorld.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenPosition.h"
#include "zunda/TweenScale.h"
#include "zunda/UISprite.h"

namespace
{
using effectstest::Calls;
using KestoEngine::GameObject;
using Lines = std::vector<std::string>;
// The waits in the tests rest on this length: at 20 ms a frame a tween takes about five frames. A
// longer one could leave the performance unfinished when a test checks its end.
constexpr float kTween = 0.1f;

// Builds the whole object tree of the effect by hand, each part with the tweens it is given here,
// and steps it in fixed frames.
class EvolutionRun : public effectstest::EffectsWorld
{
protected:
    void SetUp() override
    {
        EffectsWorld::SetUp();
        GameObject* root = NewObject("Evolution");
        effect = root->AddComponent<game::EvolutionEffect>();
        effect->m_Chars = NewObject("Chars", root);
        effect->m_CharSlots = NewObject("CharSlots", root);
        effect->m_VSs = NewObject("VSs", root);
        effect->m_befCha = Picture<zunda::TweenScale, zunda::TweenAlpha>("BefCha", effect->m_Chars.Get());
        effect->m_aftCha = Picture<zunda::TweenScale>("AftCha", effect->m_Chars.Get());
        // Three card slots against two stone slots further down. The tests rely on both counts:
        // two cards leave the last card slot empty, and three stones are one too many.
        for (int i = 0; i < 3; ++i)
            effect->m_mats->Add(
                Picture<zunda::TweenScale, zunda::TweenAlpha>(("Mat" + std::to_string(i)).c_str(), root));
        effect->m_befVS = Stone<zunda::TweenScale, zunda::TweenAlpha>("BefVS", effect->m_VSs.Get());
        effect->m_aftVS = Stone<zunda::TweenScale>("AftVS", effect->m_VSs.Get());
        for (int i = 0; i < 2; ++i)
            effect->m_matVSs->Add(
                Stone<zunda::TweenScale, zunda::TweenAlpha>(("MatVS" + std::to_string(i)).c_str(), root));
        for (const char* name : {"Dummy0", "Dummy1", "Dummy2"})
            effect->m_dummyMats->Add(
                With<game::TweenAlphaGroup, game::Tween360Rotation, zunda::TweenScale>(NewObject(name, root)));
        effect->m_wheel = With<zunda::TweenScale, zunda::TweenAlpha>(NewObject("Wheel", root));
        effect->m_wheel_in = With<zunda::TweenScale>(NewObject("WheelIn", root));
        effect->m_Flash = With<zunda::TweenAlpha>(NewObject("Flash", root));
        effect->m_StarSpread = NewObject("StarSpread", root);
        effect->m_DummyAft = With<zunda::TweenScale, zunda::TweenAlpha>(NewObject("DummyAft", root));
        effect->m_DummyAft_in = With<zunda::TweenScale>(NewObject("DummyAftIn", root));
        // Each light is an object with a scale group and a "Sweep" child that carries the moving
        // tweens. The effect holds the light's component, while the component's image list holds
        // the child.
        for (const char* name : {"Light0", "Light1"})
        {
            GameObject* light = NewObject(name, root);
            GameObject* sweep = With<zunda::TweenPosition, zunda::TweenScale>(NewObject("Sweep", light));
            With<game::TweenScaleGroup>(light);
            auto* cross = light->AddComponent<game::CrossLightEffect>();
            cross->m_lightImg = game::CrossLightEffect::ObjectList::New();
            cross->m_lightImg->Add(sweep);
            effect->m_CrossLights->Add(cross);
        }
        // Comes last, when all the parts are assigned, and brings them to their hidden resting
        // state before a test starts a run.
        effect->ResetEffect();
    }

    // Adds one tween for each type named, in the order written, and returns the object so that the
    // call can be nested in an assignment.
    template <class... T> GameObject* With(GameObject* obj)
    {
        (Tween<T>(obj), ...);
        return obj;
    }
    template <class T> static void Tween(GameObject* obj)
    {
        T* tween = obj->AddComponent<T>();
        tween->duration = kTween;
        // Disabled from the start, so that nothing plays until the effect enables it.
        tween->set_enabled(false);
    }
    // The sprite sits on a child, apart from the tweens on the slot itself; tests reach it through
    // the slot's children.
    template <class... T> GameObject* Picture(const char* name, GameObject* parent)
    {
        GameObject* obj = With<T...>(NewObject(name, parent));
        NewObject("Thumbnail", obj)->AddComponent<zunda::UISprite>();
        return obj;
    }
    template <class... T> GameObject* Stone(const char* name, GameObject* parent)
    {
        GameObject* obj = With<T...>(NewObject(name, parent));
        GameObject* view = NewObject("Stone", obj);
        view->AddComponent<game::VornStoneBehaviour>();
        // The stone view starts hidden, so a search for it has to include inactive objects.
        view->SetActive(false);
        return obj;
    }
    // Reads the object's own flag only: a child can count as active here while its parent is
    // hidden.
    static bool Active(const brask::Ref<GameObject>& obj) { return obj->get_activeSelf(); }
    // Frames of 20 ms until `seconds` have passed, noting whether a sweep showed.
    void Run(double seconds)
    {
        // The sweeps are looked at after every frame, because they come and go and a check at the
        // end of the run could miss them.
        for (double t = 0; t < seconds; t += 0.02)
        {
            TweenFrame(0.02);
            for (int32_t i = 0; i < effect->m_CrossLights->get_Count(); ++i)
                sweepShown = sweepShown || effect->m_CrossLights->get_Item(i)->get_gameObject()->get_activeSelf();
        }
    }
    // Stays true once set, across several calls of Run in one test.
    bool sweepShown = false;
    static System::Collections::Generic::List<brask::Ref<game::InvenCard>>* Cards(int count)
    {
        // The cards get handles 100, 101 and so on, and share the character id 20.
        auto* cards = game::EvolutionEffect::CardList::New();
        for (int i = 0; i < count; ++i)
            cards->Add(game::InvenCard::New(100 + i, 20, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, 0, 0, 0, false));
        return cards;
    }

    game::EvolutionEffect* effect = nullptr;
};

TEST_F(EvolutionRun, ACardRunWithThreeDummiesEndsInOneFinishCall)
{
    game::InvenCard* before = game::InvenCard::New(7, 20, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, 0, 0, 0, false);
    // Two cards for three slots: slots 0 and 1 are filled, slot 2 is the one past the materials.
    effect->StartEvolutionEffect(before, nullptr, Cards(2), Act("A"));
    EXPECT_TRUE(effect->get_IsCharMode());
    EXPECT_TRUE(Active(effect->m_Chars));
    EXPECT_TRUE(Active(effect->m_befCha));
    // The slot past the materials is shown empty.
    zunda::UISprite* third = effect->m_mats->get_Item(2)->GetComponentInChildren<zunda::UISprite>();
    EXPECT_TRUE(Active(effect->m_mats->get_Item(2)));
    // The slot object stays active, and it is the missing atlas that leaves its picture empty.
    EXPECT_EQ(third->get_atlas(), nullptr);

    Run(1.0);
    // The materials gave way to the dummies, and the sweeps run.
    EXPECT_FALSE(Active(effect->m_mats->get_Item(0)));
    EXPECT_TRUE(effect->get_LightLoopRunning());
    Run(4.0);
    // Five seconds have passed in all. The finish call may come while the light loop is still
    // running, which is why the loop's end is checked only after two more seconds.
    EXPECT_EQ(Calls(), (Lines{"A"}));
    EXPECT_FALSE(Active(effect->m_befCha));
    EXPECT_TRUE(Active(effect->m_aftCha));
    EXPECT_FALSE(Active(effect->m_StarSpread));
    EXPECT_TRUE(sweepShown);
    // Once the last sweep is over the loop ends; nothing more is called.
    Run(2.0);
    EXPECT_FALSE(effect->get_LightLoopRunning());
    EXPECT_EQ(Calls(), (Lines{"A"}));
}

TEST_F(EvolutionRun, AStoneRunShowsOnlyAsManyStonesAsSlots)
{
    auto* stones = game::EvolutionEffect::StoneList::New();
    // Three different ids, so that a stone in the wrong slot would be noticed.
    for (int32_t id : {3001, 3002, 3003})
        stones->Add(game::VornStone::New(0, id, 1, false));
    game::VornStone* before = game::VornStone::New(0, 3000, 2, false);
    effect->StartEvolutionEffect(before, nullptr, stones, Act("B"));
    EXPECT_FALSE(effect->get_IsCharMode());
    EXPECT_TRUE(Active(effect->m_VSs));
    EXPECT_FALSE(Active(effect->m_Chars));
    // Passes true to find the view even while it is hidden, and takes the first entry without a
    // check, as each stone slot built in SetUp has exactly one view.
    auto shown = [](const brask::Ref<GameObject>& obj) {
        return obj->GetComponentsInChildren<game::VornStoneBehaviour>(true)->Data()[0]->get_StoneInfo();
    };
    // Compares the objects themselves, so the slot must hold the very stone from the list and not
    // an equal one.
    EXPECT_EQ(shown(effect->m_matVSs->get_Item(0)), stones->get_Item(0).Get());
    EXPECT_EQ(shown(effect->m_matVSs->get_Item(1)), stones->get_Item(1).Get());
    EXPECT_EQ(effect->m_matVSs->get_Count(), 2) << "the third stone has no slot";
    EXPECT_EQ(shown(effect->m_befVS), before) << "the stone before evolving";
    Run(5.0);
    EXPECT_EQ(Calls(), (Lines{"B"}));
    EXPECT_FALSE(Active(effect->m_befVS));
    EXPECT_TRUE(Active(effect->m_aftVS));
}

TEST_F(EvolutionRun, AResetInTheMiddleHidesEverythingAndLetsTheSweepLoopEnd)
{
    effect->StartEvolutionEffect(Cards(1)->get_Item(0).Get(), nullptr, Cards(2), Act("A"));
    // The dummies spin (each tween takes a tenth of a second).
    Run(0.45);
    // Both conditions must hold before the reset: with the loop already over, or the finish
    // already called, the checks after it would prove nothing.
    ASSERT_TRUE(effect->get_LightLoopRunning());
    ASSERT_TRUE(Calls().empty());
    effect->ResetEffect();
    for (const brask::Ref<GameObject>& obj : {effect->m_befCha, effect->m_aftCha, effect->m_Chars, effect->m_CharSlots,
                                              effect->m_StarSpread, effect->m_DummyAft_in})
        EXPECT_FALSE(Active(obj)) << brask::Ref<brask::String>(obj->get_name())->ToUTF8();
    for (int32_t i = 0; i < effect->m_CrossLights->get_Count(); ++i)
        EXPECT_FALSE(effect->m_CrossLights->get_Item(i)->get_gameObject()->get_activeSelf());
    // A little more than one tween length, enough for the loop to notice the reset and stop.
    Run(0.12);
    EXPECT_FALSE(effect->get_LightLoopRunning());
    // As long as a full run needs elsewhere in these tests, so a finish call that was only delayed
    // would show up here.
    Run(5.0);
    EXPECT_TRUE(Calls().empty());

    // A new start begins from the wheel and runs to its end.
    effect->StartEvolutionEffect(Cards(1)->get_Item(0).Get(), nullptr, Cards(2), Act("B"));
    // Checked before any frame has passed: the start itself must enable the wheel's tween,
    // although the run before was cut off.
    EXPECT_TRUE(effect->m_wheel->GetComponent<zunda::TweenScale>()->get_enabled());
    Run(5.0);
    // Only "B" is in the log: the action of the run that was reset does not come back with the new
    // one.
    EXPECT_EQ(Calls(), (Lines{"B"}));
}
} // namespace
