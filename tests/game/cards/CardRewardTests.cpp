// The card renderer of reward lists: a stack shows its count instead of the level, the plus count
// and its fade, the new marker, and the element tables shared by every view.
#include <gtest/gtest.h>

#include "game/cards/CardRewardBehaviour.h"
#include "game/data/RowLoader.h"
#include "game/player/InvenCard.h"
#include "game/tables/TableHolders.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/game/ui-widgets/effects/EffectsTestWorld.h"
#include "zunda/TweenAlpha.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace
{
using KestoEngine::GameObject;

// Builds a reward card view by hand, with live labels, sprites and fade tweens under one object,
// and feeds it cards through its setters to check what the widgets then show. SetUp clears the
// shared element tables, loads the two characters that the tests draw and makes the first view.
// TearDown drops the tables and the rows again, since both outlive a test. Character 103 has an
// element that the tables know, fire, while 104 has the element nothing, for the case without a
// colour.
class CardReward : public effectstest::EffectsWorld
{
protected:
    void SetUp() override
    {
        EffectsWorld::SetUp();
        game::CardRewardBehaviour::ResetElementTablesForTests();
        game::TableHolders::SetCharacters(
            game::KeyRows<game::Character>(game::ReadXmlRows(game::Character::kRowClass, R"(<C>
<Character Ch_ID="103" Ch_Value="3" Ch_Element="fire"/><Character Ch_ID="104" Ch_Value="4" Ch_Element="nothing"/></C>)")));
        view = NewView();
    }
    void TearDown() override
    {
        game::TableHolders::Reset();
        game::CardRewardBehaviour::ResetElementTablesForTests();
        EffectsWorld::TearDown();
    }
    game::CardRewardBehaviour* NewView()
    {
        GameObject* go = NewObject("CARD");
        auto* reward = go->AddComponent<game::CardRewardBehaviour>();
        // The view's fields are wired by hand. A test that reads another widget of the view has to
        // have it made and assigned here first.
        reward->m_CharImg = NewObject("CharImg", go)->AddComponent<zunda::UISprite>();
        reward->m_LevelSpr = NewObject("LevelSpr", go)->AddComponent<zunda::UISprite>();
        reward->m_LevelValLabel = NewObject("LevelVal", go)->AddComponent<zunda::UILabel>();
        reward->m_NameLabel = NewObject("Name", go)->AddComponent<zunda::UILabel>();
        reward->m_IsNewObj = NewObject("New", go);
        Faded(reward->m_IsNewObj.Get());
        GameObject* plus = NewObject("PlusCnt", go);
        reward->m_PlusCntLabel = plus->AddComponent<zunda::UILabel>();
        Faded(plus);
        reward->m_CardCntLabel = NewObject("CardCnt", go)->AddComponent<zunda::UILabel>();
        return reward;
    }
    // The first call on an object adds a disabled tween of 0.2 s, and later calls return that same
    // tween. NewView uses it to build and the tests use it to read, so an enabled tween there
    // means that the view switched it on.
    static zunda::TweenAlpha* Faded(GameObject* go)
    {
        zunda::TweenAlpha* fade = go->GetComponent<zunda::TweenAlpha>();
        if (fade == nullptr)
        {
            fade = go->AddComponent<zunda::TweenAlpha>();
            fade->duration = 0.2f;
            fade->set_enabled(false);
        }
        return fade;
    }
    // The id and the plus count vary. The handle is 0 and the level is 17, the number that the
    // tests expect on the level label.
    static game::InvenCard* Card(int32_t id, uint16_t plus)
    {
        return game::InvenCard::New(0, id, 17, 0, 0, plus, 0, 0, 0, 0, nullptr, nullptr, 0, 0, 0, false);
    }
    static std::string Text(zunda::UILabel* label) { return label->get_text()->ToUTF8(); }
    static bool Shown(zunda::UILabel* label) { return label->get_gameObject()->get_activeSelf(); }

    game::CardRewardBehaviour* view = nullptr;
};

TEST_F(CardReward, AStackShowsItsCountInsteadOfTheLevel)
{
    view->set_CardInfo(Card(103, 0));
    EXPECT_EQ(Text(view->m_LevelValLabel.Get()), "17");
    view->set_CardCnt(5);
    EXPECT_EQ(Text(view->m_CardCntLabel.Get()), "*5");
    EXPECT_TRUE(Shown(view->m_CardCntLabel.Get()));
    EXPECT_FALSE(Shown(view->m_LevelValLabel.Get()));
    EXPECT_FALSE(view->m_LevelSpr->get_gameObject()->get_activeSelf());
    // A count of 0 undoes the swap, so a view that is reused after a stack shows its level and
    // badge again.
    view->set_CardCnt(0);
    EXPECT_FALSE(Shown(view->m_CardCntLabel.Get()));
    EXPECT_TRUE(Shown(view->m_LevelValLabel.Get()));
    EXPECT_TRUE(view->m_LevelSpr->get_gameObject()->get_activeSelf());
}

TEST_F(CardReward, ThePlusCountAndItsFade)
{
    struct Case
    {
        uint16_t plus;
        const char* text;
        bool fades;
    };
    // The order matters: the same view draws plus 12 and then 0, so the second case also proves
    // that the old text is cleared and the fade is switched off.
    for (const Case& c : {Case{12, "+12", true}, Case{0, "", false}})
    {
        SCOPED_TRACE(c.plus);
        view->set_CardInfo(Card(103, c.plus));
        EXPECT_EQ(Text(view->m_PlusCntLabel.Get()), c.text);
        EXPECT_EQ(Faded(view->m_PlusCntLabel->get_gameObject())->get_enabled(), c.fades);
    }
}

TEST_F(CardReward, TheNewMarkerShowsAndFadesOrHides)
{
    view->set_IsNew(true);
    EXPECT_TRUE(view->m_IsNewObj->get_activeSelf());
    EXPECT_TRUE(Faded(view->m_IsNewObj.Get())->get_enabled());
    view->set_IsNew(false);
    EXPECT_FALSE(view->m_IsNewObj->get_activeSelf());
    EXPECT_FALSE(Faded(view->m_IsNewObj.Get())->get_enabled());
}

TEST_F(CardReward, ViewsShareOneTablePairAndAnElementOutsideItKeepsTheBadgeColour)
{
    view->set_CardInfo(Card(103, 0));
    game::CardRewardBehaviour* second = NewView();
    // A colour picked by the test, so reading the red of 0.1 back shows that drawing card 104 left
    // the badge alone.
    second->m_LevelSpr->set_color(KestoEngine::Color(0.1f, 0.2f, 0.3f, 1.0f));
    second->set_CardInfo(Card(104, 0));
    EXPECT_EQ(game::CardRewardBehaviour::get_ElementFontDic()->get_Count(), 5);
    EXPECT_EQ(game::CardRewardBehaviour::get_ElementColorDic()->get_Count(), 5);
    EXPECT_FLOAT_EQ(second->m_LevelSpr->get_color().r, 0.1f) << "no colour for an element outside the tables";
    // The level is still written, so a missing colour does not cut the rest of the drawing short.
    EXPECT_EQ(Text(second->m_LevelValLabel.Get()), "17");
}
} // namespace
