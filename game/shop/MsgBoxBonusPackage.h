#pragma once
// MsgBoxBonusPackage: the bonus package, a list of offers with a remaining purchase count, an end
// time and a first-purchase mark; the root of its sub-scene "package_bonus". The bar fills over 30
// days as the offer runs out; at the end, or when no purchase is left, the box closes itself.
// MsgBoxBonusPackageExt opens it safely and passes the purchases' changes on when it is loaded.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "game/shop/RemainTimeShown.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h" // DateTime, List

namespace KestoEngine
{
class GameObject;
} // namespace KestoEngine

namespace zunda
{
class TweenPosition;
class UILabel;
class UISlider;
} // namespace zunda

namespace game
{
class MsgBox2BtnBehaviour;
class MsgBoxYNBehaviour;
class PackageItem;
class PurchaseBottomNoticeBar;

class MsgBoxBonusPackage : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MsgBoxBonusPackage, KestoEngine::ZedaDurerurod)
public:
    static constexpr uint32_t BonusPackageTermSec = 2592000;
    using ItemList = System::Collections::Generic::List<brask::Ref<PackageItem>>;

    brask::Ref<zunda::UISlider> m_RemainTimeProgressBar;
    brask::Ref<zunda::UILabel> m_RemainTimeLabel;
    brask::Ref<zunda::TweenPosition> m_TwSticker;
    brask::Ref<zunda::UILabel> m_RemainCntLabel;
    brask::Ref<ItemList> m_PackageItemList;
    brask::Ref<KestoEngine::GameObject> m_FirstPurchaseObj;
    brask::Ref<KestoEngine::GameObject> m_BalanceObj;
    brask::Ref<zunda::UILabel> m_BalanceValueLabel;
    brask::Ref<PurchaseBottomNoticeBar> m_BottomNoticeBar;
    brask::Ref<MsgBoxYNBehaviour> m_MsgboxNotice;
    brask::Ref<MsgBox2BtnBehaviour> m_MsgBox2Btn_dovra;
    System::DateTime m_EndTime;
    // What the remaining-time label was last given (not a script field).
    packagebox::RemainTimeShown m_RemainShown;

    void Open(int32_t packageId, System::DateTime endTime, int32_t remainCnt);
    void ConfirmOpen(int32_t packageId, System::DateTime endTime, int32_t remainCnt);
    // Shows the count; with none left the box closes (true).
    bool UpdateRemainCnt(int32_t remainCnt);
    // The first-purchase mark shows while the shop state's flag is set.
    void RefreshFirstPurchase();
    void Close();
    void OnClickCloseBtn();
    void AppBackButtonClick() { OnClickCloseBtn(); }
    void OnEnable();
    void OnDisable();
    void FixedUpdate() { UpdateEndTime(); }
    bool UpdateEndTime();
};

struct MsgBoxBonusPackageExt
{
    static void OpenSafe(MsgBoxBonusPackage* msgBox, int32_t packageId, System::DateTime endTime, int32_t remainCnt);
    // True when no box is loaded; else the box's UpdateRemainCnt.
    static bool UpdateRemainCntSafe(MsgBoxBonusPackage* msgBox, int32_t remainCnt);
    static void RefreshFirstPurchaseSafe(MsgBoxBonusPackage* msgBox);
};
} // namespace game
