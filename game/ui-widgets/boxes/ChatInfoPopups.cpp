/*
 * Drives three popups opened from a chat message: its sender, its card or its stone. The user
 * popup works in two stages: Open raises the cover and sends a friend search, and the reply shows
 * the popup and fills the friend id and club list that the later buttons read. The card popup
 * fills its labels and slots at once, then keeps one focused entry in a list of skill levels,
 * which taps, arrows and drags move. Handlers passed to boxes, slots and panels are bound by name,
 * so those names must stay in step with the Register functions at the end.
 */
#include "game/ui-widgets/boxes/ChatInfoPopups.h"

#include <string>

#include "game/cards/BasicStatDisplayBehaviour.h"
#include "game/cards/SkillInfoBehaviour.h"
#include "game/cards/SpecializeSlotBehaviour.h"
#include "game/core/AppBackButtonManager.h"
#include "game/dbmanager/DBManager.h"
#include "game/player/InvenCard.h"
#include "game/player/ServerLink.h"
#include "game/resources/ResourceManager.h"
#include "game/social/ChatMessage.h"
#include "game/social/EmblemBehaviour.h"
#include "game/social/FriendMessages.h"
#include "game/social/TypedText.h"
#include "game/stones/VornStoneBehaviour.h"
#include "game/tables/NumValCalculator.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "game/ui-widgets/boxes/ChatLink.h"
#include "game/ui-widgets/boxes/ChatPanel.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/controls/UIGridExt.h"
#include "game/ui-widgets/scenes/LoadSceneManager.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/services/Debug.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UIDraggablePanel.h"
#include "zunda/UIGrid.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"
#include "zunda/UITweener.h"

namespace game
{
namespace
{
using KGameObject = KestoEngine::GameObject;

brask::String* S(const std::string& text)
{
    return brask::String::New(text);
}

// Without a living scene manager this is false, so the popups then act as they do outside a
// battle.
bool InMatch()
{
    LoadSceneManager* scenes = LoadSceneManager::get_Instance();
    return brask::IsAlive(scenes) && scenes->eLoadScene == eSCENE::BATTLE;
}

// Popup and cover are switched together so that neither is left up alone; the cover may be null,
// the popup may not.
void ShowWithCover(KestoEngine::ZedaDurerurod* popup, KGameObject* cover, bool shown)
{
    if (cover != nullptr)
        cover->SetActive(shown);
    popup->get_gameObject()->SetActive(shown);
}

// The notice box of the chat screens opened with `title` and `text` (keys), when there is one.
void Notice(MsgBoxYNBehaviour* box, const char* title, const char* text)
{
    if (brask::IsAlive(box))
        box->Open(nullptr, S(title), S(text));
}

// What a friend request's result says (title, text).
struct FriendRequestAnswer
{
    const char* title;
    const char* text;
};
// Uses the result as an index into the table: 0 picks the requestnotice pair, 3 picks
// ui_friend_full_error, while -1 or 7 falls outside its seven rows and gets the server error.
FriendRequestAnswer AnswerOf(int32_t result)
{
    // The position of a row is its result code, so a row inserted in the middle would shift the
    // text of every later code.
    static const FriendRequestAnswer answers[] = {
        {"ui_friend_requestnotice2", "ui_friend_requestnotice3"}, {"ui_friend_friend", "Fail"},
        {"ui_friend_friend", "ui_friend_overlap_error"},          {"ui_friend_friend", "ui_friend_full_error"},
        {"ui_friend_friend", "ui_friend_full_list_error"},        {"ui_friend_friend", "ui_friend_full_apply_error"},
        {"ui_friend_friend", "ch_chat_friend_apply_overlap"}};
    if (result >= 0 && result < static_cast<int32_t>(std::size(answers)))
        return answers[result];
    return {"ui_friend_friend", "ui_friend_server_error"};
}
} // namespace

// ---- ChatUserInfoPopup -------------------------------------------------------------------------
void ChatUserInfoPopup::Ctor()
{
    // The first pair colours the club label when the user has a club, the second when there is
    // none; each pair is a text colour and its effect colour.
    C_ClubName = KestoEngine::Color32(218, 254, 94, 255);
    C_ClubNameEff = KestoEngine::Color32(0, 0, 0, 255);
    C_NoClubName = KestoEngine::Color32(255, 255, 255, 255);
    C_NoClubNameEff = KestoEngine::Color32(117, 93, 59, 255);
}

// Picks the box for a notice (true) or a yes/no question (false). The battle's own boxes come
// first during a match, then the manager's; null when neither source has both, so callers test the
// result.
MsgBoxYNBehaviour* ChatUserInfoPopup::GetMsgBox(bool notice)
{
    const ChatLink& chat = ChatLink::Installed();
    // Both battle boxes must exist before either is used, so a question and the notice that
    // follows it come from the same source.
    if (InMatch() && chat.battleBox && chat.battleBox(true) != nullptr && chat.battleBox(false) != nullptr)
        return chat.battleBox(notice);
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    if (brask::IsAlive(boxes) && brask::IsAlive(boxes->MsgBoxYN.Get()) && brask::IsAlive(boxes->MsgBoxNotice.Get()))
        return notice ? boxes->MsgBoxNotice.Get() : boxes->MsgBoxYN.Get();
    return nullptr;
}

// Opening with true raises only the cover here; the popup's own object is activated in
// OnRecv_SC_FriendFind once the search has succeeded.
void ChatUserInfoPopup::Open(bool flag, ChatMessage* msg)
{
    if (!flag)
    {
        ShowWithCover(this, m_BackCover.Get(), false);
        return;
    }
    if (m_BackCover != nullptr)
        m_BackCover->SetActive(true);
    // Stored before the two calls below, since both read m_Nickname.
    m_Nickname = msg != nullptr ? msg->Nickname.Get() : nullptr;
    SetBlockState();
    ReqFriendInfo();
}

// Pairs with OnDisable to keep the popup in the back manager's list; the first back step in
// OnClickClubViewBtn counts on it being there.
void ChatUserInfoPopup::OnEnable()
{
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance(); brask::IsAlive(back))
        back->AddObject(this);
}

void ChatUserInfoPopup::OnDisable()
{
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance(); brask::IsAlive(back))
        back->RemoveObject(this);
}

// A blocked user gets a disabled, dimmed button and the marker object; otherwise the reverse.
// Without the isBlockUser hook the user counts as not blocked. BlockUser calls this again to
// refresh the look.
void ChatUserInfoPopup::SetBlockState()
{
    const ChatLink& chat = ChatLink::Installed();
    const std::string nickname = m_Nickname != nullptr ? m_Nickname->ToUTF8() : std::string();
    const bool blocked = chat.isBlockUser && chat.isBlockUser(nickname);
    if (m_ChatUserBlock != nullptr)
    {
        m_ChatUserBlock->set_enabled(!blocked);
        ChatPanel::SetAlphaGroup(m_ChatUserBlock->get_gameObject(), blocked ? c_Disable_alpha : c_Enable_alpha);
    }
    if (m_ChatUserBlockOn != nullptr)
        m_ChatUserBlockOn->SetActive(blocked);
}

void ChatUserInfoPopup::ReqFriendInfo()
{
    // A chat line's nickname came in a field of the same size.
    CS_FriendFind* find = BuildFriendFindOf(m_Nickname != nullptr ? m_Nickname->ToUTF8() : std::string());
    // Leaves before registering, so no receiver waits for a reply that was never requested.
    if (find == nullptr)
        return;
    // Registered before the send, so the receiver is in place when the answer comes; the handler
    // takes it off again.
    ServerLink::RegMsgReceiver(static_cast<uint16_t>(MSG_COMMAND::SC_FRIEND_FIND), this);
    ServerLink::ReqSendMsg(find, false);
}

// Second stage of Open: shows the popup, then fills it from the record attached to the reply. The
// nickname shown is the one from the chat message, while level, card, skins and club come from the
// record.
void ChatUserInfoPopup::OnRecv_SC_FriendFind(SC_FriendFind* msg, int32_t attachedInfoStartOffset)
{
    // Done first, so the early returns below leave no receiver registered.
    ServerLink::DeregMsgReceiver(static_cast<uint16_t>(MSG_COMMAND::SC_FRIEND_FIND), this);
    if (msg->result != 0)
    {
        Notice(GetMsgBox(true), "ui_friend_searchnotice4", "ui_friend_searchnotice5");
        return;
    }
    get_gameObject()->SetActive(true);
    const uint8_t* frame = nullptr;
    size_t length = 0;
    BasicFriendFindInfo found{};
    // Stepping back by the packed size of SC_FriendFind turns the offset of the attached info into
    // the one ReplyFrame takes. The record is read only if the frame was found.
    if (!ServerLink::ReplyFrame(attachedInfoStartOffset - SC_FriendFind::kPackedSize, frame, length) ||
        !FriendFindRecord(*msg, frame, length, found))
    {
        KestoEngine::Debug::LogWarning(S("SC_FriendFind: found, but the frame holds no record; the popup stays empty"));
        return;
    }
    const BasicRecommendFriendInfo& info = found.friend_info;
    // The record holds a card id and two skin ids but no card, so one is built here, with owner
    // NONE, for the thumbnail call to draw from.
    InvenCard* card = InvenCard::New(0, info.card_id, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, 0, 0, 0, false);
    card->set_CardOwner(eINVENCARD_OWN::NONE);
    card->set_EquipBasicSkinIdx(info.basic_skin_equip);
    card->set_EquipSpecialSkinIdx(info.special_skin_equip);
    if (m_ChatUserIcon != nullptr)
        ResourceManager::get_Instance()->SetCharThumbnailImgSpr(m_ChatUserIcon.Get(), card, false, nullptr);
    const std::string nickname = m_Nickname != nullptr ? m_Nickname->ToUTF8() : std::string();
    // Level 35 and the nickname Ace give "[35] Ace".
    if (m_ChatUserLabel != nullptr)
        m_ChatUserLabel->set_text(S(FormatText("[{0}] {1}", {std::to_string(info.friend_lv), nickname})));
    m_Friendsid = info.friend_sid;
    const std::string club(info.club_name.View());
    // A new list for each reply, so the previous user's club cannot linger. It is either empty (no
    // club) or holds the club id at 0 and the name at 1, the order OnClickClubViewBtn reads.
    m_ClubSearch = ObjectList::New();
    const bool hasClub = !club.empty();
    int32_t emblem = 0;
    if (hasClub)
    {
        const int32_t clubId = info.club_sid;
        // The list holds objects, so the id is boxed as int32_t; the reader unboxes it as the same
        // type, and the two must change together.
        m_ClubSearch->Add(static_cast<brask::Object*>(brask::detail::Box(brask::ValueClassOf<int32_t>(), &clubId)));
        m_ClubSearch->Add(S(club));
        emblem = info.emblem;
    }
    if (m_ChatUserClubLabel != nullptr)
    {
        m_ChatUserClubLabel->set_text(hasClub ? S(club) : S(TextOf("ui_club_profile_none")));
        m_ChatUserClubLabel->set_color(hasClub ? C_ClubName : C_NoClubName);
        m_ChatUserClubLabel->set_effectColor(hasClub ? C_ClubNameEff : C_NoClubNameEff);
    }
    ChatPanel::SetAlphaGroup(m_ChatUserClub.Get(), hasClub ? c_Enable_alpha : c_Disable_alpha);
    // Called with 0 when there is no club, so the emblem is set again for every user found.
    if (m_ClubEmblem != nullptr)
        m_ClubEmblem->SetData(emblem);
}

void ChatUserInfoPopup::OnClickUserBlockBtn()
{
    // ActionOf finds BlockUser by its registered name; renaming the method means changing this
    // string and Register too.
    if (MsgBoxYNBehaviour* box = GetMsgBox(false); brask::IsAlive(box))
        box->Open(boxes::ActionOf(this, StaticClass(), "BlockUser"), S("ch_chat_block_button"),
                  S("ch_chat_block_question"));
}

// The block is added before SetBlockState asks isBlockUser again, so the button and marker can
// show the new state without reopening the popup.
void ChatUserInfoPopup::BlockUser()
{
    const ChatLink& chat = ChatLink::Installed();
    if (chat.addBlockUser && m_Nickname != nullptr)
        chat.addBlockUser(m_Nickname->ToUTF8());
    SetBlockState();
    Notice(GetMsgBox(true), "ch_chat_block_complete", "ch_chat_block_content");
}

void ChatUserInfoPopup::OnClickUserReqBtn()
{
    if (MsgBoxYNBehaviour* box = GetMsgBox(false); brask::IsAlive(box))
        box->Open(boxes::ActionOf(this, StaticClass(), "SendReqFriend"), S("ch_chat_user_friend"),
                  S("ch_chat_friend_apply_confirm"), S("ch_chat_apply"));
}

// Uses the m_Friendsid stored by OnRecv_SC_FriendFind, so a successful search has to come first.
void ChatUserInfoPopup::SendReqFriend()
{
    CS_FriendRequest* request = BuildFriendRequest(m_Friendsid);
    ServerLink::RegMsgReceiver(static_cast<uint16_t>(MSG_COMMAND::SC_FRIEND_REQUEST), this);
    ServerLink::ReqSendMsg(request, false);
}

// Turns the result into a notice: 2, for example, shows ui_friend_overlap_error under the title
// ui_friend_friend.
void ChatUserInfoPopup::OnRecv_SC_FriendRequest(SC_FriendRequest* msg)
{
    ServerLink::DeregMsgReceiver(static_cast<uint16_t>(MSG_COMMAND::SC_FRIEND_REQUEST), this);
    const FriendRequestAnswer answer = AnswerOf(msg->result);
    Notice(GetMsgBox(true), answer.title, answer.text);
}

// During a battle the profile is refused with a notice. Otherwise the request goes out without a
// receiver being registered here, unlike the two friend requests.
void ChatUserInfoPopup::OnClickUserViewBtn()
{
    if (InMatch())
    {
        Notice(GetMsgBox(true), "", "ch_chat_user_info_prohibit");
        return;
    }
    ServerLink::ReqSendMsg(BuildProfile(static_cast<int64_t>(m_Friendsid), 0), false);
}

// Does nothing for a user without a club; for one with a club, a battle gets a notice instead of
// the club screen.
void ChatUserInfoPopup::OnClickClubViewBtn()
{
    if (m_ClubSearch == nullptr || m_ClubSearch->get_Count() == 0)
        return;
    if (InMatch())
    {
        Notice(GetMsgBox(true), "", "ch_chat_user_club_prohibit");
        return;
    }
    const ChatLink& chat = ChatLink::Installed();
    AppBackButtonManager* back = AppBackButtonManager::get_Instance();
    // Both are checked before any back step, so the screens are not closed when there is no way to
    // open the club list.
    if (!chat.directClubList || !brask::IsAlive(back))
        return;
    // Id and name are taken out before the back steps close the popup that holds the list, because
    // directClubList needs them afterwards.
    const int32_t clubId =
        *static_cast<int32_t*>(brask_object_unbox(reinterpret_cast<BraskObject*>(m_ClubSearch->get_Item(0).Get())));
    brask::Ref<brask::String> name = static_cast<brask::String*>(m_ClubSearch->get_Item(1).Get());
    // The back key twice: this popup, then the chat screen.
    back->ExecuteBack();
    // Waiting is cleared after each step, so neither the second step nor the club screen starts
    // with the flag still set.
    back->set_Waiting(false);
    back->ExecuteBack();
    back->set_Waiting(false);
    chat.directClubList(clubId, name.Get());
}

// ---- ChatCardInfoPopup -------------------------------------------------------------------------
void ChatCardInfoPopup::Start()
{
    // Bound by name to OnCurSkDragFinished, which settles the focus after a drag of the skill
    // list.
    if (m_CurSkScrollPanel != nullptr)
        m_CurSkScrollPanel->onDragFinished =
            zunda::UIDraggablePanel::OnDragFinished::Create(this, "OnCurSkDragFinished");
}

void ChatCardInfoPopup::Open(bool flag, ChatMessage* msg)
{
    if (!flag)
    {
        // The level list is hidden along with the popup, so the next opening starts without the
        // previous card's list.
        if (m_CurSkObj != nullptr)
            m_CurSkObj->SetActive(false);
        ShowWithCover(this, m_BackCover.Get(), false);
        return;
    }
    m_Card = msg != nullptr ? msg->Card.Get() : nullptr;
    ShowWithCover(this, m_BackCover.Get(), true);
    InvenCard* card = m_Card.Get();
    // The popup is already up at this point: a message without a card, or a card without character
    // info, opens it but fills nothing in.
    if (card == nullptr || card->get_CharInfo() == nullptr)
        return;
    if (m_NameLabel != nullptr)
    {
        brask::String* name = DBManager::get_Instance()->GetText(card->get_CharInfo()->get_Ch_Name_ID());
        // The codes [FEF26D] and [-] switch a text colour on and off. If ui_ch_level reads
        // "Lv.{0}", level 40 and the name Rook give "[FEF26D][Lv.40][-] Rook"; a missing name
        // leaves that part empty.
        m_NameLabel->set_text(
            S(FormatText("[FEF26D][{0}][-] {1}", {FormatText(TextOf("ui_ch_level"), {std::to_string(card->get_Lv())}),
                                                  name != nullptr ? name->ToUTF8() : std::string()})));
    }
    if (m_CardIcon != nullptr)
        ResourceManager::get_Instance()->SetCharThumbnailImgSpr(m_CardIcon.Get(), card, false, nullptr);
    // Each displayer takes the value, plus count, calculator and outside increase of one stat. The
    // four must belong together; a calculator from another stat would compile just as well.
    if (m_POWDisplayer != nullptr)
        m_POWDisplayer->Display(card->get_POW(), card->get_POWPlusCnt(), card, &NumValCalculator::CalcPOW,
                                card->get_IncPOWByOutside());
    if (m_TECDisplayer != nullptr)
        m_TECDisplayer->Display(card->get_TEC(), card->get_TECPlusCnt(), card, &NumValCalculator::CalcTEC,
                                card->get_IncTECByOutside());
    if (m_PHYDisplayer != nullptr)
        m_PHYDisplayer->Display(card->get_PHY(), card->get_PHYPlusCnt(), card, &NumValCalculator::CalcPHY,
                                card->get_IncPHYByOutside());
    if (m_SPDDisplayer != nullptr)
        m_SPDDisplayer->Display(card->get_SPD(), card->get_SPDPlusCnt(), card, &NumValCalculator::CalcSPD,
                                card->get_IncSPDByOutside());
    // Looked up once, by registered name and a count of one parameter, then bound to every living
    // slot. The handler receives the tapped slot and finds its index itself.
    BraskMethod* tap = brask_class_get_method_from_name(GetClass(), "OnTapSpecializeSlot", 1);
    for (int32_t i = 0; m_SpecializeSlots != nullptr && i < m_SpecializeSlots->get_Count(); ++i)
        if (SpecializeSlotBehaviour* slot = m_SpecializeSlots->get_Item(i); brask::IsAlive(slot))
            slot->OnClickFunc = System::MulticastDelegate::Create(brask::ClassOf<System::Action>(), this, tap);
    RenderSkill();
}

// Slot i shows the card's specialized skill i, so the order of m_SpecializeSlots is the skill
// index; OnTapSpecializeSlot relies on the same order.
void ChatCardInfoPopup::RenderSkill()
{
    InvenCard* card = m_Card.Get();
    if (card == nullptr)
        return;
    for (int32_t i = 0; m_SpecializeSlots != nullptr && i < m_SpecializeSlots->get_Count(); ++i)
        if (SpecializeSlotBehaviour* slot = m_SpecializeSlots->get_Item(i); brask::IsAlive(slot))
            slot->SetData(card->GetSpecializedSkill(i), card->GetSpecializeLv(i), card->get_Lv(), false, std::nullopt,
                          nullptr);
    for (int32_t i = 0; m_LeftRightArrowObjs != nullptr && i < m_LeftRightArrowObjs->get_Count(); ++i)
    {
        KGameObject* arrow = m_LeftRightArrowObjs->get_Item(i);
        brask::Array<brask::Ref<zunda::UITweener>>* tweens =
            arrow != nullptr ? arrow->GetComponentsInChildren<zunda::UITweener>(false) : nullptr;
        // Every tween under the arrows is set playing forward and reset in one pass, so they
        // restart together at each opening.
        for (uintptr_t t = 0; tweens != nullptr && t < tweens->Length(); ++t)
        {
            (*tweens)[t]->Play(true);
            (*tweens)[t]->Reset();
        }
    }
}

// Turns the tapped slot into its index by comparing pointers; a slot that is not in the list is
// ignored.
void ChatCardInfoPopup::OnTapSpecializeSlot(SpecializeSlotBehaviour* slot)
{
    for (int32_t i = 0; m_SpecializeSlots != nullptr && i < m_SpecializeSlots->get_Count(); ++i)
        if (m_SpecializeSlots->get_Item(i).Get() == slot)
        {
            OnClickSpecializeSlot(slot, i);
            return;
        }
}

// Opens the level list of the tapped skill and focuses the level the card has. A slot without a
// skill leaves whatever is shown as it was.
void ChatCardInfoPopup::OnClickSpecializeSlot(SpecializeSlotBehaviour* slot, int32_t index)
{
    InvenCard* card = m_Card.Get();
    if (slot == nullptr || slot->get_SkillInfo() == nullptr || card == nullptr)
        return;
    if (m_CurSkObj != nullptr)
        m_CurSkObj->SetActive(true);
    if (m_SeletedSpecializeSlot != nullptr)
        m_SeletedSpecializeSlot->SetData(card->GetSpecializedSkill(index), card->GetSpecializeLv(index), card->get_Lv(),
                                         false, std::nullopt, nullptr);
    // Cleared first, so a level with no matching entry leaves no focus instead of one from the
    // previous skill.
    m_CurSkFocusedObj = nullptr;
    for (int32_t k = 0; m_CurSkInfoList != nullptr && k < m_CurSkInfoList->get_Count(); ++k)
    {
        SkillInfoBehaviour* entry = m_CurSkInfoList->get_Item(k);
        if (!brask::IsAlive(entry))
            continue;
        // Entry k shows the skill at level k, so the list position is the level: with a skill
        // level of 2 the third entry takes the focus.
        entry->SetSkill(slot->get_SkillInfo(), slot->get_CardLv(), k);
        if (k == slot->get_SkLv())
            m_CurSkFocusedObj = entry->get_gameObject();
    }
    // The false asks for no spring, so the list opens already at the entry instead of moving to
    // it.
    if (m_CurSkFocusedObj != nullptr && m_CurSkGrid != nullptr)
        UIGridExt::SetFocus(m_CurSkGrid.Get(), m_CurSkFocusedObj.Get(), false);
}

// Reads the position from the focused object's name, so the entries' objects must be named with
// their decimal index. Returns -1 without a focus or for any other kind of name.
int32_t ChatCardInfoPopup::FocusedIndex()
{
    if (m_CurSkFocusedObj == nullptr)
        return -1;
    brask::String* name = m_CurSkFocusedObj->get_name();
    const std::string text = name != nullptr ? name->ToUTF8() : std::string();
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // The first test rejects a name with no digits, the second one with something after them: "12"
    // gives 12, while "12b" stops at the b and gives -1.
    return end != text.c_str() && *end == '\0' ? static_cast<int32_t>(value) : -1;
}

// An index outside the list, or a dead entry, keeps the present focus. The focus is recorded even
// without a grid to scroll.
void ChatCardInfoPopup::Focus(int32_t index, bool spring)
{
    if (m_CurSkInfoList == nullptr || index < 0 || index >= m_CurSkInfoList->get_Count())
        return;
    SkillInfoBehaviour* entry = m_CurSkInfoList->get_Item(index);
    if (!brask::IsAlive(entry))
        return;
    m_CurSkFocusedObj = entry->get_gameObject();
    if (m_CurSkGrid != nullptr)
        UIGridExt::SetFocus(m_CurSkGrid.Get(), m_CurSkFocusedObj.Get(), spring);
}

void ChatCardInfoPopup::OnCurSkLeftClick()
{
    const int32_t index = FocusedIndex();
    // One test covers both the first entry (0) and no focus (-1).
    if (index >= 1)
        Focus(index - 1, true);
}

void ChatCardInfoPopup::OnCurSkRightClick()
{
    const int32_t index = FocusedIndex();
    // The test for -1 is needed: -1 also lies below the last index and would move the focus to
    // entry 0. With five entries, index 4 fails 4 < 4 and stays.
    if (index != -1 && m_CurSkInfoList != nullptr && index < m_CurSkInfoList->get_Count() - 1)
        Focus(index + 1, true);
}

// The focused object still names the entry from before the drag, so index is the starting point
// from which the grid picks the new one.
void ChatCardInfoPopup::OnCurSkDragFinished()
{
    const int32_t index = FocusedIndex();
    if (index == -1 || m_CurSkGrid == nullptr)
        return;
    const int32_t count = m_CurSkInfoList != nullptr ? m_CurSkInfoList->get_Count() : 0;
    // The two flags mark the first and last entry: with five entries index 0 gives true and false,
    // index 4 gives false and true, index 2 gives false twice.
    AdjustCriterionInfo* criterion =
        AdjustCriterionInfo::New(m_CurSkFocusedObj.Get(), 50.0f, index <= 0, index + 1 >= count);
    // A null answer keeps the old focus, so the arrows still have an entry to count from.
    if (KGameObject* chosen = UIGridExt::Adjust(m_CurSkGrid.Get(), false, criterion, nullptr))
        m_CurSkFocusedObj = chosen;
}

// Hides only the level list; the card popup and its cover stay up.
void ChatCardInfoPopup::OnClickSubCloseBtn()
{
    if (m_CurSkObj != nullptr)
        m_CurSkObj->SetActive(false);
}

// ---- ChatStoneInfoPopup ------------------------------------------------------------------------
void ChatStoneInfoPopup::Open(bool flag, ChatMessage* msg)
{
    ShowWithCover(this, m_BackCover.Get(), flag);
    // The slot is written only on opening; closing leaves its stone in place. A message without a
    // stone, or no message, passes null on to it.
    if (flag && m_StoneSlot != nullptr)
        m_StoneSlot->set_StoneInfo(msg != nullptr ? msg->Stone.Get() : nullptr);
}

// ---- Registration ------------------------------------------------------------------------------
void ChatUserInfoPopup::Register(brask::ClassBuilder<ChatUserInfoPopup>& c)
{
    using Self = ChatUserInfoPopup;
    // BlockUser and SendReqFriend have to stay listed here, since the question boxes' actions are
    // made from those names.
    c.Name("", "ChatUserInfoPopup")
        .Field("m_BackCover", &Self::m_BackCover)
        .Field("m_ChatUserLabel", &Self::m_ChatUserLabel)
        .Field("m_ChatUserIcon", &Self::m_ChatUserIcon)
        .Field("m_ChatUserBlock", &Self::m_ChatUserBlock)
        .Field("m_ChatUserBlockOn", &Self::m_ChatUserBlockOn)
        .Field("m_ChatUserClub", &Self::m_ChatUserClub)
        .Field("m_ClubEmblem", &Self::m_ClubEmblem)
        .Field("m_ChatUserClubLabel", &Self::m_ChatUserClubLabel)
        .Field("m_Friendsid", &Self::m_Friendsid, BRASK_FIELD_PRIVATE)
        .Field("m_Nickname", &Self::m_Nickname, BRASK_FIELD_PRIVATE)
        .Field("m_ClubSearch", &Self::m_ClubSearch, BRASK_FIELD_PRIVATE)
        .Field("C_ClubName", &Self::C_ClubName, BRASK_FIELD_PRIVATE)
        .Field("C_ClubNameEff", &Self::C_ClubNameEff, BRASK_FIELD_PRIVATE)
        .Field("C_NoClubName", &Self::C_NoClubName, BRASK_FIELD_PRIVATE)
        .Field("C_NoClubNameEff", &Self::C_NoClubNameEff, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("Open", &Self::Open)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick)
        .Method("OnClickCloseBtn", &Self::OnClickCloseBtn)
        .Method("OnClickUserBlockBtn", &Self::OnClickUserBlockBtn)
        .Method("OnClickUserReqBtn", &Self::OnClickUserReqBtn)
        .Method("OnClickUserViewBtn", &Self::OnClickUserViewBtn)
        .Method("OnClickClubViewBtn", &Self::OnClickClubViewBtn)
        .Method("BlockUser", &Self::BlockUser)
        .Method("SendReqFriend", &Self::SendReqFriend)
        .Method("OnRecv_SC_FriendFind", &Self::OnRecv_SC_FriendFind)
        .Method("OnRecv_SC_FriendRequest", &Self::OnRecv_SC_FriendRequest);
}

void ChatCardInfoPopup::Register(brask::ClassBuilder<ChatCardInfoPopup>& c)
{
    using Self = ChatCardInfoPopup;
    // OnTapSpecializeSlot and OnCurSkDragFinished are bound by these names in Open and Start.
    // OnClickSpecializeSlot is called directly from the tap handler and needs no entry.
    c.Name("", "ChatCardInfoPopup")
        .Field("m_BackCover", &Self::m_BackCover)
        .Field("m_NameLabel", &Self::m_NameLabel)
        .Field("m_CardIcon", &Self::m_CardIcon)
        .Field("m_POWDisplayer", &Self::m_POWDisplayer)
        .Field("m_TECDisplayer", &Self::m_TECDisplayer)
        .Field("m_PHYDisplayer", &Self::m_PHYDisplayer)
        .Field("m_SPDDisplayer", &Self::m_SPDDisplayer)
        .Field("m_SeletedSpecializeSlot", &Self::m_SeletedSpecializeSlot)
        .Field("m_SpecializeSlots", &Self::m_SpecializeSlots)
        .Field("m_CurSkObj", &Self::m_CurSkObj)
        .Field("m_LeftRightArrowObjs", &Self::m_LeftRightArrowObjs)
        .Field("m_CurSkScrollPanel", &Self::m_CurSkScrollPanel)
        .Field("m_CurSkGrid", &Self::m_CurSkGrid)
        .Field("m_CurSkInfoList", &Self::m_CurSkInfoList)
        .Field("m_CurSkFocusedObj", &Self::m_CurSkFocusedObj, BRASK_FIELD_PRIVATE)
        .Field("m_Card", &Self::m_Card, BRASK_FIELD_PRIVATE)
        .Method("Start", &Self::Start)
        .Method("Open", &Self::Open)
        .Method("OnClickCloseBtn", &Self::OnClickCloseBtn)
        .Method("OnTapSpecializeSlot", &Self::OnTapSpecializeSlot)
        .Method("OnCurSkLeftClick", &Self::OnCurSkLeftClick)
        .Method("OnCurSkRightClick", &Self::OnCurSkRightClick)
        .Method("OnCurSkDragFinished", &Self::OnCurSkDragFinished)
        .Method("OnClickSubCloseBtn", &Self::OnClickSubCloseBtn);
}

void ChatStoneInfoPopup::Register(brask::ClassBuilder<ChatStoneInfoPopup>& c)
{
    c.Name("", "ChatStoneInfoPopup")
        .Field("m_BackCover", &ChatStoneInfoPopup::m_BackCover)
        .Field("m_StoneSlot", &ChatStoneInfoPopup::m_StoneSlot)
        .Method("Open", &ChatStoneInfoPopup::Open)
        .Method("OnClickCloseBtn", &ChatStoneInfoPopup::OnClickCloseBtn);
}
} // namespace game
