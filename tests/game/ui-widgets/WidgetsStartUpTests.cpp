// The player's start-up makes the flip-books, the game's tweens and the card views known by name
// to the scenes' script assets.
#include <gtest/gtest.h>

#include "Runtime/Scripting/BraskLoader.h"
#include "game/patch/StartupScenes.h"
#include "stand-ins/brask/Brask.h" // kGameImage
#include "stand-ins/brask/BraskApi.h"

namespace
{
// Scenes refer to their scripts by class name, so a class that start-up does not register cannot
// be found by such a name; this test looks up each listed one after the real start-up call.
TEST(GameUiWidgetsStartUp, TheGamesStartUpMakesTheFlipBooksTweensAndCardViewsKnownByName)
{
    // The backend must run before the start-up registers classes in it, and both must come before
    // the lookup.
    InitializeScriptingBackend();
    game::PrepareStartupScenes();
    BraskImage* game = brask_assembly_get_image(brask_domain_assembly_open(brask_domain_get(), brask::kGameImage));
    // Without the game's image the lookups below would have nothing to search, so the test stops
    // here.
    ASSERT_NE(nullptr, game);
    // The classes have no namespace, hence the empty second argument. A missing class does not end
    // the loop, and each failure prints its name.
    for (const char* name : {"UISpriteAnimation",
                             "UIPauseSpriteAnimation",
                             "UISpriteAnimationInstant",
                             "UIFrameAnimation",
                             "InstantSpriteAnimationHelper",
                             "TweenAlphaGroup",
                             "TweenFill",
                             "TweenScaleGroup",
                             "Tween360Rotation",
                             "FullSizeCard",
                             "FullSizeCardBgEffectPlayer",
                             "CDownloadTexture",
                             "UIButtonMessageForLongPress",
                             "UIDragObjectLimit",
                             "UIDragObjectLimited",
                             "UILocalizeSprite",
                             "UIStaticLabel",
                             "LabelScroller",
                             "LegendTxt",
                             "LimitBreakInfoBehaviour",
                             "LocalizeObjSelector",
                             "SimpleComeOutBehaviour",
                             "TabPageBehaviour",
                             "TabPageParent",
                             "HeroineAtlasManager"})
        EXPECT_NE(nullptr, brask_class_from_name(game, "", name)) << name;
}
} // namespace
