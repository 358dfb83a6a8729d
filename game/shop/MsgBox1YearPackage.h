#pragma once
// MsgBox1YearPackage: the one-year package (package 12), the root of its sub-scene
// "package_1year". It shows the package's product card, the offer's remaining time (the bar fills
// over the package's whole term), the dimension stones that come with it and the card box's
// contents, and arrives with two ships landing one after the other. MsgBox1YearPackageExt opens it
// safely (loading its sub-scene first when the lobby holds none).
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "game/shop/RemainTimeShown.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h" // DateTime

namespace KestoEngine
{
class GameObject;
class Transform;
} // namespace KestoEngine

namespace zunda
{
class UIButton;
class UILabel;
class UISlider;
class UITweener;
} // namespace zunda

namespace game
{
struct BasicCash;
class Box;
class CCameraShakeLocal;
class GachaShipBehaviour;
class MsgBox2BtnBehaviour;
class MsgBoxCardList;
class MsgBoxYNBehaviour;
class PackageItem;
class PurchaseBottomNoticeBar;
class package;

class MsgBox1YearPackage : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MsgBox1YearPackage, KestoEngine::ZedaDurerurod)
public:
    static constexpr int32_t ONEYEAR_PACK_ID = 12;
    using ShipArray = brask::Array<brask::Ref<GachaShipBehaviour>>;
    using TransformArray = brask::Array<brask::Ref<KestoEngine::Transform>>;
    using TweenArray = brask::Array<brask::Ref<zunda::UITweener>>;

    brask::Ref<MsgBoxCardList> m_MsgBoxCardList;
    brask::Ref<zunda::UISlider> m_RemainTimeProgressBar;
    brask::Ref<zunda::UILabel> m_RemainTimeLabel;
    brask::Ref<PackageItem> m_Item;
    brask::Ref<zunda::UILabel> m_DimensionStoneBonusLabel;
    brask::Ref<zunda::UIButton> m_BuyBtn;
    brask::Ref<ShipArray> m_Ships;
    brask::Ref<TransformArray> m_ShipStartPoints;
    brask::Ref<TransformArray> m_ShipLandingPoints;
    brask::Ref<CCameraShakeLocal> m_Shake;
    brask::Ref<KestoEngine::GameObject> m_LargeSteamEffObj;
    brask::Ref<TweenArray> m_TwListOnCrash;
    brask::Ref<zunda::UILabel> m_CardBoxCntLabel;
    brask::Ref<zunda::UILabel> m_CardBoxCntLabelEff;
    brask::Ref<MsgBoxYNBehaviour> m_MsgboxNotice;
    brask::Ref<MsgBox2BtnBehaviour> m_MsgBox2Btn_dovra;
    brask::Ref<KestoEngine::GameObject> m_BalanceObj;
    brask::Ref<zunda::UILabel> m_BalanceValueLabel;
    brask::Ref<PurchaseBottomNoticeBar> m_BottomNoticeBar;
    System::DateTime m_EndTime;
    // What the remaining-time label was last given (not a script field).
    packagebox::RemainTimeShown m_RemainShown;
    brask::Ref<package> m_PackInfo;
    brask::Ref<Box> m_CardBox;

    // Whole seconds from the package's start to its end (0 without the package row).
    uint32_t get_PackageTermSec() const;

    void Open(int32_t packageId, System::DateTime endTime);
    void ConfirmOpen(int32_t packageId, System::DateTime endTime);
    void Close();
    void OnClickCloseBtn();
    void OnClickListBtn();
    void AppBackButtonClick() { OnClickCloseBtn(); }
    void OnEnable();
    void OnDisable();
    void FixedUpdate() { UpdateEndTime(); }
    // The bar and the label of the time left; at the offer's end the box closes (true).
    bool UpdateEndTime();

    void Awake();
    brask::Enumerator Start();
    void StartSplashEffect();
    void StartSplashEffect2nd();
    void OnLargeSteamFinished(zunda::UITweener* tween);
};

struct MsgBox1YearPackageExt
{
    static void OpenSafe(MsgBox1YearPackage* msgBox, int32_t packageId, System::DateTime endTime);
};
} // namespace game
