#pragma once
// The sides the battle acceptances play with, made in code on a card test world: 11 cards of
// level 10, each on a character row of its own.
#include <cstdint>

#include "game/battle-ui/BattleInfo.h" // FormationType
#include "game/match/BattlePlayManager.h"
#include "game/match/Card.h"
#include "game/match/User.h"
#include "tests/Support/CardTestWorld.h"

namespace battleaccept
{
// A side of class T in formation `type`, its keeper flagged. The character rows take the ids from
// `firstId` on, `next` counting the rows made so far; `shape` (may be null) adjusts each row.
template <class T>
T* MakeSide(card_test::CardTestWorld& world, int32_t firstId, int32_t& next, game::FormationType type,
            void (*shape)(game::Character*) = nullptr)
{
    T* side = T::New();
    game::User::CardList* cards = game::User::CardList::New();
    for (int i = 0; i < game::BattlePlayManager::c_nMaxCardCount; ++i)
    {
        const int32_t id = firstId + next++;
        game::Character* row = world.AddCharacter(id, 3, 100, 300, 1.0f);
        if (shape != nullptr)
            shape(row);
        game::Card* card = game::Card::New();
        card->data = card_test::CardTestWorld::UserCard(card_test::CardTestWorld::Record(id, id, 10, 0));
        card->Init(T::StaticClass());
        cards->Add(card);
    }
    side->SetCardList(cards, type);
    side->GetFormationCard(game::eBATTLEPLAY_POSITION::POS_GK, 0)->IsGK = true;
    return side;
}

// The same side standing on `line`, with the match start's Vorns.
template <class T>
T* MakeSideOnLine(card_test::CardTestWorld& world, int32_t firstId, int32_t& next, game::FormationType type,
                  game::eBATTLEPLAY_POSITION line, void (*shape)(game::Character*) = nullptr)
{
    T* side = MakeSide<T>(world, firstId, next, type, shape);
    side->m_CurrentPosition = line;
    side->set_BattleVorns(game::BattlePlayManager::c_nStartVorns);
    return side;
}
} // namespace battleaccept
