#pragma once
// SpecializePopupBehaviour: the card detail's specialization popup. It shows the card's
// specialized skills in its slots, lets the player spend the points not yet spent with one plus
// button per slot, and sends the new levels, or a reset of all spent points for gold, with
// CS_UpdatePassive. The server's refusals come back through OpenNotice and
// OpenMsgBoxNoticeShortageGold.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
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
} // namespace zunda

namespace game
{
class InvenCard;
class MsgBoxYNBehaviour;
class SpecializeSlotBehaviour;

class SpecializePopupBehaviour : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(SpecializePopupBehaviour, KestoEngine::ZedaDurerurod)
public:
    using SlotList = System::Collections::Generic::List<brask::Ref<SpecializeSlotBehaviour>>;
    using ButtonList = System::Collections::Generic::List<brask::Ref<zunda::UIButton>>;
    using LabelList = System::Collections::Generic::List<brask::Ref<zunda::UILabel>>;

    // Entry i of each list belongs to specialized skill i; plus button i lies two levels below
    // slot i's object.
    brask::Ref<SlotList> m_Slots;
    brask::Ref<ButtonList> m_PlusBtns;
    brask::Ref<LabelList> m_DescNameLabels;
    brask::Ref<zunda::UILabel> m_CharNameLabel;
    brask::Ref<zunda::UILabel> m_PointLabel;
    brask::Ref<zunda::UIButton> m_ResetBtn;
    brask::Ref<zunda::UIButton> m_ConfirmBtn;
    brask::Ref<MsgBoxYNBehaviour> m_MsgBoxYN;
    brask::Ref<MsgBoxYNBehaviour> m_MsgBoxNotice;

    void Open(InvenCard* card);
    int32_t get_RemainPoint() const { return m_RemainPoint; }
    // Never below 0; refreshes the point label and the plus buttons.
    void set_RemainPoint(int32_t value);
    void RefreshPoint();
    InvenCard* get_CardInfo() { return m_CardInfo.Get(); }
    void set_CardInfo(InvenCard* value) { m_CardInfo = value; }

    void OnClickPlusBtn(KestoEngine::GameObject* btnObj);
    void OnClickResetBtn();
    void OnConfirmReset();
    void OnClickConfirmBtn();
    void OnClickCacelBtn() { Close(); }
    void OnAppBackButtonClick() { Close(); }
    // The server's refusals: a notice with the keys, and the shortage of gold leading to the shop.
    void OpenNotice(brask::String* titleKey, brask::String* descKey);
    void OpenMsgBoxNoticeShortageGold();

private:
    void Close();

    int32_t m_RemainPoint;
    brask::Ref<InvenCard> m_CardInfo;
};
} // namespace game
