/*
 * Runs the mailbox screen: the panel opens and closes its parts and switches between two tabs, and
 * the read tab sends the mail requests and handles their replies. A tap on a row goes through the
 * panel to the read tab, which keeps the row and the mail's handle only once the request went out.
 * Replies are applied to the shared MailManager first, the rows are redrawn from it, and where
 * boxes or effects follow, CarryOut shows them last. The read tab listens for replies only while
 * it is enabled. The write tab just opens and closes the friend list in its mail-writing state.
 */
#include "game/core/AsClass.h"
#include "game/core/ScreenBasics.h"
#include "game/lobby/MailPanel.h"

#include <string>

#include "game/cards/ShowEffect.h"
#include "zunda/UITweener.h"
#include "game/core/AppBackButtonManager.h"
#include "game/core/Util.h" // eRewardType, GetMissionRewardType
#include "game/dbmanager/DBManager.h"
#include "game/lobby/FriendListPanel.h"
#include "game/lobby/MailListItem.h"
#include "game/lobby/MenuMain.h"
#include "game/player/ServerLink.h"
#include "game/player/FriendInfo.h" // FriendListManager
#include "game/player/InvenCard.h"
#include "game/player/Inventory.h"
#include "game/player/MailReplies.h"
#include "game/player/PlayerAssetManager.h"
#include "game/player/ScreenServices.h"
#include "game/player/VornStone.h"
#include "game/shop/AchievementPopup.h" // MissionRewardManager
#include "game/subscenes/SubSceneManager.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "game/ui-widgets/boxes/MsgBoxLodgeLimitOver.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxOpenMail.h"
#include "game/ui-widgets/boxes/MsgBoxRewardBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/controls/UIDraggablePanel2.h"
#include "game/ui-widgets/effects/SimpleComeOutBehaviour.h"
#include "game/ui-widgets/effects/TabPageBehaviour.h"
#include "scripting-api/bindings/ScriptingFormat.h" // FormatValues
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/services/Debug.h"
#include "zunda/UICheckbox.h"

namespace game
{
namespace
{
using Step = Mail_ReadTab::ReceiveStep;
// Stamina totals from this value up get a question of their own in ReceiveStepFor, whatever the
// player's maximum is.
constexpr int32_t kMaxStaminaShown = 999;
constexpr const char* kAcquisitionTitle = "ui_mail_inventory_acquisition_title";
constexpr const char* kImpossibleAcquisition = "ui_mail_inventory_impossible_acquisition";

// OnEnable and OnDisable both walk this array, so a reply added here is registered and
// deregistered together. It also needs an OnRecv method that is listed in Register.
constexpr uint16_t kReplies[] = {
    static_cast<uint16_t>(MSG_COMMAND::SC_MAIL_LOAD),
    static_cast<uint16_t>(MSG_COMMAND::SC_MAIL_OPEN),
    static_cast<uint16_t>(MSG_COMMAND::SC_MAIL_DELETE),
    static_cast<uint16_t>(MSG_COMMAND::SC_MAIL_ITEM_RECEIVE),
    static_cast<uint16_t>(MSG_COMMAND::SC_MAIL_ITEM_RECEIVE_ALL),
    static_cast<uint16_t>(MSG_COMMAND::SC_MAIL_DELETE_ALL),
};

MsgBoxYNBehaviour* ManagerBox(bool notice)
{
    // Gives null when the manager or the wanted box is not alive, so callers test one pointer
    // before they open it.
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    if (!brask::IsAlive(boxes))
        return nullptr;
    MsgBoxYNBehaviour* box = notice ? boxes->MsgBoxNotice.Get() : boxes->MsgBoxYN.Get();
    return brask::IsAlive(box) ? box : nullptr;
}

// The frame of a reply with attached records, as the connection delivers it.
template <class Msg> bool Frame(int32_t attachedInfoStartOffset, const uint8_t*& frame, size_t& length)
{
    // The offset given to a handler points at the attached records, just behind the packed
    // message. Taking off the message's size leads back to its start: offset 40 with a packed size
    // of 12 gives 28.
    return ServerLink::ReplyFrame(attachedInfoStartOffset - Msg::kPackedSize, frame, length);
}

void ShowMissionPopup()
{
    if (MissionRewardManager* missions = MissionRewardManager::get_Instance())
        missions->ShowMissionRewardPopup();
}

bool IsKind(eRewardType type, eRewardType a, eRewardType b)
{
    return type == a || type == b;
}

void LogTime()
{
    // The millisecond part is cut from the ticks: at 10,000 ticks per millisecond, 12,345,670,000
    // ticks are 1,234,567 milliseconds, and the remainder by 1000 is 567.
    const System::DateTime now = System::DateTime::get_Now();
    KestoEngine::Debug::Log(S(FormatValues("Second : {0}, milisecound : {1}", now.get_Second(),
                                           (now.get_Ticks() / System::DateTime::kTicksPerMillisecond) % 1000)));
}
} // namespace

// ---- The read tab ------------------------------------------------------------------------------

Step Mail_ReadTab::ReceiveStepFor(eRewardType type, int32_t count, int32_t vorn, int32_t maxVorn, int32_t stamina,
                                  int32_t maxStamina)
{
    // Decides from plain numbers what a tap on the receive button leads to: a refusal, a question
    // or the request itself. Only BP and ST can lead to a question; other kinds go straight to
    // Send.
    if (type == eRewardType::BP)
    {
        // With 8 of 10, a count of 5 asks about going over (13), a count of 1 asks about plain use
        // (9), and a count of 2 lands exactly on 10, matches none of the tests and is sent without
        // a question.
        if (vorn == maxVorn)
            return {Step::Kind::Refuse, "ui_mail_item_impossible_title", "ui_mail_item_impossible_bp"};
        if (count + vorn > maxVorn)
            return {Step::Kind::Ask, "ui_mail_item_over_title", "ui_mail_item_over_bp"};
        if (count + vorn < maxVorn)
            return {Step::Kind::Ask, "ui_mail_item_use_title", "ui_mail_item_use_bp"};
    }
    if (type == eRewardType::ST)
    {
        // Tested from the highest limit down, since a total of 999 would usually pass the next
        // test too. With 90 of 100, a count of 5 asks about use, 10 already asks about going over,
        // and 909 reaches the shown limit.
        if (count + stamina >= kMaxStaminaShown)
            return {Step::Kind::Ask, "ui_mail_item_max_over_title", "ui_mail_item_max_over_st"};
        if (count + stamina >= maxStamina)
            return {Step::Kind::Ask, "ui_mail_item_over_title", "ui_mail_item_over_st"};
        return {Step::Kind::Ask, "ui_mail_item_use_title", "ui_mail_item_use_st"};
    }
    return {Step::Kind::Send, nullptr, nullptr};
}

bool Mail_ReadTab::ValidReceiveCardItem(MailData* mail)
{
    // Other kinds take no card space, so they pass, as does a missing mail.
    if (mail == nullptr || !IsKind(mail->RewardType, eRewardType::CARD, eRewardType::CARDBOX))
        return true;
    // Filling up exactly is allowed: with 95 cards and room for 100, a count of 5 passes and 6
    // does not. A card box is counted by its RewardCount in the same way.
    return mail->RewardCount + Inventory::get_Instance().CurCardCnt() <= Inventory::MaxCardCnt();
}

bool Mail_ReadTab::ValidReceiveStoneItem(MailData* mail)
{
    if (mail == nullptr || !IsKind(mail->RewardType, eRewardType::ITEM, eRewardType::ITEMBOX))
        return true;
    // The same inclusive rule as for cards, against the fixed stone limit.
    return mail->RewardCount + VornStoneInventory::get_Instance()->get_CurVornStoneCnt() <=
           VornStoneInventory::kMaxVornStoneCnt;
}

bool Mail_ReadTab::ValidReceiveAllItem(MailData* mail)
{
    // The kinds that ReceiveAllRefusal may add to its sum of rewards needing no card or stone
    // room. CARD and ITEM are listed too, but that method sorts them out before it asks here.
    if (mail == nullptr)
        return false;
    switch (mail->RewardType)
    {
        case eRewardType::GOLD:
        case eRewardType::CASH:
        case eRewardType::CARD:
        case eRewardType::FP:
        case eRewardType::GP:
        case eRewardType::TICKET:
        case eRewardType::ITEM:
        case eRewardType::VSTONE: return true;
        default: return false;
    }
}

const char* Mail_ReadTab::ReceiveAllRefusal(const MailManager::Mails& mails, int32_t curCards, int32_t maxCards,
                                            int32_t curStones, int32_t maxStones)
{
    // c and d start at what the player holds and grow by the waiting cards and stones, s sums
    // rewards that need no such room, and t sums all kinds but NONE. They are 64 bits wide so that
    // adding many 32-bit counts does not overflow.
    int64_t c = curCards;
    int64_t d = curStones;
    int64_t s = 0;
    int64_t t = 0;
    for (const MailManager::MailRef& mail : mails)
    {
        // Only mails in state NEW or READ count, as the others have nothing left to take.
        if (mail == nullptr || (mail->SealState != eMailSealState::NEW && mail->SealState != eMailSealState::READ))
            continue;
        const int64_t n = mail->RewardCount;
        if (IsKind(mail->RewardType, eRewardType::CARD, eRewardType::CARDBOX))
            c += n;
        else if (IsKind(mail->RewardType, eRewardType::ITEM, eRewardType::ITEMBOX))
            d += n;
        else if (ValidReceiveAllItem(mail.Get()))
            s += n;
        if (mail->RewardType != eRewardType::NONE)
            t += n;
    }
    // No waiting mail carries a reward, so there is nothing to request.
    if (t == 0)
        return "ui_mail_inventory_receive_fail";
    // A kind is over only if waiting mails add to it (c != curCards) and nothing counted in s
    // waits beside it. With 95 of 100 cards, a waiting 10 gives 105 and counts as over; 50 gold in
    // another mail makes s 50 and lifts that.
    const bool cardsOver = s == 0 && c > maxCards && c != curCards;
    const bool stonesOver = s == 0 && d > maxStones && d != curStones;
    // Refused only when no waiting kind fits: both are over, or one is over and the other has
    // nothing waiting. Cards over with stones that still fit go out as a request.
    if ((cardsOver && stonesOver) || (cardsOver && d == curStones) || (stonesOver && c == curCards))
        return kImpossibleAcquisition;
    return nullptr;
}

MailData* Mail_ReadTab::GetMailData(int64_t handle)
{
    return MailManager::Instance().GetMail(handle);
}

void Mail_ReadTab::OnEnable()
{
    // The list is emptied and the receivers are registered before the load request goes out, so
    // its reply finds a handler and an empty list.
    ClearList();
    for (uint16_t reply : kReplies)
        ServerLink::RegMsgReceiver(reply, this);
    ReqMailLoad();
}

void Mail_ReadTab::OnDisable()
{
    ClearList();
    if (brask::IsAlive(m_DragPanel.Get()))
        m_DragPanel->ResetPosition();
    // Undoes the registration made in OnEnable, so a disabled tab gets no more replies; the next
    // enabling loads the mailbox afresh.
    for (uint16_t reply : kReplies)
        ServerLink::DeregMsgReceiver(reply, this);
}

void Mail_ReadTab::ClearList()
{
    if (brask::IsAlive(m_DragPanel.Get()))
    {
        m_DragPanel->RemoveAll();
        m_DragPanel->ClearDataObjectList();
    }
    // The clicked row and the remembered handle belong together and are dropped together, so a
    // late reply cannot act on a row that has been cleared. The mails themselves must stay in
    // MailManager, because ReloadList reads them right after this call.
    m_CurClickItem = nullptr;
    MailManager::Instance().Forget();
}

void Mail_ReadTab::ReqMailLoad()
{
    ServerLink::ReqSendMsg(BuildMailLoad(), false);
}

void Mail_ReadTab::ReloadList()
{
    // Cleared before it is filled, as otherwise each reload would add the mails a second time.
    // This also ends any pending click.
    ClearList();
    LogTime();
    if (brask::IsAlive(m_DragPanel.Get()))
    {
        for (const MailManager::MailRef& mail : MailManager::Instance().MailList)
            m_DragPanel->AddDataObject(mail.Get());
        // The position is reset and Init is run only after all data objects are in, so the rows
        // are laid out from the complete list.
        m_DragPanel->ResetPosition();
        m_DragPanel->Init(nullptr, nullptr);
    }
    LogTime();
}

void Mail_ReadTab::SyncClickedRow()
{
    // MailManager decides whether a request is still pending; once it has forgotten the mail, the
    // row is let go as well.
    if (!MailManager::Instance().HasRemembered())
        m_CurClickItem = nullptr;
}

void Mail_ReadTab::OnClickMailListItemBody(MailListItem* item)
{
    if (!brask::IsAlive(item) || item->get_Mail() == nullptr)
        return;
    // Opening the mail waits for the reply: the box is shown by OnRecv_SC_MailOpen, not here.
    SendAbout(item, BuildMailOpen(item->get_Mail()->Handle));
}

void Mail_ReadTab::OnClickMailListItemReceiveBtn(MailListItem* item)
{
    MailData* mail = brask::IsAlive(item) ? item->get_Mail() : nullptr;
    if (mail == nullptr)
        return;
    const PlayerAsset& asset = PlayerAssetManager::get_Instance().AssetInfo();
    const Step step =
        ReceiveStepFor(mail->RewardType, mail->RewardCount, asset.Vorn, asset.MaxVorn, asset.Stamina, asset.MaxStamina);
    if (step.kind == Step::Kind::Refuse)
    {
        boxes::Notice(step.title, step.text);
        return;
    }
    if (step.kind == Step::Kind::Ask)
    {
        // The box's action carries no argument, so the row waits in m_AskedItem until
        // OkAskedMailItemReceive picks it up. It is set before the box opens.
        m_AskedItem = item;
        if (MsgBoxYNBehaviour* box = ManagerBox(false))
            box->Open(boxes::ActionOf(this, StaticClass(), "OkAskedMailItemReceive"), S(step.title), S(step.text));
        return;
    }
    // Only for single cards, not card boxes: when the limit box reports that it opened, it takes
    // the place of the request.
    if (mail->RewardType == eRewardType::CARD)
    {
        MsgBoxManager* boxes = MsgBoxManager::get_Instance();
        if (brask::IsAlive(boxes) && brask::IsAlive(boxes->MsgBoxLodgeLimitOver.Get()) &&
            boxes->MsgBoxLodgeLimitOver->Open())
            return;
    }
    // Both checks pass for kinds they do not cover, so together they stop only cards or stones
    // that would not fit.
    if (ValidReceiveCardItem(mail) && ValidReceiveStoneItem(mail))
        SendReceive(item);
    else
        boxes::Notice(kAcquisitionTitle, kImpossibleAcquisition);
}

void Mail_ReadTab::OkAskedMailItemReceive()
{
    // A local reference takes the row over before the field is cleared, so the row stays held
    // during the call and a second confirmation finds nothing to send.
    brask::Ref<MailListItem> item = m_AskedItem;
    m_AskedItem = nullptr;
    OkMailItemReceive(item.Get());
}

void Mail_ReadTab::OkMailItemReceive(MailListItem* item)
{
    // Checked again because time has passed since the question: the row may be gone or without a
    // mail by now. The card and stone checks are not repeated, as only BP and ST are asked about.
    if (brask::IsAlive(item) && item->get_Mail() != nullptr)
        SendReceive(item);
}

void Mail_ReadTab::SendAbout(MailListItem* item, NetMessage* request)
{
    // The row and the remembered mail are the answer's only once the request went out: a refused
    // one (a request of its kind still awaited) must not take the awaited answer's row from it.
    if (!ServerLink::ReqSendMsg(request, false))
        return;
    // The handle is read straight from the row's mail, so callers must pass a living row with a
    // mail. Both public paths test this before they get here.
    MailManager::Instance().Remember(item->get_Mail()->Handle);
    m_CurClickItem = item;
}

void Mail_ReadTab::SendReceive(MailListItem* item)
{
    SendAbout(item, BuildMailItemReceive(item->get_Mail()->Handle));
}

void Mail_ReadTab::OnClickReceiveAllBtn()
{
    // The refusal is worked out from the mails already loaded, so a hopeless request is stopped
    // before it is sent.
    const char* refusal = ReceiveAllRefusal(
        MailManager::Instance().MailList, Inventory::get_Instance().CurCardCnt(), Inventory::MaxCardCnt(),
        VornStoneInventory::get_Instance()->get_CurVornStoneCnt(), VornStoneInventory::kMaxVornStoneCnt);
    if (refusal != nullptr)
    {
        boxes::Notice(kAcquisitionTitle, refusal);
        return;
    }
    ServerLink::ReqSendMsg(BuildMailItemReceiveAll(), false);
}

void Mail_ReadTab::OnClickDeleteAllBtn()
{
    // Nothing is deleted here; the request goes out from SendMailDeleteAllMsg once the player
    // confirms.
    if (MsgBoxYNBehaviour* box = ManagerBox(false))
        box->Open(boxes::ActionOf(this, StaticClass(), "SendMailDeleteAllMsg"), S("ui_mail_mail_delete"),
                  S("ui_mail_item_delete"));
}

void Mail_ReadTab::SendMailDeleteAllMsg()
{
    ServerLink::ReqSendMsg(BuildMailDeleteAll(), false);
}

void Mail_ReadTab::OkMailItemReceiveAllBox()
{
    // Used as the closing action of the all-taken notice and as the end action of the reveal
    // effects, so the achievement popup comes after them.
    ShowMissionPopup();
}

void Mail_ReadTab::OnClickCloseBtn()
{
    // Leaves by the same way back as the panel's back button, so both follow one path.
    if (MenuMain* menu = MenuMain::instance.Get(); brask::IsAlive(menu))
        menu->onGotoBack();
}

void Mail_ReadTab::CarryOut(const ReplyOutcomes& out)
{
    // Boxes come first, then the other screen calls. A box whose widget is not there is skipped
    // and the rest still run.
    for (const ReplyOutcomes::Box& box : out.boxes)
    {
        if (box.kind == "Notice")
        {
            MsgBoxYNBehaviour* notice = ManagerBox(true);
            if (notice == nullptr)
                continue;
            // The expired mail's notice loads the mailbox again, also when it is closed.
            const bool reload = box.confirmSends == static_cast<uint16_t>(MSG_COMMAND::CS_MAIL_LOAD);
            const bool allTaken = box.title == "ui_mail_get_complete";
            // Reloading wins over the all-taken action if both would apply; other notices get no
            // action.
            System::Action* action = reload     ? boxes::ActionOf(this, StaticClass(), "ReqMailLoad")
                                     : allTaken ? boxes::ActionOf(this, StaticClass(), "OkMailItemReceiveAllBox")
                                                : nullptr;
            notice->Open(action, S(box.title), S(box.text), nullptr, nullptr, reload);
            continue;
        }
        MsgBoxManager* boxes = MsgBoxManager::get_Instance();
        if (!brask::IsAlive(boxes) || !brask::IsAlive(boxes->MsgBoxReward.Get()))
            continue;
        const int32_t kind = box.reward.kind;
        const int32_t value = box.reward.value;
        if (box.kind == "Reward")
        {
            // The mission reward box is opened only while the main menu is alive; the random box
            // further down has no such condition.
            if (brask::IsAlive(MenuMain::instance.Get()))
                boxes->MsgBoxReward->OpenMissionReward(
                    Util::GetMissionRewardType(static_cast<eRewardType>(static_cast<uint8_t>(kind))), value, nullptr,
                    nullptr);
        }
        else if (box.kind == "RandomBoxReward")
            boxes->MsgBoxReward->OpenMailRandomBox(kind, value, nullptr);
    }
    for (const ScreenCall& call : out.screenCalls)
    {
        if (call.kind == ScreenCallKind::MissionRewardManager_ShowMissionRewardPopup)
            ShowMissionPopup();
        else if (call.kind == ScreenCallKind::MailBox_PlayReveal && brask::IsAlive(m_ShowEffect.Get()))
        {
            // "card" or "stone", then the id; the next achievement popup follows the effect.
            if (!call.Reads("TN"))
                continue;
            const auto id = static_cast<int32_t>(call.NumberAt(1));
            System::Action* end = boxes::ActionOf(this, StaticClass(), "OkMailItemReceiveAllBox");
            // A card is made up on the spot from its id for the animation only, while any other
            // text is taken as a stone and looked up in the item table.
            if (call.TextAt(0) == "card")
                m_ShowEffect->StartCardAni(
                    InvenCard::New(0, id, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, 0, 0, 0, false), end);
            else if (DBManager* db = DBManager::get_Instance())
                m_ShowEffect->StartStoneAni(db->GetItem(id), end);
        }
    }
}

void Mail_ReadTab::OnRecv_SC_MailLoad(SC_MailLoad* msg, int32_t attachedInfoStartOffset)
{
    const uint8_t* frame = nullptr;
    size_t length = 0;
    // Without a complete frame the reply is ignored and the list on screen stays as it was.
    if (!Frame<SC_MailLoad>(attachedInfoStartOffset, frame, length))
        return;
    ReplyOutcomes out;
    // The store has to be updated before the list is rebuilt, because ReloadList reads its mails
    // from there.
    ApplyMailLoad(*msg, frame, length, System::DateTime::get_Now(), MailManager::Instance(), out);
    ReloadList();
}

void Mail_ReadTab::OnRecv_SC_MailOpen(SC_MailOpen* msg, int32_t attachedInfoStartOffset)
{
    if (m_CurClickItem == nullptr)
        return;
    MailData* shown = m_CurClickItem->get_Mail();
    const uint8_t* frame = nullptr;
    size_t length = 0;
    // Rows are reused, so the clicked row may show another mail by now. Comparing handles keeps
    // the reply from opening the wrong mail; a mismatch or a broken frame ends the pending click.
    if (shown == nullptr || shown->Handle != msg->handle || !Frame<SC_MailOpen>(attachedInfoStartOffset, frame, length))
    {
        m_CurClickItem = nullptr;
        MailManager::Instance().Forget();
        return;
    }
    ReplyOutcomes out;
    MailData* mail = ApplyMailOpen(*msg, frame, length, MailManager::Instance(), out);
    if (mail == nullptr)
    {
        m_CurClickItem = nullptr;
        return;
    }
    // Redrawn from the updated mail before the box opens, so the row behind it already shows the
    // new state.
    m_CurClickItem->RefreshInfo();
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    if (brask::IsAlive(boxes) && brask::IsAlive(boxes->MsgBoxOpenMail.Get()))
        boxes->MsgBoxOpenMail->Open(mail, m_CurClickItem->IsErasable(), mail->Body.Get());
}

void Mail_ReadTab::OnRecv_SC_MailDelete(SC_MailDelete* msg)
{
    // Found before the reply removes it from the store.
    brask::Ref<MailData> mail = GetMailData(msg->info.handle);
    // All of these must hold before the reply may touch the clicked row: success, a row still
    // bound to this handle, the same handle remembered, and a mail in the store. It is worked out
    // before ApplyMailDelete changes that store.
    const bool matched = msg->result == 0 && m_CurClickItem != nullptr && m_CurClickItem->get_Mail() != nullptr &&
                         m_CurClickItem->get_Mail()->Handle == msg->info.handle &&
                         MailManager::Instance().IsRemembered(msg->info.handle) && mail != nullptr;
    // A success for some other mail drops the remembered handle before the reply is applied, so it
    // is not mistaken for the clicked one.
    if (msg->result == 0 && !matched)
        MailManager::Instance().Forget();
    ReplyOutcomes out;
    ApplyMailDelete(*msg, MailManager::Instance(), out);
    if (matched)
    {
        if (static_cast<eMailSealState>(msg->info.seal) == eMailSealState::DELETE)
        {
            if (brask::IsAlive(m_DragPanel.Get()))
            {
                // The reference taken at the top keeps the mail usable here, after the reply has
                // removed it from the store. The position update then lets the list close the gap.
                m_DragPanel->RemoveDataObject(mail.Get());
                m_DragPanel->ForceUpdateCurrentPosition();
            }
            m_CurClickItem = nullptr;
        }
        else
            m_CurClickItem->RefreshInfo();
    }
    // For result 3 the clicked row is kept as it is; for the others it is let go once MailManager
    // has nothing remembered.
    if (msg->result != 3)
        SyncClickedRow();
    CarryOut(out);
}

void Mail_ReadTab::OnRecv_SC_MailItemReceive(SC_MailItemReceive* msg)
{
    ReplyOutcomes out;
    const bool matched = msg->result == 0 && m_CurClickItem != nullptr && m_CurClickItem->get_Mail() != nullptr &&
                         m_CurClickItem->get_Mail()->Handle == msg->info.handle;
    // A failed reply, or one for a mail the row no longer shows, ends the pending click before the
    // reply is applied.
    if (!matched)
        MailManager::Instance().Forget();
    // Whether a reveal effect can be played is passed in, so the outcomes are prepared for what
    // this screen is able to show.
    ApplyMailItemReceive(*msg, brask::IsAlive(m_ShowEffect.Get()), MailManager::Instance(), out);
    // The row is redrawn and kept only if the mail is still remembered after the reply was
    // applied; otherwise the click is over.
    if (matched && MailManager::Instance().HasRemembered())
        m_CurClickItem->RefreshInfo();
    else
        m_CurClickItem = nullptr;
    CarryOut(out);
}

// A reply of seal updates for many mails: applied, the list rebuilt, its boxes shown.
template <class Msg, class Apply>
void Mail_ReadTab::ApplyUpdates(Msg* msg, int32_t attachedInfoStartOffset, Apply apply)
{
    const uint8_t* frame = nullptr;
    size_t length = 0;
    if (!Frame<Msg>(attachedInfoStartOffset, frame, length))
        return;
    ReplyOutcomes out;
    apply(*msg, frame, length, MailManager::Instance(), out);
    // The list is rebuilt before the boxes open, so they appear over the new state. Rebuilding
    // also ends any pending click, as the old rows are gone.
    ReloadList();
    CarryOut(out);
}

void Mail_ReadTab::OnRecv_SC_MailItemReceiveAll(SC_MailItemReceiveAll* msg, int32_t attachedInfoStartOffset)
{
    // The shared steps differ only in the function that applies the message, which is handed over
    // as a pointer.
    ApplyUpdates(msg, attachedInfoStartOffset, &ApplyMailItemReceiveAll);
}

void Mail_ReadTab::OnRecv_SC_MailDeleteAll(SC_MailDeleteAll* msg, int32_t attachedInfoStartOffset)
{
    ApplyUpdates(msg, attachedInfoStartOffset, &ApplyMailDeleteAll);
}

void Mail_ReadTab::Register(brask::ClassBuilder<Mail_ReadTab>& c)
{
    using Self = Mail_ReadTab;
    // Box actions find their methods by name, so OkAskedMailItemReceive, SendMailDeleteAllMsg,
    // ReqMailLoad and OkMailItemReceiveAllBox must keep the same spelling here and at their
    // ActionOf calls.
    c.Name("", "Mail_ReadTab")
        .Field("m_DragPanel", &Self::m_DragPanel)
        .Field("m_ShowEffect", &Self::m_ShowEffect)
        .Field("m_CurClickItem", &Self::m_CurClickItem, BRASK_FIELD_PRIVATE)
        .Field("m_AskedItem", &Self::m_AskedItem, BRASK_FIELD_PRIVATE)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("ReqMailLoad", &Self::ReqMailLoad)
        .Method("ReloadList", &Self::ReloadList)
        .Method("OnClickReceiveAllBtn", &Self::OnClickReceiveAllBtn)
        .Method("OnClickDeleteAllBtn", &Self::OnClickDeleteAllBtn)
        .Method("OnClickCloseBtn", &Self::OnClickCloseBtn)
        .Method("OkAskedMailItemReceive", &Self::OkAskedMailItemReceive)
        .Method("SendMailDeleteAllMsg", &Self::SendMailDeleteAllMsg)
        .Method("OkMailItemReceiveAllBox", &Self::OkMailItemReceiveAllBox)
        .Method("OnRecv_SC_MailLoad", &Self::OnRecv_SC_MailLoad)
        .Method("OnRecv_SC_MailOpen", &Self::OnRecv_SC_MailOpen)
        .Method("OnRecv_SC_MailDelete", &Self::OnRecv_SC_MailDelete)
        .Method("OnRecv_SC_MailItemReceive", &Self::OnRecv_SC_MailItemReceive)
        .Method("OnRecv_SC_MailItemReceiveAll", &Self::OnRecv_SC_MailItemReceiveAll)
        .Method("OnRecv_SC_MailDeleteAll", &Self::OnRecv_SC_MailDeleteAll);
}

// ---- The write tab -----------------------------------------------------------------------------

void Mail_WriteTab::OnEnable()
{
    // The friend list is asked for first and the panel opens from the callback, so it has its data
    // when it appears. The callback captures nothing and so does not hold on to this tab.
    FriendListManager::Instance().ReqFriendList(false, [] {
        FriendListPanelExt::OpenSafe(true, FriendListPanel::eState::WRITE_MAIL, FriendListPanel::eSubState::NONE);
    });
}

void Mail_WriteTab::OnDisable()
{
    FriendListPanelExt::OpenSafe(false, FriendListPanel::eState::WRITE_MAIL, FriendListPanel::eSubState::NONE);
}

void Mail_WriteTab::Register(brask::ClassBuilder<Mail_WriteTab>& c)
{
    c.Name("", "Mail_WriteTab")
        .Method("OnEnable", &Mail_WriteTab::OnEnable)
        .Method("OnDisable", &Mail_WriteTab::OnDisable);
}

// ---- The panel ---------------------------------------------------------------------------------

void MailPanel::Ctor()
{
    m_ComeOutObjList = ComeOutList::New();
}

MailPanel* MailPanel::OfLobby()
{
    // Rows reach their panel through this lookup. It gives null without a lobby, when the screen
    // found is of another class, or when it is no longer alive.
    LobbyScreen* lobby = LobbyScreen::get_Instance();
    MailPanel* panel = lobby != nullptr ? As<MailPanel>(lobby->GetScreen("MailPanel")) : nullptr;
    return brask::IsAlive(panel) ? panel : nullptr;
}

void MailPanel::Init()
{
    // Open calls this each time, so the flag keeps the handlers from being attached more than
    // once.
    if (m_IsInit)
        return;
    m_IsInit = true;
    // Only the first part reports the end of its closing, which then unloads the sub-scene; the
    // order of the list therefore matters.
    if (m_ComeOutObjList != nullptr && m_ComeOutObjList->get_Count() > 0 && m_ComeOutObjList->get_Item(0) != nullptr)
        m_ComeOutObjList->get_Item(0)->set_OnEndCloseFunc(boxes::ActionOf(this, StaticClass(), "UnloadSubScene"));
    if (brask::IsAlive(m_ReadMailRadioBtn.Get()))
        m_ReadMailRadioBtn->onStateChange = zunda::UICheckbox::OnStateChange::Create(this, "OnStateChangeRead");
    if (brask::IsAlive(m_WriteMailRadioBtn.Get()))
        m_WriteMailRadioBtn->onStateChange = zunda::UICheckbox::OnStateChange::Create(this, "OnStateChangeWrite");
}

void MailPanel::Open(bool flag)
{
    Init();
    const int32_t parts = m_ComeOutObjList != nullptr ? m_ComeOutObjList->get_Count() : 0;
    if (flag)
    {
        // The object must be active before its parts are told to open. Checking the read button
        // comes last, and its state change brings up the read tab.
        get_gameObject()->SetActive(true);
        for (int32_t i = 0; i < parts; ++i)
            if (SimpleComeOutBehaviour* part = m_ComeOutObjList->get_Item(i).Get(); brask::IsAlive(part))
                part->setOpen();
        if (brask::IsAlive(m_ReadMailRadioBtn.Get()))
            m_ReadMailRadioBtn->set_isChecked(true);
        return;
    }
    for (zunda::UICheckbox* button : {m_ReadMailRadioBtn.Get(), m_WriteMailRadioBtn.Get()})
        if (brask::IsAlive(button))
        {
            // optionCanBeNone is raised just for the uncheck, so both buttons of the pair can end
            // up off and their tabs close, and it is lowered again so that one choice is required
            // at the next opening.
            button->optionCanBeNone = true;
            button->set_isChecked(false);
            button->optionCanBeNone = false;
        }
    // The object is not switched off here: the parts play their closing first, and the end of the
    // first one leads to UnloadSubScene.
    for (int32_t i = 0; i < parts; ++i)
        if (SimpleComeOutBehaviour* part = m_ComeOutObjList->get_Item(i).Get(); brask::IsAlive(part))
            part->setClose();
}

void MailPanel::OnStateChangeRead(bool state)
{
    // The checkbox only reports its state; the tab page turns that into showing or hiding itself.
    if (brask::IsAlive(m_ReadMailTab.Get()))
        m_ReadMailTab->OnStateChange(state);
}

void MailPanel::OnStateChangeWrite(bool state)
{
    if (brask::IsAlive(m_WriteMailTab.Get()))
        m_WriteMailTab->OnStateChange(state);
}

void MailPanel::UnloadSubScene()
{
    if (SubSceneManager* manager = SubSceneManager::get_Instance(); brask::IsAlive(manager))
        manager->UnloadSubScene(eSUBSCENE::MAIL, true);
}

void MailPanel::OnEnable()
{
    // The back key is held only while the panel is enabled, and OnDisable gives it back.
    boxes::RegisterBackKey(this);
}

void MailPanel::OnDisable()
{
    boxes::UnregisterBackKey(this);
}

void MailPanel::AppBackButtonClick()
{
    if (MenuMain* menu = MenuMain::instance.Get(); brask::IsAlive(menu))
        menu->onGotoBack();
}

Mail_ReadTab* MailPanel::ReadTab()
{
    if (!brask::IsAlive(m_ReadMailTab.Get()))
        return nullptr;
    // The read tab sits on the same object as its tab page, so it is fetched as a component from
    // there. Without it, row taps are dropped.
    Mail_ReadTab* tab = m_ReadMailTab->GetComponent<Mail_ReadTab>();
    return brask::IsAlive(tab) ? tab : nullptr;
}

void MailPanel::OnClickMailListItemBody(MailListItem* item)
{
    if (Mail_ReadTab* tab = ReadTab())
        tab->OnClickMailListItemBody(item);
}

void MailPanel::OnClickMailListItemReceiveBtn(MailListItem* item)
{
    if (Mail_ReadTab* tab = ReadTab())
        tab->OnClickMailListItemReceiveBtn(item);
}

void MailPanel::Register(brask::ClassBuilder<MailPanel>& c)
{
    using Self = MailPanel;
    // The two OnStateChange methods and UnloadSubScene are bound by name in Init, so their names
    // here must match the strings used there.
    c.Name("", "MailPanel")
        .Constructor(&Self::Ctor)
        .Field("m_ComeOutObjList", &Self::m_ComeOutObjList)
        .Field("m_ReadMailRadioBtn", &Self::m_ReadMailRadioBtn)
        .Field("m_WriteMailRadioBtn", &Self::m_WriteMailRadioBtn)
        .Field("m_ReadMailTab", &Self::m_ReadMailTab)
        .Field("m_WriteMailTab", &Self::m_WriteMailTab)
        .Field("m_IsInit", &Self::m_IsInit, BRASK_FIELD_PRIVATE)
        .Method("Open", &Self::Open)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick)
        .Method("OnStateChangeRead", &Self::OnStateChangeRead)
        .Method("OnStateChangeWrite", &Self::OnStateChangeWrite)
        .Method("UnloadSubScene", &Self::UnloadSubScene);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterMailPanelClasses()
{
    brask::ClassOf<Mail_ReadTab>();
    brask::ClassOf<Mail_WriteTab>();
    brask::ClassOf<MailPanel>();
}
} // namespace game
