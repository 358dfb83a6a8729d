// The player's start-up makes the grid helpers, scrollers, panel helpers, text list, tooltip, log
// panel and the game-service glue known by name to the scenes' script assets.
#include <gtest/gtest.h>

#include "Runtime/Scripting/BraskLoader.h"
#include "game/patch/StartupScenes.h"
#include "stand-ins/brask/Brask.h" // kGameImage
#include "stand-ins/brask/BraskApi.h"

namespace
{
TEST(GameUiGridsStartUp, TheGamesStartUpMakesTheScrollersPanelsAndGameServicesKnownByName)
{
    InitializeScriptingBackend();
    game::PrepareStartupScenes();
    BraskImage* game = brask_assembly_get_image(brask_domain_assembly_open(brask_domain_get(), brask::kGameImage));
    ASSERT_NE(nullptr, game);
    for (const char* name :
         {"UIGridExt", "AdjustCriterionInfo", "InfiniteScrollBehaviour", "EndlessScrollerManager", "EndlessScroller",
          "EndlessScrollerItem", "UIDragPanelContentsException", "BoxColliderUILabel", "SideCover", "SortOptionPanel",
          "UITextList", "UITooltip", "LogMsgBoxManager", "LogMsgBoxPanel", "GameCenterManager", "GooglePlayManager",
          "MATEventManager", "AttributionTrackerDelegate"})
        EXPECT_NE(nullptr, brask_class_from_name(game, "", name)) << name;
}
} // namespace
