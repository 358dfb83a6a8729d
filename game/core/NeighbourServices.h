#pragma once
// What the application core asks of the areas above it (the design-data tables, the player's
// state, the game connection): each area installs its answer here when it starts or its data
// arrive, so the core reaches it without a link to a higher library. An answer not installed yet
// gives the neutral value each entry names.
#include <cstdint>
#include <string>
#include <vector>

#include "stand-ins/brask/Brask.h"

namespace game::services
{
// DBManager.GetText: the text of a key; the key itself until the text table is loaded. The
// design-data tables install their lookup when the text table is set (null puts the key back).
brask::String* GetText(brask::String* key);
void SetTextLookup(brask::String* (*lookup)(brask::String* key));
// The logged-in account's UserHandle; 0 before the account data arrive.
int32_t UserHandle();
void SetUserHandle(int32_t handle);
// NetworkManager's awaited requests and named waits: none until the game connection exists,
// which installs its counts here when it wakes.
int32_t WaitResponseMsgListCount();
int32_t WaitIDListCount();
void SetWaitCountSource(int32_t (*responses)(), int32_t (*waitIDs)());
// Inventory.IsInit and VornStoneInventory.IsInit: false makes the lists load again. The player
// layer installs the two inventories here when the program starts; without them neither list is
// loaded and marking them does nothing.
bool InventoryIsInit();
bool VornStoneInventoryIsInit();
void SetInventoriesInit(bool loaded);
struct InventoryInitHooks
{
    bool (*inventoryIsInit)();
    bool (*stonesIsInit)();
    void (*setBoth)(bool loaded);
};
void SetInventoryInitHooks(const InventoryInitHooks* hooks);
// DBManager.GetHighTextureSeason: the season folder of a high-resolution picture id; 0 until the
// design data install their lookup (and for an id without a row).
int32_t HighTextureSeason(int32_t pictureId);
void SetHighTextureSeasonLookup(int32_t (*lookup)(int32_t pictureId));
// DBManager.GetCharacter as the sound manager reads it: false when no character row has the id;
// else the row's Ch_Sound_ID and whether its position is a manager's. The design-data tables
// install the lookup with the character table (null removes it: no rows).
struct CharacterSound
{
    int32_t soundId = 0;
    bool isManager = false;
};
bool FindCharacterSound(int32_t charID, CharacterSound& found);
void SetCharacterSoundLookup(bool (*lookup)(int32_t charID, CharacterSound& found));
// ManagementManager.IsHeroineEve: whether the main heroine is the female one. The player's state
// installs itself as the source when the program starts; without one (a program without the
// player's state), the male heroine.
bool IsHeroineEve();
void SetHeroineEveSource(bool (*source)());
// DBManager.LoadScenarioXml, which the player's record asks for when its starting card changes:
// the data-table manager installs it when it is made (until then, and after null, nothing loads).
void LoadScenarioXml(int32_t defaultCard);
void SetScenarioLoader(void (*load)(int32_t defaultCard));
// DBManager.IsProhibited: whether a text holds a word of the prohibited-word table (for titles,
// for contents or both). The design-data manager installs its check when it wakes; without one no
// word is prohibited.
bool IsProhibited(brask::String* text, bool title, bool contents);
void SetProhibitedCheck(bool (*check)(brask::String* text, bool title, bool contents));
// Forgets the user handle set (tests start as a fresh process would).
void ResetForTests();
} // namespace game::services
