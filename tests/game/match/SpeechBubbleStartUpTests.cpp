// The player's start-up makes the speech bubble's class known by name to the match scene's prefab,
// and the out tween's finish handler resolves by name.
#include <gtest/gtest.h>

#include "Runtime/Scripting/BraskLoader.h"
#include "game/match/CBattleSpeechBubble.h"
#include "game/patch/StartupScenes.h"
#include "stand-ins/brask/BraskApi.h"
#include "tests/Support/ScriptMethodCases.h"

namespace
{
TEST(SpeechBubbleStartUp, TheGamesStartUpKnowsTheBubbleAndItsHandlers)
{
    InitializeScriptingBackend();
    game::PrepareStartupScenes();
    BraskImage* game = brask_assembly_get_image(brask_domain_assembly_open(brask_domain_get(), brask::kGameImage));
    ASSERT_NE(nullptr, game);
    EXPECT_NE(nullptr, brask_class_from_name(game, "", "CBattleSpeechBubble"));
    testsupport::ExpectMethodsResolve({
        {game::CBattleSpeechBubble::StaticClass(), "SetSpeechBubble", 2},
        {game::CBattleSpeechBubble::StaticClass(), "EndOutBubble", 1},
    });
}
} // namespace
