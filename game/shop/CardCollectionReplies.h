#pragma once
// The per-character collection state beside the cards as the collection replies leave it: the
// character chains (CharChainManager: completed positions and the running chain), the team
// affections and the pending love event (PlayerAssetManager), the skins (CharSkinManager, with
// its single waiting skin list box) and the card recall offer (RecallManager); and the requests
// of the chain, love, skin and recall screens. Characters are their Ch_Number.
#include <cstddef>
#include <cstdint>

#include "game/messages/Messages.gen.h"
#include "game/player/CharChainManager.h"
#include "game/player/CharSkinManager.h"
#include "game/player/PlayerAssetManager.h"
#include "game/player/RecallManager.h"
#include "game/player/ReplyOutcomes.h"
#include "game/shop/MissionReplies.h"

namespace game
{
// ---- Character chains (their request: BuildCharacterChain in CharChainManager.h)
// SC_CharacterChainList: the completed chains replaced by the tail's records.
void ApplyCharacterChainList(const SC_CharacterChainList& msg, const uint8_t* frame, size_t frameLength,
                             CharChainManager& chains);
// SC_CharacterChain (ignored for a non-zero error_code): 0 starts the running chain; 2 sets its
// progress, 3 completes it (a notice for the chain, a second one when the character's four
// chains are all completed), each only for the running chain's character and position. An open
// profile screen then refreshes. False when nothing changed.
bool ApplyCharacterChain(const SC_CharacterChain& msg, CharChainManager& chains, MissionState& missions,
                         ReplyOutcomes& out);

// ---- Team affection
// SC_LoveList: no pending love event; the affections replaced by the tail's, each clamped to 0-30.
void ApplyLoveList(const SC_LoveList& msg, const uint8_t* frame, size_t frameLength, PlayerAssetManager& assets);
// SC_LoveEvent: the pending love event (the asking character and the event id).
void ApplyLoveEvent(const SC_LoveEvent& msg, PlayerAssetManager& assets);
// The popup's answer 0, 1 or 2 travels as 1, 2 or 4; null (logged) for another answer.
CS_LoveResult* BuildLoveResult(int32_t character, int32_t loveId, int32_t answer);
// SC_LoveResult for the asking character: error_code 1 closes the popup with the love error box;
// any other code adds earn_point to the character's affection (made when absent, kept to 0-30)
// and plays the affection effect.
void ApplyLoveResult(const SC_LoveResult& msg, int32_t character, PlayerAssetManager& assets, ReplyOutcomes& out);

// ---- Skins
// SC_AllEquipedSkinData: the skin store replaced by the tail's records.
void ApplyAllEquipedSkinData(const SC_AllEquipedSkinData& msg, const uint8_t* frame, size_t frameLength,
                             CharSkinManager& skins);
// SC_OpenSkin: one character's entry set (made when absent).
void ApplyOpenSkin(const SC_OpenSkin& msg, CharSkinManager& skins);
// The skin list box waits for the reply, then the request.
CS_SkinInfo* BuildSkinInfo(int32_t character, SkinListBox* box, CharSkinManager& skins);
// The purchase after its price check (Eb_Value1 crystals, Eb_Value2 dimension stones, both
// paid; holding the price is enough): a shortfall opens the crystal or dimension-stone shortage
// notice and builds nothing; a skin without a row costs nothing. The box then waits for the reply.
CS_BuySkin* BuildBuySkin(int32_t character, int32_t skinId, SkinListBox* box, const PlayerAssetManager& assets,
                         CharSkinManager& skins, ReplyOutcomes& out);
// Wears skin `index` of its list (equip_type 1), or takes it off (2); the box then waits.
CS_EquipSkin* BuildEquipSkin(int32_t character, uint8_t index, eSkinType type, bool takeOff, SkinListBox* box,
                             CharSkinManager& skins);
// How the skin list reads SC_SkinInfo's basic skins: skin i is owned when i < basic_skin_open
// and worn when basic_skin_equip is i + 1.
bool IsBasicSkinOwned(const SC_SkinInfo& msg, int32_t index);
bool IsBasicSkinEquipped(const SC_SkinInfo& msg, int32_t index);

// ---- Card recall
// SC_RecallInfo (after the server clock is set from it): no offer, then the first tail record,
// when count is at least 1, becomes the offer; further records are not read.
void ApplyRecallInfo(const SC_RecallInfo& msg, const uint8_t* frame, size_t frameLength, RecallManager& recall,
                     System::DateTime now, System::TimeSpan serverOffset);
CS_RecallUpdate* BuildRecallUpdate(int64_t card);
// SC_RecallUpdate while the recall box is open: a non-zero code shows the error box; 0 marks the
// offer used, refreshes the top bar's recall button and moves the box to its result. False when
// the box is closed or the code is not 0.
bool ApplyRecallUpdate(const SC_RecallUpdate& msg, bool recallBoxOpen, RecallManager& recall, ReplyOutcomes& out);
} // namespace game
