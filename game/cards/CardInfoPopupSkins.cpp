// The card detail's skin list box with the preview of its entries, and the skills page's button
// that opens the specialization popup.
#include "game/cards/CardInfoPopup.h"
#include "game/cards/CardScreenServices.h"
#include "game/core/TutorialService.h"
#include "game/player/InvenCard.h"
#include "game/tables/CharacterTables.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/physics/Collider.h"
#include "zunda/UIButtonColor.h"

namespace game
{
namespace
{
// Gives null for a missing or destroyed button and for one without a box collider, so both users
// below need a single test.
KestoEngine::BoxCollider* VoiceBtnCollider(zunda::UIButton* voiceBtn)
{
    if (!brask::IsAlive(voiceBtn))
        return nullptr;
    KestoEngine::BoxCollider* collider =
        brask::Ref<KestoEngine::GameObject>(voiceBtn->get_gameObject())->GetComponent<KestoEngine::BoxCollider>();
    return brask::IsAlive(collider) ? collider : nullptr;
}
} // namespace

// Opens the skin list, creating its box on the first use and reusing it while it is alive. Ignored
// during the tutorial or without a card.
void CardInfoPopup::OnClickSkinBtn()
{
    if (TutorialService::Current().IsProgressTutorial() || m_Card == nullptr)
        return;
    if (!brask::IsAlive(m_MsgBoxSkinList.Get()) && m_PerfabMsgBoxSkinList != nullptr)
    {
        auto* go =
            static_cast<KestoEngine::GameObject*>(KestoEngine::Object::Instantiate(m_PerfabMsgBoxSkinList.Get()));
        auto* t = static_cast<KestoEngine::Transform*>(go->get_transform());
        // The parent is set first, because scale and position are local to it: scale 1 and
        // position 0 then place the box exactly on the parent.
        t->set_parent(m_MsgBoxSkinListParent.Get());
        t->set_localScale(KestoEngine::Vector3(1.0f, 1.0f, 1.0f));
        t->set_localPosition(KestoEngine::Vector3(0.0f, 0.0f, 0.0f));
        // If the prefab has no component of this name the field stays null, and the check below
        // ends the call before the list is opened.
        m_MsgBoxSkinList =
            static_cast<KestoEngine::ZedaDurerurod*>(go->GetComponentByName(brask::String::New("MsgBoxSkinList")));
    }
    Character* row = m_Card->get_CharInfo();
    if (!brask::IsAlive(m_MsgBoxSkinList.Get()) || row == nullptr || CardScreens().openSkinList == nullptr)
        return;
    CardScreens().openSkinList(m_MsgBoxSkinList.Get(), row->get_Ch_Number(), this);
    // Reached only once the list has been opened; the early returns above leave the voice button's
    // collider at its old depth.
    SetPlayVoiceBtnColliderUp(true);
}

// Shows the card wearing the pressed entry's skin through a display-only copy, so m_Card keeps its
// own skins. OnReleaseSkinPreview brings the real card back.
void CardInfoPopup::OnPressSkinPreview(InvenCard* previewCard)
{
    if (previewCard == nullptr || m_Card == nullptr)
        return;
    // This can be the copy from an earlier press, as the comparison is with what is on screen and
    // not with m_Card.
    InvenCard* shown =
        CardScreens().shownFullSizeCard != nullptr ? CardScreens().shownFullSizeCard(m_FullSizeCard.Get()) : nullptr;
    if (shown != nullptr)
    {
        const uint8_t special = previewCard->get_EquipSpecialSkinIdx();
        // A special skin takes precedence over a basic one. A preview with special skin 3 is
        // skipped when 3 is already shown; with special 0 the basic indexes are compared, so basic
        // 2 against a shown 1 goes on to build a new copy.
        if (special != 0 ? special == shown->get_EquipSpecialSkinIdx()
                         : previewCard->get_EquipBasicSkinIdx() == shown->get_EquipBasicSkinIdx())
            return;
    }
    InvenCard* card = m_Card.Get();
    m_DummyCard =
        InvenCard::New(0, card->get_ID(), card->get_Lv(), 0, 0, card->get_POWPlusCnt(), card->get_TECPlusCnt(),
                       card->get_PHYPlusCnt(), card->get_SPDPlusCnt(), 0, nullptr, nullptr,
                       card->get_UpgradedValueCnt(), card->get_LvBreakCnt(), card->get_CloverCnt(), true);
    // Not the player's card: the skin store would put the worn skins back.
    m_DummyCard->set_CardOwner(eINVENCARD_OWN::NONE);
    // Both indexes are copied after the owner is cleared, so the skins are set on a card that
    // already counts as nobody's.
    m_DummyCard->set_EquipBasicSkinIdx(previewCard->get_EquipBasicSkinIdx());
    m_DummyCard->set_EquipSpecialSkinIdx(previewCard->get_EquipSpecialSkinIdx());
    if (CardScreens().showFullSizeCard != nullptr)
        CardScreens().showFullSizeCard(m_FullSizeCard.Get(), m_DummyCard.Get(), false);
}

// Puts back the real card with its own skins, even when the press changed nothing because its skin
// was already showing.
void CardInfoPopup::OnReleaseSkinPreview()
{
    if (CardScreens().showFullSizeCard != nullptr && m_Card != nullptr)
        CardScreens().showFullSizeCard(m_FullSizeCard.Get(), m_Card.Get(), false);
}

// Must run before SetPlayVoiceBtnColliderUp first raises the collider; a later call would record
// the raised depth, and lowering would no longer bring the button back.
void CardInfoPopup::RecordPlayVoiceBtnOriginZ()
{
    if (KestoEngine::BoxCollider* collider = VoiceBtnCollider(m_PlayVoiceBtn.Get()))
        m_PlayVoiceBtnOriginZ = collider->get_center().z;
}

// Moves the voice button's collider to the depth of the skin list's parent, or back to the
// recorded depth. A raise without that parent also falls back to the recorded depth.
void CardInfoPopup::SetPlayVoiceBtnColliderUp(bool flag)
{
    KestoEngine::BoxCollider* collider = VoiceBtnCollider(m_PlayVoiceBtn.Get());
    if (collider == nullptr)
        return;
    // A copy of the centre: only z is changed, and nothing takes effect until set_center writes it
    // back. With a parent at z -50, a centre of (4, 2, 0) becomes (4, 2, -50).
    KestoEngine::Vector3 center = collider->get_center();
    if (flag && m_MsgBoxSkinListParent != nullptr)
        center.z = m_MsgBoxSkinListParent->get_localPosition().z;
    else
        center.z = m_PlayVoiceBtnOriginZ;
    collider->set_center(center);
}

void CardInfoPopup::OnClickOpenSpecializePopupBtn()
{
    if (m_Card != nullptr && brask::IsAlive(m_SpecializePopup.Get()) && CardScreens().openSpecializePopup != nullptr)
        CardScreens().openSpecializePopup(m_SpecializePopup.Get(), m_Card.Get());
}

void CardInfoPopup::RegisterSkinParts(brask::ClassBuilder<CardInfoPopup>& c)
{
    using Self = CardInfoPopup;
    // The two private fields are filled while the popup runs: the list box by OnClickSkinBtn and
    // the depth by RecordPlayVoiceBtnOriginZ.
    c.Field("m_MsgBoxSkinListParent", &Self::m_MsgBoxSkinListParent)
        .Field("m_PerfabMsgBoxSkinList", &Self::m_PerfabMsgBoxSkinList)
        .Field("m_MsgBoxSkinList", &Self::m_MsgBoxSkinList, BRASK_FIELD_PRIVATE)
        .Field("m_PlayVoiceBtnOriginZ", &Self::m_PlayVoiceBtnOriginZ, BRASK_FIELD_PRIVATE)
        .Field("m_SpecializePopup", &Self::m_SpecializePopup)
        .Method("OnClickSkinBtn", &Self::OnClickSkinBtn)
        .Method("OnPressSkinPreview", &Self::OnPressSkinPreview)
        .Method("OnReleaseSkinPreview", &Self::OnReleaseSkinPreview)
        .Method("SetPlayVoiceBtnColliderUp", &Self::SetPlayVoiceBtnColliderUp)
        .Method("OnClickOpenSpecializePopupBtn", &Self::OnClickOpenSpecializePopupBtn);
}
} // namespace game
