// The result popup's team panel in the toolkit's world: each row shows its card as it was before
// the match with its gain, and its gauge fills over 0.75 s once its label has faded in, the level
// printed again the moment it rises and the level-up mark shown only at the end; placeholders of
// empty slots show nothing; without a per-card list every row gains the account's experience.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/battle-ui/BattleClearCardContent.h"
#include "game/battle-ui/BattleClearCardContentsPanel.h"
#include "game/battle-ui/BattleInfo.h"
#include "game/cards/CardListUIContent.h"
#include "game/match/Card.h"
#include "game/match/User.h"
#include "game/player/InvenCard.h"
#include "game/player/PlayerState.h"
#include "game/tables/TableHolders.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "tests/Support/CardTestWorld.h"
#include "tests/game/ui-widgets/effects/EffectsTestWorld.h"
#include "zunda/TweenAlpha.h"
#include "zunda/UILabel.h"
#include "zunda/UISlider.h"

namespace
{
using namespace game;
using KestoEngine::GameObject;

class ClearPanel : public effectstest::EffectsWorld
{
protected:
    void SetUp() override
    {
        EffectsWorld::SetUp();
        PlayerState::ResetForTests();
        BattleInfo::ResetForTests();
        world = std::make_unique<card_test::CardTestWorld>();
        world->AddCharacter(11, 3, 10, 20, 1.0f);
        world->AddCharacter(10501, 1, 10, 20, 1.0f, eChPosition::FW);
        world->AddCharacter(10502, 1, 10, 20, 1.0f, eChPosition::MF);
        world->AddCharacter(10503, 1, 10, 20, 1.0f, eChPosition::DF);
        world->AddCharacter(10504, 1, 10, 20, 1.0f, eChPosition::GK, eChExpertPosition::GK);
        TableHolders::SetTexts(KeyRows<game::Text>(
            ReadXmlRows(game::Text::kRowClass, R"(<T><Text Text_ID="ui_ch_level" Text_Content="Lv.{0}"/></T>)")));
    }
    void TearDown() override
    {
        world.reset();
        BattleInfo::ResetForTests();
        PlayerState::ResetForTests();
        EffectsWorld::TearDown();
    }
    // A row with its card entry, gain label (hidden, fading in over 0.1 s), gauge and marks.
    BattleClearCardContent* Row(GameObject* parent)
    {
        GameObject* go = NewObject("row", parent);
        auto* row = go->AddComponent<BattleClearCardContent>();
        GameObject* entry = NewObject("card", go);
        row->m_CardContent = entry->AddComponent<CardListUIContent>();
        row->m_CardContent->m_TextLabel = NewObject("lv", entry)->AddComponent<zunda::UILabel>();
        GameObject* label = NewObject("exp", go);
        row->m_ExpLabel = label->AddComponent<zunda::UILabel>();
        auto* fade = label->AddComponent<zunda::TweenAlpha>();
        fade->duration = 0.1f;
        label->SetActive(false);
        row->m_ExpProgressBar = NewObject("gauge", go)->AddComponent<zunda::UISlider>();
        row->m_LvUpObj = NewObject("lvup", go);
        row->m_LightSpr = NewObject("light", go);
        row->m_LvUpObj->SetActive(false);
        row->m_LightSpr->SetActive(false);
        row->Awake(); // the label was set after the row woke
        return row;
    }
    static std::string TextOf(zunda::UILabel* label)
    {
        return label->get_text() != nullptr ? label->get_text()->ToUTF8() : std::string();
    }
    static InvenCard* CardAt(int32_t id, int64_t handle = 1)
    {
        return InvenCard::New(handle, id, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, 0, 0, 0, false);
    }
    std::unique_ptr<card_test::CardTestWorld> world;
};

TEST_F(ClearPanel, AGainOfExactlyOneLevelShowsTheMarkAtTheGaugesEnd)
{
    BattleClearCardContent* row = Row(nullptr);
    InvenCard* card = CardAt(11);
    const int32_t toNext = card->get_ReqExp();
    ASSERT_GT(toNext, 0);
    card->set_Exp(toNext); // after the match: level 2, at its start
    ASSERT_EQ(card->get_Lv(), 2);
    row->SetData(card, toNext, eChPosition::FW);
    EXPECT_EQ(TextOf(row->m_CardContent->m_TextLabel.Get()), "Lv.1") << "the level before the match";
    EXPECT_EQ(TextOf(row->m_ExpLabel.Get()), "+" + std::to_string(toNext));
    EXPECT_FLOAT_EQ(row->m_ExpProgressBar->get_sliderValue(), 0.0f);
    EXPECT_EQ(card->get_Lv(), 2) << "the row shows a copy";

    row->StartPerform();
    EXPECT_TRUE(row->m_ExpLabel->get_gameObject()->get_activeSelf());
    // The fade-in (0.1 s), the wait (0.1 s), then 0.75 s of gauge.
    std::vector<std::string> levels;
    bool markBeforeEnd = false;
    for (int frame = 0; frame < 70; ++frame)
    {
        TweenFrame(0.02);
        const std::string lv = TextOf(row->m_CardContent->m_TextLabel.Get());
        if (levels.empty() || levels.back() != lv)
            levels.push_back(lv);
        if (row->m_LvUpObj->get_activeSelf() && row->m_CardContent->get_CardInfo()->get_Exp() < toNext)
            markBeforeEnd = true;
    }
    EXPECT_EQ(levels, (std::vector<std::string>{"Lv.1", "Lv.2"}));
    EXPECT_FALSE(markBeforeEnd);
    EXPECT_TRUE(row->m_LvUpObj->get_activeSelf());
    EXPECT_TRUE(row->m_LightSpr->get_activeSelf());
    EXPECT_EQ(row->m_CardContent->get_CardInfo()->get_Exp(), toNext);
}

TEST_F(ClearPanel, PlaceholdersShowNoGainAndWithoutAListEveryRowGainsTheSame)
{
    // Line-up 1: a card in the first forward slot, the rest empty; the ace is that card.
    InvenCard* held = CardAt(11, 7);
    PlayerState::Instance().inventory.AddCard(held);
    std::shared_ptr<TeamFormation> team = TeamFormation::New();
    team->set_TeamIdx(1);
    team->set_FwHandleList({7, 0, 0});
    PlayerState::Instance().teams.SetFormation(team);
    Card* ace = Card::New();
    ace->data = held;
    ace->isAce = true;
    BattleInfo::get_Instance()->get_UserPlayer()->m_CardList->Add(ace);

    GameObject* go = NewObject("panel");
    auto* panel = go->AddComponent<BattleClearCardContentsPanel>();
    panel->m_ExpLabel = NewObject("exp", go)->AddComponent<zunda::UILabel>();
    std::vector<BattleClearCardContent*> rows;
    for (auto* list : {panel->m_FWList.Get(), panel->m_MFList.Get(), panel->m_DFList.Get()})
        for (int i = 0; i < 3; ++i)
        {
            rows.push_back(Row(go));
            list->Add(rows.back());
        }
    rows.push_back(Row(go));
    panel->m_GKList->Add(rows.back());

    panel->SetData(1, 30, nullptr);
    panel->StartPerform();
    EXPECT_EQ(TextOf(panel->m_ExpLabel.Get()), "+30");
    for (size_t i = 0; i < rows.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(TextOf(rows[i]->m_ExpLabel.Get()), "+30");
        ASSERT_NE(rows[i]->m_CardContent->get_CardInfo(), nullptr);
        // Only the held card shows its gain; the placeholders stay silent.
        EXPECT_EQ(rows[i]->m_ExpLabel->get_gameObject()->get_activeSelf(), i == 0);
    }
    EXPECT_EQ(rows[9]->m_CardContent->get_CardInfo()->get_ID(), 10504);

    // A per-card list gives each slot its own gain; the goalkeeper takes the last.
    BattleClearCardContentsPanel::IntList* gains = BattleClearCardContentsPanel::IntList::New();
    for (int32_t i = 0; i < 10; ++i)
        gains->Add(i * 10);
    panel->SetData(1, 99, gains);
    EXPECT_EQ(TextOf(rows[4]->m_ExpLabel.Get()), "+40");
    EXPECT_EQ(TextOf(rows[9]->m_ExpLabel.Get()), "+90");
}
} // namespace
