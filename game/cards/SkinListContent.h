#pragma once
// SkinListContent: one entry of the skin list box (MsgBoxSkinList). A basic entry shows the
// character's look at one evolution step; a special entry shows a skin sold for premium currency,
// its bonuses, its two prices and, during a limited sale, the time left, until the sale ends and
// the purchase is disabled. Opened from the card detail, an owned entry's check box equips or
// takes off the skin (CS_EquipSkin) and pressing the picture previews it on the detail.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/math/Shapes.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class GameObject;
}

namespace zunda
{
class UIButton;
class UILabel;
class UIPanel;
class UISlider;
} // namespace zunda

namespace game
{
struct BasicSkinDetailInfo;
class CardInfoPopup;
class FullSizeCard;
class MsgBoxSkinList;
class UISpriteAnimationInstant;
enum class eSkinType : uint8_t;

class SkinListContent : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(SkinListContent, KestoEngine::ZedaDurerurod)
public:
    // Local y of the special-skin texts without and with the select check box.
    static constexpr float SpecialTextsDefaultY = -166.0f;
    static constexpr float SpecialTextsSelectableY = -226.0f;
    static KestoEngine::Color BasicTextsOwnColor();
    static KestoEngine::Color BasicTextsOwnEffColor();
    static KestoEngine::Color BasicTextsNotOwnColor();
    static KestoEngine::Color BasicTextsNotOwnEffColor();

    // Scene references. The full-size card sits under its own panel.
    brask::Ref<FullSizeCard> m_FullSizeCard;
    brask::Ref<KestoEngine::GameObject> m_FinishedObj;
    brask::Ref<KestoEngine::GameObject> m_LimitedObj;
    brask::Ref<zunda::UISlider> m_RemainTimeProgressBar;
    brask::Ref<zunda::UILabel> m_RemainTimeLabel;
    brask::Ref<KestoEngine::GameObject> m_UniqueObj;
    brask::Ref<UISpriteAnimationInstant> m_UniqueStarEff0;
    brask::Ref<UISpriteAnimationInstant> m_UniqueStarEff1;
    brask::Ref<KestoEngine::GameObject> m_SelectObj;
    brask::Ref<zunda::UIButton> m_SelectCheckbox;
    brask::Ref<KestoEngine::GameObject> m_SelectCheckboxActiveObj;
    brask::Ref<KestoEngine::GameObject> m_NotOwnObj;
    brask::Ref<KestoEngine::GameObject> m_OwnObj;
    brask::Ref<KestoEngine::GameObject> m_NotExistObj;
    brask::Ref<KestoEngine::GameObject> m_SpecialTextsObj;
    brask::Ref<zunda::UILabel> m_SpecialNameLabel;
    brask::Ref<zunda::UILabel> m_SpecialStatNoticeLabel;
    brask::Ref<zunda::UILabel> m_SpecialCloverNoticeLabel;
    brask::Ref<KestoEngine::GameObject> m_SpecialVoiceNoticeLabelObj;
    brask::Ref<KestoEngine::GameObject> m_BasicTextsObj;
    brask::Ref<zunda::UILabel> m_BasicStateLabel;
    brask::Ref<zunda::UILabel> m_BasicNameLabel;
    brask::Ref<KestoEngine::GameObject> m_PurchaseObj;
    brask::Ref<zunda::UIPanel> m_PurchasePanel;
    brask::Ref<zunda::UILabel> m_CrystalLabel;
    brask::Ref<zunda::UILabel> m_DimensionStoneLabel;
    brask::Ref<zunda::UIButton> m_PurchaseBtn;
    brask::Ref<zunda::UILabel> m_PurchaseBtnLabel;

    // The entry's place in the box: the evolution step of a basic skin, the index of a special one.
    int32_t m_Index;
    brask::Ref<MsgBoxSkinList> m_ParentMsgBox;
    // Null when the box is not shown from the card detail.
    brask::Ref<CardInfoPopup> m_CardInfoPopup;
    eSkinType m_SkinType;
    int32_t m_CharBaseID;
    int32_t m_SkinID;
    System::DateTime m_SaleEndTime;
    uint32_t m_SaleTermSec;

    void SetParent(MsgBoxSkinList* parent) { m_ParentMsgBox = parent; }
    void SetBasicSkin(int32_t charBaseID, bool bOwn, bool bEquip, CardInfoPopup* cardInfoPopup);
    void SetSpecialSkin(int32_t charBaseID, const BasicSkinDetailInfo& detailInfo, CardInfoPopup* cardInfoPopup);
    void Clear();
    static brask::String* GetStateText(int32_t step);
    // The check mark is shown.
    bool get_IsSelected();
    void set_IsSelected(bool value);
    // Shows the time left; true once the sale has ended (then the purchase is disabled).
    bool UpdateEndTime();
    brask::Enumerator UpdateEndTimeRoutine();

    void Awake();
    void OnDisable();
    void StartUniqueStarEff();
    void StopUniqueStarEff();
    void OnUniqueStarEffFinished();

    void OnClickSelect();
    void OnClickPurchase();
    void OnPressFullSizeCard();
    void OnReleaseFullSizeCard();

private:
    // Shows a level-1 display card of the character row with the skin index on the picture.
    void ShowCard(int32_t charId, bool special);
    // The purchase part dimmed, its button disabled with the text of the key.
    void DisablePurchase(const char* labelKey);
    bool SaleGoesOn() const;
};
} // namespace game
