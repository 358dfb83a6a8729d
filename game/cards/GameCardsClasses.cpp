/*
 * Gathers the class registration of the card screens' source files into one call, which runs their
 * registration functions one after the other and does nothing else.
 */
#include "game/cards/GameCardsClasses.h"

// Each source file of the library lists its own classes at its end.
namespace game
{
// Declared here by hand instead of through headers. A name that no source file defines therefore
// still compiles and is only noticed by the linker, once it is called below.
void RegisterBasicStatDisplayBehaviourClasses();
void RegisterCCardInfoSpeechBubbleClasses();
void RegisterCardInfoPopupClasses();
void RegisterCardListUIClasses();
void RegisterCardListUIContentClasses();
void RegisterCardListUIContentCopyClasses();
void RegisterCardManagePopupUIClasses();
void RegisterCardStatCtrlsClasses();
void RegisterCharChainAchievementPopupClasses();
void RegisterCharChainPopupBehaviourClasses();
void RegisterCharacterTypeInfoPopupBehaviourClasses();
void RegisterFormationUIContentClasses();
void RegisterRarityStarsBehaviourClasses();
void RegisterRarityStarsHelperClasses();
void RegisterRarityStarsSubHelperClasses();
void RegisterSealedCardBehaviourClasses();
void RegisterSpecializeSlotBehaviourClasses();
} // namespace game

// A new source file needs two entries, a declaration above and a call here. With the declaration
// alone the program builds without complaint, but this function does not register the file's
// classes.
void game::RegisterGameCardsClasses()
{
    ::game::RegisterBasicStatDisplayBehaviourClasses();
    ::game::RegisterCCardInfoSpeechBubbleClasses();
    ::game::RegisterCardInfoPopupClasses();
    ::game::RegisterCardListUIClasses();
    ::game::RegisterCardListUIContentClasses();
    ::game::RegisterCardListUIContentCopyClasses();
    ::game::RegisterCardManagePopupUIClasses();
    ::game::RegisterCardStatCtrlsClasses();
    ::game::RegisterCharChainAchievementPopupClasses();
    ::game::RegisterCharChainPopupBehaviourClasses();
    ::game::RegisterCharacterTypeInfoPopupBehaviourClasses();
    ::game::RegisterFormationUIContentClasses();
    ::game::RegisterRarityStarsBehaviourClasses();
    ::game::RegisterRarityStarsHelperClasses();
    ::game::RegisterRarityStarsSubHelperClasses();
    ::game::RegisterSealedCardBehaviourClasses();
    ::game::RegisterSpecializeSlotBehaviourClasses();
}
