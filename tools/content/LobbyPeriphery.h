#pragma once
// The lobby's top bar and its two daily reward calendars, as the lobby builder places them.
#include "tools/content/SceneObjects.h"

namespace game
{
class DailyEventPopup;
class QuietDailyEventPopup;
} // namespace game

namespace content
{
struct PatchScreen;

// The bar "TopUserInfo" under `parent`, its buttons sending to the bar itself: the name with the
// home level, gold, cash, GP, stamina and Vorn points with their sliced gauges, the dimension
// stones, the experience gauge, the league emblem, the boss icon, four globes and the recall
// button (hidden until an offer comes). The player-asset updater on the same object keeps the
// values current, and the times of the buff row `buffList` (when given).
GameObject* BuildLobbyTopBar(SceneObjects& scene, const PatchScreen& screen, GameObject* parent,
                             GameObject* buffList = nullptr);

struct DailyRewardPopups
{
    game::DailyEventPopup* daily = nullptr;
    game::QuietDailyEventPopup* quiet = nullptr;
};
// The attendance calendar (28 days) and the returning-user calendar (14 days), each on a panel of
// its own in front of the screen like the message boxes, hidden until the lobby offers them, each
// with its bottom bar and close button.
DailyRewardPopups BuildDailyRewardPopups(SceneObjects& scene, const PatchScreen& screen);
} // namespace content
