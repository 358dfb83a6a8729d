#include "game/player/MatchTables.h"

namespace game::MatchTables
{
namespace
{
const Lookups* s_Lookups = nullptr;
} // namespace

void Install(const Lookups* lookups)
{
    s_Lookups = lookups;
}

Match* GetGameMatch(int32_t id)
{
    return s_Lookups != nullptr ? s_Lookups->gameMatch(id) : nullptr;
}

Chapter* GetGameChapter(int32_t id, eCONTENT content, eSTORYMODE mode)
{
    return s_Lookups != nullptr ? s_Lookups->gameChapter(id, content, mode) : nullptr;
}

Chapter* GetAllNormalGameChapter(int32_t id)
{
    return s_Lookups != nullptr ? s_Lookups->allNormalGameChapter(id) : nullptr;
}

ChapterList* GetGameChapterList(eCONTENT content, eSTORYMODE mode)
{
    return s_Lookups != nullptr ? s_Lookups->gameChapterList(content, mode) : nullptr;
}

bool IsLastChapterId(int32_t id)
{
    return s_Lookups != nullptr && s_Lookups->isLastChapterId(id);
}

int32_t GetTotalReqExp(int32_t level)
{
    return s_Lookups != nullptr ? s_Lookups->totalReqExp(level) : 0;
}

int32_t GetMaxRankKey()
{
    return s_Lookups != nullptr ? s_Lookups->maxRankKey() : 0;
}
} // namespace game::MatchTables
