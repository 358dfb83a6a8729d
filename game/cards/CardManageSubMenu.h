#pragma once
// CardManageSubMenu: the card-management sub-menu that pops up from the lobby's main page, in its
// least form: it shows and hides its object; its buttons come with the card-management screens.
#include "scripting-api/behaviours/Behaviours.h"

namespace game
{
class CardManageSubMenu : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CardManageSubMenu, KestoEngine::ZedaDurerurod)
public:
    void Open(bool flag, bool bImmediate);
    void Toggle();
    bool get_IsShow();
};
} // namespace game
