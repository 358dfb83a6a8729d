// The character type popup's texts and icon through the start-up's card-screen services, and the
// card manager made on first use with its answers without and with a player's side.
#include <gtest/gtest.h>

#include "game/battle-ui/BattleInfo.h"
#include "game/cards/CardManager.h"
#include "game/cards/CardScreenHooks.h"
#include "game/cards/CardScreenServices.h"
#include "game/cards/CharacterTypeInfoPopupBehaviour.h"
#include "game/core/NeighbourServices.h"
#include "game/match/Card.h"
#include "game/match/User.h"
#include "game/tables/CharactersRows.gen.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "tests/game/ui-widgets/effects/EffectsTestWorld.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace
{
using KestoEngine::GameObject;

// Checks two parts of the card screens on live objects: the popup that explains a character type,
// and the card manager that is made when it is first asked for. SetUp empties the manager and the
// shared service table and then installs the services, in that order, so the popup gets its texts
// and icon from a fresh set. TearDown empties both again, because they outlive a test.
class CardScreenParts : public effectstest::EffectsWorld
{
protected:
    void SetUp() override
    {
        EffectsWorld::SetUp();
        game::CardManager::ResetForTests();
        game::CardScreens() = game::CardScreenServices{};
        game::InstallCardScreenServices();
    }
    void TearDown() override
    {
        game::CardScreens() = game::CardScreenServices{};
        game::CardManager::ResetForTests();
        EffectsWorld::TearDown();
    }
    static std::string Text(zunda::UILabel* label) { return label->get_text()->ToUTF8(); }
};

TEST_F(CardScreenParts, TheTypePopupShowsTheTypesKeysAndIcon)
{
    GameObject* root = NewObject("CharacterTypeInfoPopup");
    auto* popup = root->AddComponent<game::CharacterTypeInfoPopupBehaviour>();
    popup->m_TitleLabel = NewObject("Title", root)->AddComponent<zunda::UILabel>();
    popup->m_SubTitleLabel = NewObject("SubTitle", root)->AddComponent<zunda::UILabel>();
    popup->m_DescLabel = NewObject("Desc", root)->AddComponent<zunda::UILabel>();
    popup->m_Icon = NewObject("Icon", root)->AddComponent<zunda::UISprite>();
    // The popup starts hidden, so the check after Open proves that Open itself shows it.
    root->SetActive(false);
    struct Case
    {
        game::eChType type;
        const char* word;
        const char* icon;
    };
    // SPD comes back after INT to show that a reopened popup replaces the texts and the icon of
    // the type before. It is not closed between the cases, so Open also has to work on a popup
    // that is already up.
    for (const Case& c : {Case{game::eChType::SPD, "spd", "CV_type04"}, Case{game::eChType::INT, "int", "CV_type03"},
                          Case{game::eChType::SPD, "spd", "CV_type04"}})
    {
        SCOPED_TRACE(c.word);
        popup->Open(c.type);
        EXPECT_TRUE(root->get_activeSelf());
        // Without texts loaded a key reads as itself.
        EXPECT_EQ(Text(popup->m_TitleLabel.Get()), std::string("ui_character_type_info_") + c.word);
        EXPECT_EQ(Text(popup->m_SubTitleLabel.Get()), std::string("ui_character_type_info_") + c.word + "_spec");
        EXPECT_EQ(Text(popup->m_DescLabel.Get()), std::string("ui_character_type_info_") + c.word + "_expl");
        EXPECT_EQ(popup->m_Icon->get_spriteName()->ToUTF8(), c.icon);
    }
    popup->OnClickCacelBtn();
    EXPECT_FALSE(root->get_activeSelf());
}

TEST_F(CardScreenParts, TheCardManagerIsMadeOnFirstUseAndAnswersFromThePlayersSide)
{
    game::CardManager* manager = game::CardManager::get_instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->get_gameObject()->get_name()->ToUTF8(), "CardManager");
    EXPECT_EQ(game::CardManager::get_instance(), manager) << "one instance";
    // With no player set, the queries answer with an empty value instead of failing: 0 for the
    // counts, null for the cards, f433 for the formation type and false for the change.
    EXPECT_EQ(manager->getUserCardCount(), 0);
    EXPECT_EQ(manager->getUserCard(0), nullptr);
    EXPECT_EQ(manager->getFormationCard(0, 0), nullptr);
    EXPECT_EQ(manager->getFormationCardCount(0), 0);
    EXPECT_EQ(manager->getAceCard(), nullptr);
    EXPECT_EQ(manager->getFormationType(), game::FormationType::f433);
    EXPECT_FALSE(manager->setFormationCard(0, 0));

    game::Player* player = brask::NewObject<game::Player>();
    player->Ctor();
    player->m_CardList = game::User::CardList::New();
    // Null entries are enough here, as it is the length of the list that counts: two of them give
    // a card count of 2.
    player->m_CardList->Add(nullptr);
    player->m_CardList->Add(nullptr);
    // The manager made above gets the player directly and its next answer follows, so the earlier
    // 0 was not kept.
    manager->player = player;
    EXPECT_EQ(manager->getUserCardCount(), 2);
}
} // namespace
