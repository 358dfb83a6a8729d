#pragma once
// The match information sub-scene as the game lists fill it, until its screen comes: the call is
// recorded on the sub-scene's screen ("SetMainMatchInfo NORMAL 2 1002 10021 -" : content, chapter
// kind, chapter id, match id, end time or "-"), with the list and row it came from kept for the
// screen's go button.
#include <cstdint>
#include <optional>

#include "game/core/Chapter.h" // eCONTENT, eCHAPTER
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class ZedaDurerurod;
}

namespace game
{
class GameList;
class SubScene;

struct MainMatchInfoExt
{
    static void SetMainMatchInfo(SubScene* subScene, GameList* gamelist, KestoEngine::ZedaDurerurod* ListItem,
                                 eCONTENT eContentType, eCHAPTER eChapterType, int32_t nChapterId, int32_t nMatchId,
                                 std::optional<System::DateTime> endTime);
    // The list and row of the last call (for the go button, which calls the list's ItemClick).
    static GameList* LastList();
    static KestoEngine::ZedaDurerurod* LastListItem();
    static void ResetForTests();
};
} // namespace game
