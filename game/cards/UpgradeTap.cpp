/*
 * Runs the upgrade tab as a small state machine: no base card, base chosen and materials being
 * picked, upgrade done. SetStep enters each state and swaps the card list's click handler with it.
 * The base card lives in its slot, m_NeedMatCnt is the number of materials it takes and m_CurIdx
 * the number placed so far. ConfirmUpgrade sends the handles to the server; the reply returns
 * through UpgradeScreen to OnRecvUpgrade, which plays the effect and then goes back to the first
 * state by ResetStepAfterUpgrade and opens the result card.
 */
#include "game/cards/UpgradeTap.h"

#include <string>
#include <vector>

#include "Runtime/Utilities/PlayerPrefs.h"
#include "game/cards/CardInfoPopup.h"
#include "game/cards/CardListUI.h"
#include "game/cards/CardListUIContentCopy.h"
#include "game/cards/CardManagePopupUI.h"
#include "game/cards/CardStatCtrls.h"
#include "game/cards/CardTabSlots.h"
#include "game/cards/RarityStarsBehaviour.h"
#include "game/cards/RarityStarsHelper.h"
#include "game/cards/ShowEffect.h"
#include "game/cards/UpgradeGuidePopup.h"
#include "game/core/OptionManager.h"
#include "game/core/ScreenBasics.h"
#include "game/messages/Messages.gen.h"
#include "game/player/CardGrowthReplies.h" // BuildSpecialEnchant
#include "game/player/InvenCard.h"
#include "game/player/PlayerState.h"
#include "game/player/ScreenServices.h" // UpgradeScreen
#include "game/player/ServerLink.h"
#include "game/player/VornStone.h"
#include "game/tables/TableHolders.h"
#include "game/ui-widgets/boxes/BoxConventions.h" // ActionOf
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/controls/UIButtonExt.h"
#include "scripting-api/bindings/ScriptingFormat.h" // FormatValues
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/services/Debug.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenPosition.h"
#include "zunda/UIButtonColor.h" // UIButton
#include "zunda/UIGrid.h"
#include "zunda/UILabel.h"

namespace game
{
namespace
{
using cardtabs::ObjectOf;
using cardtabs::ParentOf;
using cardtabs::SetActive;
using KestoEngine::GameObject;

// This material is accepted for a base of any total value, unlike the next one.
constexpr int32_t kUpgradeMediumAnyValueId = 22901;
constexpr int32_t kUpgradeMediumId = 12901;
// The 12901 material serves only bases up to this total value.
constexpr int32_t kUpgradeMediumValueCap = 3;
constexpr float kEmptySlotStarsAlpha = 0.7f;
constexpr float kRevealDelayWithNotice = 2.8f;
constexpr float kRevealDelay = 1.2f;

// Set by Start and cleared by OnDestroy; server replies find the tab through it.
brask::Ref<UpgradeTap> s_UpgradeTap;

// The upgrade reply reaches the live tab through the replies' UpgradeScreen.
struct LiveUpgradeTab : UpgradeScreen
{
    // The tab is looked up when the reply arrives, so a reply that comes after the tab is
    // destroyed is dropped.
    void OnRecvUpgrade(SC_SpecialEnchant* msg) override
    {
        if (UpgradeTap* tab = UpgradeTap::get_Instance(); brask::IsAlive(tab))
            tab->OnRecvUpgrade(msg);
    }
} s_LiveUpgradeTab;

RarityStarsBehaviour* StarsOf(CardListUIContentCopy* slot)
{
    RarityStarsHelper* helper = ObjectOf(slot) != nullptr ? ObjectOf(slot)->GetComponent<RarityStarsHelper>() : nullptr;
    return helper != nullptr ? helper->get_Stars() : nullptr;
}

void SetStarsAlpha(CardListUIContentCopy* slot, float alpha)
{
    if (RarityStarsBehaviour* stars = StarsOf(slot); brask::IsAlive(stars))
        stars->set_Alpha(alpha);
}

// Both the reading and the writing of the guide flag use this key, so the two cannot drift apart.
std::string ShowedGuideKey()
{
    return brask::Ref<brask::String>(
               OptionManager::get_Instance()->GetPlayerPrefsKey(S(UpgradeTap::c_strSaveUpgradeGuidePopup)))
        ->ToUTF8();
}
} // namespace

bool UpgradeTap::ShowedUpgradeGuide = false;

UpgradeTap* UpgradeTap::get_Instance()
{
    return s_UpgradeTap.Get();
}

void UpgradeTap::ResetStaticsForTests()
{
    s_UpgradeTap = nullptr;
    ShowedUpgradeGuide = false;
    UpgradeScreen::set_Instance(nullptr);
}

void UpgradeTap::Ctor()
{
    m_CurStep = eUpgradeStep::NOT_SELECT;
    m_CurIdx = 0;
    m_NeedMatCnt = 0;
}

// Registers the tab as the receiver of upgrade replies; until this has run, no reply reaches it.
void UpgradeTap::Start()
{
    s_UpgradeTap = this;
    UpgradeScreen::set_Instance(&s_LiveUpgradeTab);
}

void UpgradeTap::OnEnable()
{
    SetActive(ParentOf(m_ShowEffect.Get()), true);
    // The forced start is needed because m_CurStep is usually NOT_SELECT already, and SetStep
    // would return early without installing the click handler or clearing the slots.
    SetStep(eUpgradeStep::NOT_SELECT, true);
    if (brask::IsAlive(m_CardListUI.Get()))
        m_CardListUI->CheckUsingAtFormation(false, false, std::nullopt);
    const std::string key = ShowedGuideKey();
    // Any stored text containing "true" counts as seen. The flag is saved as soon as the guide is
    // shown, so it opens by itself once per key; UpgradeGuideBtnClick can still open it later.
    ShowedUpgradeGuide = ::PlayerPrefs::GetString(key).find("true") != std::string::npos;
    SetActive(ObjectOf(UpgradeGuidePopup.Get()), !ShowedUpgradeGuide);
    if (!ShowedUpgradeGuide)
        ::PlayerPrefs::SetString(key, "true");
}

// Leaves nothing half done for the next visit: the effect is reset, the notice bar goes back to
// its starting position, the cards of the last upgrade are released and the selection is emptied.
void UpgradeTap::OnDisable()
{
    if (brask::IsAlive(m_ShowEffect.Get()))
        m_ShowEffect->ResetAni();
    SetActive(ParentOf(m_ShowEffect.Get()), true);
    if (zunda::TweenPosition* bar = m_NoticeBarTw.Get(); brask::IsAlive(bar))
    {
        brask::Ref<KestoEngine::Transform>(bar->get_transform())->set_localPosition(bar->from);
        bar->set_enabled(false);
        SetActive(ObjectOf(bar), false);
    }
    m_BackupCard = nullptr;
    m_ResultCard = nullptr;
    // Cancels an OpenResultCardPopup still waiting from ResetStepAfterUpgrade, so it cannot open
    // over another screen.
    CancelInvoke();
    SetStep(eUpgradeStep::NOT_SELECT, true);
    if (brask::IsAlive(m_CardListUI.Get()))
        m_CardListUI->UncheckAll();
}

void UpgradeTap::OnDestroy()
{
    // A newer tab may have registered itself already; only the registered one may clear the
    // statics, or the new tab would lose its replies.
    if (s_UpgradeTap.Get() == this)
    {
        s_UpgradeTap = nullptr;
        UpgradeScreen::set_Instance(nullptr);
    }
}

// Callers treat null as "no such slot" and skip it.
CardListUIContentCopy* UpgradeTap::Slot(int32_t idx)
{
    return cardtabs::SlotAt(m_MatContentList.Get(), kMatSlotCnt, idx);
}

// The tab has no field of its own for the base card; the slot's card info is the single source,
// and null means that none is chosen.
InvenCard* UpgradeTap::get_BaseCard()
{
    return brask::IsAlive(m_BaseContent.Get()) ? m_BaseContent->get_CardInfo() : nullptr;
}

void UpgradeTap::SetButton(bool enable, bool immediate)
{
    if (brask::IsAlive(m_UpgradeBtn.Get()))
        UIButtonExt::SetEnableWithLabel(m_UpgradeBtn.Get(), enable, immediate);
}

// Entering the current step again does nothing unless isInit is set. Every entry first hides the
// controls for a complete set of materials, which PutInMat shows again once the last place is
// filled.
void UpgradeTap::SetStep(eUpgradeStep step, bool isInit)
{
    if (step == m_CurStep && !isInit)
        return;
    CardListUI* list = brask::IsAlive(m_CardListUI.Get()) ? m_CardListUI.Get() : nullptr;
    SetActive(m_BaseNoticeBarObj.Get(), step == eUpgradeStep::NOT_SELECT);
    SetActive(ObjectOf(m_BaseStatCtrls.Get()), step != eUpgradeStep::NOT_SELECT);
    SetActive(m_MatActiveCtrlsObj.Get(), false);
    switch (step)
    {
        case eUpgradeStep::NOT_SELECT:
            Clear(true);
            if (list != nullptr)
            {
                list->OnClickContentFunc() = [this](CardListUIContent* c) { OnClickListContentForSelectBase(c); };
                list->CheckUpgradable(true);
            }
            SetButton(false, isInit);
            break;
        case eUpgradeStep::BASE_SELECT:
            // Must precede the list check below: InitMats sets m_NeedMatCnt, and
            // CheckFuncOnBaseSelect compares each card's value with it.
            InitMats();
            SetButton(false, true);
            if (list != nullptr)
            {
                list->OnClickContentFunc() = [this](CardListUIContent* c) { OnClickListContentForSelectMat(c); };
                list->CheckUsingAtFormationAndFavorite(
                    true, [this](InvenCard* card) { return CheckFuncOnBaseSelect(card); }, false);
            }
            break;
        case eUpgradeStep::SELECT_COMPLETE:
            if (list != nullptr)
            {
                // An empty handler and the used mark on every entry keep the list from changing
                // the selection while the result is being shown.
                list->OnClickContentFunc() = [](CardListUIContent*) {};
                list->ForEach([](CardListUIContentData* data) { data->set_IsUsed(true); });
            }
            SetButton(false, true);
            break;
    }
    m_CurStep = step;
}

// With isIncludeBase the base, the result preview and the level hint go too; without it just the
// materials are emptied. In both cases m_CurIdx returns to 0.
void UpgradeTap::Clear(bool isIncludeBase)
{
    if (isIncludeBase)
    {
        m_NeedMatCnt = 0;
        if (CardListUIContentCopy* base = m_BaseContent.Get(); brask::IsAlive(base))
        {
            base->Clear(true);
            if (zunda::UILabel* level = base->m_TextLabel.Get(); brask::IsAlive(level))
            {
                // Undoes the blinking coloured level that PrintBase gives a base below its maximum
                // level; otherwise the next base would inherit it.
                level->set_alpha(1.0f);
                level->set_color(KestoEngine::Color{1.0f, 1.0f, 1.0f, 1.0f});
                if (zunda::TweenAlpha* blink = ObjectOf(level)->GetComponent<zunda::TweenAlpha>())
                    blink->set_enabled(false);
            }
        }
        SetActive(ObjectOf(m_MatCardGrid.Get()), false);
        if (CardListUIContentCopy* result = m_ResultContent.Get(); brask::IsAlive(result))
        {
            result->Clear(true);
            if (RarityStarsBehaviour* stars = StarsOf(result); brask::IsAlive(stars))
                stars->StopEff();
        }
        SetActive(ObjectOf(m_ResultStatCtrls.Get()), false);
        if (zunda::TweenAlpha* eff = m_LvBreakEff.Get(); brask::IsAlive(eff))
        {
            eff->set_enabled(false);
            eff->set_alpha(0.0f);
            SetActive(ObjectOf(eff), false);
        }
        // The button's caption and the level hint take turns: PrintBase hides the caption to show
        // the hint, and this restores it.
        SetActive(ObjectOf(m_UpgradeBtnLabel.Get()), true);
        if (zunda::UILabel* hint = m_NeedLvLabel.Get(); brask::IsAlive(hint))
        {
            SetActive(ObjectOf(hint), false);
            if (zunda::TweenAlpha* blink = ObjectOf(hint)->GetComponent<zunda::TweenAlpha>())
                blink->set_enabled(false);
        }
    }
    // Runs after the base slot is cleared, because ClearMatContent reads the base card to decide
    // whether an empty slot shows stars.
    for (int32_t i = 0; i < kMatSlotCnt; ++i)
        if (CardListUIContentCopy* slot = Slot(i))
            ClearMatContent(slot, true);
    m_CurIdx = 0;
}

// Draws the chosen base and a preview of what it will become. A base below its maximum level can
// still be chosen and given materials, but the hint replaces the button caption and PutInMat keeps
// the button off.
void UpgradeTap::PrintBase(InvenCard* card)
{
    CardListUIContentCopy* base = m_BaseContent.Get();
    if (card == nullptr || !brask::IsAlive(base))
        return;
    if (brask::IsAlive(m_BaseStatCtrls.Get()))
        m_BaseStatCtrls->Print(card);
    base->PrintCategory(eSortCategory::LV);
    if (!card->get_IsMaxLv())
    {
        SetActive(ObjectOf(m_UpgradeBtnLabel.Get()), false);
        if (zunda::UILabel* hint = m_NeedLvLabel.Get(); brask::IsAlive(hint))
        {
            SetActive(ObjectOf(hint), true);
            hint->set_alpha(1.0f);
            if (zunda::TweenAlpha* blink = ObjectOf(hint)->GetComponent<zunda::TweenAlpha>())
            {
                blink->Play(true);
                blink->Reset();
            }
        }
        if (zunda::UILabel* level = base->m_TextLabel.Get(); brask::IsAlive(level))
        {
            level->set_color(NeedMoreLvColor);
            level->set_alpha(1.0f);
            if (zunda::TweenAlpha* blink = ObjectOf(level)->GetComponent<zunda::TweenAlpha>())
            {
                blink->set_enabled(true);
                blink->Play(true);
                blink->Reset();
            }
        }
    }
    // The preview is a separate card, so the base keeps its own values. A base with upgrade count
    // 1 at level 30 gives a preview with count 2, level 1 and no experience. Handle 0 keeps the
    // preview from carrying the base card's handle.
    InvenCard* preview = InvenCard::New(card, true);
    preview->set_Handle(0);
    preview->set_UpgradedValueCnt(static_cast<uint8_t>(preview->get_UpgradedValueCnt() + 1));
    preview->set_Lv(1);
    preview->set_Exp(0);
    PrintResult(preview);
}

void UpgradeTap::PrintResult(InvenCard* card)
{
    SetActive(ObjectOf(m_ResultStatCtrls.Get()), true);
    if (CardListUIContentCopy* result = m_ResultContent.Get(); brask::IsAlive(result))
    {
        result->set_CardInfo(card);
        result->PrintCategory(eSortCategory::LV);
        // The effect takes the total value less one, so a result of value 4 passes 3.
        if (RarityStarsBehaviour* stars = StarsOf(result); brask::IsAlive(stars) && card != nullptr)
            stars->StartEff(card->get_TotalValue() - 1);
    }
    if (brask::IsAlive(m_ResultStatCtrls.Get()))
        m_ResultStatCtrls->Print(card);
}

// A base needs as many materials as its total value: a base of value 3 shows three places and
// hides the rest.
void UpgradeTap::InitMats()
{
    InvenCard* base = get_BaseCard();
    m_NeedMatCnt = base != nullptr ? base->get_TotalValue() : 0;
    zunda::UIGrid* grid = m_MatCardGrid.Get();
    SetActive(ObjectOf(grid), true);
    for (int32_t i = 0; i < kMatSlotCnt; ++i)
    {
        CardListUIContentCopy* slot = Slot(i);
        if (slot == nullptr)
            continue;
        SetActive(ParentOf(slot), i < m_NeedMatCnt);
        if (i < m_NeedMatCnt)
            ClearMatContent(slot, true);
    }
    if (brask::IsAlive(grid))
    {
        brask::Ref<KestoEngine::Transform> t(grid->get_transform());
        KestoEngine::Vector3 at = t->get_localPosition();
        // Shifts the grid left by half its span to centre the row. With a cell width of 100 and
        // three places x becomes -100, so the places lie at -100, 0 and 100; a single place stays
        // at 0.
        at.x = grid->cellWidth * -0.5f * static_cast<float>(m_NeedMatCnt - 1);
        t->set_localPosition(at);
    }
}

// Empties a slot and, while a base is chosen, puts the faint stars back. bUnselectOrigin is handed
// on to the slot's Clear; RemoveMat passes false for a place whose card has merely moved to
// another slot.
void UpgradeTap::ClearMatContent(CardListUIContentCopy* content, bool bUnselectOrigin)
{
    if (!brask::IsAlive(content))
        return;
    content->Clear(bUnselectOrigin);
    InvenCard* base = get_BaseCard();
    RarityStarsHelper* helper = ObjectOf(content)->GetComponent<RarityStarsHelper>();
    if (base == nullptr || helper == nullptr)
        return;
    // An empty slot shows, faintly, the total value a material must have.
    helper->SetValue(base->get_TotalValue(), 0);
    if (RarityStarsBehaviour* stars = helper->get_Stars(); brask::IsAlive(stars))
    {
        SetActive(ObjectOf(stars), true);
        stars->set_Alpha(kEmptySlotStarsAlpha);
    }
}

// Tells the list which cards to block: true means the card cannot serve as a material. Missing
// data, the base itself, a card with the base's character number and a manager are all blocked.
bool UpgradeTap::CheckFuncOnBaseSelect(InvenCard* contentCard)
{
    InvenCard* base = get_BaseCard();
    if (base == nullptr || contentCard == nullptr || contentCard == base)
        return true;
    Character* mat = contentCard->get_CharInfo();
    Character* own = base->get_CharInfo();
    if (mat == nullptr || own == nullptr || mat->get_Ch_Number() == own->get_Ch_Number())
        return true;
    if (contentCard->get_IsManager())
        return true;
    // The two special materials skip the value comparison below. The second is open to a base of
    // value 3 and blocked for one of value 4. Any other medium falls through to the ordinary rule.
    if (mat->get_IsUpgradeMedium())
    {
        if (mat->get_Ch_ID() == kUpgradeMediumAnyValueId)
            return false;
        if (mat->get_Ch_ID() == kUpgradeMediumId)
            return base->get_TotalValue() > kUpgradeMediumValueCap;
    }
    // An ordinary card must match the base's total value exactly, since m_NeedMatCnt was taken
    // from it: a base of value 4 accepts value 4 cards and no others. Special cards and cards
    // whose default maximum level is 1 are refused.
    const bool allowed = mat->get_Ch_Special() != 1 && contentCard->get_DefaultMaxLv() > 1 &&
                         contentCard->get_TotalValue() == m_NeedMatCnt;
    return !allowed;
}

// A click does not select at once; it opens the card popup, whose select button runs the lambda.
void UpgradeTap::OnClickListContentForSelectBase(CardListUIContent* listContent)
{
    if (!brask::IsAlive(listContent) || listContent->get_IsUsed())
        return;
    cardtabs::OpenCardPopup(m_CardManagePopupUI.Get(), listContent->get_CardInfo(), "ui_ch_button_select",
                            [this, listContent] { OnSelectListContentAsBase(listContent); });
}

void UpgradeTap::OnSelectListContentAsBase(CardListUIContent* listContent)
{
    // Checked again because the popup's button is pressed later, when the step may have moved on.
    if (m_CurStep != eUpgradeStep::NOT_SELECT)
        return;
    // The card must be in the base slot before SetStep, as InitMats reads the base from there to
    // count the materials.
    if (InvenCard* card = cardtabs::TakeAsBase(m_BaseContent.Get(), listContent))
    {
        PrintBase(card);
        SetStep(eUpgradeStep::BASE_SELECT);
    }
}

// The base is given up through the popup's unselect button; returning to NOT_SELECT also drops the
// materials placed so far.
void UpgradeTap::OnClickBaseContent(KestoEngine::GameObject* /*baseContentObj*/)
{
    cardtabs::OpenCardPopup(m_CardManagePopupUI.Get(), get_BaseCard(), "ui_ch_button_unselect",
                            [this] { SetStep(eUpgradeStep::NOT_SELECT); });
}

void UpgradeTap::OnClickListContentForSelectMat(CardListUIContent* listContent)
{
    if (m_CurStep == eUpgradeStep::NOT_SELECT || !brask::IsAlive(listContent))
        return;
    // The select number counts from 1, so 2 means slot 1 and 0 means not selected. It is tested
    // before the used mark, so a selected entry can be clicked away even if it is also marked as
    // used.
    if (const int32_t selectNum = cardtabs::SelectNumOf(listContent); selectNum > 0)
        RemoveMat(selectNum - 1);
    else if (!listContent->get_IsUsed())
        PutInMat(listContent);
}

// Places a card in the next free slot. For a base of value 3 the third card raises m_CurIdx from 2
// to 3, which completes the set and may enable the button.
void UpgradeTap::PutInMat(CardListUIContent* listContent)
{
    InvenCard* card = brask::IsAlive(listContent) ? listContent->get_CardInfo() : nullptr;
    if (cardtabs::RefusedWithNotice(card, "ui_guide_special_training_main",
                                    "ui_item_enchant_option_refresh_exception5"))
        return;
    // All needed places are taken; a further card is ignored until one is removed.
    if (m_CurIdx >= m_NeedMatCnt)
        return;
    CardListUIContentCopy* slot = Slot(m_CurIdx);
    if (slot == nullptr)
        return;
    SetActive(ObjectOf(slot), true);
    slot->set_CardInfo(card);
    // Raised before set_SelectNum, so the card in slot 0 gets number 1, as RemoveMat's callers
    // expect.
    ++m_CurIdx;
    slot->PrintCategory(eSortCategory::LV);
    slot->set_SelectNum(m_CurIdx);
    SetStarsAlpha(slot, 1.0f);
    InvenCard* base = get_BaseCard();
    // A full set is not enough: the base must also be at its maximum level, or the button stays
    // off behind the level hint.
    if (m_CurIdx == m_NeedMatCnt && base != nullptr && base->get_IsMaxLv())
    {
        SetActive(m_MatActiveCtrlsObj.Get(), true);
        SetButton(true, false);
    }
}

// Takes out one material and closes the gap. The set is incomplete from then on, so the button and
// its controls go off first.
void UpgradeTap::RemoveMat(int32_t idx)
{
    CardListUIContentCopy* slot = Slot(idx);
    if (slot == nullptr)
        return;
    ClearMatContent(slot, true);
    SetActive(m_MatActiveCtrlsObj.Get(), false);
    SetButton(false, false);
    // CloseUp moves the later cards forward and returns how many remain, which is also the index
    // of the freed place. Removing slot 0 of A, B, C leaves B and C in slots 0 and 1, with
    // m_CurIdx at 2. Moved cards are redrawn at full alpha because an emptied slot has faint
    // stars.
    m_CurIdx = cardtabs::CloseUp(m_MatContentList.Get(), m_NeedMatCnt, idx, [](CardListUIContentCopy* moved) {
        SetStarsAlpha(moved, 1.0f);
        moved->PrintCategory(eSortCategory::LV);
    });
    // The place the last material left shows the needed value again.
    if (CardListUIContentCopy* left = Slot(m_CurIdx); left != nullptr && m_CurIdx < m_NeedMatCnt)
        ClearMatContent(left, false);
}

void UpgradeTap::OnClickMatContent(KestoEngine::GameObject* matContentObj)
{
    CardListUIContentCopy* slot =
        brask::IsAlive(matContentObj) ? matContentObj->GetComponent<CardListUIContentCopy>() : nullptr;
    // Turns the slot's number, counted from 1, into the index that RemoveMat takes.
    if (slot != nullptr)
        RemoveMat(slot->get_SelectNum() - 1);
}

void UpgradeTap::OnClickResultContent(KestoEngine::GameObject* resultContentObj)
{
    CardListUIContentCopy* result = m_ResultContent.Get();
    InvenCard* base = get_BaseCard();
    if (!brask::IsAlive(result) || result->get_CardInfo() == nullptr || base == nullptr)
        return;
    // The preview wears the base card's stones in its detail.
    InvenCard::StoneList* own = base->get_VornStoneList();
    InvenCard::StoneList* shown = result->get_CardInfo()->get_VornStoneList();
    if (own != nullptr && shown != nullptr)
    {
        // Emptied before filling, so that opening the preview repeatedly does not pile up the same
        // stones.
        shown->Clear();
        for (int32_t i = 0; i < own->get_Count(); ++i)
            shown->Add(own->get_Item(i));
    }
    // Opens the detail by the same path as a long press on a list entry.
    if (brask::IsAlive(m_CardListUI.Get()))
        m_CardListUI->OnLongPressContent(resultContentObj);
}

// A card marked as favourite while it lies in a slot is removed from the materials, one per call,
// and the list is checked again with the same rule as when the base was chosen. In other steps
// there are no materials to protect.
void UpgradeTap::OnRefreshFavorite()
{
    if (m_CurStep != eUpgradeStep::BASE_SELECT)
        return;
    if (const int32_t favourite = cardtabs::FirstFavourite(m_MatContentList.Get(), kMatSlotCnt); favourite >= 0)
        RemoveMat(favourite);
    if (brask::IsAlive(m_CardListUI.Get()))
        m_CardListUI->CheckSelectedAndFavorite([this](InvenCard* card) { return CheckFuncOnBaseSelect(card); });
}

void UpgradeTap::UpgradeGuideBtnClick()
{
    SetActive(ObjectOf(UpgradeGuidePopup.Get()), true);
}

void UpgradeTap::OnClickUpgradeBtn()
{
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    MsgBoxYNBehaviour* yn =
        brask::IsAlive(boxes) && brask::IsAlive(boxes->MsgBoxYN.Get()) ? boxes->MsgBoxYN.Get() : nullptr;
    // The first material that needs a warning decides the outcome. A card with limit breaks or a
    // worn stone leads to a question whose yes runs ConfirmUpgrade; a stone being refreshed gives
    // a notice and ends the attempt. With no such card the request goes out directly.
    for (int32_t i = 0; i < m_CurIdx; ++i)
    {
        CardListUIContentCopy* slot = Slot(i);
        InvenCard* card = slot != nullptr ? slot->get_CardInfo() : nullptr;
        if (card == nullptr)
            continue;
        const char* question = nullptr;
        if (card->get_LimitBreakCnt() != 0)
            question = "ui_guide_special_training_transcendence";
        else if (cardtabs::WearsRefreshingStone(card))
        {
            cardtabs::Notice("ui_guide_special_training_main", "ui_item_enchant_option_refresh_exception5");
            return;
        }
        else if (card->get_HasVornStone())
            question = "ui_guide_item_sell_error";
        if (question != nullptr)
        {
            // Without a message box the question cannot be asked, and the request is not sent
            // either.
            if (yn != nullptr)
                yn->Open(boxes::ActionOf(this, StaticClass(), "ConfirmUpgrade"),
                         S("ui_guide_special_training_transcendence_title"), S(question));
            return;
        }
    }
    ConfirmUpgrade();
}

void UpgradeTap::ConfirmUpgrade()
{
    InvenCard* base = get_BaseCard();
    if (base == nullptr)
        return;
    // Copied before the request, because OnRecvUpgrade compares the old maximum level with the new
    // one and the inventory may have changed by then.
    m_BackupCard = InvenCard::New(base, true);
    std::vector<int64_t> handles;
    for (int32_t i = 0; i < m_CurIdx; ++i)
        if (CardListUIContentCopy* slot = Slot(i); slot != nullptr && slot->get_CardInfo() != nullptr)
            handles.push_back(slot->get_CardInfo()->get_Handle());
    // No message is sent when the builder returns null.
    if (CS_SpecialEnchant* msg = BuildSpecialEnchant(base->get_Handle(), handles))
        ServerLink::ReqSendMsg(msg, false);
}

void UpgradeTap::OnRecvUpgrade(SC_SpecialEnchant* msg)
{
    if (msg == nullptr)
        return;
    // Locks the list and the button before anything else, so the selection cannot change during
    // the effect.
    SetStep(eUpgradeStep::SELECT_COMPLETE);
    // The reply is resolved through the player's inventory, so the inventory must hold the
    // upgraded card before this runs. If it does not, the list is loaded again and the tab starts
    // over.
    m_ResultCard = PlayerState::Instance().inventory.GetCard(msg->enchanted_card);
    if (m_ResultCard == nullptr)
    {
        KestoEngine::Debug::Log(S("Why? What's wrong?"));
        if (brask::IsAlive(m_CardListUI.Get()))
            m_CardListUI->LoadFromInven(false);
        SetStep(eUpgradeStep::NOT_SELECT);
        return;
    }
    System::Action* midAction = nullptr;
    float endDelay = kRevealDelay;
    // A raised maximum level, say from 30 to 40, adds the notice bar as the middle action and uses
    // the longer delay. Otherwise the bar is hidden, which ResetStepAfterUpgrade later reads as
    // "no notice was shown".
    if (m_BackupCard != nullptr && m_BackupCard->get_CurMaxLv() < m_ResultCard->get_CurMaxLv())
    {
        midAction = boxes::ActionOf(this, StaticClass(), "MoveUpNoticeBar");
        endDelay = kRevealDelayWithNotice;
    }
    else
        SetActive(ObjectOf(m_NoticeBarTw.Get()), false);
    System::Action* end = boxes::ActionOf(this, StaticClass(), "ResetStepAfterUpgrade");
    // Without the effect nothing would call the end action, and the tab would stay locked in
    // SELECT_COMPLETE, so the reset runs directly.
    if (brask::IsAlive(m_ShowEffect.Get()))
        m_ShowEffect->StartCardAni(m_ResultCard.Get(), end, midAction, endDelay);
    else
        ResetStepAfterUpgrade();
}

void UpgradeTap::MoveUpNoticeBar()
{
    zunda::TweenPosition* bar = m_NoticeBarTw.Get();
    if (!brask::IsAlive(bar))
        return;
    SetActive(ObjectOf(bar), true);
    // Prefers the card in the base slot and falls back to the result card; with neither the text
    // shows 0.
    const uint16_t maxLv = get_BaseCard() != nullptr ? get_BaseCard()->get_CurMaxLv()
                           : m_ResultCard != nullptr ? m_ResultCard->get_CurMaxLv()
                                                     : 0;
    if (zunda::UILabel* label = ObjectOf(bar)->GetComponentInChildren<zunda::UILabel>())
        label->set_text(S(FormatValues(
            brask::Ref<brask::String>(TableHolders::GetText(S("ui_guide_special_training_increase")))->ToUTF8(),
            maxLv)));
    bar->delay = 1.2f;
    bar->duration = 0.5f;
    bar->method = zunda::UITweener::Method::BounceIn;
    bar->Play(true);
    bar->Reset();
}

// Ends the upgrade. The list is loaded before SetStep, so that the new click handler and the
// upgradable check apply to the current cards. m_ResultCard outlives the step change, because
// Clear does not touch it, and the popup still needs it.
void UpgradeTap::ResetStepAfterUpgrade()
{
    if (brask::IsAlive(m_CardListUI.Get()))
        m_CardListUI->LoadFromInven(false);
    SetStep(eUpgradeStep::NOT_SELECT);
    zunda::TweenPosition* bar = m_NoticeBarTw.Get();
    if (!brask::IsAlive(bar) || !ObjectOf(bar)->get_activeSelf())
    {
        OpenResultCardPopup();
        return;
    }
    // Plays the bar's tween backwards in 0.3 seconds. The popup follows after 0.2, shortly before
    // the bar has finished leaving.
    bar->delay = 0.0f;
    bar->duration = 0.3f;
    bar->method = zunda::UITweener::Method::Linear;
    bar->Play(false);
    Invoke(S("OpenResultCardPopup"), 0.2f);
}

// Does nothing when m_ResultCard has been released, as OnDisable does on leaving the tab.
void UpgradeTap::OpenResultCardPopup()
{
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    CardInfoPopup* popup = brask::IsAlive(boxes) ? brask::Cast<CardInfoPopup>(boxes->CardInfoPopup.Get()) : nullptr;
    if (popup != nullptr && m_ResultCard != nullptr)
        popup->Open(m_ResultCard.Get(), false, true, nullptr, false, false, true, false, true);
}

void UpgradeTap::Register(brask::ClassBuilder<UpgradeTap>& c)
{
    using Self = UpgradeTap;
    // ConfirmUpgrade, MoveUpNoticeBar, ResetStepAfterUpgrade and OpenResultCardPopup are reached
    // by these names through ActionOf and Invoke, so each name has to match the string used there.
    c.Name("", "UpgradeTap")
        .Field("m_CardManagePopupUI", &Self::m_CardManagePopupUI)
        .Field("m_CardListUI", &Self::m_CardListUI)
        .Field("UpgradeGuidePopup", &Self::UpgradeGuidePopup)
        .Field("m_BaseContent", &Self::m_BaseContent)
        .Field("m_BaseNoticeBarObj", &Self::m_BaseNoticeBarObj)
        .Field("m_BaseStatCtrls", &Self::m_BaseStatCtrls)
        .Field("m_MatActiveCtrlsObj", &Self::m_MatActiveCtrlsObj)
        .Field("m_MatCardGrid", &Self::m_MatCardGrid)
        .Field("m_MatContentList", &Self::m_MatContentList)
        .Field("m_ResultContent", &Self::m_ResultContent)
        .Field("m_ResultStatCtrls", &Self::m_ResultStatCtrls)
        .Field("m_LvBreakEff", &Self::m_LvBreakEff)
        .Field("m_ShowEffect", &Self::m_ShowEffect)
        .Field("m_NoticeBarTw", &Self::m_NoticeBarTw)
        .Field("m_UpgradeBtn", &Self::m_UpgradeBtn)
        .Field("m_UpgradeBtnLabel", &Self::m_UpgradeBtnLabel)
        .Field("m_NeedLvLabel", &Self::m_NeedLvLabel)
        .Field("m_CurIdx", &Self::m_CurIdx, BRASK_FIELD_PRIVATE)
        .Field("m_NeedMatCnt", &Self::m_NeedMatCnt, BRASK_FIELD_PRIVATE)
        .Field("m_BackupCard", &Self::m_BackupCard, BRASK_FIELD_PRIVATE)
        .Field("m_ResultCard", &Self::m_ResultCard, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("Start", &Self::Start)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("OnDestroy", &Self::OnDestroy)
        .Method("OnClickUpgradeBtn", &Self::OnClickUpgradeBtn)
        .Method("OnClickBaseContent", &Self::OnClickBaseContent)
        .Method("OnClickMatContent", &Self::OnClickMatContent)
        .Method("OnClickResultContent", &Self::OnClickResultContent)
        .Method("UpgradeGuideBtnClick", &Self::UpgradeGuideBtnClick)
        .Method("OnRefreshFavorite", &Self::OnRefreshFavorite)
        .Method("ConfirmUpgrade", &Self::ConfirmUpgrade)
        .Method("MoveUpNoticeBar", &Self::MoveUpNoticeBar)
        .Method("ResetStepAfterUpgrade", &Self::ResetStepAfterUpgrade)
        .Method("OpenResultCardPopup", &Self::OpenResultCardPopup);
}
} // namespace game
