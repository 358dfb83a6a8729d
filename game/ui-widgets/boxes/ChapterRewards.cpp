/*
 * Looks up one chapter row and hands its reward back through two out parameters.
 */
#include "game/ui-widgets/boxes/ChapterRewards.h"

#include "game/player/MatchTables.h"
#include "game/player/PlayerState.h"

namespace game::boxes
{
bool LeagueChapterReward(int32_t chapterId, int32_t& missionRewardKind, int32_t& value)
{
    Chapter* chapter =
        MatchTables::GetGameChapter(chapterId, eCONTENT::NORMAL, PlayerState::Instance().matches.CurrentMode);
    // Leaves before either out parameter is written, so on false the caller's values stay
    // untouched.
    if (chapter == nullptr)
        return false;
    missionRewardKind = static_cast<int32_t>(chapter->get_chapter_reword());
    value = chapter->get_chapter_rewordrate();
    return true;
}
} // namespace game::boxes
