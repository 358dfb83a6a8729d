#pragma once
// ChatPanel: the chat screen. One list of chat lines (talk of both channels and system lines, in
// arrival order, at most 101 rows, one ChatListItem each), the input line with the switch button
// that picks the channel written to, the check boxes of the normal and club channels (also
// switched on the chat server), the normal channel's number with its entry field, the notice
// strip and the background opacity slider. A line's link opens one of the info popups; the
// notice strip opens the notice popup.
// Outside matches the message-box manager holds the screen (ChatPopup); in a match the battle
// popup manager loads its own from "Prefab/Main/ChatPanel". While the screen is open the chat
// client hands it each line (PrintChatMessage), which a drain coroutine moves into the list one
// per frame; opening takes over the lines the client kept meanwhile, destroying the screen hands
// the shown lines back. The chat connection is reached through ChatLink.
#include <cstdint>

#include "game/messages/Messages.gen.h" // eChatType
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/math/Shapes.h" // Color
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"
#include "stand-ins/brask/Coroutine.h"

namespace KestoEngine
{
class GameObject;
}
namespace zunda
{
class UICheckbox;
class UIButtonMessage;
class UIDraggablePanel;
class UIInput;
class UILabel;
class UISlider;
class UISprite;
class UITable;
} // namespace zunda

namespace game
{
class ChatCardInfoPopup;
class ChatListItem;
class ChatMessage;
class ChatNoticePopup;
class ChatStoneInfoPopup;
class ChatUserInfoPopup;
class MsgBoxYNBehaviour;
class SimpleComeOutBehaviour;

class ChatPanel : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ChatPanel, KestoEngine::ZedaDurerurod)
public:
    static constexpr float c_Disable_alpha = 0.6f;
    static constexpr float c_Enable_alpha = 1.0f;
    static constexpr float c_Min_alpha = 0.2f;
    static constexpr float c_Max_alpha = 0.8f;
    static constexpr const char* c_SaveTransparent = "SaveTransparent";
    static constexpr const char* c_PrefabPath = "Prefab/Main/ChatPanel";
    // Rows kept: before a row joins a list of this many or more, the oldest goes.
    static constexpr int32_t c_MaxRows = 101;

    using ComeOutList = System::Collections::Generic::List<brask::Ref<SimpleComeOutBehaviour>>;
    using LabelList = System::Collections::Generic::List<brask::Ref<zunda::UILabel>>;
    using ObjectList = System::Collections::Generic::List<brask::Ref<KestoEngine::GameObject>>;
    using LineList = System::Collections::Generic::List<brask::Ref<ChatMessage>>;
    using RowList = System::Collections::Generic::List<brask::Ref<ChatListItem>>;

    // ---- Called by other screens and the chat client
    void Ctor();
    // True opens the screen, false slides it out (and closes its popups).
    void Open(bool flag);
    // A line for the list; it enters with the next frames' drain.
    void PrintChatMessage(ChatMessage* cm);
    // Opens the popup of the line's link (the writer of a talk line, the card or stone of a gain).
    void OpenLink(ChatMessage* msg);
    void AppBackButtonClick() { Open(false); }
    float get_Transparent() { return m_SavedTransparent; }
    void set_Transparent(float value);

    void OnEnable();
    void OnDisable();
    void OnDestroy();

    // ---- Handlers
    void OnActivateNormal(bool state);
    void OnActivateClub(bool state);
    void OnRepositionTable();
    char16_t OnValidateChatContents(brask::String* text, char16_t c);
    void OnSubmitChat(brask::String* text);
    void OnSubmitChNum(brask::String* text);
    void OnClickChangeChBtn();
    void OnClickSwitchBtn();
    void OnClickNoticeTitle();
    void OnSliderChange(float value);
    brask::Enumerator AddItemCouroutine();

    // ---- Parts
    void Init();
    // The end of the first part's slide-out: the screen goes inactive (which ends the drain).
    void OnEndClose();
    void AddItem(ChatMessage* cm);
    void SetTitle();
    void SetSwitchBtnState();
    KestoEngine::GameObject* CreateNewItem();
    // Closes the four popups.
    void CloseSubPopups();
    // The notice box (true) or the yes/no box of the scene: the message-box manager's, else the
    // match's; null without either.
    static MsgBoxYNBehaviour* SceneBox(bool notice);
    // The alpha of every active widget of the object and its children.
    static void SetAlphaGroup(KestoEngine::GameObject* go, float alpha);

    eChatType get_CurrentChatMode() const { return static_cast<eChatType>(m_CurrentChatMode); }
    RowList* get_ContentItems() { return m_ContentItems.Get(); }
    LineList* get_WaitMsg() { return m_WaitMsg.Get(); }

    // ---- Fields, in the order of the data model
    brask::Ref<ComeOutList> m_ComeOutObjList;
    brask::Ref<LabelList> m_NoticeLabels;
    brask::Ref<ObjectList> m_NoticeBtns;
    brask::Ref<KestoEngine::GameObject> m_MiniChatPrefab;
    brask::Ref<zunda::UICheckbox> m_ChatNormalChk;
    brask::Ref<zunda::UICheckbox> m_ChatClubChk;
    brask::Ref<zunda::UIDraggablePanel> m_DragPanel;
    brask::Ref<zunda::UITable> m_DragTable;
    brask::Ref<KestoEngine::GameObject> m_ListItemPrefab;
    brask::Ref<zunda::UIInput> m_Write;
    brask::Ref<zunda::UILabel> m_WriteInput;
    brask::Ref<zunda::UIInput> m_ChNum;
    brask::Ref<zunda::UIButtonMessage> m_ChangeChBtn;
    brask::Ref<zunda::UIButtonMessage> m_SwitchBtn;
    brask::Ref<zunda::UISprite> m_SwitchBtnBg;
    brask::Ref<zunda::UILabel> m_SwitchBtnLabel;
    brask::Ref<zunda::UILabel> m_EnableClub;
    brask::Ref<zunda::UILabel> m_DisableClub;
    brask::Ref<zunda::UILabel> m_EnableChNum;
    brask::Ref<zunda::UILabel> m_DisableChNum;
    brask::Ref<zunda::UILabel> m_TranLabel;
    brask::Ref<zunda::UISprite> m_Bg;
    brask::Ref<ChatNoticePopup> m_ChatNoticePopup;
    brask::Ref<ChatUserInfoPopup> m_ChatUserInfoPopup;
    brask::Ref<ChatCardInfoPopup> m_ChatCardInfoPopup;
    brask::Ref<ChatStoneInfoPopup> m_ChatStoneInfoPopup;
    brask::Ref<zunda::UISlider> m_TransSlider;

private:
    eChatType PreferredMode(bool clubFirst) const;
    // Text of the channel number.
    std::string ChannelText() const;

    KestoEngine::Color m_SwitchBtnClubColor;
    KestoEngine::Color m_SwitchBtnNormalColor;
    bool m_IsInit;
    int32_t m_CurrentChatMode;
    float m_befBarSize;
    bool m_ForwardScroll;
    bool m_OnPopMessage;
    int32_t m_ContentIndex;
    brask::Ref<LineList> m_WaitMsg;
    brask::Ref<RowList> m_ContentItems;
    float m_SavedTransparent;
};

// One row of the chat list: the line's label, the marker of the player's own talk line, and up to
// two underline segments under the line's link (each a sprite whose touch calls OnClickLink).
class ChatListItem : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ChatListItem, KestoEngine::ZedaDurerurod)
public:
    // Where the player's own talk line sits and how wide it may run.
    static constexpr float c_MineX = -340.0f;
    static constexpr int32_t c_MineLineWidth = 695;

    brask::Ref<KestoEngine::GameObject> m_UnderlinePrefab;
    brask::Ref<zunda::UILabel> m_ChatMsg;
    brask::Ref<KestoEngine::GameObject> m_Mine;

    ChatMessage* get_ChatMessage() { return m_ChatMessage.Get(); }
    void SetData(ChatMessage* msg);
    KestoEngine::GameObject* CreateNewItem(int32_t index, KestoEngine::Color color);
    void OnClickLink(KestoEngine::GameObject* touched);

private:
    brask::Ref<ChatMessage> m_ChatMessage;
};
} // namespace game
