/*
 * Gathers the registration of the widget library's script classes into one call. Each source file
 * defines a function that registers its own classes, and RegisterGameUiWidgetsClasses runs them
 * one after another, passing nothing between them and keeping no state.
 */
#include "game/ui-widgets/GameUiWidgetsClasses.h"

// Each source file of the library lists its own classes at its end.
namespace game
{
// These functions are declared here by hand, so a name that differs from its definition shows up
// only when the program is linked.
void RegisterBoxColliderUILabelClasses();
void RegisterInstantSpriteAnimationHelperClasses();
void RegisterLabelScrollerClasses();
void RegisterLimitBreakInfoBehaviourClasses();
void RegisterLocalizeObjSelectorClasses();
void RegisterTween360RotationClasses();
void RegisterTweenAlphaGroupClasses();
void RegisterTweenFillClasses();
void RegisterTweenScaleGroupClasses();
void RegisterUIButtonMessageForLongPressClasses();
void RegisterUIDragObjectLimitClasses();
void RegisterUIDragObjectLimitedClasses();
void RegisterUIDragPanelContentsExceptionClasses();
void RegisterUIDraggablePanel2Classes();
void RegisterUIFrameAnimationClasses();
void RegisterUIGridExtClasses();
void RegisterUILocalizeSpriteClasses();
void RegisterUIScrollListItemBaseClasses();
void RegisterUISpriteAnimationInstantClasses();
void RegisterUIStaticLabelClasses();
} // namespace game

// A new widget file needs both a declaration above and a call here; with the declaration alone the
// program still builds, but this function leaves the file's classes unregistered.
void game::RegisterGameUiWidgetsClasses()
{
    ::game::RegisterBoxColliderUILabelClasses();
    ::game::RegisterInstantSpriteAnimationHelperClasses();
    ::game::RegisterLabelScrollerClasses();
    ::game::RegisterLimitBreakInfoBehaviourClasses();
    ::game::RegisterLocalizeObjSelectorClasses();
    ::game::RegisterTween360RotationClasses();
    ::game::RegisterTweenAlphaGroupClasses();
    ::game::RegisterTweenFillClasses();
    ::game::RegisterTweenScaleGroupClasses();
    ::game::RegisterUIButtonMessageForLongPressClasses();
    ::game::RegisterUIDragObjectLimitClasses();
    ::game::RegisterUIDragObjectLimitedClasses();
    ::game::RegisterUIDragPanelContentsExceptionClasses();
    ::game::RegisterUIDraggablePanel2Classes();
    ::game::RegisterUIFrameAnimationClasses();
    ::game::RegisterUIGridExtClasses();
    ::game::RegisterUILocalizeSpriteClasses();
    ::game::RegisterUIScrollListItemBaseClasses();
    ::game::RegisterUISpriteAnimationInstantClasses();
    ::game::RegisterUIStaticLabelClasses();
}
