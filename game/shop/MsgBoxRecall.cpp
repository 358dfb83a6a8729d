/*
 * Leads the player through recalling a card, as a small state machine with one page per state.
 * SetState shows the page of the new state, hides the others and fills the page where needed. The
 * usual path runs from the offer to the card list, the preview, a confirmation popup and the
 * request to the server; the reply comes back as a screen call and leads to the result page.
 * CurState and PrevState drive the back and notice buttons, while m_SelectedCard carries the
 * choice from the list to the request.
 */
#include "game/shop/MsgBoxRecall.h"

#include <algorithm>
#include <string>

#include "game/core/ScreenCall.h"
#include "game/cards/RecallCharContent.h"
#include "game/core/AppBackButtonManager.h"
#include "game/dbmanager/DBManager.h"
#include "game/player/InvenCard.h"
#include "game/player/Inventory.h"
#include "game/player/PlayerState.h"
#include "game/player/RecallManager.h"
#include "game/player/ScreenServices.h" // LobbyScreen
#include "game/player/ServerLink.h"
#include "game/player/TeamFormation.h"
#include "game/resources/ResourceManager.h"
#include "game/shop/CardCollectionReplies.h" // BuildRecallUpdate
#include "game/shop/MsgBoxSelectItem.h"
#include "game/subscenes/SubSceneManager.h"
#include "game/tables/ShopRows.gen.h" // Select
#include "game/ui-widgets/UIUtil.h"
#include "game/ui-widgets/boxes/BoxConventions.h" // back key
#include "game/ui-widgets/controls/UIGridExt.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/TweenPosition.h"
#include "zunda/UIGrid.h"
#include "zunda/UILabel.h"
#include "zunda/UISlider.h"
#include "zunda/UISprite.h"

namespace game
{
namespace
{
// The lobby's property of the loaded box.
constexpr const char* kBoxProperty = "MsgBoxRecall";

brask::String* TextOf(const char* key)
{
    return DBManager::get_Instance()->GetText(brask::String::New(key));
}

void SetText(zunda::UILabel* label, const char* key)
{
    if (brask::IsAlive(label))
        label->set_text(TextOf(key));
}

void SetShown(KestoEngine::GameObject* obj, bool shown)
{
    if (brask::IsAlive(obj))
        obj->SetActive(shown);
}

bool Shown(KestoEngine::GameObject* obj)
{
    // This reads the object's own flag and ignores hidden parents, unlike RecallBoxOpen, which
    // asks about the whole hierarchy.
    return brask::IsAlive(obj) && obj->get_activeSelf();
}

// Lowest evolution step first, then fewest upgrades.
bool ByEvolStep(InvenCard* a, InvenCard* b)
{
    // A card without character info counts as step 0 and so sorts to the front. Both arguments
    // must be non-null.
    const int32_t stepA = a->get_CharInfo() != nullptr ? a->get_CharInfo()->GetCurEvolStep(false) : 0;
    const int32_t stepB = b->get_CharInfo() != nullptr ? b->get_CharInfo()->GetCurEvolStep(false) : 0;
    if (stepA != stepB)
        return stepA < stepB;
    // Upgrades decide only between equal steps: step 1 with 5 upgrades comes before step 2 with
    // none.
    return a->get_UpgradedValueCnt() < b->get_UpgradedValueCnt();
}

// The reply's calls: "ResultState" after a recall was taken, "HideConfirm" after a refusal.
bool CarryOutRecallCall(const ScreenCall& call)
{
    MsgBoxRecall* box = LobbyRecallBox();
    // With no box loaded there is nothing to update, and the call returns true just as a carried
    // out one does. False is left for kinds that do not belong to this box.
    if (box == nullptr)
        return true;
    // The two kinds become the error codes of OnRecvRecallUpdate: 0 for a recall that was taken, 1
    // for a refusal.
    if (call.kind == ScreenCallKind::MsgBoxRecall_ResultState)
        box->OnRecvRecallUpdate(0);
    else if (call.kind == ScreenCallKind::MsgBoxRecall_HideConfirm)
        box->OnRecvRecallUpdate(1);
    else
        return false;
    return true;
}

bool RecallBoxOpen()
{
    // A box that is not loaded, or that sits under a hidden parent, counts as closed.
    // RecallManager gets this function as its IsBoxOpen hook.
    MsgBoxRecall* box = LobbyRecallBox();
    return box != nullptr && brask::Ref<KestoEngine::GameObject>(box->get_gameObject())->get_activeInHierarchy();
}
} // namespace

// ---- MsgBoxRecallNotice -------------------------------------------------------------------------

void MsgBoxRecallNotice::OnEnable()
{
    boxes::RegisterBackKey(this);
}

void MsgBoxRecallNotice::OnDisable()
{
    boxes::UnregisterBackKey(this);
}

void MsgBoxRecallNotice::AppBackButtonClick()
{
    // Hiding the object is all that the back action does here; the recall box behind it keeps its
    // state.
    brask::Ref<KestoEngine::GameObject>(get_gameObject())->SetActive(false);
}

// ---- MsgBoxRecall ---------------------------------------------------------------------------------

MsgBoxRecall* LobbyRecallBox()
{
    // Gives null when there is no lobby, when the lobby holds no live screen under this name, or
    // when the cast yields no live box. Callers need just the one null check.
    LobbyScreen* lobby = LobbyScreen::get_Instance();
    KestoEngine::ZedaDurerurod* screen = lobby != nullptr ? lobby->GetScreen(kBoxProperty) : nullptr;
    MsgBoxRecall* box = brask::IsAlive(screen) ? brask::Cast<MsgBoxRecall>(screen) : nullptr;
    return brask::IsAlive(box) ? box : nullptr;
}

void InstallRecallBoxCalls()
{
    // Both hooks are plain functions that look the box up on each call, so they hold no pointer to
    // a box that may be unloaded in the meantime.
    InstallScreenCalls({ScreenCallKind::MsgBoxRecall_ResultState, ScreenCallKind::MsgBoxRecall_HideConfirm},
                       &CarryOutRecallCall);
    RecallManager::IsBoxOpen = &RecallBoxOpen;
}

// Maps a state to the object that SetState switches. The card list is a box of its own, so its
// game object is fetched through the component. A null result is fine, as SetShown skips it.
KestoEngine::GameObject* MsgBoxRecall::PageOf(eRecallState state)
{
    switch (state)
    {
        case eRecallState::START: return m_RecallStartObj.Get();
        case eRecallState::NOTICE: return m_NoticeObj.Get();
        case eRecallState::SELECT:
            return brask::IsAlive(m_MsgBoxSelectItem.Get()) ? m_MsgBoxSelectItem->get_gameObject() : nullptr;
        case eRecallState::PREVIEW: return m_RecallPreviewObj.Get();
        case eRecallState::RESULT: return m_RecallResultObj.Get();
    }
    return nullptr;
}

void MsgBoxRecall::Open()
{
    m_RecallTargetCardList = CardList::New();
    m_SelectedCard = nullptr;
    // Both states are set by hand because SetState copies CurState into PrevState. Otherwise a box
    // opened a second time would start with the last state of its earlier run as the previous one.
    CurState = eRecallState::START;
    PrevState = eRecallState::START;
    brask::Ref<KestoEngine::GameObject>(get_gameObject())->SetActive(true);
    if (brask::IsAlive(m_TwSticker.Get()))
    {
        m_TwSticker->Play(true);
        m_TwSticker->Reset();
    }
    SetState(eRecallState::START);
}

void MsgBoxRecall::SetState(eRecallState state)
{
    // The history is one step deep. Going from SELECT to PREVIEW stores SELECT, so back returns to
    // the list. That return would store PREVIEW and make back swing between the two pages, which
    // is why the SELECT case below overwrites it with START.
    PrevState = CurState;
    CurState = state;
    for (eRecallState page :
         {eRecallState::START, eRecallState::NOTICE, eRecallState::SELECT, eRecallState::PREVIEW, eRecallState::RESULT})
        SetShown(PageOf(page), page == state);
    // The back button and the sticker replace each other: the list and the preview show the
    // button, the other pages show the sticker. AppBackButtonClick reads the button's visibility
    // to decide what back means, so this choice affects more than the looks.
    const bool back = state == eRecallState::SELECT || state == eRecallState::PREVIEW;
    SetShown(m_BackBtnObj.Get(), back);
    if (brask::IsAlive(m_TwSticker.Get()))
        SetShown(m_TwSticker->get_gameObject(), !back);
    SetText(m_TitleNoticeLabel.Get(),
            state == eRecallState::RESULT ? "ui_ch_recall_result_info1" : "ui_ch_recall_info");
    // This title stays for NOTICE and PREVIEW, which do not choose one of their own.
    const char* title = "ui_ch_recall_title";
    switch (state)
    {
        case eRecallState::START:
            RenderStartState();
            title = "ui_ch_recall_target";
            break;
        case eRecallState::NOTICE: break;
        case eRecallState::SELECT:
            // Back from the card list always returns to the offer.
            PrevState = eRecallState::START;
            RenderSelectState();
            title = "ui_ch_recall_target_select";
            break;
        case eRecallState::PREVIEW: RenderPreviewState(); break;
        // The result page needs no render call, because RenderPreviewState has already filled its
        // card.
        case eRecallState::RESULT: title = "ui_ch_recall_result_title"; break;
    }
    SetText(m_TitleLabel.Get(), title);
}

void MsgBoxRecall::RenderStartState()
{
    DBManager* db = DBManager::get_Instance();
    // If the table has no such character, the name is emptied and every live sprite's slot is
    // hidden.
    Character* character = db->GetCharacter(RecallManager::Instance().RecallCardBaseID);
    if (brask::IsAlive(m_RecallStartCharNameLabel.Get()))
        m_RecallStartCharNameLabel->set_text(character != nullptr ? db->GetText(character->get_Ch_Name_ID_Symbol())
                                                                  : brask::String::Empty());
    UpdateEndTime();
    if (m_RecallStartCharImgs != nullptr)
        for (uintptr_t i = 0; i < m_RecallStartCharImgs->Length(); ++i)
        {
            zunda::UISprite* sprite = (*m_RecallStartCharImgs)[i].Get();
            if (!brask::IsAlive(sprite))
                continue;
            // The position in the array is the evolution index. With four sprites and a character
            // that gives nothing for index 3, the fourth slot is hidden.
            Character* form = character != nullptr ? character->GetEvolChar(static_cast<int32_t>(i)) : nullptr;
            // The sprite's parent is switched rather than the sprite, so whatever else sits in the
            // slot disappears with it.
            brask::Ref<KestoEngine::GameObject> slot = sprite->get_transform()->get_parent()->get_gameObject();
            slot->SetActive(form != nullptr);
            if (form != nullptr)
                ResourceManager::get_Instance()->SetCharThumbnailImgSpr(sprite, form, 0, true, nullptr, 0, 0);
        }
    // Centring comes after the loop, once it is settled which slots are shown.
    if (brask::IsAlive(m_RecallStartCharImgsGrid.Get()))
        UIGridExt::SetPosCenter(m_RecallStartCharImgsGrid.Get());
}

void MsgBoxRecall::UpdateEndTime()
{
    const RecallManager& recall = RecallManager::Instance();
    // A term of 0 gives no length to measure the bar against, so the bar and label keep what they
    // show.
    if (recall.TermSec == 0)
        return;
    if (brask::IsAlive(m_RecallStartRemainTimeProgressBar.Get()))
        UIUtil::SetRemainTime(m_RecallStartRemainTimeProgressBar.Get(), recall.EndDate, recall.TermSec, false);
    if (brask::IsAlive(m_RecallStartRemainTimeLabel.Get()))
        m_RecallStartRemainTimeLabel->set_text(UIUtil::ConvertToRemainTimeForMatch(recall.EndDate));
}

void MsgBoxRecall::OnClickSelectBtn()
{
    const RecallManager& recall = RecallManager::Instance();
    // The date is checked at the click, since the box can stay open past the end of the offer.
    if (!recall.IsValidDate(System::DateTime::get_Now()))
    {
        Notice("ui_ch_recall_notice_pass");
        return;
    }
    Inventory::CardList cards = Inventory::get_Instance().GetCardsByBaseID(recall.RecallCardBaseID);
    // The raw pointers are borrowed from the references in cards, which stays in scope until the
    // member list is filled. Null entries are dropped here because ByEvolStep reads through both
    // of its arguments.
    std::vector<InvenCard*> sorted;
    for (const Inventory::CardRef& card : cards)
        if (card != nullptr)
            sorted.push_back(card.Get());
    // The stable sort keeps cards with equal step and equal upgrades in the order the inventory
    // gave them.
    std::stable_sort(sorted.begin(), sorted.end(), &ByEvolStep);
    // The list is replaced on every click, so cards from an earlier click do not linger. It has to
    // be filled before SetState(SELECT), which reads it at once through RenderSelectState.
    m_RecallTargetCardList = CardList::New();
    for (InvenCard* card : sorted)
        m_RecallTargetCardList->Add(card);
    if (sorted.empty())
        Notice("ui_ch_recall_error_none");
    else
        SetState(eRecallState::SELECT);
}

void MsgBoxRecall::Notice(const char* txt_id)
{
    // SetState stores the page that raised the notice in PrevState, and closing the notice goes
    // back there. A notice raised from the card list therefore returns to the list, one raised
    // from the offer to the offer.
    SetState(eRecallState::NOTICE);
    SetText(m_NoticeLabel.Get(), txt_id);
}

void MsgBoxRecall::RenderSelectState()
{
    if (!brask::IsAlive(m_MsgBoxSelectItem.Get()))
        return;
    MsgBoxSelectItem::SelectList* list = MsgBoxSelectItem::SelectList::New();
    for (int32_t i = 0; i < m_RecallTargetCardList->get_Count(); ++i)
    {
        InvenCard* card = m_RecallTargetCardList->get_Item(i).Get();
        if (card == nullptr)
            continue;
        Select* record = Select::New();
        // The handle ties the record to one owned card. OnSelectItem uses it to find the card
        // again, which the goods id could not do when the player owns several copies.
        record->set_Handle(card->get_Handle());
        record->set_Sl_category_type(eSlCategoryType::character);
        record->set_Sl_goods_id(card->get_ID());
        record->set_Sl_sub_category_Enum(card->get_CharInfo() != nullptr ? card->get_CharInfo()->get_Ch_Element()
                                                                         : eChElement::nothing);
        list->Add(record);
    }
    // The callback is given by name, so this string has to match the name under which OnSelectItem
    // is registered below.
    m_MsgBoxSelectItem->OpenWithTitle(TextOf("ui_ch_recall_target_bt"), list,
                                      SelectItemAction::Create(this, "OnSelectItem"), true);
    // The device back action goes to the recall box, not to the card list.
    boxes::UnregisterBackKey(m_MsgBoxSelectItem.Get());
}

void MsgBoxRecall::OnSelectItem(Vipstore* storeInfo, Select* selectItem)
{
    (void)storeInfo;
    if (selectItem == nullptr)
        return;
    // The card is fetched from the inventory anew. If it is no longer there, the selection becomes
    // null and the list stays open.
    m_SelectedCard = Inventory::get_Instance().GetCard(selectItem->get_Handle());
    if (m_SelectedCard == nullptr)
        return;
    // A card in any team formation or one with a stone gets a notice instead of the preview. The
    // formation is tested first, so a card with both shows the formation notice.
    if (PlayerState::Instance().teams.HasCardAtAnyFormation(m_SelectedCard.Get()))
        Notice("ui_ch_recall_notice_cutout");
    else if (m_SelectedCard->get_HasVornStone())
        Notice("ui_ch_recall_error_item");
    else
        SetState(eRecallState::PREVIEW);
}

void MsgBoxRecall::RenderPreviewState()
{
    InvenCard* card = m_SelectedCard.Get();
    if (brask::IsAlive(m_RecallPreviewBefore.Get()))
        m_RecallPreviewBefore->SetCard(card, false);
    if (brask::IsAlive(m_RecallPreviewAfter.Get()))
        m_RecallPreviewAfter->SetCard(card, true);
    // The result page's card is prepared here together with the preview, as SetState renders
    // nothing on entering RESULT.
    if (brask::IsAlive(m_RecallResultChar.Get()))
        m_RecallResultChar->SetCard(card, true);
}

void MsgBoxRecall::OnClickChangeBtn()
{
    // The confirmation is no state of its own: it lies over the preview and CurState remains
    // PREVIEW. Closing it therefore needs no SetState.
    SetShown(m_MsgBoxBuyObj.Get(), true);
    if (brask::IsAlive(m_MsgBoxBuyCharImg.Get()) && m_SelectedCard != nullptr)
        ResourceManager::get_Instance()->SetCharThumbnailImgSpr(m_MsgBoxBuyCharImg.Get(), m_SelectedCard.Get(), true,
                                                                nullptr);
}

// Sends the chosen card's handle and changes nothing on screen. The popup stays up until
// OnRecvRecallUpdate hides it or the player closes it.
void MsgBoxRecall::OnClickMsgBoxBuyYesBtn()
{
    // The reply reaches the box through the game server client's handler.
    if (m_SelectedCard != nullptr)
        ServerLink::ReqSendMsg(BuildRecallUpdate(m_SelectedCard->get_Handle()), false);
}

void MsgBoxRecall::OnClickMsgBoxBuyCloseBtn()
{
    SetShown(m_MsgBoxBuyObj.Get(), false);
}

void MsgBoxRecall::OnRecvRecallUpdate(int32_t errorCode)
{
    // The refusal's notice and the taken offer's header refresh come with the reply itself.
    SetShown(m_MsgBoxBuyObj.Get(), false);
    // A refusal closes the popup and leaves the state alone, so the player is still on the preview
    // with the same card selected.
    if (errorCode == 0)
        SetState(eRecallState::RESULT);
}

void MsgBoxRecall::OnClickNoticeCloseBtn()
{
    SetState(PrevState);
}

void MsgBoxRecall::OnClickBackBtn()
{
    // From the preview this leads to the card list, and from there to the offer. Re-entering the
    // list builds its records again from m_RecallTargetCardList.
    SetState(PrevState);
}

void MsgBoxRecall::OnClickResultConfirmBtn()
{
    OnClickCloseBtn();
}

void MsgBoxRecall::OnClickCloseBtn()
{
    // The whole sub-scene is unloaded instead of the box being hidden. Without a live manager the
    // click does nothing.
    if (SubSceneManager* manager = SubSceneManager::get_Instance(); brask::IsAlive(manager))
        manager->UnloadSubScene(eSUBSCENE::RECALL, false);
}

void MsgBoxRecall::OnClickSticker()
{
    // This notice is a separate object over the current page and does not touch CurState or
    // PrevState, unlike the NOTICE page.
    SetShown(m_MsgBoxRecallNoticeObj.Get(), true);
}

void MsgBoxRecall::OnClickMsgBoxRecallNoticeCloseBtn()
{
    SetShown(m_MsgBoxRecallNoticeObj.Get(), false);
}

void MsgBoxRecall::FixedUpdate()
{
    // The countdown is refreshed only while the offer page is switched on; RenderStartState gives
    // the first values when that page is entered.
    if (Shown(m_RecallStartObj.Get()))
        UpdateEndTime();
}

void MsgBoxRecall::OnEnable()
{
    // Registration follows the enabled state, and OnDisable undoes it, so a disabled box does not
    // stay registered for the back key.
    boxes::RegisterBackKey(this);
}

void MsgBoxRecall::OnDisable()
{
    boxes::UnregisterBackKey(this);
}

void MsgBoxRecall::AppBackButtonClick()
{
    // With the back button hidden, as on the offer, notice and result pages, back closes the whole
    // box. Otherwise an open popup goes first, then the page. Starting on the preview with the
    // popup open, the first press hides the popup, the second shows the list, the third the offer,
    // and the fourth closes the box.
    if (!Shown(m_BackBtnObj.Get()))
        OnClickCloseBtn();
    else if (Shown(m_MsgBoxBuyObj.Get()))
        SetShown(m_MsgBoxBuyObj.Get(), false);
    else
        SetState(PrevState);
    // The box stays on the stack, so it ends the back action itself.
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance(); brask::IsAlive(back))
        back->set_Waiting(false);
}

void MsgBoxRecallNotice::Register(brask::ClassBuilder<MsgBoxRecallNotice>& c)
{
    using Self = MsgBoxRecallNotice;
    c.Name("", "MsgBoxRecallNotice")
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick);
}

void MsgBoxRecall::Register(brask::ClassBuilder<MsgBoxRecall>& c)
{
    using Self = MsgBoxRecall;
    // The string names are separate from the C++ names; "OnSelectItem" is also used as the
    // callback name in RenderSelectState, so the two have to change together. SetState, Notice and
    // the render methods are not registered.
    c.Name("", "MsgBoxRecall")
        .Field("m_TitleLabel", &Self::m_TitleLabel)
        .Field("m_TitleNoticeLabel", &Self::m_TitleNoticeLabel)
        .Field("m_TwSticker", &Self::m_TwSticker)
        .Field("m_BackBtnObj", &Self::m_BackBtnObj)
        .Field("m_MsgBoxRecallNoticeObj", &Self::m_MsgBoxRecallNoticeObj)
        .Field("m_RecallStartObj", &Self::m_RecallStartObj)
        .Field("m_RecallStartCharNameLabel", &Self::m_RecallStartCharNameLabel)
        .Field("m_RecallStartRemainTimeProgressBar", &Self::m_RecallStartRemainTimeProgressBar)
        .Field("m_RecallStartRemainTimeLabel", &Self::m_RecallStartRemainTimeLabel)
        .Field("m_RecallStartCharImgsGrid", &Self::m_RecallStartCharImgsGrid)
        .Field("m_RecallStartCharImgs", &Self::m_RecallStartCharImgs)
        .Field("m_NoticeObj", &Self::m_NoticeObj)
        .Field("m_NoticeLabel", &Self::m_NoticeLabel)
        .Field("m_MsgBoxSelectItem", &Self::m_MsgBoxSelectItem)
        .Field("m_RecallPreviewObj", &Self::m_RecallPreviewObj)
        .Field("m_RecallPreviewBefore", &Self::m_RecallPreviewBefore)
        .Field("m_RecallPreviewAfter", &Self::m_RecallPreviewAfter)
        .Field("m_MsgBoxBuyObj", &Self::m_MsgBoxBuyObj)
        .Field("m_MsgBoxBuyCharImg", &Self::m_MsgBoxBuyCharImg)
        .Field("m_RecallResultObj", &Self::m_RecallResultObj)
        .Field("m_RecallResultChar", &Self::m_RecallResultChar)
        .Field("m_RecallTargetCardList", &Self::m_RecallTargetCardList, BRASK_FIELD_PRIVATE)
        .Field("m_SelectedCard", &Self::m_SelectedCard, BRASK_FIELD_PRIVATE)
        .Field("CurState", &Self::CurState, BRASK_FIELD_PRIVATE)
        .Field("PrevState", &Self::PrevState, BRASK_FIELD_PRIVATE)
        .Method("Open", &Self::Open)
        .Method("OnClickSelectBtn", &Self::OnClickSelectBtn)
        .Method("OnSelectItem", &Self::OnSelectItem)
        .Method("OnClickChangeBtn", &Self::OnClickChangeBtn)
        .Method("OnClickMsgBoxBuyYesBtn", &Self::OnClickMsgBoxBuyYesBtn)
        .Method("OnClickMsgBoxBuyCloseBtn", &Self::OnClickMsgBoxBuyCloseBtn)
        .Method("OnClickNoticeCloseBtn", &Self::OnClickNoticeCloseBtn)
        .Method("OnClickBackBtn", &Self::OnClickBackBtn)
        .Method("OnClickResultConfirmBtn", &Self::OnClickResultConfirmBtn)
        .Method("OnClickCloseBtn", &Self::OnClickCloseBtn)
        .Method("OnClickSticker", &Self::OnClickSticker)
        .Method("OnClickMsgBoxRecallNoticeCloseBtn", &Self::OnClickMsgBoxRecallNoticeCloseBtn)
        .Method("FixedUpdate", &Self::FixedUpdate)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick);
}
} // namespace game

BRASK_ENUM_REGISTER(game::eRecallState)
{
    // The enum is registered with a 32-bit signed integer as its underlying type.
    c.Name("", "eRecallState").EnumOf<int32_t>();
}

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterMsgBoxRecallClasses()
{
    // The notice is a class of its own and needs its own entry next to the main box.
    brask::ClassOf<MsgBoxRecallNotice>();
    brask::ClassOf<MsgBoxRecall>();
}
} // namespace game
