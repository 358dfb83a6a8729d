#pragma once
// BattleGuidePopup: the in-match guide, five pages of pictures ("GuidePopup_01".."05" in the
// player's language), turned with a left and a right button, closed with its close button or the
// back key. Its don't-show-again box stores the player preference "BattleGuide" (1 ticked, 0 not)
// and, ticked at closing, hides the guide button at once. Closing destroys the popup and clears the
// popup manager's cache, so the next opening starts again at page 1.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace zunda
{
class UICheckbox;
class UILabel;
class UITexture;
} // namespace zunda

namespace game
{
class BattleGuidePopup : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(BattleGuidePopup, KestoEngine::ZedaDurerurod)
public:
    void Awake();
    void OnEnable();
    void OnDisable();
    void OnDestroy();
    void UpdateSprGuide();
    void UpdatePageLabel();
    // "GuidePopup_<page + 1, two digits>" in the player's language.
    static brask::String* GetGuideSprName(int32_t nCurPage);
    void LeftPageBtnClick();
    void RightPageBtnClick();
    // The box's message when it changes.
    void OnActivate();
    void CloseBtnClick();
    void AppBackButtonClick();

    brask::Ref<zunda::UICheckbox> m_DontShowBtn;
    brask::Ref<zunda::UILabel> m_LabelCurPage;
    brask::Ref<zunda::UILabel> m_LabelTotalPage;
    brask::Ref<zunda::UITexture> m_TexGuide;
    int32_t m_nCurPage;
    int32_t m_nTotalPage;
};
} // namespace game
