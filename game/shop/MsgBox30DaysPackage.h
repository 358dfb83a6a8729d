#pragma once
// MsgBox30DaysPackage: the 30-day package (package 13), a pass that pays crystals every day for 30
// days, the root of its sub-scene "package_30days". It shows the product card, the crystals of a
// day and of the whole pass; the daily payment itself is collected from the lobby's notice.
// MsgBox30DaysPackageExt opens it safely (loading its sub-scene first when the lobby holds none).
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace KestoEngine
{
class GameObject;
} // namespace KestoEngine

namespace zunda
{
class TweenPosition;
class UILabel;
} // namespace zunda

namespace game
{
class PackageItem;
class PurchaseBottomNoticeBar;

class MsgBox30DaysPackage : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MsgBox30DaysPackage, KestoEngine::ZedaDurerurod)
public:
    static constexpr int32_t ThirtyDaysPackageTermDay = 30;
    static constexpr uint32_t ThirtyDaysPackageTermSec = 2592000;
    static constexpr int32_t THIRTYDAYS_PACK_ID = 13;

    brask::Ref<zunda::TweenPosition> m_TwSticker;
    brask::Ref<zunda::UILabel> m_StickerTitleLabel;
    brask::Ref<zunda::UILabel> m_StickerValueLabel;
    brask::Ref<PackageItem> m_Item;
    brask::Ref<zunda::UILabel> m_DailyTotalCrystalCntLabel;
    brask::Ref<KestoEngine::GameObject> m_BalanceObj;
    brask::Ref<zunda::UILabel> m_BalanceValueLabel;
    brask::Ref<PurchaseBottomNoticeBar> m_BottomNoticeBar;

    void Open(int32_t packageId);
    void ConfirmOpen(int32_t packageId);
    void Close();
    void OnClickCloseBtn();
    void AppBackButtonClick() { OnClickCloseBtn(); }
    void OnEnable();
    void OnDisable();
};

struct MsgBox30DaysPackageExt
{
    static void OpenSafe(MsgBox30DaysPackage* msgBox, int32_t packageId);
};
} // namespace game
