#pragma once
// UpgradeTap: the card-management screen's upgrade tab. The player picks a base card that can still
// be upgraded; the tab asks for as many materials as the base card's total value, each of the same
// total value (or an upgrade material), previews the upgraded card at level 1, confirms risky
// materials and sends CS_SpecialEnchant. The upgrade button works only with every material in place
// and the base card at its maximum level. An accepted reply reveals the upgraded card, announces a
// raised maximum level and opens the card's detail. The reply reaches the tab through its static
// Instance (the UpgradeScreen of the replies); a refused one never does.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/math/Shapes.h"
#include "stand-ins/brask/ClassLibrary.h" // List

namespace KestoEngine
{
class GameObject;
}

namespace zunda
{
class TweenAlpha;
class TweenPosition;
class UIButton;
class UIGrid;
class UILabel;
} // namespace zunda

namespace game
{
class CardListUI;
class CardListUIContent;
class CardListUIContentCopy;
class CardManagePopupUI;
class CardStatCtrls;
class InvenCard;
class SC_SpecialEnchant;
class ShowEffect;
class UpgradeGuidePopup;

enum class eUpgradeStep : int32_t
{
    NOT_SELECT = 0,
    BASE_SELECT = 1,
    SELECT_COMPLETE = 2,
};

class UpgradeTap : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(UpgradeTap, KestoEngine::ZedaDurerurod)
public:
    // The request carries five material handles.
    static constexpr int32_t kMatSlotCnt = 5;
    static constexpr const char* c_strSaveUpgradeGuidePopup = "ShowedUpgradeGuide";
    static constexpr KestoEngine::Color NeedMoreLvColor{242.0f / 255.0f, 112.0f / 255.0f, 89.0f / 255.0f, 1.0f};
    using SlotList = System::Collections::Generic::List<brask::Ref<CardListUIContentCopy>>;

    // ---- Scene references
    brask::Ref<CardManagePopupUI> m_CardManagePopupUI;
    brask::Ref<CardListUI> m_CardListUI;
    brask::Ref<game::UpgradeGuidePopup> UpgradeGuidePopup;
    brask::Ref<CardListUIContentCopy> m_BaseContent;
    brask::Ref<KestoEngine::GameObject> m_BaseNoticeBarObj;
    brask::Ref<CardStatCtrls> m_BaseStatCtrls;
    brask::Ref<KestoEngine::GameObject> m_MatActiveCtrlsObj;
    brask::Ref<zunda::UIGrid> m_MatCardGrid;
    // Each slot is a child of its own holder object under the grid.
    brask::Ref<SlotList> m_MatContentList;
    brask::Ref<CardListUIContentCopy> m_ResultContent;
    brask::Ref<CardStatCtrls> m_ResultStatCtrls;
    brask::Ref<zunda::TweenAlpha> m_LvBreakEff;
    brask::Ref<ShowEffect> m_ShowEffect;
    brask::Ref<zunda::TweenPosition> m_NoticeBarTw;
    brask::Ref<zunda::UIButton> m_UpgradeBtn;
    brask::Ref<zunda::UILabel> m_UpgradeBtnLabel;
    brask::Ref<zunda::UILabel> m_NeedLvLabel;

    // ---- State
    eUpgradeStep m_CurStep;
    int32_t m_CurIdx;
    int32_t m_NeedMatCnt;
    brask::Ref<InvenCard> m_BackupCard;
    brask::Ref<InvenCard> m_ResultCard;

    static UpgradeTap* get_Instance();
    // Whether this user has seen the guide (read from the preferences when the tab is enabled).
    static bool ShowedUpgradeGuide;
    // Forgets the instance and the guide flag (tests start as a fresh process would).
    static void ResetStaticsForTests();

    void Ctor();
    void Start();
    void OnEnable();
    void OnDisable();
    void OnDestroy();

    eUpgradeStep get_CurStep() const { return m_CurStep; }
    int32_t get_CurIdx() const { return m_CurIdx; }
    int32_t get_NeedMatCnt() const { return m_NeedMatCnt; }
    InvenCard* get_BaseCard();
    void SetStep(eUpgradeStep step, bool isInit = false);
    void Clear(bool isIncludeBase);
    void PrintBase(InvenCard* card);
    void PrintResult(InvenCard* card);
    void InitMats();
    void ClearMatContent(CardListUIContentCopy* content, bool bUnselectOrigin);
    // True when the list card may not be a material now.
    bool CheckFuncOnBaseSelect(InvenCard* contentCard);

    void OnClickListContentForSelectBase(CardListUIContent* listContent);
    void OnSelectListContentAsBase(CardListUIContent* listContent);
    void OnClickBaseContent(KestoEngine::GameObject* baseContentObj);
    void OnClickListContentForSelectMat(CardListUIContent* listContent);
    void PutInMat(CardListUIContent* listContent);
    void RemoveMat(int32_t idx);
    void OnClickMatContent(KestoEngine::GameObject* matContentObj);
    void OnClickResultContent(KestoEngine::GameObject* resultContentObj);
    void OnRefreshFavorite();
    void UpgradeGuideBtnClick();

    void OnClickUpgradeBtn();
    void ConfirmUpgrade();
    void OnRecvUpgrade(SC_SpecialEnchant* msg);
    void MoveUpNoticeBar();
    void ResetStepAfterUpgrade();
    void OpenResultCardPopup();

private:
    CardListUIContentCopy* Slot(int32_t idx);
    void SetButton(bool enable, bool immediate);
};
} // namespace game
