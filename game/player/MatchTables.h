#pragma once
// The design-data lookups that match progress asks of the data-table manager: match rows, the
// chapters of a content and story mode (one, or all in their sorted order), and the last chapter
// of each story mode. The data-table manager lives above this library, so it installs its getters
// here when it is made; until then (and after Install(nullptr)) every lookup answers none.
#include <cstdint>

#include "game/core/Chapter.h"            // eCONTENT
#include "game/tables/ChaptersRows.gen.h" // Chapter, eSTORYMODE
#include "game/tables/MatchesRows.gen.h"  // Match
#include "stand-ins/brask/ClassLibrary.h" // List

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
};
void Install(const Lookups* lookups);

Match* GetGameMatch(int32_t id);
Chapter* GetGameChapter(int32_t id, eCONTENT content, eSTORYMODE mode);
Chapter* GetAllNormalGameChapter(int32_t id);
ChapterList* GetGameChapterList(eCONTENT content, eSTORYMODE mode);
bool IsLastChapterId(int32_t id);
} // namespace game::MatchTables
