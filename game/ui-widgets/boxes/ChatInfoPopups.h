#pragma once
// The chat screen's info popups, opened from the link of a line:
//   ChatUserInfoPopup   the writer of another player's talk line, looked up on the game server by
//                       nickname: level and nickname, the representative card's thumbnail, the
//                       club; blocking in chat, a friend request, the profile, the club;
//   ChatCardInfoPopup   the card of a gain line: level and name, thumbnail, the four stats and the
//                       specialization skills, with a strip that shows one skill at every level;
//   ChatStoneInfoPopup  the Vorn stone of a gain line in a stone view.
// Each shows and hides its back cover with itself; the chat screen closes all three before it
// opens one and when it closes.
#include <cstdint>

#include "game/messages/Messages.gen.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/math/Shapes.h" // Color
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class GameObject;
}
namespace zunda
{
class UIButtonMessage;
class UIDraggablePanel;
class UIGrid;
class UILabel;
class UISprite;
} // namespace zunda

namespace game
{
class BasicStatDisplayBehaviour;
class ChatMessage;
class EmblemBehaviour;
class InvenCard;
class MsgBoxYNBehaviour;
class SkillInfoBehaviour;
class SpecializeSlotBehaviour;
class VornStoneBehaviour;

class ChatUserInfoPopup : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ChatUserInfoPopup, KestoEngine::ZedaDurerurod)
public:
    static constexpr float c_Disable_alpha = 0.6f;
    static constexpr float c_Enable_alpha = 1.0f;
    using ObjectList = System::Collections::Generic::List<brask::Ref<brask::Object>>;

    brask::Ref<KestoEngine::GameObject> m_BackCover;
    brask::Ref<zunda::UILabel> m_ChatUserLabel;
    brask::Ref<zunda::UISprite> m_ChatUserIcon;
    brask::Ref<zunda::UIButtonMessage> m_ChatUserBlock;
    brask::Ref<KestoEngine::GameObject> m_ChatUserBlockOn;
    brask::Ref<KestoEngine::GameObject> m_ChatUserClub;
    brask::Ref<EmblemBehaviour> m_ClubEmblem;
    brask::Ref<zunda::UILabel> m_ChatUserClubLabel;

    void Ctor();
    // True shows the back cover and asks the game server for the writer; the popup shows with
    // the answer. False hides both.
    void Open(bool flag, ChatMessage* msg);
    void OnEnable();
    void OnDisable();
    void AppBackButtonClick() { Open(false, nullptr); }
    void OnClickCloseBtn() { Open(false, nullptr); }
    void OnClickUserBlockBtn();
    void OnClickUserReqBtn();
    void OnClickUserViewBtn();
    void OnClickClubViewBtn();
    void BlockUser();
    void SendReqFriend();
    void SetBlockState();
    void ReqFriendInfo();
    void OnRecv_SC_FriendFind(SC_FriendFind* msg, int32_t attachedInfoStartOffset);
    void OnRecv_SC_FriendRequest(SC_FriendRequest* msg);
    // The box by the popup's rule: the match's when a match shows and holds both boxes, else the
    // message-box manager's when it holds both; else null.
    static MsgBoxYNBehaviour* GetMsgBox(bool notice);

    int32_t get_Friendsid() const { return m_Friendsid; }
    ObjectList* get_ClubSearch() { return m_ClubSearch.Get(); }

private:
    int32_t m_Friendsid;
    brask::Ref<brask::String> m_Nickname;
    brask::Ref<ObjectList> m_ClubSearch;
    KestoEngine::Color32 C_ClubName;
    KestoEngine::Color32 C_ClubNameEff;
    KestoEngine::Color32 C_NoClubName;
    KestoEngine::Color32 C_NoClubNameEff;
};

class ChatCardInfoPopup : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ChatCardInfoPopup, KestoEngine::ZedaDurerurod)
public:
    using SlotList = System::Collections::Generic::List<brask::Ref<SpecializeSlotBehaviour>>;
    using ObjectList = System::Collections::Generic::List<brask::Ref<KestoEngine::GameObject>>;
    using SkillInfoList = System::Collections::Generic::List<brask::Ref<SkillInfoBehaviour>>;

    brask::Ref<KestoEngine::GameObject> m_BackCover;
    brask::Ref<zunda::UILabel> m_NameLabel;
    brask::Ref<zunda::UISprite> m_CardIcon;
    brask::Ref<BasicStatDisplayBehaviour> m_POWDisplayer;
    brask::Ref<BasicStatDisplayBehaviour> m_TECDisplayer;
    brask::Ref<BasicStatDisplayBehaviour> m_PHYDisplayer;
    brask::Ref<BasicStatDisplayBehaviour> m_SPDDisplayer;
    brask::Ref<SpecializeSlotBehaviour> m_SeletedSpecializeSlot;
    brask::Ref<SlotList> m_SpecializeSlots;
    brask::Ref<KestoEngine::GameObject> m_CurSkObj;
    brask::Ref<ObjectList> m_LeftRightArrowObjs;
    brask::Ref<zunda::UIDraggablePanel> m_CurSkScrollPanel;
    brask::Ref<zunda::UIGrid> m_CurSkGrid;
    brask::Ref<SkillInfoList> m_CurSkInfoList;

    InvenCard* get_CardInfo() { return m_Card.Get(); }
    void Start();
    void Open(bool flag, ChatMessage* msg);
    void OnClickCloseBtn() { Open(false, nullptr); }
    void RenderSkill();
    void OnTapSpecializeSlot(SpecializeSlotBehaviour* slot);
    void OnClickSpecializeSlot(SpecializeSlotBehaviour* slot, int32_t index);
    // -1 without a focused entry, else the focused entry's name as a number.
    int32_t FocusedIndex();
    void OnCurSkLeftClick();
    void OnCurSkRightClick();
    void OnCurSkDragFinished();
    void OnClickSubCloseBtn();

private:
    void Focus(int32_t index, bool spring);

    brask::Ref<KestoEngine::GameObject> m_CurSkFocusedObj;
    brask::Ref<InvenCard> m_Card;
};

class ChatStoneInfoPopup : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ChatStoneInfoPopup, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<KestoEngine::GameObject> m_BackCover;
    brask::Ref<VornStoneBehaviour> m_StoneSlot;

    void Open(bool flag, ChatMessage* msg);
    void OnClickCloseBtn() { Open(false, nullptr); }
};
} // namespace game
