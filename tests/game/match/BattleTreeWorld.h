#pragma once
// The "Battle" tree made in a running world (the scene's tree builder over the runtime maker) on
// the match scene's world, the match not opened by itself: the card panel initialized, both sides of 11 fire cards made
// in code on their lines with their keepers flagged, their views brought into their slots on the virtual clock.
#include <memory>
#include <type_traits>
#include <utility>

#include "game/battle-ui/BackGroundPanelManager.h"
#include "game/match/BattleCard.h"
#include "game/match/Card.h"
#include "game/player/InvenCard.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/Support/CardTestWorld.h"
#include "tests/game/match/MatchSceneWorld.h"
#include "tests/game/match/RuntimeBattleMaker.h"
#include "tools/content/BattleSceneTree.h"

namespace matchscene_test
{
using namespace game;
using KestoEngine::Vector3;

class BattleTreeWorld : public MatchSceneWorld
{
protected:
    void SetUp() override
    {
        MatchSceneWorld::SetUp();
        world = std::make_unique<card_test::CardTestWorld>();
        RuntimeBattleMaker maker;
        root = maker.Object("Panel", nullptr, false);
        scene = content::BuildBattleTree(maker, root);
        root->SetActive(true);
        // The match opens only when a test asks for it: neither the manager's start (state 0) nor
        // the pitch's opening runs over the arrangement a test makes.
        scene->set_enabled(false);
        if (BackGroundPanelManager* pitch = BackGroundPanelManager::get_Instance())
            pitch->set_enabled(false);
        panel = CardPanelManager::get_Instance();
        ASSERT_NE(panel, nullptr);
        engine = BattlePlayManager::get_Instance();
        panel->Initialize();
    }
    void TearDown() override
    {
        world.reset();
        MatchSceneWorld::TearDown();
    }

    // A side of class T: 11 cards of fire characters in formation `type` on line `line`, its
    // keeper's card flagged as the keeper, held by BattleInfo.
    template <class T> T* Side(FormationType type, eBATTLEPLAY_POSITION line)
    {
        T* side = T::New();
        User::CardList* cards = User::CardList::New();
        for (int i = 0; i < BattlePlayManager::c_nMaxCardCount; ++i)
        {
            const int32_t id = 5001 + m_NextCharacter++;
            world->AddCharacter(id, 3, 100, 300, 1.0f)->set_Ch_Element(eChElement::fire);
            Card* card = Card::New();
            card->data = card_test::CardTestWorld::UserCard(card_test::CardTestWorld::Record(id, id, 10, 0));
            card->Init(T::StaticClass());
            cards->Add(card);
        }
        side->SetCardList(cards, type);
        side->GetFormationCard(eBATTLEPLAY_POSITION::POS_GK, 0)->IsGK = true;
        side->m_CurrentPosition = line;
        BattleInfo* info = BattleInfo::get_Instance();
        if constexpr (std::is_same_v<T, Player>)
            info->set_UserPlayer(side);
        else
            info->set_RivalPlayer(side);
        return side;
    }
    BattleCard* ViewAt(User* side, int i)
    {
        return panel->GetPlayerCardsParent(side)->GetChild(i)->get_gameObject()->GetComponent<BattleCard>();
    }
    static Vector3 At(BattleCard* view) { return view->get_transform()->get_localPosition(); }
    void Run(double seconds)
    {
        for (double t = 0.0; t < seconds; t += 1.0 / 64)
            Frame();
    }
    // Both sides on their lines, their views at rest in their slots.
    std::pair<Player*, Enemy*> BothInPlace(FormationType userType, eBATTLEPLAY_POSITION userLine,
                                           FormationType rivalType, eBATTLEPLAY_POSITION rivalLine)
    {
        Player* user = Side<Player>(userType, userLine);
        Enemy* rival = Side<Enemy>(rivalType, rivalLine);
        Enter(user);
        Enter(rival);
        Run(0.55);
        return {user, rival};
    }
    // Places a side's line and brings its views in.
    void Enter(User* side)
    {
        panel->InitCardListPosition();
        panel->SetPlayerCardObject(side);
        panel->CardEnterScene(side->GetClass()->IsSubclassOf(Player::StaticClass()) ? eCARDPLAYERINDEX::IDX_USER
                                                                                    : eCARDPLAYERINDEX::IDX_RIVAL);
    }

    std::unique_ptr<card_test::CardTestWorld> world;
    KGameObject* root = nullptr;
    BattleSceneManager* scene = nullptr;
    CardPanelManager* panel = nullptr;
    BattlePlayManager* engine = nullptr;
    int32_t m_NextCharacter = 0;
};
} // namespace matchscene_test
