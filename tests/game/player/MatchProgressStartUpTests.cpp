// The player's start-up makes the asset view, the badges, the team-affection hearts, the result
// popup's team panel and the atlas maker known by name, so the lobby's and the result screens'
// builders find them by their class names.
#include <gtest/gtest.h>

#include "Runtime/Scripting/BraskLoader.h"
#include "game/patch/StartupScenes.h"
#include "stand-ins/brask/Brask.h" // kGameImage
#include "stand-ins/brask/BraskApi.h"

namespace
{
TEST(MatchProgressStartUp, TheGamesStartUpMakesTheViewsBadgesAndResultPartsKnownByName)
{
    InitializeScriptingBackend();
    game::PrepareStartupScenes();
    BraskImage* game = brask_assembly_get_image(brask_domain_assembly_open(brask_domain_get(), brask::kGameImage));
    ASSERT_NE(nullptr, game);
    for (const char* name : {"PlayerAssetUpdater", "CUpdateGlobe", "CMainBuffItemList", "FriendUpdater", "MailUpdater",
                             "TeamAffectionEffect", "SuccessHeartEffect", "CrossLightEffect", "TeamAffectionInfoPopup",
                             "BattleClearCardContentsPanel", "BattleClearCardContent", "BattleAtlasMaker"})
        EXPECT_NE(nullptr, brask_class_from_name(game, "", name)) << name;
}
} // namespace
