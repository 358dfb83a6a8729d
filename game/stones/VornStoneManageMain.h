#pragma once
// VornStoneManageMain: the stone management screen, host of the three stone tabs (enchant and
// equip, sell, combine) that share one stone list on the screen. It lives on an object of the main
// scene that the message-box manager holds (VornStoneMain); it is shown and hidden, never loaded.
// Its object starts hidden, so the static Instance is the screen that has awoken or, before that,
// the manager's screen, woken on first ask; the lower layers reach it as their VornStoneScreen.
// Switching tabs is checking a radio button: each radio button passes its state to its page.
#include <cstdint>
#include <optional>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace zunda
{
class TweenPosition;
class UICheckbox;
class UILabel;
} // namespace zunda

namespace game
{
class InvenCard;
class TabPageBehaviour;
class VornStoneListUI;

class VornStoneManageMain : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(VornStoneManageMain, KestoEngine::ZedaDurerurod)
public:
    enum class eVornStoneManageTab : int32_t
    {
        ENCHANT = 0,
        SELL = 1,
        COMPO = 2,
    };
    // The trigger tutorial's step that the back button moves on.
    static constexpr int32_t c_TutorialLeaveStep = 14;

    brask::Ref<zunda::UICheckbox> m_EnchantRadioBtn;
    brask::Ref<zunda::UICheckbox> m_SellRadioBtn;
    brask::Ref<zunda::UICheckbox> m_CombineRadioBtn;
    brask::Ref<TabPageBehaviour> m_EnchantTab;
    brask::Ref<TabPageBehaviour> m_SellTab;
    brask::Ref<TabPageBehaviour> m_CombineTab;
    brask::Ref<VornStoneListUI> m_VornStoneListUI;
    brask::Ref<zunda::TweenPosition> m_TitleBarTw;
    brask::Ref<zunda::UILabel> m_EnchantLabel;
    bool IsAwaked;

    static VornStoneManageMain* get_Instance();
    // The lower layers' VornStoneScreen answers through the live screen (done at start-up; tests
    // that reset the neighbour screens do it again).
    static void InstallScreenSeam();
    static void ResetForTests();

    void Awake();
    void Start();
    void OnDestroy();
    // Shows the screen and picks its tab (the last one with `lastOpen` while a page is active,
    // else sell, combine or enchant).
    void Open(bool sellF, InvenCard* card, std::optional<int32_t> slotIdx, bool compoF, bool lastOpen);
    void Close();
    void OnClickPrevBtn();
    // The back key: closes the stone info popup when open, and the screen with it.
    void AppBackButtonClick();
    void OnStateChange(eVornStoneManageTab etab);
    // The first tab active in the hierarchy (enchant, sell, combine) marks its list again.
    void OnRefreshFavorite();
    // The list reloads keeping its page, then the active tab marks it again.
    void OnRecvDel();
    // The list reloads on its first page, then the active tab marks it again.
    void OnRecvEquip();
    bool IsShown();

    // The radio buttons' state changes, passed to their pages.
    void OnEnchantRadio(bool isChecked);
    void OnSellRadio(bool isChecked);
    void OnCombineRadio(bool isChecked);

private:
    static inline brask::Ref<VornStoneManageMain> s_Instance;
    void Reload(bool bResetPage);
};
} // namespace game

BRASK_ENUM(game::VornStoneManageMain::eVornStoneManageTab)
