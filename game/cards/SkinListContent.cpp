/*
 * Fills one entry of the skin list and runs its sale countdown, star effect and clicks.
 * SetBasicSkin and SetSpecialSkin both activate the object, call Clear and then switch on just the
 * parts the skin needs, so m_Index has to be set before either of them. A limited sale is followed
 * by a coroutine and the stars repeat through a delayed call; Clear and OnDisable stop both.
 * Clicks end in a request to the server, in the parent box's purchase dialog or in the card
 * detail's preview.
 */
#include "game/cards/SkinListContent.h"

#include <algorithm>

#include "game/cards/CardInfoPopup.h"
#include "game/cards/MsgBoxSkinList.h"
#include "game/cards/MsgBoxYN_SkinStoreBuy.h"
#include "game/cards/SkillViewParts.h"
#include "game/core/ScreenBasics.h"
#include "game/messages/Messages.gen.h"
#include "game/player/CharSkinManager.h"
#include "game/player/InvenCard.h"
#include "game/player/ServerLink.h"
#include "game/shop/CardCollectionReplies.h" // BuildEquipSkin
#include "game/tables/CharacterTables.h"
#include "game/tables/TableHolders.h"
#include "game/ui-widgets/UIUtil.h"
#include "game/ui-widgets/card-views/FullSizeCard.h"
#include "game/ui-widgets/controls/UISpriteAnimationInstant.h"
#include "scripting-api/bindings/ScriptingFormat.h" // FormatValues
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UIButtonColor.h"
#include "zunda/UILabel.h"
#include "zunda/UIPanel.h"
#include "zunda/UISlider.h"

namespace game
{
using namespace skillviews;

namespace
{
// Seconds the stars rest between the end of one run and the start of the next.
constexpr float kStarEffRepeatDelay = 0.75f;
constexpr float kDimmedPurchaseAlpha = 0.3f;

void SetAlpha(zunda::UIPanel* panel, float alpha)
{
    if (brask::IsAlive(panel))
        panel->set_alpha(alpha);
}

void EnableSkinButton(zunda::UIButton* btn, bool enabled)
{
    if (brask::IsAlive(btn))
        btn->set_isEnabled(enabled);
}

// Reads the position back first, so x and z keep the values laid out in the scene.
void SetLocalY(KestoEngine::GameObject* obj, float y)
{
    if (!brask::IsAlive(obj))
        return;
    brask::Ref<KestoEngine::Transform> t = obj->get_transform();
    KestoEngine::Vector3 p = t->get_localPosition();
    p.y = y;
    t->set_localPosition(p);
}

void SetColors(zunda::UILabel* label, KestoEngine::Color color, KestoEngine::Color effect)
{
    if (!brask::IsAlive(label))
        return;
    label->set_color(color);
    label->set_effectColor(effect);
}

// Turns channels of 0 to 255 into an opaque colour with channels of 0 to 1; 137, for example,
// becomes about 0.537.
KestoEngine::Color Rgb(int r, int g, int b)
{
    return KestoEngine::Color(static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                              static_cast<float>(b) / 255.0f, 1.0f);
}
} // namespace

KestoEngine::Color SkinListContent::BasicTextsOwnColor()
{
    return Rgb(255, 255, 255);
}
KestoEngine::Color SkinListContent::BasicTextsOwnEffColor()
{
    return Rgb(137, 83, 59);
}
KestoEngine::Color SkinListContent::BasicTextsNotOwnColor()
{
    return Rgb(84, 57, 28);
}
KestoEngine::Color SkinListContent::BasicTextsNotOwnEffColor()
{
    return Rgb(156, 127, 95);
}

// Only the second star reports its end, and that one report restarts both. Hooking the first star
// as well would schedule two restarts for each run.
void SkinListContent::Awake()
{
    if (brask::IsAlive(m_UniqueStarEff1.Get()))
        m_UniqueStarEff1->set_OnFinished(ActionOf(this, "OnUniqueStarEffFinished"));
}

// Ends the star restart and the sale countdown with the entry's display. Nothing in this class
// resumes them on enabling; the entry has to be filled again through one of the two setters.
void SkinListContent::OnDisable()
{
    CancelInvoke();
    StopAllCoroutines();
}

// Brings a used entry back to the neutral state both setters build on. The entry's place and its
// parent box are kept, since they belong to the list and not to the skin shown.
void SkinListContent::Clear()
{
    StopAllCoroutines();
    if (brask::IsAlive(m_FullSizeCard.Get()))
    {
        // The panel whose alpha is restored belongs to the picture's parent object, not to the
        // picture itself.
        brask::Ref<KestoEngine::Transform> parent =
            brask::Ref<KestoEngine::Transform>(m_FullSizeCard->get_transform())->get_parent();
        if (parent != nullptr)
            SetAlpha(brask::Ref<KestoEngine::GameObject>(parent->get_gameObject())->GetComponent<zunda::UIPanel>(),
                     1.0f);
    }
    SetActive(ObjectOf(m_FullSizeCard.Get()), false);
    for (KestoEngine::GameObject* obj : {m_FinishedObj.Get(), m_LimitedObj.Get(), m_UniqueObj.Get()})
        SetActive(obj, false);
    StopUniqueStarEff();
    // A star restart may still be pending from OnUniqueStarEffFinished. Left alone, it would
    // switch the stars on again up to 0.75 seconds later, even if the entry now shows a basic
    // skin.
    CancelInvoke();
    for (KestoEngine::GameObject* obj : {m_SelectObj.Get(), m_NotOwnObj.Get(), m_OwnObj.Get(), m_NotExistObj.Get(),
                                         m_SpecialTextsObj.Get(), m_BasicTextsObj.Get(), m_PurchaseObj.Get()})
        SetActive(obj, false);
    // From here on the effects of DisablePurchase and of the lowered texts are undone. Without
    // this, an entry that once showed an owned or finished skin would stay dimmed for the next
    // one.
    EnableSkinButton(m_PurchaseBtn.Get(), true);
    SetAlpha(m_PurchasePanel.Get(), 1.0f);
    SetText(m_PurchaseBtnLabel.Get(), KeyText("ui_cashshop_buy_button"));
    SetLocalY(m_SpecialTextsObj.Get(), SpecialTextsDefaultY);
}

// Steps 0, 1 and 2 have a text; another step gives an empty string without a key lookup.
brask::String* SkinListContent::GetStateText(int32_t step)
{
    const char* key = step == 0   ? "ui_character_detail_base"
                      : step == 1 ? "ui_character_detail_evol"
                      : step == 2 ? "history_finality_arousal"
                                  : nullptr;
    return S(key != nullptr ? KeyText(key) : "");
}

// The check mark object itself holds the state, so there is no separate flag to keep in step. If
// the object is missing, the entry counts as not selected.
bool SkinListContent::get_IsSelected()
{
    return brask::IsAlive(m_SelectCheckboxActiveObj.Get()) && m_SelectCheckboxActiveObj->get_activeSelf();
}

void SkinListContent::set_IsSelected(bool value)
{
    SetActive(m_SelectCheckboxActiveObj.Get(), value);
}

void SkinListContent::ShowCard(int32_t charId, bool special)
{
    if (!brask::IsAlive(m_FullSizeCard.Get()))
        return;
    InvenCard* card = InvenCard::New(0, charId, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, 0, 0, 0, true);
    // A display card: the skin store must not put the player's worn skins on it.
    card->set_CardOwner(eINVENCARD_OWN::NONE);
    // The card's skin index is one above the entry's place: entry 0 puts index 1 on the card. The
    // result must fit a byte.
    const auto skin = static_cast<uint8_t>(m_Index + 1);
    if (special)
        card->set_EquipSpecialSkinIdx(skin);
    else
        card->set_EquipBasicSkinIdx(skin);
    SetActive(ObjectOf(m_FullSizeCard.Get()), true);
    m_FullSizeCard->set_CardInfo(card);
}

void SkinListContent::SetBasicSkin(int32_t charBaseID, bool bOwn, bool bEquip, CardInfoPopup* cardInfoPopup)
{
    brask::Ref<KestoEngine::GameObject>(get_gameObject())->SetActive(true);
    Clear();
    m_SkinType = eSkinType::BASIC;
    m_CharBaseID = charBaseID;
    m_SkinID = 0;
    m_CardInfoPopup = cardInfoPopup;
    Character* row = TableHolders::GetCharacter(charBaseID);
    // The entry's place picks the evolution step. A missing character row and a step the character
    // lacks both end in the "not exist" display.
    Character* form = row != nullptr ? row->GetEvolChar(m_Index) : nullptr;
    if (form == nullptr)
    {
        SetActive(m_NotExistObj.Get(), true);
        // The check box stays hidden here, but the mark is still set so that get_IsSelected gives
        // the right answer for this entry.
        set_IsSelected(bEquip);
        return;
    }
    ShowCard(form->get_Ch_ID(), false);
    SetActive(m_BasicTextsObj.Get(), true);
    SetText(m_BasicStateLabel.Get(), GetStateText(m_Index)->ToUTF8());
    // The name of a form the player does not own is withheld; a fixed text stands in its place.
    SetText(m_BasicNameLabel.Get(), bOwn ? TextOf(form->get_Ch_Name_ID_Symbol()) : KeyText("ui_ch_skin_none"));
    const KestoEngine::Color color = bOwn ? BasicTextsOwnColor() : BasicTextsNotOwnColor();
    const KestoEngine::Color effect = bOwn ? BasicTextsOwnEffColor() : BasicTextsNotOwnEffColor();
    SetColors(m_BasicStateLabel.Get(), color, effect);
    SetColors(m_BasicNameLabel.Get(), color, effect);
    SetActive(bOwn ? m_OwnObj.Get() : m_NotOwnObj.Get(), true);
    if (bOwn)
        SetActive(m_SelectObj.Get(), true);
    if (brask::IsAlive(m_FullSizeCard.Get()))
        m_FullSizeCard->set_IsAlphaCoverOn(!bOwn);
    set_IsSelected(bEquip);
}

// Works through the cases from the most restrictive on: not offered, owned, on sale without an
// end, and on sale for a limited time. Each of the first three returns early, so the countdown is
// set up for the last one alone.
void SkinListContent::SetSpecialSkin(int32_t charBaseID, const BasicSkinDetailInfo& detailInfo,
                                     CardInfoPopup* cardInfoPopup)
{
    brask::Ref<KestoEngine::GameObject>(get_gameObject())->SetActive(true);
    Clear();
    m_SkinType = eSkinType::SPECIAL;
    m_CharBaseID = charBaseID;
    m_SkinID = detailInfo.skin_id;
    m_CardInfoPopup = cardInfoPopup;
    // A skin the table lacks is shown as missing, as one the server does not offer.
    CharacterSkin* skin = detailInfo.skin_id != 0 ? TableHolders::GetCharacterSkin(detailInfo.skin_id) : nullptr;
    // This test comes before the one for ownership, so an owned skin with is_sale 0 also ends
    // here.
    if (detailInfo.is_open == 0 || detailInfo.is_sale == 0 || skin == nullptr)
    {
        SetActive(m_NotExistObj.Get(), true);
        return;
    }
    SetText(m_SpecialNameLabel.Get(), TextOf(skin->get_skinName_id_Symbol()));
    const bool unique = skin->get_skinClass() == 1;
    SetActive(m_UniqueObj.Get(), unique);
    if (unique)
        StartUniqueStarEff();
    SetActive(m_SpecialTextsObj.Get(), true);
    SetActive(m_SpecialVoiceNoticeLabelObj.Get(), skin->get_Ch_sound_change() == 1);
    ShowCard(charBaseID, true);
    // Unlike a basic form, a special skin is shown uncovered even when it is not owned.
    if (brask::IsAlive(m_FullSizeCard.Get()))
        m_FullSizeCard->set_IsAlphaCoverOn(false);
    SetText(m_SpecialStatNoticeLabel.Get(), FormatValues(KeyText("ui_ch_skin_addstat"), skin->get_Ch_status()));
    SetText(m_SpecialCloverNoticeLabel.Get(), FormatValues(KeyText("ui_ch_skin_addluck"), skin->get_Ch_luck()));
    SetText(m_CrystalLabel.Get(), std::to_string(skin->get_Eb_Value1()));
    SetText(m_DimensionStoneLabel.Get(), std::to_string(skin->get_Eb_Value2()));

    constexpr uint8_t kOwned = 2;
    if (detailInfo.is_open == kOwned)
    {
        SetActive(m_OwnObj.Get(), true);
        // Without the card detail there is no card to put the skin on, so the purchase part is
        // shown dimmed with the "own" text. With it, the check box takes that place and the texts
        // move 60 units down, from -166 to -226.
        if (m_CardInfoPopup == nullptr)
        {
            SetActive(m_PurchaseObj.Get(), true);
            DisablePurchase("ui_ch_skin_own");
        }
        else
        {
            SetActive(m_SelectObj.Get(), true);
            set_IsSelected(detailInfo.is_equip == 1);
            SetLocalY(m_SpecialTextsObj.Get(), SpecialTextsSelectableY);
        }
        return;
    }
    SetActive(m_NotOwnObj.Get(), true);
    SetActive(m_PurchaseObj.Get(), true);
    // A remaining time of -1 means a sale without an end. Clear has already left the purchase
    // button enabled, so nothing more is needed.
    if (detailInfo.remain_time == -1)
        return;
    // The remaining seconds are turned into a fixed end time on the local clock. With 3600 seconds
    // received at 12:00, the sale ends at 13:00 however often or rarely the countdown runs.
    m_SaleEndTime = System::DateTime::get_Now().AddSeconds(static_cast<double>(detailInfo.remain_time));
    // The clamp keeps a negative length from being cast to an unsigned type, which would be
    // undefined. A length of 0 selects the branch without a share in UpdateEndTime.
    m_SaleTermSec = static_cast<uint32_t>(std::max(0.0, skin->GetSaleTermSec()));
    SetActive(m_LimitedObj.Get(), true);
    // The first update runs at once, so the time is shown without waiting for the coroutine. If
    // the sale has already ended, that call has switched to the finished display and no coroutine
    // is started.
    if (!UpdateEndTime())
        StartCoroutine(UpdateEndTimeRoutine());
}

// Stays in force until Clear restores the alpha, the button and its label.
void SkinListContent::DisablePurchase(const char* labelKey)
{
    SetAlpha(m_PurchasePanel.Get(), kDimmedPurchaseAlpha);
    EnableSkinButton(m_PurchaseBtn.Get(), false);
    SetText(m_PurchaseBtnLabel.Get(), KeyText(labelKey));
}

bool SkinListContent::SaleGoesOn() const
{
    return m_SaleEndTime.m_Ticks > System::DateTime::get_Now().m_Ticks;
}

bool SkinListContent::UpdateEndTime()
{
    // The share of the sale that has passed, where 1 means ended. It starts at 1, so without a
    // progress bar only a sale that still goes on lowers it.
    float gone = 1.0f;
    if (brask::IsAlive(m_RemainTimeProgressBar.Get()))
    {
        if (m_SaleTermSec != 0)
            UIUtil::SetRemainTime(m_RemainTimeProgressBar.Get(), m_SaleEndTime, m_SaleTermSec, false);
        else
            // A sale without a length has nothing to share out: the bar is empty until the end.
            m_RemainTimeProgressBar->set_sliderValue(SaleGoesOn() ? 0.0f : 1.0f);
        // The end is decided by the value read back from the bar, so the bar and the finished
        // display agree: 0.25 lets the sale go on, 1 ends it.
        gone = m_RemainTimeProgressBar->get_sliderValue();
    }
    else if (SaleGoesOn())
        gone = 0.0f;
    if (brask::IsAlive(m_RemainTimeLabel.Get()))
        m_RemainTimeLabel->set_text(UIUtil::ConvertToRemainTime(m_SaleEndTime, S("ui_crystal_bonusp_content_1"),
                                                                S("ui_crystal_bonusp_content_2"),
                                                                S("ui_crystal_bonusp_content_3")));
    // The label above is written before this test, so it is brought up to date on the last pass as
    // well.
    if (gone < 1.0f)
        return false;
    SetActive(m_LimitedObj.Get(), false);
    SetActive(m_FinishedObj.Get(), true);
    DisablePurchase("ui_inapp_break_purchase_title");
    return true;
}

// Waits before its first update because SetSpecialSkin has just made one. It ends by itself when
// UpdateEndTime reports the end of the sale; before that, Clear or OnDisable stops it.
brask::Enumerator SkinListContent::UpdateEndTimeRoutine()
{
    do
        co_yield KestoEngine::WaitForFixedUpdate::New();
    while (!UpdateEndTime());
}

void SkinListContent::StartUniqueStarEff()
{
    for (UISpriteAnimationInstant* eff : {m_UniqueStarEff0.Get(), m_UniqueStarEff1.Get()})
        if (brask::IsAlive(eff))
        {
            eff->set_enabled(true);
            eff->Reset();
        }
}

// Does not cancel a restart that is already scheduled; Clear does so with CancelInvoke right after
// this call.
void SkinListContent::StopUniqueStarEff()
{
    for (UISpriteAnimationInstant* eff : {m_UniqueStarEff0.Get(), m_UniqueStarEff1.Get()})
        if (brask::IsAlive(eff))
        {
            eff->set_enabled(false);
            SetActive(ObjectOf(eff), false);
        }
}

// The restart is called by name, so the string must match the name given in Register.
void SkinListContent::OnUniqueStarEffFinished()
{
    Invoke(S("StartUniqueStarEff"), kStarEffRepeatDelay);
}

void SkinListContent::OnClickSelect()
{
    if (m_CardInfoPopup == nullptr)
        return;
    // Read before any mark changes, because the request and the branch below both depend on the
    // state before the click. If entry 0 is marked and entry 2 is clicked, selected is false,
    // entry 0 loses its mark and entry 2 gains it.
    const bool selected = get_IsSelected();
    SkinListBox* wait = brask::IsAlive(m_ParentMsgBox.Get()) ? m_ParentMsgBox->get_WaitBox() : nullptr;
    CS_EquipSkin* msg = BuildEquipSkin(m_CharBaseID, static_cast<uint8_t>(m_Index), m_SkinType, selected, wait,
                                       *CharSkinManager::get_Instance());
    if (selected)
        set_IsSelected(false);
    else
    {
        // Keeps at most one entry marked. Taking a skin off, in the branch above, leaves the other
        // entries alone.
        if (brask::IsAlive(m_ParentMsgBox.Get()) && m_ParentMsgBox->m_ContentList != nullptr)
            for (brask::Ref<SkinListContent>& entry : *m_ParentMsgBox->m_ContentList)
                if (brask::IsAlive(entry.Get()) && entry.Get() != this)
                    entry->set_IsSelected(false);
        set_IsSelected(true);
    }
    // The marks have already changed at this point; they do not wait for the server's reply.
    ServerLink::ReqSendMsg(msg, false);
}

// Only special skins can be bought. The dialog belongs to the parent box and also receives that
// box, so both must be alive.
void SkinListContent::OnClickPurchase()
{
    if (m_SkinType != eSkinType::SPECIAL || !brask::IsAlive(m_ParentMsgBox.Get()) ||
        !brask::IsAlive(m_ParentMsgBox->m_MsgBoxBuy.Get()))
        return;
    m_ParentMsgBox->m_MsgBoxBuy->OpenBuy(m_CharBaseID, m_SkinID, m_Index, m_ParentMsgBox.Get());
}

// Entries whose picture is hidden, such as missing skins, ignore the press. OnReleaseFullSizeCard
// repeats the same test so that press and release are treated alike.
void SkinListContent::OnPressFullSizeCard()
{
    KestoEngine::GameObject* card = ObjectOf(m_FullSizeCard.Get());
    if (brask::IsAlive(m_CardInfoPopup.Get()) && card != nullptr && card->get_activeSelf())
        m_CardInfoPopup->OnPressSkinPreview(m_FullSizeCard->get_CardInfo());
}

void SkinListContent::OnReleaseFullSizeCard()
{
    KestoEngine::GameObject* card = ObjectOf(m_FullSizeCard.Get());
    if (brask::IsAlive(m_CardInfoPopup.Get()) && card != nullptr && card->get_activeSelf())
        m_CardInfoPopup->OnReleaseSkinPreview();
}

// The names given here are how members are found by string. StartUniqueStarEff is needed by Invoke
// and OnUniqueStarEffFinished by ActionOf, so renaming either means changing its string too.
void SkinListContent::Register(brask::ClassBuilder<SkinListContent>& c)
{
    using Self = SkinListContent;
    c.Name("", "SkinListContent")
        .Field("m_FullSizeCard", &Self::m_FullSizeCard)
        .Field("m_FinishedObj", &Self::m_FinishedObj)
        .Field("m_LimitedObj", &Self::m_LimitedObj)
        .Field("m_RemainTimeProgressBar", &Self::m_RemainTimeProgressBar)
        .Field("m_RemainTimeLabel", &Self::m_RemainTimeLabel)
        .Field("m_UniqueObj", &Self::m_UniqueObj)
        .Field("m_UniqueStarEff0", &Self::m_UniqueStarEff0)
        .Field("m_UniqueStarEff1", &Self::m_UniqueStarEff1)
        .Field("m_SelectObj", &Self::m_SelectObj)
        .Field("m_SelectCheckbox", &Self::m_SelectCheckbox)
        .Field("m_SelectCheckboxActiveObj", &Self::m_SelectCheckboxActiveObj)
        .Field("m_NotOwnObj", &Self::m_NotOwnObj)
        .Field("m_OwnObj", &Self::m_OwnObj)
        .Field("m_NotExistObj", &Self::m_NotExistObj)
        .Field("m_SpecialTextsObj", &Self::m_SpecialTextsObj)
        .Field("m_SpecialNameLabel", &Self::m_SpecialNameLabel)
        .Field("m_SpecialStatNoticeLabel", &Self::m_SpecialStatNoticeLabel)
        .Field("m_SpecialCloverNoticeLabel", &Self::m_SpecialCloverNoticeLabel)
        .Field("m_SpecialVoiceNoticeLabelObj", &Self::m_SpecialVoiceNoticeLabelObj)
        .Field("m_BasicTextsObj", &Self::m_BasicTextsObj)
        .Field("m_BasicStateLabel", &Self::m_BasicStateLabel)
        .Field("m_BasicNameLabel", &Self::m_BasicNameLabel)
        .Field("m_PurchaseObj", &Self::m_PurchaseObj)
        .Field("m_PurchasePanel", &Self::m_PurchasePanel)
        .Field("m_CrystalLabel", &Self::m_CrystalLabel)
        .Field("m_DimensionStoneLabel", &Self::m_DimensionStoneLabel)
        .Field("m_PurchaseBtn", &Self::m_PurchaseBtn)
        .Field("m_PurchaseBtnLabel", &Self::m_PurchaseBtnLabel)
        .Field("m_Index", &Self::m_Index)
        .Field("m_ParentMsgBox", &Self::m_ParentMsgBox, BRASK_FIELD_PRIVATE)
        .Field("m_CardInfoPopup", &Self::m_CardInfoPopup, BRASK_FIELD_PRIVATE)
        .Field("m_CharBaseID", &Self::m_CharBaseID, BRASK_FIELD_PRIVATE)
        .Field("m_SkinID", &Self::m_SkinID, BRASK_FIELD_PRIVATE)
        .Field("m_SaleTermSec", &Self::m_SaleTermSec, BRASK_FIELD_PRIVATE)
        .Method("Awake", &Self::Awake)
        .Method("OnDisable", &Self::OnDisable)
        .Method("StartUniqueStarEff", &Self::StartUniqueStarEff)
        .Method("StopUniqueStarEff", &Self::StopUniqueStarEff)
        .Method("OnUniqueStarEffFinished", &Self::OnUniqueStarEffFinished)
        .Method("OnClickSelect", &Self::OnClickSelect)
        .Method("OnClickPurchase", &Self::OnClickPurchase)
        .Method("OnPressFullSizeCard", &Self::OnPressFullSizeCard)
        .Method("OnReleaseFullSizeCard", &Self::OnReleaseFullSizeCard);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterSkinListContentClasses()
{
    brask::ClassOf<SkinListContent>();
}
} // namespace game
