/*
 * Runs the enchant tab as a small state machine: choose a base card, add materials, send the
 * request, show the result. SetStep switches the notices, the button and the list's click handler,
 * so a tap in the same list picks a base in one step and a material in another. PutInMat and
 * RemoveMat add to and take from running totals whose setters redraw the preview at once, so the
 * two must reckon each material alike. ConfirmEnchant copies the base into m_PerformCard before
 * sending; after the reply the slot holds the updated card, and EnchantResultRoutine raises the
 * copy until it catches up.
 */
#include "game/cards/EnchantTap.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "game/cards/CardDisassemblePopupBehaviour.h"
#include "game/cards/CardListUI.h"
#include "game/cards/CardListUIContentCopy.h"
#include "game/cards/CardLvUpEffect.h"
#include "game/cards/CardManagePopupUI.h"
#include "game/cards/CardStatCtrls.h"
#include "game/cards/CardTabSlots.h"
#include "game/cards/EnchantPerfomBehaviours.h"
#include "game/cards/ShowEffect.h"
#include "game/core/ScreenBasics.h"
#include "game/core/TutorialService.h"
#include "game/messages/Messages.gen.h"
#include "game/player/CardGrowthReplies.h" // BuildEnchant, AfterEnchantSent
#include "game/player/InvenCard.h"
#include "game/player/PlayerAssetManager.h"
#include "game/player/PlayerState.h"
#include "game/player/ScreenServices.h" // EnchantScreen
#include "game/player/ServerLink.h"
#include "game/shop/AchievementPopup.h" // MissionRewardManager
#include "game/tables/TableHolders.h"
#include "game/ui-widgets/UIUtil.h"
#include "game/ui-widgets/boxes/BoxConventions.h" // ActionOf
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxRewardBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/controls/TweenAlphaGroup.h"
#include "game/ui-widgets/controls/UIButtonExt.h"
#include "scripting-api/application/TimeAndRandom.h" // Time.time
#include "scripting-api/bindings/ScriptingFormat.h"  // FormatValues
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/TweenAlpha.h"
#include "zunda/UIButtonColor.h" // UIButton
#include "zunda/UIButtonMessage.h"
#include "zunda/UILabel.h"
#include "zunda/UISlider.h"

namespace game
{
namespace
{
using cardtabs::Notice;
using cardtabs::ObjectOf;
using cardtabs::ParentOf;
using cardtabs::SetActive;
using cardtabs::WearsRefreshingStone;
using KestoEngine::GameObject;
using KestoEngine::Transform;

// Two materials that add one limit break to a base of another character: the second to any base,
// the first only below the value cap.
constexpr int32_t kLimitBreakMediumId = 10901;
constexpr int32_t kLimitBreakMediumAnyValueId = 20901;
// A 10901 material adds a limit break only to a base whose own character is below this value.
constexpr int32_t kLimitBreakMediumValueCap = 5;
// Total bonus rate in percent at which further bonus materials are refused; the badge shows no
// more than this either.
constexpr int32_t kFullPlusBonusRate = 100;
constexpr int32_t kMaxShownClover = 99;
// Materials above this value ask for confirmation before the request.
constexpr int32_t kValuableMatValue = 3;
// SC_Enchant's new_card: -1 means the base card's limit breaks were removed.
constexpr int32_t kLimitBreaksRemoved = -1;
// The experience fill of one whole level, and the least share of it a fill takes.
constexpr float kFillSeconds = 0.75f;
constexpr float kMinFillShare = 0.01f;
// Each material flies this long after the one before.
constexpr float kFlightStagger = 0.05f;
// Tutorial steps the tab advances or shows.
constexpr int32_t kStepEnchant6 = 80;
constexpr int32_t kStepEnchant8 = 82;
constexpr int32_t kStepEnchant10 = 84;
constexpr int32_t kStepEnchant12 = 86;
constexpr int32_t kStepEnchant13 = 87;

// Set by Start and dropped by OnDestroy, so it is null while no tab has started.
brask::Ref<EnchantTap> s_Instance;

// The enchant reply reaches the live tab through the replies' EnchantScreen.
struct LiveTab : EnchantScreen
{
    void OnRecvEnchant(SC_Enchant* msg) override
    {
        // The tab may be gone by the time a reply comes in; such a reply is dropped here.
        if (EnchantTap* tab = EnchantTap::get_Instance(); brask::IsAlive(tab))
            tab->OnRecvEnchant(msg);
    }
} s_LiveTab;

std::string KeyText(const char* key)
{
    return brask::Ref<brask::String>(TableHolders::GetText(S(key)))->ToUTF8();
}

std::string Utf8(brask::String* s)
{
    return s != nullptr ? s->ToUTF8() : std::string();
}

void SetText(zunda::UILabel* label, const std::string& text)
{
    if (brask::IsAlive(label))
        label->set_text(S(text));
}

// Passes a null card through as a null character, so the rules below can test both with one check.
Character* CharOf(InvenCard* card)
{
    return card != nullptr ? card->get_CharInfo() : nullptr;
}

// The Ch_Value of the row the data gives for the card's Ch_Number (its unevolved character).
int32_t NumberRowValue(InvenCard* card)
{
    Character* own = CharOf(card);
    Character* row = own != nullptr ? TableHolders::GetCharacter(own->get_Ch_Number()) : nullptr;
    // A missing row reads as 0, which counts as below the cap.
    return row != nullptr ? row->get_Ch_Value() : 0;
}

bool SameElement(InvenCard* base, InvenCard* mat)
{
    return CharOf(base) != nullptr && CharOf(mat) != nullptr &&
           CharOf(mat)->get_Ch_Element() == CharOf(base)->get_Ch_Element();
}

InvenCard* CardOf(CardListUIContentCopy* content)
{
    return brask::IsAlive(content) ? content->get_CardInfo() : nullptr;
}

void AdvanceTutorialAt(int32_t step)
{
    TutorialService& tutorial = TutorialService::Current();
    // Does nothing unless the tutorial stands at exactly this step, so click handlers may call it
    // on every click.
    if (tutorial.IsNormalState(step))
        tutorial.SetNextStep();
}

void ShowTutorialGuide(bool show)
{
    if (TutorialService::CurrentState* state = TutorialService::Current().GetCurState())
        state->ShowState(show);
}

MsgBoxManager* Boxes()
{
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    return brask::IsAlive(boxes) ? boxes : nullptr;
}
} // namespace

EnchantTap* EnchantTap::get_Instance()
{
    return s_Instance.Get();
}

// OnDestroy uses this as well: the instance and the reply receiver have to go together.
void EnchantTap::ResetInstanceForTests()
{
    s_Instance = nullptr;
    EnchantScreen::set_Instance(nullptr);
}

// The fields are set directly, because the setters would also redraw labels and effects.
void EnchantTap::Ctor()
{
    m_CurIdx = 0;
    m_ExpectedGold = 0;
    m_ExpectedExp = 0;
    m_ExpectedLimitBreakCnt = 0;
    m_ExpectedCloverCnt = 0;
    m_ExpectedPlusBonusRate = 0;
    m_DisassembleMediumCnt = 0;
    m_CurStep = eEnchantStep::NOT_SELECT;
    m_RecallRewardCardEvolStep = 0;
}

// ---- Lifecycle

void EnchantTap::Start()
{
    s_Instance = this;
    EnchantScreen::set_Instance(&s_LiveTab);
    SetText(m_BaseNoticeLabel.Get(), KeyText("ui_guide_upg_1"));
    SetText(m_MatNoticeLabel.Get(), KeyText("ui_guide_upg_2"));
    SetText(m_EnchantBtnLabel.Get(), KeyText("ui_ch_upg_run"));
    if (brask::IsAlive(m_CardLvUpEffect.Get()))
        m_CardLvUpEffect->Init();
    // This action is set here and nowhere else in the tab, and it serves every later enchant: the
    // end of the base effects starts the result sequence.
    if (brask::IsAlive(m_BaseEnchantEffects.Get()))
        m_BaseEnchantEffects->OnFinished = boxes::ActionOf(this, StaticClass(), "StartResultRoutine");
}

void EnchantTap::OnEnable()
{
    SetActive(ParentOf(m_ShowEffect.Get()), true);
    // The step is usually NOT_SELECT already; the init flag forces its setup to run all the same.
    SetStep(eEnchantStep::NOT_SELECT, true);
    if (CardListUI* list = m_CardListUI.Get(); brask::IsAlive(list))
    {
        list->CheckUsingAtFormation(false, false, std::nullopt);
        // The handler captures this tab, so OnDisable takes it out of the list again.
        list->OnSortFunc() = [this](eSortCategory category) { OnListUISorted(category); };
    }
}

// Leaving the tab can cut the result off at any point, so everything it may have started is
// stopped here before the slots are cleared.
void EnchantTap::OnDisable()
{
    if (brask::IsAlive(m_ShowEffect.Get()))
        m_ShowEffect->ResetAni();
    SetActive(ParentOf(m_ShowEffect.Get()), true);
    if (brask::IsAlive(m_BaseEnchantEffects.Get()))
        m_BaseEnchantEffects->Stop();
    for (int32_t i = 0; i < SlotCnt(); ++i)
        if (EnchantMatPerfomBehaviour* flight =
                Slot(i) != nullptr ? ObjectOf(Slot(i))->GetComponent<EnchantMatPerfomBehaviour>() : nullptr)
            flight->Stop();
    ScreenCoverOff();
    // Ends a running result routine, which would otherwise go on printing its copy into the base
    // slot cleared next.
    StopAllCoroutines();
    SetStep(eEnchantStep::NOT_SELECT, true);
    if (CardListUI* list = m_CardListUI.Get(); brask::IsAlive(list))
    {
        list->OnSortFunc() = nullptr;
        list->UncheckAll();
    }
    // The reply hides the plus label until the result has been shown. Leaving in between would
    // keep it hidden the next time the tab opens.
    if (CardListUIContentCopy* base = m_BaseContent.Get(); brask::IsAlive(base))
    {
        if (GameObject* plus = ObjectOf(base->m_PlusCntLabel.Get()))
            plus->SetActive(true);
        if (GameObject* text = ObjectOf(base->m_TextLabel.Get()))
            text->SetActive(true);
    }
    if (brask::IsAlive(m_CardLvUpEffect.Get()))
    {
        m_CardLvUpEffect->Reset();
        SetActive(ObjectOf(m_CardLvUpEffect.Get()), false);
    }
}

void EnchantTap::OnDestroy()
{
    // A newer tab may already have registered itself in its Start; its registration must survive
    // the end of this one.
    if (s_Instance.Get() == this)
        ResetInstanceForTests();
}

// ---- Steps

int32_t EnchantTap::SlotCnt()
{
    // The list in the scene may hold more or fewer entries than kMatSlotCnt; the smaller number
    // counts, and a missing list gives 0.
    return m_MatContentList != nullptr ? std::min(m_MatContentList->get_Count(), kMatSlotCnt) : 0;
}

CardListUIContentCopy* EnchantTap::Slot(int32_t idx)
{
    return cardtabs::SlotAt(m_MatContentList.Get(), kMatSlotCnt, idx);
}

// Runs the material rules over the list again. They depend on the running totals, so this is
// needed whenever a total reaches or leaves a limit, or a material that must stand alone comes or
// goes.
void EnchantTap::RefreshListMarks()
{
    if (CardListUI* list = m_CardListUI.Get(); brask::IsAlive(list))
        list->CheckSelectedAndFavorite([this](InvenCard* card) { return CheckFuncOnBaseSelect(card); });
}

void EnchantTap::SetStep(eEnchantStep step, bool isInit)
{
    // PutInMat asks for MAT_SELECT with each material; from the second one on, the call ends here.
    if (step == m_CurStep && !isInit)
        return;
    const eEnchantStep from = m_CurStep;
    CardListUI* list = brask::IsAlive(m_CardListUI.Get()) ? m_CardListUI.Get() : nullptr;
    // Off by default: MAT_SELECT is the one step that enables the enchant button.
    bool button = false;
    SetActive(m_BaseNoticeBarObj.Get(), step == eEnchantStep::NOT_SELECT);
    SetActive(ObjectOf(m_BaseStatCtrls.Get()), step != eEnchantStep::NOT_SELECT);
    SetActive(m_MatNoticeBarObj.Get(), step == eEnchantStep::BASE_SELECT);
    SetActive(m_MatActiveCtrlsObj.Get(), step == eEnchantStep::MAT_SELECT);
    switch (step)
    {
        case eEnchantStep::NOT_SELECT:
            Clear(false, true);
            if (list != nullptr)
            {
                list->CheckEnchantable(true);
                list->OnClickContentFunc() = [this](CardListUIContent* c) { OnClickListContentForSelectBase(c); };
            }
            break;
        case eEnchantStep::BASE_SELECT:
            // Coming back from MAT_SELECT, after the last material was removed, the list already
            // has its marks and click handler, so nothing is set up again.
            if (from == eEnchantStep::NOT_SELECT || from == eEnchantStep::SELECT_COMPLETE)
            {
                if (list != nullptr)
                {
                    list->CheckUsingAtFormationAndFavorite(
                        true, [this](InvenCard* card) { return CheckFuncOnBaseSelect(card); }, false);
                    list->OnClickContentFunc() = [this](CardListUIContent* c) { OnClickListContentForSelectMat(c); };
                }
                // Coming from the result, the mission reward popup opens now, not while the
                // performance still runs.
                if (from == eEnchantStep::SELECT_COMPLETE)
                    MissionRewardManager::get_Instance()->ShowMissionRewardPopup();
            }
            break;
        case eEnchantStep::MAT_SELECT: button = true; break;
        case eEnchantStep::SELECT_COMPLETE:
            SetActive(ObjectOf(m_ScreenCoverBtnMsg.Get()), true);
            if (list != nullptr)
            {
                // During the performance the whole list is locked: the entries are marked as used
                // and the click handler becomes an empty function.
                list->ForEach([](CardListUIContentData* data) { data->set_IsUsed(true); });
                list->OnClickContentFunc() = [](CardListUIContent*) {};
            }
            break;
    }
    if (brask::IsAlive(m_EnchantBtn.Get()))
        UIButtonExt::SetEnableWithLabel(m_EnchantBtn.Get(), button, isInit);
    // Stored last, so whatever runs during the switch still sees the step being left.
    m_CurStep = step;
}

// Empties the material slots and the totals, and the base slot too if asked. PutInMat uses the
// form that keeps the base to make room for a material that must stand alone.
void EnchantTap::Clear(bool /*isInit*/, bool isIncludeBase)
{
    if (isIncludeBase)
    {
        if (brask::IsAlive(m_BaseContent.Get()))
            m_BaseContent->Clear(true);
        if (zunda::TweenAlpha* clover = m_TwBaseClover.Get(); brask::IsAlive(clover))
        {
            clover->set_alpha(1.0f);
            clover->set_enabled(false);
            SetActive(ObjectOf(clover), false);
        }
    }
    for (int32_t i = 0; i < SlotCnt(); ++i)
        if (CardListUIContentCopy* slot = Slot(i))
            slot->Clear(true);
    m_CurIdx = 0;
    // The setters are used on purpose: they redraw the labels, marks and badge along with the
    // values.
    set_ExpectedGold(0);
    set_ExpectedExp(0);
    set_ExpectedLimitBreakCnt(0);
    set_ExpectedCloverCnt(0);
    set_ExpectedPlusBonusRate(0);
    set_DisassembleMediumCnt(0);
    // Both recall fields are reset together before the single redraw, which then gives the base
    // slot its own look back.
    m_RecallRewardCard = nullptr;
    m_RecallRewardCardEvolStep = 0;
    PrintBaseAffectedRecallReward();
}

// The card is either the held base or a copy that stands for a preview or a stage of the result.
// Callers pass false when the clover display must stay as it is.
void EnchantTap::PrintBase(InvenCard* card, bool isIncludeClover)
{
    if (brask::IsAlive(m_BaseStatCtrls.Get()))
        m_BaseStatCtrls->Print(card);
    if (brask::IsAlive(m_BaseContent.Get()) && card != nullptr)
        m_BaseContent->PrintText(S(FormatValues(KeyText("ui_ch_level"), card->get_Lv())));
    if (isIncludeClover)
        PrintBaseClover(card);
}

// ---- Choosing cards

void EnchantTap::OnClickListContentForSelectBase(CardListUIContent* listContent)
{
    if (!brask::IsAlive(listContent) || listContent->get_IsUsed() || listContent->get_CardInfo() == nullptr)
        return;
    // The choice is made only when the popup's button runs the lambda, so picking a base takes two
    // actions from the player.
    cardtabs::OpenCardPopup(m_CardManagePopupUI.Get(), listContent->get_CardInfo(), "ui_ch_button_select",
                            [this, listContent] { OnSelectListContentAsBase(listContent); });
    AdvanceTutorialAt(kStepEnchant6);
}

void EnchantTap::OnSelectListContentAsBase(CardListUIContent* listContent)
{
    // The popup may be confirmed after the step has moved on; a second base must not replace the
    // first.
    if (m_CurStep != eEnchantStep::NOT_SELECT)
        return;
    if (InvenCard* card = cardtabs::TakeAsBase(m_BaseContent.Get(), listContent))
    {
        // The base is in its slot before the step changes, because the list marks set by that step
        // are worked out from get_BaseCard.
        PrintBase(card, true);
        SetStep(eEnchantStep::BASE_SELECT);
        AdvanceTutorialAt(kStepEnchant8);
    }
}

void EnchantTap::OnClickBaseContent(KestoEngine::GameObject* /*baseContentObj*/)
{
    // Going back to NOT_SELECT clears the materials along with the base.
    cardtabs::OpenCardPopup(m_CardManagePopupUI.Get(), get_BaseCard(), "ui_ch_button_unselect",
                            [this] { SetStep(eEnchantStep::NOT_SELECT); });
}

void EnchantTap::OnClickListContentForSelectMat(CardListUIContent* listContent)
{
    if (m_CurStep == eEnchantStep::NOT_SELECT || !brask::IsAlive(listContent))
        return;
    // Tapping a chosen card takes it out again. Numbers on the cards start at 1 and slots at 0, so
    // number 3 empties slot 2. This is tested before the used mark, so that a chosen card can be
    // taken out even if it carries one.
    if (const int32_t selectNum = cardtabs::SelectNumOf(listContent); selectNum > 0)
    {
        RemoveMat(selectNum - 1);
        return;
    }
    if (listContent->get_IsUsed())
        return;
    PutInMat(listContent);
    AdvanceTutorialAt(kStepEnchant10);
}

// Puts one material into the next free slot and adds its share to each total. A refused card, a
// missing base or full slots leave everything unchanged.
void EnchantTap::PutInMat(CardListUIContent* listContent)
{
    InvenCard* card = brask::IsAlive(listContent) ? listContent->get_CardInfo() : nullptr;
    InvenCard* base = get_BaseCard();
    if (base == nullptr ||
        cardtabs::RefusedWithNotice(card, "ui_ch_menu_enchant", "ui_item_enchant_option_refresh_exception4"))
        return;
    if (m_CurIdx >= SlotCnt())
        return;
    bool soleMaterial = false;
    bool asRecall = false;
    // Two kinds of material must stand alone. They push out those already chosen, and from then on
    // CheckFuncOnBaseSelect refuses all other cards.
    if (IsDisassemblableCondition(base, card))
    {
        Clear(false, false);
        set_DisassembleMediumCnt(m_DisassembleMediumCnt + 1);
        soleMaterial = true;
    }
    else if (IsRecallRewardableCondition(base, card))
    {
        Clear(false, false);
        // Set before the totals below, whose previews already draw the base as the recall card
        // changes it.
        set_RecallRewardCard(card);
        soleMaterial = asRecall = true;
    }
    // Looked up only now: Clear has set m_CurIdx back to 0 for a material that stands alone, which
    // then takes the first slot.
    CardListUIContentCopy* slot = Slot(m_CurIdx);
    if (slot == nullptr)
        return;
    SetActive(ObjectOf(slot), true);
    slot->set_CardInfo(card);
    // Raised before it is shown, so the first slot gets number 1.
    ++m_CurIdx;
    slot->set_SelectNum(m_CurIdx);
    // Price and experience depend on the base and the material alone, so RemoveMat can work out
    // the same amounts again and take them off.
    set_ExpectedGold(m_ExpectedGold + NumValCalculator::CalcEnchantPrice(base->get_Lv(), CharOf(card), true));
    set_ExpectedExp(m_ExpectedExp + NumValCalculator::CalcEnchantExp(card, CheckSameElementBonus(slot, true), true));
    const int32_t k = GetExpectedLimitBreakCnt(base, card);
    if (k > 0)
    {
        set_ExpectedLimitBreakCnt(m_ExpectedLimitBreakCnt + k);
        // At the maximum, limit-break media become useless and the list has to show it. A recall
        // card skips this, as it has the list marked again further down anyway.
        if (!asRecall && m_ExpectedLimitBreakCnt + base->get_LimitBreakCnt() >= InvenCard::get_MaxLimitBreakCnt())
            RefreshListMarks();
    }
    // Clover passes over only with a material that adds limit breaks or a recall card, and not to
    // a manager base.
    if ((k > 0 || asRecall) && !base->get_IsManager())
        set_ExpectedCloverCnt(m_ExpectedCloverCnt + card->get_CloverCnt());
    // With true, the rate is also written onto the slot.
    const int32_t rate = CalcPlusBonusRate(slot, true);
    if (rate >= 0)
    {
        set_ExpectedPlusBonusRate(m_ExpectedPlusBonusRate + rate);
        if (m_ExpectedPlusBonusRate >= kFullPlusBonusRate)
            RefreshListMarks();
    }
    if (soleMaterial)
        RefreshListMarks();
    SetStep(eEnchantStep::MAT_SELECT);
}

// Undoes PutInMat step by step. The amounts are worked out while the card is still in its slot, so
// the slot is cleared only after them.
void EnchantTap::RemoveMat(int32_t idx)
{
    CardListUIContentCopy* slot = Slot(idx);
    if (slot == nullptr)
        return;
    InvenCard* base = get_BaseCard();
    InvenCard* card = slot->get_CardInfo();
    if (card != nullptr && base != nullptr)
    {
        const bool isRecall = IsRecallRewardableCondition(base, card);
        set_ExpectedGold(m_ExpectedGold - NumValCalculator::CalcEnchantPrice(base->get_Lv(), CharOf(card), true));
        set_ExpectedExp(m_ExpectedExp -
                        NumValCalculator::CalcEnchantExp(card, CheckSameElementBonus(slot, false), true));
        const int32_t k = GetExpectedLimitBreakCnt(base, card);
        if (k > 0)
        {
            set_ExpectedLimitBreakCnt(m_ExpectedLimitBreakCnt - k);
            // The total may have dropped below the maximum, which makes limit-break media usable
            // again.
            if (!isRecall)
                RefreshListMarks();
        }
        if ((k > 0 || isRecall) && !base->get_IsManager())
            set_ExpectedCloverCnt(m_ExpectedCloverCnt - card->get_CloverCnt());
        const int32_t r = CalcPlusBonusRate(slot, false);
        set_ExpectedPlusBonusRate(m_ExpectedPlusBonusRate - r);
        if (r >= 1)
            RefreshListMarks();
        else if (IsDisassemblableCondition(base, card))
        {
            // With the material that stood alone gone, the list opens up for others.
            set_DisassembleMediumCnt(m_DisassembleMediumCnt - 1);
            RefreshListMarks();
        }
        else if (isRecall)
        {
            // The fields are cleared before the redraw, so that the base slot shows the held card
            // again.
            m_RecallRewardCard = nullptr;
            m_RecallRewardCardEvolStep = 0;
            PrintBaseAffectedRecallReward();
            RefreshListMarks();
        }
    }
    slot->Clear(true);
    // Later cards move down so that no gap is left, and each moved card has its element mark and
    // bonus rate printed afresh in the new slot. Removing the first of three leaves two in slots 0
    // and 1, and m_CurIdx becomes 2.
    m_CurIdx = cardtabs::CloseUp(m_MatContentList.Get(), kMatSlotCnt, idx, [this](CardListUIContentCopy* moved) {
        CheckSameElementBonus(moved, true);
        CalcPlusBonusRate(moved, true);
    });
    // Without materials the tab falls back a step, which also disables the enchant button.
    if (m_CurIdx == 0)
        SetStep(eEnchantStep::BASE_SELECT);
}

void EnchantTap::OnClickMatContent(KestoEngine::GameObject* matContentObj)
{
    CardListUIContentCopy* slot =
        brask::IsAlive(matContentObj) ? matContentObj->GetComponent<CardListUIContentCopy>() : nullptr;
    if (slot != nullptr)
        RemoveMat(slot->get_SelectNum() - 1);
}

// The text on the material slots depends on the list's sorting, so it is printed anew after each
// sort.
void EnchantTap::OnListUISorted(eSortCategory /*category*/)
{
    for (int32_t i = 0; i < m_CurIdx; ++i)
        if (CardListUIContentCopy* slot = Slot(i); CardOf(slot) != nullptr)
            CheckSameElementBonus(slot, true);
}

void EnchantTap::OnRefreshFavorite()
{
    if (m_CurStep != eEnchantStep::BASE_SELECT && m_CurStep != eEnchantStep::MAT_SELECT)
        return;
    // A card made a favourite after it was chosen may not stay a material.
    if (const int32_t favourite = cardtabs::FirstFavourite(m_MatContentList.Get(), kMatSlotCnt); favourite >= 0)
        RemoveMat(favourite);
    RefreshListMarks();
}

// ---- Request and reply

void EnchantTap::OnClickEnchantBtn()
{
    // Checks what could stop the request, cheapest reason first: gold, then a deployed base, then
    // the materials one by one.
    if (m_CurStep != eEnchantStep::MAT_SELECT)
        return;
    MsgBoxManager* boxes = Boxes();
    MsgBoxYNBehaviour* yn = boxes != nullptr && brask::IsAlive(boxes->MsgBoxYN.Get()) ? boxes->MsgBoxYN.Get() : nullptr;
    // The held gold is 64 bits wide, so the expected sum is widened for the comparison.
    if (PlayerAssetManager::get_Instance().get_Gold() < static_cast<int64_t>(m_ExpectedGold))
    {
        if (yn != nullptr)
            yn->OpenGotoShopForBuyGold(S("ui_ch_upg_run_fail_buy_title"), S("ui_ch_upg_run_fail_buy"));
        return;
    }
    // A base in use in a formation may not have its limit breaks taken off.
    if (m_DisassembleMediumCnt > 0 && CardListUIContent::IsDeployedBaseCard(get_BaseCard()))
    {
        Notice("ui_guide_limit_break_down_exception_title", "ui_guide_limit_break_down_exception");
        return;
    }
    for (int32_t i = 0; i < SlotCnt(); ++i)
    {
        InvenCard* card = CardOf(Slot(i));
        if (CharOf(card) == nullptr)
            continue;
        // One question is asked at most, for the first material that calls for it, and a yes goes
        // straight to ConfirmEnchant. A worn stone comes before a high value, and that before
        // being a manager.
        const char* question = nullptr;
        if (WearsRefreshingStone(card))
        {
            Notice("ui_ch_menu_enchant", "ui_item_enchant_option_refresh_exception4");
            return;
        }
        if (card->get_HasVornStone())
            question = "ui_guide_item_sell_error";
        else if (CharOf(card)->get_Ch_Value() > kValuableMatValue)
            question = "ui_guide_upg_2_error";
        else if (card->get_IsManager())
            question = "ui_guide_manager_sell_error";
        if (question != nullptr)
        {
            if (yn != nullptr)
                yn->Open(boxes::ActionOf(this, StaticClass(), "ConfirmEnchant"), S("ui_ch_menu_enchant"), S(question));
            return;
        }
    }
    ConfirmEnchant();
}

void EnchantTap::ConfirmEnchant()
{
    InvenCard* base = get_BaseCard();
    if (base == nullptr)
        return;
    // The copy keeps the level, experience and counts from before the reply, so the result has a
    // state to start from. Changes from a recall card are already in it and are not animated.
    m_PerformCard = GetBaseCardAffectedRecallReward();
    std::vector<int64_t> handles;
    for (int32_t i = 0; i < SlotCnt(); ++i)
        if (InvenCard* card = CardOf(Slot(i)))
            handles.push_back(card->get_Handle());
    if (CS_Enchant* msg = BuildEnchant(base->get_Handle(), handles))
        ServerLink::ReqSendMsg(msg, false);
    // The guide is hidden for the time of the performance; ScreenCoverOff brings it back.
    if (TutorialService::Current().IsNormalState(kStepEnchant12))
    {
        AfterEnchantSent();
        ShowTutorialGuide(false);
    }
}

// A new_card of 1 or more is the id of a card gained, -1 reports removed limit breaks, and other
// values mean an ordinary enchant with the flight performance.
void EnchantTap::OnRecvEnchant(SC_Enchant* msg)
{
    if (msg == nullptr)
        return;
    CardListUI* list = brask::IsAlive(m_CardListUI.Get()) ? m_CardListUI.Get() : nullptr;
    if (msg->new_card >= 1 || msg->new_card == kLimitBreaksRemoved)
    {
        if (msg->new_card >= 1)
        {
            if (brask::IsAlive(m_ShowEffect.Get()))
            {
                // Made from the id for display alone; it does not come from the inventory.
                InvenCard* shown =
                    InvenCard::New(0, msg->new_card, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, 0, 0, 0, true);
                m_ShowEffect->StartCardAni(shown, nullptr, nullptr, std::nullopt);
            }
            else if (MsgBoxManager* boxes = Boxes(); boxes != nullptr && brask::IsAlive(boxes->MsgBoxReward.Get()))
                boxes->MsgBoxReward->OpenTradeResult(msg, nullptr);
        }
        else if (brask::IsAlive(m_CardDisassemblePopup.Get()))
        {
            // The count the base card had when the request was sent.
            const int32_t before = m_PerformCard != nullptr ? m_PerformCard->get_LimitBreakCnt() : 0;
            m_CardDisassemblePopup->Open(get_BaseCard(), before);
        }
        // The list is loaded before the step changes, because NOT_SELECT marks the entries it
        // finds.
        if (list != nullptr)
            list->LoadFromInven(false);
        SetStep(eEnchantStep::NOT_SELECT);
        return;
    }
    // Locks the list before the first flight starts.
    SetStep(eEnchantStep::SELECT_COMPLETE);
    InvenCard* updated = PlayerState::Instance().inventory.GetCard(msg->enchanted_card);
    if (CardListUIContentCopy* base = m_BaseContent.Get(); brask::IsAlive(base))
    {
        SetActive(ObjectOf(base->m_PlusCntLabel.Get()), false);
        // From here on get_BaseCard gives the card after the enchant, while m_PerformCard still
        // holds the one before.
        if (updated != nullptr)
            base->set_CardInfo(updated);
    }
    // Material i flies 0.05 s after the one before; the first one's arrival plays the base effects,
    // whose end starts the result sequence. Without flights or base effects it starts at once.
    bool flying = false;
    for (int32_t i = 0; i < m_CurIdx; ++i)
    {
        if (Slot(i) != nullptr)
            Slot(i)->OnBeforePerfomStart();
        EnchantMatPerfomBehaviour* flight =
            Slot(i) != nullptr ? ObjectOf(Slot(i))->GetComponent<EnchantMatPerfomBehaviour>() : nullptr;
        if (flight == nullptr)
            continue;
        // Only the first flight reports back, as the base effects must start once. The others get
        // null, which also removes an action left from an earlier enchant. Five materials leave at
        // 0, 0.05, 0.1, 0.15 and 0.2 s.
        flight->OnFinished = i == 0 ? boxes::ActionOf(this, StaticClass(), "PlayBaseEffects") : nullptr;
        flight->Play(static_cast<float>(i) * kFlightStagger);
        flying = flying || i == 0;
    }
    if (!flying || !brask::IsAlive(m_BaseEnchantEffects.Get()))
        StartResultRoutine();
}

// Plays the level rise on the copy, frame by frame, until it has the updated card's experience.
// Counts are copied over in one go and only the experience bar moves. A tap on the screen cover
// cuts it short through OnClickScreenCover.
brask::Enumerator EnchantTap::EnchantResultRoutine()
{
    InvenCard* base = get_BaseCard();
    brask::Ref<InvenCard> perform = m_PerformCard;
    m_PlusBonusResultInfo.Clear();
    // With nothing to compare there is nothing to animate, so the tab goes straight to its final
    // state.
    if (base == nullptr || perform == nullptr)
    {
        FinishResult();
        co_return;
    }
    if (brask::IsAlive(m_BaseEnchantEffects.Get()))
    {
        // Marks are numbered from 0, so a rise from 1 to 3 limit breaks plays marks 1 and 2.
        brask::Ref<EnchantBasePerfomBehaviour::IndexList> gained = EnchantBasePerfomBehaviour::IndexList::New();
        for (int32_t i = perform->get_LimitBreakCnt(); i < base->get_LimitBreakCnt(); ++i)
            gained->Add(i);
        m_BaseEnchantEffects->PlayLimitBreakEffect(gained.Get());
    }
    // Read before Clear below sets the expected rate back to 0.
    m_PlusBonusResultInfo.IsTried = m_ExpectedPlusBonusRate >= 1;
    if (m_PlusBonusResultInfo.IsTried)
    {
        // The gains are taken before the copy receives the new counts; afterwards the differences
        // would all be 0.
        m_PlusBonusResultInfo.POWPlusCnt = base->get_POWPlusCnt() - perform->get_POWPlusCnt();
        m_PlusBonusResultInfo.TECPlusCnt = base->get_TECPlusCnt() - perform->get_TECPlusCnt();
        m_PlusBonusResultInfo.PHYPlusCnt = base->get_PHYPlusCnt() - perform->get_PHYPlusCnt();
        m_PlusBonusResultInfo.SPDPlusCnt = base->get_SPDPlusCnt() - perform->get_SPDPlusCnt();
    }
    perform->set_LimitBreakCnt(base->get_LimitBreakCnt());
    perform->set_POWPlusCnt(base->get_POWPlusCnt());
    perform->set_TECPlusCnt(base->get_TECPlusCnt());
    perform->set_PHYPlusCnt(base->get_PHYPlusCnt());
    perform->set_SPDPlusCnt(base->get_SPDPlusCnt());
    perform->set_CloverCnt(base->get_CloverCnt());
    int32_t remainExp = base->get_Exp() - perform->get_Exp();
    Clear(false, false);
    if (brask::IsAlive(m_CardListUI.Get()))
        m_CardListUI->LoadFromInven(false);
    // The step is SELECT_COMPLETE already, but the list was just reloaded and its new entries need
    // locking again, hence the init flag.
    SetStep(eEnchantStep::SELECT_COMPLETE, true);
    SetScreenCoverClickFunc("OnClickScreenCover");
    co_yield nullptr;
    // One pass fills one level. With level limits at 100 and 220, a copy at 80 and an updated card
    // at 250, the passes end at 100, 220 and 250, while remainExp goes from 170 to 150, 30 and 0.
    for (;;)
    {
        const bool bNeedLvUp = perform->get_Lv() < base->get_Lv();
        // A copy whose maximum level is below the updated card's level ends its fills there.
        if (bNeedLvUp && perform->get_IsMaxLv())
            break;
        const int32_t targetExp = bNeedLvUp ? perform->get_ReqExp() : perform->get_Exp() + remainExp;
        remainExp += perform->get_Exp() - targetExp;
        float prevExp = static_cast<float>(perform->get_Exp());
        // A partly filled level takes its share of the time: at a rate of 0.6 the fill lasts 0.3
        // s. The least share, 0.0075 s, keeps the division below from meeting zero.
        const float interval =
            bNeedLvUp ? kFillSeconds * std::max(1.0f - perform->get_ExpRate(), kMinFillShare) : kFillSeconds;
        const float expPerSec = (static_cast<float>(targetExp) - prevExp) / interval;
        float prevTime = KestoEngine::Time::get_time();
        const float targetTime = prevTime + interval;
        co_yield nullptr;
        for (;;)
        {
            const float curTime = KestoEngine::Time::get_time();
            const bool isEnd = curTime >= targetTime;
            // The target is set exactly at the end, so rounding in the steps cannot leave the copy
            // just short of the next level.
            if (isEnd)
                perform->set_Exp(targetExp);
            else
            {
                // The running value stays a float. Adding to the truncated integer instead would
                // lose the fractions of slow fills.
                prevExp += expPerSec * (curTime - prevTime);
                perform->set_Exp(static_cast<int32_t>(prevExp));
                prevTime = curTime;
            }
            // The clover is left out, since a level-up effect from an earlier pass may be hiding
            // its mark.
            PrintBase(perform.Get(), false);
            if (isEnd)
                break;
            co_yield nullptr;
        }
        if (!bNeedLvUp)
            break;
        // The copy has just reached the level limit, so this is the level it rose to.
        StartLvUpEffect(perform->get_Lv());
    }
    FinishResult();
}

void EnchantTap::StartResultRoutine()
{
    StartCoroutine(EnchantResultRoutine());
}

void EnchantTap::PlayBaseEffects()
{
    // m_CurIdx still counts the materials sent; the result routine clears it later.
    if (brask::IsAlive(m_BaseEnchantEffects.Get()))
        m_BaseEnchantEffects->Play(m_CurIdx);
}

// Skips the rest of the fill. The routine is stopped first, so it cannot print an older state over
// the final one.
void EnchantTap::OnClickScreenCover()
{
    StopAllCoroutines();
    ScreenCoverOff();
    InvenCard* base = get_BaseCard();
    // If levels were still to come, a single effect for the final level stands in for them.
    if (base != nullptr && m_PerformCard != nullptr && m_PerformCard->get_Lv() < base->get_Lv())
        StartLvUpEffect(base->get_Lv());
    FinishResult();
}

void EnchantTap::FinishResult()
{
    InvenCard* base = get_BaseCard();
    GameObject* effect = ObjectOf(m_CardLvUpEffect.Get());
    // While the level-up effect is showing, the clover is left alone; RedrawBaseClover is handed
    // to that effect as its action.
    PrintBase(base, effect == nullptr || !effect->get_activeSelf());
    SetStep(eEnchantStep::BASE_SELECT);
    // Must come before the bonus effect, which switches the cover on again with a click handler of
    // its own.
    ScreenCoverOff();
    StartPlusBonusResultEffect();
}

void EnchantTap::StartPlusBonusResultEffect()
{
    // Ends the hiding that began with the reply, whether or not a bonus was tried.
    if (CardListUIContentCopy* slot = m_BaseContent.Get(); brask::IsAlive(slot))
        SetActive(ObjectOf(slot->m_PlusCntLabel.Get()), true);
    if (!m_PlusBonusResultInfo.IsTried || !brask::IsAlive(m_PlusBonusResultEffect.Get()))
        return;
    SetScreenCoverClickFunc("OnClickPlusBonusResult");
    // The cover stays up until the effect ends and calls ScreenCoverOff by name.
    m_PlusBonusResultEffect->Open(m_PlusBonusResultInfo, boxes::ActionOf(this, StaticClass(), "ScreenCoverOff"));
}

void EnchantTap::StartLvUpEffect(int32_t lv)
{
    CardLvUpEffect* effect = m_CardLvUpEffect.Get();
    if (!brask::IsAlive(effect))
        return;
    // The clover mark is off during the effect and is drawn again by the action passed below.
    SetActive(ObjectOf(m_TwBaseClover.Get()), false);
    SetActive(ObjectOf(effect), true);
    effect->StartEffect(m_BaseContent.Get(), lv, boxes::ActionOf(this, StaticClass(), "RedrawBaseClover"));
}

void EnchantTap::SetScreenCoverClickFunc(const char* funcName)
{
    cardtabs::CoverOn(m_ScreenCoverBtnMsg.Get(), ObjectOf(this), funcName);
}

void EnchantTap::ScreenCoverOff()
{
    cardtabs::CoverOff(m_ScreenCoverBtnMsg.Get());
    // Brings back the guide that ConfirmEnchant hid when the request was sent.
    if (TutorialService::Current().IsNormalState(kStepEnchant13))
        ShowTutorialGuide(true);
}

// ---- Material rules

bool EnchantTap::CheckFuncOnBaseSelect(InvenCard* contentCard)
{
    // Returns true for a card that can't be used as a material. Without a base nothing can be.
    InvenCard* base = get_BaseCard();
    if (base == nullptr)
        return true;
    // Besides the base itself, this refuses every card once a material that must stand alone has
    // been chosen.
    if (contentCard == base || m_DisassembleMediumCnt > 0 || m_RecallRewardCard != nullptr)
        return true;
    Character* mat = CharOf(contentCard);
    if (mat == nullptr)
        return true;
    if (mat->get_IsTradeMedium() || mat->get_IsUpgradeMedium() || mat->get_IsHighPriced())
        return true;
    if (mat->get_IsBonusMedium() && (base->get_IsFullPlused() || m_ExpectedPlusBonusRate >= kFullPlusBonusRate))
        return true;
    if (base->get_IsManager() && mat->get_IsBonusMedium())
        return true;
    // The same bound as in GetExpectedLimitBreakCnt: a value of 4 passes, 5 does not. The two have
    // to change together.
    if (mat->get_Ch_ID() == kLimitBreakMediumId && NumberRowValue(base) > kLimitBreakMediumValueCap - 1)
        return true;
    // Limit breaks expected from the chosen materials count along with those the base has.
    if (mat->get_IsLimitBreakMedium() &&
        m_ExpectedLimitBreakCnt + base->get_LimitBreakCnt() >= InvenCard::get_MaxLimitBreakCnt())
        return true;
    if (mat->get_IsDisassembleMedium() && !IsDisassemblableCondition(base, contentCard))
        return true;
    if (mat->get_IsRecallReward())
        return !IsRecallRewardableCondition(base, contentCard);
    return false;
}

bool EnchantTap::IsDisassemblableCondition(InvenCard* baseCard, InvenCard* matCard)
{
    if (CharOf(baseCard) == nullptr || CharOf(matCard) == nullptr)
        return false;
    if (CharOf(baseCard)->get_IsMainCharacter())
        return false;
    // Without a limit break on the base there is nothing to take off.
    return CharOf(matCard)->get_IsDisassembleMedium() && baseCard->get_LimitBreakCnt() != 0;
}

bool EnchantTap::IsRecallRewardableCondition(InvenCard* baseCard, InvenCard* matCard)
{
    if (CharOf(baseCard) == nullptr || CharOf(matCard) == nullptr || baseCard->get_IsManager())
        return false;
    // A recall card works only on a base whose character has the same value.
    return CharOf(matCard)->get_IsRecallReward() && CharOf(matCard)->get_Ch_Value() == CharOf(baseCard)->get_Ch_Value();
}

int32_t EnchantTap::GetExpectedLimitBreakCnt(InvenCard* baseCard, InvenCard* matCard)
{
    Character* base = CharOf(baseCard);
    Character* mat = CharOf(matCard);
    if (base == nullptr || mat == nullptr)
        return 0;
    // The same character gives one limit break for itself plus those it carries: a card with 2
    // adds 3.
    if (mat->get_Ch_Number() == base->get_Ch_Number())
        return matCard->get_LimitBreakCnt() + 1;
    if (mat->get_Ch_ID() == kLimitBreakMediumAnyValueId)
        return 1;
    if (mat->get_Ch_ID() == kLimitBreakMediumId)
        return NumberRowValue(baseCard) < kLimitBreakMediumValueCap ? 1 : 0;
    // A recall card of another character hands over its own limit breaks without the extra one.
    if (IsRecallRewardableCondition(baseCard, matCard))
        return matCard->get_LimitBreakCnt();
    return 0;
}

bool EnchantTap::CheckSameElementBonus(CardListUIContentCopy* content, bool bPrint)
{
    InvenCard* mat = CardOf(content);
    // A material without an element gets no bonus, even on a base of the same kind.
    bool result = CharOf(mat) != nullptr && !CharOf(mat)->get_IsNoneElemental() && SameElement(get_BaseCard(), mat);
    if (bPrint && brask::IsAlive(content))
    {
        // While the list is sorted by clover, the slot shows that value in place of the bonus
        // mark.
        if (brask::IsAlive(m_CardListUI.Get()) && m_CardListUI->get_SortCategory() == eSortCategory::CLOVER)
            content->PrintCategory(eSortCategory::CLOVER);
        else
            content->PrintText(S(result ? "*1.5" : ""));
    }
    return result;
}

int32_t EnchantTap::CalcPlusBonusRate(CardListUIContentCopy* content, bool bPrint)
{
    InvenCard* mat = CardOf(content);
    if (CharOf(mat) == nullptr)
        return 0;
    const float factor = SameElement(get_BaseCard(), mat) ? 1.2f : 1.0f;
    // The product is cut to a whole number: a rate of 7 on a matching base gives 8.4 and counts as
    // 8.
    const int32_t rate = static_cast<int32_t>(factor * static_cast<float>(CharOf(mat)->get_Ch_Bonus_Rate()));
    if (bPrint)
        content->set_PlusBonusRate(rate);
    return rate;
}

// ---- Preview

InvenCard* EnchantTap::get_BaseCard()
{
    return CardOf(m_BaseContent.Get());
}

// Builds the base as it would look with the chosen recall card applied, always as a copy, so
// callers may change it freely. Limit breaks and experience are not in it; the expected totals
// carry those.
InvenCard* EnchantTap::GetBaseCardAffectedRecallReward()
{
    InvenCard* base = get_BaseCard();
    if (base == nullptr)
        return nullptr;
    InvenCard* copy = InvenCard::New(base, true);
    InvenCard* recall = m_RecallRewardCard.Get();
    if (recall == nullptr)
        return copy;
    if (Character* row = copy->get_CharInfo())
    {
        int32_t curStep = 0;
        int32_t maxStep = 0;
        row->GetEvolStep(curStep, maxStep);
        // The form changes only if the recall card is further evolved, and no further than the
        // base's own line allows. With the recall card at step 3 and the base at 1 of 2, the copy
        // takes step 2.
        if (curStep < m_RecallRewardCardEvolStep)
        {
            const int32_t target = std::min(m_RecallRewardCardEvolStep, maxStep);
            if (Character* evol = row->GetEvolChar(target))
                copy->set_ID(evol->get_Ch_ID());
        }
    }
    if (recall->get_TotalPlusCnt() > 0)
    {
        copy->set_POWPlusCnt(static_cast<uint16_t>(copy->get_POWPlusCnt() + recall->get_POWPlusCnt()));
        copy->set_TECPlusCnt(static_cast<uint16_t>(copy->get_TECPlusCnt() + recall->get_TECPlusCnt()));
        copy->set_PHYPlusCnt(static_cast<uint16_t>(copy->get_PHYPlusCnt() + recall->get_PHYPlusCnt()));
        copy->set_SPDPlusCnt(static_cast<uint16_t>(copy->get_SPDPlusCnt() + recall->get_SPDPlusCnt()));
    }
    // The larger of the two counts is kept, whereas the plus counts above are added up.
    copy->set_UpgradedValueCnt(std::max(copy->get_UpgradedValueCnt(), recall->get_UpgradedValueCnt()));
    return copy;
}

// Prints the gain of the four stats and returns how many of the expected limit breaks still fit.
// If the maximum were 5, a base at 3 with 4 expected would give 2.
int32_t EnchantTap::PrintBaseLvAfterEnchantLabel(InvenCard* baseCardForCalc)
{
    if (get_BaseCard() == nullptr)
        return 0;
    InvenCard* b = baseCardForCalc != nullptr ? baseCardForCalc : get_BaseCard();
    const int32_t e = std::min(m_ExpectedLimitBreakCnt,
                               InvenCard::get_MaxLimitBreakCnt() - static_cast<int32_t>(b->get_LimitBreakCnt()));
    // The level the base would have with the expected experience added to its own.
    const uint16_t t = NumValCalculator::CalcLv(b->get_Exp() + m_ExpectedExp, b->get_CharInfo(),
                                                b->get_UpgradedValueCnt(), b->get_CurMaxLv(), b->get_Lv());
    CardStatCtrls* ctrls = m_BaseStatCtrls.Get();
    zunda::UILabel* labels[] = {nullptr, nullptr, nullptr, nullptr};
    if (brask::IsAlive(ctrls))
    {
        labels[0] = ctrls->m_POWIncLabel.Get();
        labels[1] = ctrls->m_TECIncLabel.Get();
        labels[2] = ctrls->m_PHYIncLabel.Get();
        labels[3] = ctrls->m_SPDIncLabel.Get();
    }
    if (t > b->get_Lv() || e > 0)
    {
        // The gain is the difference between this raised copy and the card passed in, so the stat
        // formulas are not repeated here.
        InvenCard* copy = InvenCard::New(b, true);
        copy->set_LimitBreakCnt(static_cast<uint16_t>(copy->get_LimitBreakCnt() + std::max(e, 0)));
        copy->set_Lv(t);
        const int32_t inc[] = {copy->get_POW() - b->get_POW(), copy->get_TEC() - b->get_TEC(),
                               copy->get_PHY() - b->get_PHY(), copy->get_SPD() - b->get_SPD()};
        for (int i = 0; i < 4; ++i)
            SetText(labels[i], FormatValues("+{0}", inc[i]));
    }
    else
    {
        // The labels are emptied, or they would go on showing the gain of a material since
        // removed.
        for (zunda::UILabel* label : labels)
            SetText(label, "");
    }
    return e;
}

void EnchantTap::set_ExpectedGold(int32_t value)
{
    m_ExpectedGold = value;
    if (brask::IsAlive(m_ExpectedGoldLabel.Get()))
    {
        SetText(m_ExpectedGoldLabel.Get(),
                FormatValues(KeyText("ui_ch_upg_gold"), Utf8(UIUtil::ConvertToNumStrWithComma(value))));
        // The same test as for the button label, so the colour and the button text agree.
        const bool shortage = PlayerAssetManager::get_Instance().get_Gold() < static_cast<int64_t>(value);
        m_ExpectedGoldLabel->set_color(shortage ? m_ShortageGoldFontColor : m_EnoughGoldFontColor);
    }
    RefreshEnchantBtnLabel();
}

void EnchantTap::RefreshEnchantBtnLabel()
{
    const bool shortage = PlayerAssetManager::get_Instance().get_Gold() < static_cast<int64_t>(m_ExpectedGold);
    SetText(m_EnchantBtnLabel.Get(), KeyText(shortage ? "ui_ch_upg_run_fail" : "ui_ch_upg_run"));
}

// New experience can change the level, the stat gains and the bar, so the whole experience preview
// is redrawn.
void EnchantTap::set_ExpectedExp(int32_t value)
{
    m_ExpectedExp = value;
    SetText(m_ExpectedExpLabel.Get(),
            FormatValues(KeyText("ui_ch_upg_exp"), Utf8(UIUtil::ConvertToNumStrWithComma(value))));
    PrintBaseExpectedExpInfo();
}

void EnchantTap::set_ExpectedLimitBreakCnt(int32_t value)
{
    m_ExpectedLimitBreakCnt = value;
    PrintBaseExpectedLimitBreakInfo();
}

void EnchantTap::set_ExpectedCloverCnt(int32_t value)
{
    m_ExpectedCloverCnt = value;
    PrintBaseClover(get_BaseCard());
}

void EnchantTap::set_ExpectedPlusBonusRate(int32_t value)
{
    m_ExpectedPlusBonusRate = value;
    PrintBaseExpectedPlusBonusRateInfo();
}

void EnchantTap::set_DisassembleMediumCnt(int32_t value)
{
    m_DisassembleMediumCnt = value;
    if (CardListUIContentCopy* base = m_BaseContent.Get(); brask::IsAlive(base) && base->get_CardInfo() != nullptr)
        base->set_IsDisassembleOn(value > 0);
}

void EnchantTap::set_RecallRewardCard(InvenCard* value)
{
    m_RecallRewardCard = value;
    Character* row = CharOf(value);
    // The step is stored before the redraw, because the preview copy reads it.
    m_RecallRewardCardEvolStep = row != nullptr ? row->GetCurEvolStep(false) : 0;
    PrintBaseAffectedRecallReward();
}

void EnchantTap::PrintBaseExpectedExpInfo()
{
    InvenCard* base = get_BaseCard();
    if (base == nullptr)
        return;
    // The figures start from the copy that includes a recall card, while the level gain at the end
    // is counted from the held base.
    InvenCard* c = GetBaseCardAffectedRecallReward();
    PrintBaseLvAfterEnchantLabel(c);
    CardStatCtrls* ctrls = m_BaseStatCtrls.Get();
    if (!brask::IsAlive(ctrls))
        return;
    if (brask::IsAlive(ctrls->m_ExpectedExpProgressBar.Get()))
    {
        float rate = 0.0f;
        if (!c->get_IsMaxLv())
        {
            const float span = static_cast<float>(c->get_ReqExp() - c->get_PrevReqExp());
            // Experience is a running total, so the start of the level is taken off. From 100 to
            // 200, with 120 held and 50 expected, the bar stands at 0.7; anything past the level
            // is held at 1.
            rate = span > 0.0f ? static_cast<float>(m_ExpectedExp + c->get_Exp() - c->get_PrevReqExp()) / span : 1.0f;
            rate = std::clamp(rate, 0.0f, 1.0f);
        }
        ctrls->m_ExpectedExpProgressBar->set_sliderValue(rate);
    }
    // Done after the bar, since raising the experience may move the copy to another level with
    // other limits.
    c->set_Exp(c->get_Exp() + m_ExpectedExp);
    const int32_t gained = static_cast<int32_t>(c->get_Lv()) - static_cast<int32_t>(base->get_Lv());
    SetText(ctrls->m_ExpectedLvUpLabel.Get(), gained > 0 ? FormatValues(KeyText("ui_ch_upg_expect"), gained) : "");
}

void EnchantTap::PrintBaseExpectedLimitBreakInfo()
{
    const int32_t e = PrintBaseLvAfterEnchantLabel(GetBaseCardAffectedRecallReward());
    if (CardListUIContentCopy* baseSlot = m_BaseContent.Get(); brask::IsAlive(baseSlot))
        baseSlot->set_IsLimitBreakOn(e > 0);
    if (brask::IsAlive(m_BaseEnchantEffects.Get()))
    {
        // The marks follow those the base already has: 2 held and 2 expected gives {2, 3}. An
        // empty list is passed as well, as it turns the flicker off.
        brask::Ref<EnchantBasePerfomBehaviour::IndexList> marks = EnchantBasePerfomBehaviour::IndexList::New();
        if (InvenCard* base = get_BaseCard())
            for (int32_t i = 0; i < e; ++i)
                marks->Add(base->get_LimitBreakCnt() + i);
        m_BaseEnchantEffects->PlayLimitBreakFlickerEffect(marks.Get());
    }
    for (zunda::TweenAlpha* tw : {m_BaseLimitBreakTween.Get(), m_BaseLimitBreakTween2.Get()})
    {
        if (!brask::IsAlive(tw))
            continue;
        tw->set_enabled(e > 0);
        if (e >= 1)
        {
            tw->Play(true);
            tw->Reset();
        }
    }
}

void EnchantTap::PrintBaseClover(InvenCard* card)
{
    if (card == nullptr)
        card = get_BaseCard();
    zunda::TweenAlpha* mark = m_TwBaseClover.Get();
    if (card == nullptr)
    {
        if (brask::IsAlive(mark))
        {
            mark->set_alpha(1.0f);
            mark->set_enabled(false);
            SetActive(mark->get_gameObject(), false);
        }
        return;
    }
    // The mark pulses while the materials promise clover and stands still when it only shows what
    // the card has.
    const bool expected = m_ExpectedCloverCnt > 0;
    if (brask::IsAlive(mark))
    {
        SetActive(mark->get_gameObject(), expected || card->get_CloverCnt() != 0);
        // Acts on a change only, so that adding another material does not start a running pulse
        // over.
        if (expected != mark->get_enabled())
        {
            if (!expected)
            {
                mark->set_alpha(1.0f);
                mark->set_enabled(false);
            }
            else
            {
                mark->set_enabled(true);
                mark->Play(true);
                mark->Reset();
            }
        }
    }
    // A sum over the limit is shown as the limit: 97 held and 5 expected reads 99.
    const int32_t shown =
        std::min(m_ExpectedCloverCnt + static_cast<int32_t>(card->get_CloverCntWithSkinInc()), kMaxShownClover);
    SetText(m_BaseCloverLabel.Get(), FormatValues("#{0}", shown));
}

void EnchantTap::PrintBaseExpectedPlusBonusRateInfo()
{
    TweenAlphaGroup* badge = m_ExpectedPlusBonusEffTw.Get();
    if (!brask::IsAlive(badge))
        return;
    // At 0 the badge is switched off and hidden, as after the last bonus material is removed.
    if (m_ExpectedPlusBonusRate <= 0)
    {
        badge->set_enabled(false);
        SetActive(badge->get_gameObject(), false);
        return;
    }
    SetActive(badge->get_gameObject(), true);
    // The label is looked up by child names; if either is absent the badge still pulses, without a
    // new number.
    if (Transform* labels = badge->get_transform()->Find(S("Labels")))
        if (Transform* value = labels->Find(S("ValueLabel")))
            SetText(static_cast<GameObject*>(value->get_gameObject())->GetComponent<zunda::UILabel>(),
                    FormatValues("{0}%", std::min(m_ExpectedPlusBonusRate, kFullPlusBonusRate)));
    badge->set_enabled(true);
    badge->Play(true);
    badge->Reset();
}

void EnchantTap::PrintBaseAffectedRecallReward()
{
    InvenCard* base = get_BaseCard();
    if (base == nullptr || !brask::IsAlive(m_BaseContent.Get()))
        return;
    // With a recall reward card the slot draws the card the enchant makes of the base (its form, plus
    // counts and upgrades) and keeps the held card as its own; without one it takes the held card again.
    if (m_RecallRewardCard != nullptr)
    {
        InvenCard* copy = GetBaseCardAffectedRecallReward();
        m_BaseContent->RenderDummyCard(copy);
        PrintBase(copy, false);
    }
    else
    {
        m_BaseContent->set_CardInfo(base);
        PrintBase(base, false);
    }
    // The experience preview depends on the same copy, so it has to follow each change of the
    // recall card.
    PrintBaseExpectedExpInfo();
}

void EnchantTap::Register(brask::ClassBuilder<EnchantTap>& c)
{
    using Self = EnchantTap;
    // Handlers passed by name, such as ConfirmEnchant, StartResultRoutine or ScreenCoverOff, must
    // stay in this list under exactly the strings used above.
    c.Name("", "EnchantTap")
        .Field("m_CardManagePopupUI", &Self::m_CardManagePopupUI)
        .Field("m_CardDisassemblePopup", &Self::m_CardDisassemblePopup)
        .Field("m_CardListUI", &Self::m_CardListUI)
        .Field("m_ExpectedGoldLabel", &Self::m_ExpectedGoldLabel)
        .Field("m_ExpectedExpLabel", &Self::m_ExpectedExpLabel)
        .Field("m_BaseContent", &Self::m_BaseContent)
        .Field("m_BaseLimitBreakTween", &Self::m_BaseLimitBreakTween)
        .Field("m_BaseLimitBreakTween2", &Self::m_BaseLimitBreakTween2)
        .Field("m_MatContentList", &Self::m_MatContentList)
        .Field("m_BaseNoticeBarObj", &Self::m_BaseNoticeBarObj)
        .Field("m_BaseStatCtrls", &Self::m_BaseStatCtrls)
        .Field("m_MatNoticeBarObj", &Self::m_MatNoticeBarObj)
        .Field("m_MatActiveCtrlsObj", &Self::m_MatActiveCtrlsObj)
        .Field("m_EnchantBtn", &Self::m_EnchantBtn)
        .Field("m_BaseEnchantEffects", &Self::m_BaseEnchantEffects)
        .Field("m_CardLvUpEffect", &Self::m_CardLvUpEffect)
        .Field("m_TwBaseClover", &Self::m_TwBaseClover)
        .Field("m_BaseCloverLabel", &Self::m_BaseCloverLabel)
        .Field("m_ExpectedPlusBonusEffTw", &Self::m_ExpectedPlusBonusEffTw)
        .Field("m_PlusBonusResultEffect", &Self::m_PlusBonusResultEffect)
        .Field("m_ScreenCoverBtnMsg", &Self::m_ScreenCoverBtnMsg)
        .Field("m_BaseNoticeLabel", &Self::m_BaseNoticeLabel)
        .Field("m_MatNoticeLabel", &Self::m_MatNoticeLabel)
        .Field("m_EnchantBtnLabel", &Self::m_EnchantBtnLabel)
        .Field("m_ShowEffect", &Self::m_ShowEffect)
        .Field("m_CurIdx", &Self::m_CurIdx, BRASK_FIELD_PRIVATE)
        .Field("m_ExpectedGold", &Self::m_ExpectedGold, BRASK_FIELD_PRIVATE)
        .Field("m_ExpectedExp", &Self::m_ExpectedExp, BRASK_FIELD_PRIVATE)
        .Field("m_ExpectedLimitBreakCnt", &Self::m_ExpectedLimitBreakCnt, BRASK_FIELD_PRIVATE)
        .Field("m_ExpectedCloverCnt", &Self::m_ExpectedCloverCnt, BRASK_FIELD_PRIVATE)
        .Field("m_ExpectedPlusBonusRate", &Self::m_ExpectedPlusBonusRate, BRASK_FIELD_PRIVATE)
        .Field("m_DisassembleMediumCnt", &Self::m_DisassembleMediumCnt, BRASK_FIELD_PRIVATE)
        .Field("m_RecallRewardCard", &Self::m_RecallRewardCard, BRASK_FIELD_PRIVATE)
        .Field("m_PerformCard", &Self::m_PerformCard, BRASK_FIELD_PRIVATE)
        .Field("m_RecallRewardCardEvolStep", &Self::m_RecallRewardCardEvolStep, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("Start", &Self::Start)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("OnDestroy", &Self::OnDestroy)
        .Method("OnClickEnchantBtn", &Self::OnClickEnchantBtn)
        .Method("OnClickBaseContent", &Self::OnClickBaseContent)
        .Method("OnClickMatContent", &Self::OnClickMatContent)
        .Method("OnRefreshFavorite", &Self::OnRefreshFavorite)
        .Method("ConfirmEnchant", &Self::ConfirmEnchant)
        .Method("RedrawBaseClover", &Self::RedrawBaseClover)
        .Method("OnClickScreenCover", &Self::OnClickScreenCover)
        .Method("OnClickPlusBonusResult", &Self::OnClickPlusBonusResult)
        .Method("ScreenCoverOff", &Self::ScreenCoverOff)
        .Method("StartResultRoutine", &Self::StartResultRoutine)
        .Method("PlayBaseEffects", &Self::PlayBaseEffects);
}
} // namespace game
