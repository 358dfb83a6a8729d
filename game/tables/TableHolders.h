#pragma once
// The tables the rows' derived members read (the characters' evolution walks, the texts of the
// descriptions). The data-table manager hands its own containers over when it is made, so these
// lookups and its getters read the same dictionaries. Each holder is a rooted dictionary; Reset
// empties every one (tests' reset hook).
//
// The text lookup here is the one DBManager.GetText answers with; setting the text table also
// makes it the game layer's services::GetText.
#include "game/data/RowLoader.h"
#include "game/tables/BoxesRows.gen.h"
#include "game/tables/ChainsRows.gen.h"
#include "game/tables/CharactersRows.gen.h"
#include "game/tables/CollectionsRows.gen.h"
#include "game/tables/EvolutionsRows.gen.h"
#include "game/tables/GachaRows.gen.h"
#include "game/tables/ItemsRows.gen.h"
#include "game/tables/MissionsRows.gen.h"
#include "game/tables/PositionsRows.gen.h"
#include "game/tables/PresentationRows.gen.h"
#include "game/tables/SelenasRows.gen.h"
#include "game/tables/ShopRows.gen.h"
#include "game/tables/SkillsRows.gen.h"
#include "game/tables/StonesRows.gen.h"
#include "game/tables/TextsRows.gen.h"

namespace game::TableHolders
{
void SetCharacters(KeyedRows<Character>* rows);
void SetEvolutions(KeyedRows<Evolution>* rows);
void SetCharacterSkins(KeyedRows<CharacterSkin>* rows);
void SetPositions(KeyedRows<Position>* rows);
void SetTexts(KeyedRows<Text>* rows);
void SetCharacterChs(KeyedRows<CharacterCh>* rows);
void SetEffectDBs(KeyedRows<EffectDB>* rows);
void SetCollections(KeyedRows<Collection>* rows);
void SetDrops(KeyedRows<Drop>* rows);
// The skills, the stone items, the stone enchant costs by grade and the heroine picture sets.
void SetSkills(KeyedRows<Skill>* rows);
void SetItems(KeyedRows<Item>* rows);
void SetEnchants(KeyedRows<Enchant>* rows);
void SetSelenas(System::Collections::Generic::List<brask::Ref<Selena>>* rows);
// The definite enchants by the stone level they start from; the options a stone can carry.
void SetJustencs(KeyedRows<Justenc>* rows);
void SetItemAddOpts(KeyedRows<ItemAddOpt>* rows);
// The card and item boxes, and the products of the crystal shop.
void SetBoxes(KeyedRows<Box>* rows);
void SetBoxItems(KeyedRows<Boxitem>* rows);
void SetCrystals(KeyedRows<crystal>* rows);
// The gacha events' card tables by table.
void SetGachaTables(System::Collections::Generic::Dictionary<
                    eGachaTable, brask::Ref<System::Collections::Generic::List<brask::Ref<GachaTable>>>>* tables);
// The sponsor missions by id.
void SetSMissions(KeyedRows<SMission>* rows);
SMission* GetSMission(int32_t id);
// The scout events by id.
void SetStEvents(KeyedRows<StEvent>* rows);
// The buff events' rows, in file order.
void SetBuffItems(System::Collections::Generic::List<brask::Ref<BuffItem>>* rows);
// The row with that key, or null.
Character* GetCharacter(int32_t id);
Evolution* GetEvolution(int32_t id);
CharacterSkin* GetCharacterSkin(int32_t id);
Position* GetPosition(eChExpertPosition position);
CharacterCh* GetCharacterCh(int32_t chainId);
EffectDB* GetEffectDB(eCnEffect effect);
Collection* GetCollection(int32_t id);
// The team text of the first collection, in table order, that lists the character number; empty
// when none does (DBManager.GetCollectionTeamName).
brask::String* GetCollectionTeamName(int32_t charNum);
Drop* GetDrop(int32_t id);
Skill* GetSkill(int32_t id);
Item* GetItem(int32_t id);
Enchant* GetEnchant(int32_t rank);
Justenc* GetJustenc(int32_t stateStart);
ItemAddOpt* GetItemAddOpt(int32_t id);
Box* GetBox(int32_t id);
Boxitem* GetBoxItem(int32_t id);
// The characters of a gacha table of the rarity (orMore: at least it, highest first; one rarity
// keeps the table's order). A row naming no character is a data error: logged, then raised as
// InvalidOperationException. A table that was never built raises KeyNotFoundException.
System::Collections::Generic::List<brask::Ref<Character>>* GetGachaTable(eGachaTable table, int32_t rarity,
                                                                         bool orMore);
StEvent* GetStEvent(int32_t id);
// The first buff row of that buff id, or null.
BuffItem* GetBuffItem(int32_t buffId);
// The first product, in file order, marked as the beginner package, or as the gift box; null when none is.
crystal* GetPurchaseCashBeginnerPackage();
crystal* GetPurchaseCashGiftBox();
// Every heroine picture set in file order (null before the manager is made).
System::Collections::Generic::List<brask::Ref<Selena>>* GetSelenas();
// DBManager.GetText: the text of the id in the options' language (OptionManager.KnownLanguage),
// or the id itself when no text row has its hash or its row has no column for the language (read
// from a table without it); an absent id is "undefined". The string form
// wraps its id in a new Symbol; a null string raises ArgumentNullException.
brask::String* GetText(Symbol* id);
brask::String* GetText(brask::String* id);
// The text stored under the hash in the options' language, null when the row has no column for it;
// a hash that no row has raises KeyNotFoundException.
brask::String* GetText(int32_t idHash);
// How many row lookups the getters above have made in this process (benchmarks count them).
uint64_t LookupCount();
void Reset();
} // namespace game::TableHolders
