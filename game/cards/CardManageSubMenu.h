#pragma once
// CardManageSubMenu: the card-management sub-menu that pops up from the lobby's main page. It
// opens with a bounce and closes with a quick ease (or at once), takes part in the back-key stack,
// and its buttons open the card-management screen on a tab (they queue the tab's select message
// and load the "CardManage" sub-scene over the lobby) or the Vorn stone screen.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h" // List

namespace zunda
{
class UITweener;
}

namespace game
{
class CardManageSubMenu : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CardManageSubMenu, KestoEngine::ZedaDurerurod)
public:
    using TweenList = System::Collections::Generic::List<brask::Ref<zunda::UITweener>>;

    static constexpr float kOpenSeconds = 0.25f;
    static constexpr float kCloseSeconds = 0.1f;

    brask::Ref<TweenList> m_ContentTwList;

    void Ctor();
    // Shows (flag) or hides the menu, at once with bImmediate, else with its tweens; nothing when
    // the menu already is so.
    void Open(bool flag, bool bImmediate);
    void Toggle() { Open(!m_IsShow, false); }
    bool get_IsShow() const { return m_IsShow; }
    void FormationBtnClick();
    void EnchantBtnClick();
    void EvolutionBtnClick();
    void SellBtnClick();
    void VornStoneBtnClick();
    void AppBackButtonClick() { Open(false, false); }
    void OnEnable();
    void OnDisable();
    // The closing tween's end: the menu hides.
    void OnCloseFinished(zunda::UITweener* tween = nullptr);

private:
    // Advances the normal tutorial at `step` (none: 0), queues `message` and loads the screen.
    void OpenCardManage(int32_t step, const char* message);
    bool m_IsShow;
};
} // namespace game
