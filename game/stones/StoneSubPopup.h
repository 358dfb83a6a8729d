#pragma once
// The sub-popups of the stone enchant popup that answer the back key themselves: each pushes itself
// on the back-key stack while enabled and leaves it when disabled. StoneSubPopup's back key hides
// its own object: the re-grant popup (OptRefresh), the option choice popup (OptSelect) and the
// guaranteed enchant's info sub-popup (DefiniteInfoPopup) are plain StoneSubPopups under their own
// names. The guaranteed-enchant popup (DefinitePopup) slides out through its enchant popup instead.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace game
{
class VSEnchantPopupUI;

class StoneSubPopup : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(StoneSubPopup, KestoEngine::ZedaDurerurod)
public:
    void OnEnable();
    void OnDisable();
    void AppBackButtonClick();
};

class OptRefresh : public StoneSubPopup
{
    BRASK_CLASS(OptRefresh, StoneSubPopup)
};

class OptSelect : public StoneSubPopup
{
    BRASK_CLASS(OptSelect, StoneSubPopup)
};

class DefiniteInfoPopup : public StoneSubPopup
{
    BRASK_CLASS(DefiniteInfoPopup, StoneSubPopup)
};

class DefinitePopup : public StoneSubPopup
{
    BRASK_CLASS(DefinitePopup, StoneSubPopup)
public:
    brask::Ref<VSEnchantPopupUI> m_VSEnchantPopupUI;

    // Slides the guaranteed-enchant popup out (VSEnchantPopupUI.CloseDefPopup).
    void AppBackButtonClick();
};
} // namespace game
