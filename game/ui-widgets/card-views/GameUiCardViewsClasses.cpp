/*
 * Gathers the class registration of the card view sources into one call that runs their
 * registration functions in turn.
 */
#include "game/ui-widgets/card-views/GameUiCardViewsClasses.h"

// Each source file of the library lists its own classes at its end.
namespace game
{
// Declared here by hand, so a further source needs both a declaration in this block and a call
// below. A call without a definition fails at link time, but a forgotten call goes unnoticed by
// the build.
void RegisterDefiniteEnchantItemClasses();
void RegisterEndlessScrollerClasses();
void RegisterEndlessScrollerItemClasses();
void RegisterEndlessScrollerManagerClasses();
void RegisterFailHeartEffectClasses();
void RegisterFake3dObjectClasses();
void RegisterFormationFriendUIContentClasses();
void RegisterFullSizeCardClasses();
void RegisterFullSizeCardBgEffectPlayerClasses();
void RegisterInfiniteScrollBehaviourClasses();
} // namespace game

void game::RegisterGameUiCardViewsClasses()
{
    ::game::RegisterDefiniteEnchantItemClasses();
    ::game::RegisterEndlessScrollerClasses();
    ::game::RegisterEndlessScrollerItemClasses();
    ::game::RegisterEndlessScrollerManagerClasses();
    ::game::RegisterFailHeartEffectClasses();
    ::game::RegisterFake3dObjectClasses();
    ::game::RegisterFormationFriendUIContentClasses();
    ::game::RegisterFullSizeCardClasses();
    ::game::RegisterFullSizeCardBgEffectPlayerClasses();
    ::game::RegisterInfiniteScrollBehaviourClasses();
}
