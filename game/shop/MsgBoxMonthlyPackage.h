#pragma once
// MsgBoxMonthlyPackage: the monthly package in its two variants, package 10 and package 11 (the
// legend package, whose card slots start one later); the root of its sub-scene "package_monthly".
// The bar fills over 5 days as the offer runs out, and the box closes itself at the end.
// MsgBoxMonthlyPackageExt opens it safely (loading its sub-scene first when the lobby holds none).
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "game/shop/RemainTimeShown.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h" // DateTime

namespace KestoEngine
{
class GameObject;
} // namespace KestoEngine

namespace zunda
{
class TweenPosition;
class UILabel;
class UISlider;
class UISprite;
} // namespace zunda

namespace game
{
class MsgBox2BtnBehaviour;
class MsgBoxYNBehaviour;
class PackageItem;
class PurchaseBottomNoticeBar;

class MsgBoxMonthlyPackage : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MsgBoxMonthlyPackage, KestoEngine::ZedaDurerurod)
public:
    static constexpr uint32_t MonthlyPackageTermSec = 432000;
    static constexpr int32_t SUPERB_PACK_ID = 10;
    static constexpr int32_t LEGEND_PACK_ID = 11;

    brask::Ref<zunda::UISprite> m_TopSpr;
    brask::Ref<zunda::UISprite> m_LegendBoxIcon;
    brask::Ref<zunda::UISprite> m_RotateEff;
    brask::Ref<zunda::UISlider> m_RemainTimeProgressBar;
    brask::Ref<zunda::UILabel> m_RemainTimeLabel;
    brask::Ref<zunda::TweenPosition> m_TwSticker;
    brask::Ref<PackageItem> m_Item;
    brask::Ref<MsgBoxYNBehaviour> m_MsgboxNotice;
    brask::Ref<MsgBox2BtnBehaviour> m_MsgBox2Btn_dovra;
    brask::Ref<KestoEngine::GameObject> m_BalanceObj;
    brask::Ref<zunda::UILabel> m_BalanceValueLabel;
    brask::Ref<PurchaseBottomNoticeBar> m_BottomNoticeBar;
    System::DateTime m_EndTime;
    // What the remaining-time label was last given (not a script field).
    packagebox::RemainTimeShown m_RemainShown;

    // 10 and 11: the id shifted right by one bit is 5.
    static bool IsMonthlyPackage(int32_t packageId) { return (packageId >> 1) == 5; }

    void Open(int32_t packageId, System::DateTime endTime);
    void ConfirmOpen(int32_t packageId, System::DateTime endTime);
    void Close();
    void OnClickCloseBtn();
    void AppBackButtonClick() { OnClickCloseBtn(); }
    void OnEnable();
    void OnDisable();
    void FixedUpdate() { UpdateEndTime(); }
    bool UpdateEndTime();
};

struct MsgBoxMonthlyPackageExt
{
    static void OpenSafe(MsgBoxMonthlyPackage* msgBox, int32_t packageId, System::DateTime endTime);
};
} // namespace game
