#pragma once
// CardManageMain: the root of the card-management sub-scene. It hosts four tabs (formation,
// enchant, upgrade, sell), each a tab page switched by one radio button of a group, that share one
// card list, a title bar and the list's card popup. When it starts it delivers the cross-scene
// messages the lobby queued ("SelectFormation", "SelectEnchant", "SelectUpgrade", "SelectSell")
// to itself, which select their tab, and slides the list and the title bar in; leaving unloads
// the sub-scene. While it lives it answers the card-management seam of the message boxes
// (CardManageScreen, game/ui-widgets/boxes/NeighbourScreens.h).
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h" // List

namespace zunda
{
class TweenPosition;
class UICheckbox;
class UILabel;
} // namespace zunda

namespace game
{
class CardListUI;
class TabPageBehaviour;

class CardManageMain : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CardManageMain, KestoEngine::ZedaDurerurod)
public:
    using CheckboxList = System::Collections::Generic::List<brask::Ref<zunda::UICheckbox>>;

    brask::Ref<zunda::UICheckbox> m_FormationRadioBtn;
    brask::Ref<zunda::UICheckbox> m_EnchantRadioBtn;
    brask::Ref<zunda::UICheckbox> m_UpgradeRadioBtn;
    brask::Ref<zunda::UICheckbox> m_SellRadioBtn;
    brask::Ref<TabPageBehaviour> m_FormationTap;
    brask::Ref<TabPageBehaviour> m_EnchantTap;
    brask::Ref<TabPageBehaviour> m_UpgradeTap;
    brask::Ref<TabPageBehaviour> m_SellTap;
    brask::Ref<CardListUI> m_CardListUI;
    brask::Ref<zunda::TweenPosition> m_TitleBarTw;
    brask::Ref<zunda::UILabel> m_FormationLabel;
    brask::Ref<zunda::UILabel> m_EnchantLabel;
    brask::Ref<zunda::UILabel> m_UpgradeLabel;
    brask::Ref<zunda::UILabel> m_SellLabel;
    brask::Ref<CheckboxList> m_RadioBtnList;
    bool IsAwaked;
    bool IsStarted;

    // The live screen, or null.
    static CardManageMain* get_Instance() { return s_Instance.Get(); }
    static void ResetForTests();

    void Ctor();
    void Awake();
    void Start();
    void OnEnable();
    void OnDisable();
    void OnDestroy();
    void OnUnload();
    void OnClickPrevSceneBtn();
    void AppBackButtonClick() { OnClickPrevSceneBtn(); }
    void OnRefreshFavorite();
    void OnEvolutionFinished();
    void SelectFormation();
    void SelectEnchant();
    void SelectUpgrade();
    void SelectSell();
    // Handlers of the radio buttons' state changes, each passing the state to its page.
    void OnFormationRadio(bool isChecked);
    void OnEnchantRadio(bool isChecked);
    void OnUpgradeRadio(bool isChecked);
    void OnSellRadio(bool isChecked);

private:
    void SelectTab(zunda::UICheckbox* button);
    static inline brask::StaticRef<CardManageMain> s_Instance;
};
} // namespace game
