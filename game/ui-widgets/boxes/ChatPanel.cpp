/*
 * Runs the chat screen: it shows lines as rows, sends what the player types and routes a tapped
 * link to the matching info popup. New lines enter a waiting queue that a coroutine drains one at
 * a time into AddItem, after which the table is laid out and OnRepositionTable decides how the
 * view scrolls. The two channel checkboxes decide which mode the player may write in, and the
 * button, input and colours follow that mode. Everything outside the screen is reached through the
 * shared ChatLink, whose functions may be unset and are tested before use. Shown lines return to
 * the link when the screen is destroyed, and the next Open takes them back.
 */
#include "game/ui-widgets/boxes/ChatPanel.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "game/core/AppBackButtonManager.h"
#include "game/core/OptionManager.h"
#include "game/player/ClubManager.h"
#include "game/player/InvenCard.h"
#include "game/player/PlayerAssetManager.h"
#include "game/social/ChatMessage.h"
#include "game/social/TypedText.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "game/ui-widgets/boxes/ChatInfoPopups.h"
#include "game/ui-widgets/boxes/ChatLink.h"
#include "game/ui-widgets/boxes/ChatNoticePopup.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/controls/UIButtonMessageForLongPress.h"
#include "game/ui-widgets/effects/SimpleComeOutBehaviour.h"
#include "game/ui-widgets/scenes/LoadSceneManager.h"
#include "scripting-api/application/TimeAndRandom.h" // PlayerPrefs
#include "scripting-api/core/Object.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/SpringPanel.h"
#include "zunda/TweenAlpha.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UICheckbox.h"
#include "zunda/UIDraggablePanel.h"
#include "zunda/UIInput.h"
#include "zunda/UILabel.h"
#include "zunda/UIPanel.h"
#include "zunda/UIScrollBar.h"
#include "zunda/UISlider.h"
#include "zunda/UISprite.h"
#include "zunda/UITable.h"
#include "zunda/UIWidget.h"
#include "zunda/ZundaTools.h"

namespace game
{
namespace
{
using KGameObject = KestoEngine::GameObject;

brask::String* S(const std::string& text)
{
    return brask::String::New(text);
}

brask::String* Text(const char* id)
{
    return S(TextOf(id));
}

// The scroll bar's value above which the list counts as being at its end.
constexpr float kAtEndScrollValue = 0.95f;
// How long the drain loop sleeps before it looks at an empty queue again.
constexpr float kDrainWaitSeconds = 0.1f;
constexpr float kSnapSpringStrength = 10.0f;

// Rows are removed just before the table is laid out again, so a removed row has to be gone by
// then and not merely marked for removal.
void DestroyNow(KGameObject* go)
{
    KestoEngine::Object::DestroyImmediate(reinterpret_cast<KestoEngine::Object*>(go));
}

KGameObject* Clone(KGameObject* prefab, KestoEngine::Transform* parent, const char* name)
{
    auto* go = reinterpret_cast<KGameObject*>(
        KestoEngine::Object::Instantiate(reinterpret_cast<KestoEngine::Object*>(prefab)));
    KestoEngine::Transform* t = go->get_transform();
    t->set_parent(parent);
    // Set after the parent, because these values are relative to it; the clone starts at the
    // parent's origin at normal size whatever the prefab holds.
    t->set_localPosition(KestoEngine::Vector3(0.0f, 0.0f, 0.0f));
    t->set_localScale(KestoEngine::Vector3(1.0f, 1.0f, 1.0f));
    go->set_name(S(name));
    go->SetActive(true);
    return go;
}

// The two alpha tweens that fade the list in and out: the scroll view's and its parent's.
void PlayListFades(zunda::UIDraggablePanel* panel, bool forward, bool reset)
{
    if (panel == nullptr)
        return;
    KGameObject* owners[2] = {panel->get_gameObject(), nullptr};
    // The parent is optional: a scroll view at the top of the hierarchy fades alone, and an owner
    // without a tween is skipped.
    if (KestoEngine::Transform* parent = panel->get_transform()->get_parent())
        owners[1] = parent->get_gameObject();
    for (KGameObject* owner : owners)
    {
        zunda::TweenAlpha* fade = owner != nullptr ? owner->GetComponent<zunda::TweenAlpha>() : nullptr;
        if (fade == nullptr)
            continue;
        // Opening restarts the fade from its beginning. Closing skips the reset and plays
        // backwards from the present alpha, so a screen closed in mid-fade does not jump.
        if (reset)
            fade->Reset();
        fade->Play(forward);
    }
}
} // namespace

// One instance for the whole program, made on the first call and handed out by reference, so
// whoever installs a function fills the same object the screens read. Its functions start empty,
// and calling an empty std::function throws, hence the test before each call.
ChatLink& ChatLink::Installed()
{
    static ChatLink link;
    return link;
}

// ---- ChatPanel -------------------------------------------------------------------------------
void ChatPanel::Ctor()
{
    m_SwitchBtnClubColor = KestoEngine::Color(146.0f / 255.0f, 177.0f / 255.0f, 1.0f, 1.0f);
    m_SwitchBtnNormalColor = KestoEngine::Color(1.0f, 148.0f / 255.0f, 96.0f / 255.0f, 1.0f);
    m_CurrentChatMode = static_cast<int32_t>(eChatType::NORMAL);
    // Full opacity until Open reads the saved value.
    m_SavedTransparent = 1.0f;
}

void ChatPanel::Init()
{
    // Open calls this every time; the flag keeps the callbacks from being wired more than once.
    if (m_IsInit)
        return;
    m_IsInit = true;
    // The queue may exist already, because PrintChatMessage makes it when lines arrive before the
    // first Open. Replacing it here would lose those lines.
    if (m_WaitMsg == nullptr)
        m_WaitMsg = LineList::New();
    if (m_ContentItems == nullptr)
        m_ContentItems = RowList::New();
    // The first sliding part alone reports the end of closing, and that report switches the whole
    // screen off. The other parts get no callback, so one that slides longer than the first is cut
    // short.
    if (m_ComeOutObjList != nullptr && m_ComeOutObjList->get_Count() > 0 && m_ComeOutObjList->get_Item(0) != nullptr)
        m_ComeOutObjList->get_Item(0)->set_OnEndCloseFunc(boxes::ActionOf(this, StaticClass(), "OnEndClose"));
    // The callbacks here are given by method name, so the strings have to match the names passed
    // to Method in Register.
    if (m_ChatNormalChk != nullptr)
        m_ChatNormalChk->onStateChange = zunda::UICheckbox::OnStateChange::Create(this, "OnActivateNormal");
    if (m_ChatClubChk != nullptr)
        m_ChatClubChk->onStateChange = zunda::UICheckbox::OnStateChange::Create(this, "OnActivateClub");
    if (m_DragTable != nullptr)
        m_DragTable->onReposition = zunda::UITable::OnReposition::Create(this, "OnRepositionTable");
    if (m_Write != nullptr)
    {
        m_Write->validator = zunda::UIInput::Validator::Create(this, "OnValidateChatContents");
        m_Write->onSubmit = zunda::UIInput::OnSubmit::Create(this, "OnSubmitChat");
    }
}

// Last step of closing, reached from the first part's end callback or straight from Open(false)
// when there are no parts.
void ChatPanel::OnEndClose()
{
    get_gameObject()->SetActive(false);
}

// Picks the mode from the ticked checkboxes; `clubFirst` matters when both are ticked, giving CLUB
// instead of NORMAL. With one ticked that one wins, and with none the result is SYSTEM, in which
// nothing can be written. A missing checkbox counts as unticked.
eChatType ChatPanel::PreferredMode(bool clubFirst) const
{
    const bool normal = m_ChatNormalChk != nullptr && m_ChatNormalChk->get_isChecked();
    const bool club = m_ChatClubChk != nullptr && m_ChatClubChk->get_isChecked();
    if (clubFirst)
        return club ? eChatType::CLUB : normal ? eChatType::NORMAL : eChatType::SYSTEM;
    return normal ? eChatType::NORMAL : club ? eChatType::CLUB : eChatType::SYSTEM;
}

// Gives "0" while no connection is installed.
std::string ChatPanel::ChannelText() const
{
    const ChatLink& chat = ChatLink::Installed();
    return std::to_string(chat.channel ? chat.channel() : 0);
}

void ChatPanel::Open(bool flag)
{
    if (!flag)
    {
        // The info popups close at once, while the screen itself stays active until its parts have
        // slid out.
        CloseSubPopups();
        PlayListFades(m_DragPanel.Get(), false, false);
        for (int32_t i = 0; m_ComeOutObjList != nullptr && i < m_ComeOutObjList->get_Count(); ++i)
            if (SimpleComeOutBehaviour* part = m_ComeOutObjList->get_Item(i))
                part->setClose();
        // Without parts to slide out the screen closes at once.
        if (m_ComeOutObjList == nullptr || m_ComeOutObjList->get_Count() == 0)
            OnEndClose();
        return;
    }
    Init();
    get_gameObject()->SetActive(true);
    if (m_Write != nullptr)
    {
        m_Write->set_text(S(""));
        m_Write->set_defaultText(Text("ch_chat_message_input"));
    }
    const ChatLink& chat = ChatLink::Installed();
    // A switch whose link function is not installed reads as off.
    if (m_ChatNormalChk != nullptr)
        m_ChatNormalChk->set_isChecked(chat.normalChat && chat.normalChat());
    if (m_ChatClubChk != nullptr)
        m_ChatClubChk->set_isChecked(chat.clubChat && chat.clubChat());
    // A channel the player can no longer write to gives way to the preferred one; no channel at
    // all stays so.
    const eChatType preferred = PreferredMode(false);
    const eChatType current = get_CurrentChatMode();
    const bool normalOff = m_ChatNormalChk == nullptr || !m_ChatNormalChk->get_isChecked();
    const bool clubOff = m_ChatClubChk == nullptr || !m_ChatClubChk->get_isChecked();
    // With NORMAL current, the normal switch off and the club switch on, the mode becomes CLUB;
    // with both off it becomes SYSTEM. A current SYSTEM matches neither case and is left alone.
    if (preferred != current &&
        ((current == eChatType::NORMAL && normalOff) || (current == eChatType::CLUB && clubOff)))
        m_CurrentChatMode = static_cast<int32_t>(preferred);
    SetTitle();
    for (int32_t i = 0; m_ComeOutObjList != nullptr && i < m_ComeOutObjList->get_Count(); ++i)
        if (SimpleComeOutBehaviour* part = m_ComeOutObjList->get_Item(i))
            part->setOpen();
    PlayListFades(m_DragPanel.Get(), true, true);
    // The kept lines below are positioned by m_OnPopMessage, which jumps to the end, so a follow
    // request left from an earlier session must not add a spring on top.
    m_ForwardScroll = false;
    if (chat.popMessage)
    {
        // The link's own list is empty after this call, so this screen now holds the lines until
        // OnDestroy hands them back.
        brask::Ref<LineList> kept = chat.popMessage();
        for (int32_t i = 0; kept != nullptr && i < kept->get_Count(); ++i)
        {
            // Raised again for every line, because OnRepositionTable lowers it each time it
            // handles one.
            m_OnPopMessage = true;
            AddItem(kept->get_Item(i));
            if (m_DragTable != nullptr)
                m_DragTable->Reposition();
        }
    }
    // Stopping first leaves a single drain loop after repeated opens. Two loops would both work on
    // the head of m_WaitMsg, and a line could be shown twice or dropped.
    StopCoroutine(S("AddItemCouroutine"));
    StartCoroutine(S("AddItemCouroutine"));
    // A player with nothing saved gets 1.0. The key is the one set_Transparent writes to.
    m_SavedTransparent = KestoEngine::PlayerPrefs::GetFloat(
        OptionManager::get_Instance()->GetPlayerPrefsKey(S(c_SaveTransparent)), 1.0f);
    if (m_TransSlider != nullptr)
        m_TransSlider->set_sliderValue(m_SavedTransparent);
    // The slider reports only a change; the background takes the saved opacity either way.
    OnSliderChange(m_SavedTransparent);
}

// OpenLink and OnClickNoticeTitle call this before they open anything, so a new popup replaces the
// one on show instead of covering it.
void ChatPanel::CloseSubPopups()
{
    if (m_ChatNoticePopup != nullptr)
        m_ChatNoticePopup->Open(false, nullptr);
    if (m_ChatUserInfoPopup != nullptr)
        m_ChatUserInfoPopup->Open(false, nullptr);
    if (m_ChatStoneInfoPopup != nullptr)
        m_ChatStoneInfoPopup->Open(false, nullptr);
    if (m_ChatCardInfoPopup != nullptr)
        m_ChatCardInfoPopup->Open(false, nullptr);
}

// Only queues the line; the row is built later by AddItemCouroutine. It may run before Init, so it
// makes the queue itself. A null line is dropped here.
void ChatPanel::PrintChatMessage(ChatMessage* cm)
{
    if (cm == nullptr)
        return;
    if (m_WaitMsg == nullptr)
        m_WaitMsg = LineList::New();
    m_WaitMsg->Add(cm);
}

// Endless loop that moves waiting lines into the list in order of arrival. It handles one line per
// resume, so a burst of messages is spread out and each row is laid out before the next is added.
brask::Enumerator ChatPanel::AddItemCouroutine()
{
    for (;;)
    {
        if (m_WaitMsg == nullptr || m_WaitMsg->get_Count() == 0)
        {
            co_yield KestoEngine::WaitForSeconds::New(kDrainWaitSeconds);
            continue;
        }
        // Holds the line for the rest of this pass, beyond its removal from the queue.
        brask::Ref<ChatMessage> cm = m_WaitMsg->get_Item(0);
        zunda::UIScrollBar* bar = m_DragPanel != nullptr ? m_DragPanel->verticalScrollBar.Get() : nullptr;
        // Decided before the row is added, since the new row changes the bar. At 0.97 the view
        // follows any new line; at 0.5 the player is reading older lines, and only a line of their
        // own pulls the view down.
        if (bar != nullptr && bar->get_scrollValue() > kAtEndScrollValue)
            m_ForwardScroll = true;
        else
            m_ForwardScroll = cm->IsOwnTalk();
        AddItem(cm.Get());
        // The head is still the line just shown, as PrintChatMessage adds at the tail.
        m_WaitMsg->RemoveAt(0);
        if (m_DragTable != nullptr)
            m_DragTable->Reposition();
        // Gives control back after each line even when more are waiting.
        co_yield nullptr;
    }
}

// Turns one line into a row. A system line first acts on the screen, changing channel numbers, the
// club switch or the whole list, and then gets its own row, except CLEAR, which ends here.
void ChatPanel::AddItem(ChatMessage* cm)
{
    if (cm == nullptr)
        return;
    if (m_ContentItems == nullptr)
        m_ContentItems = RowList::New();
    if (cm->get_ChatType() == eChatType::SYSTEM)
        switch (cm->get_ChatSystemType())
        {
            case eChatSystemType::CHANNEL_ENTER:
                // The number comes from the link's current channel, not from the line, so the link
                // has to know the new channel before this line is shown.
                if (m_EnableChNum != nullptr)
                    m_EnableChNum->set_text(S(ChannelText()));
                if (m_DisableChNum != nullptr)
                    m_DisableChNum->set_text(S(ChannelText()));
                break;
            case eChatSystemType::CLEAR:
                // The list can hold rows whose objects are gone already, so each is tested before
                // it is destroyed. m_ContentIndex is not reset, and later rows go on counting
                // upwards.
                for (int32_t i = 0; i < m_ContentItems->get_Count(); ++i)
                    if (ChatListItem* row = m_ContentItems->get_Item(i); brask::IsAlive(row))
                        DestroyNow(row->get_gameObject());
                m_ContentItems->Clear();
                return;
            case eChatSystemType::CLUB_CHANNEL_IN:
                if (m_ChatClubChk != nullptr)
                    m_ChatClubChk->set_isChecked(true);
                break;
            case eChatSystemType::CLUB_CHANNEL_OUT:
                if (m_ChatClubChk != nullptr)
                    m_ChatClubChk->set_isChecked(false);
                break;
            default: break;
        }
    KGameObject* go = CreateNewItem();
    ChatListItem* row = go != nullptr ? go->GetComponent<ChatListItem>() : nullptr;
    if (row == nullptr)
        return;
    // Filled before it joins m_ContentItems, so the rows in that list carry their line for
    // OnDestroy to collect.
    row->SetData(cm);
    // The oldest row goes before the new one is added, so the list does not grow beyond c_MaxRows.
    if (m_ContentItems->get_Count() >= c_MaxRows)
    {
        // The reference keeps the row reachable after RemoveAt, until its object is destroyed.
        brask::Ref<ChatListItem> oldest = m_ContentItems->get_Item(0);
        m_ContentItems->RemoveAt(0);
        if (brask::IsAlive(oldest.Get()))
            DestroyNow(oldest->get_gameObject());
    }
    m_ContentItems->Add(row);
}

// The table orders its children by name, so rows are numbered with eight padded digits: 00000009
// sorts before 00000010. The counter rises with every row and does not go back when old rows are
// dropped, which keeps a new row below all the others.
KGameObject* ChatPanel::CreateNewItem()
{
    if (m_ListItemPrefab == nullptr || m_DragTable == nullptr)
        return nullptr;
    char name[16];
    std::snprintf(name, sizeof name, "%08d", m_ContentIndex);
    ++m_ContentIndex;
    return Clone(m_ListItemPrefab.Get(), m_DragTable->get_transform(), name);
}

void ChatPanel::SetTitle()
{
    const std::string channel = ChannelText();
    if (m_EnableChNum != nullptr)
        m_EnableChNum->set_text(S(channel));
    if (m_DisableChNum != nullptr)
        m_DisableChNum->set_text(S(channel));
    if (m_EnableClub != nullptr)
        m_EnableClub->set_text(Text("ch_chat_club_title"));
    if (m_DisableClub != nullptr)
        m_DisableClub->set_text(Text("ch_chat_club_title"));
    const ChatLink& chat = ChatLink::Installed();
    const std::vector<std::string> notices = chat.notices ? chat.notices() : std::vector<std::string>();
    // The first label is a fixed heading, so label j takes notice j - 1. With "Event\nDetails" and
    // "Sale" and four labels, they read heading, "Event", "Sale" and nothing.
    size_t next = 0;
    for (int32_t j = 0; m_NoticeLabels != nullptr && j < m_NoticeLabels->get_Count(); ++j)
    {
        std::string text;
        if (j == 0)
            text = TextOf("ch_chat_notice_1st");
        else if (next < notices.size())
        {
            text = notices[next++];
            // Without a line break find returns npos, and the whole notice is kept. The full text
            // is shown by the notice popup.
            text = text.substr(0, text.find('\n'));
        }
        if (zunda::UILabel* label = m_NoticeLabels->get_Item(j))
            label->set_text(S(text));
        // The button list may be shorter than the label list. A button is hidden when its label is
        // blank, so there is no tappable empty title.
        if (m_NoticeBtns != nullptr && j < m_NoticeBtns->get_Count())
            if (KGameObject* button = m_NoticeBtns->get_Item(j))
                button->SetActive(text.find_first_not_of(" \t\r\n\v\f") != std::string::npos);
    }
}

void ChatPanel::SetAlphaGroup(KGameObject* go, float alpha)
{
    if (go == nullptr)
        return;
    // The false leaves inactive widgets out, so a widget that is switched on later still has its
    // earlier alpha.
    brask::Array<brask::Ref<zunda::UIWidget>>* widgets = go->GetComponentsInChildren<zunda::UIWidget>(false);
    for (uintptr_t i = 0; widgets != nullptr && i < widgets->Length(); ++i)
        (*widgets)[i]->set_alpha(alpha);
}

// Draws the switch button and the input from the current mode alone, so a method that changes
// m_CurrentChatMode calls it afterwards. In SYSTEM mode both are disabled and dimmed, and the
// button keeps the normal channel's colour and text.
void ChatPanel::SetSwitchBtnState()
{
    const eChatType mode = get_CurrentChatMode();
    const bool writable = mode != eChatType::SYSTEM;
    if (m_SwitchBtn != nullptr)
        m_SwitchBtn->set_enabled(writable);
    if (m_Write != nullptr)
        m_Write->set_enabled(writable);
    if (m_SwitchBtnBg != nullptr)
        m_SwitchBtnBg->set_color(mode == eChatType::CLUB ? m_SwitchBtnClubColor : m_SwitchBtnNormalColor);
    if (m_SwitchBtnLabel != nullptr)
        m_SwitchBtnLabel->set_text(mode == eChatType::CLUB
                                       ? Text("ch_chat_club_channel_button")
                                       : S(FormatText(TextOf("ch_chat_normal_channel_button"), {ChannelText()})));
    if (m_SwitchBtn != nullptr)
        SetAlphaGroup(m_SwitchBtn->get_gameObject(), writable ? c_Enable_alpha : c_Disable_alpha);
    if (m_Write != nullptr)
        SetAlphaGroup(m_Write->get_gameObject(), writable ? c_Enable_alpha : c_Disable_alpha);
}

void ChatPanel::OnClickSwitchBtn()
{
    // From NORMAL the target is CLUB; from CLUB or SYSTEM it is NORMAL.
    const bool toClub = get_CurrentChatMode() == eChatType::NORMAL;
    zunda::UICheckbox* needed = toClub ? m_ChatClubChk.Get() : m_ChatNormalChk.Get();
    // The mode moves only to a channel that is ticked; otherwise the click changes nothing and the
    // button is just redrawn.
    if (needed != nullptr && needed->get_isChecked())
        m_CurrentChatMode = static_cast<int32_t>(toClub ? eChatType::CLUB : eChatType::NORMAL);
    SetSwitchBtnState();
}

void ChatPanel::OnActivateNormal(bool state)
{
    const ChatLink& chat = ChatLink::Installed();
    if (chat.setNormalChat)
        chat.setNormalChat(state);
    // Taken from the checkboxes, with normal chat first: ticking it selects NORMAL even with club
    // chat on, and unticking it falls back to CLUB if that is ticked, else to SYSTEM.
    m_CurrentChatMode = static_cast<int32_t>(PreferredMode(false));
    SetSwitchBtnState();
    if (m_ChangeChBtn != nullptr)
    {
        // Changing the channel number concerns normal chat, so its button follows this switch and
        // not the club one.
        m_ChangeChBtn->set_enabled(state);
        SetAlphaGroup(m_ChangeChBtn->get_gameObject(), state ? c_Enable_alpha : c_Disable_alpha);
    }
    // The server is told as well; the first argument is 0 for normal chat and 1 for club chat, as
    // in OnActivateClub.
    if (chat.send)
        chat.send(BuildTalkSwitch(0, state));
}

// Finds a message box for the scene on show. A living MsgBoxManager decides alone, even if its box
// is null; the match is asked only without one. The result may be null or dead, so callers test it
// with IsAlive.
MsgBoxYNBehaviour* ChatPanel::SceneBox(bool notice)
{
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    if (brask::IsAlive(boxes))
        return notice ? boxes->MsgBoxNotice.Get() : boxes->MsgBoxYN.Get();
    const ChatLink& chat = ChatLink::Installed();
    return chat.battleBox ? chat.battleBox(notice) : nullptr;
}

void ChatPanel::OnActivateClub(bool state)
{
    // Club chat needs a club. The refusal returns before the link and the server hear of the
    // change, so neither has to be corrected afterwards.
    if (state && !ClubManager::get_Instance()->get_IsMyClubExist())
    {
        if (MsgBoxYNBehaviour* box = SceneBox(true); brask::IsAlive(box))
            box->Open(nullptr, S("ui_club_main"), S("ui_club_chat_enter_fail"));
        // Takes the tick back. Should this report here again, `state` is false and the refusal is
        // not repeated.
        if (m_ChatClubChk != nullptr)
            m_ChatClubChk->set_isChecked(false);
        return;
    }
    const ChatLink& chat = ChatLink::Installed();
    if (chat.setClubChat)
        chat.setClubChat(state);
    // Club chat comes first here, so ticking it makes CLUB the writing mode even with normal chat
    // on.
    m_CurrentChatMode = static_cast<int32_t>(PreferredMode(true));
    SetSwitchBtnState();
    if (chat.send)
        chat.send(BuildTalkSwitch(1, state));
}

// Runs after the table has laid out its rows and chooses the scroll position: a jump to the end
// for kept lines, a spring to the end when the view should follow, and otherwise no movement while
// the content is taller than the view.
void ChatPanel::OnRepositionTable()
{
    if (m_DragTable == nullptr || m_DragPanel == nullptr)
        return;
    zunda::ZundaTools::AddWidgetCollider(m_DragTable->get_gameObject());
    if (m_OnPopMessage)
    {
        // Content that fits the view needs no scrolling, but the flag is lowered either way so
        // that it does not affect the next line.
        if (m_DragPanel->get_shouldMoveVertically())
            m_DragPanel->SetDragAmount(0.0f, 1.0f, false);
        m_OnPopMessage = false;
    }
    zunda::UIScrollBar* bar = m_DragPanel->verticalScrollBar.Get();
    // A missing bar counts as size 1, the size that stands for everything being visible.
    const float barSize = bar != nullptr ? bar->get_barSize() : 1.0f;
    const KestoEngine::Bounds b = m_DragPanel->get_bounds();
    zunda::UIPanel* panel = m_DragPanel->get_panel();
    const KestoEngine::Vector4 clip = panel != nullptr ? panel->get_clipRange() : KestoEngine::Vector4(0, 0, 0, 0);
    const float height = b.max().y - b.min().y;
    // The second case catches the moment the content first outgrows the view: the bar was full
    // last time and is smaller now, so the view goes to the end though no one asked it to follow.
    if (m_ForwardScroll || (m_befBarSize == 1.0f && barSize < 1.0f))
    {
        // Bounds without width or height give nothing to align to. m_befBarSize keeps its old
        // value, so a first overflow can still be noticed next time.
        if (b.max().x - b.min().x == 0.0f || height == 0.0f)
            return;
        // The bottom of the content meets the bottom of the view.
        KestoEngine::Transform* t = m_DragPanel->get_transform();
        KestoEngine::Vector3 to = t->get_localPosition();
        // clip.y is the centre of the view and clip.w its height. With centre 0, height 400 and
        // content ending at -260, the view ends at -200, so the content moves by 0 - (200 - 260) =
        // 60 upwards.
        to.y += clip.y - (clip.w * 0.5f + b.min().y);
        zunda::SpringPanel::Begin(m_DragPanel->get_gameObject(), to, kSnapSpringStrength, nullptr);
    }
    else if (height < clip.w && bar != nullptr)
        bar->set_scrollValue(1.0f);
    // Kept for the next layout, which compares it with the new size to notice the first overflow.
    m_befBarSize = bar != nullptr ? bar->get_barSize() : 1.0f;
}

// Decides whether one more character may be typed: returning `c` accepts it and 0 refuses it. The
// test weighs the text already there, not the new character. Without an input field the limit is 0
// and everything is refused.
char16_t ChatPanel::OnValidateChatContents(brask::String* text, char16_t c)
{
    const std::string utf8 = text != nullptr ? text->ToUTF8() : std::string();
    const int32_t b = static_cast<int32_t>(utf8.size());
    const int32_t n = text != nullptr ? text->Length() : 0;
    const int32_t limit = m_Write != nullptr ? m_Write->maxChars : 0;
    // Wide characters count for more than one: the bytes beyond one per character, halved.
    if (b < limit || n + (b - n) / 2 < limit)
        return c;
    return 0;
}

// Builds a talk message for the current mode and sends it. No message but a box means the text was
// refused and stays for the player to correct; no message and no box just empties the input.
void ChatPanel::OnSubmitChat(brask::String* text)
{
    if (m_Write == nullptr)
        return;
    const ChatLink& chat = ChatLink::Installed();
    // A separate reference handed to BuildTalk, so the text put back into the input on a refusal
    // is this one and not the `text` argument.
    brask::Ref<brask::String> input = m_Write->get_text();
    ReplyOutcomes out;
    C2C_Talk* talk = BuildTalk(text, get_CurrentChatMode() == eChatType::NORMAL,
                               PlayerAssetManager::get_Instance().get_NickName(), input, out);
    if (talk == nullptr && !out.boxes.empty())
    {
        // A prohibited word: the input shows the cleaned text and a box says why.
        MsgBoxYNBehaviour* box = SceneBox(true);
        // With no box to explain the refusal, the input is left as it is and nothing is sent.
        if (!brask::IsAlive(box))
            return;
        m_Write->set_text(input.Get());
        box->Open(nullptr, S(out.boxes[0].title), S(out.boxes[0].text));
        return;
    }
    if (talk != nullptr && chat.send)
        chat.send(talk);
    // Emptied whether or not the message went out, because the result of send is not looked at.
    m_Write->set_text(S(""));
    m_Write->set_defaultText(Text("ch_chat_message_input"));
}

void ChatPanel::OnSubmitChNum(brask::String* text)
{
    // The field is cleared whatever the outcome; the typed number is still in `text`.
    if (m_ChNum != nullptr)
    {
        m_ChNum->set_text(S(""));
        m_ChNum->set_defaultText(S(""));
    }
    const ChatLink& chat = ChatLink::Installed();
    CS_Channel_Join* join =
        BuildChannelJoin(text != nullptr ? text->ToUTF8() : std::string(), chat.channel ? chat.channel() : 0);
    // A null join means there is nothing to ask the server for.
    if (join != nullptr && chat.send)
        chat.send(join);
}

void ChatPanel::OnClickChangeChBtn()
{
    // Just puts the cursor in the number field; the change of channel happens in OnSubmitChNum.
    if (m_ChNum != nullptr)
        m_ChNum->set_selected(true);
}

void ChatPanel::OnClickNoticeTitle()
{
    // This also hides an open notice popup, which empties its table before it is filled again.
    CloseSubPopups();
    if (m_ChatNoticePopup != nullptr)
        m_ChatNoticePopup->Open(true, nullptr);
}

// Applies an opacity from the slider, or from Open with the saved value. The position 0 to 1 is
// mapped onto c_Min_alpha to c_Max_alpha, so 0.5 gives the alpha halfway between them.
void ChatPanel::OnSliderChange(float value)
{
    const float v = std::clamp(value, 0.0f, 1.0f);
    const float a = c_Min_alpha + (c_Max_alpha - c_Min_alpha) * v;
    // Saves the slider position, not the alpha, since Open feeds the saved value back through this
    // mapping.
    set_Transparent(value);
    if (m_Bg != nullptr)
        SetAlphaGroup(m_Bg->get_gameObject(), a);
    // Shows the alpha as a whole percentage. The small addition offsets float error: 69.99999
    // would otherwise be cut to 69 instead of showing 70.
    if (m_TranLabel != nullptr)
        m_TranLabel->set_text(S(std::to_string(static_cast<int32_t>(std::floor(a * 100.0f + 1e-4f)))));
}

void ChatPanel::set_Transparent(float value)
{
    m_SavedTransparent = value;
    KestoEngine::PlayerPrefs::SetFloat(OptionManager::get_Instance()->GetPlayerPrefsKey(S(c_SaveTransparent)), value);
}

// Sends a tapped line to its popup: any talk line to the writer's, and a GET system line to the
// card's if it carries a card, else to the stone's. Other system lines open nothing.
void ChatPanel::OpenLink(ChatMessage* msg)
{
    // Comes before the null test, so a call without a line still closes what is open.
    CloseSubPopups();
    if (msg == nullptr)
        return;
    if (msg->get_ChatType() != eChatType::SYSTEM)
    {
        if (m_ChatUserInfoPopup != nullptr)
            m_ChatUserInfoPopup->Open(true, msg);
        return;
    }
    if (msg->get_ChatSystemType() != eChatSystemType::GET)
        return;
    if (msg->Card != nullptr)
    {
        if (m_ChatCardInfoPopup != nullptr)
            m_ChatCardInfoPopup->Open(true, msg);
    }
    else if (m_ChatStoneInfoPopup != nullptr)
        m_ChatStoneInfoPopup->Open(true, msg);
}

// The screen is registered for the back button while it is enabled; OnDisable must undo this, or a
// hidden screen would stay registered.
void ChatPanel::OnEnable()
{
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance(); brask::IsAlive(back))
        back->AddObject(this);
}

void ChatPanel::OnDisable()
{
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance(); brask::IsAlive(back))
        back->RemoveObject(this);
}

// Hands the shown lines back to the link, oldest first, for the next screen to pop. The link puts
// them before the lines it has kept since, which preserves the order.
void ChatPanel::OnDestroy()
{
    const ChatLink& chat = ChatLink::Installed();
    if (!chat.pushMessage || m_ContentItems == nullptr)
        return;
    brask::Ref<LineList> shown = LineList::New();
    for (int32_t i = 0; i < m_ContentItems->get_Count(); ++i)
        if (ChatListItem* row = m_ContentItems->get_Item(i); row != nullptr && row->get_ChatMessage() != nullptr)
            shown->Add(row->get_ChatMessage());
    chat.pushMessage(shown.Get());
}

// ---- ChatListItem ---------------------------------------------------------------------------
void ChatListItem::SetData(ChatMessage* msg)
{
    // Stored before the early return, as OnClickLink and the panel's OnDestroy read it from the
    // row.
    m_ChatMessage = msg;
    if (msg == nullptr || m_ChatMsg == nullptr)
        return;
    KestoEngine::Transform* labelAt = m_ChatMsg->get_transform();
    // Own lines get their marker, position and line width before the text is measured, because the
    // underline below is computed from the label's x and width.
    if (msg->IsOwnTalk())
    {
        if (m_Mine != nullptr)
            m_Mine->SetActive(true);
        KestoEngine::Vector3 at = labelAt->get_localPosition();
        at.x = c_MineX;
        labelAt->set_localPosition(at);
        m_ChatMsg->set_lineWidth(c_MineLineWidth);
    }
    m_ChatMsg->set_text(msg->Message.Get());
    // A label without a font prints nothing, so there is nothing to underline.
    if (!msg->HasLink() || msg->Message == nullptr || m_ChatMsg->get_font() == nullptr)
        return;
    brask::String* text = msg->Message.Get();
    // Keeps 0 <= start <= end <= length even if the line's indices do not fit its text: with 10
    // characters, 12 and 8 both become 10, which gives an underline of no width.
    const int32_t start = std::clamp(msg->UnderlineStartInd, 0, text->Length());
    const int32_t end = std::clamp(msg->UnderlineEndInd, start, text->Length());
    // The underline runs from where the text before the link ends to where the text through the
    // link ends.
    const KestoEngine::Vector2 before = m_ChatMsg->CalculateEndPos(brask::String::NewUTF16(text->Chars(), start));
    const KestoEngine::Vector2 through = m_ChatMsg->CalculateEndPos(brask::String::NewUTF16(text->Chars(), end));
    const float x1 = before.x, h = before.y, x2 = through.x;
    const float w = static_cast<float>(m_ChatMsg->get_lineWidth());
    const float labelX = labelAt->get_localPosition().x;
    // Moves a segment without changing its depth and stretches its sprite to the given width. A
    // null segment, as made without a prefab, is ignored.
    auto place = [](KGameObject* segment, float x, float y, float width) {
        if (segment == nullptr)
            return;
        KestoEngine::Transform* t = segment->get_transform();
        t->set_localPosition(KestoEngine::Vector3(x, y, t->get_localPosition().z));
        if (zunda::UISprite* line = segment->GetComponentInChildren<zunda::UISprite>())
        {
            KestoEngine::Transform* lt = line->get_transform();
            KestoEngine::Vector3 scale = lt->get_localScale();
            scale.x = width;
            lt->set_localScale(scale);
        }
    };
    KGameObject* first = CreateNewItem(0, msg->UnderlineColor);
    // With w = 300, x1 = 100 and x2 = 180 the link fits its line, and one segment 80 wide is
    // enough. With x1 = 250 and x2 = 340 it is split into 50 on the first line and 40 on the next.
    if (x2 <= w)
    {
        place(first, x1 + labelX, h * -0.9f, x2 - x1);
        return;
    }
    // The link wraps: the rest is underlined from the label's left edge one line lower.
    place(first, x1 + labelX, h * -0.9f, w - x1);
    place(CreateNewItem(1, msg->UnderlineColor), labelX, h * -1.9f, x2 - w);
}

// Makes one underline segment in the link's colour; the index serves as its name. Null without a
// prefab.
KGameObject* ChatListItem::CreateNewItem(int32_t index, KestoEngine::Color color)
{
    if (m_UnderlinePrefab == nullptr)
        return nullptr;
    char name[16];
    std::snprintf(name, sizeof name, "%04d", index);
    KGameObject* segment = Clone(m_UnderlinePrefab.Get(), get_transform(), name);
    // Taps land on the segment, but the line belongs to the row, so both kinds of press are
    // directed to the row's object.
    if (auto* longPress = segment->GetComponentInChildren<UIButtonMessageForLongPress>())
        longPress->target = get_gameObject();
    if (auto* click = segment->GetComponentInChildren<zunda::UIButtonMessage>())
        click->target = get_gameObject();
    if (zunda::UISprite* line = segment->GetComponentInChildren<zunda::UISprite>())
        line->set_color(color);
    return segment;
}

// Passes the line to the chat screen on show. In a battle that is the match's chat if it is open;
// otherwise it is the message-box manager's chat popup, provided it is alive and active. With
// neither, the tap does nothing.
void ChatListItem::OnClickLink(KGameObject*)
{
    const ChatLink& chat = ChatLink::Installed();
    LoadSceneManager* scenes = LoadSceneManager::get_Instance();
    if (brask::IsAlive(scenes) && scenes->eLoadScene == eSCENE::BATTLE && chat.battleChat)
        if (ChatPanel* battle = chat.battleChat(); brask::IsAlive(battle))
        {
            battle->OpenLink(m_ChatMessage.Get());
            return;
        }
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    if (brask::IsAlive(boxes) && brask::IsAlive(boxes->ChatPopup.Get()) &&
        boxes->ChatPopup->get_gameObject()->get_activeSelf())
        boxes->ChatPopup->OpenLink(m_ChatMessage.Get());
}

// ---- Registration ---------------------------------------------------------------------------
void ChatPanel::Register(brask::ClassBuilder<ChatPanel>& c)
{
    using Self = ChatPanel;
    // These names are used at run time: Init's callbacks and StartCoroutine find methods by them,
    // so a renamed method needs the same change here and in those strings, including the spelling
    // of AddItemCouroutine.
    c.Name("", "ChatPanel")
        .Field("m_ComeOutObjList", &Self::m_ComeOutObjList)
        .Field("m_NoticeLabels", &Self::m_NoticeLabels)
        .Field("m_NoticeBtns", &Self::m_NoticeBtns)
        .Field("m_MiniChatPrefab", &Self::m_MiniChatPrefab)
        .Field("m_ChatNormalChk", &Self::m_ChatNormalChk)
        .Field("m_ChatClubChk", &Self::m_ChatClubChk)
        .Field("m_DragPanel", &Self::m_DragPanel)
        .Field("m_DragTable", &Self::m_DragTable)
        .Field("m_ListItemPrefab", &Self::m_ListItemPrefab)
        .Field("m_Write", &Self::m_Write)
        .Field("m_WriteInput", &Self::m_WriteInput)
        .Field("m_ChNum", &Self::m_ChNum)
        .Field("m_ChangeChBtn", &Self::m_ChangeChBtn)
        .Field("m_SwitchBtn", &Self::m_SwitchBtn)
        .Field("m_SwitchBtnBg", &Self::m_SwitchBtnBg)
        .Field("m_SwitchBtnLabel", &Self::m_SwitchBtnLabel)
        .Field("m_EnableClub", &Self::m_EnableClub)
        .Field("m_DisableClub", &Self::m_DisableClub)
        .Field("m_EnableChNum", &Self::m_EnableChNum)
        .Field("m_DisableChNum", &Self::m_DisableChNum)
        .Field("m_TranLabel", &Self::m_TranLabel)
        .Field("m_Bg", &Self::m_Bg)
        .Field("m_ChatNoticePopup", &Self::m_ChatNoticePopup)
        .Field("m_ChatUserInfoPopup", &Self::m_ChatUserInfoPopup)
        .Field("m_ChatCardInfoPopup", &Self::m_ChatCardInfoPopup)
        .Field("m_ChatStoneInfoPopup", &Self::m_ChatStoneInfoPopup)
        .Field("m_TransSlider", &Self::m_TransSlider)
        .Field("m_SwitchBtnClubColor", &Self::m_SwitchBtnClubColor, BRASK_FIELD_PRIVATE)
        .Field("m_SwitchBtnNormalColor", &Self::m_SwitchBtnNormalColor, BRASK_FIELD_PRIVATE)
        .Field("m_IsInit", &Self::m_IsInit, BRASK_FIELD_PRIVATE)
        .Field("m_CurrentChatMode", &Self::m_CurrentChatMode, BRASK_FIELD_PRIVATE)
        .Field("m_befBarSize", &Self::m_befBarSize, BRASK_FIELD_PRIVATE)
        .Field("m_ForwardScroll", &Self::m_ForwardScroll, BRASK_FIELD_PRIVATE)
        .Field("m_OnPopMessage", &Self::m_OnPopMessage, BRASK_FIELD_PRIVATE)
        .Field("m_ContentIndex", &Self::m_ContentIndex, BRASK_FIELD_PRIVATE)
        .Field("m_WaitMsg", &Self::m_WaitMsg, BRASK_FIELD_PRIVATE)
        .Field("m_ContentItems", &Self::m_ContentItems, BRASK_FIELD_PRIVATE)
        .Field("m_SavedTransparent", &Self::m_SavedTransparent, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("Open", &Self::Open)
        .Method("PrintChatMessage", &Self::PrintChatMessage)
        .Method("OpenLink", &Self::OpenLink)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick)
        .Method("get_Transparent", &Self::get_Transparent)
        .Method("set_Transparent", &Self::set_Transparent)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("OnDestroy", &Self::OnDestroy)
        .Method("OnEndClose", &Self::OnEndClose)
        .Method("OnActivateNormal", &Self::OnActivateNormal)
        .Method("OnActivateClub", &Self::OnActivateClub)
        .Method("OnRepositionTable", &Self::OnRepositionTable)
        .Method("OnValidateChatContents", &Self::OnValidateChatContents)
        .Method("OnSubmitChat", &Self::OnSubmitChat)
        .Method("OnSubmitChNum", &Self::OnSubmitChNum)
        .Method("OnClickChangeChBtn", &Self::OnClickChangeChBtn)
        .Method("OnClickSwitchBtn", &Self::OnClickSwitchBtn)
        .Method("OnClickNoticeTitle", &Self::OnClickNoticeTitle)
        .Method("OnSliderChange", &Self::OnSliderChange)
        .Method("AddItemCouroutine", &Self::AddItemCouroutine);
}

void ChatListItem::Register(brask::ClassBuilder<ChatListItem>& c)
{
    // The line is registered along with the prefab links but marked private, as SetData fills it.
    c.Name("", "ChatListItem")
        .Field("m_UnderlinePrefab", &ChatListItem::m_UnderlinePrefab)
        .Field("m_ChatMsg", &ChatListItem::m_ChatMsg)
        .Field("m_Mine", &ChatListItem::m_Mine)
        .Field("m_ChatMessage", &ChatListItem::m_ChatMessage, BRASK_FIELD_PRIVATE)
        .Method("SetData", &ChatListItem::SetData)
        .Method("OnClickLink", &ChatListItem::OnClickLink);
}
} // namespace game
