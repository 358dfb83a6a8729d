// The level-up effect over a card slot, driven by its tweens on the clock: it hides the slot's level
// text while it runs and calls its end action when it has played out; a second start while the first
// runs drops the first close and end action.
#include <gtest/gtest.h>

#include "game/cards/CardListUIContent.h"
#include "game/cards/CardLvUpEffect.h"
#include "game/ui-widgets/controls/Tween360Rotation.h"
#include "game/ui-widgets/controls/TweenAlphaGroup.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "tests/game/cards/CardListWorld.h"
#include "zunda/TweenScale.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace lvupeffect
{
class LvUpEffect : public cardlisttest::CardListWorld
{
protected:
    void SetUp() override
    {
        CardListWorld::SetUp();
        effectstest::Calls().clear();
        KestoEngine::GameObject* obj = NewObject("LvUpEffect");
        effect = obj->AddComponent<game::CardLvUpEffect>();
        KestoEngine::GameObject* txt = NewObject("Txt", obj);
        effect->m_TwScaleTxt = Scale(txt, 0.2f);
        effect->m_TwAlphaTxt = txt->AddComponent<game::TweenAlphaGroup>();
        effect->m_TwAlphaTxt->duration = 0.1f;
        effect->m_LevelUp = NewObject("LevelUp", txt)->AddComponent<zunda::UISprite>();
        effect->m_LvLabel = NewObject("Lv", txt)->AddComponent<zunda::UILabel>();
        effect->m_TwScaleCard = Scale(NewObject("Card", obj), 0.1f);
        effect->m_TwScaleBg = Scale(NewObject("Bg", obj), 0.2f);
        KestoEngine::GameObject* lights = NewObject("Lights", obj);
        lights->AddComponent<zunda::UISprite>();
        lights->AddComponent<game::TweenAlphaGroup>()->duration = 0.1f;
        lights->AddComponent<game::Tween360Rotation>()->duration = 1.0f;
        effect->m_LightsObj = lights;
        effect->Init();
        slot = NewObject("Slot")->AddComponent<game::CardListUIContent>();
        slot->m_TextLabel = NewObject("Level", slot->get_gameObject())->AddComponent<zunda::UILabel>();
    }

    static zunda::TweenScale* Scale(KestoEngine::GameObject* obj, float seconds)
    {
        auto* tween = obj->AddComponent<zunda::TweenScale>();
        tween->from = KestoEngine::Vector3(0.0f, 0.0f, 0.0f);
        tween->to = KestoEngine::Vector3(1.0f, 1.0f, 1.0f);
        tween->duration = seconds;
        tween->set_enabled(false);
        return tween;
    }

    void Run(double seconds)
    {
        for (double t = 0; t < seconds; t += 1.0 / 30)
            TweenFrame(1.0 / 30);
    }
    bool LevelTextShown() { return slot->m_TextLabel->get_gameObject()->get_activeSelf(); }

    game::CardLvUpEffect* effect = nullptr;
    game::CardListUIContent* slot = nullptr;
};

TEST_F(LvUpEffect, PlaysOutAndCallsItsEndActionOnce)
{
    effect->StartEffect(slot, 5, Act("A"));
    EXPECT_FALSE(LevelTextShown());
    EXPECT_EQ(testsupport::LabelText(effect->m_LvLabel.Get()), "5");
    Run(0.5);
    EXPECT_TRUE(effect->m_LightsObj->get_activeSelf()) << "the lights come in once the background has grown";
    Run(3.0);
    EXPECT_EQ(effectstest::Calls(), std::vector<std::string>{"A"});
    EXPECT_TRUE(LevelTextShown());
    EXPECT_FALSE(effect->get_gameObject()->get_activeSelf());
    EXPECT_FLOAT_EQ(effect->m_TwAlphaTxt->duration, 0.2f) << "the fade out takes the scale tween's time";
    effect->StartEffect(slot, 6, Act("B"));
    EXPECT_FLOAT_EQ(effect->m_TwAlphaTxt->duration, 0.1f) << "the next start takes the scene's time again";
}

TEST_F(LvUpEffect, ASecondStartDropsTheFirstCloseAndEndAction)
{
    effect->StartEffect(slot, 5, Act("A"));
    Run(1.0); // the lights turn; the close is pending
    ASSERT_TRUE(effect->IsInvoking(brask::String::New("StartClose")));
    effect->StartEffect(slot, 6, Act("B"));
    EXPECT_FALSE(effect->IsInvoking(brask::String::New("StartClose")));
    Run(4.0);
    EXPECT_EQ(effectstest::Calls(), std::vector<std::string>{"B"});
    EXPECT_EQ(testsupport::LabelText(effect->m_LvLabel.Get()), "6");
    EXPECT_TRUE(LevelTextShown());
}
} // namespace lvupeffect
