/*
 * Forwards each design-data query to a function pointer in one installed Lookups table, with
 * nothing cached or computed here. Every getter goes through Ask, which supplies the fallback
 * answer when the table or the wanted pointer is null. The table pointer is shared by the whole
 * process and has no lock, so Install belongs before the first query that needs a real answer.
 */
#include "game/player/MatchTables.h"

namespace game::MatchTables
{
namespace
{
const Lookups* s_Lookups = nullptr;

// The installed lookup's answer, or `none` while no lookups (or not that one) are installed.
template <typename Getter, typename Result, typename... Args>
Result Ask(Getter Lookups::*getter, Result none, Args... args)
{
    // The table is tested before the member pointer is read through it; the reverse order would
    // dereference null.
    return s_Lookups != nullptr && s_Lookups->*getter != nullptr ? (s_Lookups->*getter)(args...) : none;
}
} // namespace

void Install(const Lookups* lookups)
{
    // Only the pointer is kept, so the caller's table must outlive its use here, and later changes
    // to it take effect at once.
    s_Lookups = lookups;
}

Match* GetGameMatch(int32_t id)
{
    return Ask(&Lookups::gameMatch, static_cast<Match*>(nullptr), id);
}

Chapter* GetGameChapter(int32_t id, eCONTENT content, eSTORYMODE mode)
{
    return Ask(&Lookups::gameChapter, static_cast<Chapter*>(nullptr), id, content, mode);
}

Chapter* GetAllNormalGameChapter(int32_t id)
{
    return Ask(&Lookups::allNormalGameChapter, static_cast<Chapter*>(nullptr), id);
}

ChapterList* GetGameChapterList(eCONTENT content, eSTORYMODE mode)
{
    return Ask(&Lookups::gameChapterList, static_cast<ChapterList*>(nullptr), content, mode);
}

bool IsLastChapterId(int32_t id)
{
    return Ask(&Lookups::isLastChapterId, false, id);
}

int32_t GetTotalReqExp(int32_t level)
{
    return Ask(&Lookups::totalReqExp, int32_t{0}, level);
}

int32_t GetMaxRankKey()
{
    return Ask(&Lookups::maxRankKey, int32_t{0});
}

Pvpseason* GetPVPSeasonInfo(int32_t seasonId)
{
    return Ask(&Lookups::pvpSeason, static_cast<Pvpseason*>(nullptr), seasonId);
}

Vipstore* GetVipStore(int32_t categoryId)
{
    return Ask(&Lookups::vipStore, static_cast<Vipstore*>(nullptr), categoryId);
}

package* GetPackage(int32_t id)
{
    return Ask(&Lookups::packageRow, static_cast<package*>(nullptr), id);
}
Transfer* GetTransfer(int32_t id)
{
    return Ask(&Lookups::transfer, static_cast<Transfer*>(nullptr), id);
}

BuffItem* GetBuffItem(int32_t id)
{
    return Ask(&Lookups::buffItem, static_cast<BuffItem*>(nullptr), id);
}
} // namespace game::MatchTables
