// The player's start-up makes the small label and widget effects and the card rows known by name, so
// screens and prefabs find them by their class names.
#include <gtest/gtest.h>

#include "Runtime/Scripting/BraskLoader.h"
#include "game/patch/StartupScenes.h"
#include "stand-ins/brask/Brask.h" // kGameImage
#include "stand-ins/brask/BraskApi.h"

namespace
{
// Uses no fixture, because the start-up itself is under test: it brings up the scripting backend,
// runs the game's start-up and only then looks the classes up.
TEST(GameUiEffectsStartUp, TheGamesStartUpMakesTheEffectsKnownByName)
{
    InitializeScriptingBackend();
    game::PrepareStartupScenes();
    // Goes from the domain to the assembly and on to its image, since classes are looked up by
    // name in an image. This comes after the start-up, which is what has to make them known.
    BraskImage* game = brask_assembly_get_image(brask_domain_assembly_open(brask_domain_get(), brask::kGameImage));
    // An ASSERT, so that a missing image stops the test here instead of being passed to every
    // lookup below.
    ASSERT_NE(nullptr, game);
    // The names are plain strings without the C++ `game::` qualifier, so the compiler does not
    // notice when a class is renamed; the entry here has to be changed by hand. Each name is
    // checked with an EXPECT that prints it, so one run reports all the missing classes and not
    // just the first.
    for (const char* name : {"CIncreaseNum",
                             "CDecreaseNum",
                             "CGraduallyIncreaseNum",
                             "CGraduallyDecreaseNum",
                             "CSmoothIncreaseUISlider",
                             "CSmoothDecreaseUISlider",
                             "CIncreaseProgressBar",
                             "CDecreaseProgressBar",
                             "CFlickProgressBar",
                             "CSwitchOnOff",
                             "CSwitchOnOff2",
                             "CSwitchPosition",
                             "CPanelSwitchOnOffAlpha",
                             "CPanelAlphaCount",
                             "CFlashActive",
                             "CLabelColorAlphaFlash",
                             "CSwitchSprite",
                             "CSwitchScaleAlpha",
                             "CScalePumping",
                             "CLightEffect",
                             "CScalePumping2",
                             "CLightEffectLabel",
                             "CCameraShakeLocal",
                             "CShakePosition",
                             "CCameraShake2",
                             "CListTween",
                             "CListTweenPosition",
                             "CFadeInOut",
                             "CPanelClippingMove",
                             "CDelaySpriteAnimation",
                             "CSprAnimInstantEffect",
                             "CMoveAlpha",
                             "PauseSprAnimByFindIndex",
                             "FailHeartEffect",
                             "Fake3dObject",
                             "CardListUIContent",
                             "FormationFriendUIContent",
                             "DefiniteEnchantItem",
                             "OptRefresh",
                             "OptSelect",
                             "DefinitePopup",
                             "DefiniteInfoPopup"})
        EXPECT_NE(nullptr, brask_class_from_name(game, "", name)) << name;
}
} // namespace
