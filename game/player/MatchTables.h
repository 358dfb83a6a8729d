#pragma once
// The design-data lookups that the player's state and the connection's replies ask of the
// data-table manager: match rows, the chapters of a content and story mode (one, or all in their
// sorted order), the last chapter of each story mode, the experience the player levels need, and
// the league seasons, VIP store, package, transfer offer and buff item rows the replies read. The data-table manager
// lives above this library, so it installs its getters here when it is made; until then (and after Install(nullptr))
// every lookup answers none, as does a lookup left null.
#include <cstdint>

#include "game/core/Chapter.h"            // eCONTENT
#include "game/tables/ChaptersRows.gen.h" // Chapter, eSTORYMODE
#include "game/tables/MatchesRows.gen.h"  // Match
#include "stand-ins/brask/ClassLibrary.h" // List

namespace game
{
class Pvpseason;
class Vipstore;
class package;
class Transfer;
class BuffItem;
} // namespace game

namespace game::MatchTables
{
using ChapterList = System::Collections::Generic::List<brask::Ref<Chapter>>;

struct Lookups
{
    Match* (*gameMatch)(int32_t id);
    Chapter* (*gameChapter)(int32_t id, eCONTENT content, eSTORYMODE mode);
    Chapter* (*allNormalGameChapter)(int32_t id);
    // The chapters in their sorted order; null when the content has no table.
    ChapterList* (*gameChapterList)(eCONTENT content, eSTORYMODE mode);
    // Whether the id is one of the story modes' last chapters (DBManager.arLastChapterId).
    bool (*isLastChapterId)(int32_t id);
    // DBManager.GetTotalReqExp: the total experience a player level needs.
    int32_t (*totalReqExp)(int32_t level);
    // The key of the highest level row (DBManager.GetMaxRank), 0 without rows.
    int32_t (*maxRankKey)();
    // Rows of the league seasons, the VIP store categories and the packages.
    Pvpseason* (*pvpSeason)(int32_t seasonId);
    Vipstore* (*vipStore)(int32_t categoryId);
    package* (*packageRow)(int32_t id);
    // The transfer market's offers and the buff items.
    Transfer* (*transfer)(int32_t id);
    BuffItem* (*buffItem)(int32_t id);
};
void Install(const Lookups* lookups);

Match* GetGameMatch(int32_t id);
Chapter* GetGameChapter(int32_t id, eCONTENT content, eSTORYMODE mode);
Chapter* GetAllNormalGameChapter(int32_t id);
ChapterList* GetGameChapterList(eCONTENT content, eSTORYMODE mode);
bool IsLastChapterId(int32_t id);
int32_t GetTotalReqExp(int32_t level);
int32_t GetMaxRankKey();
Pvpseason* GetPVPSeasonInfo(int32_t seasonId);
Vipstore* GetVipStore(int32_t categoryId);
package* GetPackage(int32_t id);
Transfer* GetTransfer(int32_t id);
BuffItem* GetBuffItem(int32_t id);
} // namespace game::MatchTables
