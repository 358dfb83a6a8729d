#pragma once
// The card growth requests (enchant, special training, evolution, sale, specialisation, lock) as
// the card screens build them, and their replies as those screens show them: what each reply asks
// of its screen and which boxes it opens. The cards themselves change through SC_Card; the tails
// of SC_Enchant, SC_SpecialEnchant, SC_Evolution and SC_SellCard are not read. A reply for a card
// not held changes nothing.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "game/messages/Messages.gen.h"
#include "game/player/AchievementClear.h"
#include "game/player/Inventory.h"
#include "game/player/ReplyOutcomes.h"

namespace game
{
// ---- Requests: null (logged) when more handles are given than the request holds.
CS_Enchant* BuildEnchant(int64_t baseCard, std::span<const int64_t> materials);
// After CS_Enchant is sent: a running tutorial at normal step 86 moves on.
void AfterEnchantSent();
CS_SpecialEnchant* BuildSpecialEnchant(int64_t baseCard, std::span<const int64_t> materials);
CS_Evolution* BuildEvolution(int64_t originalCard, std::span<const int64_t> materials);
CS_SellCard* BuildSellCard(std::span<const int64_t> cards);
// Type 0: the four slot levels chosen, slot 0 first.
CS_UpdatePassive* BuildUpdatePassive(int64_t card, const std::array<uint8_t, 4>& levels);
// Type 1, the reset: levels 1, 0, 0, 0.
CS_UpdatePassive* BuildResetPassive(int64_t card);
// The wanted state: locked (1) when the card is not locked now, 0 when it is.
CS_CardLock* BuildCardLock(const InvenCard& card);

// ---- Replies
// SC_EnchantFail: 7 "ui_trade_title"/"ui_trade_impossible", 4 "ui_trade_title"/"ui_trade_error",
// other codes nothing.
void ApplyEnchantFail(const SC_EnchantFail& msg, ReplyOutcomes& out);
// SC_SpecialEnchant with an error code: the training-failure box (an accepted upgrade goes to the
// upgrade tab).
void ApplySpecialEnchantFail(const SC_SpecialEnchant& msg, ReplyOutcomes& out);
// SC_Evolution: the effect, then the card detail of the evolved card (new when isnewcard is 1) and
// the pending mission rewards; an evolved new card whose character has a base GP of at least 1
// queues an achievement notice (Evolution 1) into `notices`, shown at once. False for a card not
// held (nothing shown).
bool ApplyEvolution(const SC_Evolution& msg, const Inventory& inventory, std::vector<AchievementClear>& notices,
                    ReplyOutcomes& out);
// SC_EvolutionFail: logged; 7 shows "ui_pvp_awakening_error_title"/"ui_pvp_awakening_error".
void ApplyEvolutionFail(const SC_EvolutionFail& msg, ReplyOutcomes& out);
// SC_UpdatePassive: logs "SC_UpdatePassive error code - {0}"; with the card detail open 1 and 2
// show their boxes and 3 the specialisation popup's gold notice.
void ApplyUpdatePassive(const SC_UpdatePassive& msg, ReplyOutcomes& out);
// SC_CardLock for the card the popup shows: result 0 flips the held card's favourite flag and
// refreshes its lock button, its list icon and the card management screen. False when nothing
// changed (another result, or a card not held).
bool ApplyCardLock(const SC_CardLock& msg, int64_t card, Inventory& inventory, ReplyOutcomes& out);
} // namespace game
